#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUndoStack>
#include <functional>
#include <vector>

#include "persist/blocksettings.h"

namespace zol {

class TForm1;
class TGraph;

// The values of one element as the property grid shows them: row 0 is the comment, row r the
// value of property row r.
struct TElementTexts {
  QStringList Names;   // property names by row (row 0: "Comment")
  QStringList Values;  // texts by row
};

// What the element's own grid protocol shows for it.
TElementTexts ElementTextsOf(TGraph& Element);
// Writes Text into property row PropertyRow (0: the comment) of Element through its grid
// protocol, as the property grid does; false when the element rejects it.
bool SetElementText(TGraph& Element, int PropertyRow, const QString& Text);

// The designer's changes to one configuration as undo steps. The history does not watch the
// controls: after every action the dialog asks it to record, and it compares the configuration
// with what it was after the last step. A change of existing elements becomes one command per
// changed property (element, property, old text, new text); a change of the list itself (add,
// delete, paste, reorder) a snapshot of the element lines before and after; the block's settings
// a snapshot of the settings. All commands of one action form one step, so a drag of five
// elements is undone at once. Unlimited depth; the clean state is the saved file.
class TEditHistory : public QObject {
  Q_OBJECT

 public:
  // CurrentSettings gives the settings as the dialog would save them now; ApplySettings puts
  // settings back into the block and the dialog's controls.
  TEditHistory(TForm1& Block, std::function<TBlockSettings()> CurrentSettings,
               std::function<void(const TBlockSettings&)> ApplySettings, QObject* Parent);
  ~TEditHistory() override;

  QUndoStack* Stack() { return &Steps; }

  // Compares the configuration with the last recorded state and makes the difference one step.
  // Source names the control behind a settings change: consecutive changes from the same
  // control (typing into one field) merge into one step. True when a step was added.
  bool Record(const QString& What = QString(), const void* Source = nullptr);
  // Takes the configuration as it is now as the recorded state, without a step.
  void Rebase();
  // Forgets every step (a file was opened); the configuration as it is counts as saved.
  void Clear();

  // One step back or forward: the configuration is changed back and becomes the recorded state.
  // False when there is no such step.
  bool Undo();
  bool Redo();

  bool IsClean() const { return Steps.isClean(); }
  void SetClean() { Steps.setClean(); }
  // True while a step is being applied (the dialog's refreshes record nothing then).
  bool Applying() const { return ApplyDepth > 0; }

  // ---- For the commands ----
  TForm1& BlockWindow() { return Block; }
  void ApplySettingsText(const TBlockSettings& Settings);
  void ReplaceElements(const QStringList& Lines);

 private:
  struct TState {
    std::vector<const TGraph*> Identity;  // the element objects in list order
    QStringList Lines;                    // their line forms
    std::vector<TElementTexts> Texts;     // their grid texts
    TBlockSettings Settings;
    QByteArray SettingsText;  // the settings as a file holds them
  };
  TState Capture();

  TForm1& Block;
  std::function<TBlockSettings()> CurrentSettings;
  std::function<void(const TBlockSettings&)> ApplySettings;
  QUndoStack Steps;
  TState Base;
  int ApplyDepth = 0;
};

}  // namespace zol
