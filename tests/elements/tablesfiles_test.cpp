// What message lists write: the saved text file, printed pages (to PDF, looked at with
// pdftoppm) and the online log of a run, also of a run killed with SIGKILL.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "../support/supporttesting.h"
#include "core/encoding/cp1252.h"
#include "elements/tables.h"
#include "fakes.h"
#include "support/auxdialogs.h"
#include "tablestesting.h"

namespace zol {
namespace {

// A PDF printer writing to File.
std::unique_ptr<QPrinter> PdfPrinter(const QString& File) {
  // HighResolution sets the printer to the device resolution; the A4 page size fixes the page
  // height, and with it how many message lines fit on one printed page.
  auto Printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  Printer->setOutputFormat(QPrinter::PdfFormat);
  Printer->setOutputFileName(File);
  Printer->setPageSize(QPageSize(QPageSize::A4));
  return Printer;
}

// Page Page of a PDF as pdftoppm renders it at 100 dpi (null when there is no such page).
QImage PdfPage(const QString& Pdf, int Page) {
  // A missing pdftoppm fails the running test instead of skipping it, and the caller then gets a
  // null image.
  const QString Tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  if (Tool.isEmpty()) {
    ADD_FAILURE() << "pdftoppm (poppler-utils) is needed to look at printed pages";
    return {};
  }
  // With -singlefile, pdftoppm writes Base plus .png without a page-number suffix, so the image is
  // loaded from exactly that name; -f and -l both set to Page render only that page.
  const QString Base = Pdf + QStringLiteral("-page");
  QProcess Render;
  Render.start(Tool, {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-f"), QString::number(Page),
                      QStringLiteral("-l"), QString::number(Page), QStringLiteral("-png"),
                      QStringLiteral("-singlefile"), Pdf, Base});
  // A run longer than 30 seconds or a nonzero exit gives a null image; a page that was never
  // written also loads as null, because QImage fails on a missing file.
  if (!Render.waitForFinished(30000) || Render.exitCode() != 0) return {};
  return QImage(Base + QStringLiteral(".png"));
}

// The bands of inked pixel rows of a page, top to bottom: one per printed line of text.
int InkBands(const QImage& Page, int* FirstInkRow = nullptr) {
  // A row counts as inked when any of its pixels has a grey value below 128, and a band starts at
  // each inked row that follows a blank row or the top. Rows 10..14 and 30..33 inked therefore
  // give 2 bands and FirstInkRow 10. A null image has height 0 and gives 0 bands.
  int Bands = 0;
  bool InBand = false;
  for (int Y = 0; Y < Page.height(); ++Y) {
    bool Ink = false;
    for (int X = 0; X < Page.width() && !Ink; ++X) Ink = qGray(Page.pixel(X, Y)) < 128;
    if (Ink && !InBand) {
      if (Bands == 0 && FirstInkRow) *FirstInkRow = Y;
      ++Bands;
    }
    InBand = Ink;
  }
  return Bands;
}

// A missing or unreadable file reads as an empty array, the same as an empty file, so checks that
// expect empty content cannot tell the two apart.
QByteArray ReadAll(const QString& File) {
  QFile F(File);
  return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

// Answers the printer requests of the message lists while it lives, counting them.
class TPrinterAnswer {
 public:
  // Installs a printer hook for the object's lifetime. The hook counts a call in Asked when
  // AskUser is true and in Defaults otherwise, then returns null while Cancel is set, or else a
  // new PDF printer writing to Pdf. this->Pdf is needed because the bare name would mean the
  // moved-from constructor parameter, which the lambda does not capture.
  explicit TPrinterAnswer(QString Pdf) : Pdf(std::move(Pdf)) {
    Previous = SetMsgListPrinterRequest([this](bool AskUser, QWidget*) -> std::unique_ptr<QPrinter> {
      (AskUser ? Asked : Defaults)++;
      return Cancel ? nullptr : PdfPrinter(this->Pdf);
    });
  }
  // Puts the previous hook back, so later tests get the handler that was in place before this
  // object.
  ~TPrinterAnswer() { SetMsgListPrinterRequest(Previous); }
  // Copies are deleted because the installed hook holds this: a copy's destructor would restore
  // the hook a second time.
  TPrinterAnswer(const TPrinterAnswer&) = delete;
  TPrinterAnswer& operator=(const TPrinterAnswer&) = delete;

  QString Pdf;
  bool Cancel = false;
  int Asked = 0;     // the set-up dialog of the print command
  int Defaults = 0;  // the default printer of the online log

 private:
  TPrinterRequest Previous;
};

class MsgListFilesTest : public TLogWindowTest {
 protected:
  // A list of Count messages "ALARM 1" … with TimeMode 0.
  TMsgListGraph& ListWith(int Count, TPropTexts Extra = {}) {
    // Start produces the first message. Each later pass sets Threshold to K and steps to time K,
    // and the check below expects one more message per pass, which the save test shows as ALARM 0,
    // ALARM 1, and so on.
    auto& List = Add<TMsgListGraph>({{"TimeMode", "0"}, {"Input", "I54"}, {"MsgText", "ALARM %.0f"}});
    // Extra is applied after the defaults above, so it overrides them, as with TimeMode 1 in the
    // save test.
    for (const auto& [Name, Text] : Extra) List.SetPropText(Prop(List, Name), QString::fromUtf8(Text));
    UpdateOutputs();
    Start();
    for (int K = 1; K < Count; ++K) {
      List.SetPropText(Prop(List, "Threshold"), QString::number(K));
      Step(K);
    }
    // The check runs inside the helper, so a wrong count is reported but the test still gets the
    // list and goes on.
    EXPECT_EQ(List.ItemCount(), Count);
    return List;
  }

  // Each test gets its own folder, which QTemporaryDir removes together with the fixture.
  QTemporaryDir Dir;
};

// --- save ----------------------------------------------------------------------------------------

TEST_F(MsgListFilesTest, SavedFileHoldsEveryLineInWindows1252) {
  // With TimeMode 1, each saved line starts with "T = ", the time, two spaces and a TAB; Ü is
  // stored as the single byte 0xDC, and lines end in CR LF.
  auto& List = ListWith(2, {{"TimeMode", "1"}, {"MsgText", "Überdruck %.0f"}});
  const QString File = Dir.filePath("meldungen.txt");
  QFile Old(File);
  ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
  Old.write(QByteArray(5000, 'x'));  // a longer old file leaves nothing behind
  Old.close();
  ASSERT_TRUE(List.SaveListTo(File));
  // The literal is split after each \xDC because a hex escape would otherwise go on to take the
  // letters b and e as further hex digits.
  EXPECT_EQ(ReadAll(File), QByteArray("T = 0  \t\xDC"
                                      "berdruck 0\r\nT = 1  \t\xDC"
                                      "berdruck 1\r\n"));
  // An empty list makes an empty file.
  List.ResetData();
  // Saving the emptied list over the same file must truncate it to nothing.
  ASSERT_TRUE(List.SaveListTo(File));
  EXPECT_EQ(ReadAll(File), QByteArray());
}

TEST_F(MsgListFilesTest, AFailedSaveKeepsTheOldFileAndSaysWhy) {
  auto& List = ListWith(400);
  const QString File = Dir.filePath("alt.txt");
  QFile Old(File);
  ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
  Old.write("alt\r\n");
  Old.close();
  // The disk is full after 1000 bytes (a file size limit binds root as well).
  rlimit Saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &Saved), 0);
  rlimit Small = Saved;
  // RLIMIT_FSIZE caps every file this process writes at 1000 bytes. 400 lines of about ten bytes
  // each ("ALARM 399\r\n" is 11) come to roughly 4000 bytes, so the save fails partway through.
  Small.rlim_cur = 1000;
  // Passing the limit raises SIGXFSZ, whose default action ends the process; ignoring the signal
  // turns it into a failed write instead.
  const auto OldSignal = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &Small), 0);
  testing::TDialogRecorder Recorder;
  const bool Saved1 = List.SaveListTo(File);
  // The limit and the signal disposition are put back before any check, so later tests write
  // without the cap.
  setrlimit(RLIMIT_FSIZE, &Saved);
  std::signal(SIGXFSZ, OldSignal);
  EXPECT_FALSE(Saved1);
  // The old file must be unchanged byte for byte, so the failed save must not have truncated or
  // partly replaced it.
  EXPECT_EQ(ReadAll(File), QByteArray("alt\r\n"));
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{"alt.txt"}) << "no temporary file left";
  ASSERT_EQ(Recorder.Boxes.size(), 1u);
  // The report names the kind of error and the file.
  EXPECT_TRUE(Recorder.Boxes[0].Text.startsWith("E/A-Fehler")) << qPrintable(Recorder.Boxes[0].Text);
  EXPECT_TRUE(Recorder.Boxes[0].Text.contains(File));
  // A folder that does not exist: the same report.
  EXPECT_FALSE(List.SaveListTo(Dir.filePath("fehlt/liste.txt")));
  // The missing folder adds a second box: one report per failed save.
  EXPECT_EQ(Recorder.Boxes.size(), 2u);
}

TEST_F(MsgListFilesTest, SaveCommandAsksWithTheSaveDialog) {
  auto& List = ListWith(3);
  auto& Button = Add<TTableGraph>();  // any element after the list stands for the button
  QString Filters, Proposed;
  // The dialog is modal, so its answer is queued on the event loop with a zero timer before the
  // command that opens it; the timer then fires inside the dialog's own loop.
  QTimer::singleShot(0, [&] {
    auto* Dialog = qobject_cast<TMVSaveDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(Dialog, nullptr);
    Filters = Dialog->nameFilters().join(QLatin1Char('|'));
    // findChild looks up the name field by its object name; if none is found, Proposed stays empty
    // and the check below fails.
    if (auto* Name = Dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) Proposed = Name->text();
    // The chosen name has no extension, yet the file read below is protokoll.txt, so the save adds
    // .txt.
    Dialog->selectFile(Dir.filePath("protokoll"));
    Dialog->accept();
  });
  // The Save command runs from the element added after the list.
  EXPECT_TRUE(RunMsgListCommand(Button, TMsgListCommand::Save));
  EXPECT_EQ(Filters, "Textdateien (*.txt) (*.txt)");
  EXPECT_EQ(Proposed, "*.txt");
  EXPECT_EQ(ReadAll(Dir.filePath("protokoll.txt")), QByteArray("ALARM 0\r\nALARM 1\r\nALARM 2\r\n"));
  // Cancelled: nothing is written.
  QTimer::singleShot(0, [] {
    if (QWidget* Dialog = QApplication::activeModalWidget()) static_cast<QDialog*>(Dialog)->reject();
  });
  // SaveList opens the same dialog; after the reject, the folder still holds only the first file.
  List.SaveList();
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{"protokoll.txt"});
}

// --- print ---------------------------------------------------------------------------------------

TEST_F(MsgListFilesTest, PrintCommandPrintsEveryLine) {
  auto& List = ListWith(4);
  auto& Button = Add<TTableGraph>();
  TPrinterAnswer Printer(Dir.filePath("liste.pdf"));
  // With Cancel set, the hook returns no printer, standing for a set-up dialog closed without
  // confirming.
  Printer.Cancel = true;
  // The command still reports true when the set-up is cancelled; Asked shows it went through the
  // asking path once.
  EXPECT_TRUE(RunMsgListCommand(Button, TMsgListCommand::Print));
  EXPECT_EQ(Printer.Asked, 1);
  EXPECT_FALSE(QFile::exists(Printer.Pdf)) << "a cancelled set-up prints nothing";
  Printer.Cancel = false;
  // PrintList asks the hook again, now with Cancel off, and writes its lines into the PDF.
  List.PrintList();
  const QImage Page = PdfPage(Printer.Pdf, 1);
  ASSERT_FALSE(Page.isNull());
  int First = -1;
  // Four messages make four bands. The first must start in the top tenth of the page: A4 at 100
  // dpi is about 1169 rows, so above about row 116.
  EXPECT_EQ(InkBands(Page, &First), 4);
  EXPECT_LT(First, Page.height() / 10) << "from the top of the page";
}

TEST_F(MsgListFilesTest, LongListsGoOnOnANewPage) {
  // 150 lines do not fit on one A4 page: more than 50 land on page 1, the rest on page 2, and no
  // line is lost or repeated across the break.
  auto& List = ListWith(150);
  const QString Pdf = Dir.filePath("lang.pdf");
  std::unique_ptr<QPrinter> Printer = PdfPrinter(Pdf);
  List.PrintListOn(*Printer);
  const int OnFirst = InkBands(PdfPage(Pdf, 1));
  const int OnSecond = InkBands(PdfPage(Pdf, 2));
  EXPECT_GT(OnFirst, 50);
  EXPECT_EQ(OnFirst + OnSecond, 150);
}

TEST_F(MsgListFilesTest, OnlinePrinterPrintsEachMessageOfTheRun) {
  TPrinterAnswer Printer(Dir.filePath("online.pdf"));
  // Quiet has no PrintOnline, so its run opens no printer and never calls the hook.
  auto& Quiet = ListWith(2);
  EXPECT_FALSE(Quiet.OnlinePrinterOpen());
  EXPECT_EQ(Printer.Defaults, 0) << "PrintOnline 0 asks for no printer";
  // Owner.Elements holds raw pointers to the elements owned by Elements, so both are emptied
  // before the second list is added.
  End();
  Elements.clear();
  Owner.Elements.clear();
  auto& List = ListWith(3, {{"PrintOnline (0/1)", "C1+1"}});
  End();
  // One request through the default path (AskUser false), made by the online printer of the second
  // run.
  EXPECT_EQ(Printer.Defaults, 1);
  // The run started with PrintOnline evaluated as 1.
  EXPECT_FALSE(List.OnlinePrinterOpen());
  EXPECT_EQ(InkBands(PdfPage(Printer.Pdf, 1)), 3);
}

// --- online log ----------------------------------------------------------------------------------

TEST_F(MsgListFilesTest, OnlineFileHasEachMessageAsItHappens) {
  const QString Log = Dir.filePath("lauf.log");
  // Vars[1] at 6, above Threshold 5, gives a message, 0 gives none, and 7 gives another; %.1f
  // writes them as 6.0 and 7.0.
  auto& List = Add<TMsgListGraph>({{"Input", "I1"}, {"Threshold", "5"}, {"MsgText", "Füllstand %.1f"}});
  List.SetPropText(Prop(List, "SaveOnlineFile"), Log);
  UpdateOutputs();
  Start();
  EXPECT_TRUE(List.OnlineFileOpen());
  // The file exists from run start, empty until the first message.
  EXPECT_EQ(ReadAll(Log), QByteArray());
  Vars[1] = 6;
  // Stepping to 1.5 shows a fractional time written as 1.5, and ü stored as the single byte 0xFC.
  Step(1.5L);
  // Written through at once, while the run goes on.
  EXPECT_EQ(ReadAll(Log), QByteArray("T = 1.5  \tF\xFCllstand 6.0\r\n"));
  Vars[1] = 0;
  Step(2);
  Vars[1] = 7;
  Step(3);
  End();
  EXPECT_FALSE(List.OnlineFileOpen());
  EXPECT_EQ(ReadAll(Log), QByteArray("T = 1.5  \tF\xFCllstand 6.0\r\nT = 3  \tF\xFCllstand 7.0\r\n"));
  // The next run starts the file anew.
  Vars[1] = 0;
  // Start truncates the file; with Vars[1] at 0 no message follows, so it stays empty.
  Start();
  End();
  EXPECT_EQ(ReadAll(Log), QByteArray());
}

TEST_F(MsgListFilesTest, FollowersLogIntoTheLeadersFile) {
  const QString Log = Dir.filePath("gruppe.log");
  // Both lists are in Group 2. Only the first has a writable SaveOnlineFile, and the second's path
  // cannot be created, yet its line B still lands in the leader's file after A.
  auto& Leader = Add<TMsgListGraph>({{"Group", "2"}, {"TimeMode", "0"}, {"Threshold", "1"}, {"MsgText", "A"}});
  Leader.SetPropText(Prop(Leader, "SaveOnlineFile"), Log);
  Add<TMsgListGraph>(
      {{"Group", "2"}, {"TimeMode", "0"}, {"Threshold", "2"}, {"MsgText", "B"}, {"SaveOnlineFile", "/nirgends/b.log"}});
  UpdateOutputs();
  Vars[1] = 3;
  Start();
  End();
  EXPECT_EQ(ReadAll(Log), QByteArray("A\r\nB\r\n"));
}

TEST_F(MsgListFilesTest, LogsThatCannotBeWrittenNeverStopTheRun) {
  testing::TDialogRecorder Recorder;  // and no message either
  QFile Plain(Dir.filePath("datei"));
  ASSERT_TRUE(Plain.open(QIODevice::WriteOnly));
  Plain.close();
  // On POSIX the backslashes are ordinary characters, so the third name is a relative file in the
  // current folder; the last check makes sure no such file was created. datei/lauf.log lies under
  // a plain file, which cannot serve as a folder.
  const char* Names[] = {"", "/nicht/vorhanden/lauf.log", "C:\\Protokolle\\lauf.log", "datei/lauf.log"};
  for (const char* Name : Names) {
    Elements.clear();
    Owner.Elements.clear();
    // Only the datei name is placed in the temporary folder, under the plain file made above.
    const QString File = QString::fromUtf8(Name).startsWith(QLatin1String("datei"))
                             ? Dir.filePath(QString::fromUtf8(Name))
                             : QString::fromUtf8(Name);
    auto& List = Add<TMsgListGraph>({{"Input", "I54"}, {"Threshold", "5"}, {"TimeMode", "0"}});
    List.SetPropText(Prop(List, "SaveOnlineFile"), File);
    UpdateOutputs();
    Start();
    // None of the names opens a log, yet the step at 10 still adds a message to the list.
    EXPECT_FALSE(List.OnlineFileOpen()) << Name;
    Step(10);
    EXPECT_EQ(List.ItemCount(), 1) << "messages still reach the list: " << Name;
    End();
  }
  EXPECT_TRUE(Recorder.Boxes.empty());
  EXPECT_FALSE(QFile::exists(QStringLiteral("C:\\Protokolle\\lauf.log")));
}

// Whether this process holds File open.
bool HeldOpen(const QString& File) {
  // Linux only: each entry of /proc/self/fd is a link to a file this process holds open, compared
  // here against File's canonical path.
  const QString Target = QFileInfo(File).canonicalFilePath();
  for (const QFileInfo& Fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files)) {
    if (Fd.symLinkTarget() == Target) return true;
  }
  return false;
}

TEST_F(MsgListFilesTest, DeletedDuringARunItLeavesNothingBehind) {
  const QString Log = Dir.filePath("geloescht.log");
  // The list logs "da" during Start, so the file holds one line before the element is destroyed.
  auto& List = Add<TMsgListGraph>({{"TimeMode", "0"}, {"Threshold", "-1"}, {"MsgText", "da"}});
  List.SetPropText(Prop(List, "SaveOnlineFile"), Log);
  UpdateOutputs();
  Start();
  // A QPointer turns null when its widget is deleted, which is how the test sees the control go
  // with the element.
  const QPointer<QWidget> Control = List.Control();
  ASSERT_FALSE(Control.isNull());
  ASSERT_TRUE(HeldOpen(Log));
  // The element is destroyed mid-run without End; its log must already be closed and still hold
  // the line written so far.
  Owner.Elements.clear();
  Elements.clear();
  EXPECT_TRUE(Control.isNull()) << "the control went with the element";
  EXPECT_FALSE(HeldOpen(Log)) << "and so did its log file";
  EXPECT_EQ(ReadAll(Log), QByteArray("da\r\n"));
}

// A run killed with SIGKILL: the child below writes messages until it is killed; every message
// it reported must be in its log, each line complete.
constexpr const char* ChildLogVariable = "ZOL_TABLES_LOG_CHILD";

TEST_F(MsgListFilesTest, KilledRunLeavesACompleteLog) {
  const QString Log = Dir.filePath("abbruch.log");
  QProcess Child;
  QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
  Environment.insert(QString::fromLatin1(ChildLogVariable), Log);
  Child.setProcessEnvironment(Environment);
  // Runs this same test binary again, filtered to the child test, which exists there only because
  // the variable is set.
  Child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=OnlineLogChild.*")});
  ASSERT_TRUE(Child.waitForStarted(10000));
  int Reported = 0;
  QByteArray Output;
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Reads the child's output until it has reported 300 messages, 30 seconds have passed, or 10
  // seconds go by without output.
  while (Reported < 300 && std::chrono::steady_clock::now() < Deadline && Child.waitForReadyRead(10000)) {
    Output += Child.readAllStandardOutput();
    // Output keeps growing and is matched from its start each time, so a line split across two
    // reads counts only once it is complete; Reported keeps the largest number seen.
    static const QRegularExpression Message(QStringLiteral("MESSAGE (\\d+)\n"));
    for (auto M = Message.globalMatch(QString::fromLatin1(Output)); M.hasNext();)
      Reported = std::max(Reported, M.next().captured(1).toInt());
  }
  Child.kill();  // SIGKILL
  ASSERT_TRUE(Child.waitForFinished(10000));
  // QProcess reports a SIGKILL as a crash exit.
  EXPECT_EQ(Child.exitStatus(), QProcess::CrashExit);
  ASSERT_GE(Reported, 300) << Output.toStdString();
  const QByteArray Written = ReadAll(Log);
  // A log ending in CR LF has no half-written last line.
  ASSERT_TRUE(Written.endsWith("\r\n")) << "no line cut short";
  const QList<QByteArray> Lines = Written.split('\n');  // the last one is empty
  const qsizetype Count = Lines.size() - 1;
  // Each reported number was printed after the list held that many messages, so the log must have
  // at least that many lines.
  EXPECT_GE(Count, Reported);
  for (qsizetype I = 0; I < Count; ++I)
    ASSERT_EQ(Lines[I], QByteArray("T = ") + QByteArray::number(2 * I) + "  \tAlarm 1\r") << "line " << I;
}

// The child process of KilledRunLeavesACompleteLog; registered only in that process.
class TOnlineLogChild : public ::testing::Test {
 public:
  // Builds one list by hand in a fake window marked as running, in the order the fixture's Start
  // uses: UpdateOutput, ResetData, SimulationStart, then the steps.
  void TestBody() override {
    VariableTable Vars;
    TFakeOwner Owner;
    Owner.Variables = &Vars;
    Owner.Design = false;
    Owner.Running = true;
    TMsgListGraph List(&Owner, &Vars);
    Owner.Elements.push_back(&List);
    // With this input and text, the parent expects "Alarm 1" at each even time step.
    List.SetPropText(Prop(List, "Input"), QStringLiteral("COS(I54*PI)"));
    List.SetPropText(Prop(List, "MsgText"), QStringLiteral("Alarm %.0f"));
    // getenv is non-null here, because the test is registered only when the variable is set.
    List.SetPropText(Prop(List, "SaveOnlineFile"), QString::fromLocal8Bit(std::getenv(ChildLogVariable)));
    List.UpdateOutput();
    List.ResetData();
    List.SimulationStart();
    ASSERT_TRUE(List.OnlineFileOpen());
    // Messages at every even step, without end; the parent kills the process (or it gives up
    // after a minute when nobody does).
    const auto GiveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    for (long long Step = 0; std::chrono::steady_clock::now() < GiveUp; ++Step) {
      Vars[VariableTable::Time] = static_cast<long double>(Step);
      List.UpdateInput(Vars[VariableTable::Time]);
      if (Step % 2 == 0) {
        // The count is printed after UpdateInput and flushed at once, so the parent never sees
        // more than the list has taken in.
        std::printf("MESSAGE %lld\n", static_cast<long long>(List.ItemCount()));
        std::fflush(stdout);
      }
      // A 1 ms sleep every 64 steps keeps the loop from running flat out; the loop still ends on
      // its own after a minute.
      if (Step % 64 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};

// Runs during static initialization, before gtest runs any tests, so the child test joins the
// registry only in the process that has the variable set; a normal run never includes it.
[[maybe_unused]] const bool ChildRegistered = [] {
  if (!std::getenv(ChildLogVariable)) return false;
  ::testing::RegisterTest("OnlineLogChild", "WritesUntilKilled", nullptr, nullptr, __FILE__, __LINE__,
                          []() -> ::testing::Test* { return new TOnlineLogChild; });
  return true;
}();

}  // namespace
}  // namespace zol
