#include "editor/edithistory.h"

#include <QUndoCommand>
#include <exception>
#include <map>
#include <utility>

#include "core/expr/expression.h"
#include "elements/registry.h"
#include "persist/zolfile.h"
#include "runtime/form1.h"
#include "zol/version.h"

namespace zol {
namespace {

// A string grid in memory: the element's grid protocol writes and reads it as it does the
// dialog's grids.
class TMemoryGridAccess : public TGridAccess {
 public:
  QString Cell(int Col, int Row) const override {
    const auto It = Cells.find({Col, Row});
    return It == Cells.end() ? QString() : It->second;
  }
  void SetCell(int Col, int Row, const QString& Text) override {
    Cells[{Col, Row}] = Text;
    Rows = std::max(Rows, Row + 1);
  }
  int RowCount() const override { return Rows; }
  void SetRowCount(int Count) override { Rows = Count; }

 private:
  std::map<std::pair<int, int>, QString> Cells;
  int Rows = 1;
};

void FillGrids(TGraph& Element, TMemoryGridAccess& ElementGrid, TMemoryGridAccess& PropertyGrid) {
  Element.PrepareGrids(ElementGrid, PropertyGrid, 1, false);
  Element.ShowInGrids(ElementGrid, PropertyGrid, 1);
}

// One recorded change, part of a step.
class TRecordedCommand : public QUndoCommand {
 public:
  TRecordedCommand(TEditHistory& History, const QString& Text, QUndoCommand* Parent)
      : QUndoCommand(Text, Parent), History(History) {}
  void redo() override { Apply(true); }
  void undo() override { Apply(false); }

 protected:
  virtual void Apply(bool Forward) = 0;
  TEditHistory& History;
};

// One property of one element: (element, property, old text, new text).
class TPropertyCommand : public TRecordedCommand {
 public:
  TPropertyCommand(TEditHistory& History, int Index, int PropertyRow, const QString& Name, QString Old, QString New,
                   QUndoCommand* Parent)
      : TRecordedCommand(History, Name, Parent),
        Index(Index),
        PropertyRow(PropertyRow),
        Old(std::move(Old)),
        New(std::move(New)) {}

 protected:
  void Apply(bool Forward) override {
    TGraph* Element = History.BlockWindow().ElementAt(Index);
    if (Element) SetElementText(*Element, PropertyRow, Forward ? New : Old);
  }

 private:
  const int Index;  // 0-based place in the list
  const int PropertyRow;
  const QString Old;
  const QString New;
};

// The element list as a whole, before and after an add, delete, paste or reorder.
class TListCommand : public TRecordedCommand {
 public:
  TListCommand(TEditHistory& History, QStringList Old, QStringList New, QUndoCommand* Parent)
      : TRecordedCommand(History, QStringLiteral("Elemente"), Parent), Old(std::move(Old)), New(std::move(New)) {}

 protected:
  void Apply(bool Forward) override { History.ReplaceElements(Forward ? New : Old); }

 private:
  const QStringList Old;
  const QStringList New;
};

// The block's settings before and after a change in the dialog's other tabs.
class TSettingsCommand : public TRecordedCommand {
 public:
  TSettingsCommand(TEditHistory& History, TBlockSettings Old, TBlockSettings New, QUndoCommand* Parent)
      : TRecordedCommand(History, QStringLiteral("Einstellungen"), Parent), Old(std::move(Old)), New(std::move(New)) {}
  void Extend(const TBlockSettings& Later) { New = Later; }

 protected:
  void Apply(bool Forward) override { History.ApplySettingsText(Forward ? New : Old); }

 private:
  const TBlockSettings Old;
  TBlockSettings New;
};

// One step: every change of one action. Its changes are made already when it is pushed, so the
// first redo does nothing.
class TStepCommand : public QUndoCommand {
 public:
  TStepCommand(const QString& Text, const void* Source) : QUndoCommand(Text), Source(Source) {}
  void redo() override {
    if (Fresh) {
      Fresh = false;
      return;
    }
    QUndoCommand::redo();
  }
  // Settings typed into one field merge into one step.
  int id() const override { return Source && SettingsOnly ? 1 : -1; }
  bool mergeWith(const QUndoCommand* Other) override {
    const auto* Later = static_cast<const TStepCommand*>(Other);
    if (Later->Source != Source || !Later->SettingsOnly || !Settings || !Later->Settings) return false;
    Settings->Extend(Later->LaterSettings);
    return true;
  }

  const void* Source;
  bool SettingsOnly = false;
  TSettingsCommand* Settings = nullptr;
  TBlockSettings LaterSettings;

 private:
  bool Fresh = true;
};

QByteArray SettingsTextOf(const TBlockSettings& Settings) { return ZolConfigurationText(Settings, TElementList()); }

// True when the row of Element named Name holds free text, which is kept as typed; every other
// kind is kept in upper case once the grid reads it back.
bool IsFreeText(const TGraph& Element, int Row, const QString& Name) {
  if (Row == 0) return true;  // the comment
  for (const TPropertyDef& Def : Element.TypeInfo().Own) {
    if (Name == QString::fromUtf8(Def.Name)) return Def.Kind == TPropKind::T;
  }
  return false;
}

// The grid's reading back of a value that was not in upper case (a file written by hand): the
// same value, no change of the designer's.
bool OnlyUpperCased(const TGraph& Element, int Row, const QString& Name, const QString& Before, const QString& After) {
  return Before != After && Before.toUpper() == After && !IsFreeText(Element, Row, Name);
}

}  // namespace

TElementTexts ElementTextsOf(TGraph& Element) {
  TMemoryGridAccess ElementGrid;
  TMemoryGridAccess PropertyGrid;
  FillGrids(Element, ElementGrid, PropertyGrid);
  TElementTexts Texts;
  Texts.Names << QStringLiteral("Comment");
  Texts.Values << ElementGrid.Cell(1, 1);
  for (int Row = 1; Row < PropertyGrid.RowCount(); ++Row) {
    Texts.Names << PropertyGrid.Cell(0, Row);
    Texts.Values << PropertyGrid.Cell(1, Row);
  }
  return Texts;
}

bool SetElementText(TGraph& Element, int PropertyRow, const QString& Text) {
  TMemoryGridAccess ElementGrid;
  TMemoryGridAccess PropertyGrid;
  FillGrids(Element, ElementGrid, PropertyGrid);
  if (PropertyRow == 0)
    ElementGrid.SetCell(1, 1, Text);
  else
    PropertyGrid.SetCell(1, PropertyRow, Text);
  try {
    Element.ReadFromGrids(ElementGrid, PropertyGrid, 1);
    return true;
  } catch (const std::exception&) {
    ClearCheckFailure();  // nothing waits for a cell to be mended
    return false;
  }
}

TEditHistory::TEditHistory(TForm1& Owner, std::function<TBlockSettings()> Current,
                           std::function<void(const TBlockSettings&)> Apply, QObject* Parent)
    : QObject(Parent), Block(Owner), CurrentSettings(std::move(Current)), ApplySettings(std::move(Apply)) {
  Steps.setUndoLimit(0);  // unlimited
  Rebase();
}

TEditHistory::~TEditHistory() = default;

TEditHistory::TState TEditHistory::Capture() {
  TState State;
  for (const auto& Element : Block.Elements) {
    State.Identity.push_back(Element.get());
    State.Lines << Element->GetLineForm();
    State.Texts.push_back(ElementTextsOf(*Element));
  }
  State.Settings = CurrentSettings();
  State.SettingsText = SettingsTextOf(State.Settings);
  return State;
}

void TEditHistory::Rebase() { Base = Capture(); }

void TEditHistory::Clear() {
  Steps.clear();
  Steps.setClean();
  Rebase();
}

bool TEditHistory::Record(const QString& What, const void* Source) {
  if (Applying()) return false;
  TState Now = Capture();
  auto Step = std::make_unique<TStepCommand>(What, Source);
  bool ElementsChanged = false;
  if (Now.Identity != Base.Identity) {
    if (Now.Lines != Base.Lines) {
      new TListCommand(*this, Base.Lines, Now.Lines, Step.get());  // owned by the step
      ElementsChanged = true;
    }
  } else {
    for (std::size_t I = 0; I < Now.Texts.size(); ++I) {
      const TElementTexts& Old = Base.Texts[I];
      const TElementTexts& New = Now.Texts[I];
      bool Found = false;
      bool NormalizedOnly = false;
      for (qsizetype Row = 0; Row < New.Values.size(); ++Row) {
        const QString Before = Row < Old.Values.size() ? Old.Values[Row] : QString();
        if (Before == New.Values[Row]) continue;
        if (OnlyUpperCased(*Block.Elements[I], static_cast<int>(Row), New.Names[Row], Before, New.Values[Row])) {
          NormalizedOnly = true;
          continue;
        }
        new TPropertyCommand(*this, static_cast<int>(I), static_cast<int>(Row), New.Names[Row], Before, New.Values[Row],
                             Step.get());
        Found = true;
      }
      // A change the grid does not show (a control's state) is kept as the element's whole line.
      if (!Found && !NormalizedOnly && Now.Lines[static_cast<qsizetype>(I)] != Base.Lines[static_cast<qsizetype>(I)]) {
        new TListCommand(*this, Base.Lines, Now.Lines, Step.get());
        ElementsChanged = true;
        break;
      }
      ElementsChanged = ElementsChanged || Found;
    }
  }
  if (Now.SettingsText != Base.SettingsText) {
    Step->Settings = new TSettingsCommand(*this, Base.Settings, Now.Settings, Step.get());
    Step->SettingsOnly = !ElementsChanged;
    Step->LaterSettings = Now.Settings;
  }
  Base = std::move(Now);
  if (Step->childCount() == 0) return false;
  if (Step->text().isEmpty()) {
    Step->setText(Step->childCount() == 1 ? Step->child(0)->text() : QStringLiteral("Änderung"));
  }
  Steps.push(Step.release());  // owned by the stack
  return true;
}

bool TEditHistory::Undo() {
  if (!Steps.canUndo()) return false;
  ++ApplyDepth;
  Steps.undo();
  --ApplyDepth;
  Rebase();
  return true;
}

bool TEditHistory::Redo() {
  if (!Steps.canRedo()) return false;
  ++ApplyDepth;
  Steps.redo();
  --ApplyDepth;
  Rebase();
  return true;
}

void TEditHistory::ApplySettingsText(const TBlockSettings& Settings) { ApplySettings(Settings); }

void TEditHistory::ReplaceElements(const QStringList& Lines) {
  // The lines were written by this program: they are read as its own build wrote them.
  const int Version = FileVersion();
  SetFileVersion(BuildNumber);
  TElementList List;
  for (const QString& Line : Lines) {
    try {
      CreateElementFromLine(Line, List, &Block, &Block.Variables);
    } catch (const std::exception&) {
      // A line this program wrote reads again; should one not, the others still come back.
    }
  }
  SetFileVersion(Version);
  Block.Elements = std::move(List);
}

}  // namespace zol
