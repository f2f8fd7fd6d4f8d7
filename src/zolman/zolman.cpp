/*
 * Tracks application windows in two ways: a list of weak pointers used to raise a window by its
 * caption, and an always-on-top tool window listing entries that restore their window when
 * activated. All state lives in one static TManagerState. InitZOLManager creates the manager
 * window, AddZOLFormMan fills it, and removing the last entry destroys it while keeping its
 * position for the next creation. Its visibility is exchanged as bit flags, and a dialog may hide
 * it temporarily through HideZOLManForm and ShowZOLManForm. The exported functions use C linkage.
 */
#include "zolman/zolman.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Bits of GetZOLManFormState; SetZOLManFormState reads only the low seven bits.
constexpr std::int32_t StateShown = 1;
constexpr std::int32_t StateMinimized = 2;
constexpr std::int32_t StateHeldByDialog = 4;
constexpr std::int32_t StateMask = 0x7F;

// Role of a list entry that holds its window.
constexpr int WindowRole = Qt::UserRole + 1;

class TZOLManWindow : public QWidget {
 public:
  // Qt::Tool with stay-on-top keeps the list above the windows it lists.
  TZOLManWindow() : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("ZOL-Fenster"));
    auto* Layout = new QVBoxLayout(this);  // owned by this widget
    Layout->setContentsMargins(2, 2, 2, 2);
    List = new QListWidget(this);  // owned by this widget
    Layout->addWidget(List);
    resize(180, 200);
    QObject::connect(List, &QListWidget::itemActivated, this, [](QListWidgetItem* Item) {
      // The entry holds the raw window pointer. AddZOLFormMan removes entries when their window is
      // destroyed, so activation only sees live windows.
      if (auto* Target = Item->data(WindowRole).value<QWidget*>()) {
        Target->showNormal();
        Target->raise();
        Target->activateWindow();
      }
    });
  }

  // Matches by pointer with a linear scan and returns null when the window is not listed.
  QListWidgetItem* Find(const QWidget* Window) const {
    for (int Row = 0; Row < List->count(); ++Row) {
      if (List->item(Row)->data(WindowRole).value<QWidget*>() == Window) return List->item(Row);
    }
    return nullptr;
  }

  QListWidget* List;
};

struct TManagerState {
  // QPointer turns null when its window is destroyed, and Prune then drops it.
  std::vector<QPointer<QWidget>> Forms;    // known by caption
  std::unique_ptr<TZOLManWindow> Manager;  // exists between InitZOLManager and its last entry
  std::unique_ptr<QWindow> ForeignOwner;   // owner wrapper for a window of another process
  std::optional<QPoint> Position;          // kept across destruction of the manager window
  bool HeldByDialog = false;

  // Runs at process exit, when the application object and Qt's global data may already be gone:
  // widgets cannot be deleted safely then, and the process is ending anyway.
  ~TManagerState() {
    (void)Manager.release();
    (void)ForeignOwner.release();
  }
};

TManagerState& State() {
  static TManagerState Instance;
  return Instance;
}

void Prune() {
  auto& Forms = State().Forms;
  std::erase_if(Forms, [](const QPointer<QWidget>& Form) { return Form.isNull(); });
}

// An id of 0 means no owner. A window of this process with that native id is used directly; any
// other id is wrapped, and the wrapper replaces the previous one in the state.
QWindow* OwnerFor(std::uintptr_t Id) {
  if (Id == 0) return nullptr;
  for (QWindow* Window : QGuiApplication::allWindows()) {
    if (Window->handle() && Window->winId() == static_cast<WId>(Id)) return Window;
  }
  State().ForeignOwner.reset(QWindow::fromWinId(static_cast<WId>(Id)));
  return State().ForeignOwner.get();
}

void DestroyManager() {
  auto& S = State();
  if (!S.Manager) return;
  // Saved so that a later InitZOLManager reopens the window at the same place.
  S.Position = S.Manager->pos();
  S.Manager.reset();
  // A newly created manager starts out not held by a dialog.
  S.HeldByDialog = false;
}

}  // namespace

extern "C" {

void AddZOLForm(QWidget* Window) {
  if (!Window) return;
  Prune();
  // Adding a window already known is a no-op.
  for (const auto& Form : State().Forms)
    if (Form == Window) return;
  State().Forms.emplace_back(Window);
}

void RemoveZOLForm(QWidget* Window) {
  // Dead entries are dropped on the same pass.
  std::erase_if(State().Forms, [Window](const QPointer<QWidget>& Form) { return Form.isNull() || Form == Window; });
}

void ShowZOLForm(const char* Name) {
  if (!Name) return;
  Prune();
  const QString Caption = QString::fromUtf8(Name);
  for (const auto& Form : State().Forms) {
    // Prune has just run, so Form is not null. Only the first window with that exact caption is
    // restored and raised.
    if (Form->windowTitle() == Caption) {
      Form->showNormal();
      Form->raise();
      return;
    }
  }
}

void InitZOLManager(std::uintptr_t Owner) {
  auto& S = State();
  if (!S.Manager) {
    S.Manager = std::make_unique<TZOLManWindow>();
    // Restores the position saved when the manager was destroyed, or given by SetZOLManWindowPos_.
    if (S.Position) S.Manager->move(*S.Position);
  }
  if (QWindow* OwnerWindow = OwnerFor(Owner)) {
    // winId() forces a native window, so windowHandle() is no longer null and can take a transient
    // parent.
    S.Manager->winId();
    if (QWindow* Handle = S.Manager->windowHandle()) Handle->setTransientParent(OwnerWindow);
  }
  // While a dialog holds the manager, it stays hidden until ShowZOLManForm.
  if (!S.HeldByDialog) S.Manager->show();
}

void AddZOLFormMan(QWidget* Window) {
  auto& S = State();
  // Without a manager the call is ignored, and a window already listed is not added twice.
  if (!Window || !S.Manager || S.Manager->Find(Window)) return;
  auto* Item = new QListWidgetItem(Window->windowTitle(), S.Manager->List);  // owned by the list
  Item->setData(WindowRole, QVariant::fromValue(Window));
  // A window destroyed without RemoveZOLFormMan must not stay listed.
  QObject::connect(Window, &QObject::destroyed, S.Manager.get(), [Window] { RemoveZOLFormMan(Window); });
}

void RemoveZOLFormMan(QWidget* Window) {
  auto& S = State();
  if (!S.Manager) return;
  if (QListWidgetItem* Item = S.Manager->Find(Window)) {
    // Disconnecting first keeps a later destroyed signal from removing the window a second time.
    QObject::disconnect(Window, &QObject::destroyed, S.Manager.get(), nullptr);
    delete Item;  // removes it from the list
  }
  // An empty list destroys the manager, even when Window was not listed.
  if (S.Manager->List->count() == 0) DestroyManager();
}

void SetZOLFormCaption(QWidget* Window) {
  auto& S = State();
  if (!Window || !S.Manager) return;
  if (QListWidgetItem* Item = S.Manager->Find(Window)) Item->setText(Window->windowTitle());
}

QWidget* GetZOLManForm() { return State().Manager.get(); }

std::int32_t GetZOLManFormState() {
  const auto& S = State();
  if (!S.Manager) return 0;
  std::int32_t Result = 0;
  // Being held by a dialog counts as shown, so the state survives hide and show round trips.
  if (S.Manager->isVisible() || S.HeldByDialog) Result |= StateShown;
  if (S.Manager->isMinimized()) Result |= StateMinimized;
  if (S.HeldByDialog) Result |= StateHeldByDialog;
  return Result;
}

void SetZOLManFormState(std::int32_t Value) {
  auto& S = State();
  if (!S.Manager) return;
  const std::int32_t Bits = Value & StateMask;
  // The held bit is adopted as given. Shown without it restores minimized or normal; shown with it
  // leaves the window hidden until ShowZOLManForm.
  S.HeldByDialog = (Bits & StateHeldByDialog) != 0;
  if ((Bits & StateShown) == 0) {
    S.Manager->hide();
  } else if (!S.HeldByDialog) {
    if (Bits & StateMinimized)
      S.Manager->showMinimized();
    else
      S.Manager->showNormal();
  }
}

void HideZOLManForm() {
  auto& S = State();
  // Only a visible manager is hidden and marked held, so ShowZOLManForm reopens only what was
  // hidden here.
  if (!S.Manager || !S.Manager->isVisible()) return;
  S.HeldByDialog = true;
  S.Manager->hide();
}

void ShowZOLManForm() {
  auto& S = State();
  // Only a manager that a dialog holds is shown again.
  if (!S.Manager || !S.HeldByDialog) return;
  S.HeldByDialog = false;
  S.Manager->show();
}

void SetZOLManWindowPos_(std::int32_t A, std::int32_t B) {
  auto& S = State();
  // The position is kept even without a manager and applies when one is next created.
  S.Position = QPoint(A, B);
  if (S.Manager) S.Manager->move(A, B);
}
}
