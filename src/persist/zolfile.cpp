/*
 * Reads and writes the .zol configuration: build number, caption, one keyword-and-line-form line
 * per element, then the option groups shared with the host block. Reading turns each element line
 * into an element at the end of the list and skips unknown keywords with a warning. It stops with
 * false on a rejected line or a bad counter limit, keeping what it read. Files go through an
 * in-memory text in both directions, and saving replaces the file atomically.
 */
#include "persist/zolfile.h"

#include <QFile>

#include "core/encoding/cp1252.h"
#include "core/encoding/filereal.h"
#include "platform/savefile.h"
#include "zol/version.h"

namespace zol {

void CreateElementFromLine(const QString& Line, TElementList& List, TElementOwner* Owner, VariableTable* Variables) {
  QString Rest = Line;
  const qsizetype Tab = Rest.indexOf(QLatin1Char('\t'));
  // A line without a TAB is all keyword, with an empty line form.
  const QString Keyword = Tab < 0 ? Rest : Rest.left(Tab);
  Rest = Tab < 0 ? QString() : Rest.mid(Tab + 1);
  TGraph* Element = CreateElementByKeyword(List, Owner, Variables, Keyword);
  if (!Element) return;
  try {
    Element->SetLineForm(Rest);
  } catch (...) {
    // The element created just above sits at the end of List; removing it keeps a rejected line
    // from leaving a half-set element behind.
    List.pop_back();
    throw;
  }
}

bool ReadZolConfiguration(TLineReader& In, TBlockSettings& S, TElementList& List, TElementOwner* Owner,
                          VariableTable* Variables) {
  int Version = 0;
  if (!In.StrictInt(Version)) {
    In.Warn(QStringLiteral("no build number: not a configuration file"));
    return false;
  }
  In.SetVersion(Version);
  SetFileVersion(Version);
  S.Caption = In.Text();

  const int Count = In.Int();
  for (int K = 0; K < Count; ++K) {
    const QString Line = In.Text();
    if (In.AtEnd()) {
      In.Warn(QStringLiteral("the file ends after %1 of its %2 elements").arg(K).arg(Count));
      break;
    }
    const std::size_t Before = List.size();
    try {
      CreateElementFromLine(Line, List, Owner, Variables);
    } catch (const ELineFormError& Error) {
      In.Warn(QStringLiteral("element line rejected: %1").arg(QString::fromUtf8(Error.what())));
      return false;
    }
    // An unchanged size means the keyword matched no element type, since a rejected line throws
    // instead.
    if (List.size() == Before)
      In.Warn(QStringLiteral("unknown element \"%1\"; line skipped").arg(Line.section(QLatin1Char('\t'), 0, 0)));
  }

  // The old single-border flag: 1 single, 0 sizeable, anything else leaves the style.
  const int SingleBorder = In.Int();
  // The writer stores this as a flag for BorderStyle 1, so reading 1 gives 1 and 0 gives 2; builds
  // after 93 then overwrite the style with its own line.
  if (SingleBorder == 1) S.BorderStyle = 1;
  if (SingleBorder == 0) S.BorderStyle = 2;
  ReadInputDefinitions(In, S);
  S.BackColor = In.Int();
  if (!ReadCounters(In, S, /*StrictLimits=*/true)) return false;
  if (In.After(93)) {
    S.BorderStyle = In.Int();
    S.Width = In.Int();
    S.Height = In.Int();
  }
  ReadOutputsAndHelp(In, S);
  if (In.After(298)) {
    for (int K = 1; K <= ConstantCount; ++K) {
      // Value, one blank, comment: the real ends at the first blank after its digits.
      const QString Line = In.Text();
      // Given "  3.5 rate", Start is 2 and End 5, so "  3.5" goes to the real parser and "rate"
      // becomes the comment; with no blank after the digits, End is the line's length and the
      // comment is empty.
      qsizetype Start = 0;
      while (Start < Line.size() && Line.at(Start) == QLatin1Char(' ')) ++Start;
      qsizetype End = Line.indexOf(QLatin1Char(' '), Start);
      if (End < 0) End = Line.size();
      long double Value = 0;
      ParseFileReal(Line.left(End), Value);
      S.Constant[K] = Value;
      S.ConstComment[K] = Line.mid(End + 1);
    }
  }
  ReadWindowOptions(In, S);
  // Read leniently here: a damaged depth reads as 0 with a warning rather than stopping the read.
  if (In.After(386)) S.PixelFormat = In.Int();
  if (In.After(431)) S.SaveExternalIO = In.Flag();
  return true;
}

void WriteZolConfiguration(TLineWriter& Out, const TBlockSettings& S, const TElementList& List) {
  Out.Int(BuildNumber);
  Out.Text(S.Caption);
  Out.Int(static_cast<long long>(List.size()));
  for (const auto& Element : List) Out.Text(Element->GetLineForm());
  Out.Flag(S.BorderStyle == 1);
  WriteInputDefinitions(Out, S);
  Out.Int(S.BackColor);
  WriteCounters(Out, S);
  Out.Int(S.BorderStyle);
  Out.Int(S.Width);
  Out.Int(S.Height);
  WriteOutputsAndHelp(Out, S);
  for (int K = 1; K <= ConstantCount; ++K) {
    Out.Text(FormatFileReal(S.Constant[K]) + QLatin1Char(' ') + S.ConstComment[K]);
  }
  WriteWindowOptions(Out, S);
  Out.Int(S.PixelFormat);
  Out.Flag(S.SaveExternalIO);
}

QByteArray ZolConfigurationText(const TBlockSettings& Settings, const TElementList& List) {
  QByteArray Text;
  TLineWriter Out([&Text](const QString& Line) {
    Text += ToCp1252(Line);
    Text += "\r\n";
  });
  WriteZolConfiguration(Out, Settings, List);
  return Text;
}

bool ReadZolConfigurationText(const QByteArray& Text, TBlockSettings& Settings, TElementList& List,
                              TElementOwner* Owner, VariableTable* Variables) {
  TLineReader In(TextLineSource(Text));
  return ReadZolConfiguration(In, Settings, List, Owner, Variables);
}

bool LoadZolFile(const QString& FileName, TBlockSettings& Settings, TElementList& List, TElementOwner* Owner,
                 VariableTable* Variables) {
  QFile File(FileName);
  // Only a failed open is decided here; the whole file is read into memory and parsed from there.
  if (!File.open(QIODevice::ReadOnly)) return false;
  return ReadZolConfigurationText(File.readAll(), Settings, List, Owner, Variables);
}

bool SaveZolFile(const QString& FileName, const TBlockSettings& Settings, const TElementList& List) {
  // A full disk or a crash midway leaves the previous configuration as it was.
  return WriteFileAtomically(FileName, ZolConfigurationText(Settings, List));
}

}  // namespace zol
