/* A plain C host: no Qt, no event loop, no display. Loads libZOL.so, runs one block for a few
 * steps and checks what it can see through the exports. Exit status 0 on success. */
#define ZOL_PLUGIN_DIAGNOSTICS
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "zol/plugin.h"

/* Counts failed checks instead of stopping at the first one; main turns any nonzero count into
   exit status 1. */
static int Failures = 0;

/* A failed condition is reported with its file, line and source text and only counted, so later
   checks still run; the do/while(0) wrapper makes the macro one statement after an unbraced if. */
#define CHECK(Condition)                                                            \
  do {                                                                              \
    if (!(Condition)) {                                                             \
      fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #Condition); \
      ++Failures;                                                                   \
    }                                                                               \
  } while (0)

/* dlsym returns an object pointer; POSIX guarantees the conversion to a function pointer. */
#define BIND(Library, Type, Name) \
  Type Name;                      \
  *(void**)(&Name) = dlsym(Library, #Name)

int main(void) {
  unsigned char* Block;
  /* Sized for the largest signal count, and zeroed before the steps, so input 2 reads as 0. */
  unsigned char Inputs[ZOL_MAX_SIGNALS * ZOL_EXTENDED_SIZE];
  unsigned char Outputs[ZOL_MAX_SIGNALS * ZOL_EXTENDED_SIZE];
  char Text[64];
  int Step;
  /* RTLD_NOW resolves every symbol at load, so an unresolved dependency fails here, not inside a
     later call. */
  void* Library = dlopen(ZOL_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  if (!Library) {
    fprintf(stderr, "dlopen: %s\n", dlerror());
    return 1;
  }
  {
    /* BIND uses the variable name as the symbol name, so each name must match an export exactly. */
    BIND(Library, ZOLGetDLLNameProc, GetDLLName);
    BIND(Library, ZOLInitUserDLLProc, InitUserDLL);
    BIND(Library, ZOLSimulateDLLProc, SimulateDLL);
    BIND(Library, ZOLDisposeUserDLLProc, DisposeUserDLL);
    /* These pointer types must match the library's signatures by hand; the cast through void**
       below checks nothing. */
    int32_t (*ZOLDiagSetProperty)(void*, const char*, const char*);
    int32_t (*ZOLDiagGetProperty)(void*, const char*, char*, int32_t);
    long double (*ZOLDiagGetVariable)(void*, int32_t);
    int32_t (*ZOLDiagInstanceCount)(void);
    *(void**)(&ZOLDiagSetProperty) = dlsym(Library, "ZOLDiagSetProperty");
    *(void**)(&ZOLDiagGetProperty) = dlsym(Library, "ZOLDiagGetProperty");
    *(void**)(&ZOLDiagGetVariable) = dlsym(Library, "ZOLDiagGetVariable");
    *(void**)(&ZOLDiagInstanceCount) = dlsym(Library, "ZOLDiagInstanceCount");
    if (!GetDLLName || !InitUserDLL || !SimulateDLL || !DisposeUserDLL || !ZOLDiagSetProperty || !ZOLDiagGetProperty ||
        !ZOLDiagGetVariable || !ZOLDiagInstanceCount) {
      fprintf(stderr, "missing export\n");
      return 1;
    }
    CHECK(strcmp(GetDLLName(), "Zolvanta") == 0);

    /* Zero-filled so the record holds no instance before InitUserDLL; the host owns this memory
       and frees it after DisposeUserDLL. */
    Block = calloc(1, ZOL_HOSTBLOCK_SAMPLE_SIZE);
    ZOLSetHostWindow(Block, 0);
    InitUserDLL(Block);
    CHECK(ZOLGetInstance(Block) != NULL);
    CHECK(ZOLDiagInstanceCount() == 1);

    /* Each property setter returns nonzero on success, which CHECK tests. */
    CHECK(ZOLDiagSetProperty(Block, "NumInputs", "3"));
    CHECK(ZOLDiagSetProperty(Block, "NumOutputs", "1"));
    CHECK(ZOLDiagSetProperty(Block, "Factor2", "2"));
    CHECK(ZOLDiagSetProperty(Block, "Offset2", "1"));
    CHECK(ZOLDiagSetProperty(Block, "Variable57", "4.25"));
    memset(Inputs, 0, sizeof Inputs);
    memset(Outputs, 0, sizeof Outputs);
    ZOLWriteExtended(Inputs, 0, 1.5L);
    ZOLWriteExtended(Inputs, 1, 3.0L);
    /* Three steps at times 0.5, 1.0 and 1.5. */
    for (Step = 1; Step <= 3; ++Step) SimulateDLL(0.5L * Step, Block, Inputs, Outputs);

    CHECK(ZOLDiagGetVariable(Block, 1) == 1.5L);
    /* Worked value: input 1 is 3.0, so 3.0 * Factor2 2 + Offset2 1 gives 7.0; variable 54 holds
       the last step time, 0.5 * 3 = 1.5. */
    CHECK(ZOLDiagGetVariable(Block, 2) == 7.0L);
    CHECK(ZOLDiagGetVariable(Block, 54) == 1.5L);
    /* With NumOutputs 1, output 0 carries Variable57, 4.25. */
    CHECK(ZOLReadExtended(Outputs, 0) == 4.25L);
    /* The window is shown and painted synchronously inside each step, without an event loop. */
    CHECK(ZOLDiagGetProperty(Block, "Visible", Text, sizeof Text) && strcmp(Text, "1") == 0);
    /* One repaint per step over three steps. */
    CHECK(ZOLDiagGetProperty(Block, "RepaintCount", Text, sizeof Text) && strcmp(Text, "3") == 0);

    DisposeUserDLL(Block);
    CHECK(ZOLDiagInstanceCount() == 0);
    CHECK(ZOLGetInstance(Block) == NULL);
    free(Block);
  }
  if (Failures == 0) printf("C host: all checks passed\n");
  return Failures == 0 ? 0 : 1;
}
