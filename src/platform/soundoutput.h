#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

namespace zol {

// The process's one wave-file output, as the desktop's asynchronous sound call offers it: one
// sound at a time, started without interrupting one that plays, stopped on request. Each sound
// remembers who started it (an id of the caller's choosing), so that one caller's stop does not
// silence another caller's sound. Without an audio device nothing is heard and nothing fails.
class TSoundOutput {
 public:
  virtual ~TSoundOutput() = default;
  // Whether a sound is playing (or loading to play).
  virtual bool IsPlaying() const = 0;
  // Starts FileName for Owner unless a sound is playing; false when nothing was started.
  virtual bool Play(const QString& FileName, std::uint64_t Owner) = 0;
  // Stops the sound playing when Owner started it.
  virtual void Stop(std::uint64_t Owner) = 0;
};

// Whether Data is a complete PCM wave file (RIFF "WAVE" with a PCM "fmt " chunk of 1 to 8
// channels and 8, 16, 24 or 32 bits, and a "data" chunk that lies wholly inside Data). Only such
// files are handed to the platform's player, which does not recover from damaged ones.
bool IsPlayableWave(const QByteArray& Data);

// The output in use: Qt Multimedia's sound effect unless a test installed another.
TSoundOutput& SoundOutput();
// Installs Output (null: back to the default) and returns the one it replaced (null for the
// default, which stays alive).
TSoundOutput* SetSoundOutput(TSoundOutput* Output);
// A fresh id for a caller of the sound output.
std::uint64_t NewSoundOwnerId();

}  // namespace zol
