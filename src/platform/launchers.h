#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace zol {

// Help-file and document launchers: a file is opened with the program the desktop associates
// with its type (XDG: the MIME type from the file name, `xdg-mime query default`, the desktop
// file's Exec line). The program is started detached with an argument list, never through a
// shell.

// A program and its arguments, ready to start.
struct TLaunchCommand {
  QString Program;
  QStringList Arguments;
  bool operator==(const TLaunchCommand&) const = default;
};

// Builds the command of a desktop file's Exec line for Parameters (the file, possibly preceded
// by options). Quoting and escapes follow the desktop-entry rules. A field code %f %F %u %U that
// stands alone is replaced by all Parameters; inside a word it is replaced by Parameters joined
// with blanks; the other field codes are dropped; "%%" is a percent sign. An Exec line without
// a file field code gets Parameters appended. Empty when the line names no program.
std::optional<TLaunchCommand> BuildLaunchCommand(const QString& ExecLine, const QStringList& Parameters);

// The Exec value of the [Desktop Entry] group of a desktop file; empty when there is none.
QString ReadDesktopExecLine(const QString& DesktopFilePath);

// The MIME type the desktop gives files named like FileName (by name only, the file need not
// exist): "x.chm" gives application/vnd.ms-htmlhelp.
QString MimeTypeOfName(const QString& FileName);

// The command that opens Parameters with the program associated with MimeType; empty when the
// desktop has none or its desktop file has no usable Exec line.
std::optional<TLaunchCommand> AssociatedCommand(const QString& MimeType, const QStringList& Parameters);

// Replaceable services (tests record instead of starting viewers). Each setter returns the
// previous function; an empty function restores the real one.
// Answers the desktop-file id associated with a MIME type ("" for none); real: xdg-mime.
using TAssociationLookup = std::function<QString(const QString& MimeType)>;
TAssociationLookup SetAssociationLookup(TAssociationLookup Lookup);
// Starts the command detached; true on success. Real: QProcess::startDetached.
using TProcessStarter = std::function<bool(const TLaunchCommand& Command)>;
TProcessStarter SetProcessStarter(TProcessStarter Starter);

// Opens FileName in the program associated with HTML pages. On failure: "HTML-Browser nicht
// gefunden!" in an error box over Window.
bool OpenHtmlFile(QWidget* Window, const QString& FileName);
// Opens a compiled HTML help file, at map id Topic when there is one (arguments "-mapid", Topic,
// file). On failure: "Anzeigeprogramm für CHM-Dateien nicht gefunden!".
bool OpenChmFile(QWidget* Window, const QString& FileName, std::optional<int> Topic = std::nullopt);
// Opens FileName with the program associated with its own extension. On failure:
// "Anzeigeprogramm Datei <FileName> nicht gefunden!".
bool OpenWithAssociatedProgram(QWidget* Window, const QString& FileName);
// Opens a WinHelp file with its associated program at Topic (a map number, a keyword or
// "HAUPT_INDEX"), passed as for CHM files: "-mapid", Topic, file. There is no platform help
// system here. On failure the message of OpenWithAssociatedProgram.
bool OpenHlpFile(QWidget* Window, const QString& FileName, const QString& Topic);
// Opens FileName with the program associated with plain-text files; reports nothing.
bool OpenWithTextProgram(const QString& FileName);

}  // namespace zol
