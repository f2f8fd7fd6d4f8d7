#pragma once

#include <QDialog>
#include <QFileDialog>
#include <QImage>
#include <QString>
#include <QStringList>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zol {

class TBitmap;

// The small modal dialogs that elements and the configuration dialog show. Each is created by
// its caller, shown with exec() and freed afterwards; none keeps state between uses. All open
// centred on the screen with a fixed client size. Child widgets are owned by the dialog; the
// accessors are for callers that fill them and for tests.

// Base of the fixed-size dialogs: centres itself on the screen when shown.
class TAuxDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TAuxDialog(QWidget* Owner);

 protected:
  void showEvent(QShowEvent* Event) override;
};

// Password prompt of a protected switch. The dialog only returns the text: the caller compares
// Text() with the expected password after exec() returned Accepted.
class TZOLPasswordDialog : public TAuxDialog {
  Q_OBJECT
 public:
  explicit TZOLPasswordDialog(QWidget* Owner = nullptr);
  QString Text() const;
  QLineEdit* Edit() const { return PasswordEdit; }
  QPushButton* OkButton() const { return Ok; }
  QPushButton* CancelButton() const { return Cancel; }

 private:
  QLineEdit* PasswordEdit;
  QPushButton* Ok;
  QPushButton* Cancel;
};

// Shows one picture above a 41-pixel button panel; the client area follows the picture.
class TBMPShowDialog : public TAuxDialog {
  Q_OBJECT
 public:
  static constexpr int PanelHeight = 41;  // pixels, the button panel under the picture

  explicit TBMPShowDialog(QWidget* Owner = nullptr);
  // Caption := FileName, then SetBitmap with the loaded picture. False, and the dialog
  // unchanged, when the file is no readable picture.
  bool LoadBitmap(const QString& FileName);
  // Client := picture width × (picture height + PanelHeight); OK centred on the panel.
  void SetBitmap(const TBitmap& Bitmap);
  void SetBitmap(const QImage& Image);

  // What a display button does: load, size, show modally. Returns exec()'s result, or -1
  // without showing anything when the file is no readable picture (the caller reports).
  static int ShowBitmap(const QString& FileName, QWidget* Owner = nullptr);
  static int ShowBitmap(const TBitmap& Bitmap, const QString& Caption, QWidget* Owner = nullptr);

  QLabel* Image() const { return Picture; }
  QFrame* Panel() const { return ButtonPanel; }
  QPushButton* OkButton() const { return Ok; }

 private:
  void Layout(int Width, int Height);  // client for a picture of this size

  QLabel* Picture;
  QFrame* ButtonPanel;
  QPushButton* Ok;
};

// Reads a text file (Windows-1252, CR LF, LF or CR line ends) into lines. False when it
// cannot be read.
bool ReadTextFileLines(const QString& FileName, QStringList& Lines);

// Shows a text file in a memo with both scroll bars; client 420 × 321.
class TTXTShowDialog : public TAuxDialog {
  Q_OBJECT
 public:
  explicit TTXTShowDialog(QWidget* Owner = nullptr);
  // Caption := FileName and the file's lines into the memo; false (memo unchanged) when the
  // file cannot be read.
  bool LoadFile(const QString& FileName);
  void SetLines(const QStringList& Lines);
  QStringList Lines() const;
  QPlainTextEdit* Memo() const { return Text; }
  QPushButton* OkButton() const { return Ok; }

 private:
  QPlainTextEdit* Text;
  QPushButton* Ok;
};

// The information-text viewer of an info element: caption "Info", client 460 × 288.
class TMemoDialog : public TAuxDialog {
  Q_OBJECT
 public:
  explicit TMemoDialog(QWidget* Owner = nullptr);
  void SetText(const QString& Text);
  void SetLines(const QStringList& Lines);
  QStringList Lines() const;
  QPlainTextEdit* Memo() const { return Text; }
  QPushButton* OkButton() const { return Ok; }

 private:
  QPlainTextEdit* Text;
  QPushButton* Ok;
};

// The about box: our picture, the product name and the build's version; client 280 × 196.
class TZOLInfoDialog : public TAuxDialog {
  Q_OBJECT
 public:
  explicit TZOLInfoDialog(QWidget* Owner = nullptr);
  // The version shown after "Version:" (the project version; its fourth part the build number).
  static QString VersionText();
  // The 48 × 42 picture with a transparent background, drawn in code.
  static QImage Picture();

  QLabel* ProductLabel() const { return Product; }
  QLabel* VersionCaptionLabel() const { return VersionCaption; }
  QLabel* VersionLabel() const { return Version; }
  QPushButton* OkButton() const { return Ok; }

 private:
  QLabel* Product;
  QLabel* VersionCaption;
  QLabel* Version;
  QPushButton* Ok;
};

// Converts a Windows filter ("Simulationsdateien (*.sim)|*.SIM|Alle (*.*)|*.*") into Qt name
// filters, one per pair: the description followed by its patterns in parentheses
// ("Simulationsdateien (*.sim) (*.SIM)"). Patterns separated by ";" become space-separated.
// A description without pattern gets "*".
QStringList ConvertWindowsFilter(const QString& Filter);
// The extension a file name without one receives under the Qt name filter QtFilter: the first
// pattern's extension when it is a plain "*.ext", else Fallback.
QString FilterDefaultSuffix(const QString& QtFilter, const QString& Fallback);

// Save dialog of the plots. Asks before overwriting, accepts only existing folders, and gives a
// name typed without extension the selected filter's extension ("xxx" under "*.*").
class TMVSaveDialog : public QFileDialog {
  Q_OBJECT
 public:
  static constexpr const char* FallbackSuffix = "xxx";

  explicit TMVSaveDialog(QWidget* Owner = nullptr);
  void SetFilter(const QString& WindowsFilter);
  void SetFileName(const QString& FileName);  // preset name, also with a folder
  // Runs the dialog; true and FileName() set when the user saved.
  bool Execute();
  QString FileName() const { return Chosen; }
  // The Qt name filter of the selected file type, patterns included.
  QString SelectedFilter() const;

 public slots:
  void accept() override;

 private:
  QStringList Filters;  // as set, in the combo box's order
  QString Chosen;
};

}  // namespace zol
