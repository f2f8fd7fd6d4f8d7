#include "plugin/library.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <unordered_map>

#include "editor/ytanalyzedialog.h"
#include "platform/windowsystem.h"
#include "runtime/form1.h"
#include "support/familysettings.h"

namespace zol {

namespace {

struct TLibrary {
  // Made on first use for a host without one. It lives until the process ends: Qt's own global
  // data may already be gone when static destructors run, so it is never destroyed.
  std::unique_ptr<QApplication> OwnApplication;
  std::unordered_map<const void*, std::unique_ptr<TForm1>> Instances;
  ZOLWindowId OwnerId = 0;
  QPointer<QWindow> Owner;
  std::unique_ptr<QWindow> ForeignOwner;  // wrapper for an owner window of another process
  QByteArray HostText = "UNKNOWN";
  TDialogDriver DialogDriver;
  bool SettingsRead = false;

  // Runs at process exit. Widgets and the application object cannot be deleted safely then (the
  // host's application object may be gone, Qt's global data too), and the process is ending:
  // whatever the host did not dispose is left to the operating system.
  ~TLibrary() {
    for (auto& Entry : Instances) (void)Entry.second.release();
    (void)ForeignOwner.release();
    (void)OwnApplication.release();
  }
};

TLibrary& Library() {
  static TLibrary Instance;
  return Instance;
}

}  // namespace

bool EnsureApplication() {
  TLibrary& L = Library();
  if (!QCoreApplication::instance()) {
    // Offscreen without a display, and also when the named one cannot be opened: a host's
    // batch run goes on instead of being aborted by Qt.
    ChooseWindowSystem(false);
    static int Argc = 1;
    static char Name[] = "ZOL";
    static char* Argv[] = {Name, nullptr};
    L.OwnApplication = std::make_unique<QApplication>(Argc, Argv);
  }
  if (!L.SettingsRead) {
    L.SettingsRead = true;
    ReadFamilySettings();
    InstallPlotDialogs();  // the analysis button's dialog and the plots' print dialog
  }
  // A host running a QCoreApplication or QGuiApplication cannot show widgets.
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

void PumpEventsForForeignHost() {
  if (Library().OwnApplication) QCoreApplication::processEvents();
}

TForm1* CreateInstance() {
  auto Form = std::make_unique<TForm1>();
  TForm1* Result = Form.get();
  Result->SetOwnerWindow(Library().Owner);
  // The host decides when the program ends, not the closing of a block's window.
  Result->Window()->setAttribute(Qt::WA_QuitOnClose, false);
  Library().Instances.emplace(Result, std::move(Form));
  return Result;
}

void DestroyInstance(TForm1* Instance) { Library().Instances.erase(Instance); }

TForm1* FindInstance(const void* Pointer) {
  if (!Pointer) return nullptr;
  const auto& Instances = Library().Instances;
  const auto Found = Instances.find(Pointer);
  return Found == Instances.end() ? nullptr : Found->second.get();
}

TForm1* InstanceOfBlock(const void* Block) { return Block ? FindInstance(ZOLGetInstance(Block)) : nullptr; }

int InstanceCount() { return static_cast<int>(Library().Instances.size()); }

void SetApplicationOwner(ZOLWindowId Window) {
  TLibrary& L = Library();
  if (Window == L.OwnerId) return;
  L.OwnerId = Window;
  L.Owner = nullptr;
  L.ForeignOwner.reset();
  if (Window != 0) {
    // A Qt host in this process: use its window itself; else wrap the other process's window.
    for (QWindow* Candidate : QGuiApplication::allWindows()) {
      if (Candidate->handle() && Candidate->winId() == static_cast<WId>(Window)) L.Owner = Candidate;
    }
    if (!L.Owner) {
      L.ForeignOwner.reset(QWindow::fromWinId(static_cast<WId>(Window)));
      L.Owner = L.ForeignOwner.get();
    }
  }
  for (auto& Entry : L.Instances) Entry.second->SetOwnerWindow(L.Owner);
}

ZOLWindowId ApplicationOwner() { return Library().OwnerId; }

void SetDialogDriver(TDialogDriver Driver) { Library().DialogDriver = std::move(Driver); }

void RunModalDialog(QDialog& Dialog, const std::function<void()>& Cancel) {
  const TDialogDriver Driver = Library().DialogDriver;  // a copy: the driver may replace itself
  if (!Driver) {
    Dialog.exec();
    return;
  }
  Dialog.show();
  Driver(Dialog);
  if (Dialog.isVisible()) Cancel();
}

void SetHostText(const char* Text) { Library().HostText = QByteArray(Text ? Text : ""); }

const QByteArray& HostText() { return Library().HostText; }

}  // namespace zol
