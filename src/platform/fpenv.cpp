#include "platform/fpenv.h"

#if defined(__x86_64__) || defined(__i386__)
#include <fpu_control.h>
#endif

namespace zol {

TFloatingPointScope::TFloatingPointScope() {
  // feholdexcept saves the environment, clears the flags and masks every exception (x87 and SSE).
  std::feholdexcept(&Saved);
  std::fesetround(FE_TONEAREST);
#if defined(__x86_64__) || defined(__i386__)
  fpu_control_t Word;
  _FPU_GETCW(Word);
  Word = static_cast<fpu_control_t>((Word & ~_FPU_EXTENDED) | _FPU_EXTENDED);
  _FPU_SETCW(Word);
#endif
}

TFloatingPointScope::~TFloatingPointScope() { std::fesetenv(&Saved); }

}  // namespace zol
