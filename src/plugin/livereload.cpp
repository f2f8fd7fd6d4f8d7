#include "plugin/livereload.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "editor/configfile.h"
#include "runtime/form1.h"

namespace zol {

bool ReloadConfiguration(TForm1& Block, const QByteArray& Text) {
  const VariableTable Before = Block.Variables;
  if (!ReadConfigurationInto(Block, Text)) return false;
  // The run's signals go on; what the file defines (the constants) and the window (CW, CH) are new.
  const auto Keep = [&](int First, int Count) {
    for (int K = First; K < First + Count; ++K) Block.Variables[K] = Before[K];
  };
  Keep(VariableTable::Input1, VariableTable::ClientWidth - VariableTable::Input1);
  Keep(VariableTable::Output1, VariableTable::Constant1 - VariableTable::Output1);
  Keep(VariableTable::External1, VariableTable::Count + 1 - VariableTable::External1);
  if (Block.SimRunning) {
    Block.HasDynamic = false;
    for (const auto& Element : Block.Elements) Block.HasDynamic = Block.HasDynamic || Element->IsDynamic();
    Block.Init();
    for (const auto& Element : Block.Elements) Element->SimulationStart();
  }
  Block.UpdateOutputsBeforeRepaint();
  Block.Repaint();
  return true;
}

TConfigurationWatcher::TConfigurationWatcher(TForm1& Owner, const QString& FileName, QObject* Parent)
    : QObject(Parent), Block(Owner), Path(QFileInfo(FileName).absoluteFilePath()) {
  QFile File(Path);
  if (File.open(QIODevice::ReadOnly)) Loaded = File.readAll();
  Quiet.setSingleShot(true);
  Quiet.setInterval(DebounceMs);
  connect(&Quiet, &QTimer::timeout, this, &TConfigurationWatcher::CheckNow);
  connect(&Watcher, &QFileSystemWatcher::fileChanged, this, &TConfigurationWatcher::Changed);
  connect(&Watcher, &QFileSystemWatcher::directoryChanged, this, &TConfigurationWatcher::Changed);
  // The folder tells when a file is renamed over the watched one, which ends the file's watch.
  Watcher.addPath(QFileInfo(Path).absolutePath());
  Watch();
}

void TConfigurationWatcher::Watch() {
  if (!Watcher.files().contains(Path) && QFileInfo::exists(Path)) Watcher.addPath(Path);
}

void TConfigurationWatcher::Changed() {
  Watch();
  Quiet.start();  // restarted by every change of a burst
}

void TConfigurationWatcher::CheckNow() {
  Watch();
  QFile File(Path);
  // Gone for the moment (between a delete and a rename): the folder's next change looks again.
  if (!File.open(QIODevice::ReadOnly)) return;
  const QByteArray Text = File.readAll();
  if (File.error() != QFileDevice::NoError || Text == Loaded) return;
  Loaded = Text;
  const bool Ok = ReloadConfiguration(Block, Text);
  if (Reloaded) Reloaded(Ok);
}

}  // namespace zol
