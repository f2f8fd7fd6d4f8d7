/*
 * Finds property values on a panel's elements that will not work, and words each one for the user.
 * CheckPanel visits every property that has a grid row. CheckProperty decides by the property's
 * kind whether its text must be diagnosed as an expression. The caller then records where the
 * problem sits. Reason turns a problem into German or English from two parallel tables of phrases.
 * ElementLineNumbers rereads a saved panel with the reader's own line source, so it reports the
 * line of each element of a known type.
 */
#include "editor/problems.h"

#include <QStringList>

#include "elements/properties.h"
#include "persist/lines.h"

namespace zol {
namespace {

// Own properties are numbered after the CommonPropCount common ones, so Index must be at least
// CommonPropCount and inside the type's own list.
const TPropertyDef& OwnDef(const TGraph& Element, int Index) {
  return Element.TypeInfo().Own[static_cast<std::size_t>(Index - CommonPropCount)];
}

// Looks at one property; true with Problem filled when it is one.
bool CheckProperty(const TGraph& Element, int Index, const VariableTable& Variables, TPanelProblem& Problem) {
  const QString& Text = Element.PropText(Index);
  switch (Element.KindOf(Index)) {
    case TPropKind::I:
    case TPropKind::F:
    case TPropKind::T:
      return false;  // held as numbers (the reader refuses anything else) or free text
    // Text that reads as an integer is accepted for every IN property. Otherwise only PropCIn is
    // reported as not a signal number, and any other IN property falls through to the expression
    // check below.
    case TPropKind::IN: {
      std::int32_t Signal = 0;
      if (TryToInt(Text, Signal)) return false;  // a signal number, or none
      if (Index == PropCIn) {
        Problem.Kind = TProblemKind::NotASignalNumber;
        return true;
      }
      break;
    }
    case TPropKind::IE:
    case TPropKind::E:
    case TPropKind::C:
      break;
  }
  // Reached for IE, E and C properties and for non-integer IN text. The text is compiled and then
  // evaluated against the current Variables, so a failure at the Evaluate stage can depend on the
  // present signal values.
  Problem.Diagnosis = DiagnoseExpression(Text, Variables);
  switch (Problem.Diagnosis.Stage) {
    case TExprStage::Fine:
      return false;
    case TExprStage::Compile:
      Problem.Kind = TProblemKind::DoesNotCompile;
      return true;
    case TExprStage::Evaluate:
      Problem.Kind = TProblemKind::FailsToEvaluate;
      return true;
  }
  // Only reached for a Stage value outside the three handled above.
  return false;
}

// One phrase per outcome; where marked, %1 is filled in by QString::arg in Reason.
struct TReasonTexts {
  const char* Empty;
  const char* Syntax;
  const char* InvalidCharacter;  // %1: the character
  const char* UnknownName;       // %1: the name
  const char* UnknownNameWithout;
  const char* TooLong;
  const char* Parentheses;
  const char* InvalidNumber;
  const char* DivisionByZero;
  const char* Overflow;
  const char* InvalidArgument;
  const char* TooManyOperators;
  const char* OtherError;  // %1: the code
  const char* NotASignal;
};

const TReasonTexts German{
    "Kein Wert",
    "Syntaxfehler",
    "Ungültiges Zeichen \"%1\"",
    "Unbekannter Name \"%1\"",
    "Unbekannter oder zu langer Name",
    "Ausdruck zu lang",
    "Klammern passen nicht zusammen",
    "Ungültige Zahl",
    "Division durch Null",
    "Überlauf",
    "Ungültiges Argument (Funktion oder Potenz)",
    "Mehr als 20 offene Operatoren",
    "Fehler %1",
    "Keine Signalnummer: die Bedingung wird ignoriert",
};

const TReasonTexts English{
    "no value",
    "syntax error",
    "invalid character \"%1\"",
    "unknown name \"%1\"",
    "unknown or too long name",
    "expression too long",
    "parentheses do not match",
    "invalid number",
    "division by zero with the current signal values",
    "overflow with the current signal values",
    "invalid argument of a function or power with the current signal values",
    "more than 20 pending operators",
    "error %1",
    "not a signal number: the visibility condition is ignored",
};

// The problem kinds are checked before the error code. A signal-number problem always gives its
// own text, and a blank text that does not compile reads as no value whatever its code. An
// unknown-name error without a Detail uses the wording without a name, and any unlisted code is
// shown as its number.
QString Reason(const TPanelProblem& P, const TReasonTexts& T) {
  const auto Text = [](const char* Utf8) { return QString::fromUtf8(Utf8); };
  if (P.Kind == TProblemKind::NotASignalNumber) return Text(T.NotASignal);
  if (P.Kind == TProblemKind::DoesNotCompile && P.Text.trimmed().isEmpty()) return Text(T.Empty);
  switch (P.Diagnosis.Error) {
    case ExprSyntax:
      return Text(T.Syntax);
    case ExprInvalidCharacter:
      return Text(T.InvalidCharacter).arg(P.Diagnosis.Detail);
    case ExprUnknownName:
      return P.Diagnosis.Detail.isEmpty() ? Text(T.UnknownNameWithout) : Text(T.UnknownName).arg(P.Diagnosis.Detail);
    case ExprTooLong:
      return Text(T.TooLong);
    case ExprParentheses:
      return Text(T.Parentheses);
    case ExprInvalidNumber:
      return Text(T.InvalidNumber);
    case ExprDivisionByZero:
      return Text(T.DivisionByZero);
    case ExprOverflow:
      return Text(T.Overflow);
    case ExprInvalidArgument:
      return Text(T.InvalidArgument);
    case ExprTooManyOperators:
      return Text(T.TooManyOperators);
    default:
      return Text(T.OtherError).arg(P.Diagnosis.Error);
  }
}

}  // namespace

int PropertyGridRow(const TGraph& Element, int Index) { return Element.GridRowOf(Index); }

QString PropertyLabel(const TGraph& Element, int Index) {
  if (Index < CommonPropCount) {
    const char* Relabelled = Element.TypeInfo().CommonLabels[Index];
    return QString::fromUtf8(Relabelled ? Relabelled : CommonNames[Index]);
  }
  return QString::fromUtf8(OwnDef(Element, Index).Name);
}

// Problems come element by element in list order. Within one element they are ordered by grid row,
// and the sort is stable so that properties sharing a row keep their index order.
std::vector<TPanelProblem> CheckPanel(const TElementList& Elements, const VariableTable& Variables) {
  std::vector<TPanelProblem> Problems;
  for (std::size_t E = 0; E < Elements.size(); ++E) {
    const TGraph& Element = *Elements[E];
    std::vector<TPanelProblem> Found;
    for (int Index = 0; Index < Element.PropertyCount(); ++Index) {
      // A property without a row is run-time state or repeats one that has a row.
      const int Row = PropertyGridRow(Element, Index);
      if (Row <= 0) continue;
      TPanelProblem P;
      if (!CheckProperty(Element, Index, Variables, P)) continue;
      // Element rows count from 1, so the first element of the list is row 1.
      P.ElementRow = static_cast<int>(E) + 1;
      P.Keyword = Element.Keyword();
      P.Comment = Element.Comment;
      P.PropertyRow = Row;
      P.Property = PropertyLabel(Element, Index);
      P.Text = Element.PropText(Index);
      Found.push_back(std::move(P));
    }
    std::stable_sort(Found.begin(), Found.end(),
                     [](const TPanelProblem& A, const TPanelProblem& B) { return A.PropertyRow < B.PropertyRow; });
    for (TPanelProblem& P : Found) Problems.push_back(std::move(P));
  }
  return Problems;
}

QString ProblemReason(const TPanelProblem& Problem) { return Reason(Problem, German); }

QString ProblemReasonInEnglish(const TPanelProblem& Problem) { return Reason(Problem, English); }

// Returns an empty list when the first line is not a strict integer. Otherwise it skips the
// caption and reads the announced count of element lines. A line is recorded only when its text
// before the first tab is a registered keyword, so lines of unknown types are passed over but
// still use up the count.
std::vector<int> ElementLineNumbers(const QByteArray& Text) {
  // The reader's own line source and conversions, so that lines are counted as it counts them.
  TLineReader In(TextLineSource(Text));
  std::vector<int> Lines;
  int Version = 0;
  if (!In.StrictInt(Version)) return Lines;
  In.Text();  // the caption
  const int Count = In.Int();
  for (int K = 0; K < Count; ++K) {
    const QString Line = In.Text();
    if (In.AtEnd()) break;
    // The keyword is the first tab-separated field; a line without a tab is compared whole.
    const QString Keyword = Line.section(QLatin1Char('\t'), 0, 0);
    for (const TElementTypeEntry& Type : ElementTypes()) {
      if (Keyword == QLatin1String(Type.Keyword)) {
        Lines.push_back(In.LineNumber());
        break;
      }
    }
  }
  return Lines;
}

}  // namespace zol
