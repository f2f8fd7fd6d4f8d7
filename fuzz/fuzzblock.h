#pragma once

#include "fakes.h"
#include "fuzzcommon.h"

namespace zol::fuzz {

// One block stand-in for the whole run. Making the owner's built-in pictures and control parent
// anew for every input cost more than reading the input; the state is reset instead.
struct TFuzzBlock {
  TFakeOwner Owner;
  VariableTable Variables;
};

inline TFuzzBlock& FreshBlock() {
  static TFuzzBlock* Block = new TFuzzBlock;  // lives as long as the application
  Block->Owner.ResetState();
  Block->Variables.Clear();
  return *Block;
}

}  // namespace zol::fuzz
