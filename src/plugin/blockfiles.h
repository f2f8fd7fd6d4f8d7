#pragma once

#include <QString>
#include <cstdint>

namespace zol {

class TForm1;

// Loads a .zol configuration into the block: elements replaced, every stored setting applied,
// the window registered with the window manager, then UpdateOutputs and a repaint (these also
// after a failure). A file that cannot be opened or read shows "Fehler beim Öffnen der Datei!";
// returns false then.
bool LoadConfigurationFile(TForm1& Form, const QString& FileName, std::uintptr_t HostWindow);

// The block's lines in the host's system file, on the host's file descriptor.
void WriteBlockToHostFile(TForm1& Form, int Descriptor);
void ReadBlockFromHostFile(TForm1& Form, int Descriptor, std::uintptr_t HostWindow);

}  // namespace zol
