#pragma once

// Shared helpers of the support tests: recorded message boxes and counted beeps.
#include <QString>
#include <vector>

#include "platform/dialogs.h"

namespace zol::testing {

struct TShownBox {
  QString Text;
  QString Caption;
  unsigned Flags = 0;
};

// Records every message box and beep while it lives; restores the previous handlers after.
class TDialogRecorder {
 public:
  TDialogRecorder() {
    OldBox = SetMessageBoxHandler([this](const QString& Text, const QString& Caption, unsigned Flags) {
      Boxes.push_back({Text, Caption, Flags});
      return static_cast<int>(IDOK);
    });
    OldBeep = SetBeepHandler([this] { ++Beeps; });
  }
  ~TDialogRecorder() {
    SetMessageBoxHandler(OldBox);
    SetBeepHandler(OldBeep);
  }
  TDialogRecorder(const TDialogRecorder&) = delete;
  TDialogRecorder& operator=(const TDialogRecorder&) = delete;

  std::vector<TShownBox> Boxes;
  int Beeps = 0;

 private:
  TMessageBoxHandler OldBox;
  TBeepHandler OldBeep;
};

}  // namespace zol::testing
