#pragma once

// The problems of a panel: every property whose value silently becomes 0 at run time because
// its text does not compile (a syntax error, an unknown name such as X1 or a five-letter name)
// or because it cannot be evaluated with the signal values of the moment (1/0, LN(0)), and
// every condition input that names no signal. The editor's problems view and `zol --check`
// show them; the window itself stays silent, as panels expect.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "core/expr/diagnosis.h"
#include "elements/registry.h"

namespace zol {

enum class TProblemKind : std::uint8_t {
  DoesNotCompile,    // neither a number nor a valid expression
  FailsToEvaluate,   // a valid expression whose evaluation fails with the current values
  NotASignalNumber,  // CIn holds no integer: the visibility condition is ignored
};

struct TPanelProblem {
  int ElementRow = 0;  // 1-based, as the element grid numbers the elements
  QString Keyword;
  QString Comment;
  int PropertyRow = 0;  // the row of the property grid that shows the property
  QString Property;     // its label there
  QString Text;         // the property's text
  TProblemKind Kind = TProblemKind::DoesNotCompile;
  TExprDiagnosis Diagnosis;
};

// Every problem of Elements over the signal values Variables, by element and then by property
// grid row. Only properties that hold numbers or expressions are looked at (free texts, file
// and font names never are); plain numbers are never problems.
std::vector<TPanelProblem> CheckPanel(const TElementList& Elements, const VariableTable& Variables);

// The reason in the editor's language (German) and for the command line (English).
QString ProblemReason(const TPanelProblem& Problem);
QString ProblemReasonInEnglish(const TPanelProblem& Problem);

// The property-grid row in which the element shows its property Index (0 when it shows it in
// none) and that row's label.
int PropertyGridRow(const TGraph& Element, int Index);
QString PropertyLabel(const TGraph& Element, int Index);

// The 1-based line numbers of the elements that the .zol reader makes from Text, in list order:
// lines of unknown keywords, which the reader skips, are passed over in the same way. Shorter
// than the list only for a text the reader would not load.
std::vector<int> ElementLineNumbers(const QByteArray& Text);

}  // namespace zol
