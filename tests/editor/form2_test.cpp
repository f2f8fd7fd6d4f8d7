// The configuration dialog in the plug-in: which fields reach the block when, accept and cancel,
// the counter check, the registry, placement, the window beside the modal dialog, the validation
// round trip and the move buttons.
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "core/expr/expression.h"
#include "editor/configfile.h"
#include "editor/elementform.h"
#include "editor/elementpage.h"
#include "editor/zolioform.h"
#include "editortestkit.h"
#include "support/mvcomps.h"

namespace zol {
namespace {

using DialogTest = EditorTest;

// Reads the caption of the tab in front from the dialog's child tab widget named "Pages", so the
// tests can check which page a step brought forward by the text the user sees.
QString CurrentTab(const TForm2& Dialog) {
  const auto* Pages = Dialog.findChild<QTabWidget*>(QStringLiteral("Pages"));
  return Pages->tabText(Pages->currentIndex());
}

// Checks the dialog's frame, the order of its six tabs and the tool tips of its actions, and that
// the block's ConfigDialog pointer refers to the open dialog only while that dialog exists.
TEST_F(DialogTest, FrameTabsAndToolBar) {
  TForm2& D = OpenDialog();
  EXPECT_EQ(D.windowTitle(), "ZOL-Konfigurierung");
  // The frame carries no close button, so the dialog is left through the OK and Cancel actions
  // that the tool bar lists below.
  EXPECT_FALSE(D.windowFlags() & Qt::WindowCloseButtonHint);
  const auto* Pages = Find<QTabWidget>("Pages");
  QStringList Tabs;
  for (int I = 0; I < Pages->count(); ++I) Tabs << Pages->tabText(I);
  EXPECT_EQ(Tabs, (QStringList{"Blockein-/ausgänge", "Visualisierungsfenster", "Grafik- und Bedienelemente", "Zähler",
                               "Konstanten", "Externe I/Os"}));
  const std::pair<const char*, const char*> Hints[] = {{"AboutAction", "Info über ZOL"},
                                                       {"SaveAction", "ZOL-Datei speichern"},
                                                       {"OpenAction", "ZOL-Datei öffnen"},
                                                       {"PreviewAction", "Vorschau"},
                                                       {"IOWindowAction", "I/O-Fenster ein-/ausblenden"},
                                                       {"SoundAction", "Sound aktivieren"},
                                                       {"GridAction", "Entwurfsraster einblenden"},
                                                       {"LockAction", "Elemente verriegeln"},
                                                       {"HelpAction", "Hilfe"},
                                                       {"BitmapLibraryAction", "Bitmap Library Viewer"},
                                                       {"OkAction", "OK"},
                                                       {"CancelAction", "Abbrechen"}};
  // The hints are narrow UTF-8 literals with umlauts, hence fromUtf8; streaming Name makes a
  // failing expectation report which action it was.
  for (const auto& [Name, Hint] : Hints) EXPECT_EQ(Action(Name)->toolTip(), QString::fromUtf8(Hint)) << Name;
  EXPECT_TRUE(Action("CancelAction")->isVisible());
  EXPECT_TRUE(Action("IOWindowAction")->isEnabled());
  EXPECT_EQ(Block->ConfigDialog, &D);
  EXPECT_TRUE(Block->ConfigDialog->HasPalette());
  EXPECT_TRUE(Block->ConfigDialog->HasIOWindow());
  // Resetting the owning pointer destroys the dialog; the block must then clear its back pointer,
  // or ConfigDialog would point at a deleted object.
  Dialog.reset();
  EXPECT_EQ(Block->ConfigDialog, nullptr);
}

// The values are stored under index 4. Three arrow steps up from the first input reach input 4,
// whose name then shows fully selected so the next keystroke replaces it.
TEST_F(DialogTest, ChangingTheInputNumberShowsThatInputWithItsNameSelected) {
  Block->InNames[4] = QStringLiteral("Druck");
  Block->Factor[4] = 2.5L;
  Block->Offset[4] = -1;
  Block->MinValue[4] = 0;
  Block->MaxValue[4] = 100;
  OpenDialog();
  Arrow("InputNumberEdit", 3);
  auto* Name = Find<QLineEdit>("InputNameEdit");
  EXPECT_EQ(Name->text(), "Druck");
  EXPECT_EQ(Name->selectedText(), "Druck");
  EXPECT_EQ(Find<TRealEdit>("FactorEdit")->text(), "2.5");
  EXPECT_EQ(Find<TRealEdit>("OffsetEdit")->text(), "-1");
  EXPECT_EQ(Find<TRealEdit>("MinValueEdit")->text(), "0");
  EXPECT_EQ(Find<TRealEdit>("MaxValueEdit")->text(), "100");
  // One step down reaches input 3, which was never named and so shows its default name "I3".
  Arrow("InputNumberEdit", -1);
  EXPECT_EQ(Name->text(), "I3");
  // The selectors and the counts change only through their arrows.
  QTest::keyClick(Find<QAbstractSpinBox>("InputNumberEdit"), Qt::Key_7);
  // Beeps counts the warning sounds; the typed digit is refused with one beep and the selector
  // stays on input 3.
  EXPECT_EQ(Beeps, 1);
  EXPECT_EQ(Name->text(), "I3");
}

// Each field here writes into the block as soon as it changes, with no OK needed.
TEST_F(DialogTest, LiveFieldsReachTheBlockAtOnce) {
  OpenDialog();
  // One step up from input 1 selects input 2, so every value typed below lands under index 2.
  Arrow("InputNumberEdit", 1);
  Type("InputNameEdit", QStringLiteral("Druck"));
  Type("FactorEdit", QStringLiteral("2.5"));
  Type("OffsetEdit", QStringLiteral("-3"));
  Type("MinValueEdit", QStringLiteral("-10"));
  // Exponent notation is accepted: "1e3" is read as 1000.
  Type("MaxValueEdit", QStringLiteral("1e3"));
  EXPECT_EQ(Block->InNames[2], "Druck");
  EXPECT_EQ(Block->Factor[2], 2.5L);
  EXPECT_EQ(Block->Offset[2], -3.0L);
  EXPECT_EQ(Block->MinValue[2], -10.0L);
  EXPECT_EQ(Block->MaxValue[2], 1000.0L);
  EXPECT_EQ(Block->InNames[1], "I1") << "only the input shown";
  // A text that is no number leaves the value.
  Type("FactorEdit", QStringLiteral("-"));
  EXPECT_EQ(Block->Factor[2], 2.5L);

  // Two steps up from output 1 select output 3, hence OutNames[3].
  Arrow("OutputNumberEdit", 2);
  Type("OutputNameEdit", QStringLiteral("Ventil"));
  EXPECT_EQ(Block->OutNames[3], "Ventil");

  Type("TitleEdit", QStringLiteral("Kessel"));
  EXPECT_EQ(Block->Window()->windowTitle(), "Kessel");

  // The arrows resize the window step by step: +1 on the width, then -2 on the height, give the
  // starting size plus (1, -2).
  const QSize Client = Block->ClientSize();
  Arrow("ClientWidthEdit", 1);
  EXPECT_EQ(Block->ClientSize(), Client + QSize(1, 0)) << "the width arrow sizes the window at once";
  Arrow("ClientHeightEdit", -2);
  EXPECT_EQ(Block->ClientSize(), Client + QSize(1, -2));

  // The single border maps to BorderStyle 1 and fixes the window's size, so its minimum equals its
  // maximum; the sizeable border maps to 2.
  Find<QRadioButton>("BorderSingleButton")->click();
  EXPECT_EQ(Block->BorderStyle, 1);
  EXPECT_EQ(Block->Window()->minimumSize(), Block->Window()->maximumSize()) << "fixed size";
  Find<QRadioButton>("BorderSizeableButton")->click();
  EXPECT_EQ(Block->BorderStyle, 2);

  // The box changes only the visible menu entry at once; the HelpMenu option is left at false
  // until the dialog is accepted.
  Find<QCheckBox>("HelpMenuBox")->click();
  EXPECT_TRUE(Block->HelpMenuVisible()) << "the menu entry follows each click";
  EXPECT_FALSE(Block->HelpMenu) << "the option itself waits for OK";

  // The pixel 5 pixels in from the bottom-right corner of the offscreen bitmap is masked with
  // RGB_MASK to drop the alpha byte before it is compared with the colour.
  Dialog->ApplyBackColor(0x00FF00);
  EXPECT_EQ(Block->BackColor, 0x00FF00);
  EXPECT_EQ(
      Block->OffscreenBitmap().pixel(Block->ClientSize().width() - 5, Block->ClientSize().height() - 5) & RGB_MASK,
      0x00FF00u)
      << "previewed in the new colour";

  // The third constant's edit writes Variables at Constant1 + 2, while its comment is stored under
  // ConstComment[3]; the two arrays are indexed differently.
  Type("ConstantValueEdit3", QStringLiteral("4.5"));
  Type("ConstantCommentEdit3", QStringLiteral("Grenze"));
  EXPECT_EQ(Block->Variables[VariableTable::Constant1 + 2], 4.5L);
  EXPECT_EQ(Block->ConstComment[3], "Grenze");
}

// These fields are only held by the dialog and reach the block together when AcceptDialog
// succeeds.
TEST_F(DialogTest, OkFieldsReachTheBlockOnlyOnAccept) {
  TForm2& D = OpenDialog();
  Arrow("NumInputsEdit", 3);
  Arrow("NumOutputsEdit", 2);
  Type("RefreshEveryEdit", QStringLiteral("5"));
  Type("RefreshInputEdit", QStringLiteral("4"));
  Type("VisibleInputEdit", QStringLiteral("2"));
  Type("ActivateInputEdit", QStringLiteral("3"));
  Type("ActiveSignalOutputEdit", QStringLiteral("7"));
  // Each box is clicked once, so its value is flipped; VisibleBeforeRun, VisibleAfterRun and
  // KeyActivate end up false in the expectation below, which shows that they start out true.
  for (const char* Name : {"StaticContentBox", "RefreshByInputBox", "HelpMenuBox", "CenterWindowBox", "AlwaysOnTopBox",
                           "AlwaysMaximizedBox", "VisibleByInputBox", "VisibleBeforeRunBox", "VisibleAfterRunBox",
                           "ActivateByInputBox", "ActiveSignalBox", "KeyActivateBox", "SaveExternalIOBox"}) {
    Find<QCheckBox>(Name)->click();
  }
  Type("HelpFileEdit", QStringLiteral("kessel.htm#3"));
  Find<QComboBox>("PixelFormatBox")->setCurrentIndex(6);
  Type("CounterLimitEdit2", QStringLiteral("20"));
  Type("CounterExprEdit2", QStringLiteral("i1*2"));

  // Slicing to TBlockOptions compares only the options; they must still equal those of a fresh
  // TBlockState, proving nothing was taken over before OK.
  const TBlockOptions Before = *Block;
  EXPECT_EQ(static_cast<TBlockOptions>(*Block), static_cast<TBlockOptions>(TBlockState())) << "nothing taken yet";

  ASSERT_TRUE(D.AcceptDialog());
  EXPECT_EQ(D.result(), QDialog::Accepted);
  EXPECT_FALSE(D.isVisible());
  // The expectation starts from the untouched options and changes only the fields edited above, so
  // any other field that accept altered makes the comparison fail.
  TBlockOptions Expected = Before;
  Expected.NumInputs = 3;
  Expected.NumOutputs = 2;
  Expected.RefreshEvery = 5;
  Expected.RefreshInput = 4;
  Expected.VisibleInput = 2;
  Expected.ActivateInput = 3;
  Expected.ActiveSignalOutput = 7;
  Expected.StaticContent = Expected.RefreshByInput = Expected.HelpMenu = Expected.CenterWindow = true;
  Expected.AlwaysOnTop = Expected.AlwaysMaximized = Expected.VisibleByInput = Expected.ActivateByInput = true;
  Expected.ActiveSignal = Expected.SaveExternalIO = true;
  Expected.VisibleBeforeRun = Expected.VisibleAfterRun = Expected.KeyActivate = false;
  Expected.HelpFile = QStringLiteral("kessel.htm#3");
  Expected.PixelFormat = 6;
  Expected.CounterLimit[2] = 20;
  Expected.CounterExpr[2] = QStringLiteral("i1*2");
  EXPECT_EQ(static_cast<TBlockOptions>(*Block), Expected);
  EXPECT_TRUE(Block->HelpMenuVisible());
}

// Cancel must bring back the configuration text, the elements, the window position, the border and
// the help menu entry exactly as they were when the dialog opened.
TEST_F(DialogTest, CancelRestoresTheConfigurationExactly) {
  ASSERT_TRUE(LoadConfigurationInto(*Block, QStringLiteral(ZOL_FIXTURE_DIR "/zol/tankpanel.zol")));
  Block->MoveWindow(40, 50);
  // ConfigurationText serialises the block's whole configuration, so one comparison covers every
  // field edited below.
  const QByteArray Before = ConfigurationText();
  const QPoint Position = Block->Window()->pos();
  const auto ElementCount = Block->Elements.size();

  TForm2& D = OpenDialog();
  // While the dialog is open it keeps a copy of the configuration in a temporary file; cancelling
  // must delete it.
  const QString TemporaryFile = D.TemporaryFileName();
  ASSERT_FALSE(TemporaryFile.isEmpty());
  EXPECT_TRUE(QFileInfo::exists(TemporaryFile));
  EXPECT_NE(Block->Window()->pos(), Position) << "the dialog moved the window";
  Type("InputNameEdit", QStringLiteral("anders"));
  Type("FactorEdit", QStringLiteral("9"));
  Type("TitleEdit", QStringLiteral("neu"));
  Type("ConstantValueEdit1", QStringLiteral("77"));
  Type("ConstantCommentEdit1", QStringLiteral("weg"));
  Arrow("ClientWidthEdit", 5);
  Find<QRadioButton>("BorderNoneButton")->click();
  Find<QCheckBox>("HelpMenuBox")->click();
  D.ApplyBackColor(0x123456);
  // Erasing an element straight from the block stands for an edit made on the element page.
  Block->Elements.erase(Block->Elements.begin() + 2);  // an element edit
  // The text must differ before cancelling, or the final comparison would prove nothing.
  ASSERT_NE(ConfigurationText(), Before);

  D.CancelDialog();
  EXPECT_EQ(D.result(), QDialog::Rejected);
  EXPECT_EQ(ConfigurationText(), Before);
  EXPECT_EQ(Block->Elements.size(), ElementCount);
  EXPECT_EQ(Block->Window()->pos(), Position);
  // The border is changed to none above; after cancelling, the loaded file's value, 2, is in place
  // again.
  EXPECT_EQ(Block->BorderStyle, 2);
  EXPECT_EQ(Block->HelpMenuVisible(), Block->HelpMenu);
  EXPECT_FALSE(QFileInfo::exists(TemporaryFile)) << "the temporary file is deleted";
  // Boxes collects the message boxes shown; restoring shows none.
  EXPECT_TRUE(Boxes.isEmpty());
}

// When the temporary copy cannot be read back, cancelling still restores the state that was held
// in memory when the dialog opened.
TEST_F(DialogTest, CancelRestoresFromMemoryWhenTheTemporaryFileIsGoneOrDamaged) {
  AddElement(RectLine(10, 10, 20, 20));
  const QByteArray Before = ConfigurationText();
  // The first pass deletes the temporary file, the second overwrites it with content that does not
  // load as a configuration.
  for (const bool Delete : {true, false}) {
    TForm2& D = OpenDialog();
    const QString TemporaryFile = D.TemporaryFileName();
    if (Delete) {
      ASSERT_TRUE(QFile::remove(TemporaryFile));
    } else {
      QFile File(TemporaryFile);
      ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
      File.write("435\r\nkaputt\r\n1\r\nRECT\t0\t0\tx\r\n");
    }
    Type("TitleEdit", QStringLiteral("neu"));
    // Clearing the elements means the rectangle can only come back through the restore.
    Block->Elements.clear();
    D.CancelDialog();
    EXPECT_EQ(ConfigurationText(), Before) << (Delete ? "file deleted" : "file damaged");
    EXPECT_TRUE(Boxes.isEmpty());
    // Destroying the dialog makes the next pass open a new one with a new temporary file.
    Dialog.reset();
  }
}

// QDir::tempPath follows TMPDIR on Unix, so pointing it at a folder that does not exist stops the
// temporary file from being created.
TEST_F(DialogTest, ATemporaryFolderThatCannotBeWrittenStillAllowsCancel) {
  const QByteArray OldTemp = qgetenv("TMPDIR");
  qputenv("TMPDIR", Config.filePath(QStringLiteral("fehlt/nicht/da")).toLocal8Bit());
  TForm2& D = OpenDialog();
  // TMPDIR is set back at once, so only the dialog's creation sees the missing folder.
  qputenv("TMPDIR", OldTemp);
  EXPECT_TRUE(D.TemporaryFileName().isEmpty());
  const QByteArray Before = ConfigurationText();
  Type("TitleEdit", QStringLiteral("neu"));
  D.CancelDialog();
  EXPECT_EQ(ConfigurationText(), Before);
}

// "2*(i1" lacks its closing bracket, so the second counter's expression fails to compile and
// accept must stop before taking anything over.
TEST_F(DialogTest, ACounterIncrementThatDoesNotCompileKeepsTheDialogOpen) {
  TForm2& D = OpenDialog();
  Arrow("NumInputsEdit", 2);
  Type("CounterExprEdit1", QStringLiteral("i1+1"));
  Type("CounterExprEdit2", QStringLiteral("2*(i1"));
  // The first tab is brought to the front so that the switch to the counter tab can be observed.
  Find<QTabWidget>("Pages")->setCurrentIndex(0);

  EXPECT_FALSE(D.AcceptDialog());
  EXPECT_EQ(Boxes, QStringList{"Ausdruck kann nicht interpretiert werden!"});
  EXPECT_TRUE(D.isVisible());
  EXPECT_EQ(CurrentTab(D), "Zähler");
  EXPECT_EQ(D.focusWidget(), Find<QLineEdit>("CounterExprEdit2"));
  // Neither the input count nor the valid first expression is taken over; CounterExpr[1] keeps its
  // default "1".
  EXPECT_EQ(Block->NumInputs, 0) << "nothing is taken over";
  EXPECT_EQ(Block->CounterExpr[1], "1");

  Type("CounterExprEdit2", QStringLiteral("2*(i1)"));
  EXPECT_TRUE(D.AcceptDialog());
  EXPECT_EQ(Block->NumInputs, 2);
  EXPECT_EQ(Block->CounterExpr[1], "i1+1");
  EXPECT_EQ(Block->CounterExpr[2], "2*(i1)");
}

// With no stored values, the dialog sits at the screen's left edge 30 pixels above the bottom, the
// window at the top right, and the switches keep their defaults.
TEST_F(DialogTest, RegistryWithoutValuesKeepsTheDefaults) {
  TForm2& D = OpenDialog();
  // The position is set again once the frame size is known; without this event round the frame
  // height used below would be off.
  QCoreApplication::processEvents();  // placed again with the frame known
  const QRect Screen = D.screen()->geometry();
  EXPECT_EQ(D.pos().x(), Screen.left());
  // For example, a screen from y 0 to 1079 and a 400-pixel-high frame give 1080 - 30 - 400 = 650;
  // std::max keeps the dialog below the screen's top if the frame is taller.
  EXPECT_EQ(D.pos().y(), std::max(Screen.top(), Screen.bottom() + 1 - 30 - D.frameGeometry().height()))
      << "30 pixels above the bottom";
  EXPECT_EQ(Block->OuterGeometry().topRight(), QPoint(Screen.right(), Screen.top())) << "window top right";
  EXPECT_TRUE(Action("SoundAction")->isChecked());
  EXPECT_FALSE(Block->SoundMuted);
  EXPECT_TRUE(Action("GridAction")->isChecked());
  EXPECT_TRUE(Block->ShowGrid);
  EXPECT_FALSE(Action("LockAction")->isChecked());
  EXPECT_FALSE(D.LayoutLocked());
  EXPECT_FALSE(D.IOWindow()->isVisible());
  EXPECT_TRUE(D.Palette()->isVisible());
  EXPECT_EQ(D.Palette()->ActivePage(), 0);
  EXPECT_EQ(D.Desktop(), TEditorDesktop());
}

// Each trigger flips its switch; the positions, sizes and palette page set below must all reach
// the settings file on accept and come back when the next dialog is created.
TEST_F(DialogTest, RegistryValuesAreWrittenOnAcceptAndAppliedAtTheNextCreation) {
  TForm2& D = OpenDialog();
  Action("LockAction")->trigger();
  Action("SoundAction")->trigger();
  Action("GridAction")->trigger();
  Action("SnapAction")->trigger();
  EXPECT_TRUE(Block->SoundMuted);
  EXPECT_FALSE(Block->ShowGrid);
  D.move(33, 44);
  D.resize(760, 560);
  D.Palette()->Pages()->setCurrentIndex(3);
  D.Palette()->move(300, 40);
  Action("IOWindowAction")->trigger();
  D.IOWindow()->move(500, 60);
  D.IOWindow()->resize(D.IOWindow()->width(), 333);
  ASSERT_TRUE(D.AcceptDialog());

  // The settings file sits under the test's Config folder; its Desktop group holds the integer
  // values checked here.
  QSettings Ini(Config.filePath(QStringLiteral("Harnwick/ZOL.conf")), QSettings::IniFormat);
  Ini.beginGroup(QStringLiteral("Desktop"));
  EXPECT_EQ(Ini.value(QStringLiteral("LastLeftDlg")).toInt(), 33);
  EXPECT_EQ(Ini.value(QStringLiteral("LastTopDlg")).toInt(), 44);
  EXPECT_EQ(Ini.value(QStringLiteral("LastWidthDlg")).toInt(), 760);
  EXPECT_EQ(Ini.value(QStringLiteral("LastHeightDlg")).toInt(), 560);
  EXPECT_EQ(Ini.value(QStringLiteral("Locked")).toInt(), 1);
  EXPECT_EQ(Ini.value(QStringLiteral("Sound")).toInt(), 0);
  EXPECT_EQ(Ini.value(QStringLiteral("Grid")).toInt(), 0);
  EXPECT_EQ(Ini.value(QStringLiteral("Snap")).toInt(), 1);
  EXPECT_EQ(Ini.value(QStringLiteral("LastActiveElPage")).toInt(), 3);
  EXPECT_EQ(Ini.value(QStringLiteral("LastLeftElForm")).toInt(), 300);
  EXPECT_EQ(Ini.value(QStringLiteral("LastTopElForm")).toInt(), 40);
  // The I/O window was shown when the dialog closed, so its state is stored as 1.
  EXPECT_EQ(Ini.value(QStringLiteral("LastStateIOForm")).toInt(), 1) << "shown when the dialog closed";
  EXPECT_EQ(Ini.value(QStringLiteral("LastLeftIOForm")).toInt(), 500);
  EXPECT_EQ(Ini.value(QStringLiteral("LastTopIOForm")).toInt(), 60);
  EXPECT_EQ(Ini.value(QStringLiteral("LastHeightIOForm")).toInt(), 333);
  Ini.endGroup();

  Dialog.reset();
  // Setting the block back to its defaults means the values checked below can only have come from
  // the settings file.
  Block->SoundMuted = false;
  Block->ShowGrid = true;
  TForm2& Next = OpenDialog();
  EXPECT_EQ(Next.pos(), QPoint(33, 44));
  EXPECT_EQ(Next.size(), QSize(760, 560));
  EXPECT_TRUE(Next.LayoutLocked());
  EXPECT_FALSE(Action("SoundAction")->isChecked());
  EXPECT_TRUE(Block->SoundMuted);
  EXPECT_FALSE(Block->ShowGrid);
  EXPECT_TRUE(Next.SnapToGrid());
  EXPECT_EQ(Next.Palette()->ActivePage(), 3);
  EXPECT_EQ(Next.Palette()->pos(), QPoint(300, 40));
  EXPECT_TRUE(Next.IOWindow()->isVisible());
  EXPECT_EQ(Next.IOWindow()->pos(), QPoint(500, 60));
  EXPECT_EQ(Next.IOWindow()->height(), 333);
}

// After a cancel no settings file is created, so the toggled lock is not kept.
TEST_F(DialogTest, CancelWritesNoRegistryValues) {
  TForm2& D = OpenDialog();
  Action("LockAction")->trigger();
  D.CancelDialog();
  EXPECT_FALSE(QFileInfo::exists(Config.filePath(QStringLiteral("Harnwick/ZOL.conf"))));
}

// Pass one checks the window goes back to (15, 25) after the dialog moved it; pass two checks
// centring, e.g. a 1920-wide screen and a 400-wide window give x = (1920 - 400) / 2 = 760.
TEST_F(DialogTest, AcceptCentresTheWindowOrPutsItBack) {
  for (const bool Centre : {false, true}) {
    Block->MoveWindow(15, 25);
    TForm2& D = OpenDialog();
    ASSERT_NE(Block->Window()->pos(), QPoint(15, 25));
    if (Centre) Find<QCheckBox>("CenterWindowBox")->click();
    ASSERT_TRUE(D.AcceptDialog());
    const QRect Screen = Block->Window()->screen()->geometry();
    const QRect Outer = Block->OuterGeometry();
    const QPoint Expected =
        Centre ? QPoint((Screen.width() - Outer.width()) / 2, (Screen.height() - Outer.height()) / 2) : QPoint(15, 25);
    EXPECT_EQ(Outer.topLeft(), Expected) << (Centre ? "centred" : "back");
    Dialog.reset();
    // Accepting stored CenterWindow in the block, so it is cleared before the next pass.
    Block->CenterWindow = false;
  }
}

TEST_F(DialogTest, PopupShowsTheDialogThePaletteAndTheIOWindow) {
  TForm2& D = OpenDialog();
  QMenu* Popup = Block->PopupMenu();
  // Emitting aboutToShow lets the menu update which entries are enabled without showing it on
  // screen.
  emit Popup->aboutToShow();
  QStringList Enabled;
  for (const QAction* Entry : Popup->actions()) {
    if (!Entry->isSeparator() && Entry->isEnabled()) Enabled << Entry->text();
  }
  EXPECT_EQ(Enabled, (QStringList{"Konfigurierungsdialog", "Elementfenster", "I/O-Kontrollfenster", "Alle anzeigen"}));
  EXPECT_FALSE(D.IOWindow()->isVisible()) << "hidden until asked for";
  D.Palette()->hide();
  // The entries are triggered by their position in the menu, so this test depends on the order of
  // the menu's actions.
  Popup->actions()[1]->trigger();
  EXPECT_TRUE(D.Palette()->isVisible());
  Popup->actions()[2]->trigger();
  EXPECT_TRUE(D.IOWindow()->isVisible());
  EXPECT_TRUE(Action("IOWindowAction")->isChecked()) << "the tool button follows";
  // Closing the I/O window by itself must also uncheck the tool bar action that controls it.
  D.IOWindow()->close();
  EXPECT_FALSE(D.IOWindow()->isVisible());
  EXPECT_FALSE(Action("IOWindowAction")->isChecked());
  Action("IOWindowAction")->trigger();
  EXPECT_TRUE(D.IOWindow()->isVisible());
  Dialog->hide();
  D.IOWindow()->hide();
  // The "Alle anzeigen" handler shows the dialog, the palette and the I/O window together,
  // whatever each one's state before.
  Block->Alleanzeigen1Click();
  EXPECT_TRUE(Dialog->isVisible());
  EXPECT_TRUE(D.Palette()->isVisible());
  EXPECT_TRUE(D.IOWindow()->isVisible());
}

TEST_F(DialogTest, StatusBarShowsTheMousePositionAndTheSizeFieldsFollowTheWindow) {
  TForm2& D = OpenDialog();
  QTest::mouseMove(Block->ClientArea(), QPoint(12, 34));
  // The status label shows the pointer's position in client-area coordinates as "x, y".
  EXPECT_EQ(Find<QLabel>("StatusPanel")->text(), "12, 34");
  Block->SetClientSize(300, 200);
  // Resizing the client area from code updates the size spin edits to match.
  EXPECT_EQ(Find<TIntegerSpinEdit>("ClientWidthEdit")->Value(), 300);
  EXPECT_EQ(Find<TIntegerSpinEdit>("ClientHeightEdit")->Value(), 200);
  EXPECT_EQ(D.TitleFieldText(), "Zolvanta");
  Type("HelpFileEdit", QStringLiteral("x.chm"));
  EXPECT_EQ(D.HelpFileFieldText(), "x.chm");
}

// A fresh dialog counts as saved; preview repaints the window, sets its caption back to the title
// field and marks the configuration as changed.
TEST_F(DialogTest, PreviewRepaintsSetsTheCaptionAndCountsAsAChange) {
  TForm2& D = OpenDialog();
  EXPECT_TRUE(D.IsSaved());
  Type("TitleEdit", QStringLiteral("Titel"));
  // The caption is overwritten first so that preview can be seen to restore the typed title.
  Block->Window()->setWindowTitle(QStringLiteral("Tastencode: 65"));
  const int Paints = Block->RepaintCount();
  Action("PreviewAction")->trigger();
  EXPECT_GT(Block->RepaintCount(), Paints);
  EXPECT_EQ(Block->Window()->windowTitle(), "Titel");
  EXPECT_TRUE(Block->RepaintFromOutput);
  EXPECT_FALSE(D.IsSaved());

  // Losing activation previews too.
  const int Before = Block->RepaintCount();
  // A WindowDeactivate event sent straight to the dialog stands for it losing activation.
  QEvent Deactivate(QEvent::WindowDeactivate);
  QApplication::sendEvent(&D, &Deactivate);
  EXPECT_GT(Block->RepaintCount(), Before);
}

// With the grid shown, preview paints a grid point at (100, 100) in black; switching the grid off
// previews again and that pixel becomes the white background.
TEST_F(DialogTest, GridButtonPreviewsWithOrWithoutTheDesignGrid) {
  OpenDialog();
  const auto GridPixel = [&] { return Block->OffscreenBitmap().pixel(100, 100) & RGB_MASK; };
  Action("PreviewAction")->trigger();
  EXPECT_EQ(GridPixel(), 0x000000u) << "a grid point at (100, 100)";
  Action("GridAction")->trigger();
  EXPECT_FALSE(Block->ShowGrid);
  EXPECT_EQ(GridPixel(), 0xFFFFFFu);
}

TEST_F(DialogTest, AValidationErrorIsShownOnceAndMovesTheGridsToTheFailingCell) {
  AddElement(RectLine(10, 40, 20, 20));
  AddElement(RectLine(50, 40, 20, 20));
  TForm2& D = OpenDialog();
  Find<QTabWidget>("Pages")->setCurrentIndex(0);
  QString Accepted;
  try {
    // "1+" is not a valid integer, so the check throws; the numbers 8 and 2 come back below as
    // property row 8 and element row 2.
    CheckIntegerProperty(QStringLiteral("1+"), QStringLiteral("RECT"), QStringLiteral("y"), Accepted, true, 8, 2);
    FAIL() << "the check passed";
  } catch (const ECheckError& Error) {
    // A second failure while the first box is open shows no second box.
    OnBox = [&] { D.ReportValidationError(Error); };
    D.ReportValidationError(Error);
    OnBox = nullptr;
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_TRUE(Boxes.first().startsWith("Element-Zeile 2 (RECT), Eigenschaft y:")) << Boxes.first().toStdString();
  }
  EXPECT_TRUE(D.HasPendingValidationError());
  // The tab switch is done by a posted Msg2048 event, so it only happens once that event is
  // delivered.
  EXPECT_NE(CurrentTab(D), "Grafik- und Bedienelemente") << "message 2048 is posted, not sent";
  QCoreApplication::sendPostedEvents(&D, Msg2048);
  EXPECT_EQ(CurrentTab(D), "Grafik- und Bedienelemente");
  EXPECT_EQ(D.CurrentElementRow(), 2);
  EXPECT_EQ(D.ElementPage()->FailurePropertyRow(), 8);
  // While the error is pending a click on the window selects nothing.
  QTest::mouseClick(Block->ClientArea(), Qt::LeftButton, {}, QPoint(15, 30));
  EXPECT_FALSE(Block->Elements[0]->Selected);
  ClearCheckFailure();
  QTest::mouseClick(Block->ClientArea(), Qt::LeftButton, {}, QPoint(15, 30));
  EXPECT_TRUE(Block->Elements[0]->Selected) << "once the error is mended";
}

// Unselected elements stay put, and an element whose position is an expression keeps it; Shift
// moves by 10. Traced on A: x 100 → 101, Shift-up gives y 90, left gives x 100, down gives y 91.
TEST_F(DialogTest, MoveButtonsMoveTheSelectionByOneOrTenPixels) {
  TGraph* A = AddElement(RectLine(100, 100, 20, 20));
  TGraph* B = AddElement(RectLine(200, 100, 20, 20));
  // Replacing the tab-separated "10 10" pair puts the expression "CW/2" in the X property of the
  // third element.
  TGraph* Fixed =
      AddElement(RectLine(10, 10, 20, 20).replace(QStringLiteral("\t10\t10\t"), QStringLiteral("\tCW/2\t10\t")));
  for (TGraph* E : {A, B, Fixed}) E->Selected = true;
  OpenDialog();
  // The X and Y positions follow the properties all elements share, at CommonPropCount and
  // CommonPropCount + 1.
  constexpr int X = CommonPropCount, Y = CommonPropCount + 1;
  QTest::mouseClick(Find<QToolButton>("MoveRightButton"), Qt::LeftButton);
  EXPECT_EQ(A->PropText(X), "101");
  EXPECT_EQ(B->PropText(X), "201");
  EXPECT_EQ(Fixed->PropText(X), "CW/2") << "a position given by an expression stays";
  QTest::mouseClick(Find<QToolButton>("MoveUpButton"), Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(A->PropText(Y), "90");
  QTest::mouseClick(Find<QToolButton>("MoveLeftButton"), Qt::LeftButton);
  QTest::mouseClick(Find<QToolButton>("MoveDownButton"), Qt::LeftButton);
  EXPECT_EQ(A->PropText(X), "100");
  EXPECT_EQ(A->PropText(Y), "91");
  B->Selected = false;
  QTest::mouseClick(Find<QToolButton>("MoveRightButton"), Qt::LeftButton);
  EXPECT_EQ(B->PropText(X), "200") << "only selected elements move";
}

// Pressing starts a 500 ms repeat that shrinks by 100 ms each tick down to 100 ms; each tick moves
// the selection 1 pixel only while the pointer is on the button.
TEST_F(DialogTest, HeldMoveButtonRepeatsFasterWhileThePointerStaysOnIt) {
  TGraph* A = AddElement(RectLine(100, 100, 20, 20));
  A->Selected = true;
  TForm2& D = OpenDialog();
  QToolButton* Right = Find<QToolButton>("MoveRightButton");
  QTest::mousePress(Right, Qt::LeftButton);
  ASSERT_TRUE(D.MoveTimer()->isActive());
  EXPECT_EQ(D.MoveTimer()->interval(), 500);
  EXPECT_EQ(D.MoveTimerDirection(), TForm2::MoveRight);
  std::vector<int> Intervals;
  QCursor::setPos(Right->mapToGlobal(Right->rect().center()));
  for (int Tick = 0; Tick < 6; ++Tick) {
    // Six ticks give 400, 300, 200, 100, 100, 100 ms and move x from 100 to 106; the press itself
    // did not move anything.
    D.MoveTimerTimer();
    Intervals.push_back(D.MoveTimer()->interval());
  }
  EXPECT_EQ(Intervals, (std::vector<int>{400, 300, 200, 100, 100, 100}));
  EXPECT_EQ(A->PropText(CommonPropCount), "106");
  QCursor::setPos(Right->mapToGlobal(QPoint(-50, -50)));
  D.MoveTimerTimer();
  EXPECT_EQ(A->PropText(CommonPropCount), "106") << "not while the pointer is off the button";
  QTest::mouseRelease(Right, Qt::LeftButton);
  EXPECT_FALSE(D.MoveTimer()->isActive());
  // Releasing stops the timer, and the click that the release completes moves once more, from 106
  // to 107.
  EXPECT_EQ(A->PropText(CommonPropCount), "107") << "the click that ends the press moves once more";
}

// A file that fails part-way must leave the block's configuration, its element objects and the
// dialog's fields as they were; only a file that loads in full replaces them.
TEST_F(DialogTest, OpenReplacesTheConfigurationOnlyWhenTheWholeFileLoads) {
  AddElement(RectLine(10, 10, 20, 20));
  Block->NumInputs = 2;
  TForm2& D = OpenDialog();
  // Two inputs in the block plus one arrow step make the dialog show 3, the value it must keep
  // after a failed open.
  Arrow("NumInputsEdit", 1);
  const QByteArray Before = ConfigurationText();
  TGraph* Element = Block->Elements.front().get();

  QTemporaryDir Dir;
  // The elements of this file are read before its counter limit stops the read.
  QByteArray Damaged;
  {
    QFile Good(QStringLiteral(ZOL_FIXTURE_DIR "/zol/tankpanel.zol"));
    ASSERT_TRUE(Good.open(QIODevice::ReadOnly));
    QList<QByteArray> Lines = Good.readAll().split('\n');
    // The list index 18 is the file's 19th line; the trailing "\r" keeps the CRLF line ending of
    // the other lines.
    Lines[18] = "kein Zyklus\r";  // the first counter limit
    Damaged = Lines.join('\n');
  }
  const QString DamagedFile = Dir.filePath(QStringLiteral("kaputt.zol"));
  ASSERT_TRUE(WriteWholeFile(DamagedFile, Damaged));
  // A damaged file and a missing file must fail in the same way, with the same message.
  for (const QString& File : {DamagedFile, Dir.filePath(QStringLiteral("fehlt.zol"))}) {
    Boxes.clear();
    EXPECT_FALSE(D.OpenConfigurationFile(File));
    EXPECT_EQ(Boxes, QStringList{"Fehler beim Öffnen der Datei!"});
    EXPECT_EQ(ConfigurationText(), Before) << File.toStdString();
    // The same element object is still in place, so the failed read did not swap the elements, not
    // even for a moment.
    EXPECT_EQ(Block->Elements.front().get(), Element);
    EXPECT_EQ(Find<TIntegerSpinEdit>("NumInputsEdit")->Value(), 3) << "the dialog keeps its values";
  }

  Boxes.clear();
  ASSERT_TRUE(D.OpenConfigurationFile(QStringLiteral(ZOL_FIXTURE_DIR "/zol/tankpanel.zol")));
  EXPECT_TRUE(Boxes.isEmpty());
  EXPECT_EQ(Block->Elements.size(), 7u);
  EXPECT_EQ(Find<TIntegerSpinEdit>("NumInputsEdit")->Value(), 1) << "the dialog shows the file";
  EXPECT_EQ(Find<QLineEdit>("InputNameEdit")->text(), "Füllstand");
  EXPECT_EQ(Find<QLineEdit>("TitleEdit")->text(), "Zolvanta-Demo");
}

// Saving writes the dialog's values, not the block's, and leaves IsSaved false when the target
// folder does not exist.
TEST_F(DialogTest, SaveWritesTheDialogsValuesAndReportsAFolderThatCannotBeWritten) {
  AddElement(RectLine(10, 10, 20, 20, QStringLiteral("Box")));
  TForm2& D = OpenDialog();
  Arrow("NumOutputsEdit", 4);
  Type("TitleEdit", QStringLiteral("Gespeichert"));
  Type("CounterExprEdit3", QStringLiteral("i2"));
  // Preview marks the configuration as changed, so IsSaved starts out false here.
  Action("PreviewAction")->trigger();
  ASSERT_FALSE(D.IsSaved());

  QTemporaryDir Dir;
  EXPECT_FALSE(D.SaveConfigurationFile(Dir.filePath(QStringLiteral("fehlt/x.zol"))));
  EXPECT_EQ(Boxes, QStringList{"Fehler beim Speichern der Datei!"});
  EXPECT_FALSE(D.IsSaved());

  const QString File = Dir.filePath(QStringLiteral("panel.zol"));
  ASSERT_TRUE(D.SaveConfigurationFile(File));
  EXPECT_TRUE(D.IsSaved());
  // The block keeps its own output count, 0, while the file holds the dialog's 4.
  EXPECT_EQ(Block->NumOutputs, 0) << "saving takes nothing over into the block";

  // A second block loaded from the saved file shows that the dialog's values and the element were
  // written.
  TForm1 Other;
  ASSERT_TRUE(LoadConfigurationInto(Other, File));
  EXPECT_EQ(Other.NumOutputs, 4);
  EXPECT_EQ(Other.CounterExpr[3], "i2");
  EXPECT_EQ(Other.Window()->windowTitle(), "Gespeichert");
  ASSERT_EQ(Other.Elements.size(), 1u);
  EXPECT_EQ(Other.Elements[0]->Comment, "Box");
}

}  // namespace
}  // namespace zol
