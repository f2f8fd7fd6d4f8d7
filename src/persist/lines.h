#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "persist/blocksettings.h"

namespace zol {

// Where a reader takes its lines from: the text of one line without its line end, in
// Windows-1252. False at the end of the input.
using TLineSource = std::function<bool(QByteArray& Line)>;
// The lines of Text (kept alive by the caller) split at LF, a CR before the LF dropped.
TLineSource TextLineSource(const QByteArray& Text);
// Where a writer puts its lines: the text without the line end (the sink adds CR LF).
using TLineSink = std::function<void(const QString& Line)>;

// Told about a line that a reader skips or stops at: its 1-based number and what is wrong.
using TReadWarningHandler = std::function<void(int LineNumber, const QString& What)>;
// Installs the handler every reader tells from now on (empty: nobody, the default); returns the
// previous one. The command line sets one to report damaged files; the window never does.
TReadWarningHandler SetReadWarningHandler(TReadWarningHandler Handler);

// Reads the lines of a configuration in the order they were written, with the conversions
// both formats share. Past the end of the input numbers read as 0 and texts as empty.
class TLineReader {
 public:
  TLineReader(TLineSource Source, int Version = 0) : Source(std::move(Source)), FileVersion(Version) {}

  QString Text();
  // Lenient: a line that is not a decimal integer gives 0.
  int Int();
  bool Flag() { return Int() != 0; }
  // Lenient: a line that is not a real gives 0.
  long double Real();
  // Strict: false when the line is not a decimal integer.
  bool StrictInt(int& Value);
  // Strict through the program's number conversion (point or comma).
  bool StrictReal(long double& Value);

  // True once the input has run out.
  bool AtEnd() const { return Ended; }
  int Version() const { return FileVersion; }
  void SetVersion(int Version) { FileVersion = Version; }
  // True when the file was written by a build after Build.
  bool After(int Build) const { return FileVersion > Build; }
  // The 1-based number of the line read last.
  int LineNumber() const { return Lines; }
  // Tells the installed warning handler about the line read last.
  void Warn(const QString& What) const;

 private:
  TLineSource Source;
  int FileVersion;
  bool Ended = false;
  int Lines = 0;
};

// Writes lines with the encodings both formats share.
class TLineWriter {
 public:
  explicit TLineWriter(TLineSink Sink) : Sink(std::move(Sink)) {}
  void Text(const QString& Line) { Sink(Line); }
  void Int(long long Value) { Sink(QString::number(Value)); }
  void Flag(bool Value) { Sink(Value ? QStringLiteral("1") : QStringLiteral("0")); }
  void Real(long double Value);

 private:
  TLineSink Sink;
};

// Line groups that the configuration file and the host-file block have in common, each in its
// order and with its build thresholds.
void ReadInputDefinitions(TLineReader& In, TBlockSettings& S);
void WriteInputDefinitions(TLineWriter& Out, const TBlockSettings& S);
// Counter limits (> 84) and increments (> 88). With StrictLimits a limit that is not a number
// stops the read (false); otherwise it reads as 0.
bool ReadCounters(TLineReader& In, TBlockSettings& S, bool StrictLimits);
void WriteCounters(TLineWriter& Out, const TBlockSettings& S);
// Outputs (> 99), refresh rate (> 170), static content (> 267), help group (> 287).
void ReadOutputsAndHelp(TLineReader& In, TBlockSettings& S);
void WriteOutputsAndHelp(TLineWriter& Out, const TBlockSettings& S);
// The window options from "Fenster nur sichtbar, wenn" (> 341) to the window manager (> 345).
void ReadWindowOptions(TLineReader& In, TBlockSettings& S);
void WriteWindowOptions(TLineWriter& Out, const TBlockSettings& S);

}  // namespace zol
