/*
 * Shows and edits a block's variable table in a 250-row grid: the constructor builds the grid and
 * the step-button bar, ShowInputs and ShowOutputs copy the table's values and names into the
 * cells, and ApplyInputs parses the input column back into the table and then runs Preview.
 * Typing, leaving a cell, key releases and the step buttons all end in ApplyInputs. The counter
 * Filling marks the window's own writes into the grid, so that writing the cells does not trigger
 * ApplyInputs again.
 */
#include "editor/zolioform.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/expr/expression.h"
#include "core/format/cnumeric.h"
#include "core/signals/variabletable.h"
#include "platform/colors.h"

namespace zol {
namespace {

constexpr int SignalRows = 50;
constexpr int ExternalRows = 200;
constexpr int RowHeight = 16;
constexpr int BarHeight = 41;

// Up to 15 significant digits, so 0.1 shows as "0.1" and 2.5 + 0.1 shows as "2.6", not as a long
// binary tail.
QString NumberText(long double Value) { return QString::fromStdString(FormatC("%.15Lg", Value)); }

// Cells of the "Eingang" column are applied as they are typed: every change of the editor's text
// is handed to the grid at once.
class TTypedAtOnceDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QWidget* Editor = QStyledItemDelegate::createEditor(Parent, Option, Index);
    if (auto* Line = qobject_cast<QLineEdit*>(Editor)) {
      // The receiver of connect must be non-const, but createEditor is const. Emitting commitData
      // on every edit writes the text into the item, and the item's itemChanged then applies the
      // inputs.
      auto* Self = const_cast<TTypedAtOnceDelegate*>(this);
      QObject::connect(Line, &QLineEdit::textEdited, Self, [Self, Line] { emit Self->commitData(Line); });
    }
    return Editor;
  }
  void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QStyleOptionViewItem Opt(Option);
    // The block's signals in black, the external I/Os in blue.
    Opt.palette.setColor(QPalette::Text, Index.row() < SignalRows ? QColor(Qt::black) : ColorRefToQColor(0xFF0000));
    QStyledItemDelegate::paint(Painter, Opt, Index);
  }
};

}  // namespace

// On top like the block's window it is used beside (see TElementForm).
TZOLIOForm::TZOLIOForm(VariableTable& Table_, const QString* In, const QString* Out, QWidget* Parent)
    : QWidget(Parent, Qt::Tool | Qt::WindowStaysOnTopHint), Variables(Table_), InNames(In), OutNames(Out) {
  setObjectName(QStringLiteral("TZOLIOForm"));
  setWindowTitle(QStringLiteral("Ein-/Ausgänge"));
  auto* Layout = new QVBoxLayout(this);  // owned by the window
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);
  // 50 signal rows followed by 200 external rows; columns number, input, output, input name,
  // output name.
  Table = new QTableWidget(SignalRows + ExternalRows, 5, this);
  Table->setObjectName(QStringLiteral("IOGrid"));
  Table->setHorizontalHeaderLabels({QStringLiteral("Nr."), QStringLiteral("Eingang"), QStringLiteral("Ausgang"),
                                    QStringLiteral("Name Eingang"), QStringLiteral("Name Ausgang")});
  const int Widths[] = {30, 79, 79, 155, 155};
  for (int C = 0; C < 5; ++C) Table->setColumnWidth(C, Widths[C]);
  Table->verticalHeader()->hide();
  Table->verticalHeader()->setDefaultSectionSize(RowHeight);
  Table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Table->horizontalHeader()->setSectionsClickable(false);
  Table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // the width is the window's
  Table->setSelectionMode(QAbstractItemView::SingleSelection);
  Table->setItemDelegate(new TTypedAtOnceDelegate(Table));  // owned by the grid
  Table->setEditTriggers(QAbstractItemView::AllEditTriggers);
  for (int R = 0; R < SignalRows + ExternalRows; ++R) {
    for (int C = 0; C < 5; ++C) {
      auto* Item = new QTableWidgetItem;  // owned by the grid
      // Only the input column can be selected (and typed into).
      Item->setFlags(C == 1 ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::ItemIsEnabled);
      Table->setItem(R, C, Item);
    }
    // Signal rows are numbered "1".."50" and external rows "E1".."E200"; row 50 is "E1".
    Table->item(R, 0)->setText(R < SignalRows ? QString::number(R + 1)
                                              : QStringLiteral("E") + QString::number(R - SignalRows + 1));
  }
  Table->setCurrentCell(0, 1);
  Table->installEventFilter(this);
  connect(Table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) {
    // Filling is non-zero while ShowInputs, ShowOutputs or StepCurrent write cells; without this
    // check each refresh would write the table back into itself.
    if (!Filling && Item->column() == 1) ApplyInputs();
  });
  connect(Table, &QTableWidget::currentCellChanged, this, [this](int, int Col, int, int) {
    if (!Filling && Col == 1) ApplyInputs();
  });
  Layout->addWidget(Table, 1);

  auto* Bar = new QWidget(this);
  Bar->setFixedHeight(BarHeight);
  QFont Small = Bar->font();
  Small.setPixelSize(10);
  Bar->setFont(Small);
  auto* Buttons = new QGridLayout(Bar);
  Buttons->setContentsMargins(2, 1, 2, 1);
  Buttons->setSpacing(1);
  const char* const Captions[] = {"+0.01", "+0.1", "+1", "+10", "+100", "-0.01", "-0.1", "-1", "-10", "-100"};
  for (int K = 0; K < 10; ++K) {
    auto* B = new QPushButton(QLatin1String(Captions[K]), Bar);  // owned by the bar
    B->setObjectName(QStringLiteral("StepButton") + QLatin1String(Captions[K]));
    B->setFixedSize(32, 19);
    B->setFocusPolicy(Qt::NoFocus);
    // The caption is the step: "+0.01" gives 0.01 and "-100" gives -100.
    const long double Amount = ToFloat(QLatin1String(Captions[K]));
    connect(B, &QPushButton::clicked, this, [this, Amount] { StepCurrent(Amount); });
    // Row 0 holds the five increments and row 1 the five decrements. Switch takes column 5 over
    // both rows, and the stretch on column 6 keeps the buttons packed at the left.
    Buttons->addWidget(B, K / 5, K % 5);
    Steps[static_cast<std::size_t>(K)] = B;
  }
  Switch = new QPushButton(QStringLiteral(">>"), Bar);
  Switch->setObjectName(QStringLiteral("SwitchButton"));
  Switch->setFixedSize(24, 39);
  Switch->setFocusPolicy(Qt::NoFocus);
  connect(Switch, &QPushButton::clicked, this, &TZOLIOForm::ToggleNames);
  Buttons->addWidget(Switch, 0, 5, 2, 1);
  Buttons->setColumnStretch(6, 1);
  Layout->addWidget(Bar);

  SetWidthLimits();
  resize(NarrowWidth, 320);
  ShowInputs();
  ShowOutputs();
}

QPushButton* TZOLIOForm::StepButton(const QString& Caption) const {
  for (QPushButton* B : Steps) {
    if (B->text() == Caption) return B;
  }
  return nullptr;
}

void TZOLIOForm::SetWidthLimits() {
  // The user may change the height only; the width follows ">>" and "<<".
  const int Width = NarrowWidth + (Wide ? WideningStep : 0);
  setMinimumWidth(Width);
  setMaximumWidth(Width);
}

void TZOLIOForm::ShowInputs() {
  // Filling is a counter rather than a flag, so nested writers do not end each other's guard.
  ++Filling;
  for (int N = 1; N <= SignalRows; ++N) {
    Table->item(N - 1, 1)->setText(NumberText(Variables[VariableTable::Input1 + N - 1]));
    // The name arrays are indexed from 1; element 0 is never read.
    Table->item(N - 1, 3)->setText(InNames[N]);
  }
  for (int K = 1; K <= ExternalRows; ++K)
    Table->item(SignalRows + K - 1, 1)->setText(NumberText(Variables[VariableTable::External1 + K - 1]));
  --Filling;
}

void TZOLIOForm::ShowOutputs() {
  ++Filling;
  for (int N = 1; N <= SignalRows; ++N) {
    Table->item(N - 1, 2)->setText(NumberText(Variables[VariableTable::Output1 + N - 1]));
    Table->item(N - 1, 4)->setText(OutNames[N]);
  }
  for (int K = 1; K <= ExternalRows; ++K)
    Table->item(SignalRows + K - 1, 2)->setText(NumberText(Variables[VariableTable::External1 + K - 1]));
  --Filling;
}

void TZOLIOForm::ApplyInputs() {
  long double Value = 0;
  for (int N = 1; N <= SignalRows; ++N) {
    // A cell that does not parse leaves its table entry as it was; all 250 cells are read on every
    // call.
    if (TryToFloat(Table->item(N - 1, 1)->text(), Value)) Variables[VariableTable::Input1 + N - 1] = Value;
  }
  for (int K = 1; K <= ExternalRows; ++K) {
    if (TryToFloat(Table->item(SignalRows + K - 1, 1)->text(), Value))
      Variables[VariableTable::External1 + K - 1] = Value;
  }
  if (Preview) Preview();
}

void TZOLIOForm::StepCurrent(long double Amount) {
  QTableWidgetItem* Item = Table->item(Table->currentRow(), 1);
  long double Value = 0;
  // A current row of −1 gives no item, and a cell holding no number gives no step; either way
  // nothing is written or applied.
  if (!Item || !TryToFloat(Item->text(), Value)) return;
  // The guarded write keeps itemChanged from applying; the explicit ApplyInputs below then applies
  // exactly once.
  ++Filling;
  Item->setText(NumberText(Value + Amount));
  --Filling;
  ApplyInputs();
}

void TZOLIOForm::ToggleNames() {
  Wide = !Wide;
  Switch->setText(Wide ? QStringLiteral("<<") : QStringLiteral(">>"));
  // The limits are widened before the resize; otherwise the old maximum width would clamp the new
  // size.
  SetWidthLimits();
  resize(NarrowWidth + (Wide ? WideningStep : 0), height());
  // Both refreshes run after the width change so the name columns are filled when they come into
  // view.
  ShowInputs();
  ShowOutputs();
}

void TZOLIOForm::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  if (VisibilityChanged) VisibilityChanged(true);
}

void TZOLIOForm::hideEvent(QHideEvent* Event) {
  QWidget::hideEvent(Event);
  if (VisibilityChanged) VisibilityChanged(false);
}

bool TZOLIOForm::eventFilter(QObject* Watched, QEvent* Event) {
  // A key released in the grid applies the inputs.
  if (Watched == Table && Event->type() == QEvent::KeyRelease && !Filling) ApplyInputs();
  // The key event still passes on to the base filter, so the grid handles it as usual.
  return QWidget::eventFilter(Watched, Event);
}

}  // namespace zol
