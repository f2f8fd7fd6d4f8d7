/*
 * Exercises the host-file block format through a real temporary file, written and read via its
 * descriptor. WriteHostBlock writes through a line writer, ReadHostBlock reads back through a line
 * reader, and the descriptor's offset afterwards shows where reading stopped. The tests cover a
 * full round trip, the line count of an empty block, cutting of overlong element lines, an older
 * build whose block stops after the constants, and input that ends mid-line or is no block at all.
 * Writer and reader share one offset, so each test must rewind between writing and reading.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <QTemporaryFile>

#include "fakes.h"
#include "persist/hostfile.h"

namespace zol {
namespace {

// A host file on disk, written and read through its descriptor as the host does.
class HostFileTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(File.open()); }
  int Fd() { return File.handle(); }
  // Without this rewind a read would begin after the bytes just written and find nothing.
  void Rewind() { ASSERT_EQ(::lseek(Fd(), 0, SEEK_SET), 0); }
  // A short write fails at once, since later reads would otherwise see a cut block.
  void WriteRaw(const QByteArray& Bytes) { ASSERT_EQ(::write(Fd(), Bytes.constData(), Bytes.size()), Bytes.size()); }
  QByteArray ReadAll() {
    Rewind();
    QByteArray All;
    char Buffer[4096];
    // The loop stops when read returns 0 at the end of the file or -1 on an error.
    for (ssize_t N; (N = ::read(Fd(), Buffer, sizeof Buffer)) > 0;) All.append(Buffer, N);
    return All;
  }
  void Write(const TBlockSettings& S, const TElementList& List) {
    TLineWriter Out(HostFileSink(Fd()));
    WriteHostBlock(Out, S, List);
  }
  bool Read(TBlockSettings& S, QStringList& Lines) {
    TLineReader In(HostFileSource(Fd()));
    return ReadHostBlock(In, S, Lines);
  }
  // This takes one line from the descriptor's current offset, which is where ReadHostBlock left
  // it, and returns it without its CRLF. If no line is left, it returns the marker text.
  QString NextHostLine() {
    QByteArray Line;
    return HostFileSource(Fd())(Line) ? QString::fromLatin1(Line) : QStringLiteral("<end>");
  }

  QTemporaryFile File;
  VariableTable Vars;
  TFakeOwner Owner;
};

TEST_F(HostFileTest, BlockRoundTripLeavesTheHostPositionedAfterIt) {
  TBlockSettings S;
  S.Left = 100;
  S.WindowState = 1;
  S.NumInputs = 2;
  // All inputs are cleared so that only entry 2 differs from zero.
  S.InputValue = {};
  S.InputValue[2] = 3.5L;
  S.Constant[5] = 2.5L;
  S.ConstComment[5] = QStringLiteral("Gain");
  S.ManagerExists = true;
  S.ManagerRight = 300;
  S.ManagerState = 0x85;  // only the lower 7 bits are stored
  S.SaveExternalIO = true;
  // This is written only because SaveExternalIO is set; the next test shows nothing follows the
  // flag without it.
  S.External[200] = -7.25L;
  TElementList List;
  Write(S, List);
  // This host line must remain unread after the block, as NextHostLine checks at the end.
  WriteRaw("host line after the block\r\n");

  Rewind();
  TBlockSettings Back;
  QStringList Lines;
  ASSERT_TRUE(Read(Back, Lines));
  EXPECT_TRUE(Lines.isEmpty());
  EXPECT_EQ(Back.Left, 100);
  EXPECT_EQ(Back.WindowState, 1);
  EXPECT_EQ(Back.InputValue[2], 3.5L);
  EXPECT_EQ(Back.Constant[5], 2.5L);
  EXPECT_EQ(Back.ConstComment[5], QStringLiteral("Gain"));
  EXPECT_EQ(Back.ManagerRight, 300);
  // 0x85 is 1000 0101 in binary; dropping bit 7 leaves 5.
  EXPECT_EQ(Back.ManagerState, 5);
  EXPECT_TRUE(Back.SaveExternalIO);
  EXPECT_EQ(Back.External[200], -7.25L);
  EXPECT_EQ(NextHostLine(), QStringLiteral("host line after the block"));
}

TEST_F(HostFileTest, WithoutExternalIOsNothingFollowsTheFlag) {
  TBlockSettings S;
  TElementList List;
  Write(S, List);
  const QByteArray All = ReadAll();
  EXPECT_TRUE(All.endsWith("\r\n0\r\n")) << All.right(40).constData();  // pixel format 0, flag 0
  // The fixed lines of an empty block: 11 up to the colour, 6 counter lines, 8 up to the expanded
  // flag, 40 constant lines, 13 option lines, 6 for the manager, depth and flag.
  EXPECT_EQ(All.count("\r\n"), 86);
}

TEST_F(HostFileTest, LongElementLinesAreCut) {
  TBlockSettings S;
  TElementList List;
  TGraph* E = List.emplace_back(std::make_unique<TSeparator>(&Owner, &Vars)).get();
  // At 1500 characters the comment is longer than HostLineLimit.
  E->Comment = QString(1500, QLatin1Char('x'));
  Write(S, List);
  Rewind();
  TBlockSettings Back;
  QStringList Lines;
  ASSERT_TRUE(Read(Back, Lines));
  ASSERT_EQ(Lines.size(), 1);
  // The overlong line is cut to exactly the limit rather than refused, and its keyword and first
  // fields survive at the start.
  EXPECT_EQ(Lines[0].size(), HostLineLimit);
  EXPECT_TRUE(Lines[0].startsWith(QStringLiteral("SEPARATOR\t255\t")));
}

TEST_F(HostFileTest, OldBlockEndsAfterTheConstants) {
  // Build 340: no window-option lines after the constants.
  QByteArray Block = "340\r\nAlt\r\n0\r\n1\r\n2\r\n3\r\n4\r\n0\r\n1\r\n0\r\n255\r\n";
  for (int I = 0; I < 3; ++I) Block += " 1.00000000000000E+0001\r\n";
  for (int I = 0; I < 3; ++I) Block += "1\r\n";
  Block += "0\r\n1\r\n0\r\n0\r\n\r\n0\r\n0\r\n";  // outputs, refresh, static, help group, expanded
  // Twenty constants follow, each a value line and a comment line; the last comment is checked
  // below.
  for (int I = 0; I < 20; ++I) Block += " 0.00000000000000E+0000\r\nc\r\n";
  WriteRaw(Block + "next host line\r\n");
  Rewind();
  TBlockSettings Back;
  // This option is set to false before reading so that a reader which touched the missing option
  // lines would show a change.
  Back.KeyActivate = false;
  QStringList Lines;
  ASSERT_TRUE(Read(Back, Lines));
  EXPECT_EQ(Back.Width, 3);
  EXPECT_EQ(Back.BorderStyle, 1);
  EXPECT_EQ(Back.ConstComment[20], QStringLiteral("c"));
  EXPECT_FALSE(Back.KeyActivate);  // the option lines are not there: unchanged
  EXPECT_EQ(NextHostLine(), QStringLiteral("next host line"));
}

TEST_F(HostFileTest, TruncatedOrDamagedBlocksEndQuietly) {
  // The block claims 5 elements, but only one unfinished line follows, with no line ending.
  WriteRaw("435\r\nTitel\r\n5\r\nRECT\t0\t0\t1\t-1\t0\t0\t\t1\t2");  // cut inside an element line
  Rewind();
  TBlockSettings Back;
  QStringList Lines;
  // The read fails, yet the caption and the partial element line read before the cut are kept.
  EXPECT_FALSE(Read(Back, Lines));
  EXPECT_EQ(Back.Caption, QStringLiteral("Titel"));
  ASSERT_EQ(Lines.size(), 1);
  EXPECT_EQ(Lines[0], QStringLiteral("RECT\t0\t0\t1\t-1\t0\t0\t\t1\t2"));

  // ftruncate leaves the offset where it was, so the rewind below is needed before writing.
  ASSERT_EQ(::ftruncate(Fd(), 0), 0);
  Rewind();
  // A first line that is no build number ends the read at once, leaving every setting at its
  // default.
  WriteRaw("nicht\r\n");
  Rewind();
  TBlockSettings Fresh;
  EXPECT_FALSE(Read(Fresh, Lines));
  EXPECT_EQ(Fresh.Caption, TBlockSettings().Caption);
}

}  // namespace
}  // namespace zol
