/*
 * Opens files with the program the desktop associates with their MIME type. The type is guessed
 * from a file extension, and its default desktop-entry id comes from xdg-mime or an installed
 * lookup. The entry's Exec line is read from the applications folders and expanded into a program
 * and arguments. The command is then started detached or handed to an installed starter. The Open
 * functions report a failure in an error box, except OpenWithTextProgram, which only returns
 * false.
 */
#include "platform/launchers.h"

#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>
#include <utility>

#include "platform/dialogs.h"

namespace zol {
namespace {

// Stands for a file field code inside a word while the Exec line is split.
constexpr QChar FileFieldMark(0xE000);

struct TExecWord {
  QString Text;
  bool Quoted = false;       // written in quotes: kept even when empty
  bool DroppedCode = false;  // held a field code that was dropped
};

// Splits an Exec line into words by the desktop-entry rules, marking file field codes.
std::vector<TExecWord> SplitExecLine(const QString& Line) {
  std::vector<TExecWord> Words;
  TExecWord Word;
  bool InWord = false;
  bool InQuotes = false;
  const auto Finish = [&] {
    // A word is kept when it has text, was quoted, or dropped no code: a bare %i vanishes, while
    // an empty quoted pair stays as an empty argument.
    if (InWord && (!Word.Text.isEmpty() || Word.Quoted || !Word.DroppedCode)) Words.push_back(Word);
    Word = TExecWord();
    InWord = false;
  };
  for (qsizetype I = 0; I < Line.size(); ++I) {
    const QChar C = Line[I];
    if (InQuotes) {
      // Inside quotes, a backslash takes the next character literally, % is plain text, and the
      // closing quote ends quoting but not the word: a"b c"d gives the one word ab cd.
      if (C == QLatin1Char('"')) {
        InQuotes = false;
      } else if (C == QLatin1Char('\\') && I + 1 < Line.size()) {
        Word.Text += Line[++I];
      } else {
        Word.Text += C;
      }
      continue;
    }
    if (C == QLatin1Char(' ') || C == QLatin1Char('\t')) {
      Finish();
      continue;
    }
    InWord = true;
    if (C == QLatin1Char('"')) {
      InQuotes = true;
      Word.Quoted = true;
    } else if (C == QLatin1Char('%') && I + 1 < Line.size()) {
      const QChar Code = Line[++I];
      if (Code == QLatin1Char('%')) {
        Word.Text += Code;
      } else if (QStringLiteral("fFuU").contains(Code)) {
        Word.Text += FileFieldMark;
      } else {
        Word.DroppedCode = true;
      }
    } else {
      Word.Text += C;
    }
  }
  Finish();
  return Words;
}

// The desktop-entry string escapes of a value: \s \n \t \r \\.
QString UnescapeValue(const QString& Value) {
  QString Result;
  Result.reserve(Value.size());
  for (qsizetype I = 0; I < Value.size(); ++I) {
    // A lone trailing backslash is kept, and an unknown escape such as \x keeps both characters.
    if (Value[I] != QLatin1Char('\\') || I + 1 == Value.size()) {
      Result += Value[I];
      continue;
    }
    const QChar Next = Value[++I];
    if (Next == QLatin1Char('s'))
      Result += QLatin1Char(' ');
    else if (Next == QLatin1Char('n'))
      Result += QLatin1Char('\n');
    else if (Next == QLatin1Char('t'))
      Result += QLatin1Char('\t');
    else if (Next == QLatin1Char('r'))
      Result += QLatin1Char('\r');
    else if (Next == QLatin1Char('\\'))
      Result += Next;
    else
      Result += QLatin1Char('\\') + Next;
  }
  return Result;
}

QString XdgMimeDefault(const QString& MimeType) {
  QProcess Query;
  Query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), MimeType});
  // Waits at most five seconds; a timeout, crash or nonzero exit gives an empty id, which
  // LocateDesktopFile turns into no desktop file.
  if (!Query.waitForFinished(5000) || Query.exitStatus() != QProcess::NormalExit || Query.exitCode() != 0) {
    Query.kill();
    return QString();
  }
  return QString::fromLocal8Bit(Query.readAllStandardOutput()).trimmed();
}

bool StartDetachedProcess(const TLaunchCommand& Command) {
  return QProcess::startDetached(Command.Program, Command.Arguments);
}

TAssociationLookup& LookupRef() {
  static TAssociationLookup Lookup;
  return Lookup;
}

TProcessStarter& StarterRef() {
  static TProcessStarter Starter;
  return Starter;
}

// The desktop file of an id: "org.app.Viewer.desktop" in the applications folders, where an
// id "vendor-app.desktop" may also live as "vendor/app.desktop".
QString LocateDesktopFile(const QString& Id) {
  if (Id.isEmpty() || Id.contains(QLatin1String(".."))) return QString();
  QString Path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, Id);
  // Tries each dash in turn, one at a time, as a folder separator until a file is found: for
  // a-b-c.desktop, first a/b-c.desktop, then a-b/c.desktop. A dash at position 0 ends the search.
  for (qsizetype Dash = Id.indexOf(QLatin1Char('-')); Path.isEmpty() && Dash > 0;
       Dash = Id.indexOf(QLatin1Char('-'), Dash + 1)) {
    QString Nested = Id;
    Nested[Dash] = QLatin1Char('/');
    Path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, Nested);
  }
  return Path;
}

bool Launch(const QString& MimeType, const QStringList& Parameters) {
  const std::optional<TLaunchCommand> Command = AssociatedCommand(MimeType, Parameters);
  if (!Command) return false;
  // An installed starter receives the command instead of QProcess::startDetached, and its result
  // is returned as is.
  return StarterRef() ? StarterRef()(*Command) : StartDetachedProcess(*Command);
}

void ReportFailure(QWidget* Window, const QString& Text) {
  MessageBox(Text, QStringLiteral("Fehler"), MB_OK | MB_ICONERROR, Window);
}

// The extension from the last dot of the bare name, including the dot; empty without one.
QString ExtensionOf(const QString& FileName) {
  // The later of the last slash and the last backslash marks where the bare name starts:
  // dir.v2/readme has no extension, because its last dot (3) lies before the slash (6).
  const qsizetype Slash = std::max({FileName.lastIndexOf(QLatin1Char('/')), FileName.lastIndexOf(QLatin1Char('\\'))});
  const qsizetype Dot = FileName.lastIndexOf(QLatin1Char('.'));
  return Dot > Slash ? FileName.mid(Dot) : QString();
}

}  // namespace

std::optional<TLaunchCommand> BuildLaunchCommand(const QString& ExecLine, const QStringList& Parameters) {
  std::vector<TExecWord> Words = SplitExecLine(ExecLine);
  QStringList Expanded;
  bool FileGiven = false;
  for (const TExecWord& Word : Words) {
    // A word that is only the mark expands to each parameter as its own argument; with no
    // parameters it adds nothing.
    if (Word.Text == FileFieldMark) {
      Expanded << Parameters;
      FileGiven = true;
    } else if (Word.Text.contains(FileFieldMark)) {
      QString Text = Word.Text;
      Expanded << Text.replace(FileFieldMark, Parameters.join(QLatin1Char(' ')));
      FileGiven = true;
    } else {
      Expanded << Word.Text;
    }
  }
  // Gives no command when nothing is left, when the first word is empty, or when the program word
  // itself held a file code; a non-empty Expanded implies Words is not empty.
  if (Expanded.isEmpty() || Expanded.first().isEmpty() || Words.front().Text.contains(FileFieldMark)) {
    return std::nullopt;
  }
  // An Exec line without a file code still gets the parameters, appended after its own arguments.
  if (!FileGiven) Expanded << Parameters;
  TLaunchCommand Command;
  Command.Program = Expanded.takeFirst();
  Command.Arguments = Expanded;
  return Command;
}

QString ReadDesktopExecLine(const QString& DesktopFilePath) {
  QFile File(DesktopFilePath);
  // An unreadable file gives an empty line, which BuildLaunchCommand turns into no command.
  if (!File.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
  QTextStream In(&File);
  bool InEntry = false;
  while (!In.atEnd()) {
    const QString Line = In.readLine().trimmed();
    // Only keys in the [Desktop Entry] group count; any other bracketed header switches the group,
    // so the Exec keys of action groups are skipped.
    if (Line.startsWith(QLatin1Char('['))) {
      InEntry = Line == QLatin1String("[Desktop Entry]");
      continue;
    }
    if (!InEntry) continue;
    const qsizetype Eq = Line.indexOf(QLatin1Char('='));
    if (Eq > 0 && Line.left(Eq).trimmed() == QLatin1String("Exec")) return UnescapeValue(Line.mid(Eq + 1).trimmed());
  }
  return QString();
}

QString MimeTypeOfName(const QString& FileName) {
  // Matches by the name's extension only and does not open the file, so a made-up name such as
  // x.htm stands for its type.
  return QMimeDatabase().mimeTypeForFile(FileName, QMimeDatabase::MatchExtension).name();
}

std::optional<TLaunchCommand> AssociatedCommand(const QString& MimeType, const QStringList& Parameters) {
  const QString Id = LookupRef() ? LookupRef()(MimeType) : XdgMimeDefault(MimeType);
  const QString Desktop = LocateDesktopFile(Id);
  if (Desktop.isEmpty()) return std::nullopt;
  return BuildLaunchCommand(ReadDesktopExecLine(Desktop), Parameters);
}

TAssociationLookup SetAssociationLookup(TAssociationLookup Lookup) {
  return std::exchange(LookupRef(), std::move(Lookup));
}

TProcessStarter SetProcessStarter(TProcessStarter Starter) { return std::exchange(StarterRef(), std::move(Starter)); }

bool OpenHtmlFile(QWidget* Window, const QString& FileName) {
  if (Launch(MimeTypeOfName(QStringLiteral("x.htm")), {FileName})) return true;
  ReportFailure(Window, QStringLiteral("HTML-Browser nicht gefunden!"));
  return false;
}

bool OpenChmFile(QWidget* Window, const QString& FileName, std::optional<int> Topic) {
  // With a topic, the viewer gets -mapid, the number and the file, in that order.
  const QStringList Parameters =
      Topic ? QStringList{QStringLiteral("-mapid"), QString::number(*Topic), FileName} : QStringList{FileName};
  if (Launch(MimeTypeOfName(QStringLiteral("x.chm")), Parameters)) return true;
  ReportFailure(Window, QStringLiteral("Anzeigeprogramm für CHM-Dateien nicht gefunden!"));
  return false;
}

bool OpenWithAssociatedProgram(QWidget* Window, const QString& FileName) {
  // x plus the extension gives a name to look up the type; a file without an extension looks up
  // the bare name x.
  if (Launch(MimeTypeOfName(QStringLiteral("x") + ExtensionOf(FileName)), {FileName})) return true;
  ReportFailure(Window, QStringLiteral("Anzeigeprogramm Datei ") + FileName + QStringLiteral(" nicht gefunden!"));
  return false;
}

bool OpenHlpFile(QWidget* Window, const QString& FileName, const QString& Topic) {
  // The topic follows -mapid even when it is empty.
  if (Launch(MimeTypeOfName(QStringLiteral("x.hlp")), {QStringLiteral("-mapid"), Topic, FileName})) return true;
  ReportFailure(Window, QStringLiteral("Anzeigeprogramm Datei ") + FileName + QStringLiteral(" nicht gefunden!"));
  return false;
}

bool OpenWithTextProgram(const QString& FileName) {
  return Launch(MimeTypeOfName(QStringLiteral("x.txt")), {FileName});
}

}  // namespace zol
