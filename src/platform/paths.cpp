#include "platform/paths.h"

#include <dlfcn.h>

#include <QDir>
#include <QFileInfo>

namespace zol {

QString ProgramFolder() {
  Dl_info Info{};
  // The address of this very function lies in whatever binary the code was linked into.
  if (dladdr(reinterpret_cast<void*>(&ProgramFolder), &Info) != 0 && Info.dli_fname) {
    return QFileInfo(QString::fromLocal8Bit(Info.dli_fname)).absolutePath();
  }
  return QDir::currentPath();
}

QString TempFolder() { return QDir::tempPath(); }

}  // namespace zol
