#pragma once

#include <QDateTime>
#include <QString>

#include "elements/commands.h"
#include "elements/graph.h"
#include "platform/bitmap.h"

// Drawn operator buttons: a latching switch, a momentary (or command) button and a button that
// shows a picture or text file. Row 3 of SWITCH and BUTTON is the output number (the common
// LType value); their pressed state is kept in the line form.
//
// Also what every operator element of this family and of the bitmap switches shares: the
// picture of a bitmap property, the enabled rule, the writing of a value, the documentation line,
// and the two interfaces through which command buttons reach recordings and edit fields.
namespace zol {

// ---- Shared by the operator elements -------------------------------------------------------

// The picture a bitmap property names: a file (looked up like every file: search paths, then
// the program folder) or the number of a picture in the window's bitmap libraries. A value with
// "*" names none. While no run goes on the picture follows the property at every paint (a file
// changed on disk is read again); during a run it is loaded only when the property names
// something else than the last successful load.
class TPropertyPicture {
 public:
  // The picture for Name, or nullptr when there is none (missing, unreadable, no such number).
  TBitmap* Load(const TGraph& Element, const QString& Name);
  // The name of the last successful load: the file's path or the bare library number.
  const QString& LastBitmapName() const { return LastName; }

 private:
  bool LoadFile(const QString& Path);

  TBitmap Picture;
  bool Valid = false;
  QString LastName;
  QString LastText;  // the property text of the last attempt
  // The file Picture was read from and its state then; a file that did not change is not
  // decoded again.
  QString FilePath;
  QDateTime FileTime;
  qint64 FileSize = -1;
};

// True when a click may operate Element: no run goes on, or its property SimEnabledProp is not 0.
bool IsOperable(const TGraph& Element, int SimEnabledProp);

// The output number of an operator element: row 3 (the common LType value), rounded.
long double OutputNumber(const TGraph& Element);

// "KEYWORD (OUTPUT = n, VALUE = v)" followed by LF CR: the documentation line of the operator
// elements that have one.
QString OperatorDocLine(const TGraph& Element, const QString& Value);

// The parts of a caption around its first "#": the text before it, and the text after it (at
// most 100 characters). Without "#" the whole text is Before and HasHash is false.
struct TCaptionParts {
  QString Before;
  QString After;
  bool HasHash = false;
};
TCaptionParts SplitCaption(const QString& Caption);

// ---- The three buttons -----------------------------------------------------------------------

class TSwitchGraph : public TControlGraph {
 public:
  static const TTypeInfo Type;
  static const int StateProp;  // 0 off, 1 on
  TSwitchGraph(TElementOwner* Owner, VariableTable* Variables);
  bool State() const { return PropNumber(StateProp) != 0; }
  void SetState(bool On) {
    if (On != State()) SetPropText(StateProp, On ? QStringLiteral("1") : QStringLiteral("0"));
  }

  void DrawSelection(TCanvas& Canvas) override;
  void DrawElement(TCanvas& Canvas) override;
  // Writes OnValue (evaluated now) while on, 0 while off unless the switch belongs to a group.
  void UpdateOutput() override;
  // Toggles: radio groups, passwords, the enabled rule.
  void MouseDown(int X, int Y) override;
  TBounds GetBounds() override;
  QString GetDocLine() override;
  void SimulationStart() override;
  void SimulationEnd() override;

  int Group() const;  // -1 (or below): no radio group

 private:
  // The password prompt for the change about to happen; true when it may happen.
  bool PasswordAccepted();
  void WriteValue();

  TPropertyPicture Picture;
};

class TButtonGraph : public TControlGraph {
 public:
  static const TTypeInfo Type;
  static const int StateProp;  // 1 while pressed
  TButtonGraph(TElementOwner* Owner, VariableTable* Variables);
  bool State() const { return PropNumber(StateProp) != 0; }
  void SetState(bool On) {
    if (On != State()) SetPropText(StateProp, On ? QStringLiteral("1") : QStringLiteral("0"));
  }

  void DrawSelection(TCanvas& Canvas) override;
  void DrawElement(TCanvas& Canvas) override;
  // Output numbers 0..999 write OnValue while pressed and 0 otherwise; negative ones run their
  // command once per press (outside design mode); above 1000 they toggle the window's size.
  void UpdateOutput() override;
  void MouseDown(int X, int Y) override;
  void MouseUp(int X, int Y) override;
  TBounds GetBounds() override;
  void SimulationStart() override;
  void SimulationEnd() override;

  // The command of this press has run.
  bool CommandDone = false;

 private:
  void RunCommand(int Command);
  // Repaint, wait 100 ms, release, repaint: the button is seen going up before a dialog or a
  // program takes the screen.
  void ReleaseAndRepaint();
  void PrintWindow();
  void CopyWindowToClipboard();
  void RecordingCommand(const char* Keyword, bool Save);
  void TakeOverEdits(int Mode);
  // Posts a left-button release to the window (its mouse-up pass runs after this handler).
  void PostButtonUp();

  TPropertyPicture Picture;
};

class TDlgButtonGraph : public TControlGraph {
 public:
  static const TTypeInfo Type;
  static const int StateProp;  // 1 while pressed
  TDlgButtonGraph(TElementOwner* Owner, VariableTable* Variables);
  bool State() const { return PropNumber(StateProp) != 0; }
  void SetState(bool On) {
    if (On != State()) SetPropText(StateProp, On ? QStringLiteral("1") : QStringLiteral("0"));
  }

  void DrawSelection(TCanvas& Canvas) override;
  void DrawElement(TCanvas& Canvas) override;
  // After a press outside design mode: shows DisplayedFile (.BMP or .TXT) in its viewer.
  void UpdateOutput() override;
  void MouseDown(int X, int Y) override;
  void MouseUp(int X, int Y) override;
  TBounds GetBounds() override;
  void SimulationStart() override;
  void SimulationEnd() override;

 private:
  void ShowDisplayedFile();

  TPropertyPicture Picture;
};

}  // namespace zol
