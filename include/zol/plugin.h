/* The host's contract with libZOL.so: every exported function, the host records it reads and
 * writes, and the event numbers the plug-in sends to the host. Valid C and C++.
 *
 * Binary interface on this platform (Linux, x86-64):
 * - C linkage and the platform's only C calling convention; names are undecorated.
 * - Extended values are x87 80-bit `long double`, passed by value.
 * - Signal arrays (Inputs, Outputs) are packed Extended values at a 10-byte stride: element k
 *   (0-based) occupies bytes 10*k .. 10*k+9. Read and write them with ZOLReadExtended and
 *   ZOLWriteExtended (memcpy), never by casting the array to long double*.
 * - HostBlock is the host's record of at least ZOL_HOSTBLOCK_MIN_SIZE bytes. The library uses
 *   two pointer-sized fields at unaligned offsets: Instance (written by InitUserDLL) and
 *   HostWindow (written by the host before InitUserDLL: the native window id of the host's
 *   main window, 0 for a host without windows). Every other byte belongs to the host.
 * - FileHandle is a POSIX file descriptor in its low 16 bits (high 16 bits ignored), open at
 *   the position where the block's data starts or is to be written.
 * - Strings crossing the interface are NUL-terminated Windows-1252.
 *
 * Calling order: optional queries (GetDLLName .. NumberOfLinesInSystemFile); per block
 * InitUserDLL, then ReadFromFile or LoadZOLFile, GetNumberOfInputsOutputs2 and
 * CallParameterDialogDLL; a run is InitSimulationDLL2, SimulateDLL per step, EndSimulationDLL2;
 * finally DisposeUserDLL. All calls come from the host's user-interface thread. A host without
 * a Qt event loop works: the library creates its Qt application object on first use and paints
 * synchronously inside SimulateDLL.
 */
#ifndef ZOL_PLUGIN_H
#define ZOL_PLUGIN_H

#include <stdint.h>
#include <string.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- HostBlock ----------------------------------------------------------------------------- */

#define ZOL_HOSTBLOCK_INSTANCE_OFFSET 5571   /* pointer-sized, written by the library */
#define ZOL_HOSTBLOCK_HOSTWINDOW_OFFSET 5579 /* pointer-sized, written by the host */
#define ZOL_HOSTBLOCK_MIN_SIZE 5587          /* a record must be at least this long */
#define ZOL_HOSTBLOCK_SAMPLE_SIZE 6052       /* what the sample host ZOLControl reserves */

/* The native window id of the host's main window (X11 window id), as stored in HostWindow. */
typedef uintptr_t ZOLWindowId;

static inline void* ZOLGetInstance(const void* Block) {
  void* Instance;
  memcpy(&Instance, (const unsigned char*)Block + ZOL_HOSTBLOCK_INSTANCE_OFFSET, sizeof Instance);
  return Instance;
}

static inline void ZOLSetHostWindow(void* Block, ZOLWindowId Window) {
  memcpy((unsigned char*)Block + ZOL_HOSTBLOCK_HOSTWINDOW_OFFSET, &Window, sizeof Window);
}

static inline ZOLWindowId ZOLGetHostWindow(const void* Block) {
  ZOLWindowId Window;
  memcpy(&Window, (const unsigned char*)Block + ZOL_HOSTBLOCK_HOSTWINDOW_OFFSET, sizeof Window);
  return Window;
}

/* ---- IONames: the I/O counts and names (4102 bytes, allocated by the host) ------------------ */

#define ZOL_IONAMES_SIZE 4102
#define ZOL_IONAMES_INPUT_COUNT 0     /* 1 byte: number of inputs, 0..50 */
#define ZOL_IONAMES_OUTPUT_COUNT 1    /* 1 byte: number of outputs, 0..50 */
#define ZOL_IONAMES_INPUT_NAMES 2     /* slot k (0..49) of input k+1 at 2 + 41*k */
#define ZOL_IONAMES_OUTPUT_NAMES 2052 /* slot k (0..49) of output k+1 at 2052 + 41*k */
#define ZOL_IONAMES_SLOT 41           /* a slot: at most 40 characters and the NUL */
#define ZOL_MAX_SIGNALS 50            /* inputs and outputs per block */

/* Only the first InputCount input slots and OutputCount output slots are written; longer names
 * are cut to 40 characters. The other slots keep what the host put there. */

/* ---- Signal arrays ---------------------------------------------------------------------------- */

#define ZOL_EXTENDED_SIZE 10 /* bytes per packed Extended value */

static inline long double ZOLReadExtended(const void* Array, int Index) {
  long double Value = 0.0L;
  memcpy(&Value, (const unsigned char*)Array + ZOL_EXTENDED_SIZE * Index, ZOL_EXTENDED_SIZE);
  return Value;
}

static inline void ZOLWriteExtended(void* Array, int Index, long double Value) {
  memcpy((unsigned char*)Array + ZOL_EXTENDED_SIZE * Index, &Value, ZOL_EXTENDED_SIZE);
}

/* ---- Other records -------------------------------------------------------------------------- */

#define ZOL_PARAMETER_STRUCT_SIZE 3      /* GetParameterStruct writes three zero bytes */
#define ZOL_DIALOG_ENABLE_STRUCT_SIZE 13 /* GetDialogEnableStruct: -1 at 0, 4, 8 and 1 at 12 */
#define ZOL_DOC_LINE_SIZE 1024           /* room WriteParToDocFileDLL may fill, NUL included */

/* ---- Events the plug-in sends to the host's main window ------------------------------------ */

/* Command buttons address the host's main window: the first top-level widget whose window title
 * contains "PALOR" and whose class name contains "TMainForm". The commands are Qt events of these
 * types, delivered with QCoreApplication::sendEvent (the sender waits until they are handled). */
#define ZOL_HOST_EVENT_COMMAND_1 32522
#define ZOL_HOST_EVENT_COMMAND_2 32523
#define ZOL_HOST_EVENT_COMMAND_3 32524
#define ZOL_HOST_EVENT_COMMAND_4 32525
#define ZOL_HOST_EVENT_COMMAND_5 32526
/* The quit request is posted (QCoreApplication::postEvent). Its number differs from the
 * Windows quit message (18), which Qt already uses for its move event. */
#define ZOL_HOST_EVENT_QUIT 32527

/* ---- Exports -------------------------------------------------------------------------------- */

/* Display name of the plug-in: "Zolvanta". */
const char* GetDLLName(void);
/* Does nothing; its presence marks the library as a user DLL. */
void IsUserDLL32(void);
/* Always 1. */
int32_t CanSimulateDLL(int32_t Unused);
/* Writes 0 into the three bytes of Record (the block has no host-side parameters). */
void GetParameterStruct(void* Record);
/* Writes -1 into the int32 values at offsets 0, 4 and 8 and 1 into the byte at 12. */
void GetDialogEnableStruct(void* Record, int32_t Unused);
/* Always 0. */
int32_t NumberOfLinesInSystemFile(void);

/* Creates the block's instance and window, stores it in Block's Instance field, shows the
 * window and makes HostWindow the owner of the library's windows. */
void InitUserDLL(void* Block);
/* Stores Text (the host's name) and then does exactly what InitUserDLL does. */
void InitUserDLL2(void* Block, const char* Text);
/* Fills Names with the counts and names; does nothing when Instance is NULL. Instance is the
 * value of the block's Instance field. */
void GetNumberOfInputsOutputs2(void* Names, int32_t Unused1, void* Instance, int32_t Unused2);
/* Runs the configuration dialog, then fills Names. Refused while a run is active (message
 * "Simulation läuft...", Names untouched). */
void CallParameterDialogDLL(void* Block, void* Names);

/* Replaces the block's configuration by a .zol file. */
void LoadZOLFile(void* Block, const char* FileName);
/* Reads the block's configuration from the host's open system file. */
void ReadFromFile(int32_t FileHandle, void* Block);
/* Writes the block's configuration into the host's open system file. */
void WriteToFile(int32_t FileHandle, void* Block);

/* Starts a run and performs a first step at time 0. Inputs holds at least InputCount values,
 * Outputs room for at least OutputCount values (50 each is always safe). */
void InitSimulationDLL2(long double StepWidth, void* Block, const void* Inputs, void* Outputs);
/* One simulation step at time T: reads Inputs[0 .. InputCount-1], writes Outputs[0 ..
 * OutputCount-1]. May be called without InitSimulationDLL2. */
void SimulateDLL(long double T, void* Block, const void* Inputs, void* Outputs);
/* Ends the run. */
void EndSimulationDLL2(void* Block);

/* Writes the documentation line of element Index (0-based) into Dest and returns 1; returns 0
 * with an empty Dest when Index is not an element. Lines end in LF CR (that order) and are cut
 * to fit ZOL_DOC_LINE_SIZE bytes, which Dest must provide. */
int32_t WriteParToDocFileDLL(void* Block, int32_t Index, char* Dest);

/* Shows the window in its normal state. Returns 1 when it was visible before, else 0. */
int32_t ShowWindowDLL(void* Block);
/* Minimizes the window. Returns 1 when it was visible before, else 0. */
int32_t HideWindowDLL(void* Block);
/* Moves the window's top-left corner to the screen position (X, Y), keeping its size. */
void SetZOLWindowPos(void* Block, int32_t X, int32_t Y);
/* Hands A and B to the window-manager library (there: the manager window's position). */
void SetZOLManWindowPos(int32_t A, int32_t B);

/* Destroys the block's instance and its window. */
void DisposeUserDLL(void* Block);

/* Function-pointer types for hosts that bind the exports with dlsym. */
typedef const char* (*ZOLGetDLLNameProc)(void);
typedef void (*ZOLIsUserDLL32Proc)(void);
typedef int32_t (*ZOLCanSimulateDLLProc)(int32_t);
typedef void (*ZOLGetParameterStructProc)(void*);
typedef void (*ZOLGetDialogEnableStructProc)(void*, int32_t);
typedef int32_t (*ZOLNumberOfLinesInSystemFileProc)(void);
typedef void (*ZOLInitUserDLLProc)(void*);
typedef void (*ZOLInitUserDLL2Proc)(void*, const char*);
typedef void (*ZOLGetNumberOfInputsOutputs2Proc)(void*, int32_t, void*, int32_t);
typedef void (*ZOLCallParameterDialogDLLProc)(void*, void*);
typedef void (*ZOLLoadZOLFileProc)(void*, const char*);
typedef void (*ZOLReadFromFileProc)(int32_t, void*);
typedef void (*ZOLWriteToFileProc)(int32_t, void*);
typedef void (*ZOLInitSimulationDLL2Proc)(long double, void*, const void*, void*);
typedef void (*ZOLSimulateDLLProc)(long double, void*, const void*, void*);
typedef void (*ZOLEndSimulationDLL2Proc)(void*);
typedef int32_t (*ZOLWriteParToDocFileDLLProc)(void*, int32_t, char*);
typedef int32_t (*ZOLShowWindowDLLProc)(void*);
typedef int32_t (*ZOLHideWindowDLLProc)(void*);
typedef void (*ZOLSetZOLWindowPosProc)(void*, int32_t, int32_t);
typedef void (*ZOLSetZOLManWindowPosProc)(int32_t, int32_t);
typedef void (*ZOLDisposeUserDLLProc)(void*);

#ifdef ZOL_PLUGIN_DIAGNOSTICS
/* ---- Diagnostics: not part of the host contract ---------------------------------------------
 * Exported for test hosts and automation, which cannot reach the block's state otherwise.
 * Texts here are UTF-8. */

/* Answers message boxes instead of showing them: returns the button (1 OK, 2 Cancel, 6 Yes,
 * 7 No). NULL shows real boxes again. */
typedef int32_t (*ZOLMessageBoxHook)(void* Context, const char* Text, const char* Caption, uint32_t Flags);
void ZOLDiagSetMessageBoxHook(ZOLMessageBoxHook Hook, void* Context);
/* Drives the configuration dialog instead of a person: while a hook is set, CallParameterDialogDLL
 * shows the dialog modally without waiting, calls Hook with the dialog (a QWidget*), and cancels
 * the dialog if the hook left it open. NULL waits for the user again. */
typedef void (*ZOLDialogHook)(void* Context, void* Dialog);
void ZOLDiagSetDialogHook(ZOLDialogHook Hook, void* Context);
/* Number of live instances. */
int32_t ZOLDiagInstanceCount(void);
/* The current owner window id of the library's windows, 0 when none. */
ZOLWindowId ZOLDiagOwnerWindow(void);
/* Entry Index (1..326) of the block's signal table; 0 outside it. */
long double ZOLDiagGetVariable(void* Block, int32_t Index);
/* Sets a block property from text ("NumInputs", "Factor3", "CounterExpr1", "Variable57", ...;
 * the list is in docs/plugin.md). Returns 1 when the name is known and the value valid. */
int32_t ZOLDiagSetProperty(void* Block, const char* Name, const char* Value);
/* Reads a block property or window state ("RepaintCount", "Visible", "Minimized", "Left",
 * "DesignMode", ...) as text into Dest (Size bytes). Returns 1 when the name is known. */
int32_t ZOLDiagGetProperty(void* Block, const char* Name, char* Dest, int32_t Size);
#endif

#ifdef __cplusplus
}
#endif

#endif /* ZOL_PLUGIN_H */
