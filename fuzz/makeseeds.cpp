// Writes the seed corpora of the fuzz targets into the folder given as argument:
//   zol/       the configuration files named on the command line after the folder, as they are
//   hostblock/ the same configurations as host-file blocks, with and without the external I/Os
//   lineform/  every type's default line form, as written by this build and as by build 84
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "core/encoding/cp1252.h"
#include "elements/registry.h"
#include "fakes.h"
#include "fuzzcommon.h"
#include "persist/hostfile.h"
#include "persist/zolfile.h"
#include "zol/version.h"

using namespace zol;

namespace {

bool WriteSeed(const QString& Path, const QByteArray& Bytes) {
  QFile File(Path);
  return File.open(QIODevice::WriteOnly | QIODevice::Truncate) && File.write(Bytes) == Bytes.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s SEED-FOLDER [FILE.zol ...]\n", argv[0]);
    return 2;
  }
  fuzz::InitQt();
  const QDir Root(QString::fromLocal8Bit(argv[1]));
  for (const char* Sub : {"zol", "hostblock", "lineform"}) Root.mkpath(QString::fromLatin1(Sub));

  TFakeOwner Owner;
  VariableTable Variables;
  for (int K = 2; K < argc; ++K) {
    const QString Name = QString::fromLocal8Bit(argv[K]);
    QFile File(Name);
    if (!File.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "cannot read %s\n", argv[K]);
      return 1;
    }
    const QByteArray Text = File.readAll();
    const QString Base = QFileInfo(Name).completeBaseName();
    TBlockSettings Settings;
    TElementList List;
    ReadZolConfigurationText(Text, Settings, List, &Owner, &Variables);
    bool Ok = WriteSeed(Root.filePath(QStringLiteral("zol/") + Base + QStringLiteral(".zol")), Text);
    for (const bool External : {false, true}) {
      Settings.SaveExternalIO = External;
      QByteArray Block;
      TLineWriter Out([&Block](const QString& Line) {
        Block += ToCp1252(Line.left(HostLineLimit));
        Block += "\r\n";
      });
      WriteHostBlock(Out, Settings, List);
      Ok = Ok && WriteSeed(Root.filePath(QStringLiteral("hostblock/%1%2.blk").arg(Base, External ? "-io" : "")), Block);
    }
    if (!Ok) return 1;
  }

  const auto Types = ElementTypes();
  for (std::size_t K = 0; K < Types.size(); ++K) {
    TElementList List;
    TGraph* Element = CreateElementByKeyword(List, &Owner, &Variables, QString::fromLatin1(Types[K].Keyword));
    const QString Line = Element->GetLineForm();
    const QByteArray Fields = ToCp1252(Line.mid(Line.indexOf(QLatin1Char('\t')) + 1));
    for (const std::uint8_t VersionByte : {std::uint8_t{255}, std::uint8_t{0}}) {
      QByteArray Seed;
      Seed += static_cast<char>(K);
      Seed += static_cast<char>(VersionByte);
      Seed += Fields;
      if (!WriteSeed(Root.filePath(QStringLiteral("lineform/%1-%2").arg(K, 2, 10, QLatin1Char('0')).arg(VersionByte)),
                     Seed))
        return 1;  // a keyword holds a "/", so the files are named by index
    }
  }
  return 0;
}
