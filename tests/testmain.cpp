// Common main of the test programs: a QApplication on the offscreen platform, and message
// boxes and beeps that never block but fail the test unless a test expects them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "platform/dialogs.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // A temporary folder of its own: CTest runs test programs side by side, and some files there
  // have fixed names (the element clipboard "ZOL.TMP").
  QTemporaryDir Temporary;
  if (Temporary.isValid()) qputenv("TMPDIR", Temporary.path().toLocal8Bit());
  QApplication App(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  zol::SetMessageBoxHandler([](const QString& Text, const QString&, unsigned) {
    ADD_FAILURE() << "unexpected message box: " << Text.toStdString();
    return static_cast<int>(zol::IDOK);
  });
  return RUN_ALL_TESTS();
}
