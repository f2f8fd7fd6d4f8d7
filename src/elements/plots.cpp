#include "elements/plots.h"

#include <QPagedPaintDevice>
#include <QSaveFile>
#include <QTime>
#include <QWidget>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <limits>
#include <new>

#include "core/expr/expression.h"
#include "elements/drawing.h"
#include "platform/dialogs.h"
#include "support/auxdialogs.h"
#include "support/mvgraphic.h"

namespace zol {
namespace {

using K = TPropKind;
constexpr std::uint16_t X = PropPosX;
constexpr std::uint16_t Y = PropPosY;

// y is the bottom edge of the element area.
constexpr TPropertyDef YTPlotProps[] = {
    {"x", K::IE, "20", nullptr, 0, X},
    {"y", K::IE, "100", "150", 0, Y},
    {"w", K::IE, "100", "200"},
    {"h", K::IE, "80", "120"},
    {"Input", K::IN, "1"},
    {"Group", K::I, "-1"},  // -1: a diagram of its own
    {"DrawAxes (0/1)", K::I, "1"},
    {"AutoTimeScale (0/1)", K::I, "1"},
    {"AutoAmpScale (0/1)", K::I, "1"},
    {"LogAmpScale (0/1)", K::I, "0"},
    {"TimeMin", K::E, "0.0"},
    {"TimeMax", K::E, "10.0"},  // also the window width in recorder mode
    {"AmpMin", K::E, "0.0"},
    {"AmpMax", K::E, "1.0"},
    {"FrameWidth", K::I, "1"},  // pixels, 0: no frame
    {"TimeText", K::T, "t"},
    {"AmpText", K::T, "y"},
    {"DrawGrid (0/1)", K::I, "0", nullptr, 224},
    {"RecorderMode (0/1)", K::I, "0", nullptr, 271},
    {"TimeMode (0/1/2)", K::I, "0", nullptr, 371},  // seconds, minutes, hours (3: time of day)
};

constexpr TPropertyDef XYPlotProps[] = {
    {"x", K::IE, "20", nullptr, 0, X},
    {"y", K::IE, "100", "150", 0, Y},
    {"w", K::IE, "100", "200"},
    {"h", K::IE, "80", "120"},
    {"x-Input", K::IN, "1"},
    {"y-Input", K::IN, "2"},
    {"Group", K::I, "-1"},
    {"DrawAxes (0/1)", K::I, "1"},
    {"AutoScale (0/1)", K::I, "1"},
    {"xMin", K::E, "0.0"},
    {"xMax", K::E, "1.0"},
    {"yMin", K::E, "0.0"},
    {"yMax", K::E, "1.0"},
    {"FrameWidth", K::I, "1"},
    {"xText", K::T, "x"},
    {"yText", K::T, "y"},
    {"DrawGrid (0/1)", K::I, "0", nullptr, 224},
    {"UpdateRate (0=auto)", K::E, "0.0", nullptr, 404},  // simulation seconds between two recorded pairs
};

constexpr int YTX = PropIndex(YTPlotProps, "x"), YTInput = PropIndex(YTPlotProps, "Input"),
              YTGroup = PropIndex(YTPlotProps, "Group"), YTDrawAxes = PropIndex(YTPlotProps, "DrawAxes (0/1)"),
              YTAutoTime = PropIndex(YTPlotProps, "AutoTimeScale (0/1)"),
              YTAutoAmp = PropIndex(YTPlotProps, "AutoAmpScale (0/1)"),
              YTLogAmp = PropIndex(YTPlotProps, "LogAmpScale (0/1)"), YTTimeMin = PropIndex(YTPlotProps, "TimeMin"),
              YTTimeMax = PropIndex(YTPlotProps, "TimeMax"), YTAmpMin = PropIndex(YTPlotProps, "AmpMin"),
              YTAmpMax = PropIndex(YTPlotProps, "AmpMax"), YTFrameWidth = PropIndex(YTPlotProps, "FrameWidth"),
              YTTimeText = PropIndex(YTPlotProps, "TimeText"), YTAmpText = PropIndex(YTPlotProps, "AmpText"),
              YTDrawGrid = PropIndex(YTPlotProps, "DrawGrid (0/1)"),
              YTRecorder = PropIndex(YTPlotProps, "RecorderMode (0/1)"),
              YTTimeMode = PropIndex(YTPlotProps, "TimeMode (0/1/2)");
constexpr int XYX = PropIndex(XYPlotProps, "x"), XYXInput = PropIndex(XYPlotProps, "x-Input"),
              XYYInput = PropIndex(XYPlotProps, "y-Input"), XYGroup = PropIndex(XYPlotProps, "Group"),
              XYDrawAxes = PropIndex(XYPlotProps, "DrawAxes (0/1)"), XYAuto = PropIndex(XYPlotProps, "AutoScale (0/1)"),
              XYXMin = PropIndex(XYPlotProps, "xMin"), XYXMax = PropIndex(XYPlotProps, "xMax"),
              XYYMin = PropIndex(XYPlotProps, "yMin"), XYYMax = PropIndex(XYPlotProps, "yMax"),
              XYFrameWidth = PropIndex(XYPlotProps, "FrameWidth"), XYXText = PropIndex(XYPlotProps, "xText"),
              XYYText = PropIndex(XYPlotProps, "yText"), XYDrawGrid = PropIndex(XYPlotProps, "DrawGrid (0/1)"),
              XYUpdateRate = PropIndex(XYPlotProps, "UpdateRate (0=auto)");
// PlaceOnArea and GetBounds read x, y, w, h as four neighbours.
static_assert(PropIndex(YTPlotProps, "h") == YTX + 3 && PropIndex(XYPlotProps, "h") == XYX + 3);

constexpr TPlotGraph::TLayout YTLayout{YTX, YTGroup, YTDrawAxes, YTFrameWidth, YTTimeText, YTAmpText, YTDrawGrid};
constexpr TPlotGraph::TLayout XYLayout{XYX, XYGroup, XYDrawAxes, XYFrameWidth, XYXText, XYYText, XYDrawGrid};

// The file types of the save dialog: the program's own text form first, CSV for spreadsheets.
constexpr int CsvFilterIndex = 1;
const QString CsvFilter = QStringLiteral("|CSV (*.csv)|*.CSV");

// The save dialog of the plots' data.
bool ChooseWithSaveDialog(const QString& Filter, const QString& Proposed, QString& FileName, int& FilterIndex,
                          QWidget* Parent) {
  TMVSaveDialog Dialog(Parent);
  Dialog.SetFilter(Filter);
  Dialog.SetFileName(Proposed);
  if (!Dialog.Execute()) return false;
  FileName = Dialog.FileName();
  FilterIndex = static_cast<int>(ConvertWindowsFilter(Filter).indexOf(Dialog.SelectedFilter()));
  return true;
}

TPlotDialogs DefaultPlotDialogs() { return TPlotDialogs{.ChooseSaveFile = ChooseWithSaveDialog, .StartPrintJob = {}}; }

TPlotDialogs& CurrentPlotDialogs() {
  static TPlotDialogs Dialogs = DefaultPlotDialogs();
  return Dialogs;
}

// The name of the signal an input reference names ("i1", "CW", "o3"), or the expression as typed.
QString SignalName(const QString& Reference) {
  int N = 0;
  if (!TryToInt(Reference, N)) return Reference;
  if (N >= 1 && N <= 54) return QStringLiteral("i%1").arg(N);
  if (N == 55) return QStringLiteral("CW");
  if (N == 56 || N == 100) return QStringLiteral("CH");
  if (N >= 101 && N <= 150) return QStringLiteral("o%1").arg(N - 100);
  return Reference;
}

// A CSV field (RFC 4180): quoted when it holds a comma, a quote or a line break.
QByteArray CsvField(const QString& Text) {
  QByteArray Bytes = Text.toUtf8();
  if (!Bytes.contains(',') && !Bytes.contains('"') && !Bytes.contains('\r') && !Bytes.contains('\n')) return Bytes;
  Bytes.replace("\"", "\"\"");
  return '"' + Bytes + '"';
}

// The shortest text that reads back as the same 32-bit value, with "." as decimal separator.
void AppendCsvNumber(QByteArray& Out, float Value) {
  char Buffer[32];
  const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
  Out.append(Buffer, Result.ptr - Buffer);
}

void AppendSimNumber(QByteArray& Out, float Value) {
  char Buffer[SimNumberWidth];
  FormatSimNumber(Value, Buffer);
  Out.append(Buffer, SimNumberWidth);
}

// Where a value's pixel row changes: Threshold(R) is the smallest value whose row is R or above
// (rows count downwards, so larger values have smaller rows), a value that is not a number lying
// where −∞ lies. The rows never increase with the value, so "V reaches row R or above" is the one
// comparison V ≥ Threshold(R). Each threshold is found once per mapping, starting from where the
// inverse mapping puts it and searching the neighbouring floats with the row mapping itself, so it
// is exact whatever the rounding of the inverse.
template <class PyFn>
class TRowThresholds {
 public:
  TRowThresholds(const TMVGraphic& G, PyFn& PyOf, int FirstRow, int LastRow) : G(G), PyOf(PyOf), First(FirstRow) {
    // Rows outside a bounded clip range are not kept (curves drawn without clipping).
    if (LastRow >= FirstRow && LastRow - FirstRow < 65536)
      Known.assign(static_cast<std::size_t>(LastRow - FirstRow) + 1, std::numeric_limits<float>::quiet_NaN());
  }

  // Low and High (ordered values) bracket the threshold: Low's row is below R, High's is R or above.
  float Threshold(int Row, float Low, float High) {
    const std::size_t Slot = static_cast<std::size_t>(Row - First);
    const bool Keep = Row >= First && Slot < Known.size();
    if (Keep && Known[Slot] == Known[Slot]) return Known[Slot];
    const float T = Search(Row, Low, High);
    if (Keep) Known[Slot] = T;
    return T;
  }

 private:
  // The floats as unsigned keys in their order (−0 just below +0; NaNs are never keys here).
  static std::uint32_t KeyOf(float V) {
    std::uint32_t U;
    std::memcpy(&U, &V, sizeof U);
    return (U & 0x80000000u) ? ~U : (U | 0x80000000u);
  }
  static float ValueOf(std::uint32_t K) {
    const std::uint32_t U = (K & 0x80000000u) ? (K & 0x7fffffffu) : ~K;
    float V;
    std::memcpy(&V, &U, sizeof V);
    return V;
  }
  bool Reaches(std::uint32_t K, int Row) const { return PyOf(ValueOf(K)) <= Row; }

  float Search(int Row, float Low, float High) const {
    std::uint32_t Miss = KeyOf(Low), Hit = KeyOf(High);  // Miss's row is below Row, Hit's is not
    // The boundary between this row and the next lower one, through the inverse mapping.
    const double Guess = G.UnitToDataY((G.PixelToUnitY(Row) + G.PixelToUnitY(Row + 1)) / 2);
    std::uint32_t Start = Hit;
    if (Guess == Guess) {
      const std::uint32_t K = KeyOf(static_cast<float>(Guess));
      Start = std::clamp(K, Miss + 1, Hit);
    }
    // Gallop from the guess to a close bracket, then halve it.
    if (Reaches(Start, Row)) {
      Hit = Start;
      for (std::uint32_t Step = 1; Hit - Miss > 1; Step *= 2) {
        const std::uint32_t K = Hit - std::min(Step, Hit - Miss - 1);
        if (!Reaches(K, Row)) {
          Miss = K;
          break;
        }
        Hit = K;
      }
    } else {
      Miss = Start;
      for (std::uint32_t Step = 1; Hit - Miss > 1; Step *= 2) {
        const std::uint32_t K = Miss + std::min(Step, Hit - Miss - 1);
        if (Reaches(K, Row)) {
          Hit = K;
          break;
        }
        Miss = K;
      }
    }
    while (Hit - Miss > 1) {
      const std::uint32_t M = Miss + (Hit - Miss) / 2;
      (Reaches(M, Row) ? Hit : Miss) = M;
    }
    return ValueOf(Hit);
  }

  const TMVGraphic& G;
  PyFn& PyOf;
  int First;
  std::vector<float> Known;  // per row from First, NaN while not found
};

// The points of one block of a recording whose X never decreases that decide what the diagram
// helper draws of it: per pixel column its first and last point and, when the column spans more
// than one pixel row, the first point reaching its top row, the first reaching its bottom row,
// and the last point not reaching each. The helper merges a column's segments into one vertical
// stroke between the column's extreme rows, leaving out an extreme row that only the last,
// unbroken run of points reaches; these points keep first and last point, both extreme rows and
// that run, so the helper draws the same pixels from them as from the whole block. The chunk
// extremes of the recording find a column's extremes and those points without reading every
// pair, and whether a point reaches a row is one comparison with that row's threshold.
//
// PxOf gives a value's pixel column (never decreasing with the value); Rows the thresholds of
// the clipped pixel row of the helper's mapping.
template <class RowsT>
class TColumnReducer {
 public:
  TColumnReducer(const TRecording::TBlockView& Block, RowsT& Rows, std::vector<float>& Xs, std::vector<float>& Ys)
      : X(Block.Xs.data()),
        Y(Block.Ys.data()),
        N(Block.Xs.size()),
        Chunks(Block.Chunks),
        Origin(static_cast<std::ptrdiff_t>(Block.Origin)),
        Rows(Rows),
        OutX(Xs),
        OutY(Ys) {}

  template <class PxFn, class PyFn>
  void Run(PxFn&& PxOf, PyFn&& PyOf) {
    // A column's last point is looked for where the width of the column before predicts it (time
    // signals are sampled evenly), then found by galloping from there: a few neighbouring reads
    // per column instead of a search across it.
    std::size_t Width = 1;
    for (std::size_t A = 0; A < N;) {
      const int Column = PxOf(X[A]);
      std::size_t In = std::min(A + Width - 1, N - 1), Out = N;  // X[In] in the column, X[Out] past it
      if (In > A && PxOf(X[In]) != Column) {
        Out = In;
        In = A;
        for (std::size_t Step = 1; Step < Out - A; Step *= 2) {
          if (PxOf(X[Out - Step]) == Column) {
            In = Out - Step;
            break;
          }
          Out -= Step;
        }
      } else {
        for (std::size_t Step = 1;; Step *= 2) {
          if (Step > N - 1 - In) {
            Out = N;
            break;
          }
          if (PxOf(X[In + Step]) != Column) {
            Out = In + Step;
            break;
          }
          In += Step;
        }
      }
      while (Out - In > 1) {
        const std::size_t M = In + (Out - In) / 2;
        (PxOf(X[M]) == Column ? In : Out) = M;
      }
      Columns.push_back({A, In});
      Width = In - A + 1;
      A = In + 1;
      // Where the column after next will end, if the sampling stays even: requested now, it is
      // there when the search gets that far.
      __builtin_prefetch(X + std::min(N - 1, In + 3 * Width));
    }
    // The columns' pairs lie thousands of bytes apart, so every column waits for memory several
    // times. The work is a pipeline instead: while column K is started, column K − 1 reads the
    // chunks it asked for and column K − 2 is put out, and the ends of column K + 1 are already
    // on their way.
    TColumn Ring[3];
    const std::size_t Count = Columns.size();
    for (std::size_t K = 0; K < Count + 2; ++K) {
      if (K + 1 < Count) Prefetch(Columns[K + 1].first, Columns[K + 1].second);
      if (K < Count) {
        Ring[K % 3].A = Columns[K].first, Ring[K % 3].E = Columns[K].second;
        Start(Ring[K % 3], PyOf);
      }
      if (K >= 1 && K - 1 < Count) Continue(Ring[(K - 1) % 3]);
      if (K >= 2) Emit(Ring[(K - 2) % 3]);
    }
  }

 private:
  static constexpr std::ptrdiff_t C = TRecording::ChunkPairs;

  // A value that is not a number lies where −∞ lies.
  static float Ordered(float V) { return V == V ? V : -INFINITY; }

  float Lo(std::size_t J) const { return Chunks[2 * J]; }
  float Hi(std::size_t J) const { return Chunks[2 * J + 1]; }

  // A … E as the points before the first whole chunk, the whole chunks, and the points after.
  struct TParts {
    std::size_t HeadEnd;     // [A, HeadEnd): single points
    std::size_t FirstChunk;  // chunks FirstChunk … FirstChunk + Chunks − 1 lie wholly inside
    std::size_t Chunks;
    std::size_t TailBegin;  // [TailBegin, E]: single points
  };
  TParts Split(std::size_t A, std::size_t E) const {
    const auto SA = static_cast<std::ptrdiff_t>(A), SE = static_cast<std::ptrdiff_t>(E);
    const std::ptrdiff_t First = (SA + Origin + C - 1) / C;  // the first chunk starting at or after A
    const std::ptrdiff_t Past = (SE + 1 + Origin) / C;       // one past the last chunk ending by E
    if (Past <= First) return {E + 1, 0, 0, E + 1};
    const auto Start = static_cast<std::size_t>(First * C - Origin);
    const auto Count = static_cast<std::size_t>(Past - First);
    return {Start, static_cast<std::size_t>(First), Count, Start + Count * C};
  }
  std::size_t ChunkStart(std::size_t J) const { return J * C - static_cast<std::size_t>(Origin); }

  static void PrefetchFloats(const float* P, std::size_t Count) {
    for (std::size_t I = 0; I < Count; I += 16) __builtin_prefetch(P + I);
    if (Count > 0) __builtin_prefetch(P + Count - 1);
  }
  // The single points at both ends of A … E and its chunk extremes: what Extremes reads.
  void Prefetch(std::size_t A, std::size_t E) const {
    const TParts P = Split(A, E);
    PrefetchFloats(Y + A, P.HeadEnd - A);
    PrefetchFloats(Y + P.TailBegin, E + 1 - P.TailBegin);
    PrefetchFloats(Chunks + 2 * P.FirstChunk, 2 * P.Chunks);
  }

  // A search for the first (or, Backwards, the last) point of A … E whose value is at or above T
  // (Above) or below it (a value that is not a number is below every threshold); A if none. A
  // chunk holds such a point exactly when its largest value is at or above T (its smallest below
  // T). Locate decides from the single points at the ends and the chunk extremes alone, either the
  // point or the chunk holding it; Finish reads that chunk.
  struct TSearch {
    float T;
    bool Above, Backwards;
    std::size_t Point;  // the answer, once known
    std::size_t Chunk;  // else the chunk to read
    bool Known;
  };
  bool Wanted(const TSearch& S, float V) const { return (V >= S.T) == S.Above; }
  void Locate(std::size_t A, std::size_t E, const TParts& P, TSearch& S) const {
    const auto ChunkQualifies = [&](std::size_t J) { return S.Above ? Hi(J) >= S.T : Lo(J) < S.T; };
    S.Known = true;
    if (!S.Backwards) {
      for (std::size_t I = A; I < P.HeadEnd; ++I) {
        if (Wanted(S, Y[I])) {
          S.Point = I;
          return;
        }
      }
      for (std::size_t J = P.FirstChunk; J < P.FirstChunk + P.Chunks; ++J) {
        if (ChunkQualifies(J)) {
          S.Chunk = J;
          S.Known = false;
          return;
        }
      }
      for (std::size_t I = P.TailBegin; I <= E; ++I) {
        if (Wanted(S, Y[I])) {
          S.Point = I;
          return;
        }
      }
    } else {
      for (std::size_t I = E + 1; I-- > P.TailBegin;) {
        if (Wanted(S, Y[I])) {
          S.Point = I;
          return;
        }
      }
      for (std::size_t J = P.FirstChunk + P.Chunks; J-- > P.FirstChunk;) {
        if (ChunkQualifies(J)) {
          S.Chunk = J;
          S.Known = false;
          return;
        }
      }
      for (std::size_t I = P.HeadEnd; I-- > A;) {
        if (Wanted(S, Y[I])) {
          S.Point = I;
          return;
        }
      }
    }
    S.Point = A;
  }
  void Finish(TSearch& S) const {
    if (S.Known) return;
    const std::size_t Start = ChunkStart(S.Chunk);
    S.Point = Start;
    if (!S.Backwards) {
      for (std::size_t I = Start; I < Start + C; ++I) {
        if (Wanted(S, Y[I])) {
          S.Point = I;
          return;
        }
      }
    } else {
      for (std::size_t I = Start + C; I-- > Start;) {
        if (Wanted(S, Y[I])) {
          S.Point = I;
          return;
        }
      }
    }
  }

  // The smallest and largest value of A … E.
  void Extremes(std::size_t A, std::size_t E, float& Low, float& High) const {
    const TParts P = Split(A, E);
    // Kept in registers (the results are references); eight running pairs so that the single
    // points do not wait for each other.
    float L[8], H[8];
    for (int K = 0; K < 8; ++K) L[K] = INFINITY, H[K] = -INFINITY;
    const auto Points = [&L, &H, this](std::size_t From, std::size_t To) {
      for (std::size_t I = From; I < To; ++I) {
        const float V = Ordered(Y[I]);
        L[I % 8] = std::min(L[I % 8], V);
        H[I % 8] = std::max(H[I % 8], V);
      }
    };
    Points(A, P.HeadEnd);
    for (std::size_t J = P.FirstChunk; J < P.FirstChunk + P.Chunks; ++J) {
      L[J % 8] = std::min(L[J % 8], Lo(J));
      H[J % 8] = std::max(H[J % 8], Hi(J));
    }
    Points(P.TailBegin, E + 1);
    float Lw = L[0], Hg = H[0];
    for (int K = 1; K < 8; ++K) Lw = std::min(Lw, L[K]), Hg = std::max(Hg, H[K]);
    Low = Lw, High = Hg;
  }

  // A column on its way through the three steps below.
  struct TColumn {
    std::size_t A, E;
    bool Spans;  // more than one row: the four searches
    TSearch Searches[4];
  };

  // Step one: the extremes, the rows, and where the four points lie, from the chunk extremes and
  // the single points at the ends; the chunks still to be read are requested from memory.
  template <class PyFn>
  void Start(TColumn& Col, PyFn& PyOf) const {
    const std::size_t A = Col.A, E = Col.E;
    Col.Spans = false;
    if (E == A) return;
    float Low, High;
    Extremes(A, E, Low, High);
    const int Top = PyOf(High), Bottom = PyOf(Low);
    if (Top == Bottom) return;
    // Reaching the top row: at or above its threshold; the bottom row: below the threshold of
    // the row above it.
    const float ReachTop = Rows.Threshold(Top, Low, High), LeaveBottom = Rows.Threshold(Bottom - 1, Low, High);
    Col.Searches[0] = {ReachTop, true, false, A, 0, true};
    Col.Searches[1] = {ReachTop, false, true, A, 0, true};
    Col.Searches[2] = {LeaveBottom, false, false, A, 0, true};
    Col.Searches[3] = {LeaveBottom, true, true, A, 0, true};
    const TParts P = Split(A, E);
    for (TSearch& S : Col.Searches) {
      Locate(A, E, P, S);
      if (!S.Known) PrefetchFloats(Y + ChunkStart(S.Chunk), C);
    }
    Col.Spans = true;
  }

  // Step two, a column later: the chunks are read, the times of the points requested.
  void Continue(TColumn& Col) const {
    __builtin_prefetch(X + Col.E);
    if (!Col.Spans) return;
    for (TSearch& S : Col.Searches) {
      Finish(S);
      __builtin_prefetch(X + S.Point);
    }
  }

  // Step three, another column later: the points, in order and each once.
  void Emit(const TColumn& Col) {
    std::size_t Points[6] = {Col.A, Col.E, Col.A, Col.A, Col.A, Col.A};
    std::size_t Count = Col.A == Col.E ? 1 : 2;
    if (Col.Spans) {
      for (int K = 0; K < 4; ++K) Points[2 + K] = Col.Searches[K].Point;
      Count = 6;
    }
    for (std::size_t I = 1; I < Count; ++I) {
      for (std::size_t K = I; K > 0 && Points[K] < Points[K - 1]; --K) std::swap(Points[K], Points[K - 1]);
    }
    for (std::size_t I = 0; I < Count; ++I) {
      if (I > 0 && Points[I] == Points[I - 1]) continue;
      OutX.push_back(X[Points[I]]);
      OutY.push_back(Y[Points[I]]);
    }
  }

  const float* X;
  const float* Y;
  std::size_t N;
  const float* Chunks;
  std::ptrdiff_t Origin;
  RowsT& Rows;
  std::vector<float>& OutX;
  std::vector<float>& OutY;
  std::vector<std::pair<std::size_t, std::size_t>> Columns;  // first and last point of each
};

// Blocks of at least this many pairs are reduced to their deciding points before drawing.
constexpr std::size_t ReduceFrom = 2048;

}  // namespace

const TTypeInfo TYTPlotGraph::Type{.Keyword = "YTPLOT", .Own = YTPlotProps};
const TTypeInfo TXYPlotGraph::Type{.Keyword = "XYPLOT", .Own = XYPlotProps};
const int TYTPlotGraph::InputProp = YTInput;
const int TYTPlotGraph::TimeModeProp = YTTimeMode;
const int TYTPlotGraph::RecorderModeProp = YTRecorder;
const int TXYPlotGraph::XInputProp = XYXInput;
const int TXYPlotGraph::YInputProp = XYYInput;

TPlotDialogs SetPlotDialogs(TPlotDialogs Dialogs) {
  const TPlotDialogs Defaults = DefaultPlotDialogs();
  if (!Dialogs.ChooseSaveFile) Dialogs.ChooseSaveFile = Defaults.ChooseSaveFile;
  if (!Dialogs.StartPrintJob) Dialogs.StartPrintJob = Defaults.StartPrintJob;
  TPlotDialogs Previous = CurrentPlotDialogs();
  CurrentPlotDialogs() = std::move(Dialogs);
  return Previous;
}

const TPlotDialogs& PlotDialogs() { return CurrentPlotDialogs(); }

// --- the recording ---------------------------------------------------------------------------

bool TRecording::Grow() {
  const std::uint32_t Capacity = Tail ? std::min(Tail->Capacity * 2, MaxBlockPairs) : FirstBlockPairs;
  static_assert(FirstBlockPairs % ChunkPairs == 0);
  try {
    TBlock Block;
    Block.Data = std::make_unique_for_overwrite<float[]>(FloatsPerBlock(Capacity));
    Block.Chunks = Block.Data.get() + 2 * static_cast<std::size_t>(Capacity);
    Block.Serial = NextSerial++;
    Block.Capacity = Capacity;
    Blocks.push_back(std::move(Block));
  } catch (const std::bad_alloc&) {
    return false;
  }
  Tail = &Blocks.back();
  return true;
}

void TRecording::Clear() {
  std::vector<TBlock>().swap(Blocks);
  Tail = nullptr;
  Count = 0;
  XRange = {};
  YRange = {};
  PreviousX = -INFINITY;
  XOrdered = true;
}

void TRecording::RemoveFirst(std::size_t N) {
  if (N == 0) return;
  N = std::min(N, Count);
  Count -= N;
  std::size_t Emptied = 0;
  for (TBlock& B : Blocks) {
    const std::size_t Held = B.End - B.Begin;
    if (N < Held) {
      B.Begin += static_cast<std::uint32_t>(N);
      break;
    }
    N -= Held;
    ++Emptied;
    if (N == 0) break;
  }
  Blocks.erase(Blocks.begin(), Blocks.begin() + static_cast<std::ptrdiff_t>(Emptied));
  Tail = Blocks.empty() ? nullptr : &Blocks.back();
  Remeasure();
}

void TRecording::Remeasure() {
  XRange = {};
  YRange = {};
  PreviousX = -INFINITY;
  XOrdered = true;
  ForEachBlock([&](std::span<const float> Xs, std::span<const float> Ys) {
    for (const float V : Xs) {
      if (!(V >= PreviousX)) XOrdered = false;
      PreviousX = V;
      Widen(XRange, V);
    }
    for (const float V : Ys) Widen(YRange, V);
  });
}

std::size_t TRecording::LeadingBelow(double Limit) const {
  std::size_t N = 0;
  for (const TBlock& B : Blocks) {
    for (std::uint32_t I = B.Begin; I < B.End; ++I) {
      if (!(B.Data[I] < Limit)) return N;
      ++N;
    }
  }
  return N;
}

float TRecording::X(std::size_t I) const {
  for (const TBlock& B : Blocks) {
    const std::size_t Held = B.End - B.Begin;
    if (I < Held) return B.Data[B.Begin + I];
    I -= Held;
  }
  return 0.0f;
}

float TRecording::Y(std::size_t I) const {
  for (const TBlock& B : Blocks) {
    const std::size_t Held = B.End - B.Begin;
    if (I < Held) return B.Data[B.Capacity + B.Begin + I];
    I -= Held;
  }
  return 0.0f;
}

std::size_t TRecording::MemoryBytes() const {
  std::size_t Bytes = 0;
  for (const TBlock& B : Blocks) Bytes += sizeof(float) * FloatsPerBlock(B.Capacity);
  return Bytes;
}

// The 23-character form of FormatFileReal, made from the float's exact value without going through
// printf: the same digits (both round the exact binary value correctly), far faster for exports of
// millions of pairs.
void FormatSimNumber(float Value, char* Out) {
  if (!std::isfinite(Value)) {
    const char* Text = std::isnan(Value) ? "Nan" : (Value < 0 ? "-Inf" : "+Inf");
    const std::size_t Length = std::strlen(Text);
    std::memset(Out, ' ', SimNumberWidth - Length);
    std::memcpy(Out + SimNumberWidth - Length, Text, Length);
    return;
  }
  char Buffer[32];
  // d.dddddddddddddde±XX (two or three exponent digits)
  const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, std::fabs(static_cast<double>(Value)),
                                    std::chars_format::scientific, 14);
  const char* E = std::find(Buffer, Result.ptr, 'e');
  Out[0] = std::signbit(Value) ? '-' : ' ';
  std::memcpy(Out + 1, Buffer, 16);
  Out[17] = 'E';
  Out[18] = E[1];
  const int Digits = static_cast<int>(Result.ptr - (E + 2));
  std::memset(Out + 19, '0', 4 - Digits);
  std::memcpy(Out + 23 - Digits, E + 2, Digits);
}

// --- input references ------------------------------------------------------------------------

long double TPlotGraph::TSignalSource::Read(const TGraph& G, int Prop) {
  const QString& Now = G.PropText(Prop);
  if (!Parsed || Now != Text) {
    Text = Now;
    Parsed = true;
    IsReference = TryToInt(Text, Reference);
  }
  if (!IsReference) return G.Evaluate(Prop);
  if ((Reference >= 1 && Reference <= 56) || (Reference >= 100 && Reference <= 150)) {
    return G.GetInputValue(Reference);
  }
  return NoInputValue;
}

// --- the group -------------------------------------------------------------------------------

TPlotGraph* TPlotGraph::MemberAt(int Index) {
  TElementOwner* O = Owner();
  TGraph* E = O ? O->ElementAt(Index) : nullptr;
  if (!E || E == this || E->Keyword() != Keyword()) return nullptr;
  auto* Plot = dynamic_cast<TPlotGraph*>(E);
  return Plot && Plot->Group() == Group() ? Plot : nullptr;
}

void TPlotGraph::RebuildGroup() {
  GroupBuilt = true;
  BuiltGroup = Group();
  LeaderIndex = -1;
  FollowerIndices.clear();
  TElementOwner* O = Owner();
  OwnIndex = O ? O->IndexOf(this) : -1;
  BuiltCount = O ? O->ElementCount() : 0;
  if (OwnIndex < 0 || BuiltGroup == -1) return;
  for (int I = 0; I < OwnIndex; ++I) {
    if (MemberAt(I)) {
      LeaderIndex = I;
      return;
    }
  }
  for (int I = OwnIndex + 1; I < O->ElementCount(); ++I) {
    if (MemberAt(I)) FollowerIndices.push_back(I);
  }
}

bool TPlotGraph::GroupStillValid() {
  if (!GroupBuilt || BuiltGroup != Group()) return false;
  TElementOwner* O = Owner();
  if (!O) return true;
  if (O->ElementCount() != BuiltCount || O->ElementAt(OwnIndex) != this) return false;
  if (LeaderIndex >= 0 && !MemberAt(LeaderIndex)) return false;
  for (const int I : FollowerIndices) {
    if (!MemberAt(I)) return false;
  }
  return true;
}

TPlotGraph* TPlotGraph::Leader() {
  if (!GroupStillValid()) RebuildGroup();
  if (LeaderIndex < 0) return this;
  TPlotGraph* L = MemberAt(LeaderIndex);
  return L ? L : this;
}

std::vector<TPlotGraph*> TPlotGraph::Followers() {
  if (!GroupStillValid()) RebuildGroup();
  std::vector<TPlotGraph*> Members;
  Members.reserve(FollowerIndices.size());
  for (const int I : FollowerIndices) {
    if (TPlotGraph* P = MemberAt(I)) Members.push_back(P);
  }
  return Members;
}

bool TPlotGraph::GroupXExtent(float& Min, float& Max) {
  bool Any = Data.XExtent(Min, Max);
  for (const TPlotGraph* F : Followers()) {
    float Lo, Hi;
    if (!F->Data.XExtent(Lo, Hi)) continue;
    Min = Any ? std::min(Min, Lo) : Lo;
    Max = Any ? std::max(Max, Hi) : Hi;
    Any = true;
  }
  return Any;
}

bool TPlotGraph::GroupYExtent(float& Min, float& Max) {
  bool Any = Data.YExtent(Min, Max);
  for (const TPlotGraph* F : Followers()) {
    float Lo, Hi;
    if (!F->Data.YExtent(Lo, Hi)) continue;
    Min = Any ? std::min(Min, Lo) : Lo;
    Max = Any ? std::max(Max, Hi) : Hi;
    Any = true;
  }
  return Any;
}

// --- slots shared by both kinds --------------------------------------------------------------

void TPlotGraph::ResetData() {
  Data.Clear();
  RebuildGroup();
}

void TPlotGraph::UpdateOutput() {
  if (Owner() && Owner()->IsDesignMode()) RebuildGroup();
}

TBounds TPlotGraph::GetBounds() {
  if (!IsLeader()) return LastBounds = NoBounds;
  return BoundsOrNone(*this, [&] { return SummedBox(*this, Props.X).Normalized(); });
}

void TPlotGraph::DrawSelection(TCanvas& Canvas) {
  const TBounds Box = GetBounds();
  if (Box != NoBounds) FrameBox(*this, Canvas, Box);
}

void TPlotGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  TPlotGraph& L = *Leader();
  const std::optional<TRect> Clip = Canvas.ClipRect();
  const QRect Area =
      Clip ? QRect(Clip->Left, Clip->Top, Clip->Width(), Clip->Height()) : QRect(0, 0, Canvas.Width(), Canvas.Height());
  TMVGraphic G(Canvas, Area);
  G.SetMinFont(7);
  if (!L.PlaceOnArea(G, Area)) return;
  L.SetRanges(G, /*MayTrim=*/true, std::nullopt);
  const bool Leads = &L == this;
  if (Leads) DrawAxes(G);
  DrawCurve(G, Canvas);
  if (Leads) DrawFrame(G);
}

bool TPlotGraph::PlaceOnArea(TMVGraphic& G, const QRect& Area) {
  const long double X = RealValue(*this, Props.X), Y = RealValue(*this, Props.X + 1), W = RealValue(*this, Props.X + 2),
                    H = RealValue(*this, Props.X + 3);
  for (const long double V : {X, Y, W, H}) {
    if (!(std::fabs(V) <= MaxCoordinate)) return false;
  }
  if (W < 1 || H < 1) return false;
  const double AW = std::max(1, Area.width()), AH = std::max(1, Area.height());
  const double Left = static_cast<double>(X + 0.15L * W) - Area.left();
  const double Bottom = Area.top() + AH - static_cast<double>(Y - 0.2L * H);
  G.SetPlotArea(Left / AW, Bottom / AH, static_cast<double>(0.8L * W) / AW, static_cast<double>(0.8L * H) / AH,
                /*SetFonts=*/true);
  LimitFonts(G);
  return true;
}

void TPlotGraph::LimitFonts(TMVGraphic& G) {
  G.NumberFont = std::min(G.NumberFont, MaxFontSize);
  G.ExponentFont = std::min(G.ExponentFont, MaxFontSize);
  G.TitleFont = std::min(G.TitleFont, MaxFontSize);
}

void TPlotGraph::DrawAxes(TMVGraphic& G) {
  if (PropNumber(Props.DrawAxes) != 1) return;
  G.DrawXAxis(PropText(Props.XText), TMVGraphic::XAxisBottom);
  G.DrawYAxis(PropText(Props.YText), TMVGraphic::YAxisLeft, /*TitleMode=*/1);
  if (PropNumber(Props.DrawGrid) > 0) G.DrawGrid();
}

void TPlotGraph::DrawFrame(TMVGraphic& G) {
  const long double Width = PropNumber(Props.FrameWidth);
  if (PropNumber(Props.DrawAxes) != 1 || !(Width > 0)) return;
  G.DrawPlotFrame(static_cast<int>(std::min<long double>(Width, MaxPenWidth)));
}

void TPlotGraph::DrawCurve(TMVGraphic& G, TCanvas& Canvas, double PenScale) {
  if (Data.Size() < 2) return;
  const int Type = LType();
  Canvas.Pen.Color = IntValue(*this, PropRGBStroke);
  Canvas.Pen.Style = psSolid;
  Canvas.Pen.Mode = pmCopy;
  const double Width = Type >= 1 ? Type * PenScale : PenScale;
  Canvas.Pen.Width = static_cast<int>(std::clamp(std::nearbyint(Width), 1.0, static_cast<double>(MaxPenWidth)));
  G.DashPattern = Type <= 0 ? -Type : 0;

  // Long blocks of a time signal are first reduced to the points that decide each pixel column
  // (TColumnReducer), and full blocks keep their reduction while the mapping stays, so a paint
  // during a run costs about the same for a million points as for a few thousand, on any
  // amplitude axis.
  // Both mappings must be increasing for the columns and rows to follow the values' order.
  const bool Reduce = Data.XNonDecreasing() && G.ReduceCurves && G.XScale.Scale > 0 && G.YScale.Scale > 0;
  const TPixelRect Clip =
      G.ClipCurves ? G.PlotPixels() : TPixelRect{INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};
  const auto PxOf = [&](float V) { return G.DataToPixelX(V); };
  const auto PyOf = [&](float V) { return std::clamp(G.DataToPixelY(V), Clip.Top, Clip.Bottom); };
  // Everything the two mappings depend on.
  const std::vector<double> Mapping{G.XScale.AxisMin,
                                    G.XScale.Scale,
                                    G.XScale.IsLog ? 1.0 : 0.0,
                                    G.YScale.AxisMin,
                                    G.YScale.Scale,
                                    G.YScale.IsLog ? 1.0 : 0.0,
                                    G.PlotLeft(),
                                    G.PlotBottom(),
                                    G.PerUnitX(),
                                    G.PerUnitY(),
                                    G.UnitW(),
                                    G.UnitH(),
                                    static_cast<double>(G.UnitToPixelX(0)),
                                    static_cast<double>(G.UnitToPixelY(0)),
                                    static_cast<double>(Clip.Top),
                                    static_cast<double>(Clip.Bottom)};
  TRowThresholds<decltype(PyOf)> Rows(G, PyOf, Clip.Top, Clip.Bottom);
  // The points to draw of a block: its own, or its reduction when it is long.
  const auto PointsOf = [&](const TRecording::TBlockView& Block) {
    std::pair<std::span<const float>, std::span<const float>> Points(Block.Xs, Block.Ys);
    if (!Reduce || Block.Xs.size() < ReduceFrom) return Points;
    const std::size_t End = Block.Origin + Block.Xs.size();
    auto It = std::find_if(ReducedBlocks.begin(), ReducedBlocks.end(),
                           [&](const TReducedBlock& R) { return R.Serial == Block.Serial; });
    if (It == ReducedBlocks.end()) It = ReducedBlocks.insert(ReducedBlocks.end(), TReducedBlock{});
    if (It->Serial != Block.Serial || It->Begin != Block.Origin || It->End != End || It->Mapping != Mapping) {
      It->Serial = Block.Serial, It->Begin = Block.Origin, It->End = End, It->Mapping = Mapping;
      It->Xs.clear(), It->Ys.clear();
      TColumnReducer(Block, Rows, It->Xs, It->Ys).Run(PxOf, PyOf);
    }
    It->Used = true;
    Points = {It->Xs, It->Ys};
    return Points;
  };

  if (G.DashPattern > 0) {
    // One pattern along the whole curve: the helper's pen walk, point by point through the
    // reduced points (within a pixel column the rhythm of a million points is noise anyway).
    const TPixelRect Whole = G.ClipRect;
    const bool WasClipping = G.ClipOn;
    if (G.ClipCurves) {
      G.ClipRect = G.PlotPixels();
      G.ClipOn = true;
    }
    bool First = true;
    Data.ForEachBlockView([&](const TRecording::TBlockView& Block) {
      const auto [Xs, Ys] = PointsOf(Block);
      for (std::size_t I = 0; I < Xs.size(); ++I) {
        const double U = G.DataToUnitX(Xs[I]), V = G.DataToUnitY(Ys[I]);
        if (First) {
          G.MoveTo(U, V);
          First = false;
        } else {
          G.LineTo(U, V);
        }
      }
    });
    G.ClipRect = Whole;
    G.ClipOn = WasClipping;
    G.DashPattern = 0;
  } else {
    // Solid curves block by block, each reduced to pixel columns by the helper, and the segment
    // joining two blocks on its own: the same pixels as the whole polyline at once.
    bool HavePrevious = false;
    float PreviousX = 0, PreviousY = 0;
    Data.ForEachBlockView([&](const TRecording::TBlockView& Block) {
      if (HavePrevious) {
        const float JoinX[2] = {PreviousX, Block.Xs.front()}, JoinY[2] = {PreviousY, Block.Ys.front()};
        G.DrawCurve(std::span<const float>(JoinX), std::span<const float>(JoinY));
      }
      const auto [Xs, Ys] = PointsOf(Block);
      if (Xs.size() >= 2) G.DrawCurve(Xs, Ys);
      PreviousX = Block.Xs.back(), PreviousY = Block.Ys.back();
      HavePrevious = true;
    });
  }
  // Blocks gone or drawn no more are forgotten.
  std::erase_if(ReducedBlocks, [](const TReducedBlock& R) { return !R.Used; });
  for (TReducedBlock& R : ReducedBlocks) R.Used = false;
}

double TPlotGraph::PenScaleOf(const TCanvas& Canvas) {
  if (!dynamic_cast<QPagedPaintDevice*>(Canvas.PaintDevice())) return 1;
  return std::max(1.0, Canvas.PixelsPerInchX() / 96.0);
}

QWidget* TPlotGraph::DialogParent() const {
  QWidget* Parent = Owner() ? Owner()->ControlParent() : nullptr;
  return Parent ? Parent->window() : nullptr;
}

// --- export and print ------------------------------------------------------------------------

bool TPlotGraph::WriteRecording(const QString& FileName, bool Csv, QString* Error) const {
  QSaveFile File(FileName);
  const auto Fail = [&] {
    if (Error) *Error = File.errorString();
    File.cancelWriting();
    return false;
  };
  // Unbuffered: QSaveFile does not notice a write error in the flush of its own buffer.
  if (!File.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return Fail();
  constexpr qsizetype Flush = 1 << 20;
  QByteArray Buffer;
  Buffer.reserve(Flush + 256);
  const char* Separator = Csv ? "," : ExportSeparator();
  if (Csv) {
    const QStringList Columns = CsvColumns();
    Buffer += CsvField(Columns.value(0)) + ',' + CsvField(Columns.value(1)) + "\r\n";
  }
  bool Written = true;
  Data.ForEachBlock([&](std::span<const float> Xs, std::span<const float> Ys) {
    for (std::size_t I = 0; I < Xs.size() && Written; ++I) {
      if (Csv) {
        AppendCsvNumber(Buffer, Xs[I]);
        Buffer += Separator;
        AppendCsvNumber(Buffer, Ys[I]);
      } else {
        AppendSimNumber(Buffer, Xs[I]);
        Buffer += Separator;
        AppendSimNumber(Buffer, Ys[I]);
      }
      Buffer += "\r\n";
      if (Buffer.size() >= Flush) {
        Written = File.write(Buffer) == Buffer.size();
        Buffer.clear();
      }
    }
  });
  if (!Written || File.write(Buffer) != Buffer.size()) return Fail();
  if (!File.commit()) {
    if (Error) *Error = File.errorString();
    return false;
  }
  return true;
}

void TPlotGraph::SaveData() {
  TPlotGraph& L = *Leader();
  std::vector<TPlotGraph*> Members{&L};
  for (TPlotGraph* F : L.Followers()) Members.push_back(F);
  for (TPlotGraph* P : Members) {
    if (P->Data.Empty()) continue;
    QString FileName;
    int FilterIndex = 0;
    const TPlotDialogs& Dialogs = PlotDialogs();
    if (!Dialogs.ChooseSaveFile(P->ExportFilter() + CsvFilter, P->Comment + P->ExportExtension(), FileName, FilterIndex,
                                DialogParent()) ||
        FileName.isEmpty()) {
      continue;
    }
    const bool Csv = FilterIndex == CsvFilterIndex || FileName.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
    QString Error;
    if (!P->WriteRecording(FileName, Csv, &Error)) {
      MessageBox(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden:\n%2").arg(FileName, Error),
                 QStringLiteral("Fehler"), MB_OK | MB_ICONERROR, DialogParent());
      return;
    }
  }
}

void TPlotGraph::PrintDiagram() {
  TPlotGraph& L = *Leader();
  const TPlotDialogs& Dialogs = PlotDialogs();
  if (!Dialogs.StartPrintJob) return;
  std::unique_ptr<QPagedPaintDevice> Device = Dialogs.StartPrintJob(DialogParent());
  if (!Device) return;
  {
    TCanvas Canvas(Device.get());
    try {
      TMVGraphic G(Canvas, QRect());
      G.SetMinFont(7);
      G.SetPlotArea(0.15, 0.15, 0.8, 0.8, /*SetFonts=*/true);
      LimitFonts(G);
      L.SetRanges(G, /*MayTrim=*/false, std::nullopt);
      const double Scale = PenScaleOf(Canvas);
      L.DrawAxes(G);
      L.DrawCurve(G, Canvas, Scale);
      L.DrawFrame(G);
      for (TPlotGraph* F : L.Followers()) F->DrawCurve(G, Canvas, Scale);
    } catch (const EDrawError&) {
      // A colour that cannot be evaluated ends the page as it is; printing errors are ignored.
    }
  }  // the painter ends: the job is complete before its device goes
}

TPlotGraph* PlotBefore(TElementOwner& Owner, int Index, const QString& Keyword) {
  for (int I = std::min(Index, Owner.ElementCount()) - 1; I >= 0; --I) {
    TGraph* E = Owner.ElementAt(I);
    if (E && E->Keyword() == Keyword) {
      auto* Plot = dynamic_cast<TPlotGraph*>(E);
      return Plot ? Plot->Leader() : nullptr;
    }
  }
  return nullptr;
}

// --- YTPLOT ----------------------------------------------------------------------------------

TYTPlotGraph::TYTPlotGraph(TElementOwner* Owner, VariableTable* Variables)
    : TPlotGraph(Owner, Variables, Type, YTLayout) {}

void TYTPlotGraph::ResetData() {
  TPlotGraph::ResetData();
  WindowStart = 0;
  const QTime Now = QTime::currentTime();
  ClockAtStart = Now.hour() + Now.minute() / 60.0 + Now.second() / 3600.0;
}

void TYTPlotGraph::UpdateInput(long double T) {
  const long double V = Input.Read(*this, YTInput);
  if (V == NoInputValue) return;
  long double Time = T;
  switch (static_cast<int>(PropNumber(YTTimeMode))) {
    case 1:
      Time = T / 60;
      break;
    case 2:
      Time = T / 3600;
      break;
    case 3:
      Time = T / 3600 + ClockAtStart;  // a time-of-day axis in hours
      break;
    default:
      break;
  }
  Data.Append(static_cast<float>(Time), static_cast<float>(V));
}

void TYTPlotGraph::AdvanceRecorderWindow(double Width) {
  const double Last = Data.LastX();
  if (!(Last - WindowStart > Width)) return;
  // Half a window at a time, as often as it takes to bring the last pair into the window, so a
  // window that is painted less often than every half window still shows the newest pairs.
  const double Half = Width / 2;
  double Steps = std::ceil((Last - WindowStart - Width) / Half);
  if (!std::isfinite(Steps) || Steps < 1) Steps = 1;
  WindowStart += Steps * Half;
  Data.RemoveFirst(Data.LeadingBelow(WindowStart));
  for (TPlotGraph* F : Followers()) {
    auto* Member = static_cast<TYTPlotGraph*>(F);
    Member->Data.RemoveFirst(Member->Data.LeadingBelow(WindowStart));
  }
}

void TYTPlotGraph::SetRanges(TMVGraphic& G, bool MayTrim, const std::optional<TValueRange>& Amp) {
  const double T0 = static_cast<double>(RealValue(*this, YTTimeMin));
  double T1 = static_cast<double>(RealValue(*this, YTTimeMax));
  if (!(T1 > T0)) T1 = T0 + 1;
  if (Data.Empty()) {
    G.NiceRangeX(0, 1);
    G.NiceRangeY(0, 1);
    return;
  }

  if (PropNumber(YTRecorder) == 1) {
    // A window end at or below zero would give no width; the range's own width stands in.
    const double Width = T1 > 0 ? T1 : T1 - T0;
    if (MayTrim) AdvanceRecorderWindow(Width);
    G.FixedRangeX(WindowStart, WindowStart + Width);
  } else if (PropNumber(YTAutoTime) == 1) {
    // The nice range of the recorded times, with the widening rules of a value list.
    float Extent[2] = {0, 0};
    const std::size_t Known = Data.XExtent(Extent[0], Extent[1]) ? 2 : 0;
    double Lo = 0, Hi = 1;
    ListExtent(Extent, Known, Lo, Hi);
    G.NiceRangeX(Lo, Hi);
  } else {
    G.FixedRangeX(T0, T1);
  }

  G.LogY = PropNumber(YTLogAmp) == 1;
  if (Amp) {
    G.FixedRangeY(Amp->Min, Amp->Max);
  } else if (PropNumber(YTAutoAmp) == 1) {
    float Lo = 0, Hi = 1;
    if (!GroupYExtent(Lo, Hi)) Lo = 0, Hi = 1;
    G.NiceRangeY(Lo, Hi);
  } else {
    const double A0 = static_cast<double>(RealValue(*this, YTAmpMin));
    double A1 = static_cast<double>(RealValue(*this, YTAmpMax));
    if (!(A1 > A0)) A1 = A0 + 1;
    G.FixedRangeY(A0, A1);
  }
}

void TYTPlotGraph::DrawInto(TCanvas& Canvas, const QRect& Area, const std::optional<TValueRange>& Amp) {
  try {
    TMVGraphic G(Canvas, Area);
    TYTPlotGraph& L = static_cast<TYTPlotGraph&>(*Leader());
    L.SetupAnalysis(G, Amp);
    const bool Leads = &L == this;
    if (Leads) DrawAxes(G);
    DrawCurve(G, Canvas, PenScaleOf(Canvas));
    if (Leads) DrawFrame(G);
  } catch (const EDrawError&) {
    // a colour that cannot be evaluated: the drawing ends here
  }
}

void TYTPlotGraph::SetupAnalysis(TMVGraphic& G, const std::optional<TValueRange>& Amp) {
  TYTPlotGraph& L = static_cast<TYTPlotGraph&>(*Leader());
  G.SetMinFont(7);
  G.SetPlotArea(0.1, 0.15, 0.8, 0.8, /*SetFonts=*/true);
  LimitFonts(G);
  L.SetRanges(G, /*MayTrim=*/false, Amp);
}

QString TYTPlotGraph::ExportFilter() const { return QStringLiteral("Simulationsdateien (*.sim)|*.SIM"); }

QStringList TYTPlotGraph::CsvColumns() const {
  static const char* const TimeColumns[] = {"t [s]", "t [min]", "t [h]", "Uhrzeit [h]"};
  const int Mode = static_cast<int>(PropNumber(YTTimeMode));
  return {QString::fromUtf8(TimeColumns[Mode >= 0 && Mode <= 3 ? Mode : 0]), SignalName(PropText(YTInput))};
}

// --- XYPLOT ----------------------------------------------------------------------------------

TXYPlotGraph::TXYPlotGraph(TElementOwner* Owner, VariableTable* Variables)
    : TPlotGraph(Owner, Variables, Type, XYLayout) {}

void TXYPlotGraph::ResetData() {
  TPlotGraph::ResetData();
  LastRecorded = 0;
}

void TXYPlotGraph::UpdateInput(long double) {
  const long double X = XInput.Read(*this, XYXInput);
  const long double Y = YInput.Read(*this, XYYInput);
  if (X == NoInputValue || Y == NoInputValue) return;
  const long double T = (*Variables())[VariableTable::Time];
  const long double Rate = RealValue(*this, XYUpdateRate);
  if (Rate != 0 && T - LastRecorded < Rate) return;
  Data.Append(static_cast<float>(X), static_cast<float>(Y));
  LastRecorded = T;
}

void TXYPlotGraph::SetRanges(TMVGraphic& G, bool, const std::optional<TValueRange>&) {
  if (Data.Empty()) {
    G.NiceRangeX(0, 1);
    G.NiceRangeY(0, 1);
    return;
  }
  if (PropNumber(XYAuto) == 1) {
    float X0 = 0, X1 = 1, Y0 = 0, Y1 = 1;
    if (!GroupXExtent(X0, X1)) X0 = 0, X1 = 1;
    if (!GroupYExtent(Y0, Y1)) Y0 = 0, Y1 = 1;
    G.NiceRangeX(X0, X1);
    G.NiceRangeY(Y0, Y1);
    return;
  }
  const auto Exact = [&](int MinProp, int MaxProp, double& Lo, double& Hi) {
    Lo = static_cast<double>(RealValue(*this, MinProp));
    Hi = static_cast<double>(RealValue(*this, MaxProp));
    if (!(Hi > Lo)) Hi = Lo + 1;
  };
  double X0, X1, Y0, Y1;
  Exact(XYXMin, XYXMax, X0, X1);
  Exact(XYYMin, XYYMax, Y0, Y1);
  G.FixedRangeX(X0, X1);
  G.FixedRangeY(Y0, Y1);
}

QString TXYPlotGraph::ExportFilter() const { return QStringLiteral("xy-Wertepaardateien (*.xy)|*.XY"); }

QStringList TXYPlotGraph::CsvColumns() const {
  return {SignalName(PropText(XYXInput)), SignalName(PropText(XYYInput))};
}

}  // namespace zol
