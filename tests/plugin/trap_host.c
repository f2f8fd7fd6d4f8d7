/* A C host that runs with floating-point traps enabled, as some simulation hosts do: division by
 * zero, invalid operations and overflows raise SIGFPE. It steps a panel of hostile numbers
 * through every export that evaluates or paints; the library must neither die nor leave the
 * host's floating-point environment changed. Exit status 0 on success. */
#define _GNU_SOURCE
#define ZOL_PLUGIN_DIAGNOSTICS
#include <dlfcn.h>
#include <fenv.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "zol/plugin.h"

/* Counts every failed check across the whole run; main turns any nonzero count into exit status 1. */
static int Failures = 0;

/* Records the failed condition with its file and line and goes on, so one run reports every check
   that failed instead of stopping at the first. */
#define CHECK(Condition)                                                            \
  do {                                                                              \
    if (!(Condition)) {                                                             \
      fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #Condition); \
      ++Failures;                                                                   \
    }                                                                               \
  } while (0)

/* Declares a function pointer of the given type and fills it from dlsym; writing through a void
   pointer avoids converting an object pointer straight to a function pointer, which C does not
   allow. A missing export ends main with status 1 before any call is made. */
#define BIND(Library, Type, Name)                \
  Type Name;                                     \
  *(void**)(&Name) = dlsym(Library, #Name);      \
  if (!Name) {                                   \
    fprintf(stderr, "missing export %s\n", #Name); \
    return 1;                                    \
  }

/* Any operation that would raise one of these three flags delivers SIGFPE instead, while inexact
   and underflow stay untrapped. */
static const int Traps = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;

/* The host's environment must be what it was before the call: traps on, no flag raised. */
static void CheckHostEnvironment(const char* After) {
  /* fegetexcept is a GNU extension, hence _GNU_SOURCE; the enabled traps must match exactly, so
     both a trap turned off and one added count as a change. */
  if (fegetexcept() != Traps) {
    fprintf(stderr, "traps changed after %s\n", After);
    ++Failures;
  }
  /* Inexact is left out because ordinary rounding raises it; any other flag still set means a
     raised flag was left for the host. */
  if (fetestexcept(FE_ALL_EXCEPT & ~FE_INEXACT) != 0) {
    fprintf(stderr, "flags left raised after %s\n", After);
    ++Failures;
  }
  /* The host runs in the default round-to-nearest mode, so anything else was set by the library. */
  if (fegetround() != FE_TONEAREST) {
    fprintf(stderr, "rounding changed after %s\n", After);
    ++Failures;
  }
}

int main(void) {
  unsigned char* Block;
  unsigned char Names[ZOL_IONAMES_SIZE];
  unsigned char Inputs[ZOL_MAX_SIGNALS * ZOL_EXTENDED_SIZE];
  unsigned char Outputs[ZOL_MAX_SIGNALS * ZOL_EXTENDED_SIZE];
  char Line[ZOL_DOC_LINE_SIZE];
  char SystemFile[] = "/tmp/zol-trap-host-XXXXXX";
  int Step, Index, Descriptor;
  /* RTLD_NOW resolves every symbol at load time, so an unresolved dependency shows here and not in
     the middle of the run. */
  void* Library = dlopen(ZOL_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  if (!Library) {
    fprintf(stderr, "dlopen: %s\n", dlerror());
    return 1;
  }
  {
    BIND(Library, ZOLInitUserDLLProc, InitUserDLL);
    BIND(Library, ZOLLoadZOLFileProc, LoadZOLFile);
    BIND(Library, ZOLGetNumberOfInputsOutputs2Proc, GetNumberOfInputsOutputs2);
    BIND(Library, ZOLInitSimulationDLL2Proc, InitSimulationDLL2);
    BIND(Library, ZOLSimulateDLLProc, SimulateDLL);
    BIND(Library, ZOLEndSimulationDLL2Proc, EndSimulationDLL2);
    BIND(Library, ZOLWriteParToDocFileDLLProc, WriteParToDocFileDLL);
    BIND(Library, ZOLShowWindowDLLProc, ShowWindowDLL);
    BIND(Library, ZOLHideWindowDLLProc, HideWindowDLL);
    BIND(Library, ZOLWriteToFileProc, WriteToFile);
    BIND(Library, ZOLReadFromFileProc, ReadFromFile);
    BIND(Library, ZOLDisposeUserDLLProc, DisposeUserDLL);

    /* Flags are cleared first, so every later check starts from no raised flag and only what a
       call leaves behind is reported. */
    feclearexcept(FE_ALL_EXCEPT);
    feenableexcept(Traps);

    /* Zero-filled so the host block holds no stray bytes; every later library call takes this
       block. */
    Block = calloc(1, ZOL_HOSTBLOCK_SAMPLE_SIZE);
    ZOLSetHostWindow(Block, 0);
    InitUserDLL(Block);
    CheckHostEnvironment("InitUserDLL");
    LoadZOLFile(Block, ZOL_HOSTILE_PANEL);
    CheckHostEnvironment("LoadZOLFile");
    GetNumberOfInputsOutputs2(Names, 0, ZOLGetInstance(Block), 0);
    CheckHostEnvironment("GetNumberOfInputsOutputs2");
    ShowWindowDLL(Block);
    CheckHostEnvironment("ShowWindowDLL");

    memset(Inputs, 0, sizeof Inputs);
    memset(Outputs, 0, sizeof Outputs);
    /* Inputs and outputs are zeroed so the first step reads defined values. */
    InitSimulationDLL2(0.1L, Block, Inputs, Outputs);
    CheckHostEnvironment("InitSimulationDLL2");
    for (Step = 1; Step <= 5; ++Step) {
      /* Input 1 becomes 1e300, 2e300 up to 5e300: each fits in a double, but multiplying it by
         anything above about 1.8e8 overflows a double. */
      ZOLWriteExtended(Inputs, 0, 1.0e300L * Step);
      SimulateDLL(0.1L * Step, Block, Inputs, Outputs);
    }
    /* A trap during any of the five steps would end the process with SIGFPE, so one check
       afterwards is enough for masks or flags left behind. */
    CheckHostEnvironment("SimulateDLL");
    /* The nine hostile elements were loaded: elements 0..8 exist, 9 does not. */
    for (Index = 0; Index < 9; ++Index) CHECK(WriteParToDocFileDLL(Block, Index, Line) == 1);
    CHECK(WriteParToDocFileDLL(Block, 9, Line) == 0);
    CheckHostEnvironment("WriteParToDocFileDLL");
    EndSimulationDLL2(Block);
    CheckHostEnvironment("EndSimulationDLL2");

    /* mkstemp rewrites the XXXXXX of SystemFile in place and opens the file, which is why the name
       is a writable array. */
    Descriptor = mkstemp(SystemFile);
    CHECK(Descriptor >= 0);
    if (Descriptor >= 0) {
      WriteToFile(Descriptor, Block);
      CheckHostEnvironment("WriteToFile");
      /* Rewound so that ReadFromFile starts at the bytes WriteToFile put there. */
      CHECK(lseek(Descriptor, 0, SEEK_SET) == 0);
      ReadFromFile(Descriptor, Block);
      CheckHostEnvironment("ReadFromFile");
      close(Descriptor);
      unlink(SystemFile);
    }
    /* No check follows this step itself; whatever it leaves is caught by the check after
       HideWindowDLL. */
    SimulateDLL(1.0L, Block, Inputs, Outputs);
    HideWindowDLL(Block);
    CheckHostEnvironment("HideWindowDLL");
    DisposeUserDLL(Block);
    CheckHostEnvironment("DisposeUserDLL");
    free(Block);
  }
  if (Failures == 0) printf("trapping C host: all checks passed\n");
  return Failures == 0 ? 0 : 1;
}
