// A test host: loads libZOL.so with dlopen and drives it only through its exports, with the
// diagnostic exports of plugin.h to set up and read what the host contract does not expose.
#define ZOL_PLUGIN_DIAGNOSTICS
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractSpinBox>
#include <QAction>
#include <QLineEdit>
#include <QWidget>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "zol/plugin.h"

namespace {

// The library's exports, bound by name.
struct TPlugin {
  // Null until Load succeeds; SetUp asserts on it, so every test fails at once when the suite
  // setup could not load the library.
  void* Handle = nullptr;
// One list of every export, expanded once with ZOL_DECLARE for the members and once with ZOL_BIND
// for the lookups, so an export added here is both declared and bound.
#define ZOL_EXPORTS(X)                                                                                                 \
  X(GetDLLName)                                                                                                        \
  X(IsUserDLL32)                                                                                                       \
  X(CanSimulateDLL)                                                                                                    \
  X(GetParameterStruct)                                                                                                \
  X(GetDialogEnableStruct)                                                                                             \
  X(NumberOfLinesInSystemFile)                                                                                         \
  X(InitUserDLL) X(InitUserDLL2) X(GetNumberOfInputsOutputs2) X(CallParameterDialogDLL) X(LoadZOLFile) X(ReadFromFile) \
      X(WriteToFile) X(InitSimulationDLL2) X(SimulateDLL) X(EndSimulationDLL2) X(WriteParToDocFileDLL)                 \
          X(ShowWindowDLL) X(HideWindowDLL) X(SetZOLWindowPos) X(SetZOLManWindowPos) X(DisposeUserDLL)                 \
              X(ZOLDiagSetMessageBoxHook) X(ZOLDiagInstanceCount) X(ZOLDiagOwnerWindow) X(ZOLDiagGetVariable)          \
                  X(ZOLDiagSetProperty) X(ZOLDiagGetProperty) X(ZOLDiagSetDialogHook)
// The member type is taken from the declaration in plugin.h, so each pointer has the header's
// exact signature; all start null.
#define ZOL_DECLARE(Name) decltype(&::Name) Name = nullptr;
  ZOL_EXPORTS(ZOL_DECLARE)

  bool Load(std::string& Error) {
    // RTLD_LOCAL keeps the library's symbols out of the global scope; everything is reached
    // through dlsym.
    Handle = dlopen(ZOL_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!Handle) {
      Error = dlerror();
      return false;
    }
// Stops at the first missing export and puts its name in Error; exports bound before it stay set.
#define ZOL_BIND(Name)                                           \
  Name = reinterpret_cast<decltype(Name)>(dlsym(Handle, #Name)); \
  if (!Name) {                                                   \
    Error = "missing export " #Name;                             \
    return false;                                                \
  }
    ZOL_EXPORTS(ZOL_BIND)
    return true;
  }
};

// A single function-local instance shared by every test and by the dialog hook, so the library
// stays loaded across tests.
TPlugin& Plugin() {
  static TPlugin Instance;
  return Instance;
}

// Message boxes the library showed, answered with OK.
std::vector<std::string>& Boxes() {
  // Cleared in SetUp and required empty in TearDown, so a test that expects a box must clear the
  // list after checking it.
  static std::vector<std::string> List;
  return List;
}

// Records the text and hands back 1 as the answer without showing anything.
int32_t RecordBox(void*, const char* Text, const char*, uint32_t) {
  Boxes().emplace_back(Text);
  return 1;
}

// One block in host memory: the record of the sample host, then its names and arrays.
struct THostBlock {
  // The record comes first so Block() is the address the exports receive; the {} initialisers zero
  // every array, so a fresh record holds no instance.
  std::array<unsigned char, ZOL_HOSTBLOCK_SAMPLE_SIZE> Record{};
  std::array<unsigned char, ZOL_IONAMES_SIZE> Names{};
  std::array<unsigned char, ZOL_MAX_SIGNALS * ZOL_EXTENDED_SIZE> Inputs{};
  std::array<unsigned char, ZOL_MAX_SIGNALS * ZOL_EXTENDED_SIZE> Outputs{};
  void* Block() { return Record.data(); }
};

class PluginTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string Error;
    ASSERT_TRUE(Plugin().Load(Error)) << Error;
  }

  // Both hooks are set per test so no real box or dialog waits for input; TearDown removes them
  // again.
  void SetUp() override {
    ASSERT_NE(P.Handle, nullptr);
    Boxes().clear();
    P.ZOLDiagSetMessageBoxHook(&RecordBox, nullptr);
    // Nobody answers the configuration dialog: left open, the library cancels it.
    P.ZOLDiagSetDialogHook([](void*, void*) {}, nullptr);
  }

  // Disposes only records that still hold an instance; then no instance may remain and no box may
  // be left unchecked. The streamed Boxes().front() is evaluated only when the check fails, that
  // is when the list is not empty.
  void TearDown() override {
    for (auto& Host : Hosts)
      if (ZOLGetInstance(Host->Block())) P.DisposeUserDLL(Host->Block());
    P.ZOLDiagSetMessageBoxHook(nullptr, nullptr);
    P.ZOLDiagSetDialogHook(nullptr, nullptr);
    EXPECT_EQ(P.ZOLDiagInstanceCount(), 0);
    EXPECT_TRUE(Boxes().empty()) << "unexpected message box: " << Boxes().front();
  }

  // unique_ptr keeps each block's address fixed while Hosts grows, so the returned reference stays
  // valid; the host window is stored before InitUserDLL, which the owner-window test relies on.
  THostBlock& NewBlock(ZOLWindowId HostWindow = 0) {
    Hosts.push_back(std::make_unique<THostBlock>());
    THostBlock& Host = *Hosts.back();
    ZOLSetHostWindow(Host.Block(), HostWindow);
    P.InitUserDLL(Host.Block());
    return Host;
  }

  // ASSERT_EQ inside a void helper returns only from the helper; the calling test carries on.
  void Set(THostBlock& Host, const char* Name, const char* Value) {
    ASSERT_EQ(P.ZOLDiagSetProperty(Host.Block(), Name, Value), 1) << Name << " = " << Value;
  }

  std::string Get(THostBlock& Host, const char* Name) {
    // Zeroed so a failed query yields an empty string; values longer than 127 characters are
    // beyond this buffer.
    char Text[128] = {};
    EXPECT_EQ(P.ZOLDiagGetProperty(Host.Block(), Name, Text, sizeof Text), 1) << Name;
    return Text;
  }

  TPlugin& P = Plugin();
  std::vector<std::unique_ptr<THostBlock>> Hosts;
};

TEST_F(PluginTest, QueryExportsGiveTheirFixedAnswers) {
  EXPECT_STREQ(P.GetDLLName(), "Zolvanta");
  P.IsUserDLL32();
  // The answer is 1 for every argument tried, including negative and large ones; IsUserDLL32 is
  // only called, its result is not checked.
  for (const int32_t Argument : {0, 1, -1, 123456}) EXPECT_EQ(P.CanSimulateDLL(Argument), 1) << Argument;
  EXPECT_EQ(P.NumberOfLinesInSystemFile(), 0);

  std::array<unsigned char, 4> Parameters;
  // Pre-filled with 0xAA so untouched bytes show: the export zeroes exactly the first three bytes.
  Parameters.fill(0xAA);
  P.GetParameterStruct(Parameters.data());
  EXPECT_EQ(Parameters, (std::array<unsigned char, 4>{0, 0, 0, 0xAA}));

  std::array<unsigned char, 14> Enable;
  // Expected layout: three int32 values of -1 at offsets 0, 4 and 8, byte 12 set to 1, byte 13
  // untouched, so 13 bytes are written.
  Enable.fill(0xAA);
  P.GetDialogEnableStruct(Enable.data(), 0);
  for (const int Offset : {0, 4, 8}) {
    int32_t Value = 0;
    std::memcpy(&Value, Enable.data() + Offset, sizeof Value);
    EXPECT_EQ(Value, -1) << "offset " << Offset;
  }
  EXPECT_EQ(Enable[12], 1);
  EXPECT_EQ(Enable[13], 0xAA);
}

TEST_F(PluginTest, TwoBlocksAreIndependentAndShareTheOwnerWindowUntilTheLastGoes) {
  QWidget HostWindow;
  const auto Id = static_cast<ZOLWindowId>(HostWindow.winId());
  THostBlock& First = NewBlock(Id);
  THostBlock& Second = NewBlock(Id);
  EXPECT_EQ(P.ZOLDiagInstanceCount(), 2);
  EXPECT_NE(ZOLGetInstance(First.Block()), nullptr);
  EXPECT_NE(ZOLGetInstance(First.Block()), ZOLGetInstance(Second.Block()));
  EXPECT_EQ(P.ZOLDiagOwnerWindow(), Id);
  EXPECT_EQ(Get(First, "Visible"), "1");
  EXPECT_EQ(Get(First, "Caption"), "Zolvanta");

  // Only First gets an input; with no factor or offset set, 5 arrives unchanged in variable 1,
  // while Second's variable 1 stays 0.
  Set(First, "NumInputs", "1");
  std::array<unsigned char, ZOL_EXTENDED_SIZE> Input{};
  ZOLWriteExtended(Input.data(), 0, 5);
  P.SimulateDLL(1, First.Block(), Input.data(), First.Outputs.data());
  EXPECT_EQ(P.ZOLDiagGetVariable(First.Block(), 1), 5);
  EXPECT_EQ(P.ZOLDiagGetVariable(Second.Block(), 1), 0);

  P.DisposeUserDLL(First.Block());
  EXPECT_EQ(ZOLGetInstance(First.Block()), nullptr);
  EXPECT_EQ(P.ZOLDiagInstanceCount(), 1);
  // The owner window survives the first disposal and is released, reading 0, only after the last
  // block goes.
  EXPECT_EQ(P.ZOLDiagOwnerWindow(), Id);
  P.DisposeUserDLL(Second.Block());
  EXPECT_EQ(P.ZOLDiagInstanceCount(), 0);
  EXPECT_EQ(P.ZOLDiagOwnerWindow(), 0u);
}

TEST_F(PluginTest, InitUserDLL2CreatesABlockLikeInitUserDLL) {
  Hosts.push_back(std::make_unique<THostBlock>());
  // The record was never given a host window; its zero initialisation serves for that.
  P.InitUserDLL2(Hosts.back()->Block(), "PALOR 4.2");
  EXPECT_NE(ZOLGetInstance(Hosts.back()->Block()), nullptr);
  EXPECT_EQ(P.ZOLDiagInstanceCount(), 1);
  EXPECT_EQ(Get(*Hosts.back(), "Visible"), "1");
}

TEST_F(PluginTest, NamesAreFilledOnlyUpToTheCountsAndCutToTheirSlots) {
  THostBlock& Host = NewBlock();
  // A fresh block writes only its first two bytes, both 0; the 0xCC fill reveals any other byte
  // written.
  Host.Names.fill(0xCC);
  P.GetNumberOfInputsOutputs2(Host.Names.data(), 0, ZOLGetInstance(Host.Block()), 0);
  EXPECT_EQ(Host.Names[0], 0);
  EXPECT_EQ(Host.Names[1], 0);
  for (std::size_t K = 2; K < Host.Names.size(); ++K) ASSERT_EQ(Host.Names[K], 0xCC) << "fresh block wrote byte " << K;

  Set(Host, "NumInputs", "2");
  Set(Host, "NumOutputs", "1");
  const std::string Long(60, 'x');
  Set(Host, "InName2", Long.c_str());
  // UTF-8 "\xc3\xa4" comes back as the single Windows-1252 byte 0xE4.
  Set(Host, "OutName1", "Ventil \xc3\xa4");  // UTF-8 in, Windows-1252 out
  Host.Names.fill(0xCC);
  P.GetNumberOfInputsOutputs2(Host.Names.data(), 0, ZOLGetInstance(Host.Block()), 0);
  EXPECT_EQ(Host.Names[ZOL_IONAMES_INPUT_COUNT], 2);
  EXPECT_EQ(Host.Names[ZOL_IONAMES_OUTPUT_COUNT], 1);
  const auto Slot = [&](int Offset) { return reinterpret_cast<const char*>(Host.Names.data() + Offset); };
  EXPECT_STREQ(Slot(ZOL_IONAMES_INPUT_NAMES), "I1");
  // The 60-character name is cut to 40 characters in its slot.
  EXPECT_EQ(std::string(Slot(ZOL_IONAMES_INPUT_NAMES + ZOL_IONAMES_SLOT)), std::string(40, 'x'));
  EXPECT_STREQ(Slot(ZOL_IONAMES_OUTPUT_NAMES), "Ventil \xe4");
  // Nothing after each written name, and no slot beyond the counts.
  EXPECT_EQ(Host.Names[ZOL_IONAMES_INPUT_NAMES + 3], 0xCC);
  // The third input slot lies beyond the count 2 and the second output slot beyond the count 1;
  // both keep the fill.
  EXPECT_EQ(Host.Names[ZOL_IONAMES_INPUT_NAMES + 2 * ZOL_IONAMES_SLOT], 0xCC);
  EXPECT_EQ(Host.Names[ZOL_IONAMES_OUTPUT_NAMES + ZOL_IONAMES_SLOT], 0xCC);
}

TEST_F(PluginTest, NamesQueryWithANilInstanceWritesNothing) {
  std::array<unsigned char, ZOL_IONAMES_SIZE> Names;
  Names.fill(0x5A);
  P.GetNumberOfInputsOutputs2(Names.data(), 0, nullptr, 0);
  // A pointer that is not a library instance is treated like a null instance: nothing is written.
  int Stray = 0;  // not an instance of the library
  P.GetNumberOfInputsOutputs2(Names.data(), 0, &Stray, 0);
  for (const unsigned char Byte : Names) ASSERT_EQ(Byte, 0x5A);
}

// Min and Max are given as text to the property setter; Expected is variable 1 after one step.
struct TScaleCase {
  const char *Min, *Max;
  long double Expected;
};

TEST_F(PluginTest, StepScalesAndClampsTheInputs) {
  THostBlock& Host = NewBlock();
  Set(Host, "NumInputs", "1");
  Set(Host, "Factor1", "2");
  Set(Host, "Offset1", "1");
  ZOLWriteExtended(Host.Inputs.data(), 0, 3);
  // Input 3 scaled: 3 * 2 + 1 = 7, kept by a wide range, cut to 5 by Max 5, and with Min 6 above
  // Max 5 the result is Min, 6.
  const TScaleCase Cases[] = {{"-1e30", "1e30", 7}, {"-1e30", "5", 5}, {"6", "5", 6}};
  for (const auto& C : Cases) {
    Set(Host, "MinValue1", C.Min);
    Set(Host, "MaxValue1", C.Max);
    P.SimulateDLL(2.5L, Host.Block(), Host.Inputs.data(), Host.Outputs.data());
    EXPECT_EQ(P.ZOLDiagGetVariable(Host.Block(), 1), C.Expected) << C.Min << " .. " << C.Max;
    EXPECT_EQ(P.ZOLDiagGetVariable(Host.Block(), 54), 2.5L);
  }
}

TEST_F(PluginTest, OnlyNumOutputsAreWrittenBack) {
  THostBlock& Host = NewBlock();
  Set(Host, "NumOutputs", "2");
  // Variable59 is set too, but with NumOutputs 2 only variables 57 and 58 reach the outputs; every
  // byte from the third value on keeps 0xEE.
  for (const char* Name : {"Variable57", "Variable58", "Variable59"}) Set(Host, Name, "3.5");
  Host.Outputs.fill(0xEE);
  P.SimulateDLL(0, Host.Block(), Host.Inputs.data(), Host.Outputs.data());
  EXPECT_EQ(ZOLReadExtended(Host.Outputs.data(), 0), 3.5L);
  EXPECT_EQ(ZOLReadExtended(Host.Outputs.data(), 1), 3.5L);
  for (std::size_t Byte = 2 * ZOL_EXTENDED_SIZE; Byte < Host.Outputs.size(); ++Byte)
    ASSERT_EQ(Host.Outputs[Byte], 0xEE) << Byte;
}

TEST_F(PluginTest, RefreshRulesDecideWhichStepsRepaint) {
  THostBlock& Host = NewBlock();
  // Each step contributes '1' when RepaintCount changed across the call and '0' otherwise.
  const auto Pattern = [&](int Steps) {
    std::string Result;
    for (int S = 1; S <= Steps; ++S) {
      const std::string Before = Get(Host, "RepaintCount");
      P.SimulateDLL(S, Host.Block(), Host.Inputs.data(), Host.Outputs.data());
      Result += Get(Host, "RepaintCount") != Before ? '1' : '0';
    }
    return Result;
  };
  Set(Host, "RefreshEvery", "3");
  // RefreshEvery 3 repaints on steps 3 and 6 only.
  EXPECT_EQ(Pattern(6), "001001");

  Set(Host, "RefreshEvery", "1");
  Set(Host, "NumInputs", "1");
  Set(Host, "RefreshByInput", "1");
  ZOLWriteExtended(Host.Inputs.data(), 0, -1);
  // With RefreshByInput, input -1 stops every repaint and input 1 lets each step repaint.
  EXPECT_EQ(Pattern(3), "000");
  ZOLWriteExtended(Host.Inputs.data(), 0, 1);
  EXPECT_EQ(Pattern(2), "11");

  // A run over an empty element list has nothing dynamic: steps never repaint.
  P.InitSimulationDLL2(0.1L, Host.Block(), Host.Inputs.data(), Host.Outputs.data());
  EXPECT_EQ(Get(Host, "HasDynamic"), "0");
  EXPECT_EQ(Pattern(3), "000");
  P.EndSimulationDLL2(Host.Block());
}

TEST_F(PluginTest, CountersAdvanceEveryStepAndResetAtRunStart) {
  THostBlock& Host = NewBlock();
  Set(Host, "CounterExpr1", "0.5");
  Set(Host, "CounterLimit1", "1");
  Set(Host, "CounterExpr2", "i51");
  Set(Host, "CounterExpr3", "-1");
  const auto Counters = [&] {
    return std::array<long double, 3>{P.ZOLDiagGetVariable(Host.Block(), 51), P.ZOLDiagGetVariable(Host.Block(), 52),
                                      P.ZOLDiagGetVariable(Host.Block(), 53)};
  };
  using T = std::array<long double, 3>;
  // Worked rows: counter 1 adds 0.5 up to its limit 1, then restarts (0.5, 1, 0, 0.5); counter 2
  // adds variable 51 as it stands after counter 1's advance in the same step (0.5, +1, +0, +0.5);
  // counter 3 falls by 1 each step.
  const T Expected[] = {{0.5L, 0.5L, -1}, {1, 1.5L, -2}, {0, 1.5L, -3}, {0.5L, 2, -4}};
  for (const T& Row : Expected) {
    P.SimulateDLL(0, Host.Block(), Host.Inputs.data(), Host.Outputs.data());
    EXPECT_EQ(Counters(), Row);
  }
  // Run start resets the counters and then performs a first step, so the values equal the first
  // row.
  P.InitSimulationDLL2(0.1L, Host.Block(), Host.Inputs.data(), Host.Outputs.data());
  EXPECT_EQ(Counters(), (T{0.5L, 0.5L, -1})) << "reset, then the first step";
  P.EndSimulationDLL2(Host.Block());
}

TEST_F(PluginTest, RunStateAndTheDialogCall) {
  THostBlock& Host = NewBlock();
  Set(Host, "NumInputs", "1");
  P.InitSimulationDLL2(0.01L, Host.Block(), Host.Inputs.data(), Host.Outputs.data());
  EXPECT_EQ(Get(Host, "SimRunning"), "1");
  EXPECT_EQ(P.ZOLDiagGetVariable(Host.Block(), 51), 1) << "the run starts with a first step";

  Host.Names.fill(0x77);
  P.CallParameterDialogDLL(Host.Block(), Host.Names.data());
  // During a run the dialog is refused with this box and Names keeps its 0x77 fill.
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Simulation l\xc3\xa4uft..."}));
  for (const unsigned char Byte : Host.Names) ASSERT_EQ(Byte, 0x77) << "refused call touched Names";

  P.EndSimulationDLL2(Host.Block());
  EXPECT_EQ(Get(Host, "SimRunning"), "0");
  P.CallParameterDialogDLL(Host.Block(), Host.Names.data());
  // No new box, so the call went ahead; the do-nothing dialog hook leaves it open and it is
  // cancelled, yet Names is still filled.
  EXPECT_EQ(Boxes().size(), 1u) << "not refused once the run ended";
  Boxes().clear();
  EXPECT_EQ(Host.Names[0], 1);
  EXPECT_STREQ(reinterpret_cast<const char*>(Host.Names.data() + ZOL_IONAMES_INPUT_NAMES), "I1");
  EXPECT_EQ(Get(Host, "DesignMode"), "0");
}

// What the dialog hook saw, and what it does to the dialog as a person would.
struct TDialogVisit {
  // Block lets the hook read DesignMode while the dialog is open; PressOk chooses between
  // accepting and leaving the dialog unanswered.
  void* Block = nullptr;
  bool PressOk = true;
  std::string Caption;
  std::string DesignMode;
};

void Type(QWidget* Dialog, const char* Name, const QString& Text) {
  auto* Edit = Dialog->findChild<QLineEdit*>(QLatin1String(Name));
  ASSERT_NE(Edit, nullptr) << Name;
  Edit->setText(Text);
  // setText alone does not emit textEdited, so the signal is raised by hand to act like a user
  // edit.
  emit Edit->textEdited(Text);
}

// Runs while the dialog is open; on a fresh block two steps up and one step up give 2 inputs and 1
// output.
void ConfigureTwoInputs(void* Context, void* Widget) {
  auto& Visit = *static_cast<TDialogVisit*>(Context);
  auto* Dialog = static_cast<QWidget*>(Widget);
  Visit.Caption = Dialog->windowTitle().toStdString();
  char Mode[8] = {};
  Plugin().ZOLDiagGetProperty(Visit.Block, "DesignMode", Mode, sizeof Mode);
  Visit.DesignMode = Mode;
  auto* Inputs = Dialog->findChild<QAbstractSpinBox*>(QStringLiteral("NumInputsEdit"));
  auto* Outputs = Dialog->findChild<QAbstractSpinBox*>(QStringLiteral("NumOutputsEdit"));
  // An ASSERT failure here returns only from the hook; the dialog then stays unanswered.
  ASSERT_TRUE(Inputs && Outputs);
  Inputs->stepBy(1);
  Inputs->stepBy(1);
  Outputs->stepBy(1);
  Type(Dialog, "InputNameEdit", Visit.PressOk ? QStringLiteral("Pegel") : QStringLiteral("verworfen"));
  Type(Dialog, "OutputNameEdit", QStringLiteral("Ventil"));
  if (Visit.PressOk) Dialog->findChild<QAction*>(QStringLiteral("OkAction"))->trigger();
}

TEST_F(PluginTest, CallParameterDialogDLLRunsTheDialogAndFillsTheNamesBuffer) {
  THostBlock& Host = NewBlock();
  TDialogVisit Visit;
  Visit.Block = Host.Block();
  P.ZOLDiagSetDialogHook(&ConfigureTwoInputs, &Visit);
  Host.Names.fill(0x77);
  P.CallParameterDialogDLL(Host.Block(), Host.Names.data());
  EXPECT_EQ(Visit.Caption, "ZOL-Konfigurierung");
  EXPECT_EQ(Visit.DesignMode, "1") << "design mode while the dialog is open";
  EXPECT_EQ(Get(Host, "DesignMode"), "0");
  EXPECT_EQ(Host.Names[ZOL_IONAMES_INPUT_COUNT], 2);
  EXPECT_EQ(Host.Names[ZOL_IONAMES_OUTPUT_COUNT], 1);
  const auto Slot = [&](int Offset, int K) {
    return reinterpret_cast<const char*>(Host.Names.data() + Offset + ZOL_IONAMES_SLOT * K);
  };
  EXPECT_STREQ(Slot(ZOL_IONAMES_INPUT_NAMES, 0), "Pegel");
  EXPECT_STREQ(Slot(ZOL_IONAMES_INPUT_NAMES, 1), "I2");
  // The third input slot lies beyond the count 2 and keeps the 0x77 fill.
  EXPECT_EQ(static_cast<unsigned char>(Slot(ZOL_IONAMES_INPUT_NAMES, 2)[0]), 0x77) << "beyond the count";
  EXPECT_STREQ(Slot(ZOL_IONAMES_OUTPUT_NAMES, 0), "Ventil");
  EXPECT_EQ(Get(Host, "NumInputs"), "2");

  // A dialog that is not accepted changes nothing; the names are filled all the same.
  Visit.PressOk = false;
  // The typed "verworfen" is discarded, so the first name stays "Pegel" after the refill.
  Host.Names.fill(0);
  P.CallParameterDialogDLL(Host.Block(), Host.Names.data());
  EXPECT_EQ(Get(Host, "NumInputs"), "2");
  EXPECT_EQ(Host.Names[ZOL_IONAMES_INPUT_COUNT], 2);
  EXPECT_STREQ(Slot(ZOL_IONAMES_INPUT_NAMES, 0), "Pegel");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(PluginTest, WindowExportsShowMinimizeAndMove) {
  THostBlock& Host = NewBlock();
  const std::string Width = Get(Host, "Width");
  // HideWindowDLL minimizes rather than hides; both calls return 1 for a live block.
  EXPECT_EQ(P.HideWindowDLL(Host.Block()), 1);
  EXPECT_EQ(Get(Host, "Minimized"), "1");
  EXPECT_EQ(P.ShowWindowDLL(Host.Block()), 1);
  EXPECT_EQ(Get(Host, "Minimized"), "0");
  P.SetZOLWindowPos(Host.Block(), 40, 30);
  EXPECT_EQ(Get(Host, "Left"), "40");
  EXPECT_EQ(Get(Host, "Top"), "30");
  // Moving keeps the width and the window stays visible.
  EXPECT_EQ(Get(Host, "Width"), Width);
  EXPECT_EQ(Get(Host, "Visible"), "1");
}

TEST_F(PluginTest, DocumentationOfAnEmptyBlockEndsAtOnce) {
  THostBlock& Host = NewBlock();
  char Line[ZOL_DOC_LINE_SIZE];
  std::memset(Line, 'x', sizeof Line);
  // Index 0 and the negative index -1 both end at once with an empty line.
  EXPECT_EQ(P.WriteParToDocFileDLL(Host.Block(), 0, Line), 0);
  EXPECT_EQ(Line[0], '\0');
  std::memset(Line, 'x', sizeof Line);
  EXPECT_EQ(P.WriteParToDocFileDLL(Host.Block(), -1, Line), 0);
  EXPECT_EQ(Line[0], '\0');
}

TEST_F(PluginTest, AFileThatCannotBeOpenedLeavesTheBlock) {
  THostBlock& Host = NewBlock();
  Set(Host, "NumInputs", "4");
  P.LoadZOLFile(Host.Block(), "/nonexistent/panel.zol");
  // The literal is split because a hex escape keeps consuming hex digits, so "\x96ffnen" would
  // take "ff" into the escape.
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Fehler beim \xc3\x96"
                                               "ffnen der Datei!"}));
  Boxes().clear();
  // The failed load leaves the earlier NumInputs value of 4 in place.
  EXPECT_EQ(Get(Host, "NumInputs"), "4");
}

// Documentation lines from index 0 until the library answers 0.
int DocumentedElements(TPlugin& P, THostBlock& Host) {
  char Line[ZOL_DOC_LINE_SIZE];
  int Count = 0;
  while (P.WriteParToDocFileDLL(Host.Block(), Count, Line) != 0) ++Count;
  return Count;
}

TEST_F(PluginTest, LoadZOLFileAppliesTheConfiguration) {
  THostBlock& Host = NewBlock();
  P.LoadZOLFile(Host.Block(), ZOL_FIXTURE_DIR "/zol/tankpanel.zol");
  EXPECT_EQ(Get(Host, "Caption"), "Zolvanta-Demo");
  EXPECT_EQ(Get(Host, "NumInputs"), "1");
  EXPECT_EQ(Get(Host, "NumOutputs"), "1");
  EXPECT_EQ(DocumentedElements(P, Host), 7);
  P.GetNumberOfInputsOutputs2(Host.Names.data(), 0, ZOLGetInstance(Host.Block()), 0);
  // The fixture's input name comes back with its umlaut as the single Windows-1252 byte 0xFC.
  EXPECT_STREQ(reinterpret_cast<const char*>(Host.Names.data() + ZOL_IONAMES_INPUT_NAMES), "F\xfcllstand");
}

TEST_F(PluginTest, HostFileBlockRoundTripsThroughTheExports) {
  THostBlock& First = NewBlock();
  P.LoadZOLFile(First.Block(), ZOL_FIXTURE_DIR "/zol/tankpanel.zol");
  Set(First, "Variable1", "0.75");
  Set(First, "CounterExpr2", "I1*3");
  FILE* File = std::tmpfile();
  ASSERT_NE(File, nullptr);
  const int Fd = fileno(File);
  P.WriteToFile(Fd, First.Block());
  const char After[] = "host line\r\n";
  // sizeof After - 1 leaves out the terminating zero.
  ASSERT_EQ(write(Fd, After, sizeof After - 1), static_cast<ssize_t>(sizeof After - 1));
  ASSERT_EQ(lseek(Fd, 0, SEEK_SET), 0);

  THostBlock& Second = NewBlock();
  P.ReadFromFile(Fd, Second.Block());
  EXPECT_EQ(Get(Second, "Caption"), "Zolvanta-Demo");
  EXPECT_EQ(Get(Second, "NumInputs"), "1");
  EXPECT_EQ(P.ZOLDiagGetVariable(Second.Block(), 1), 0.75L);
  EXPECT_EQ(Get(Second, "CounterExpr2"), "I1*3");
  EXPECT_EQ(DocumentedElements(P, Second), 7);
  char Rest[32] = {};
  // Exactly the host's line is left to read, so ReadFromFile consumed the block and nothing past
  // it.
  ASSERT_EQ(read(Fd, Rest, sizeof Rest - 1), static_cast<ssize_t>(sizeof After - 1));
  EXPECT_STREQ(Rest, After);  // the host's next line is where the block ended
  std::fclose(File);
}

TEST_F(PluginTest, BlockExportsIgnoreRecordsWithoutALiveInstance) {
  // Never passed to InitUserDLL, so the record holds no instance and all the block exports must
  // ignore it.
  THostBlock Stale;  // never initialised: Instance is 0
  P.SimulateDLL(1, Stale.Block(), Stale.Inputs.data(), Stale.Outputs.data());
  P.InitSimulationDLL2(1, Stale.Block(), Stale.Inputs.data(), Stale.Outputs.data());
  P.EndSimulationDLL2(Stale.Block());
  P.CallParameterDialogDLL(Stale.Block(), Stale.Names.data());
  EXPECT_EQ(P.ShowWindowDLL(Stale.Block()), 0);
  EXPECT_EQ(P.HideWindowDLL(Stale.Block()), 0);
  P.DisposeUserDLL(Stale.Block());
  // Null records are passed to both DisposeUserDLL and InitUserDLL, and neither creates an
  // instance.
  P.DisposeUserDLL(nullptr);
  P.InitUserDLL(nullptr);
  EXPECT_EQ(P.ZOLDiagInstanceCount(), 0);
  THostBlock Empty;
  // Compared with a zeroed block: nothing was written to the record, names, inputs or outputs.
  EXPECT_EQ(std::memcmp(&Stale, &Empty, sizeof Empty), 0) << "a stale record was written";
}

}  // namespace
