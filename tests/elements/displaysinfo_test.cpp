// The info button outside design mode: its text dialog, the file viewer, the refusal while a run
// goes on, and the hint window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <vector>

#include "elements/displays.h"
#include "fakes.h"
#include "platform/dialogs.h"
#include "platform/launchers.h"
#include "support/auxdialogs.h"

namespace zol {
namespace {

// Indices of the element's own properties, which follow the CommonPropCount shared ones; the tests
// use the offsets 5 to 8 by these names.
constexpr int Own = CommonPropCount;
constexpr int InfoFile = Own + 5, InfoText = Own + 6, InfoMode = Own + 7, InfoSimEnabled = Own + 8;

class InfoTextTest : public testing::Test {
 protected:
  void SetUp() override {
    SetFileVersion(435);
    // The fake owner starts in design mode, and there clicks and hints are ignored, so every test
    // begins outside it.
    Owner.Design = false;
    Info.SetPropText(Own + 0, QStringLiteral("50"));
    Info.SetPropText(Own + 1, QStringLiteral("50"));
    // Message boxes are recorded in Boxes instead of shown, and answered with IDOK; the previous
    // handler is kept so TearDown can put it back.
    OldBox = SetMessageBoxHandler([this](const QString& Text, const QString&, unsigned) {
      Boxes << Text;
      return static_cast<int>(IDOK);
    });
    // Beeps are only counted, so a test can tell a refused click from one that did nothing.
    OldBeep = SetBeepHandler([this] { ++Beeps; });
    // A desktop entry viewer.desktop with "Exec=viewer %f" is written under a temporary data home.
    // XDG_DATA_HOME is pointed there, so the association below can resolve to the command "viewer"
    // with the file as its argument.
    QDir(Data.path()).mkpath(QStringLiteral("applications"));
    QFile Desktop(Data.filePath(QStringLiteral("applications/viewer.desktop")));
    ASSERT_TRUE(Desktop.open(QIODevice::WriteOnly));
    Desktop.write("[Desktop Entry]\nType=Application\nExec=viewer %f\n");
    Desktop.close();
    OldDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", Data.path().toLocal8Bit());
    // The lookup returns whatever Viewer holds when it is called, so a test clears Viewer to stage
    // a file type that has no viewer.
    OldLookup = SetAssociationLookup([this](const QString&) { return Viewer; });
    // Process starts are recorded and reported as successful, and nothing is really launched.
    OldStarter = SetProcessStarter([this](const TLaunchCommand& Command) {
      Launched.push_back(Command);
      return true;
    });
  }
  // Every global hook and the environment variable go back to what they were, so later tests see
  // the real handlers.
  void TearDown() override {
    SetMessageBoxHandler(OldBox);
    SetBeepHandler(OldBeep);
    SetAssociationLookup(OldLookup);
    SetProcessStarter(OldStarter);
    qputenv("XDG_DATA_HOME", OldDataHome);
  }
  // The file lands in the test's own temporary folder. F closes when it leaves scope, so the bytes
  // are on disk before a click reads them.
  QString WriteFile(const char* Name, const QByteArray& Bytes) {
    const QString Path = Files.filePath(QString::fromLatin1(Name));
    QFile F(Path);
    EXPECT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(Bytes);
    return Path;
  }
  // Clicks the button's centre; returns the lines of the text dialog if one opened (it is closed
  // at once), else nothing.
  std::optional<QStringList> Click() {
    const TBounds B = Info.GetBounds();
    std::optional<QStringList> Shown;
    // The zero-delay timer fires inside the modal dialog's event loop. It copies the lines and
    // title and accepts the dialog so MouseDown can return; without it a dialog would block the
    // test.
    QTimer::singleShot(0, [&] {
      if (auto* Dialog = qobject_cast<TMemoDialog*>(QApplication::activeModalWidget())) {
        Shown = Dialog->Lines();
        Caption = Dialog->windowTitle();
        Dialog->accept();
      }
    });
    // Integer centre, e.g. Left 10 and Right 60 give 35.
    Info.MouseDown((B.Left + B.Right) / 2, (B.Top + B.Bottom) / 2);
    QApplication::processEvents();  // lets the timer run when no dialog opened
    return Shown;
  }

  // Vars and Owner are declared before Info, which is built with their addresses; members are
  // built in declaration order, so this order must stay.
  VariableTable Vars;
  TFakeOwner Owner;
  TInfoTextGraph Info{&Owner, &Vars};
  QTemporaryDir Files;
  QStringList Boxes;
  int Beeps = 0;
  QString Caption;
  QString Viewer = QStringLiteral("viewer.desktop");
  std::vector<TLaunchCommand> Launched;

 private:
  // The temporary data home that holds the desktop entry; it lives as long as the fixture, while
  // XDG_DATA_HOME points at it.
  QTemporaryDir Data;
  QByteArray OldDataHome;
  TMessageBoxHandler OldBox;
  TBeepHandler OldBeep;
  TAssociationLookup OldLookup;
  TProcessStarter OldStarter;
};

// Mode 1 prefers InfoText. The default text "Place your info here!" wins even with a file set, and
// the file is read only once the text is empty.
TEST_F(InfoTextTest, ModeOneShowsTheTextOrElseTheFile) {
  // The expected lines show the CR LF pairs dropped and the single byte read as the ü of
  // "Füllstand".
  const QString File = WriteFile("hilfe.txt", "Zeile 1\r\nF\xFCllstand\r\n");
  Info.SetPropText(InfoMode, QStringLiteral("1"));
  Info.SetPropText(InfoFile, File);
  EXPECT_EQ(Click(), QStringList{QStringLiteral("Place your info here!")});
  EXPECT_EQ(Caption, QStringLiteral("Info"));

  Info.SetPropText(InfoText, QString());
  EXPECT_EQ(Click(), (QStringList{QStringLiteral("Zeile 1"), QStringLiteral("Füllstand")}));

  // Not found as given: the program folder's file of that name, which is not there either.
  Info.SetPropText(InfoFile, QStringLiteral("C:\\Hilfe\\fehlt_nirgends.txt"));
  const std::optional<QStringList> Missing = Click();
  ASSERT_TRUE(Missing.has_value());
  ASSERT_EQ(Missing->size(), 1);
  // Only the start and end of the message are fixed, so the test does not depend on what sits
  // between them.
  EXPECT_TRUE(Missing->at(0).startsWith(QStringLiteral("Datei "))) << Missing->at(0).toStdString();
  EXPECT_TRUE(Missing->at(0).endsWith(QStringLiteral("fehlt_nirgends.txt kann nicht geöffnet werden!")));
  // A missing file is reported in the dialog itself, not with a box or a beep.
  EXPECT_TRUE(Boxes.isEmpty());
  EXPECT_EQ(Beeps, 0);
}

// In mode 2 no dialog opens: the file goes to the command taken from the desktop entry.
TEST_F(InfoTextTest, OtherModesOpenTheFileInItsViewer) {
  const QString File = WriteFile("anlage.pdf", "%PDF");
  Info.SetPropText(InfoMode, QStringLiteral("2"));
  Info.SetPropText(InfoFile, File);
  EXPECT_FALSE(Click().has_value());
  ASSERT_EQ(Launched.size(), 1u);
  EXPECT_EQ(Launched[0], (TLaunchCommand{QStringLiteral("viewer"), {File}}));

  // No viewer for the type: the error box names the file.
  Viewer.clear();
  EXPECT_FALSE(Click().has_value());
  EXPECT_EQ(Boxes, QStringList{QStringLiteral("Anzeigeprogramm Datei ") + File + QStringLiteral(" nicht gefunden!")});
  // Still one launch: the failed lookup started nothing.
  EXPECT_EQ(Launched.size(), 1u);
}

TEST_F(InfoTextTest, AFileNameLikeAnOptionReachesTheViewerAsAPath) {
  const QString Folder = QDir::currentPath();
  // The relative name "-version" resolves against the current folder, so the test switches to the
  // folder holding the file.
  QDir::setCurrent(Files.path());
  WriteFile("-version", "x");
  Info.SetPropText(InfoMode, QStringLiteral("2"));
  Info.SetPropText(InfoFile, QStringLiteral("-version"));
  Click();
  // The folder is restored before the ASSERT, which would otherwise return early and leave it
  // changed.
  QDir::setCurrent(Folder);
  ASSERT_EQ(Launched.size(), 1u);
  // The viewer gets the absolute path, so the name cannot be read as an option.
  EXPECT_EQ(Launched[0].Arguments, QStringList{Files.filePath(QStringLiteral("-version"))});
}

TEST_F(InfoTextTest, ClicksThatDoNothing) {
  const QString File = WriteFile("hilfe.txt", "x");
  Info.SetPropText(InfoFile, File);
  Info.SetPropText(InfoMode, QStringLiteral("2"));

  // While a run goes on and SimEnabled is 0: only the beep.
  Owner.Running = true;
  Info.SetPropText(InfoSimEnabled, QStringLiteral("0"));
  // The refused click opens nothing and beeps once.
  EXPECT_FALSE(Click().has_value());
  EXPECT_EQ(Beeps, 1);
  EXPECT_TRUE(Launched.empty());
  // SimEnabled 1 lets it open during the run.
  Info.SetPropText(InfoSimEnabled, QStringLiteral("1"));
  Click();
  EXPECT_EQ(Launched.size(), 1u);

  // Design mode, mode 0, and a click beside the button do nothing.
  Owner.Design = true;
  Click();
  Owner.Design = false;
  Info.SetPropText(InfoMode, QStringLiteral("0"));
  Click();
  Info.SetPropText(InfoMode, QStringLiteral("2"));
  const TBounds B = Info.GetBounds();
  // Two pixels right of the right edge, outside the button.
  Info.MouseDown(B.Right + 2, B.Top);
  EXPECT_EQ(Launched.size(), 1u);
  // Still one beep: the clicks ignored in design mode, in mode 0 and beside the button are silent.
  EXPECT_EQ(Beeps, 1);
  EXPECT_TRUE(Boxes.isEmpty());
}

TEST_F(InfoTextTest, HintWindowWhileThePointerIsOnTheButton) {
  Info.SetPropText(InfoText, QStringLiteral("Behälter B1"));
  const TBounds B = Info.GetBounds();
  const int X = B.Left + 3, Y = B.Top + 3;
  // A move beside the button makes no hint.
  Info.RunMouseMove(B.Right + 10, Y);
  EXPECT_EQ(Info.HintWindow(), nullptr);

  Info.RunMouseMove(X, Y);
  QWidget* Hint = Info.HintWindow();
  ASSERT_NE(Hint, nullptr);
  EXPECT_TRUE(Hint->isVisible());
  EXPECT_EQ(static_cast<QLabel*>(Hint)->text(), QStringLiteral("Behälter B1"));
  // The hint sits 10 pixels right of and 20 below the pointer, in screen coordinates of the
  // control parent.
  EXPECT_EQ(Hint->pos(), Owner.ControlParent()->mapToGlobal(QPoint(X, Y)) + QPoint(10, 20));
  // Width is the text's advance plus 8 pixels.
  EXPECT_EQ(Hint->width(), Hint->fontMetrics().horizontalAdvance(QStringLiteral("Behälter B1")) + 8);
  Info.RunMouseMove(X + 2, Y + 1);
  EXPECT_EQ(Info.HintWindow(), Hint);  // no second one
  Info.RunMouseMove(B.Left - 5, Y);
  EXPECT_EQ(Info.HintWindow(), nullptr);

  // Leaving the window closes it as well.
  Info.RunMouseMove(X, Y);
  ASSERT_NE(Info.HintWindow(), nullptr);
  // The Leave event goes to the control parent, not to the element, so the element must be
  // watching the parent's events.
  QEvent Leave(QEvent::Leave);
  QApplication::sendEvent(Owner.ControlParent(), &Leave);
  EXPECT_EQ(Info.HintWindow(), nullptr);

  // Only mode 0 has a hint, and only outside design mode.
  Info.SetPropText(InfoMode, QStringLiteral("1"));
  Info.RunMouseMove(X, Y);
  EXPECT_EQ(Info.HintWindow(), nullptr);
  Info.SetPropText(InfoMode, QStringLiteral("0"));
  Owner.Design = true;
  Info.RunMouseMove(X, Y);
  EXPECT_EQ(Info.HintWindow(), nullptr);
}

}  // namespace
}  // namespace zol
