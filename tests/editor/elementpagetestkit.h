#pragma once

// The element tab's tests: the dialog with the tab "Grafik- und Bedienelemente" in front and the
// ways a user reaches its grids, the palette and the window.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QWindow>

#include "editor/elementpage.h"
#include "editortestkit.h"

namespace zol {

class ElementPageTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    QFile::remove(QDir(QDir::tempPath()).filePath(QStringLiteral("ZOL.TMP")));
  }
  void TearDown() override {
    QFile::remove(QDir(QDir::tempPath()).filePath(QStringLiteral("ZOL.TMP")));
    EditorTest::TearDown();
  }

  // The dialog with the tab "Grafik- und Bedienelemente" in front.
  TForm2& OpenPage() {
    TForm2& D = OpenDialog();
    D.ShowElementPage();
    return D;
  }
  TElementListPage& Page() const { return *Dialog->ElementPage(); }
  QTableWidget* Elements() const { return Page().ElementGrid(); }
  QTableWidget* Properties() const { return Page().PropertyGrid(); }
  static QString Cell(QTableWidget* Grid, int GridRow, int Col) {
    const QTableWidgetItem* Item = Grid->item(GridRow - 1, Col);
    return Item ? Item->text() : QString();
  }
  QStringList Keywords() const {
    QStringList List;
    for (const auto& E : Block->Elements) List << E->Keyword();
    return List;
  }
  QStringList Comments() const {
    QStringList List;
    for (const auto& E : Block->Elements) List << E->Comment;
    return List;
  }
  // A click into a grid cell as the user makes it (through the window, so that the modifiers
  // are those of the click).
  static void ClickCell(QTableWidget* Grid, int GridRow, int Col, Qt::KeyboardModifiers Mods = {}) {
    const QRect Cell = Grid->visualRect(Grid->model()->index(GridRow - 1, Col));
    QWidget* Viewport = Grid->viewport();
    const QPoint At = Viewport->mapTo(Viewport->window(), Cell.center());
    QTest::mouseClick(Viewport->window()->windowHandle(), Qt::LeftButton, Mods, At);
  }
  // A drag on the window from (X1, Y1) to (X2, Y2) in a few moves, the left button held.
  void DragWindow(int X1, int Y1, int X2, int Y2, Qt::KeyboardModifiers Mods = {}) {
    QWidget* Client = Block->ClientArea();
    QWindow* Window = Client->window()->windowHandle();
    const auto At = [Client](int X, int Y) { return Client->mapTo(Client->window(), QPoint(X, Y)); };
    QTest::mousePress(Window, Qt::LeftButton, Mods, At(X1, Y1));
    for (int K = 1; K <= 4; ++K) QTest::mouseMove(Window, At(X1 + (X2 - X1) * K / 4, Y1 + (Y2 - Y1) * K / 4));
    QTest::mouseRelease(Window, Qt::LeftButton, Mods, At(X2, Y2));
  }
  void ClickWindow(int X, int Y, Qt::KeyboardModifiers Mods = {}) {
    QWidget* Client = Block->ClientArea();
    const QPoint At = Client->mapTo(Client->window(), QPoint(X, Y));
    QTest::mouseClick(Client->window()->windowHandle(), Qt::LeftButton, Mods, At);
  }
  // The cell editor open in Grid (closed ones may still be waiting for their deletion).
  static QLineEdit* OpenEditor(QTableWidget* Grid) {
    for (QLineEdit* Editor : Grid->viewport()->findChildren<QLineEdit*>()) {
      if (Editor->isVisible()) return Editor;
    }
    return nullptr;
  }
  // Types Text into the value cell of property row PropRow and presses Enter.
  void TypeValue(int PropRow, const QString& Text) {
    Properties()->setCurrentCell(PropRow - 1, 1);
    if (!IsEditingCell(Properties())) Properties()->editItem(Properties()->item(PropRow - 1, 1));
    QLineEdit* Editor = OpenEditor(Properties());
    ASSERT_NE(Editor, nullptr) << "no editor for row " << PropRow;
    Editor->selectAll();
    QTest::keyClicks(Editor, Text);
    QTest::keyClick(Editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the editor hands its text on after the key
  }
  void Drop(const char* MimeType, int Number, int GridRow) {
    QMimeData Data;
    Data.setData(QLatin1String(MimeType), QByteArray::number(Number));
    QWidget* Viewport = Elements()->viewport();
    const QPoint At = Elements()->visualRect(Elements()->model()->index(GridRow - 1, 0)).center();
    QDragEnterEvent Enter(At, Qt::CopyAction | Qt::MoveAction, &Data, Qt::LeftButton, {});
    QApplication::sendEvent(Viewport, &Enter);
    ASSERT_TRUE(Enter.isAccepted());
    QDropEvent Dropped(At, Qt::CopyAction | Qt::MoveAction, &Data, Qt::LeftButton, {});
    QApplication::sendEvent(Viewport, &Dropped);
  }
  // Five rectangles side by side, commented "R1" … "R5".
  void FiveRects() {
    for (int K = 1; K <= 5; ++K) AddElement(RectLine(10 + 40 * (K - 1), 40, 20, 20, QStringLiteral("R%1").arg(K)));
  }
  QPushButton* Command(const char* Name) const { return Find<QPushButton>(Name); }
  QRgb Pixel(int X, int Y) const { return Block->OffscreenBitmap().pixel(X, Y) & 0xFFFFFF; }
};

}  // namespace zol
