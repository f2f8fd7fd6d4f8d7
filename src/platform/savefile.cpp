#include "platform/savefile.h"

#include <QSaveFile>

namespace zol {

bool WriteFileAtomically(const QString& FileName, const QByteArray& Bytes) {
  QSaveFile File(FileName);
  // Unbuffered, so that a failing write is seen here: QSaveFile (Qt 6.4) does not notice a
  // write error inside the flush of its own buffer and would put the short file in place.
  if (!File.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
  if (File.write(Bytes) != Bytes.size()) {
    File.cancelWriting();
    return false;
  }
  return File.commit();
}

}  // namespace zol
