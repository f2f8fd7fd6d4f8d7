#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "elements/commands.h"
#include "elements/graph.h"

class QPagedPaintDevice;
class QWidget;

// Diagrams that record signals during a run: y over simulation time and y over x.
namespace zol {

class TMVGraphic;

// The recording of one plot: pairs of 32-bit floats (time and value, or x and y), one pair per
// recorded step, for the whole run.
//
// The pairs live in blocks that are never moved once written: appending costs two stores and
// the running extremes, and allocates only when a block is full (blocks grow from 256 pairs to
// 65 536 and stay there), so a long run holds 8 bytes per pair and never copies what it holds.
// Removing pairs from the front (recorder mode) frees whole blocks.
//
// Each block also keeps the smallest and largest Y of every ChunkPairs pairs (1/64 more memory),
// so that drawing can find a pixel column's extremes without reading every pair.
class TRecording {
 public:
  static constexpr std::uint32_t FirstBlockPairs = 256;
  static constexpr std::uint32_t MaxBlockPairs = 65536;
  static constexpr std::uint32_t ChunkPairs = 64;

  TRecording() = default;
  TRecording(const TRecording&) = delete;
  TRecording& operator=(const TRecording&) = delete;

  // Appends one pair; a pair that cannot be stored (no memory) is dropped.
  void Append(float X, float Y) {
    if (!Tail || Tail->End == Tail->Capacity) {
      if (!Grow()) return;
    }
    const std::uint32_t I = Tail->End;
    Tail->Data[I] = X;
    Tail->Data[Tail->Capacity + I] = Y;
    float* Chunk = Tail->Chunks + 2 * (I / ChunkPairs);
    const float V = Y == Y ? Y : -INFINITY;  // a value that is not a number lies below all
    if (I % ChunkPairs == 0) {
      Chunk[0] = Chunk[1] = V;
    } else {
      Chunk[0] = V < Chunk[0] ? V : Chunk[0];
      Chunk[1] = V > Chunk[1] ? V : Chunk[1];
    }
    Tail->End = I + 1;
    ++Count;
    if (!(X >= PreviousX)) XOrdered = false;
    PreviousX = X;
    Widen(XRange, X);
    Widen(YRange, Y);
  }

  std::size_t Size() const { return Count; }
  bool Empty() const { return Count == 0; }
  // Forgets every pair and gives the memory back.
  void Clear();
  // Removes the first N pairs (all when N is larger).
  void RemoveFirst(std::size_t N);
  // The number of leading pairs whose X is below Limit.
  std::size_t LeadingBelow(double Limit) const;

  // Pair I (0-based, I < Size()), by walking the blocks: for tests and single look-ups.
  float X(std::size_t I) const;
  float Y(std::size_t I) const;
  float LastX() const { return Tail && Tail->End > Tail->Begin ? Tail->Data[Tail->End - 1] : 0.0f; }
  // True when no X is smaller than the one before (and none is not a number): a time signal.
  bool XNonDecreasing() const { return XOrdered; }

  // The smallest and largest finite X (or Y) held; false when there is none.
  bool XExtent(float& Min, float& Max) const { return XRange.Get(Min, Max); }
  bool YExtent(float& Min, float& Max) const { return YRange.Get(Min, Max); }

  // The pairs of one block, with the Y extremes of its chunks: chunk j holds the block's pairs
  // j·ChunkPairs … (j + 1)·ChunkPairs − 1, which are the span's pairs from j·ChunkPairs − Origin
  // on; Chunks[2j] is the smallest Y of the chunk, Chunks[2j + 1] the largest (a value that is not
  // a number counts as −∞). The chunk holding the span's first pair also covers pairs removed
  // before it when Origin is not a multiple of ChunkPairs.
  struct TBlockView {
    std::span<const float> Xs, Ys;
    const float* Chunks;
    std::size_t Origin;
    std::uint64_t Serial;  // tells blocks apart: never given to another block of this recording
  };
  // Calls Visit(View) for each block in order, each with at least one pair.
  template <class F>
  void ForEachBlockView(F&& Visit) const {
    for (const TBlock& B : Blocks) {
      if (B.End > B.Begin) {
        Visit(TBlockView{std::span<const float>(B.Data.get() + B.Begin, B.End - B.Begin),
                         std::span<const float>(B.Data.get() + B.Capacity + B.Begin, B.End - B.Begin), B.Chunks,
                         B.Begin, B.Serial});
      }
    }
  }
  // Calls Visit(Xs, Ys) for each block in order, with equally long spans of at least one pair.
  template <class F>
  void ForEachBlock(F&& Visit) const {
    ForEachBlockView([&](const TBlockView& V) { Visit(V.Xs, V.Ys); });
  }

  // Bytes held for pairs and chunk extremes.
  std::size_t MemoryBytes() const;

 private:
  struct TBlock {
    // X at [0, Capacity), Y at [Capacity, 2·Capacity), then the chunk extremes.
    std::unique_ptr<float[]> Data;
    float* Chunks = nullptr;
    std::uint64_t Serial = 0;
    std::uint32_t Capacity = 0;
    std::uint32_t Begin = 0;  // first pair still held
    std::uint32_t End = 0;    // one past the last pair written
  };
  // Extremes of the finite values appended so far.
  struct TExtent {
    float Min = INFINITY, Max = -INFINITY;
    bool Get(float& Lo, float& Hi) const {
      Lo = Min, Hi = Max;
      return Min <= Max;
    }
  };
  static void Widen(TExtent& E, float V) {
    if (!std::isfinite(V)) return;
    if (V < E.Min) E.Min = V;
    if (V > E.Max) E.Max = V;
  }
  static std::size_t FloatsPerBlock(std::uint32_t Capacity) {
    return 2 * std::size_t{Capacity} + 2 * (Capacity / ChunkPairs);
  }
  bool Grow();
  void Remeasure();  // the extremes and the order again, after pairs were removed

  std::vector<TBlock> Blocks;
  TBlock* Tail = nullptr;
  std::size_t Count = 0;
  TExtent XRange, YRange;
  float PreviousX = -INFINITY;
  bool XOrdered = true;
  std::uint64_t NextSerial = 0;
};

// A range of values, Min < Max.
struct TValueRange {
  double Min = 0;
  double Max = 1;
};

// The dialogs behind the plots' save and print commands. They are replaceable, so that tests and
// headless runs never wait for a person, and so that printing (which needs the print-support
// library) can be provided by the editor side.
struct TPlotDialogs {
  // Asks for the file to save a recording in. Filter is a Windows filter ("Text (*.sim)|*.SIM|…"),
  // Proposed the preset name. True when the user saved: FileName is the chosen file and
  // FilterIndex the 0-based pair of Filter that was selected. Default: TMVSaveDialog.
  std::function<bool(const QString& Filter, const QString& Proposed, QString& FileName, int& FilterIndex,
                     QWidget* Parent)>
      ChooseSaveFile;
  // The printer set-up dialog: the device of a confirmed print job (a printer; a PDF writer in
  // tests), or nullptr when it was cancelled. Painting on the device is the job; it ends when the
  // device is freed. Default: none, so printing does nothing until the editor side installs
  // Qt's print dialog (InstallPlotDialogs).
  std::function<std::unique_ptr<QPagedPaintDevice>(QWidget* Parent)> StartPrintJob;
};

// Replaces the plots' dialogs; an empty function puts the default back. Returns the previous set.
TPlotDialogs SetPlotDialogs(TPlotDialogs Dialogs);
const TPlotDialogs& PlotDialogs();

// What y-t and x-y plots share: the recording, the diagram group (the first plot of a group in
// the element list draws the diagram, the later ones only their curves into it), drawing through
// the diagram helper, export to text files and printing.
class TPlotGraph : public TGraph, public TRecordingCommands {
 public:
  // Indices of the properties both kinds have, in the kind's own table.
  struct TLayout {
    int X;  // x; y, w and h follow
    int Group, DrawAxes, FrameWidth, XText, YText, DrawGrid;
  };

  TPlotGraph(TElementOwner* Owner, VariableTable* Variables, const TTypeInfo& Type, const TLayout& Layout)
      : TGraph(Owner, Variables, Type), Props(Layout) {}

  const TRecording& Recording() const { return Data; }
  int Group() const { return static_cast<int>(PropNumber(Props.Group)); }

  // The first plot of the same kind and group earlier in the element list; this plot when there
  // is none (or no group). Found again when the list changed since the group was last built.
  TPlotGraph* Leader();
  bool IsLeader() { return Leader() == this; }
  // The later plots of this leader's group, in list order (empty for a follower).
  std::vector<TPlotGraph*> Followers();
  // Looks up leader and followers in the window's element list again.
  void RebuildGroup();

  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  // The element area (x, y − h, x + w, y); a follower has none, so it cannot be picked.
  TBounds GetBounds() override;
  // Run start: the recording is cleared and the group looked up again.
  void ResetData() override;
  // In design mode the group is looked up again.
  void UpdateOutput() override;

  // The save command (given to the leader): the export of the leader and then of each follower,
  // each with its own save dialog, for each that holds at least one pair. The text form, or CSV
  // when that type is chosen. A file that cannot be written is reported and ends the command.
  void SaveData();
  // The print command (given to the leader): the printer set-up dialog, then the leader's diagram
  // with all curves of the group on one page.
  void PrintDiagram();

  // Command buttons (-10 .. -13): a follower hands the command to its group's leader.
  TGraph* SharedRecordingSource() override { return IsLeader() ? nullptr : Leader(); }
  void SaveRecording() override { SaveData(); }
  void PrintRecording() override { PrintDiagram(); }

  // Writes this plot's recording as the text form ("%23 %23" per line for y-t, three blanks
  // between the numbers for x-y, CR LF) or as CSV. False, with the reason in Error, when the
  // file cannot be written (an existing file is then left as it was).
  bool WriteRecording(const QString& FileName, bool Csv, QString* Error = nullptr) const;

  // Largest font and curve pen a diagram uses, so that a huge element cannot make text or lines
  // that take seconds to draw.
  static constexpr int MaxFontSize = 100;  // points
  static constexpr int MaxPenWidth = 100;  // pixels
  // Largest |x|, |y|, |w|, |h| a diagram is drawn for.
  static constexpr long double MaxCoordinate = 100000;

 protected:
  // Sets the ranges of G from this plot (the leader) and its group's recordings; MayTrim lets
  // recorder mode drop old pairs (only the window's paint does). Amp replaces the amplitude range.
  virtual void SetRanges(TMVGraphic& G, bool MayTrim, const std::optional<TValueRange>& Amp) = 0;
  // The save dialog's filter (Windows form, the type's own files first) and file extension.
  virtual QString ExportFilter() const = 0;
  virtual QString ExportExtension() const = 0;
  virtual const char* ExportSeparator() const = 0;
  // The CSV header's two column names.
  virtual QStringList CsvColumns() const = 0;

  // The plotting area of G from this plot's (the leader's) x, y, w, h on Area: 0.8 w by 0.8 h,
  // left edge at x + 0.15 w, bottom at y − 0.2 h. False when the geometry cannot be drawn (a
  // size below one pixel, a coordinate beyond MaxCoordinate).
  bool PlaceOnArea(TMVGraphic& G, const QRect& Area);
  // Axes with titles and the grid (leader, DrawAxes on); the frame (leader, DrawAxes on, frame
  // width above 0).
  void DrawAxes(TMVGraphic& G);
  void DrawFrame(TMVGraphic& G);
  // This plot's curve with its own pen: colour RGBStroke, width LType (≥ 1) or one pixel with dash
  // pattern |LType|. PenScale widens solid pens on paper.
  void DrawCurve(TMVGraphic& G, TCanvas& Canvas, double PenScale = 1);
  // The group's extremes of X and Y; false when none of its recordings holds a finite value.
  bool GroupXExtent(float& Min, float& Max);
  bool GroupYExtent(float& Min, float& Max);
  // The same pen width rule for the print-out of all curves: device pixels per screen pixel.
  static double PenScaleOf(const TCanvas& Canvas);
  // Caps the helper's font sizes (MaxFontSize).
  static void LimitFonts(TMVGraphic& G);
  QWidget* DialogParent() const;

  // An input reference read at every step: the text is parsed only when it changed.
  class TSignalSource {
   public:
    // The value of input-reference property Prop of G (NoInputValue when it names no signal).
    long double Read(const TGraph& G, int Prop);

   private:
    QString Text;
    int Reference = 0;
    bool IsReference = false;
    bool Parsed = false;
  };

  TRecording Data;

 private:
  // The deciding points of one full block of the recording for one mapping of the diagram, kept
  // from paint to paint: while the ranges stay, only the block still being filled is reduced again.
  struct TReducedBlock {
    std::uint64_t Serial = 0;
    std::size_t Begin = 0, End = 0;
    std::vector<double> Mapping;
    std::vector<float> Xs, Ys;
    bool Used = false;
  };
  std::vector<TReducedBlock> ReducedBlocks;

  bool GroupStillValid();
  TPlotGraph* MemberAt(int Index);  // a plot of this kind and group at Index, else nullptr

  TLayout Props;
  int LeaderIndex = -1;  // -1: this plot leads
  int OwnIndex = -1;     // where this plot stood when the group was built
  int BuiltGroup = -1;   // its Group then
  int BuiltCount = 0;    // and the length of the element list
  std::vector<int> FollowerIndices;
  bool GroupBuilt = false;
};

class TYTPlotGraph : public TPlotGraph {
 public:
  static const TTypeInfo Type;
  TYTPlotGraph(TElementOwner* Owner, VariableTable* Variables);

  // Records (time, value of Input) unless Input has no value; the time in the unit of TimeMode.
  void UpdateInput(long double T) override;
  void ResetData() override;

  // The analysis dialog's drawing: this plot's part of its leader's diagram in Area of Canvas (on
  // a printer: the page): the axes, grid and frame when this plot is the leader, and its curve.
  // The plotting area is 0.8 × 0.8 at left 0.1, bottom 0.15; Amp replaces the amplitude range.
  // The recordings are only read.
  void DrawInto(TCanvas& Canvas, const QRect& Area, const std::optional<TValueRange>& Amp);
  // G (mapped onto the same area) gets the plotting area and ranges DrawInto draws with.
  void SetupAnalysis(TMVGraphic& G, const std::optional<TValueRange>& Amp);

  // Start of the recorder window (simulation time in the unit of TimeMode).
  double RecorderStart() const { return WindowStart; }
  // Clock time of day at run start, in hours.
  double StartClockHours() const { return ClockAtStart; }

  static const int InputProp, TimeModeProp, RecorderModeProp;

 protected:
  void SetRanges(TMVGraphic& G, bool MayTrim, const std::optional<TValueRange>& Amp) override;
  QString ExportFilter() const override;
  QString ExportExtension() const override { return QStringLiteral(".sim"); }
  const char* ExportSeparator() const override { return " "; }
  QStringList CsvColumns() const override;

 private:
  // Recorder mode: moves the window on by half widths until the last pair lies inside it, and
  // drops the pairs before the window from this plot and its followers.
  void AdvanceRecorderWindow(double Width);

  double WindowStart = 0;
  double ClockAtStart = 0;
  TSignalSource Input;
};

class TXYPlotGraph : public TPlotGraph {
 public:
  static const TTypeInfo Type;
  TXYPlotGraph(TElementOwner* Owner, VariableTable* Variables);

  // Records (x, y) unless either has no value, at most once per UpdateRate of simulation time.
  void UpdateInput(long double T) override;
  void ResetData() override;

  static const int XInputProp, YInputProp;

 protected:
  void SetRanges(TMVGraphic& G, bool MayTrim, const std::optional<TValueRange>& Amp) override;
  QString ExportFilter() const override;
  QString ExportExtension() const override { return QStringLiteral(".xy"); }
  const char* ExportSeparator() const override { return "   "; }
  QStringList CsvColumns() const override;

 private:
  long double LastRecorded = 0;  // simulation time of the last recorded pair
  TSignalSource XInput, YInput;
};

// The plot a command button or analysis button at list position Index works on: the nearest
// plot of the given keyword before it (searching backwards), replaced by its group's leader;
// nullptr when there is none.
TPlotGraph* PlotBefore(TElementOwner& Owner, int Index, const QString& Keyword);

// The text form of a recorded number: 23 characters, " 1.00000000000000E+0000".
void FormatSimNumber(float Value, char* Out);  // writes 23 characters, no terminator
inline constexpr int SimNumberWidth = 23;

}  // namespace zol
