// The small modal dialogs: fixed captions and sizes, the password prompt's masking and keys, the
// picture viewer's sizing, the text viewers, the about box's version and the save dialog's filters.
#include "support/auxdialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/bitmap.h"
#include "supporttesting.h"
#include "zol/version.h"

namespace zol {
namespace {

// Runs Action on the dialog once its modal loop runs, then returns exec()'s result.
template <typename TDialog, typename TAction>
int ExecWith(TDialog& Dialog, TAction Action) {
  // A zero-delay timer fires only once an event loop runs, here the one inside exec(). Queuing
  // Action before exec() therefore lets it act on the dialog while it is modal. Capturing by
  // reference holds because Dialog and Action outlive exec().
  QTimer::singleShot(0, &Dialog, [&] { Action(); });
  return Dialog.exec();
}

// Checks each dialog's caption, its fixed client size, its button texts, and the password label
// with its buddy.
TEST(AuxDialogsTest, CaptionsAndClientSizes) {
  TZOLPasswordDialog Password;
  TBMPShowDialog Picture;
  TTXTShowDialog Text;
  TMemoDialog Memo;
  TZOLInfoDialog Info;
  const struct {
    QDialog* Dialog;
    const char* Caption;
    QSize Client;  // empty: follows its content
  } Cases[] = {{&Password, "Passwortschutz", {219, 82}},
               {&Picture, "Dialog", {}},
               {&Text, "Dialog", {420, 321}},
               {&Memo, "Info", {460, 288}},
               {&Info, "Info", {280, 196}}};
  for (const auto& Case : Cases) {
    EXPECT_EQ(Case.Dialog->windowTitle(), Case.Caption);
    // An empty QSize is invalid, so the picture viewer, whose size depends on the loaded bitmap,
    // skips the size and fixed-size checks.
    if (Case.Client.isValid()) {
      EXPECT_EQ(Case.Dialog->size(), Case.Client) << Case.Caption;
      EXPECT_EQ(Case.Dialog->minimumSize(), Case.Dialog->maximumSize()) << Case.Caption << " must not be resizable";
    }
  }
  EXPECT_EQ(Text.Memo()->size(), QSize(405, 269));
  EXPECT_EQ(Text.Memo()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(Text.Memo()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(Memo.Memo()->size(), QSize(365, 269));
  // Each OK is the default button, so Enter in any of these dialogs presses it.
  for (QPushButton* Ok : {Password.OkButton(), Picture.OkButton(), Text.OkButton(), Memo.OkButton(), Info.OkButton()}) {
    EXPECT_EQ(Ok->text(), "OK");
    EXPECT_TRUE(Ok->isDefault());
  }
  EXPECT_EQ(Password.CancelButton()->text(), "Abbrechen");
  const auto* Label = Password.findChild<QLabel*>();
  ASSERT_NE(Label, nullptr);
  // The ampersand makes P the mnemonic, and with the edit as buddy that mnemonic moves the focus
  // into the edit.
  EXPECT_EQ(Label->text(), "&Passwort:");
  EXPECT_EQ(Label->buddy(), Password.Edit());
}

TEST(AuxDialogsTest, PasswordEditNeverShowsTheTypedCharacters) {
  TZOLPasswordDialog Dialog;  // not shown: no blinking cursor in the renderings
  QLineEdit* Edit = Dialog.Edit();
  EXPECT_EQ(Edit->echoMode(), QLineEdit::Password);
  // What the edit shows for Text: wide and narrow letters must look the same when masked.
  auto Rendered = [&](const QString& Text) {
    Edit->clear();
    QTest::keyClicks(Edit, Text);
    return Edit->grab().toImage();
  };
  const QImage Wide = Rendered("WWWW");
  EXPECT_EQ(Edit->displayText(), "****");
  const QImage Narrow = Rendered("iiii");
  EXPECT_EQ(Dialog.Text(), "iiii");
  // Equal images for four W and four i mean each mask sign has the same width whatever letter was
  // typed.
  EXPECT_EQ(Wide, Narrow);
  EXPECT_NE(Narrow, Rendered("iiiii")) << "the mask shows one sign per character";
  // The comparison would see the letters: in normal echo mode the two renderings differ.
  Edit->setEchoMode(QLineEdit::Normal);
  EXPECT_NE(Rendered("WWWW"), Rendered("iiii"));
}

// Each case uses a fresh dialog. Return accepts and keeps the typed text, while Escape and the
// Cancel button both reject.
TEST(AuxDialogsTest, PasswordEnterConfirmsAndEscapeCancels) {
  {
    TZOLPasswordDialog Dialog;
    const int Result = ExecWith(Dialog, [&] {
      QTest::keyClicks(Dialog.Edit(), "geheim");
      QTest::keyClick(Dialog.Edit(), Qt::Key_Return);
    });
    EXPECT_EQ(Result, QDialog::Accepted);
    EXPECT_EQ(Dialog.Text(), "geheim");
  }
  {
    TZOLPasswordDialog Dialog;
    const int Result = ExecWith(Dialog, [&] {
      QTest::keyClicks(Dialog.Edit(), "geheim");
      QTest::keyClick(Dialog.Edit(), Qt::Key_Escape);
    });
    EXPECT_EQ(Result, QDialog::Rejected);
  }
  {
    TZOLPasswordDialog Dialog;
    EXPECT_EQ(ExecWith(Dialog, [&] { Dialog.CancelButton()->click(); }), QDialog::Rejected);
  }
}

class BitmapViewerTest : public ::testing::Test {
 protected:
  // The size is part of the file name, so bitmaps of different cases in the one temporary folder
  // never overwrite each other.
  QString WriteBitmap(int Width, int Height) {
    TBitmap Bitmap(Width, Height);
    const QString Name = Folder.filePath(QString("pic%1x%2.bmp").arg(Width).arg(Height));
    EXPECT_TRUE(Bitmap.SaveToFile(Name));
    return Name;
  }
  QTemporaryDir Folder;
};

TEST_F(BitmapViewerTest, ClientFollowsThePictureWithOkCentredOnThePanel) {
  // The dialog is 41 pixels taller than the picture, for the panel below it. The lefts fit a
  // button 76 wide centred with the odd pixel on the left: (640 - 76) / 2 = 282, (101 - 76 + 1) /
  // 2 = 13, (76 - 76) / 2 = 0.
  const struct { int Width, Height, OkLeft; } Cases[] = {{640, 480, 282}, {101, 30, 13}, {76, 10, 0}};
  for (const auto& Case : Cases) {
    TBMPShowDialog Dialog;
    const QString Name = WriteBitmap(Case.Width, Case.Height);
    ASSERT_TRUE(Dialog.LoadBitmap(Name));
    EXPECT_EQ(Dialog.windowTitle(), Name);
    EXPECT_EQ(Dialog.size(), QSize(Case.Width, Case.Height + 41));
    EXPECT_EQ(Dialog.Image()->geometry(), QRect(0, 0, Case.Width, Case.Height));
    EXPECT_EQ(Dialog.Panel()->geometry(), QRect(0, Case.Height, Case.Width, 41));
    EXPECT_EQ(Dialog.OkButton()->parentWidget(), Dialog.Panel());
    EXPECT_EQ(Dialog.OkButton()->x(), Case.OkLeft) << Case.Width;
    EXPECT_EQ(Dialog.Image()->pixmap().size(), QSize(Case.Width, Case.Height));
  }
}

TEST_F(BitmapViewerTest, ShowBitmapRunsModallyOrRefusesAnUnreadableFile) {
  const QString Name = WriteBitmap(64, 48);
  // Queued before ShowBitmap, this runs inside the modal loop. It finds the dialog as the active
  // modal widget, expects 48 + 41 = 89 in height and clicks OK to end the loop.
  QTimer::singleShot(0, [] {
    auto* Dialog = qobject_cast<TBMPShowDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(Dialog, nullptr);
    EXPECT_EQ(Dialog->size(), QSize(64, 89));
    Dialog->OkButton()->click();
  });
  EXPECT_EQ(TBMPShowDialog::ShowBitmap(Name), QDialog::Accepted);

  QFile Broken(Folder.filePath("broken.bmp"));
  ASSERT_TRUE(Broken.open(QIODevice::WriteOnly));
  Broken.write("BM no picture");
  Broken.close();
  TBMPShowDialog Dialog;
  // A file that starts like a bitmap but holds none is refused and leaves the default caption.
  // ShowBitmap returns -1 for it, as for a file that does not exist.
  EXPECT_FALSE(Dialog.LoadBitmap(Broken.fileName()));
  EXPECT_EQ(Dialog.windowTitle(), "Dialog");
  EXPECT_EQ(TBMPShowDialog::ShowBitmap(Broken.fileName()), -1);
  EXPECT_EQ(TBMPShowDialog::ShowBitmap(Folder.filePath("missing.bmp")), -1);
}

TEST(TextViewerTest, LoadsTheLinesOfAWindowsTextFile) {
  QTemporaryDir Folder;
  const QString Name = Folder.filePath("liesmich.txt");
  QFile File(Name);
  ASSERT_TRUE(File.open(QIODevice::WriteOnly));
  // The lines end in CRLF, in bare LF and in bare CR, and each of these ends a line. The empty
  // line between two CRLFs is kept, and the two high bytes must come out as the letters the
  // expected lines show.
  File.write(
      "Zeile 1\r\n\xC4rger \xB0"
      "C\r\n\r\nLF\nCR\rEnde\r\n");
  File.close();

  TTXTShowDialog Dialog;
  ASSERT_TRUE(Dialog.LoadFile(Name));
  EXPECT_EQ(Dialog.windowTitle(), Name);
  EXPECT_EQ(Dialog.Lines(), QStringList({"Zeile 1", "Ärger °C", "", "LF", "CR", "Ende"}));
  EXPECT_TRUE(Dialog.Memo()->isReadOnly());
  // A failed load leaves the lines of the previous file in place, still six.
  EXPECT_FALSE(Dialog.LoadFile(Folder.filePath("fehlt.txt")));
  EXPECT_EQ(Dialog.Lines().size(), 6);

  TMemoDialog Info;
  Info.SetLines({"a", "b"});
  EXPECT_EQ(Info.Lines(), QStringList({"a", "b"}));
  Info.SetText("Place your info here!");
  EXPECT_EQ(Info.Memo()->toPlainText(), "Place your info here!");
}

TEST(AboutBoxTest, ShowsTheProductAndTheBuildsVersion) {
  TZOLInfoDialog Dialog;
  EXPECT_EQ(Dialog.ProductLabel()->text(), "Zolvanta");
  EXPECT_TRUE(Dialog.ProductLabel()->font().bold());
  EXPECT_TRUE(Dialog.ProductLabel()->wordWrap());
  EXPECT_EQ(Dialog.VersionCaptionLabel()->text(), "Version:");
  EXPECT_EQ(Dialog.VersionLabel()->text(), ZOL_VERSION_STRING);
  EXPECT_TRUE(Dialog.VersionLabel()->text().endsWith(QString(".%1").arg(zol::BuildNumber)));
  // The version stands after "Version:" on the same line.
  EXPECT_EQ(Dialog.VersionLabel()->y(), Dialog.VersionCaptionLabel()->y());
  EXPECT_GE(Dialog.VersionLabel()->x(), Dialog.VersionCaptionLabel()->geometry().right());

  // The 48 x 42 picture has transparent corners and an opaque inner point, so it carries an alpha
  // channel rather than filling its rectangle.
  const QImage Picture = TZOLInfoDialog::Picture();
  EXPECT_EQ(Picture.size(), QSize(48, 42));
  EXPECT_EQ(qAlpha(Picture.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(Picture.pixel(47, 41)), 0);
  EXPECT_EQ(qAlpha(Picture.pixel(10, 30)), 255);
}

// Each "description|pattern" pair becomes one Qt filter, "description (patterns)". The description
// is kept even when it already holds a pattern in brackets, and "; " between patterns becomes a
// space. A missing or empty pattern becomes *, and an empty string gives no filters at all.
TEST(SaveDialogTest, WindowsFiltersBecomeQtNameFilters) {
  const struct {
    const char* Windows;
    QStringList Qt;
  } Cases[] = {
      {"Simulationsdateien (*.sim)|*.SIM", {"Simulationsdateien (*.sim) (*.SIM)"}},
      {"xy-Wertepaardateien (*.xy)|*.XY", {"xy-Wertepaardateien (*.xy) (*.XY)"}},
      {"Windows-Bitmaps (*.bmp)|*.bmp|Textdateien (*.txt)|*.txt",
       {"Windows-Bitmaps (*.bmp) (*.bmp)", "Textdateien (*.txt) (*.txt)"}},
      {"Bilder|*.bmp; *.png", {"Bilder (*.bmp *.png)"}},
      {"Alle Dateien|*.*", {"Alle Dateien (*.*)"}},
      {"Ohne Muster", {"Ohne Muster (*)"}},
      {"Leer|", {"Leer (*)"}},
      {"", {}},
  };
  for (const auto& Case : Cases) EXPECT_EQ(ConvertWindowsFilter(Case.Windows), Case.Qt) << Case.Windows;
}

// The suffix is the extension of the first pattern when that extension is literal. "*.*", "*" and
// a wildcard inside the extension fall back to the given default "xxx", and a bare pattern without
// a description works as well.
TEST(SaveDialogTest, DefaultSuffixIsTheFiltersExtension) {
  const struct {
    const char* Filter;
    const char* Suffix;
  } Cases[] = {{"Simulationsdateien (*.sim) (*.SIM)", "SIM"},
               {"Bilder (*.bmp *.png)", "bmp"},
               {"Alle Dateien (*.*)", "xxx"},
               {"Ohne Muster (*)", "xxx"},
               {"Daten (*.d?t)", "xxx"},
               {"*.xy", "xy"},
               {"", "xxx"}};
  for (const auto& Case : Cases) EXPECT_EQ(FilterDefaultSuffix(Case.Filter, "xxx"), Case.Suffix) << Case.Filter;
}

// Accepting appends the filter's suffix to a name that has none, and a "*.*" filter appends the
// fallback "xxx". A folder that does not exist keeps the dialog from accepting and raises exactly
// one box whose text names the folder.
TEST(SaveDialogTest, AddsTheExtensionAndRefusesMissingFolders) {
  QTemporaryDir Folder;
  {
    TMVSaveDialog Dialog;
    EXPECT_EQ(Dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_FALSE(Dialog.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_FALSE(Dialog.filter() & QDir::CaseSensitive) << "patterns match whatever the case";
    Dialog.SetFilter("Simulationsdateien (*.sim)|*.SIM");
    Dialog.SetFileName(Folder.filePath("lauf1"));
    Dialog.accept();
    EXPECT_EQ(Dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Dialog.selectedFiles().value(0), Folder.filePath("lauf1.SIM"));
  }
  {
    TMVSaveDialog Dialog;
    Dialog.SetFilter("Alle Dateien|*.*");
    Dialog.SetFileName(Folder.filePath("lauf2"));
    Dialog.accept();
    EXPECT_EQ(Dialog.selectedFiles().value(0), Folder.filePath("lauf2.xxx"));
  }
  {
    testing::TDialogRecorder Recorder;
    TMVSaveDialog Dialog;
    Dialog.SetFilter("xy-Wertepaardateien (*.xy)|*.XY");
    Dialog.SetFileName(Folder.filePath("fehlt/lauf3"));
    Dialog.accept();
    EXPECT_NE(Dialog.result(), QDialog::Accepted);
    ASSERT_EQ(Recorder.Boxes.size(), 1u);
    EXPECT_TRUE(Recorder.Boxes[0].Text.contains("fehlt"));
  }
}

}  // namespace
}  // namespace zol
