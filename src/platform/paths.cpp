#include "platform/paths.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdint>

#include <QDir>
#include <QFileInfo>

namespace zol {

namespace {

// The file of the loaded object (program or shared library) whose segments hold Address: the
// loader's path for a library, the resolved /proc/self/exe for the program itself, whose loader
// name is only argv[0] (a bare "zol" found through PATH, or a symbolic link).
QString ObjectFileHolding(const void* Address) {
  struct TSearch {
    std::uintptr_t Address;
    QString File;
    bool Found = false;
  } Search{reinterpret_cast<std::uintptr_t>(Address), {}};
  dl_iterate_phdr(
      [](dl_phdr_info* Info, std::size_t, void* Data) {
        auto* S = static_cast<TSearch*>(Data);
        for (int K = 0; K < Info->dlpi_phnum; ++K) {
          const ElfW(Phdr)& Segment = Info->dlpi_phdr[K];
          if (Segment.p_type != PT_LOAD) continue;
          const std::uintptr_t Start = Info->dlpi_addr + Segment.p_vaddr;
          if (S->Address < Start || S->Address >= Start + Segment.p_memsz) continue;
          S->Found = true;
          if (Info->dlpi_name && Info->dlpi_name[0] != '\0') S->File = QString::fromLocal8Bit(Info->dlpi_name);
          return 1;
        }
        return 0;
      },
      &Search);
  if (Search.Found && Search.File.isEmpty()) return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
  return Search.File;
}

}  // namespace

QString ProgramFolder() {
  // The address of this very function lies in whatever binary the code was linked into.
  const QString File = ObjectFileHolding(reinterpret_cast<const void*>(&ProgramFolder));
  if (!File.isEmpty()) return QFileInfo(File).absolutePath();
  Dl_info Info{};
  if (dladdr(reinterpret_cast<void*>(&ProgramFolder), &Info) != 0 && Info.dli_fname) {
    return QFileInfo(QString::fromLocal8Bit(Info.dli_fname)).absolutePath();
  }
  return QDir::currentPath();
}

QString TempFolder() { return QDir::tempPath(); }

}  // namespace zol
