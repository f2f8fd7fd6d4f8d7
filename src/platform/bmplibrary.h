#pragma once

#include <QByteArray>
#include <QString>
#include <map>

namespace zol {

class TBitmap;

// The two numbered-picture containers beside the programs. Each is a Qt binary resource bundle
// (the format `rcc -binary` writes) whose root holds picture n as the entry named n in decimal
// without leading zeros and without extension ("/7", "/120"); the entry's bytes are a BMP or PNG
// file. The names are the ones the containers have always had.
inline constexpr const char* StandardBitmapLibraryName = "ZOLBMPLIB.DLL";
inline constexpr const char* UserBitmapLibraryName = "ZOLUSERBMPLIB.DLL";
// Picture numbers run from 1 to this; the viewer probes all of them.
inline constexpr int MaxLibraryBitmapNumber = 9999;

// Folder the windows load their containers from: ProgramFolder() unless a test set another.
QString BitmapLibraryFolder();
void SetBitmapLibraryFolder(const QString& Folder);  // empty: back to ProgramFolder()

// Entry name of picture Number ("7").
QString LibraryEntryName(int Number);

// True when Data is a resource bundle whose every node, name and payload lies inside Data, with
// a directory at its root and only uncompressed or zlib-compressed entries. Qt's own reader
// trusts the offsets it finds, so a truncated or damaged file is checked here before it is used.
bool IsWellFormedContainer(const QByteArray& Data);

// A container holding the given pictures (number → BMP or PNG bytes), uncompressed, in the
// bundle format Qt reads (format version 2). Numbers outside 1..MaxLibraryBitmapNumber are left
// out.
QByteArray BuildContainer(const std::map<int, QByteArray>& Pictures);

// One container bound for the lifetime of the object (one per window and library). Its bytes are
// read into memory, checked, and registered with QResource under a map root of its own, so two
// windows holding the same file never share or disturb each other's registration.
class TBitmapLibrary {
 public:
  TBitmapLibrary();
  explicit TBitmapLibrary(const QString& FileName);  // loads it; a failure leaves it unloaded
  ~TBitmapLibrary();                                 // unregisters the container
  TBitmapLibrary(const TBitmapLibrary&) = delete;
  TBitmapLibrary& operator=(const TBitmapLibrary&) = delete;

  // Binds FileName, releasing the container held before. A missing, unreadable or malformed
  // file leaves the library unloaded (false), without a message.
  bool Load(const QString& FileName);
  // Binds a container held in memory (the file's bytes), with the same checks.
  bool LoadFromData(QByteArray Bytes);
  void Unload();
  bool IsLoaded() const { return !MapRoot.isEmpty(); }
  const QString& FileName() const { return File; }  // the file Load was last given, bound or not

  // Reads picture Number into Bitmap. False, leaving Bitmap unchanged, when the library is not
  // loaded, has no such picture, or its bytes are no readable BMP or PNG.
  bool LoadBitmap(int Number, TBitmap& Bitmap) const;
  // Whether picture Number is present and readable (without keeping it).
  bool HasBitmap(int Number) const;

 private:
  QByteArray EntryData(int Number) const;

  QByteArray Data;  // the container's bytes; QResource reads them in place while registered
  QString MapRoot;  // resource root of this instance; empty while unloaded
  QString File;
};

}  // namespace zol
