#pragma once

#include <QString>
#include <QStringList>

namespace zol {

// File lookup for file-valued properties (pictures, metafiles, clips, sounds, help files).
// Stored configurations were written on Windows, so names may carry "\" separators, drive
// letters and any letter case; a name matches a file whose name differs only in case.

// The bare file name: what follows the last "\", "/" or ":".
QString BareFileName(const QString& FileName);

// True when FileName names an existing file (exactly, or differing only in letter case).
bool FileExists(const QString& FileName);

// True when FileName exists, or when a file of its bare name is found in a search path; FileName
// then becomes the path found (also when it matched only with other case or "\" separators). A
// name with "*" is never found.
bool FindFile(QString& FileName);

// The name under which a file-valued property is opened: the path FindFile gives, else the
// program folder's file of the bare name. Plain concatenation, so resolving a resolved name again
// gives the same name (also for an empty one).
QString ResolvedFileName(QString FileName);

// The search-path list, replaced by each read.
const QStringList& SearchPaths();
void SetSearchPaths(const QStringList& Paths);
// Reads "Path 1", "Path 2", ... of section "Search Paths" of a registry key; empty or missing
// values are skipped.
void ReadSearchPaths(const QString& RegistryKey);

// The two keys the lists come from: the host's at library load, ours whenever a window opens.
inline constexpr const char* HostSearchPathKey = "Software\\Harnwick\\Morvane 98\\PALOR";
inline constexpr const char* ZolSearchPathKey = "Software\\Harnwick\\ZOL";

}  // namespace zol
