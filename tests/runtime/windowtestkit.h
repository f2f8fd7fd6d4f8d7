#pragma once

// Shared set-up of the window tests: a shown block, RECT elements, a probe element, counted
// beeps and recorded launches.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "elements/registry.h"
#include "platform/dialogs.h"
#include "platform/launchers.h"
#include "runtime/form1.h"

namespace zol {

inline const TTypeInfo KeyProbeType{.Keyword = "PROBE", .Own = {}};

// An element that records the keys, moves and output passes it is given.
class TKeyProbe : public TGraph {
 public:
  TKeyProbe(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, KeyProbeType) {}
  void KeyDown(std::uint16_t Key) override { Keys.push_back(Key); }
  void KeyUp(std::uint16_t Key) override { Keys.push_back(-Key); }
  void RunMouseMove(int X, int Y) override { RunMoves.push_back({X, Y}); }
  void UpdateOutput() override {
    ++Outputs;
    OutputsWithRepaint += Owner()->IsRepaintFromOutput() ? 1 : 0;
  }
  std::vector<int> Keys;  // key down as the code, key up as its negative
  std::vector<QPoint> RunMoves;
  int Outputs = 0;
  int OutputsWithRepaint = 0;  // passes in which a written output would have repainted at once
};

// Records launches instead of starting programs: every MIME type is associated with a desktop
// file whose Exec line is "viewer %f".
class TLaunchRecorder {
 public:
  TLaunchRecorder() {
    QDir(Data.path()).mkpath(QStringLiteral("applications"));
    QFile Desktop(Data.filePath(QStringLiteral("applications/viewer.desktop")));
    if (Desktop.open(QIODevice::WriteOnly)) Desktop.write("[Desktop Entry]\nType=Application\nExec=viewer %f\n");
    OldDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", Data.path().toLocal8Bit());
    OldLookup = SetAssociationLookup([this](const QString& Mime) {
      Mimes << Mime;
      return Associated ? QStringLiteral("viewer.desktop") : QString();
    });
    OldStarter = SetProcessStarter([this](const TLaunchCommand& Command) {
      Commands.push_back(Command);
      return true;
    });
  }
  ~TLaunchRecorder() {
    SetAssociationLookup(OldLookup);
    SetProcessStarter(OldStarter);
    qputenv("XDG_DATA_HOME", OldDataHome);
  }
  bool Associated = true;
  QStringList Mimes;
  std::vector<TLaunchCommand> Commands;

 private:
  QTemporaryDir Data;
  QByteArray OldDataHome;
  TAssociationLookup OldLookup;
  TProcessStarter OldStarter;
};

// Records message boxes (the text) and beeps for the lifetime of the object.
class TBoxRecorder {
 public:
  TBoxRecorder() {
    OldBox = SetMessageBoxHandler([this](const QString& Text, const QString&, unsigned) {
      Texts << Text;
      return static_cast<int>(IDOK);
    });
    OldBeep = SetBeepHandler([this] { ++Beeps; });
  }
  ~TBoxRecorder() {
    SetMessageBoxHandler(OldBox);
    SetBeepHandler(OldBeep);
  }
  QStringList Texts;
  int Beeps = 0;

 private:
  TMessageBoxHandler OldBox;
  TBeepHandler OldBeep;
};

class WindowFixture : public testing::Test {
 protected:
  void SetUp() override {
    Block.ShowWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Block.Window()));
  }
  // A RECT at (X, Y) (its bottom-left corner) of W x H; bounds (X-3, Y-H-3, X+W+3, Y+3).
  TGraph* AddRect(int X, int Y, int W = 50, int H = 30) {
    TGraph* E = CreateElementByKeyword(Block.Elements, &Block, &Block.Variables, QStringLiteral("RECT"));
    E->SetPropText(CommonPropCount + 0, QString::number(X));
    E->SetPropText(CommonPropCount + 1, QString::number(Y));
    E->SetPropText(CommonPropCount + 2, QString::number(W));
    E->SetPropText(CommonPropCount + 3, QString::number(H));
    return E;
  }
  TKeyProbe* AddProbe() {
    Block.Elements.push_back(std::make_unique<TKeyProbe>(&Block, &Block.Variables));
    return static_cast<TKeyProbe*>(Block.Elements.back().get());
  }
  QWidget* Client() const { return Block.ClientArea(); }
  // Mouse input goes through the platform window, as the desktop delivers it, so that the
  // application's modifier state follows the event.
  QPoint InWindow(int X, int Y) const { return Client()->mapTo(Block.Window(), QPoint(X, Y)); }
  void Press(int X, int Y, Qt::KeyboardModifiers Mods = Qt::NoModifier, Qt::MouseButton Button = Qt::LeftButton) {
    QTest::mousePress(Block.Window()->windowHandle(), Button, Mods, InWindow(X, Y));
  }
  void Release(int X, int Y, Qt::KeyboardModifiers Mods = Qt::NoModifier, Qt::MouseButton Button = Qt::LeftButton) {
    QTest::mouseRelease(Block.Window()->windowHandle(), Button, Mods, InWindow(X, Y));
  }
  void Move(int X, int Y) { QTest::mouseMove(Block.Window()->windowHandle(), InWindow(X, Y)); }
  int PropInt(TGraph* E, int Own) const { return E->PropText(CommonPropCount + Own).toInt(); }

  TForm1 Block;
};

}  // namespace zol
