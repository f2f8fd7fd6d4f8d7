#pragma once

#include <QByteArray>
#include <QString>

#include "persist/blocksettings.h"

namespace zol {

class TForm1;

// The configuration dialog's file work: whole .zol texts read into a block all or nothing, and
// written through QSaveFile, so that neither a failed read nor a failed write leaves anything
// half done.

// Reads a .zol text into the block. The elements are built in a list of their own and replace
// the block's only when the whole text was read; the settings are then applied
// (ApplyBlockSettings). On failure the block keeps its elements, settings and signal values and
// the program-wide file version is put back. Returns false then.
bool ReadConfigurationInto(TForm1& Block, const QByteArray& Text);

// Reads the file FileName into the block as ReadConfigurationInto does; false when it cannot be
// read or does not load.
bool LoadConfigurationInto(TForm1& Block, const QString& FileName);

// Writes Bytes as the whole content of FileName through QSaveFile: on failure the old file
// stays as it was, byte for byte. Returns false then.
bool WriteWholeFile(const QString& FileName, const QByteArray& Bytes);

// The dialog's copy of the configuration as it was when it opened, kept in a file of its own in
// the temporary folder ("ZOL" and a unique part, created exclusively, so no other process can
// have made it first) and in memory. The file is removed with the snapshot.
class TConfigSnapshot {
 public:
  // Reserves the file and writes Text into it. A temporary folder that cannot be written leaves
  // only the copy in memory (FileName() is empty then).
  explicit TConfigSnapshot(QByteArray Text);
  ~TConfigSnapshot();
  TConfigSnapshot(const TConfigSnapshot&) = delete;
  TConfigSnapshot& operator=(const TConfigSnapshot&) = delete;

  QString FileName() const { return Path; }
  const QByteArray& Text() const { return Saved; }

  // Puts the configuration back into the block: from the file, or, when the file is gone or
  // does not load any more, from the copy in memory. False only when neither loads.
  bool RestoreInto(TForm1& Block) const;

  // Deletes the file (the copy in memory stays).
  void Remove();

 private:
  QByteArray Saved;
  QString Path;
};

}  // namespace zol
