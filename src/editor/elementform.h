#pragma once

#include <QToolButton>
#include <QWidget>
#include <functional>
#include <vector>

class QPushButton;
class QTabWidget;

namespace zol {

class TForm1;

// A palette button: a click adds an element of its palette number, dragging it onto the element
// grid inserts one there.
class TPaletteButton : public QToolButton {
 public:
  TPaletteButton(int Number, QWidget* Parent);
  int Number() const { return PaletteNumber; }
  // Runs when a drag of the button has ended (the element grid stops its scrolling).
  std::function<void()> DragEnded;

 protected:
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void nextCheckState() override {}

 private:
  int PaletteNumber;
  bool Dragging = false;
};

// The element palette "Grafik- und Bedienelemente": a tool window with six pages of buttons, one
// per element type and ready-made animation, each with the type's hint and a picture drawn by
// the element itself, and the button "Konfigurierungsdialog anzeigen".
class TElementForm : public QWidget {
  Q_OBJECT

 public:
  // The page numbers of the buttons, page by page, in their order.
  static const std::vector<std::vector<int>>& PageNumbers();
  static const char* const PageNames[6];

  // Block lends its bitmap libraries to the pictures. Parent is the configuration dialog.
  TElementForm(TForm1& Block, QWidget* Parent);

  // A click on a button: the dialog adds the element.
  std::function<void(int Number)> ElementClicked;
  // "Konfigurierungsdialog anzeigen".
  std::function<void()> ShowDialog;
  // The end of a drag of any button.
  std::function<void()> DragEnded;

  QTabWidget* Pages() const { return Tabs; }
  int ActivePage() const;
  void SetActivePage(int Page);
  // The button of a palette number; nullptr when there is none.
  TPaletteButton* Button(int Number) const;

 private:
  QTabWidget* Tabs;
  QPushButton* DialogButton;
  std::vector<TPaletteButton*> Buttons;  // owned by the pages
};

}  // namespace zol
