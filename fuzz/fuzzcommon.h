#pragma once

#include <QApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/dialogs.h"

namespace zol::fuzz {

// The elements need an application with widgets (fonts, pictures, the native controls of
// operator elements); message boxes never block.
inline void InitQt() {
  static int Argc = 1;
  static char Name[] = "fuzz";
  static char* Argv[] = {Name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static auto* App = new QApplication(Argc, Argv);  // lives as long as the process
  (void)App;
  SetMessageBoxHandler([](const QString&, const QString&, unsigned) { return static_cast<int>(IDOK); });
  SetBeepHandler([] {});
  // Qt's warnings about hostile names ("Broken filename passed to function") are expected on
  // every other input; they only slowed the run and buried libFuzzer's own lines.
  qInstallMessageHandler([](QtMsgType Type, const QMessageLogContext&, const QString& Message) {
    if (Type == QtCriticalMsg || Type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(Message));
  });
}

// Stops the run with the two texts that should have been equal.
[[noreturn]] inline void Mismatch(const char* What, const QByteArray& First, const QByteArray& Second) {
  std::fprintf(stderr, "%s\n--- first (%lld bytes)\n%s\n--- second (%lld bytes)\n%s\n", What,
               static_cast<long long>(First.size()), First.constData(), static_cast<long long>(Second.size()),
               Second.constData());
  std::abort();
}

}  // namespace zol::fuzz
