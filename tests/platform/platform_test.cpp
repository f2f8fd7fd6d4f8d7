/*
 * Checks the platform layer's small conversions and hooks by asserting on the values it returns.
 * Colours are packed with red in the lowest byte, and Qt key codes are mapped to numeric
 * virtual-key codes. Message boxes and beeps go through handlers that a test can swap in and then
 * restore. The program folder is taken from the running binary.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/colors.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/vkeys.h"

namespace zol {
namespace {

// Worked example: 0x00336699 splits into red 0x99 (lowest byte), green 0x66 and blue 0x33, and
// packing those three gives the same number back; RGBToColorRef(255, 0, 0) is therefore just 255.
TEST(ColorsTest, ColorRefIsBlueGreenRed) {
  const QColor C = ColorRefToQColor(0x00336699);
  EXPECT_EQ(C.red(), 0x99);
  EXPECT_EQ(C.green(), 0x66);
  EXPECT_EQ(C.blue(), 0x33);
  EXPECT_EQ(QColorToColorRef(QColor(0x99, 0x66, 0x33)), 0x00336699);
  EXPECT_EQ(QColorToColorRef(ColorRefToQColor(16777215)), 16777215);
  EXPECT_EQ(RGBToColorRef(255, 0, 0), 255);
}

// Letters and digits keep their character codes (A is 65, 0 is 48), and F1 to F24 run from 112 to
// 135. With the keypad modifier, 5 becomes 101 and the operators get their own codes, but keypad
// Home stays 36. A plain Key_Plus and Key_unknown give 0.
TEST(VirtualKeysTest, QtKeysMapToWindowsNumbers) {
  const struct {
    int QtKey;
    Qt::KeyboardModifiers Modifiers;
    int Expected;
  } Cases[] = {
      {Qt::Key_A, Qt::NoModifier, 65},
      {Qt::Key_Z, Qt::ShiftModifier, 90},
      {Qt::Key_0, Qt::NoModifier, 48},
      {Qt::Key_9, Qt::NoModifier, 57},
      {Qt::Key_F1, Qt::NoModifier, 112},
      {Qt::Key_F24, Qt::NoModifier, 135},
      {Qt::Key_Left, Qt::NoModifier, 37},
      {Qt::Key_Down, Qt::NoModifier, 40},
      {Qt::Key_Return, Qt::NoModifier, 13},
      {Qt::Key_Enter, Qt::KeypadModifier, 13},
      {Qt::Key_Escape, Qt::NoModifier, 27},
      {Qt::Key_Space, Qt::NoModifier, 32},
      {Qt::Key_Tab, Qt::NoModifier, 9},
      {Qt::Key_Backspace, Qt::NoModifier, 8},
      {Qt::Key_Delete, Qt::NoModifier, 46},
      {Qt::Key_Insert, Qt::NoModifier, 45},
      {Qt::Key_Home, Qt::NoModifier, 36},
      {Qt::Key_End, Qt::NoModifier, 35},
      {Qt::Key_PageUp, Qt::NoModifier, 33},
      {Qt::Key_PageDown, Qt::NoModifier, 34},
      {Qt::Key_Shift, Qt::NoModifier, 16},
      {Qt::Key_Control, Qt::NoModifier, 17},
      {Qt::Key_Alt, Qt::NoModifier, 18},
      {Qt::Key_5, Qt::KeypadModifier, 101},
      {Qt::Key_Plus, Qt::KeypadModifier, 107},
      {Qt::Key_Minus, Qt::KeypadModifier, 109},
      {Qt::Key_Asterisk, Qt::KeypadModifier, 106},
      {Qt::Key_Slash, Qt::KeypadModifier, 111},
      {Qt::Key_Period, Qt::KeypadModifier, 110},
      {Qt::Key_Home, Qt::KeypadModifier, 36},
      {Qt::Key_Plus, Qt::NoModifier, 0},
      {Qt::Key_unknown, Qt::NoModifier, 0},
  };
  // Streaming the Qt key names the failing row, because the loop stops nowhere and every mismatch
  // is reported.
  for (const auto& C : Cases) EXPECT_EQ(QtKeyToVirtualKey(C.QtKey, C.Modifiers), C.Expected) << C.QtKey;
}

TEST(DialogsTest, HandlerAnswersAndRecords) {
  QString Seen;
  unsigned SeenFlags = 0;
  // The handler answers IDNO without showing anything, so MessageBox's result must be the
  // handler's answer, and the text and flags it records must arrive unchanged.
  const auto Previous = SetMessageBoxHandler([&](const QString& Text, const QString&, unsigned Flags) {
    Seen = Text;
    SeenFlags = Flags;
    return static_cast<int>(IDNO);
  });
  EXPECT_EQ(MessageBox(QStringLiteral("Simulation läuft..."), QString(), MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(Seen, QStringLiteral("Simulation läuft..."));
  EXPECT_EQ(SeenFlags, static_cast<unsigned>(MB_YESNO | MB_ICONQUESTION));
  // The handler captures Seen and SeenFlags by reference, and they die when the test ends, so the
  // previous handler has to be put back before then.
  SetMessageBoxHandler(Previous);

  int Beeps = 0;
  const auto PreviousBeep = SetBeepHandler([&] { ++Beeps; });
  Beep();
  Beep();
  EXPECT_EQ(Beeps, 2);
  SetBeepHandler(PreviousBeep);
}

// Comparing QDir objects rather than path strings checks that both name the folder holding the
// test executable.
TEST(PathsTest, ProgramFolderIsTheTestBinaryFolder) {
  EXPECT_EQ(QDir(ProgramFolder()), QFileInfo(QCoreApplication::applicationFilePath()).absoluteDir());
}

}  // namespace
}  // namespace zol
