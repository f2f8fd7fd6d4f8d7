/* A host without a display (a test rig, a batch run): a message box that the library raises
 * while loading must not wait for an answer nobody can give. Its text goes to standard error
 * and the call returns. Exit status 0 on success. */
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "zol/plugin.h"

int main(void) {
  unsigned char* Block;
  char Captured[4096];
  size_t Length;
  int SavedError;
  FILE* Capture;
  void* Library = dlopen(ZOL_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  if (!Library) {
    fprintf(stderr, "dlopen: %s\n", dlerror());
    return 1;
  }
  ZOLInitUserDLLProc InitUserDLL;
  ZOLLoadZOLFileProc LoadZOLFile;
  ZOLDisposeUserDLLProc DisposeUserDLL;
  *(void**)(&InitUserDLL) = dlsym(Library, "InitUserDLL");
  *(void**)(&LoadZOLFile) = dlsym(Library, "LoadZOLFile");
  *(void**)(&DisposeUserDLL) = dlsym(Library, "DisposeUserDLL");
  if (!InitUserDLL || !LoadZOLFile || !DisposeUserDLL) {
    fprintf(stderr, "missing export\n");
    return 1;
  }
  Block = calloc(1, ZOL_HOSTBLOCK_SAMPLE_SIZE);
  ZOLSetHostWindow(Block, 0);
  InitUserDLL(Block);

  /* Standard error into a file for the duration of the load. */
  Capture = tmpfile();
  fflush(stderr);
  SavedError = dup(STDERR_FILENO);
  dup2(fileno(Capture), STDERR_FILENO);
  LoadZOLFile(Block, "/nonexistent-folder/fehlt.zol");
  fflush(stderr);
  dup2(SavedError, STDERR_FILENO);
  close(SavedError);
  rewind(Capture);
  Length = fread(Captured, 1, sizeof Captured - 1, Capture);
  Captured[Length] = '\0';
  fclose(Capture);

  DisposeUserDLL(Block);
  free(Block);
  if (!strstr(Captured, "Fehler beim")) {
    fprintf(stderr, "the load's message did not reach standard error; it said: %s\n", Captured);
    return 1;
  }
  printf("headless host: the message box answered itself\n");
  return 0;
}
