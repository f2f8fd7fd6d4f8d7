#pragma once

#include <QEvent>
#include <QWidget>

class QAction;
class QMenu;
class QMenuBar;
class QTimer;

namespace zol {

class TForm1;

// The window's private message 2049 (0x801): a size toggle an operator control asks for.
inline constexpr QEvent::Type Msg2049 = static_cast<QEvent::Type>(2049);

class TMsg2049Event : public QEvent {
 public:
  explicit TMsg2049Event(int WParam) : QEvent(Msg2049), WParam(WParam) {}
  int WParam;  // n <= 2000: the height changes by n - 1000, else the width by n - 2000
};

// The client area (below the menu bar): shows the off-screen bitmap and takes the mouse.
class TClientArea : public QWidget {
  Q_OBJECT

 public:
  // Block must outlive the widget (TForm1 owns the window that owns this).
  TClientArea(TForm1& Block, QWidget* Parent);

 protected:
  bool event(QEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void keyReleaseEvent(QKeyEvent* Event) override;

 private:
  TForm1& Block;
};

// The animation window's top-level widget: the main menu (single entry "Hilfe"), the client
// area, the popup menu of design mode and the pause timer. It sees every key of its window
// before the child controls do.
class TAnimationWindow : public QWidget {
  Q_OBJECT

 public:
  // Block must outlive the widget (TForm1 owns both).
  explicit TAnimationWindow(TForm1& Block);
  ~TAnimationWindow() override;

  TClientArea* Client;  // owned as child
  QMenuBar* MainMenu;   // owned as child; hidden unless the help entry is wanted
  QAction* HelpAction;  // "Hilfe"
  QMenu* Popup;         // owned as child
  QTimer* PauseTimer;   // owned as child; 500 ms, single shot

  // Places menu bar and client area; the client takes what the visible menu leaves.
  void LayoutChildren();
  int MenuHeight() const;

 protected:
  bool event(QEvent* Event) override;
  void changeEvent(QEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void keyReleaseEvent(QKeyEvent* Event) override;

 private:
  // True when this delivery of a key event is its first one inside this window.
  bool IsFirstKeyDelivery(QObject* Receiver) const;

  TForm1& Block;
};

}  // namespace zol
