#include "editor/configfile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>
#include <exception>

#include "persist/blockio.h"
#include "persist/zolfile.h"
#include "runtime/form1.h"

namespace zol {

bool ReadConfigurationInto(TForm1& Block, const QByteArray& Text) {
  // Elements write their outputs and the reader sets the file version while reading: both are
  // put back when the text does not load.
  const VariableTable Variables = Block.Variables;
  const int Version = FileVersion();
  TBlockSettings Settings = BlockSettingsOf(Block);
  TElementList Read;
  bool Ok = false;
  try {
    Ok = ReadZolConfigurationText(Text, Settings, Read, &Block, &Block.Variables);
  } catch (const std::exception&) {
    Ok = false;
  }
  if (!Ok) {
    Read.clear();
    Block.Variables = Variables;
    SetFileVersion(Version);
    return false;
  }
  Block.Elements.swap(Read);
  Read.clear();  // the old elements, with their window controls
  ApplyBlockSettings(Block, Settings, TSettingsSource::ZolFile);
  return true;
}

bool LoadConfigurationInto(TForm1& Block, const QString& FileName) {
  QFile File(FileName);
  if (!File.open(QIODevice::ReadOnly)) return false;
  const QByteArray Text = File.readAll();
  if (File.error() != QFileDevice::NoError) return false;
  return ReadConfigurationInto(Block, Text);
}

bool WriteWholeFile(const QString& FileName, const QByteArray& Bytes) {
  QSaveFile File(FileName);
  if (!File.open(QIODevice::WriteOnly)) return false;
  if (File.write(Bytes) != Bytes.size()) {
    File.cancelWriting();
    return false;
  }
  return File.commit();
}

TConfigSnapshot::TConfigSnapshot(QByteArray Text) : Saved(std::move(Text)) {
  // A temporary folder that does not exist gives no path, and a relative name would land in the
  // working folder.
  const QString Folder = QDir::tempPath();
  if (Folder.isEmpty()) return;
  // The reserved name is created exclusively (mode 0600); the text then replaces it whole.
  QTemporaryFile Reserved(QDir(Folder).filePath(QStringLiteral("ZOLXXXXXX.tmp")));
  Reserved.setAutoRemove(false);
  if (!Reserved.open()) return;
  const QString Name = Reserved.fileName();
  Reserved.close();
  if (WriteWholeFile(Name, Saved)) {
    Path = Name;
  } else {
    QFile::remove(Name);
  }
}

TConfigSnapshot::~TConfigSnapshot() { Remove(); }

bool TConfigSnapshot::RestoreInto(TForm1& Block) const {
  if (!Path.isEmpty() && LoadConfigurationInto(Block, Path)) return true;
  return ReadConfigurationInto(Block, Saved);
}

void TConfigSnapshot::Remove() {
  if (Path.isEmpty()) return;
  QFile::remove(Path);
  Path.clear();
}

}  // namespace zol
