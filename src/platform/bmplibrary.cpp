/*
 * Reads, checks and registers numbered-picture containers held as Qt binary resource bundles, and
 * writes new ones. IsWellFormedContainer walks the bundle's tree before QResource ever sees the
 * bytes; LoadFromData then keeps them in Data and registers them under a fresh root from
 * NewMapRoot. EntryData finds a picture by opening ":<root>/<n>" through QFile. Unload has to run
 * before Data is cleared or replaced, because the registration reads Data in place. BuildContainer
 * writes version-2 bundles with the entries sorted by ResourceHash, so Qt's lookup finds them.
 */
#include "platform/bmplibrary.h"

#include <QFile>
#include <QResource>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <vector>

#include "platform/bitmap.h"
#include "platform/paths.h"

namespace zol {

namespace {

// Bundle layout: "qres", version, tree offset, payload offset, name offset (each 32-bit big
// endian), plus a flags word from version 3 on. A tree node is 14 bytes (22 from version 2:
// a 64-bit modification time follows): name offset, flags, then either child count and first
// child index (directory) or territory, language and payload offset (file).
constexpr int HeaderSize = 20;
constexpr quint16 FlagCompressed = 0x01;  // zlib, as qCompress writes it
constexpr quint16 FlagDirectory = 0x02;
constexpr quint16 LanguageC = 1;  // QLocale::C: an entry for every locale
// Load and LoadFromData refuse anything larger than this before any other check.
constexpr qint64 MaxContainerSize = 256 * 1024 * 1024;
constexpr quint32 MaxEntrySize = 64 * 1024 * 1024;  // one unpacked picture

// Guards FolderOverride, which may be read and set from different threads.
std::mutex FolderLock;
QString FolderOverride;

// The caller keeps At + 4 inside Data; nothing is checked here.
quint32 Read32(const QByteArray& Data, qint64 At) {
  return qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(Data.constData()) + At);
}
quint16 Read16(const QByteArray& Data, qint64 At) {
  return qFromBigEndian<quint16>(reinterpret_cast<const uchar*>(Data.constData()) + At);
}

// The hash Qt's resource lookup searches children by (a directory's children are sorted by it).
quint32 ResourceHash(const QString& Name) {
  // Worked example: "7" (0x37) hashes to 0x37, and "12" to (0x31 << 4) + 0x32 = 0x342. The fold
  // moves bits 28–31 down, and the mask keeps 28 bits.
  quint32 H = 0;
  for (const QChar C : Name) {
    H = (H << 4) + C.unicode();
    H ^= (H & 0xf0000000u) >> 23;
    H &= 0x0fffffffu;
  }
  return H;
}

void Append32(QByteArray& Out, quint32 Value) {
  const quint32 Big = qToBigEndian(Value);
  Out.append(reinterpret_cast<const char*>(&Big), 4);
}
void Append16(QByteArray& Out, quint16 Value) {
  const quint16 Big = qToBigEndian(Value);
  Out.append(reinterpret_cast<const char*>(&Big), 2);
}
void Append64(QByteArray& Out, quint64 Value) {
  const quint64 Big = qToBigEndian(Value);
  Out.append(reinterpret_cast<const char*>(&Big), 8);
}

// Each call gives a new root ("/zolbmplib/1", "/zolbmplib/2", …). The atomic counter keeps roots
// distinct across threads.
QString NewMapRoot() {
  static std::atomic<unsigned> Counter{0};
  return QStringLiteral("/zolbmplib/%1").arg(++Counter);
}

}  // namespace

QString BitmapLibraryFolder() {
  const std::lock_guard<std::mutex> Guard(FolderLock);
  return FolderOverride.isEmpty() ? ProgramFolder() : FolderOverride;
}

void SetBitmapLibraryFolder(const QString& Folder) {
  const std::lock_guard<std::mutex> Guard(FolderLock);
  FolderOverride = Folder;
}

QString LibraryEntryName(int Number) { return QString::number(Number); }

bool IsWellFormedContainer(const QByteArray& Data) {
  const qint64 Size = Data.size();
  if (Size < HeaderSize || !Data.startsWith("qres")) return false;
  const quint32 Version = Read32(Data, 4);
  // Only bundle versions 1 to 3 are accepted.
  if (Version < 1 || Version > 3) return false;
  const qint64 Tree = Read32(Data, 8), Payloads = Read32(Data, 12), Names = Read32(Data, 16);
  if (Version >= 3) {
    // Version 3 adds a flags word at offset 20, and only its compression bit may be set.
    if (Size < HeaderSize + 4 || (Read32(Data, 20) & ~quint32(FlagCompressed)) != 0) return false;
  }
  // Each section has to start inside the file; the lengths are checked where they are used.
  if (Tree >= Size || Payloads >= Size || Names >= Size) return false;
  const qint64 NodeSize = Version >= 2 ? 22 : 14;
  // Whole nodes from Tree to the end of the file. Example: Size 1000, Tree 890, version 2 gives
  // 110 / 22 = 5 nodes.
  const qint64 NodeCount = (Size - Tree) / NodeSize;

  const auto NameFits = [&](qint64 NameOffset) {
    const qint64 At = Names + NameOffset;
    // A name record is a 16-bit length and a 32-bit hash (6 bytes), then that many UTF-16 units.
    if (At + 6 > Size) return false;
    return At + 6 + 2 * qint64(Read16(Data, At)) <= Size;
  };
  const auto Node = [&](qint64 Index) { return Tree + Index * NodeSize; };

  if (NodeCount < 1 || !(Read16(Data, Node(0) + 4) & FlagDirectory)) return false;
  // Every directory reachable from the root, each visited once (a damaged file may loop).
  std::vector<qint64> Pending{0};
  std::set<qint64> Seen{0};
  while (!Pending.empty()) {
    const qint64 Dir = Node(Pending.back());
    Pending.pop_back();
    const qint64 Count = Read32(Data, Dir + 6), First = Read32(Data, Dir + 10);
    // The children First … First + Count − 1 must be whole nodes. With NodeCount 5 and First 1,
    // Count 4 passes but Count 5 fails.
    if (Count > NodeCount || First > NodeCount || First + Count > NodeCount) return false;
    for (qint64 I = First; I < First + Count; ++I) {
      const qint64 Child = Node(I);
      if (!NameFits(Read32(Data, Child))) return false;
      const quint16 Flags = Read16(Data, Child + 4);
      if (Flags & FlagDirectory) {
        // A directory carrying any other flag is refused.
        if (Flags != FlagDirectory) return false;
        // Seen queues each directory only once, so a child that points back to an ancestor cannot
        // loop.
        if (Seen.insert(I).second) Pending.push_back(I);
        continue;
      }
      if (Flags & ~FlagCompressed) return false;  // zstd and unknown kinds are not read
      // A file payload is a 32-bit length followed by that many bytes.
      const qint64 At = Payloads + qint64(Read32(Data, Child + 10));
      if (At + 4 > Size) return false;
      const qint64 Length = Read32(Data, At);
      if (At + 4 + Length > Size) return false;
      // A zlib entry starts with its unpacked size, which Qt allocates before unpacking.
      if ((Flags & FlagCompressed) && (Length < 4 || Read32(Data, At + 4) > MaxEntrySize)) return false;
    }
  }
  return true;
}

QByteArray BuildContainer(const std::map<int, QByteArray>& Pictures) {
  struct TEntry {
    QString Name;
    quint32 Hash;
    const QByteArray* Bytes;
  };
  std::vector<TEntry> Entries;
  for (const auto& [Number, Bytes] : Pictures) {
    // Map keys make duplicate numbers impossible; numbers out of range are dropped.
    if (Number < 1 || Number > MaxLibraryBitmapNumber) continue;
    const QString Name = LibraryEntryName(Number);
    Entries.push_back({Name, ResourceHash(Name), &Bytes});
  }
  // Qt finds a child by a binary search over the hashes.
  std::sort(Entries.begin(), Entries.end(),
            [](const TEntry& A, const TEntry& B) { return A.Hash != B.Hash ? A.Hash < B.Hash : A.Name < B.Name; });

  QByteArray Payload, NameTable, Tree;
  std::vector<quint32> PayloadAt, NameAt;
  for (const TEntry& E : Entries) {
    // These offsets are relative to the start of their own section, as the header's section
    // offsets expect.
    PayloadAt.push_back(quint32(Payload.size()));
    Append32(Payload, quint32(E.Bytes->size()));
    Payload.append(*E.Bytes);
    NameAt.push_back(quint32(NameTable.size()));
    Append16(NameTable, quint16(E.Name.size()));
    Append32(NameTable, E.Hash);
    for (const QChar C : E.Name) Append16(NameTable, C.unicode());
  }
  // Root directory (node 0, unnamed), then one file node per picture.
  Append32(Tree, 0);
  Append16(Tree, FlagDirectory);
  Append32(Tree, quint32(Entries.size()));
  // The root's children are nodes 1 … Entries.size(), in hash order.
  Append32(Tree, 1);
  // The 64-bit modification time makes a version-2 node 22 bytes long.
  Append64(Tree, 0);
  for (std::size_t I = 0; I < Entries.size(); ++I) {
    Append32(Tree, NameAt[I]);
    // Flags 0: an uncompressed file.
    Append16(Tree, 0);
    Append16(Tree, 0);  // any territory
    Append16(Tree, LanguageC);
    Append32(Tree, PayloadAt[I]);
    Append64(Tree, 0);
  }

  QByteArray Out("qres");
  // The layout is a 20-byte header (version 2 has no flags word), then payloads, names and tree.
  // With one 100-byte picture "7", the payload is 104 bytes, names start at 124, and the tree
  // starts at 124 + 8 = 132.
  const quint32 PayloadStart = HeaderSize;
  const quint32 NamesStart = PayloadStart + quint32(Payload.size());
  const quint32 TreeStart = NamesStart + quint32(NameTable.size());
  Append32(Out, 2);
  Append32(Out, TreeStart);
  Append32(Out, PayloadStart);
  Append32(Out, NamesStart);
  Out.append(Payload);
  Out.append(NameTable);
  Out.append(Tree);
  return Out;
}

TBitmapLibrary::TBitmapLibrary() = default;

TBitmapLibrary::TBitmapLibrary(const QString& FileName) { Load(FileName); }

TBitmapLibrary::~TBitmapLibrary() { Unload(); }

bool TBitmapLibrary::Load(const QString& FileName) {
  Unload();
  File = FileName;
  QFile In(FileName);
  // The size is checked before readAll, so an oversized file is never read.
  if (!In.open(QIODevice::ReadOnly) || In.size() > MaxContainerSize) return false;
  const bool Loaded = LoadFromData(In.readAll());
  // LoadFromData clears File, so it is set again here. FileName() then reports the file even when
  // binding failed.
  File = FileName;
  return Loaded;
}

bool TBitmapLibrary::LoadFromData(QByteArray Bytes) {
  // The old registration is dropped before Data is overwritten beneath it.
  Unload();
  File.clear();
  if (Bytes.size() > MaxContainerSize || !IsWellFormedContainer(Bytes)) return false;
  Data = std::move(Bytes);
  const QString Root = NewMapRoot();
  if (!QResource::registerResource(reinterpret_cast<const uchar*>(Data.constData()), Root)) {
    // MapRoot stays empty, so IsLoaded() is false.
    Data.clear();
    return false;
  }
  MapRoot = Root;
  return true;
}

void TBitmapLibrary::Unload() {
  // Unregistering needs the same pointer and root as registration, so this must come before
  // Data.clear().
  if (!MapRoot.isEmpty()) {
    QResource::unregisterResource(reinterpret_cast<const uchar*>(Data.constData()), MapRoot);
  }
  MapRoot.clear();
  Data.clear();
}

QByteArray TBitmapLibrary::EntryData(int Number) const {
  if (!IsLoaded() || Number < 1 || Number > MaxLibraryBitmapNumber) return QByteArray();
  // For example ":/zolbmplib/3/120".
  QFile Entry(QLatin1Char(':') + MapRoot + QLatin1Char('/') + LibraryEntryName(Number));
  if (!Entry.open(QIODevice::ReadOnly)) return QByteArray();
  return Entry.readAll();
}

bool TBitmapLibrary::LoadBitmap(int Number, TBitmap& Bitmap) const {
  const QByteArray Bytes = EntryData(Number);
  // An empty entry counts as missing.
  return !Bytes.isEmpty() && Bitmap.LoadFromData(Bytes);
}

bool TBitmapLibrary::HasBitmap(int Number) const {
  // The picture is fully decoded into a throwaway bitmap.
  TBitmap Probe;
  return LoadBitmap(Number, Probe);
}

}  // namespace zol
