#include "elements/fileaccess.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include "platform/paths.h"
#include "platform/settings.h"

namespace zol {
namespace {

QStringList& PathList() {
  static QStringList Paths;
  return Paths;
}

// FileName with Windows separators turned into ours.
QString LocalName(const QString& FileName) {
  QString Name = FileName;
  Name.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return Name;
}

// The existing file FileName names, matching the last component without regard to case.
QString ExistingFile(const QString& FileName) {
  if (FileName.isEmpty()) return QString();
  const QString Name = LocalName(FileName);
  const QFileInfo Info(Name);
  if (Info.isFile()) return Name;
  const QDir Dir = Info.absoluteDir();
  if (!Dir.exists()) return QString();
  // No sorted listing of a large folder for every lookup. Of several names that differ only in
  // case, the smallest in code-point order wins, so the choice does not hang on the folder's order.
  const QString Wanted = Info.fileName();
  QString Best;
  QDirIterator It(Dir.absolutePath(), QDir::Files | QDir::Hidden);
  while (It.hasNext()) {
    const QString Entry = It.nextFileInfo().fileName();
    if (Entry.compare(Wanted, Qt::CaseInsensitive) == 0 && (Best.isNull() || Entry < Best)) Best = Entry;
  }
  return Best.isNull() ? QString() : Dir.filePath(Best);
}

}  // namespace

QString BareFileName(const QString& FileName) {
  qsizetype Cut = -1;
  for (const QChar Separator : {QLatin1Char('\\'), QLatin1Char('/'), QLatin1Char(':')}) {
    Cut = std::max(Cut, FileName.lastIndexOf(Separator));
  }
  return FileName.mid(Cut + 1);
}

bool FileExists(const QString& FileName) { return !ExistingFile(FileName).isEmpty(); }

bool FindFile(QString& FileName) {
  if (FileName.contains(QLatin1Char('*'))) return false;
  // A name that matched only with other letter case or "\" separators becomes the real path,
  // so the caller can open what was found.
  if (const QString Here = ExistingFile(FileName); !Here.isEmpty()) {
    FileName = Here;
    return true;
  }
  const QString Bare = BareFileName(FileName);
  if (Bare.isEmpty()) return false;
  for (const QString& Path : PathList()) {
    QString Candidate = LocalName(Path) + QLatin1Char('/') + Bare;
    const qsizetype Doubled = Candidate.indexOf(QLatin1String("//"));
    if (Doubled >= 0) Candidate.remove(Doubled, 1);
    const QString Found = ExistingFile(Candidate);
    if (!Found.isEmpty()) {
      FileName = Found;
      return true;
    }
  }
  return false;
}

QString ResolvedFileName(QString FileName) {
  if (!FindFile(FileName)) FileName = ProgramFolder() + QLatin1Char('/') + BareFileName(FileName);
  return FileName;
}

const QStringList& SearchPaths() { return PathList(); }

void SetSearchPaths(const QStringList& Paths) { PathList() = Paths; }

void ReadSearchPaths(const QString& RegistryKey) {
  const Settings Reg(RegistryKey);
  const QString Section = QStringLiteral("Search Paths");
  const int Count = static_cast<int>(Reg.ValueNames(Section).size());
  QStringList Paths;
  for (int I = 1; I <= Count; ++I) {
    const QString Path = Reg.ReadString(Section, QStringLiteral("Path %1").arg(I), QString());
    if (!Path.isEmpty()) Paths.append(Path);
  }
  PathList() = Paths;
}

}  // namespace zol
