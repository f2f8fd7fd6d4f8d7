/*
 * Implements the line reader and writer that the .zol file and the host-file block share, and the
 * line groups both formats hold. A TLineSource yields raw Windows-1252 lines, and TLineReader
 * turns them into text and numbers and counts them for warnings. Once the source reports the end,
 * the reader stops calling it and returns 0 or empty for every further read. The group readers ask
 * After() with the file's build number, so a field is read only when the writing build had it. The
 * writers always write every field.
 */
#include "persist/lines.h"

#include "core/encoding/cp1252.h"
#include "core/encoding/filereal.h"
#include "core/expr/expression.h"

#include <utility>

namespace zol {

TLineSource TextLineSource(const QByteArray& Text) {
  // Pos is the capture's own position, so each source returned walks Text once from its start.
  return [&Text, Pos = qsizetype{0}](QByteArray& Line) mutable {
    // A text that ends in LF yields no empty line after it, and a last line without LF is still
    // returned: "5\r\nab" gives "5" then "ab".
    if (Pos >= Text.size()) return false;
    qsizetype End = Text.indexOf('\n', Pos);
    if (End < 0) End = Text.size();
    Line = Text.mid(Pos, End - Pos);
    if (Line.endsWith('\r')) Line.chop(1);
    Pos = End + 1;
    return true;
  };
}

namespace {

TReadWarningHandler& WarningHandler() {
  static TReadWarningHandler Handler;
  return Handler;
}

}  // namespace

TReadWarningHandler SetReadWarningHandler(TReadWarningHandler Handler) {
  return std::exchange(WarningHandler(), std::move(Handler));
}

void TLineReader::Warn(const QString& What) const {
  if (WarningHandler()) WarningHandler()(Lines, What);
}

QString TLineReader::Text() {
  QByteArray Line;
  // Once Ended is set the source is never called again, so every later read is empty without
  // touching the input.
  if (Ended || !Source(Line)) {
    Ended = true;
    return QString();
  }
  ++Lines;
  return FromCp1252(Line);
}

int TLineReader::Int() {
  const QString Line = Text();
  std::int32_t Value = 0;
  if (TryToInt(Line, Value)) return Value;
  // A failed line past the end raises no warning; only damaged lines inside the input do.
  if (!Ended) Warn(QStringLiteral("\"%1\" is not an integer; read as 0").arg(Line));
  return 0;
}

bool TLineReader::StrictInt(int& Value) {
  std::int32_t N = 0;
  const bool Ok = TryToInt(Text(), N);
  Value = Ok ? N : 0;
  return Ok;
}

long double TLineReader::Real() {
  long double Value = 0;
  ParseFileReal(Text(), Value);
  return Value;
}

bool TLineReader::StrictReal(long double& Value) {
  const QString Line = Text();
  Value = 0;
  // A strict read past the end succeeds with 0, so a truncated input is not reported as damaged
  // here.
  return Ended || TryToFloat(Line, Value);  // past the end numbers read as 0 without an error
}

void TLineWriter::Real(long double Value) { Sink(FormatFileReal(Value)); }

void ReadInputDefinitions(TLineReader& In, TBlockSettings& S) {
  const int Count = In.Int();
  // A count of -3 reads nothing; a count of 60 keeps 50 inputs but still reads 60 groups.
  S.NumInputs = std::clamp(Count, 0, MaxSignals);
  // A damaged count beyond 50 still consumes the lines it announces, so the reader stays in step.
  for (int Read = 0; Read < Count && !In.AtEnd(); ++Read) {
    const int K = Read + 1;
    const bool Keep = K <= MaxSignals;
    const QString Name = In.Text();
    const long double Factor = In.Real();
    const long double Offset = In.Real();
    long double Min = -1.0e30L, Max = 1.0e30L;
    // Files up to that build carry no limit lines, and then the limits already in S stay as they
    // were.
    if (In.After(351)) {
      Min = In.Real();
      Max = In.Real();
    }
    if (!Keep) continue;
    S.InNames[K] = Name;
    S.Factor[K] = Factor;
    S.Offset[K] = Offset;
    if (In.After(351)) {
      S.MinValue[K] = Min;
      S.MaxValue[K] = Max;
    }
  }
}

void WriteInputDefinitions(TLineWriter& Out, const TBlockSettings& S) {
  Out.Int(S.NumInputs);
  for (int K = 1; K <= S.NumInputs; ++K) {
    Out.Text(S.InNames[K]);
    Out.Real(S.Factor[K]);
    Out.Real(S.Offset[K]);
    Out.Real(S.MinValue[K]);
    Out.Real(S.MaxValue[K]);
  }
}

bool ReadCounters(TLineReader& In, TBlockSettings& S, bool StrictLimits) {
  if (In.After(84)) {
    for (long double& Limit : Entries(S.CounterLimit)) {
      if (!StrictLimits) {
        Limit = In.Real();
      } else if (!In.StrictReal(Limit)) {
        In.Warn(QStringLiteral("a counter limit that is not a number"));
        return false;
      }
    }
  }
  if (In.After(88)) {
    for (QString& Expr : Entries(S.CounterExpr)) Expr = In.Text();
  }
  return true;
}

void WriteCounters(TLineWriter& Out, const TBlockSettings& S) {
  for (long double Limit : Entries(S.CounterLimit)) Out.Real(Limit);
  for (const QString& Expr : Entries(S.CounterExpr)) Out.Text(Expr);
}

void ReadOutputsAndHelp(TLineReader& In, TBlockSettings& S) {
  if (In.After(99)) {
    const int Count = In.Int();
    S.NumOutputs = std::clamp(Count, 0, MaxSignals);
    for (int Read = 0; Read < Count && !In.AtEnd(); ++Read) {
      const QString Name = In.Text();
      if (Read < MaxSignals) S.OutNames[Read + 1] = Name;
    }
  }
  if (In.After(170)) S.RefreshEvery = In.Int();
  if (In.After(267)) S.StaticContent = In.Flag();
  if (In.After(287)) {
    S.HelpMenu = In.Flag();
    S.HelpFile = In.Text();
    S.CenterWindow = In.Flag();
    // Lines are read in the file's order, not by threshold: a file from a build between 303 and
    // 359 has the expanded flag but no maximized flag.
    if (In.After(359)) S.AlwaysMaximized = In.Flag();
    if (In.After(303)) S.WindowExpanded = In.Flag();
  }
}

void WriteOutputsAndHelp(TLineWriter& Out, const TBlockSettings& S) {
  Out.Int(S.NumOutputs);
  for (int K = 1; K <= S.NumOutputs; ++K) Out.Text(S.OutNames[K]);
  Out.Int(S.RefreshEvery);
  Out.Flag(S.StaticContent);
  Out.Flag(S.HelpMenu);
  Out.Text(S.HelpFile);
  Out.Flag(S.CenterWindow);
  Out.Flag(S.AlwaysMaximized);
  Out.Flag(S.WindowExpanded);
}

void ReadWindowOptions(TLineReader& In, TBlockSettings& S) {
  // Files up to this build hold no window options at all, so nothing is read and S keeps every
  // value.
  if (!In.After(341)) return;
  S.VisibleInput = In.Int();
  S.VisibleByInput = In.Flag();
  if (In.After(361)) {
    S.ActivateInput = In.Int();
    S.ActivateByInput = In.Flag();
  }
  if (In.After(358)) {
    S.RefreshInput = In.Int();
    S.RefreshByInput = In.Flag();
  }
  if (In.After(369)) {
    S.ActiveSignalOutput = In.Int();
    S.ActiveSignal = In.Flag();
  }
  S.VisibleBeforeRun = In.Flag();
  S.VisibleAfterRun = In.Flag();
  if (In.After(343)) S.KeyActivate = In.Flag();
  if (In.After(344)) S.AlwaysOnTop = In.Flag();
  if (In.After(345)) S.UseWindowManager = In.Flag();
}

void WriteWindowOptions(TLineWriter& Out, const TBlockSettings& S) {
  Out.Int(S.VisibleInput);
  Out.Flag(S.VisibleByInput);
  Out.Int(S.ActivateInput);
  Out.Flag(S.ActivateByInput);
  Out.Int(S.RefreshInput);
  Out.Flag(S.RefreshByInput);
  Out.Int(S.ActiveSignalOutput);
  Out.Flag(S.ActiveSignal);
  Out.Flag(S.VisibleBeforeRun);
  Out.Flag(S.VisibleAfterRun);
  Out.Flag(S.KeyActivate);
  Out.Flag(S.AlwaysOnTop);
  Out.Flag(S.UseWindowManager);
}

}  // namespace zol
