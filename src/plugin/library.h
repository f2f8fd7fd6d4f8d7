#pragma once

// Library-wide state of the plug-in: the Qt application (made on first use for hosts without
// one), the live instances, the owner window of all our windows, and the host text.

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <memory>

#include "zol/plugin.h"

class QDialog;

namespace zol {

class TForm1;

// Creates the Qt application object when the host has none (a plain C host), on the offscreen
// platform when no display is configured, and reads the library-wide settings once. False when
// the host's application object cannot show widgets (a QCoreApplication): no block can be made.
bool EnsureApplication();

// Runs pending Qt events when the library made the application itself: such a host has no event
// loop, so its windows would otherwise never appear or react.
void PumpEventsForForeignHost();

// Creates an instance owned by the library and returns it.
TForm1* CreateInstance();
// Destroys an instance created by CreateInstance.
void DestroyInstance(TForm1* Instance);
// The live instance Pointer points to, or nullptr for anything else.
TForm1* FindInstance(const void* Pointer);
// The live instance stored in a HostBlock, or nullptr.
TForm1* InstanceOfBlock(const void* Block);
int InstanceCount();

// Makes the host's native window the owner of every window of the library; setting the same
// window again does nothing, 0 clears it.
void SetApplicationOwner(ZOLWindowId Window);
ZOLWindowId ApplicationOwner();

// What runs the configuration dialog once it is shown modally: nothing (the dialog's own event
// loop decides) unless a test host installed a function that drives the dialog and returns.
using TDialogDriver = std::function<void(QDialog& Dialog)>;
void SetDialogDriver(TDialogDriver Driver);
// Runs Dialog modally: exec(), or, with a driver installed, shown modally, handed to the driver,
// and cancelled if the driver left it open. Never blocks while a driver is installed.
void RunModalDialog(QDialog& Dialog, const std::function<void()>& Cancel);

void SetHostText(const char* Text);
const QByteArray& HostText();

}  // namespace zol
