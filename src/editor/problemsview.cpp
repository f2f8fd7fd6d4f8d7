#include "editor/problemsview.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "core/expr/expression.h"
#include "editor/elementpage.h"
#include "editor/form2.h"
#include "platform/fpenv.h"
#include "runtime/form1.h"
#include "runtime/selection.h"

namespace zol {
namespace {

enum TColumn : int { ColRow, ColKeyword, ColComment, ColProperty, ColValue, ColReason, ColumnCount };

// The tool bar's picture: a warning triangle, drawn like the dialog's other tool pictures.
QIcon ProblemsIcon() {
  QIcon Icon;
  for (const int Size : {20, 40}) {
    QPixmap Pixmap(Size, Size);
    Pixmap.fill(Qt::transparent);
    QPainter P(&Pixmap);
    P.setRenderHint(QPainter::Antialiasing);
    P.scale(Size / 20.0, Size / 20.0);
    P.setPen(QPen(QColor(40, 40, 40), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    P.setBrush(QColor(250, 200, 40));
    P.drawPolygon(QPolygonF({{10, 2.5}, {18, 17}, {2, 17}}));
    P.setPen(Qt::NoPen);
    P.setBrush(QColor(40, 40, 40));
    P.drawRect(QRectF(9, 7, 2, 5.5));
    P.drawEllipse(QRectF(9, 13.5, 2, 2));
    P.end();
    Icon.addPixmap(Pixmap);
  }
  return Icon;
}

QTableWidgetItem* Cell(const QString& Text) {
  auto* Item = new QTableWidgetItem(Text);  // owned by the table it is put into
  Item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  Item->setToolTip(Text);
  return Item;
}

}  // namespace

TProblemsView::TProblemsView(TForm1& Owner, TForm2& ConfigDialog)
    : QWidget(&ConfigDialog, Qt::Tool),
      Block(Owner),
      Dialog(ConfigDialog),
      List(new QTableWidget(this)),
      Summary(new QLabel(this)) {
  setObjectName(QStringLiteral("TProblemsView"));
  setWindowTitle(QStringLiteral("Probleme"));
  auto* Layout = new QVBoxLayout(this);  // owned by the window
  Layout->setContentsMargins(4, 4, 4, 4);
  List->setObjectName(QStringLiteral("ProblemsList"));
  List->setColumnCount(ColumnCount);
  List->setHorizontalHeaderLabels({QStringLiteral("Zeile"), QStringLiteral("Elementtyp"), QStringLiteral("Comment"),
                                   QStringLiteral("Eigenschaft"), QStringLiteral("Wert"), QStringLiteral("Problem")});
  List->verticalHeader()->hide();
  List->setEditTriggers(QAbstractItemView::NoEditTriggers);
  List->setSelectionBehavior(QAbstractItemView::SelectRows);
  List->setSelectionMode(QAbstractItemView::SingleSelection);
  List->setWordWrap(false);
  List->horizontalHeader()->setStretchLastSection(true);
  List->verticalHeader()->setDefaultSectionSize(List->fontMetrics().height() + 6);
  const int Widths[ColumnCount] = {44, 80, 140, 110, 120, 260};
  for (int C = 0; C < ColumnCount; ++C) List->setColumnWidth(C, Widths[C]);
  List->installEventFilter(this);
  Summary->setObjectName(QStringLiteral("ProblemsSummary"));
  Layout->addWidget(List, 1);
  Layout->addWidget(Summary);
  resize(800, 240);
  // After the double click is over: the dialog then keeps the focus the jump gives it.
  connect(List, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& Index) {
    QTimer::singleShot(0, this, [this, Row = Index.row()] { GoToProblem(Row); });
  });

  if (auto* Bar = Dialog.findChild<QToolBar*>(QStringLiteral("ToolBar"))) {
    Toggle = new QAction(ProblemsIcon(), QStringLiteral("Probleme"), Bar);  // owned by the tool bar
    Toggle->setObjectName(QStringLiteral("ProblemsAction"));
    Toggle->setToolTip(QStringLiteral("Probleme"));
    Toggle->setCheckable(true);
    const QList<QAction*> Actions = Bar->actions();
    const auto After = std::find_if(Actions.begin(), Actions.end(), [](const QAction* A) {
      return A->objectName() == QLatin1String("IOWindowAction");
    });
    QAction* Before = After != Actions.end() && After + 1 != Actions.end() ? *(After + 1) : nullptr;
    Bar->insertAction(Before, Toggle);
    connect(Toggle, &QAction::triggered, this, [this](bool Down) {
      setVisible(Down);
      if (Down) {
        raise();
        activateWindow();
      }
    });
  }
  Dialog.installEventFilter(this);
  Fill();
}

void TProblemsView::Refresh() {
  if (!isVisible()) return;
  const TFloatingPointScope FloatingPoint;
  Found = CheckPanel(Block.Elements, Block.Variables);
  Fill();
}

void TProblemsView::Fill() {
  List->setRowCount(0);
  List->setRowCount(static_cast<int>(Found.size()));
  for (int R = 0; R < static_cast<int>(Found.size()); ++R) {
    const TPanelProblem& P = Found[static_cast<std::size_t>(R)];
    List->setItem(R, ColRow, Cell(QString::number(P.ElementRow)));
    List->setItem(R, ColKeyword, Cell(P.Keyword));
    List->setItem(R, ColComment, Cell(P.Comment));
    List->setItem(R, ColProperty, Cell(P.Property));
    List->setItem(R, ColValue, Cell(P.Text));
    List->setItem(R, ColReason, Cell(ProblemReason(P)));
  }
  const int Count = static_cast<int>(Found.size());
  const QString Counted = Count == 0   ? QStringLiteral("Keine Probleme")
                          : Count == 1 ? QStringLiteral("1 Problem")
                                       : QStringLiteral("%1 Probleme").arg(Count);
  Summary->setText(Counted + QStringLiteral(" (ausgewertet mit den aktuellen Signalwerten)"));
}

bool TProblemsView::GoToProblem(int Index) {
  if (Index < 0 || Index >= static_cast<int>(Found.size())) return false;
  const TPanelProblem Problem = Found[static_cast<std::size_t>(Index)];
  if (Problem.ElementRow > Block.ElementCount()) return false;
  Dialog.ShowConfigDialog();
  Dialog.ShowElementPage();
  TElementListPage* Page = Dialog.ElementPage();
  // The element left behind takes its values back, as a row change does; a rejected value
  // keeps the user there (the dialog reports it and shows its cell).
  if (Page->CurrentRow() != Problem.ElementRow) {
    try {
      Page->ReadBackCurrentElement();
    } catch (const ECheckError& Error) {
      Dialog.ReportValidationError(Error);
      return false;
    }
  }
  // Shown without a preview: a text that does not compile would be rejected by the preview's
  // read-back before the user had a chance to mend it, and the list would be made anew under
  // the double click.
  Page->ShowFailure(Problem.ElementRow, Problem.PropertyRow);
  SetPrimaryRow(Block.Elements, Problem.ElementRow);
  ApplyRowSelection(Block.Elements, Problem.ElementRow, false, false);
  Block.Repaint();
  // A window that is not active yet drops the cell's editor when the desktop activates it:
  // the cell is opened again then.
  if (!Dialog.isActiveWindow()) PendingCell = {Problem.ElementRow, Problem.PropertyRow};
  return true;
}

bool TProblemsView::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == List && Event->type() == QEvent::KeyPress) {
    const int Key = static_cast<QKeyEvent*>(Event)->key();
    if ((Key == Qt::Key_Return || Key == Qt::Key_Enter) && List->currentRow() >= 0) {
      GoToProblem(List->currentRow());
      return true;
    }
  }
  if (Watched == &Dialog && Event->type() == QEvent::WindowActivate && PendingCell.first > 0) {
    QTimer::singleShot(0, this, [this, Cell = PendingCell] {
      TElementListPage* Page = Dialog.ElementPage();
      // Unless the user has gone elsewhere meanwhile.
      if (Page->CurrentRow() != Cell.first || Page->PropertyGrid()->currentRow() != Cell.second - 1) return;
      Page->ShowFailure(Cell.first, Cell.second);
      // The editor opened before stays open, but the grid took the focus back from it.
      for (QLineEdit* Editor : Page->PropertyGrid()->viewport()->findChildren<QLineEdit*>()) {
        if (Editor->isVisible()) Editor->setFocus(Qt::OtherFocusReason);
      }
    });
    PendingCell = {};
  }
  // The view goes with the dialog and comes back with it.
  if (Watched == &Dialog && Event->type() == QEvent::Hide && isVisible()) {
    DialogHidden = true;
    hide();
  } else if (Watched == &Dialog && Event->type() == QEvent::Show && DialogHidden) {
    DialogHidden = false;
    show();
  }
  return QWidget::eventFilter(Watched, Event);
}

void TProblemsView::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  if (!Placed) PlaceBesideDialog();
  if (Toggle) Toggle->setChecked(true);
  Refresh();
}

void TProblemsView::hideEvent(QHideEvent* Event) {
  QWidget::hideEvent(Event);
  if (Toggle && !DialogHidden) Toggle->setChecked(false);
}

void TProblemsView::PlaceBesideDialog() {
  // Where it hides nothing the user works with: above the dialog (which stands at the bottom
  // left of the screen) when there is room for a few lines, else in the bottom right corner.
  Placed = true;
  const QScreen* Screen = Dialog.screen() ? Dialog.screen() : QGuiApplication::primaryScreen();
  const QRect Area = Screen->availableGeometry();
  const QRect Frame = Dialog.frameGeometry();
  const int Title = frameGeometry().height() - height() > 0 ? frameGeometry().height() - height() : 30;
  const int Room = Frame.top() - Area.top() - Title - 4;
  constexpr int Lowest = 150;
  if (Room >= Lowest) {
    resize(width(), std::min(height(), Room));
    move(std::max(Area.left(), Frame.left()), Area.top());
  } else {
    move(Area.right() + 1 - frameGeometry().width(), Area.bottom() + 1 - height() - Title);
  }
}

}  // namespace zol
