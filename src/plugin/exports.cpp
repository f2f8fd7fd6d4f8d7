// The exported functions of libZOL.so. Each one catches everything at the boundary: no
// exception may reach the host, which is not prepared for one.
#include <QToolTip>
#include <algorithm>
#include <cstring>
#include <memory>

#include "core/encoding/cp1252.h"
#include "editor/form2.h"
#include "platform/dialogs.h"
#include "plugin/blockfiles.h"
#include "plugin/exportguard.h"
#include "plugin/library.h"
#include "runtime/form1.h"
#include "zol/plugin.h"
#include "zolman/zolman.h"

using namespace zol;

namespace {

// Writes Name into a 41-byte slot, cut to 40 characters; nothing beyond the NUL is touched.
void WriteNameSlot(unsigned char* Slot, const QString& Name) {
  QByteArray Bytes = ToCp1252(Name);
  // Cuts the CP1252 bytes, not the characters, to one less than the slot size, so the NUL written
  // below always lands inside the slot. With the 41-byte slot, a 45-byte name keeps bytes 0 to 39
  // and gets its NUL at byte 40.
  Bytes.truncate(ZOL_IONAMES_SLOT - 1);
  std::memcpy(Slot, Bytes.constData(), static_cast<std::size_t>(Bytes.size()));
  Slot[Bytes.size()] = 0;
}

// Writes both counts, then one name slot per signal. The counts are clamped to 0..ZOL_MAX_SIGNALS,
// so a negative or oversized count on the form can never write past the host's record. The names
// on the form are 1-based: slot K gets InNames[K + 1], so NumInputs 3 fills slots 0 to 2 from
// names 1 to 3.
void FillNames(const TForm1& Form, void* Names) {
  auto* Bytes = static_cast<unsigned char*>(Names);
  const int Inputs = std::clamp(Form.NumInputs, 0, ZOL_MAX_SIGNALS);
  const int Outputs = std::clamp(Form.NumOutputs, 0, ZOL_MAX_SIGNALS);
  Bytes[ZOL_IONAMES_INPUT_COUNT] = static_cast<unsigned char>(Inputs);
  Bytes[ZOL_IONAMES_OUTPUT_COUNT] = static_cast<unsigned char>(Outputs);
  for (int K = 0; K < Inputs; ++K)
    WriteNameSlot(Bytes + ZOL_IONAMES_INPUT_NAMES + ZOL_IONAMES_SLOT * K, Form.InNames[K + 1]);
  for (int K = 0; K < Outputs; ++K)
    WriteNameSlot(Bytes + ZOL_IONAMES_OUTPUT_NAMES + ZOL_IONAMES_SLOT * K, Form.OutNames[K + 1]);
}

// A documentation line cut to the room the host provides, keeping its LF CR end.
QByteArray FitDocLine(QByteArray Line) {
  // One byte of the host's room is kept for the NUL that WriteParToDocFileDLL appends. If Room
  // were 10, a 14-byte line ending in LF CR would be cut to 8 bytes and get its two end bytes
  // back, giving 10.
  constexpr int Room = ZOL_DOC_LINE_SIZE - 1;
  if (Line.size() <= Room) return Line;
  const bool Ended = Line.endsWith("\n\r");
  Line.truncate(Ended ? Room - 2 : Room);
  if (Ended) Line.append("\n\r");
  return Line;
}

void CreateBlock(void* Block) {
  // Without an application object that can show widgets, no block is made and the host block's
  // instance slot is left as it was.
  if (!EnsureApplication()) return;
  // The owner is set before the form is created, because CreateInstance hands the library's
  // current owner to each new form.
  SetApplicationOwner(ZOLGetHostWindow(Block));
  TForm1* Form = CreateInstance();
  void* Instance = Form;
  // memcpy puts the pointer at the byte offset without assuming any alignment. DisposeUserDLL
  // clears this same slot.
  std::memcpy(static_cast<unsigned char*>(Block) + ZOL_HOSTBLOCK_INSTANCE_OFFSET, &Instance, sizeof Instance);
  Form->ShowWindow();
  AddZOLForm(Form->Window());
  PumpEventsForForeignHost();
}

}  // namespace

extern "C" {

ZOL_EXPORT const char* GetDLLName(void) { return "Zolvanta"; }

ZOL_EXPORT void IsUserDLL32(void) {}

ZOL_EXPORT int32_t CanSimulateDLL(int32_t) { return 1; }

ZOL_EXPORT void GetParameterStruct(void* Record) {
  // A null record is ignored; otherwise the fixed-size record is zero-filled.
  if (Record) std::memset(Record, 0, ZOL_PARAMETER_STRUCT_SIZE);
}

ZOL_EXPORT void GetDialogEnableStruct(void* Record, int32_t) {
  if (!Record) return;
  auto* Bytes = static_cast<unsigned char*>(Record);
  const int32_t Enabled = -1;
  for (int Offset : {0, 4, 8}) std::memcpy(Bytes + Offset, &Enabled, sizeof Enabled);
  Bytes[12] = 1;
}

ZOL_EXPORT int32_t NumberOfLinesInSystemFile(void) { return 0; }

ZOL_EXPORT void InitUserDLL(void* Block) {
  // A null block is skipped before the guard is entered, so nothing at all runs for it.
  if (Block) Guarded([&] { CreateBlock(Block); });
}

ZOL_EXPORT void InitUserDLL2(void* Block, const char* Text) {
  Guarded([&] {
    SetHostText(Text);
    // The host text is stored even when no block is passed.
    if (Block) CreateBlock(Block);
  });
}

ZOL_EXPORT void GetNumberOfInputsOutputs2(void* Names, int32_t, void* Instance, int32_t) {
  Guarded([&] {
    // The pointer is looked up among the live instances, so a stale or foreign pointer finds
    // nothing and the names record stays untouched.
    if (TForm1* Form = FindInstance(Instance); Form && Names) FillNames(*Form, Names);
  });
}

ZOL_EXPORT void CallParameterDialogDLL(void* Block, void* Names) {
  Guarded([&] {
    TForm1* Form = InstanceOfBlock(Block);
    if (!Form) return;
    // The dialog is refused while a simulation runs; only a message box is shown.
    if (Form->SimRunning) {
      MessageBox(QStringLiteral("Simulation läuft..."), QStringLiteral("Fehler"), MB_OK | MB_ICONERROR, Form->Window());
      return;
    }
    auto Dialog = std::make_unique<TForm2>(*Form, TForm2::TMode::PlugIn);
    Dialog->SetManagerOwner(ApplicationOwner());
    Form->DesignMode = true;
    Form->Invalidate();
    // This blocks in exec(), or returns once an installed driver is done. Cancel closes a dialog
    // the driver left open.
    RunModalDialog(*Dialog, [&Dialog] { Dialog->CancelDialog(); });
    // A host that runs events may have disposed the block while the dialog was open.
    if (InstanceOfBlock(Block) != Form) return;
    Form->DesignMode = false;
    Form->SoundMuted = false;
    // The names are refilled because the dialog may have changed the number or names of the inputs
    // and outputs.
    if (Names) FillNames(*Form, Names);
    Form->Invalidate();
    Form->UpdateOutputsBeforeRepaint();
    // The dialog is destroyed before events are pumped, so its deletion is handled within the same
    // call.
    Dialog.reset();
    PumpEventsForForeignHost();
  });
}

ZOL_EXPORT void LoadZOLFile(void* Block, const char* FileName) {
  Guarded([&] {
    TForm1* Form = InstanceOfBlock(Block);
    if (!Form || !FileName) return;
    // The host's file name arrives as CP1252 bytes and is converted before loading.
    LoadConfigurationFile(*Form, FromCp1252(FileName, static_cast<qsizetype>(std::strlen(FileName))),
                          ZOLGetHostWindow(Block));
    PumpEventsForForeignHost();
  });
}

// The host's file handle is a file descriptor in its low 16 bits.
ZOL_EXPORT void ReadFromFile(int32_t FileHandle, void* Block) {
  Guarded([&] {
    if (TForm1* Form = InstanceOfBlock(Block)) {
      ReadBlockFromHostFile(*Form, FileHandle & 0xFFFF, ZOLGetHostWindow(Block));
      PumpEventsForForeignHost();
    }
  });
}

ZOL_EXPORT void WriteToFile(int32_t FileHandle, void* Block) {
  Guarded([&] {
    // Same low-16-bit descriptor as ReadFromFile; writing takes no parent window.
    if (TForm1* Form = InstanceOfBlock(Block)) WriteBlockToHostFile(*Form, FileHandle & 0xFFFF);
  });
}

ZOL_EXPORT void InitSimulationDLL2(long double StepWidth, void* Block, const void* Inputs, void* Outputs) {
  Guarded([&] {
    if (TForm1* Form = InstanceOfBlock(Block)) {
      Form->InitSimulationDLL2(StepWidth, Inputs, Outputs);
      PumpEventsForForeignHost();
    }
  });
}

ZOL_EXPORT void SimulateDLL(long double T, void* Block, const void* Inputs, void* Outputs) {
  Guarded([&] {
    if (TForm1* Form = InstanceOfBlock(Block)) {
      Form->SimulateDLL(T, Inputs, Outputs);
      PumpEventsForForeignHost();
    }
  });
}

ZOL_EXPORT void EndSimulationDLL2(void* Block) {
  Guarded([&] {
    if (TForm1* Form = InstanceOfBlock(Block)) {
      Form->EndSimulationDLL2();
      PumpEventsForForeignHost();
    }
  });
}

ZOL_EXPORT int32_t WriteParToDocFileDLL(void* Block, int32_t Index, char* Dest) {
  if (!Dest) return 0;
  // The empty string is written before the guard, so every failure path, including a thrown
  // exception, leaves the host an empty line and 0.
  Dest[0] = 0;
  return Guarded(0, [&]() -> int32_t {
    TForm1* Form = InstanceOfBlock(Block);
    // Indices outside 0..Elements.size()-1 return 0 instead of reading past the element list.
    if (!Form || Index < 0 || static_cast<std::size_t>(Index) >= Form->Elements.size()) return 0;
    const QByteArray Line = FitDocLine(ToCp1252(Form->Elements[static_cast<std::size_t>(Index)]->GetDocLine()));
    std::memcpy(Dest, Line.constData(), static_cast<std::size_t>(Line.size()));
    // FitDocLine kept the line at most ZOL_DOC_LINE_SIZE - 1 bytes, so this NUL stays inside the
    // host's buffer.
    Dest[Line.size()] = 0;
    return 1;
  });
}

ZOL_EXPORT int32_t ShowWindowDLL(void* Block) {
  return Guarded(0, [&]() -> int32_t {
    TForm1* Form = InstanceOfBlock(Block);
    if (!Form) return 0;
    const bool WasVisible = Form->IsWindowVisible();
    Form->ShowNormal();
    PumpEventsForForeignHost();
    // The result is the visibility before the call, not after it.
    return WasVisible ? 1 : 0;
  });
}

ZOL_EXPORT int32_t HideWindowDLL(void* Block) {
  return Guarded(0, [&]() -> int32_t {
    TForm1* Form = InstanceOfBlock(Block);
    if (!Form) return 0;
    const bool WasVisible = Form->IsWindowVisible();
    // Hiding minimizes the window rather than removing it.
    Form->Minimize();
    PumpEventsForForeignHost();
    return WasVisible ? 1 : 0;
  });
}

ZOL_EXPORT void SetZOLWindowPos(void* Block, int32_t X, int32_t Y) {
  Guarded([&] {
    if (TForm1* Form = InstanceOfBlock(Block)) {
      // The window is hidden first, then moved and shown again.
      Form->HideWindow();
      Form->MoveWindow(X, Y);
      Form->ShowWindow();
      PumpEventsForForeignHost();
    }
  });
}

ZOL_EXPORT void SetZOLManWindowPos(int32_t A, int32_t B) {
  Guarded([&] { SetZOLManWindowPos_(A, B); });
}

ZOL_EXPORT void DisposeUserDLL(void* Block) {
  Guarded([&] {
    TForm1* Form = InstanceOfBlock(Block);
    if (!Form) return;
    QToolTip::hideText();
    // The count is taken before DestroyInstance, so 1 means this is the last instance; the host
    // owner window is then released.
    if (InstanceCount() == 1) SetApplicationOwner(0);
    RemoveZOLForm(Form->Window());
    RemoveZOLFormMan(Form->Window());
    DestroyInstance(Form);
    void* Cleared = nullptr;
    // Clearing the host's slot makes later calls with this block find no instance.
    std::memcpy(static_cast<unsigned char*>(Block) + ZOL_HOSTBLOCK_INSTANCE_OFFSET, &Cleared, sizeof Cleared);
    PumpEventsForForeignHost();
  });
}

}  // extern "C"
