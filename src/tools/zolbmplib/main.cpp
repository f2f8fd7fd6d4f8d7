// zolbmplib FOLDER OUT.DLL   (--help, --version)
//
// Packs the numbered pictures of FOLDER ("12.bmp", "0007.png": number 1..9999, extension .bmp or
// .png in any letter case) into a bitmap library container that the animation window reads, for
// example the users' own ZOLUSERBMPLIB.DLL. Other entries of the folder are ignored with a note
// on standard error. A number given twice, a picture that cannot be read, or an output that cannot
// be written ends the program with status 1 and leaves OUT.DLL as it was.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <cstdio>
#include <map>

#include "platform/bitmap.h"
#include "platform/bmplibrary.h"
#include "zol/version.h"

namespace {

// Pictures over 64 MiB are rejected by file size before any bytes are read.
constexpr qint64 MaxPictureSize = 64 * 1024 * 1024;

void Note(const QString& Text) { std::fprintf(stderr, "zolbmplib: %s\n", qPrintable(Text)); }

// Lets each failure site report and exit with status 1 in one statement.
int Fail(const QString& Text) {
  Note(Text);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication App(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("zolbmplib"));
  QCoreApplication::setApplicationVersion(QStringLiteral(ZOL_VERSION_STRING));
  QCommandLineParser Parser;
  Parser.setApplicationDescription(
      QStringLiteral("Packs the pictures FOLDER/<n>.bmp and FOLDER/<n>.png (n = 1..%1, leading zeros allowed)\n"
                     "into the bitmap library OUT.DLL, e.g. the users' own ZOLUSERBMPLIB.DLL beside the\n"
                     "programs. Exit status: 0 written, 1 a picture or the output failed, 2 a usage error.")
          .arg(zol::MaxLibraryBitmapNumber));
  Parser.addHelpOption();
  Parser.addVersionOption();
  Parser.addPositionalArgument(QStringLiteral("FOLDER"), QStringLiteral("Folder of numbered pictures."));
  Parser.addPositionalArgument(QStringLiteral("OUT.DLL"), QStringLiteral("The library container to write."));
  // Unknown options end the program with the usage status 2.
  if (!Parser.parse(QCoreApplication::arguments())) {
    Note(Parser.errorText());
    return 2;
  }
  // showHelp ends the process itself.
  if (Parser.isSet(QStringLiteral("help"))) Parser.showHelp(0);
  if (Parser.isSet(QStringLiteral("version"))) Parser.showVersion();
  const QStringList Args = Parser.positionalArguments();
  if (Args.size() != 2) {
    std::fprintf(stderr, "usage: zolbmplib FOLDER OUT.DLL\nTry 'zolbmplib --help'.\n");
    return 2;
  }
  const QDir Folder(Args[0]);
  const QString Output = Args[1];
  // Tested on the argument itself; a file or missing path ends with status 1.
  if (!QFileInfo(Args[0]).isDir()) return Fail(QStringLiteral("%1 is no folder").arg(Args[0]));

  // Any run of digits with .bmp or .png in any letter case matches; range checks follow
  // separately.
  static const QRegularExpression Numbered(QStringLiteral("^([0-9]+)\\.(bmp|png)$"),
                                           QRegularExpression::CaseInsensitiveOption);
  // Keyed by number, so the pictures reach BuildContainer in ascending order, whatever the file
  // name order.
  std::map<int, QByteArray> Pictures;
  std::map<int, QString> Source;  // number → file name, for the duplicate message
  const QFileInfoList Entries =
      Folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  for (const QFileInfo& Entry : Entries) {
    const QString Name = Entry.fileName();
    // When OUT.DLL lies inside FOLDER, it is skipped without a note.
    if (Entry.absoluteFilePath() == QFileInfo(Output).absoluteFilePath()) continue;
    const QRegularExpressionMatch Match = Numbered.match(Name);
    if (!Entry.isFile() || !Match.hasMatch()) {
      Note(QStringLiteral("ignored %1: not a numbered .bmp or .png file").arg(Name));
      continue;
    }
    bool Ok = false;
    QString Digits = Match.captured(1);
    while (Digits.size() > 1 && Digits.startsWith(QLatin1Char('0'))) Digits.remove(0, 1);
    // Leading zeros are removed first, keeping at least one digit: "0007" becomes 7, and "000"
    // becomes 0 and fails the range test. More than nine digits are not parsed, so toInt cannot
    // overflow.
    const int Number = Digits.size() <= 9 ? Digits.toInt(&Ok) : 0;
    if (!Ok || Number < 1 || Number > zol::MaxLibraryBitmapNumber) {
      Note(QStringLiteral("ignored %1: number outside 1..%2").arg(Name).arg(zol::MaxLibraryBitmapNumber));
      continue;
    }
    // Catches names with the same number, such as 7.bmp beside 007.png, and reports both files.
    if (const auto Twice = Source.find(Number); Twice != Source.end()) {
      return Fail(QStringLiteral("picture %1 is given twice: %2 and %3").arg(Number).arg(Twice->second, Name));
    }
    QFile In(Entry.absoluteFilePath());
    if (!In.open(QIODevice::ReadOnly)) return Fail(QStringLiteral("cannot read %1").arg(Name));
    if (In.size() > MaxPictureSize) return Fail(QStringLiteral("%1 is too large for a library picture").arg(Name));
    QByteArray Bytes = In.readAll();
    zol::TBitmap Check;
    // Decoding only validates the picture; the file's bytes are stored unchanged.
    if (!Check.LoadFromData(Bytes)) return Fail(QStringLiteral("%1 is no readable BMP or PNG picture").arg(Name));
    Source[Number] = Name;
    Pictures[Number] = std::move(Bytes);
  }
  if (Pictures.empty()) return Fail(QStringLiteral("no numbered pictures in %1").arg(Args[0]));

  const QByteArray Container = zol::BuildContainer(Pictures);
  // QSaveFile writes to a temporary file and replaces OUT.DLL only on commit, so every failure
  // here leaves it as it was.
  QSaveFile Out(Output);
  if (!Out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || Out.write(Container) != Container.size() ||
      !Out.commit()) {
    return Fail(QStringLiteral("cannot write %1: %2").arg(Output, Out.errorString()));
  }
  std::printf("zolbmplib: %zu pictures written to %s\n", Pictures.size(), qPrintable(Output));
  return 0;
}
