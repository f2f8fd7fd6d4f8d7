#pragma once

#include <QIODevice>
#include <QImage>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace zol {

// A silent AVI clip decoded frame by frame with FFmpeg. Only the AVI container is read, from a
// device this object owns (never through FFmpeg's own protocols, so a name cannot reach the
// network or other files); a clip with a sound track is refused, as the animation control of
// the desktop refuses it. Frames come out as RGB32 images.
class TVideoClip {
 public:
  TVideoClip();
  ~TVideoClip();
  TVideoClip(const TVideoClip&) = delete;
  TVideoClip& operator=(const TVideoClip&) = delete;

  // Opens the clip and decodes its first frame; false (closed) when it is no AVI file, has a
  // sound track, no decodable video stream, an unreasonable frame size or no first frame.
  bool Open(std::unique_ptr<QIODevice> Device);
  bool OpenFile(const QString& FileName);
  void Close();
  bool IsOpen() const;

  QSize FrameSize() const { return Size; }
  // Frames in the clip, at least 1 while open (the header's count, else the index's).
  int FrameCount() const { return Count; }
  // Frames per second the clip asks to be played at (a sane value when it gives none).
  double FramesPerSecond() const { return Rate; }

  // Frame Index (0-based, clamped to the clip). Each call decodes a bounded number of frames in
  // a bounded time: when the frame lies further away than that, the last frame reached on the way
  // is returned and the next call goes on from there. A null image when nothing can be decoded.
  QImage Frame(int Index);

  // The most frames (and milliseconds) one call decodes, and the most bytes of frames kept for
  // later calls.
  static constexpr int MaxDecodePerCall = 240;
  static constexpr int MaxDecodeMilliseconds = 40;
  static constexpr qsizetype MaxCachedBytes = 64LL * 1024 * 1024;

 private:
  struct TState;
  bool SeekTo(int Index);
  // The frame of the last key frame at or before Index, as the clip's index tells.
  int KeyFrameBefore(int Index) const;
  // Decodes the next frame into Frames; false at the end of the clip or on an error.
  bool DecodeNext();
  // The kept frame closest before Index (else the first kept one, else none).
  QImage Nearest(int Index) const;

  std::unique_ptr<TState> State;
  QSize Size;
  int Count = 0;
  double Rate = 15;
  int Next = 0;                  // the index the decoder gives next
  std::map<int, QImage> Frames;  // decoded frames kept, by index
  qsizetype CachedBytes = 0;
  int LastDecoded = -1;
};

// The clip control of the animation window (the desktop's animation control): shows one frame of
// a clip, plays it with a repetition count on its own timer, stops back at the first frame and
// shows any single frame. It reports mouse events through the handlers, in its own coordinates.
class TZOLAnimate : public QWidget {
  Q_OBJECT
 public:
  explicit TZOLAnimate(QWidget* Parent = nullptr);
  ~TZOLAnimate() override;

  // Opens FileName (closing the clip held); false when it cannot be shown. The name is kept
  // either way, so the same name is not tried again until it changes or Reopen is called.
  bool Open(const QString& FileName);
  const QString& FileName() const { return Name; }
  bool IsOpen() const { return Clip.IsOpen(); }
  QSize FrameSize() const { return Clip.IsOpen() ? Clip.FrameSize() : QSize(); }
  int FrameCount() const { return Clip.IsOpen() ? Clip.FrameCount() : 0; }

  // Plays from the first frame, Repetitions times (0 endless); the clip stands at its last
  // frame afterwards. Active stays set until Stop.
  void Play();
  // Stops and shows the first frame again.
  void Stop();
  bool Active() const { return Playing; }
  bool IsRunning() const { return Timer.isActive(); }
  int Repetitions() const { return Reps; }
  // Changing the count stops a running clip.
  void SetRepetitions(int Count);
  // Stops and shows frame Index (0-based, clamped).
  void Seek(int Index);
  int CurrentFrame() const { return Current; }
  // The frame shown (null while no clip is open).
  const QImage& Picture() const { return Shown; }
  // One step of the playing clip, as its timer makes it.
  void Advance();

  std::function<void(Qt::MouseButton, QPoint)> OnMouseDown;
  std::function<void(QPoint)> OnMouseMove;
  std::function<void(Qt::MouseButton, QPoint)> OnMouseUp;

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;

 private:
  void ShowFrame(int Index);

  TVideoClip Clip;
  QString Name;
  QImage Shown;
  QTimer Timer;
  int Current = 0;
  int Reps = 0;
  int Played = 0;  // passes completed in this play
  bool Playing = false;
};

}  // namespace zol
