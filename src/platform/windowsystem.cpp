#include "platform/windowsystem.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QList>

namespace zol {

namespace {

bool DisplayWanted = false;  // a display was named, and no text-only command runs

bool DisplayNamed() {
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace

void ChooseWindowSystem(bool Headless) {
  QByteArray Platforms = qgetenv("QT_QPA_PLATFORM");
  DisplayWanted = false;
  if (Headless || (Platforms.isEmpty() && !DisplayNamed())) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return;
  }
  if (Platforms.isEmpty()) Platforms = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "xcb" : "wayland;xcb";
  const QList<QByteArray> Names = Platforms.split(';');
  DisplayWanted = Names.first() != "offscreen" && Names.first() != "minimal";
  // Qt tries a ';'-separated list in order: a display that cannot be opened is passed over.
  if (!Names.contains("offscreen")) Platforms += ";offscreen";
  qputenv("QT_QPA_PLATFORM", Platforms);
}

bool HasScreen() {
  const QString Platform = QGuiApplication::platformName();
  return Platform != QLatin1String("offscreen") && Platform != QLatin1String("minimal");
}

QString UnreachableDisplay() {
  if (!DisplayWanted || HasScreen()) return {};
  if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return qEnvironmentVariable("WAYLAND_DISPLAY");
  if (!qEnvironmentVariableIsEmpty("DISPLAY")) return qEnvironmentVariable("DISPLAY");
  return qEnvironmentVariable("QT_QPA_PLATFORM").section(QLatin1Char(';'), 0, 0);
}

}  // namespace zol
