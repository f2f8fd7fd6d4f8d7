#include "editor/elementpage.h"

#include <QGuiApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "core/expr/expression.h"
#include "runtime/form1.h"
#include "runtime/selection.h"

namespace zol {

TElementListPage::TElementListPage(TForm1& Owner, QWidget* Parent) : QWidget(Parent), Block(Owner) {
  auto* Layout = new QVBoxLayout(this);  // owned by the page
  auto* Note = new QLabel(QStringLiteral("Noch nicht verfügbar: Elementliste, Elementeigenschaften und "
                                         "Elementpalette.\n\nElemente lassen sich im Fenster auswählen und "
                                         "mit den Pfeiltasten der Werkzeugleiste verschieben."),
                          this);
  Note->setObjectName(QStringLiteral("ElementPagePlaceholder"));
  Note->setWordWrap(true);
  Note->setAlignment(Qt::AlignCenter);
  Note->setFrameShape(QFrame::StyledPanel);
  Note->setStyleSheet(QStringLiteral("QLabel { background: #fff4c8; color: #604000; padding: 12px; }"));
  Count = new QLabel(this);
  Count->setObjectName(QStringLiteral("ElementCountLabel"));
  Count->setAlignment(Qt::AlignCenter);
  Layout->addStretch();
  Layout->addWidget(Note);
  Layout->addWidget(Count);
  Layout->addStretch();
  Refill();
}

QString TElementListPage::CurrentKeyword() const {
  const TGraph* Element = Block.ElementAt(Row - 1);
  return Element ? Element->Keyword() : QString();
}

bool TElementListPage::SelectElementRow(int NewRow) {
  if (!Suppressed) {
    const Qt::KeyboardModifiers Mods = QGuiApplication::keyboardModifiers();
    ApplyRowSelection(Block.Elements, NewRow, Mods & Qt::ShiftModifier, Mods & Qt::ControlModifier);
  }
  SetPrimaryRow(Block.Elements, NewRow);
  if (NewRow == Row || NewRow == PendingCheckFailure().ElementRow) return false;
  Row = NewRow;
  return true;
}

void TElementListPage::ReadBackCurrentElement() {}

void TElementListPage::ShowFailure(int ElementRow, int FailingPropertyRow) {
  if (ElementRow >= 1) Row = ElementRow;
  PropertyRow = FailingPropertyRow;
  setFocus(Qt::OtherFocusReason);
}

void TElementListPage::Refill() { Count->setText(QStringLiteral("Elemente im Fenster: %1").arg(Block.ElementCount())); }

}  // namespace zol
