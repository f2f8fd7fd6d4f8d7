#pragma once

#include "persist/blocksettings.h"

namespace zol {

class TForm1;

// What a file stores of a block, taken from the block and its window as they are now.
TBlockSettings BlockSettingsOf(const TForm1& Form);

// Applies stored settings to the block and its window (caption, border, size, options,
// constants, and for host files placement, window state, input and external values).
enum class TSettingsSource { ZolFile, HostFile };
void ApplyBlockSettings(TForm1& Form, const TBlockSettings& Settings, TSettingsSource Source);

}  // namespace zol
