/*
 * Implements the shared base of the drawing elements: typed storage of each property, its
 * conversion between the tab-separated line form, the property grid and stored values, and its
 * evaluation against the variable table. Values holds the common properties first (0 …
 * CommonPropCount-1) and then the type's own ones, and every reader and writer relies on that
 * order. The constructor fills every slot through StoreField, SetLineForm and ReadFromGrids
 * overwrite them, and GetLineForm writes them back in the order SetLineForm reads. The design-mode
 * mouse methods select and drag elements through the owner, and SetupCanvas resets the shared
 * canvas before each element paints. File-wide helpers for rounding, the file version, output
 * references and field splitting sit alongside.
 */
#include "elements/graph.h"

#include <QGuiApplication>
#include <cfenv>
#include <cmath>

#include "core/format/realformat.h"
#include "elements/drawing.h"
#include "elements/fileaccess.h"

namespace zol {
namespace {

// Shared by every element and read by SetLineForm to skip properties that the file's version
// predates.
int GFileVersion = 0;

// Set inside a TRoundingScope that found the default rounding mode.
thread_local bool GRoundsToNearest = false;

// Value converted in the current rounding mode; the caller ensures it is within the 32-bit range.
inline int ConvertInCurrentMode(long double Value) {
#if defined(__x86_64__) || defined(__i386__)
  int Result;
  // fistp stores the x87 top of stack in the FPU's current rounding mode; "t" places Value there
  // and the "st" clobber records that the instruction pops it.
  __asm__("fistpl %0" : "=m"(Result) : "t"(Value) : "st");
  return Result;
#else
  // lrintl also converts in the current rounding mode.
  return static_cast<int>(std::lrintl(Value));
#endif
}

}  // namespace

int FileVersion() { return GFileVersion; }
void SetFileVersion(int Version) { GFileVersion = Version; }

// The previous flag is saved so scopes can nest; the mode is checked once here, so RoundToInt
// takes the fast conversion only inside a scope that found to-nearest.
TRoundingScope::TRoundingScope() : Saved(GRoundsToNearest) { GRoundsToNearest = std::fegetround() == FE_TONEAREST; }

TRoundingScope::~TRoundingScope() { GRoundsToNearest = Saved; }

// Outside such a scope, or near the limits, RoundHalfEven is used and then clamped: 2.5 gives 2,
// 3.5 gives 4, 3e9 gives 2147483647, and NaN gives 0.
int RoundToInt(long double Value) {
  // To nearest, a conversion rounds halves to even; the bounds leave NaN, infinities and values
  // that reach the limits to the path below.
  if (GRoundsToNearest && Value > -2147483648.5L && Value < 2147483647.5L) return ConvertInCurrentMode(Value);
  if (std::isnan(Value)) return 0;
  const long double R = RoundHalfEven(Value);
  if (R >= 2147483647.0L) return 2147483647;
  if (R <= -2147483648.0L) return -2147483647 - 1;
  return static_cast<int>(R);
}

int OutputReferenceIndex(long double Value) {
  // NaN and infinities are no number >= 100, so they fall to o1 like every other stray value;
  // a huge positive value is above 300 and has no target.
  if (std::isnan(Value)) return VariableTable::Output1;
  // The ±1e9 guards keep llrintl inside the long long range.
  if (Value >= 1.0e9L) return 0;
  if (Value <= -1.0e9L) return VariableTable::Output1;
  const long long N = std::llrintl(Value);  // the default rounding mode: halves to even
  if (N >= 100) return (N == 100 || N > 300) ? 0 : static_cast<int>(N) + 26;
  if (N >= 1 && N <= 50) return static_cast<int>(N) + 56;
  return VariableTable::Output1;
}

// Returns the text before the first TAB and removes that text and the TAB. Without a TAB the whole
// remainder is returned and Text stays as it is: "a\tb" yields "a", then "b", then "b" again.
QString NextField(QString& Text) {
  const qsizetype Tab = Text.indexOf(QLatin1Char('\t'));
  if (Tab < 0) return Text;
  QString Field = Text.left(Tab);
  Text.remove(0, Tab + 1);
  return Field;
}

// ---------------------------------------------------------------------------------------------

TGraph::TGraph(TElementOwner* Owner, VariableTable* Variables, const TTypeInfo& Type)
    : Owner_(Owner), Variables_(Variables), Type_(&Type), Keyword_(QString::fromLatin1(Type.Keyword)) {
  Values.resize(CommonPropCount + Type.Own.size());
  for (int I = 0; I < CommonPropCount; ++I) {
    const char* Init = Type.CommonInit[I] ? Type.CommonInit[I] : CommonDefaults[I];
    StoreField(I, QString::fromUtf8(Init));
  }
  for (std::size_t I = 0; I < Type.Own.size(); ++I) {
    const TPropertyDef& Def = Type.Own[I];
    StoreField(CommonPropCount + static_cast<int>(I),
               QString::fromUtf8(Def.InitValue ? Def.InitValue : Def.GridDefault));
  }
  if (Type.CommentInit) Comment = QString::fromUtf8(Type.CommentInit);
}

TGraph::~TGraph() = default;

// Index must lie between CommonPropCount and PropertyCount()-1.
const TPropertyDef& TGraph::OwnDef(int Index) const {
  return Type_->Own[static_cast<std::size_t>(Index - CommonPropCount)];
}

// The stroke and fill colours, LType, CIn and the CIn limits have fixed kinds; own properties take
// the kind of their definition.
TPropKind TGraph::KindOf(int Index) const {
  switch (Index) {
    case PropRGBStroke:
    case PropRGBFill:
      return TPropKind::IE;
    case PropLType:
      return TPropKind::I;
    case PropCIn:
      return TPropKind::IN;
    case PropCInMin:
    case PropCInMax:
      return TPropKind::E;
    default:
      return OwnDef(Index).Kind;
  }
}

void TGraph::StoreField(int Index, const QString& Field) {
  TPropertyValue& V = Values[static_cast<std::size_t>(Index)];
  switch (KindOf(Index)) {
    case TPropKind::I: {
      int N = 0;
      if (!TryToInt(Field, N)) throw ELineFormError("integer field expected");
      if (Index >= CommonPropCount) N = std::clamp(N, OwnDef(Index).ClampMin, OwnDef(Index).ClampMax);
      // LType wraps to 16 bits: 70000 becomes 4464, and -1 stays -1.
      if (Index == PropLType) N = static_cast<std::int16_t>(N);
      V.Number = N;
      V.Text = QString::number(N);
      break;
    }
    case TPropKind::F: {
      long double N = 0;
      if (!TryToFloat(Field, N)) throw ELineFormError("number field expected");
      V.Number = N;
      V.Text = FormatReal(N);
      break;
    }
    default:
      V.Text = Field;
      break;
  }
  V.Expr.SetText(V.Text);
}

void TGraph::SetPropText(int Index, const QString& Text) { StoreField(Index, Text); }

// Numbers are formatted afresh from the stored value, so a field entered as "007" reads back as
// "7".
QString TGraph::FieldText(int Index) const {
  const TPropertyValue& V = Values[static_cast<std::size_t>(Index)];
  switch (KindOf(Index)) {
    case TPropKind::I:
      return QString::number(static_cast<long long>(V.Number));
    case TPropKind::F:
      return FormatReal(V.Number);  // written with the family settings in force now
    default:
      return V.Text;
  }
}

long double TGraph::Evaluate(int Index) const {
  const TPropertyValue& V = Values[static_cast<std::size_t>(Index)];
  switch (KindOf(Index)) {
    case TPropKind::I:
    case TPropKind::F:
      return V.Number;
    default:
      return V.Expr.Evaluate(*Variables_);
  }
}

int TGraph::EvaluateInt(int Index) const { return RoundToInt(Evaluate(Index)); }

// Same split as Evaluate: stored numbers always succeed, and expressions report through their own
// TryEvaluate.
bool TGraph::TryEvaluate(int Index, long double& Result) const {
  const TPropertyValue& V = Values[static_cast<std::size_t>(Index)];
  const TPropKind Kind = KindOf(Index);
  if (Kind == TPropKind::I || Kind == TPropKind::F) {
    Result = V.Number;
    return true;
  }
  return V.Expr.TryEvaluate(*Variables_, Result);
}

// --- signals ---------------------------------------------------------------------------------

long double TGraph::GetInputValue(int Index) const {
  // 1 … 56 index the table directly and 100 … 150 map to 56 … 106, so 100 and 56 read the same
  // variable.
  if (Index >= 1 && Index <= 56) return (*Variables_)[Index];
  if (Index >= 100 && Index <= 150) return (*Variables_)[Index - 44];
  return 0.0L;
}

long double TGraph::GetValue(const QString& Text) const {
  int N = 0;
  if (TryToInt(Text, N)) {
    // An integer outside both ranges gives NoInputValue; only non-integer text is evaluated as an
    // expression.
    if ((N >= 1 && N <= 56) || (N >= 100 && N <= 150)) return GetInputValue(N);
    return NoInputValue;
  }
  return EvaluateProperty(Text, *Variables_);
}

bool TGraph::IsConditionMet() const {
  int C = 0;
  // A CIn that is not an integer, or lies outside 1 … 56 and 101 … 150, sets no condition. The
  // bounds are inclusive: with min 0 and max 3, a value of 3 passes.
  if (!TryToInt(PropText(PropCIn), C)) return true;
  if (!((C >= 1 && C <= 56) || (C >= 101 && C <= 150))) return true;
  const long double V = GetInputValue(C);
  return Evaluate(PropCInMin) <= V && V <= Evaluate(PropCInMax);
}

// --- property grid ---------------------------------------------------------------------------

int TGraph::GridRowOf(int Index) const {
  // Common property i sits on row i+1, except LType, which is hidden when an own definition claims
  // its row. Own aliases and GridRowNone entries are hidden, and explicit rows are kept. Auto rows
  // are numbered after the common rows, counting only earlier non-alias auto definitions: the
  // second one lands on CommonPropCount+2.
  if (Index < CommonPropCount) {
    if (Index == PropLType) {
      for (const TPropertyDef& Def : Type_->Own) {
        if (Def.GridRow == GridRowLType) return 0;  // LType has given its row away
      }
    }
    return Index + 1;
  }
  const TPropertyDef& Def = OwnDef(Index);
  if (Def.AliasOf >= 0 || Def.GridRow == GridRowNone) return 0;
  if (Def.GridRow != GridRowAuto) return Def.GridRow;
  int Row = CommonPropCount + 1;
  for (int I = CommonPropCount; I < Index; ++I) {
    if (OwnDef(I).GridRow == GridRowAuto && OwnDef(I).AliasOf < 0) ++Row;
  }
  return Row;
}

std::vector<int> TGraph::GridRows() const {
  // The row-to-property map holds -1 for unused rows. Where two properties claim one row, the
  // later index wins.
  std::vector<int> PropertyOfRow(1, -1);  // row 0 is the heading
  for (int I = 0; I < PropertyCount(); ++I) {
    const int Row = GridRowOf(I);
    if (Row <= 0) continue;
    if (PropertyOfRow.size() <= static_cast<std::size_t>(Row))
      PropertyOfRow.resize(static_cast<std::size_t>(Row) + 1, -1);
    PropertyOfRow[static_cast<std::size_t>(Row)] = I;
  }
  return PropertyOfRow;
}

// A type's label or grid default overrides the common one; rows without a property are left with a
// blank name.
void TGraph::PrepareGrids(TGridAccess& ElementGrid, TGridAccess& PropertyGrid, int Row, bool WithDefaults) {
  const std::vector<int> Rows = GridRows();
  PropertyGrid.SetRowCount(static_cast<int>(Rows.size()));
  for (int R = 1; R < PropertyGrid.RowCount(); ++R) PropertyGrid.SetCell(0, R, QString());
  for (std::size_t R = 1; R < Rows.size(); ++R) {
    const int P = Rows[R];
    if (P < 0) continue;
    const char* Name = nullptr;
    const char* Default = nullptr;
    if (P < CommonPropCount) {
      Name = Type_->CommonLabels[P] ? Type_->CommonLabels[P] : CommonNames[P];
      Default = Type_->CommonGridDefaults[P] ? Type_->CommonGridDefaults[P] : CommonDefaults[P];
    } else {
      Name = OwnDef(P).Name;
      Default = OwnDef(P).GridDefault;
    }
    PropertyGrid.SetCell(0, static_cast<int>(R), QString::fromUtf8(Name));
    if (WithDefaults) PropertyGrid.SetCell(1, static_cast<int>(R), QString::fromUtf8(Default));
  }
  if (WithDefaults) ElementGrid.SetCell(0, Row, Keyword_);
}

// Values come from FieldText, so F entries show in the current number format.
void TGraph::ShowInGrids(TGridAccess& ElementGrid, TGridAccess& PropertyGrid, int Row) {
  ElementGrid.SetCell(0, Row, Keyword_);
  ElementGrid.SetCell(1, Row, Comment);
  const std::vector<int> Rows = GridRows();
  for (std::size_t R = 1; R < Rows.size(); ++R) {
    if (Rows[R] >= 0) PropertyGrid.SetCell(1, static_cast<int>(R), FieldText(Rows[R]));
  }
}

// A TAB would split the line form and a line break the file: both become blanks.
static QString OneLineField(QString Text) {
  for (QChar& C : Text) {
    if (C == QLatin1Char('\t') || C == QLatin1Char('\r') || C == QLatin1Char('\n')) C = QLatin1Char(' ');
  }
  return Text;
}

// Each visible row is checked by kind and stored straight away, so if a check throws on a later
// row, the earlier rows have already been taken.
void TGraph::ReadFromGrids(TGridAccess& ElementGrid, TGridAccess& PropertyGrid, int Row) {
  Comment = OneLineField(ElementGrid.Cell(1, Row));
  const std::vector<int> Rows = GridRows();
  for (std::size_t R = 1; R < Rows.size(); ++R) {
    const int P = Rows[R];
    if (P < 0) continue;
    const int PropRow = static_cast<int>(R);
    const QString Entered = OneLineField(PropertyGrid.Cell(1, PropRow));
    const QString ElementName = ElementGrid.Cell(0, Row);
    const QString PropertyName = PropertyGrid.Cell(0, PropRow);
    QString Accepted = Entered;
    switch (KindOf(P)) {
      case TPropKind::IE:
      case TPropKind::IN:
        // CIn names a signal by number only; other references may be expressions.
        CheckIntegerProperty(Entered, ElementName, PropertyName, Accepted, P != PropCIn, PropRow, Row);
        break;
      case TPropKind::I:
        CheckIntegerProperty(Entered, ElementName, PropertyName, Accepted, false, PropRow, Row);
        break;
      case TPropKind::E:
        CheckFloatProperty(Entered, ElementName, PropertyName, Accepted, PropRow, Row);
        break;
      case TPropKind::F: {
        // Held as a number: an expression, which the float check would let through, is refused
        // with the float detail under the same heading (the integer check also records the row).
        long double Number = 0;
        // A plain number is accepted upper-cased ("1e3" becomes "1E3"), and StoreField then
        // formats it again.
        if (TryToFloat(Entered, Number)) {
          Accepted = Entered.toUpper();
          break;
        }
        // Anything else goes through the integer check only for its error, whose heading is
        // rewritten to the floating-point wording.
        try {
          CheckIntegerProperty(Entered, ElementName, PropertyName, Accepted, false, PropRow, Row);
        } catch (const ECheckError& Error) {
          QString Message = Error.Message();
          Message.replace(QStringLiteral("Fehlerhafter Integer-Parameter ("),
                          QStringLiteral("Fehlerhafter Fließkomma-Parameter ( "));
          throw ECheckError(Message, Error.ElementRow(), Error.PropertyRow());
        }
        break;
      }
      // Text and C kinds are stored exactly as entered.
      case TPropKind::T:
      case TPropKind::C:
        break;
    }
    StoreField(P, Accepted);
  }
}

// --- line form -------------------------------------------------------------------------------

QString TGraph::GetLineForm() {
  // Keyword, common fields, comment, then every own property, with an alias repeating its source's
  // value; SetLineForm reads the fields in this order.
  QString Line = Keyword_;
  for (int I = 0; I < CommonPropCount; ++I) Line += QLatin1Char('\t') + FieldText(I);
  Line += QLatin1Char('\t') + Comment;
  for (int I = CommonPropCount; I < PropertyCount(); ++I) {
    const int Source = OwnDef(I).AliasOf >= 0 ? OwnDef(I).AliasOf : I;
    Line += QLatin1Char('\t') + FieldText(Source);
  }
  return Line;
}

// Consumes fields from Text in GetLineForm's order. An own property with SinceBuild 500 is skipped
// for file versions up to 500, using no field, and copies the fill text if flagged. An alias
// stores into its source, overriding the earlier field.
void TGraph::SetLineForm(QString& Text) {
  for (int I = 0; I < CommonPropCount; ++I) StoreField(I, NextField(Text));
  Comment = NextField(Text);
  for (int I = CommonPropCount; I < PropertyCount(); ++I) {
    const TPropertyDef& Def = OwnDef(I);
    if (Def.SinceBuild > 0 && FileVersion() <= Def.SinceBuild) {
      if (Def.Flags & PropOlderTakesFill) StoreField(I, PropText(PropRGBFill));
      continue;
    }
    StoreField(Def.AliasOf >= 0 ? Def.AliasOf : I, NextField(Text));
  }
}

// --- slots the base leaves empty -------------------------------------------------------------

void TGraph::DrawSelection(TCanvas&) {}
void TGraph::DrawElement(TCanvas& Canvas) { SetupCanvas(Canvas); }
void TGraph::UpdateOutput() {}
void TGraph::RunMouseMove(int, int) {}
// Needs at least one position-flagged property, and every one of them must hold a plain integer
// rather than an expression.
bool TGraph::IsMovable() {
  bool HasPosition = false;
  for (const TPropertyDef& Def : Type_->Own) HasPosition = HasPosition || (Def.Flags & (PropPosX | PropPosY));
  return HasPosition && PositionsArePlain();
}
void TGraph::MoveToBounds(const TBounds& NewBounds) {
  bool HasPosition = false;
  for (const TPropertyDef& Def : Type_->Own) HasPosition = HasPosition || (Def.Flags & (PropPosX | PropPosY));
  if (!HasPosition) return;
  // The shift is measured from LastBounds, the rectangle FinishBounds last stored.
  MovePositions(NewBounds.Left - LastBounds.Left, NewBounds.Top - LastBounds.Top);
  if (Owner_) Owner_->RepaintWindow();
}
TBounds TGraph::GetBounds() { return NoBounds; }
void TGraph::ResetData() {}
void TGraph::UpdateInput(long double) {}
bool TGraph::IsDynamic() { return true; }
void TGraph::KeyDown(std::uint16_t) {}
void TGraph::KeyUp(std::uint16_t) {}
QString TGraph::GetDocLine() { return QString(); }
void TGraph::SimulationStart() {}
void TGraph::SimulationEnd() {}
void TGraph::WindowPainted(const QImage&) {}

// --- geometry and design-mode mouse ----------------------------------------------------------

TBounds TGraph::FinishBounds(TBounds R) {
  // The margin is 3 plus half of LType when LType is above 1: LType 5 grows by 5, and LType 1 by
  // 3.
  int Grow = 3;
  if (LType() > 1) Grow += LType() / 2;
  LastBounds = R.Normalized().Inflated(Grow, Grow);
  return LastBounds;
}

// Returns false as soon as one position property holds non-integer text.
bool TGraph::PositionsArePlain() const {
  for (int I = CommonPropCount; I < PropertyCount(); ++I) {
    if (!(OwnDef(I).Flags & (PropPosX | PropPosY))) continue;
    int N = 0;
    if (!TryToInt(PropText(I), N)) return false;
  }
  return true;
}

// X-flagged fields get DX and the others DY ("10" with DX 4 becomes "14"); a field flagged both
// ways gets only DX, and expressions are left alone.
void TGraph::MovePositions(int DX, int DY) {
  for (int I = CommonPropCount; I < PropertyCount(); ++I) {
    const std::uint16_t Flags = OwnDef(I).Flags;
    int N = 0;
    if (!(Flags & (PropPosX | PropPosY)) || !TryToInt(PropText(I), N)) continue;
    StoreField(I, QString::number(N + ((Flags & PropPosX) ? DX : DY)));
  }
}

// Only the first hit element that finds the mouse free takes it and becomes primary. Shift or
// Control adds it to the selection, while a plain click on an unselected element clears the
// others. The row passed skips the grid's heading row, and LastX and LastY are recorded on every
// call, so a drag starts from here.
void TGraph::MouseDown(int X, int Y) {
  const Qt::KeyboardModifiers Mods = QGuiApplication::keyboardModifiers();
  const bool ShiftOrControl = Mods & (Qt::ShiftModifier | Qt::ControlModifier);
  const bool Hit = Owner_ && Owner_->IsDesignMode() && GetBounds().Contains(X, Y) && !Owner_->ValidationPending();
  MouseDownOnMe = Hit;
  if (Hit && !Owner_->IsMouseTaken()) {
    Owner_->SetMouseTaken(true);
    Primary = true;
    if (!ShiftOrControl && !Selected) Owner_->DeselectAll();
    Selected = true;
    Owner_->SelectElementRow(Owner_->IndexOf(this) + 1);
  }
  LastX = X;
  LastY = Y;
}

void TGraph::DesignMouseMove(int X, int Y) {
  // Every selected element moves by the same delta, but only the primary one refreshes the grids.
  if (!Owner_ || !Owner_->IsMouseTaken() || !Selected || !IsMovable() || Owner_->LayoutLocked()) return;
  MoveToBounds(GetBounds().Offset(X - LastX, Y - LastY));
  LastX = X;
  LastY = Y;
  if (Primary) Owner_->ShowElementInGrids(this);
}

void TGraph::MouseUp(int, int) {
  MouseDownOnMe = false;
  // Frees the mouse for the next press of any element.
  if (Owner_) Owner_->SetMouseTaken(false);
}

// An existing file wins. Otherwise the bare name must be an integer that the owner can load, and
// on success FileName is replaced by that bare name.
bool TGraph::IsLibraryBitmap(QString& FileName) const {
  if (FileExists(FileName)) return false;
  const QString Bare = BareFileName(FileName);
  int Number = 0;
  if (!TryToInt(Bare, Number) || !Owner_ || !Owner_->LoadLibraryBitmap(Number, nullptr)) return false;
  FileName = Bare;
  return true;
}

// --- drawing ---------------------------------------------------------------------------------

void TGraph::SetupCanvas(TCanvas& Canvas) {
  // One canvas serves every element of a paint: what an element changed beyond pen and brush
  // colour and style (a pattern brush, a raster mode, a copy mode, a font, transparent text, a
  // moved brush origin) must not reach the next one. The clip and the pen position are the
  // window's and stay.
  Canvas.Brush.Bitmap = nullptr;
  Canvas.Brush.HatchBackground = -1;
  Canvas.Pen.Mode = pmCopy;
  Canvas.CopyMode = cmSrcCopy;
  Canvas.Font = TFont{};
  Canvas.BkMode = bkOpaque;
  Canvas.BrushOrigin = QPoint(0, 0);
  // The selection is drawn after the modes are reset but before this element's pen and brush are
  // set.
  if (Owner_ && Owner_->IsDesignMode() && Selected) DrawSelection(Canvas);
  Canvas.Pen.Color = 0;
  Canvas.Pen.Width = 1;
  Canvas.Pen.Style = psSolid;
  const int Stroke = EvaluateInt(PropRGBStroke);
  Canvas.Pen.Color = Stroke;
  Canvas.Font.Color = Stroke;
  const int Fill = EvaluateInt(PropRGBFill);
  Canvas.Brush.Color = Fill;
  // A negative fill colour draws hollow shapes: -1 gives bsClear.
  Canvas.Brush.Style = Fill >= 0 ? bsSolid : bsClear;
  // Applied last, so the line type can override the pen width and style set above.
  ApplyLineType(Canvas, LType());
}

void TGraph::PaintFrame(TCanvas& Canvas) {
  // A dotted frame 6 px outside FrameRect, with a dot on every second pixel.
  const TRect R = FrameRect.Normalized().Inflated(6, 6);
  TColorRef Base = 0x00FF00;  // green: movable
  if (!IsMovable()) {
    Base = 0x808080;  // grey: placed by expressions
  } else if (Primary) {
    Base = 0xFFFF00;  // cyan: the element the dialog shows
  }
  // XOR with the background keeps the dots visible on any window colour.
  const TColorRef Color = Base ^ (Owner_ ? Owner_->WindowBackColor() : 0xFFFFFF);
  for (int X = R.Left; X <= R.Right; X += 2) {
    Canvas.SetPixel(X, R.Top, Color);
    Canvas.SetPixel(X, R.Bottom, Color);
  }
  for (int Y = R.Top; Y <= R.Bottom; Y += 2) {
    Canvas.SetPixel(R.Left, Y, Color);
    Canvas.SetPixel(R.Right, Y, Color);
  }
}

// --- TControlGraph, TSeparator ---------------------------------------------------------------

bool TControlGraph::IsDynamic() { return PropText(PropCIn) != QLatin1String("-1"); }

// Only the first common property gets a type-specific initial value; the rest use the common
// defaults.
const TTypeInfo TSeparator::Type{
    .Keyword = "SEPARATOR",
    .Own = {},
    .CommonLabels = {},
    .CommonGridDefaults = {},
    .CommonInit = {"255", nullptr, nullptr, nullptr, nullptr, nullptr},
    .CommentInit = "===================================",
};

TSeparator::TSeparator(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}

// The separator is never dynamic, whatever its CIn.
bool TSeparator::IsDynamic() { return false; }

}  // namespace zol
