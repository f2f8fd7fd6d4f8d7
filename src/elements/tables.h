#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "elements/commands.h"
#include "elements/graph.h"

class QPrinter;
class QWidget;

// Run-time logs shown in a child control of the window: a table of values (TABLE) and a list of
// threshold messages (MSGLIST). Members of one group write into the control of the group's
// leader (the first element of the same keyword and Group, Group not -1); only that control is
// shown. Rows and items grow without limit during a run; a control lays out only the rows it
// shows, so its paint costs the same for ten rows and for a million. Controls and their data
// live as long as the element; their look is drawn into the window's picture as well, so it
// reaches zol --render pictures, window prints and recorded bitmap sequences.
namespace zol {

class TLogView;

// What TABLE and MSGLIST share: the control placed from x, y (bottom edge), w and h, the group,
// the drag in design mode and the painting of the control's look.
class TLogGraph : public TControlGraph {
 public:
  TLogGraph(TElementOwner* Owner, VariableTable* Variables, const TTypeInfo& Type);
  ~TLogGraph() override;

  void DrawSelection(TCanvas& Canvas) override;
  void DrawElement(TCanvas& Canvas) override;
  void UpdateOutput() override;
  void MouseUp(int X, int Y) override;
  void MoveToBounds(const TBounds& NewBounds) override;
  TBounds GetBounds() override;

  // The element whose control this one writes into: itself unless an earlier element of the same
  // keyword has the same Group (not -1).
  TLogGraph* Leader();
  bool IsLeader() { return Leader() == this; }
  // 1-based place among the group's members in element-list order, and their number (1 and 1
  // without a group).
  int MemberNumber();
  int MemberCount();

  // This element's own control, a child of the window's client area (nullptr when the window has
  // no client area). Hidden unless this element leads and its visibility condition holds.
  QWidget* Control() const;
  // The state of this element's control: content, scroll position, selection, look.
  TLogView& View() const { return *ViewState; }

 protected:
  void SetView(std::unique_ptr<TLogView> View);
  // The group is looked up again at the next use (run start: the list may have changed).
  void ForgetGroup() { Place = {}; }
  // Styles the leader's control from this member's properties (after it was placed).
  virtual void StyleLeader(TLogGraph& Leader) = 0;

 private:
  void RefreshGroup();
  void PlaceControl();
  TRect ControlBox() const;  // (x, y - h, x + w, y) with sizes clamped; EDrawError when unusable

  std::unique_ptr<TLogView> ViewState;
  // Where the group was found, checked against the element list before each use so that a
  // removed or moved element is never reached through a stale pointer.
  struct TGroupPlace {
    int Index = -1;        // this element's index in the list
    int LeaderIndex = -1;  // the leader's index
    TGraph* Leader = nullptr;
    int Group = -1;
    int Member = 1;
    int Members = 1;
  } Place;
  bool Dragging = false;  // a design-mode drag moved the element; the control waits hidden
};

// TABLE: logs Input into the rows of a string grid, one row per output time; members of a group
// each fill their own column, the leader also a time column.
class TTableGraph : public TLogGraph {
 public:
  static const TTypeInfo Type;
  TTableGraph(TElementOwner* Owner, VariableTable* Variables);

  void ResetData() override;
  void UpdateInput(long double T) override;

  // The grid this element writes into (the leader's): header row 0, then the logged rows and
  // the empty row that always ends them.
  qsizetype RowCount();
  int ColCount();
  QString Cell(int Col, qsizetype Row);
  int ColWidth(int Col);
  int RowHeight();
  // First data row shown below the header; the current (highlighted) cell.
  qsizetype TopRow();
  int CurrentCol();
  qsizetype CurrentRow();

 protected:
  void StyleLeader(TLogGraph& Leader) override;

 private:
  // The column this element fills in the leader's grid.
  int OwnColumn();
  long double LastLogged = 0;  // simulation time of this element's last logged row
};

// MSGLIST: appends a coloured message to a list whenever Input crosses Threshold; optionally
// beeps, prints each message and writes it to a log file as it happens.
class TMsgListGraph : public TLogGraph, public TRecordingCommands {
 public:
  static const TTypeInfo Type;
  TMsgListGraph(TElementOwner* Owner, VariableTable* Variables);
  ~TMsgListGraph() override;

  void ResetData() override;
  void UpdateInput(long double T) override;
  void SimulationStart() override;
  void SimulationEnd() override;

  // The list this element writes into (the leader's).
  qsizetype ItemCount();
  QString Item(qsizetype Index);
  TColorRef ItemColor(qsizetype Index);
  int ItemHeight();
  qsizetype TopIndex();
  qsizetype ItemIndex();  // the selected item, -1 for none
  // Whether the online outputs of the list are open (between run start and run end).
  bool OnlineFileOpen();
  bool OnlinePrinterOpen();

  // The commands of the command buttons, on the list this element writes into. Save: the save
  // dialog ("Textdateien (*.txt)|*.txt", proposing "*.txt"), then every item as one line.
  // Print: the printer set-up dialog, then every item as one line of text. Nothing happens when
  // the dialog is cancelled.
  void SaveList();
  void PrintList();
  // Command buttons (-14, -15): a list that writes into an earlier one's hands the command on.
  TGraph* SharedRecordingSource() override { return IsLeader() ? nullptr : Leader(); }
  void SaveRecording() override { SaveList(); }
  void PrintRecording() override { PrintList(); }
  // The same without a dialog. SaveListTo replaces FileName as a whole (Windows-1252, CR LF):
  // on failure the old file stays and the input/output error is reported; false then.
  bool SaveListTo(const QString& FileName);
  void PrintListOn(QPrinter& Printer);

 protected:
  void StyleLeader(TLogGraph& Leader) override;

 private:
  class TOnline;
  // Appends a message to the leader's list, its online file and printer.
  void AddMessage(const QString& Text, TColorRef Color);
  long double Previous = 0;         // the input at the previous step
  std::unique_ptr<TOnline> Online;  // online printer and file, used on the leader
};

// ---- Commands -14 and -15 of a command button ----

enum class TMsgListCommand { Save = -14, Print = -15 };

// The message list a command button acts on: searching the element list backwards from the
// element just before Button, the first MSGLIST; when that one writes into the list of an
// earlier one (its group's leader), that leader. nullptr when there is none before the button.
TMsgListGraph* FindMsgListTarget(const TGraph& Button);

// Carries out the command on the target of Button (save: SaveList, print: PrintList). Returns
// false, doing nothing, when there is no target. The button posts its button-up itself.
bool RunMsgListCommand(const TGraph& Button, TMsgListCommand Command);

// Printers of the message lists. The print command asks with the printer set-up dialog
// (AskUser true); the online log of a run takes the default printer (AskUser false). The
// request returns the printer to print on, or nullptr when the dialog was cancelled or there is
// no printer. A handler set here answers instead (tests print to PDF); an empty one restores
// the platform's dialog and default printer. Returns the previous handler.
using TPrinterRequest = std::function<std::unique_ptr<QPrinter>(bool AskUser, QWidget* DialogParent)>;
TPrinterRequest SetMsgListPrinterRequest(TPrinterRequest Request);

}  // namespace zol
