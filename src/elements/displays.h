#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

#include "elements/graph.h"
#include "elements/pictures.h"

class QWidget;

// Numeric and text displays: formatted numbers, LCD and seven-segment numbers, LCD text,
// threshold messages, clock time and date, the info button and the lamps.
namespace zol {

// ---- The wall clock of TIME and DATE ----------------------------------------------------------

// What TIME and DATE show: the local time of the computer unless replaced, so that tests and
// rendered pictures can stand at a chosen moment.
using TWallClock = std::function<QDateTime()>;
// Installs Clock (empty: the system clock again); returns the clock it replaced.
TWallClock SetWallClock(TWallClock Clock);
QDateTime WallClockNow();
// "YYYY-MM-DD hh:mm:ss" as a local time; empty when the text is no such moment.
std::optional<QDateTime> ParseWallClockSetting(const QString& Text);

// The separators ":" and "/" of a date/time picture stand for.
struct TDateTimeSeparators {
  QChar Time = QLatin1Char(':');
  QChar Date = QLatin1Char('/');
};
// The separators of the default locale (QLocale()), taken from its short time and date formats.
TDateTimeSeparators LocaleSeparators();
// Formats Moment by a date/time picture: d dd day, m mm month (minutes right after an hour
// code), yy yyyy year, h hh hour (0-23), n nn minute, s ss second, the doubled forms with a
// leading zero; codes in either letter case; text in single or double quotes literal; ":" and
// "/" the separators; any other character as it is. The picture is only read, never handed to
// a format engine.
QString FormatDateTimePicture(const QString& Picture, const QDateTime& Moment, const TDateTimeSeparators& Separators);

// ---- Element types ------------------------------------------------------------------------------

class TNumberGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TNumberGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;
  // The text the element shows now: the input formatted by Format, or "***".
  QString DisplayText() const;
};

// A row of glyphs (LCD, 7SEG) in the current stroke colour. The element keeps its own copies of
// the window's two glyph sets of its kind and recolours them only when the colour changes;
// while the colour is the glyphs' own, the window's sets are drawn and no copy exists.
class TGlyphCopies {
 public:
  TGlyphCopies(TGlyphSet First, TGlyphSet Second) : Sets{First, Second} {}
  // Brings the copies to the lit colour Color (unlit: each component halved); the glyph Index
  // of Set afterwards. EDrawError when the window has no such set.
  void Follow(const TBuiltinPictures& Pictures, TColorRef Color);
  const TBitmap& Glyph(const TBuiltinPictures& Pictures, TGlyphSet Set, int Index) const;
  // How often the copies were recoloured: only a change of colour does it.
  int Recolourings() const { return Recoloured; }

 private:
  std::array<TGlyphSet, 2> Sets;
  TColorRef Lit = 0xFFFF00;          // the lit colour the copies carry
  std::array<TGlyphList, 2> Copies;  // empty while Lit is the glyphs' own colour
  int Recoloured = 0;
};

// The common part of LCD and 7SEG: the formatted number as a row of glyphs.
class TDigitDisplay {
 public:
  explicit TDigitDisplay(bool SevenSegment);
  // The characters shown: the input as "%*.*f" with FormatWidth and FormatPrecision, cut to
  // FormatWidth characters.
  QString Text(const TGraph& G) const;
  void Draw(TGraph& G, TCanvas& Canvas);
  TBounds Bounds(TGraph& G) const;
  const TGlyphCopies& Glyphs() const { return Copies; }

 private:
  struct TCell {
    TGlyphSet Set;
    int Width, Height;
  };
  TCell CellOf(const TGraph& G) const;
  bool SevenSegment;
  TGlyphCopies Copies;
};

class TLCDGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TLCDGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type), Display(false) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;
  QString DisplayText() const { return Display.Text(*this); }
  int Recolourings() const { return Display.Glyphs().Recolourings(); }

 private:
  TDigitDisplay Display;
};

class TSeg7Graph : public TGraph {
 public:
  static const TTypeInfo Type;
  TSeg7Graph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type), Display(true) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;
  QString DisplayText() const { return Display.Text(*this); }
  int Recolourings() const { return Display.Glyphs().Recolourings(); }

 private:
  TDigitDisplay Display;
};

class TLCDTextGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TLCDTextGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
  ~TLCDTextGraph() override;
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;
  // The text shown: Format applied to the input as a floating value, "***" when it cannot be.
  QString DisplayText() const;

 private:
  const TBitmap& Glyph(int Code, bool Small);
  // The glyphs recoloured to GlyphColor, by code (small ones offset by 256); made when first
  // shown and dropped when the colour changes.
  std::unordered_map<int, std::unique_ptr<TBitmap>> Recoloured;
  TColorRef GlyphColor = 0xFFFF00;
};

class TMessageGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TMessageGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;
  struct TMessage {
    QString Text;
    TColorRef Color;
  };
  // The message the input selects now, with its colour.
  TMessage CurrentMessage() const;
};

class TTimeGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TTimeGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;
  QString DisplayText() const;
};

class TDateGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TDateGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;
  QString DisplayText() const;
};

// An info button: outside design mode a click shows its text or file, or opens the file in its
// viewer, and with OutputMode 0 a hint window shows the text while the pointer is on it.
class TInfoTextGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TInfoTextGraph(TElementOwner* Owner, VariableTable* Variables);
  ~TInfoTextGraph() override;
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;
  void MouseDown(int X, int Y) override;
  void RunMouseMove(int X, int Y) override;
  // The hint window while it is open, else nullptr.
  QWidget* HintWindow() const { return Hint.get(); }

 private:
  class THintCloser;
  void OpenHint(int X, int Y);
  void CloseHint();
  void ShowInfo();
  std::unique_ptr<QWidget> Hint;
  std::unique_ptr<THintCloser> Closer;  // closes the hint when the pointer leaves the window
};

// Row 3 of the grid holds the lamp's input; the common LType stays in the line form.
class TLEDGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TLEDGraph(TElementOwner* Owner, VariableTable* Variables, const TTypeInfo& Info = Type)
      : TGraph(Owner, Variables, Info) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;
  void SimulationStart() override;
  void SimulationEnd() override;
  // Whether the lamp shows its colour now.
  bool IsOn() const;

 protected:
  virtual const TBitmap& Lamp() const;
  virtual QPoint BodyPoint() const { return {5, 13}; }  // in the lamp picture

 private:
  bool ForcedOff = false;  // set by a run's end with OffAtSimEnd, cleared by the next start
};

class TRectLEDGraph : public TLEDGraph {
 public:
  static const TTypeInfo Type;
  TRectLEDGraph(TElementOwner* Owner, VariableTable* Variables) : TLEDGraph(Owner, Variables, Type) {}

 protected:
  const TBitmap& Lamp() const override;
  QPoint BodyPoint() const override { return {3, 11}; }
};

}  // namespace zol
