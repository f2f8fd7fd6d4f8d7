#pragma once

// Shared set-up of the configuration dialog tests: a private registry, recorded message boxes
// with chosen answers, counted beeps, a shown block window and helpers to reach the dialog's
// controls by name as a user reaches them.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <memory>

#include "editor/form2.h"
#include "elements/registry.h"
#include "persist/blockio.h"
#include "persist/zolfile.h"
#include "platform/dialogs.h"
#include "runtime/form1.h"

namespace zol {

class EditorTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Config.isValid());
    OldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", Config.path().toLocal8Bit());
    OldBoxes = SetMessageBoxHandler([this](const QString& Text, const QString&, unsigned) {
      Boxes << Text;
      if (OnBox) OnBox();
      if (Answers.empty()) return static_cast<int>(IDOK);
      const int Answer = Answers.front();
      Answers.pop_front();
      return Answer;
    });
    OldBeep = SetBeepHandler([this] { ++Beeps; });
    QApplication::setQuitOnLastWindowClosed(false);
    Block = std::make_unique<TForm1>();
    Block->ShowWindow();
  }

  void TearDown() override {
    Dialog.reset();
    Block.reset();
    SetMessageBoxHandler(OldBoxes);
    SetBeepHandler(OldBeep);
    qputenv("XDG_CONFIG_HOME", OldConfig);
  }

  // Opens the dialog as the plug-in does, without waiting for it.
  TForm2& OpenDialog(TForm2::TMode Mode = TForm2::TMode::PlugIn) {
    Dialog.reset();
    Dialog = std::make_unique<TForm2>(*Block, Mode);
    Block->DesignMode = true;
    Dialog->show();
    return *Dialog;
  }

  template <typename T>
  T* Find(const char* Name) const {
    T* Widget = Dialog->findChild<T*>(QLatin1String(Name));
    EXPECT_NE(Widget, nullptr) << Name;
    return Widget;
  }
  QAction* Action(const char* Name) const { return Find<QAction>(Name); }

  // Replaces the text of a field as typing does (textEdited follows every key).
  static void Type(QLineEdit* Edit, const QString& Text) {
    Edit->selectAll();
    QTest::keyClick(Edit, Qt::Key_Backspace);
    QTest::keyClicks(Edit, Text);
  }
  // The same for a field found by name, a plain edit or a spin field.
  void Type(const char* Name, const QString& Text) {
    QWidget* Field = Find<QWidget>(Name);
    if (auto* Spin = qobject_cast<QAbstractSpinBox*>(Field)) {
      Spin->selectAll();
      QTest::keyClick(Spin, Qt::Key_Backspace);
      QTest::keyClicks(Spin, Text);
      return;
    }
    Type(qobject_cast<QLineEdit*>(Field), Text);
  }
  // Clicks an arrow of a spin field Steps times (negative: down).
  void Arrow(const char* Name, int Steps) {
    QAbstractSpinBox* Edit = Find<QAbstractSpinBox>(Name);
    for (int I = 0; I < std::abs(Steps); ++I) Edit->stepBy(Steps > 0 ? 1 : -1);
  }

  // Appends an element from its line form (keyword, TAB, fields).
  TGraph* AddElement(const QString& Line) {
    CreateElementFromLine(Line, Block->Elements, Block.get(), &Block->Variables);
    return Block->Elements.back().get();
  }

  // The block's whole configuration as a .zol file would hold it.
  QByteArray ConfigurationText() const { return ZolConfigurationText(BlockSettingsOf(*Block), Block->Elements); }

  QTemporaryDir Config;
  QByteArray OldConfig;
  TMessageBoxHandler OldBoxes;
  TBeepHandler OldBeep;
  QStringList Boxes;            // texts of the message boxes shown, in order
  std::deque<int> Answers;      // answers to the next boxes; OK when empty
  std::function<void()> OnBox;  // runs while a box is "open"
  int Beeps = 0;
  std::unique_ptr<TForm1> Block;
  std::unique_ptr<TForm2> Dialog;
};

// A rectangle of W x H pixels whose lower-left corner is at (X, Y).
inline QString RectLine(int X, int Y, int W, int H, const QString& Comment = QStringLiteral("Rechteck")) {
  return QStringLiteral("RECT\t0\t255\t1\t-1\t0\t0\t%1\t%2\t%3\t%4\t%5\t0").arg(Comment).arg(X).arg(Y).arg(W).arg(H);
}

}  // namespace zol
