#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

#include "platform/canvas.h"

namespace zol {

// A Windows metafile (.wmf): read once from bytes or a file, then played into any destination
// box of a TCanvas, scaled so that the picture's window fills the box.
//
// Loading checks the whole file: the optional placeable header, the standard header and every
// record the player draws (its size against the file, its counts against its size, object
// indices against the header's object count). A damaged file is refused as a whole, so that the
// caller shows its placeholder rather than half a picture. Records the player does not know are
// skipped. docs/wmf.md lists the records, the mapping and what is approximated.
// The characters of a metafile text for a font of character set Charset and face Face: the
// Symbol and Wingdings fonts (their character set, or the default set with their face) by our
// tables of their Unicode equivalents, other fonts by the code page of their character set
// (Windows-1252 for ANSI, the default set and any set the system cannot convert).
QString DecodeMetafileText(const QByteArray& Bytes, int Charset, const QString& Face);

class TMetafile {
 public:
  TMetafile();
  ~TMetafile();
  TMetafile(const TMetafile&) = delete;
  TMetafile& operator=(const TMetafile&) = delete;

  // Replaces the picture. On a damaged or foreign input returns false and leaves the picture
  // empty; never reads outside Data.
  bool LoadFromData(const QByteArray& Data);
  // The same for a file; files above MaxFileSize are refused unread.
  bool LoadFromFile(const QString& FileName);
  static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

  bool Empty() const { return !Loaded; }
  // The logical rectangle that fills the destination box until the file sets a window: the
  // placeable header's bounding box, else the first window the file sets, else the extent of its
  // drawing. Right and bottom are just outside.
  const TRect& Frame() const { return DefaultFrame; }
  // True when the file starts with a placeable header; UnitsPerInch() is then its resolution.
  bool Placeable() const { return HasPlaceable; }
  int UnitsPerInch() const { return Inch; }
  // Natural size in pixels at 96 dpi for placeable files and files in a map mode of fixed units
  // (0.1 mm, 0.01 mm, 0.01 inch, 0.001 inch, twips), else the frame's size in logical units.
  int Width() const;
  int Height() const;
  // Size of the object table the header asks for.
  int ObjectCount() const { return Objects; }

  // Plays the picture into Box (normalised first; an empty box draws nothing). Drawing is clipped
  // to the box and to the canvas's own clip; the canvas's pen, brush, font, pen position, brush
  // origin, background mode and clip are as before afterwards.
  void Play(TCanvas& Canvas, const TRect& Box) const;

  struct TObjectDef;  // a pen, brush or font the file creates (wmfplayer.cpp)
  struct TCommand;    // one decoded record (wmfplayer.cpp)

 private:
  void Clear();

  std::vector<TCommand> Commands;
  std::vector<std::unique_ptr<TObjectDef>> ObjectDefs;  // every object the file creates, in order
  TRect DefaultFrame;
  bool HasPlaceable = false;
  bool Loaded = false;
  int Inch = 0;             // logical units per inch of a placeable file
  int Objects = 0;          // object table size from the header
  int FrameUnits = 96;      // frame units per inch (placeable header, fixed map mode, else 96)
  int FrameFixedUnits = 0;  // units per inch of the fixed map mode the file draws in; 0 for others
};

}  // namespace zol
