#include "platform/soundoutput.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>
#include <QtEndian>
#include <atomic>

namespace zol {

bool IsPlayableWave(const QByteArray& Data) {
  const auto U32 = [&](qsizetype At) { return qFromLittleEndian<quint32>(Data.constData() + At); };
  const auto U16 = [&](qsizetype At) { return qFromLittleEndian<quint16>(Data.constData() + At); };
  if (Data.size() < 12 || !Data.startsWith("RIFF") || Data.mid(8, 4) != "WAVE") return false;
  bool Format = false;
  qsizetype At = 12;
  while (At + 8 <= Data.size()) {
    const QByteArray Id = Data.mid(At, 4);
    const qint64 Size = U32(At + 4);
    const qsizetype Body = At + 8;
    if (Size > Data.size() - Body) return false;  // cut short
    if (Id == "fmt ") {
      if (Size < 16) return false;
      const quint16 Tag = U16(Body), Channels = U16(Body + 2), Bits = U16(Body + 14);
      const quint32 Rate = U32(Body + 4);
      bool Pcm = Tag == 1;
      if (Tag == 0xFFFE && Size >= 40) Pcm = U16(Body + 24) == 1;  // extensible, PCM sub-format
      Format = Pcm && Channels >= 1 && Channels <= 8 && Rate >= 1 && Rate <= 384000 &&
               (Bits == 8 || Bits == 16 || Bits == 24 || Bits == 32);
      if (!Format) return false;
    } else if (Id == "data") {
      return Format && Size > 0;
    }
    At = Body + Size + (Size & 1);
  }
  return false;
}

namespace {

// Files larger than this are not checked in memory and not played.
constexpr qint64 MaxWaveBytes = 256LL * 1024 * 1024;

// QSoundEffect plays PCM wave files asynchronously; a file it cannot read ends in its error
// state without a sound.
class TQtSoundOutput : public TSoundOutput {
 public:
  bool IsPlaying() const override {
    if (!Effect) return false;
    return Effect->isPlaying() || (Effect->status() == QSoundEffect::Loading && Queued);
  }
  bool Play(const QString& FileName, std::uint64_t Owner) override {
    if (IsPlaying()) return false;
    if (!Checked(FileName)) return false;
    if (!Effect) Effect = std::make_unique<QSoundEffect>();
    const QUrl Url = QUrl::fromLocalFile(FileName);
    if (Effect->source() != Url) {
      // Qt's sample cache waits for a load in progress when the source changes under it.
      if (Effect->status() == QSoundEffect::Loading) return false;
      Effect->setSource(Url);
    }
    if (Effect->status() == QSoundEffect::Error) return false;
    Effect->play();
    Queued = true;
    Current = Owner;
    return true;
  }
  void Stop(std::uint64_t Owner) override {
    if (!Effect || Owner != Current) return;
    Effect->stop();
    Queued = false;
  }

 private:
  // Whether the file is a playable wave, read again only when it changed.
  bool Checked(const QString& FileName) {
    const QFileInfo Info(FileName);
    const QDateTime Modified = Info.lastModified();
    if (FileName != CheckedName || Info.size() != CheckedSize || Modified != CheckedTime) {
      CheckedName = FileName;
      CheckedSize = Info.size();
      CheckedTime = Modified;
      QFile File(FileName);
      CheckedOk = Info.size() <= MaxWaveBytes && File.open(QIODevice::ReadOnly) && IsPlayableWave(File.readAll());
    }
    return CheckedOk;
  }

  QString CheckedName;
  qint64 CheckedSize = -1;
  QDateTime CheckedTime;
  bool CheckedOk = false;
  std::unique_ptr<QSoundEffect> Effect;  // made on first use: no audio set-up for panels without sound
  std::uint64_t Current = 0;
  bool Queued = false;
};

TSoundOutput*& Installed() {
  static TSoundOutput* Output = nullptr;
  return Output;
}

}  // namespace

TSoundOutput& SoundOutput() {
  if (TSoundOutput* Output = Installed()) return *Output;
  // Never destroyed: the sound may still play while the program ends.
  static auto* Default = new TQtSoundOutput;
  return *Default;
}

TSoundOutput* SetSoundOutput(TSoundOutput* Output) {
  TSoundOutput* Old = Installed();
  Installed() = Output;
  return Old;
}

std::uint64_t NewSoundOwnerId() {
  static std::atomic<std::uint64_t> Last{0};
  return ++Last;
}

}  // namespace zol
