#pragma once

#include <QWidget>

namespace zol {

class TForm1;

// The animation window's widget: a top-level window that shows its block's off-screen bitmap.
// Painting of elements, the design grid, menus and mouse handling join here later; the block
// state and the step stay in TForm1.
class TAnimationWindow : public QWidget {
  Q_OBJECT

 public:
  // Block must outlive the widget (TForm1 owns both).
  explicit TAnimationWindow(TForm1& Block);

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  TForm1& Block;
};

}  // namespace zol
