/*
 * Decodes the video stream of an AVI clip through FFmpeg and shows it in a widget. TVideoClip
 * reads a seekable QIODevice through custom I/O callbacks, turns frames into 32-bit QImages and
 * keeps them in a map keyed by frame index, bounded by MaxCachedBytes. Frame() returns a cached
 * frame, or decodes onward from where the decoder stands, seeking back to a key frame when the
 * target lies behind it or far ahead. TZOLAnimate drives a clip with a QTimer, loops it a set
 * number of times and passes mouse events to optional callbacks. Frame() needs a successful Open
 * first; without one it returns a null image.
 */
#include "platform/videoclip.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace zol {

namespace {

// Size of the buffer handed to avio_alloc_context; once the context exists it owns the buffer, and
// TState frees it through Io->buffer.
constexpr int IoBufferSize = 32 * 1024;
constexpr int MaxSide = 8192;
// 2^25 = 33,554,432 pixels: 8192 x 4096 passes, 8192 x 8192 is rejected.
constexpr qint64 MaxPixels = 1LL << 25;
// Caps the frame count and every frame index, so Index + 1 cannot overflow an int.
constexpr int MaxFrames = 10'000'000;
// Packets read for one frame before the clip counts as damaged there.
constexpr int MaxPacketsPerFrame = 64;

// Any read of zero bytes or a read error is reported as end of file, so a failing device looks
// like a short clip.
int ReadDevice(void* Opaque, std::uint8_t* Buffer, int Size) {
  auto* Device = static_cast<QIODevice*>(Opaque);
  const qint64 N = Device->read(reinterpret_cast<char*>(Buffer), Size);
  if (N <= 0) return AVERROR_EOF;
  return static_cast<int>(N);
}

// Answers the device size for AVSEEK_SIZE and otherwise returns the new absolute position.
// Example: SEEK_END with Offset -10 on a 1000-byte device gives 990.
std::int64_t SeekDevice(void* Opaque, std::int64_t Offset, int Whence) {
  auto* Device = static_cast<QIODevice*>(Opaque);
  if (Whence & AVSEEK_SIZE) return Device->size();
  qint64 Target = 0;
  switch (Whence & ~AVSEEK_FORCE) {
    case SEEK_SET:
      Target = Offset;
      break;
    case SEEK_CUR:
      Target = Device->pos() + Offset;
      break;
    case SEEK_END:
      Target = Device->size() + Offset;
      break;
    default:
      return -1;
  }
  if (Target < 0 || !Device->seek(Target)) return -1;
  return Target;
}

// FFmpeg reports every damaged packet on standard error; the clip's own failure is what counts.
void QuietFFmpeg() {
  // A static local runs its initializer once; the log level it sets applies to the whole process.
  static const bool Once = [] {
    av_log_set_level(AV_LOG_QUIET);
    return true;
  }();
  (void)Once;
}

}  // namespace

// Frees in dependency order: scaler, frame, packet, decoder, demuxer, then the custom I/O context
// and its buffer. Device is a member, so it is destroyed after this body has run and outlives the
// I/O context that reads it.
struct TVideoClip::TState {
  std::unique_ptr<QIODevice> Device;
  AVIOContext* Io = nullptr;
  AVFormatContext* Format = nullptr;
  AVCodecContext* Codec = nullptr;
  SwsContext* Scaler = nullptr;
  AVPacket* Packet = nullptr;
  AVFrame* Decoded = nullptr;
  int Stream = -1;
  std::int64_t Start = 0;
  bool Drained = false;  // the demuxer is at its end and the decoder was flushed

  ~TState() {
    sws_freeContext(Scaler);
    av_frame_free(&Decoded);
    av_packet_free(&Packet);
    avcodec_free_context(&Codec);
    avformat_close_input(&Format);
    if (Io) {
      av_freep(&Io->buffer);
      avio_context_free(&Io);
    }
  }
};

TVideoClip::TVideoClip() = default;
TVideoClip::~TVideoClip() = default;

bool TVideoClip::IsOpen() const { return State != nullptr; }

void TVideoClip::Close() {
  State.reset();
  Size = QSize();
  Count = 0;
  Rate = 15;
  Next = 0;
  Frames.clear();
  CachedBytes = 0;
  LastDecoded = -1;
}

bool TVideoClip::OpenFile(const QString& FileName) {
  auto File = std::make_unique<QFile>(FileName);
  if (!File->open(QIODevice::ReadOnly)) {
    Close();
    return false;
  }
  return Open(std::move(File));
}

// Each early return drops S, and TState's destructor frees whatever had been allocated. The device
// must be open and random access, because the demuxer seeks through SeekDevice.
bool TVideoClip::Open(std::unique_ptr<QIODevice> Device) {
  Close();
  QuietFFmpeg();
  if (!Device || !Device->isOpen() || Device->isSequential()) return false;
  auto S = std::make_unique<TState>();
  S->Device = std::move(Device);
  auto* Buffer = static_cast<std::uint8_t*>(av_malloc(IoBufferSize));
  if (!Buffer) return false;
  S->Io = avio_alloc_context(Buffer, IoBufferSize, 0, S->Device.get(), ReadDevice, nullptr, SeekDevice);
  if (!S->Io) {
    av_free(Buffer);
    return false;
  }
  S->Format = avformat_alloc_context();
  if (!S->Format) return false;
  S->Format->pb = S->Io;
  S->Format->flags |= AVFMT_FLAG_CUSTOM_IO;
  const AVInputFormat* Avi = av_find_input_format("avi");
  if (!Avi) return false;
  // On failure avformat_open_input frees the context it was given.
  if (avformat_open_input(&S->Format, nullptr, Avi, nullptr) < 0) return false;
  if (avformat_find_stream_info(S->Format, nullptr) < 0) return false;
  // Any audio stream rejects the whole clip, even when it also holds video.
  for (unsigned I = 0; I < S->Format->nb_streams; ++I) {
    if (S->Format->streams[I]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) return false;  // a sound track
  }
  S->Stream = av_find_best_stream(S->Format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (S->Stream < 0) return false;
  AVStream* St = S->Format->streams[S->Stream];
  const AVCodecParameters* Par = St->codecpar;
  if (Par->width < 1 || Par->height < 1 || Par->width > MaxSide || Par->height > MaxSide ||
      static_cast<qint64>(Par->width) * Par->height > MaxPixels) {
    return false;
  }
  const AVCodec* Decoder = avcodec_find_decoder(Par->codec_id);
  if (!Decoder) return false;
  S->Codec = avcodec_alloc_context3(Decoder);
  if (!S->Codec || avcodec_parameters_to_context(S->Codec, Par) < 0) return false;
  S->Codec->thread_count = 1;  // the clip is decoded on the window's thread, within its paint
  if (avcodec_open2(S->Codec, Decoder, nullptr) < 0) return false;
  S->Packet = av_packet_alloc();
  S->Decoded = av_frame_alloc();
  if (!S->Packet || !S->Decoded) return false;
  // Frame numbers are counted from this start time, in the stream's time base.
  S->Start = St->start_time != AV_NOPTS_VALUE ? St->start_time : 0;

  // Count comes from the header frame count, else from the duration, else from the number of index
  // entries, clamped to 1..MaxFrames; decoding can later raise or lower it.
  std::int64_t Frames64 = St->nb_frames;
  if (Frames64 <= 0 && St->duration > 0) Frames64 = St->duration;
  if (Frames64 <= 0) Frames64 = avformat_index_get_entries_count(St);
  Count = static_cast<int>(std::clamp<std::int64_t>(Frames64, 1, MaxFrames));
  // Uses the average frame rate when it is set, else r_frame_rate; a result that is not finite or
  // lies outside 0.1 to 1000 becomes 15. Example: 30000/1001 gives 29.97.
  const AVRational FrameRate = St->avg_frame_rate.num > 0 ? St->avg_frame_rate : St->r_frame_rate;
  const double Fps = FrameRate.den > 0 ? av_q2d(FrameRate) : 0;
  Rate = std::isfinite(Fps) && Fps >= 0.1 && Fps <= 1000 ? Fps : 15;
  Size = QSize(Par->width, Par->height);
  // State must be in place before Frame(0), which returns a null image without it; a clip whose
  // first frame cannot be decoded is closed again.
  State = std::move(S);
  Next = 0;
  if (Frame(0).isNull()) {
    Close();
    return false;
  }
  return true;
}

// Looks up the index entry at or before the frame's timestamp and returns its frame number.
// Without an index entry it returns Index itself, so the caller sees a seek as worthwhile.
int TVideoClip::KeyFrameBefore(int Index) const {
  AVStream* St = State->Format->streams[State->Stream];
  const int Entry = av_index_search_timestamp(St, State->Start + Index, AVSEEK_FLAG_BACKWARD);
  const AVIndexEntry* Key = Entry >= 0 ? avformat_index_get_entry(St, Entry) : nullptr;
  if (!Key) return Index;  // no index: a seek is the only way there
  return static_cast<int>(std::clamp<std::int64_t>(Key->timestamp - State->Start, 0, MaxFrames));
}

bool TVideoClip::SeekTo(int Index) {
  TState& S = *State;
  // Frames of an AVI stream are counted in its time base, one step per frame.
  if (av_seek_frame(S.Format, S.Stream, S.Start + Index, AVSEEK_FLAG_BACKWARD) < 0 &&
      av_seek_frame(S.Format, S.Stream, S.Start, AVSEEK_FLAG_BACKWARD) < 0) {
    return false;
  }
  // Flushing drops frames buffered for the old position; Next = -1 makes the next Frame call treat
  // the position as unknown.
  avcodec_flush_buffers(S.Codec);
  S.Drained = false;
  Next = -1;  // known again with the first frame decoded
  return true;
}

// Pulls one frame from the decoder, feeding it packets until it has one. The number of packets
// read is bounded by MaxPacketsPerFrame; the flush at the end of the stream does not count. On
// success the frame is cached under its index and Next and LastDecoded move past it.
bool TVideoClip::DecodeNext() {
  TState& S = *State;
  for (int Packets = 0; Packets <= MaxPacketsPerFrame;) {
    const int Got = avcodec_receive_frame(S.Codec, S.Decoded);
    if (Got == 0) {
      const std::int64_t Ts = S.Decoded->best_effort_timestamp;
      // Example: start time 0 and timestamp 12 give frame 12; a frame without a timestamp takes
      // the index Next.
      const int Index =
          Ts != AV_NOPTS_VALUE ? static_cast<int>(std::clamp<std::int64_t>(Ts - S.Start, 0, MaxFrames)) : Next;
      // A frame whose size differs from the header size, or that has no pixel format, counts as a
      // failure.
      const bool Fits =
          S.Decoded->width == Size.width() && S.Decoded->height == Size.height() && S.Decoded->format >= 0;
      QImage Image;
      if (Fits) {
        // The conversion keeps the size (point sampling) and only changes the pixel format; the
        // cached context is reused while the parameters stay the same. BGRA bytes match
        // Format_RGB32 on little-endian machines.
        S.Scaler =
            sws_getCachedContext(S.Scaler, Size.width(), Size.height(), static_cast<AVPixelFormat>(S.Decoded->format),
                                 Size.width(), Size.height(), AV_PIX_FMT_BGRA, SWS_POINT, nullptr, nullptr, nullptr);
        if (S.Scaler) {
          Image = QImage(Size, QImage::Format_RGB32);
          std::uint8_t* Planes[4] = {Image.bits(), nullptr, nullptr, nullptr};
          const int Strides[4] = {static_cast<int>(Image.bytesPerLine()), 0, 0, 0};
          if (sws_scale(S.Scaler, S.Decoded->data, S.Decoded->linesize, 0, Size.height(), Planes, Strides) !=
              Size.height()) {
            Image = QImage();
          }
        }
      }
      av_frame_unref(S.Decoded);
      if (Image.isNull()) return false;
      // A frame past the header's count enlarges the clip.
      if (Index >= Count) Count = std::min(Index + 1, MaxFrames);
      // When the new frame would exceed the limit, the whole cache is dropped, not just its oldest
      // entries. Example: a 320 x 240 frame costs 307,200 bytes.
      if (CachedBytes + Image.sizeInBytes() > MaxCachedBytes) {
        Frames.clear();
        CachedBytes = 0;
      }
      CachedBytes += Image.sizeInBytes();
      Frames.insert_or_assign(Index, std::move(Image));
      LastDecoded = Index;
      Next = Index + 1;
      return true;
    }
    if (Got == AVERROR_EOF) return false;
    if (Got != AVERROR(EAGAIN)) return false;
    if (S.Drained) return false;
    const int Read = av_read_frame(S.Format, S.Packet);
    if (Read < 0) {
      S.Drained = true;
      avcodec_send_packet(S.Codec, nullptr);  // flush what the decoder holds
      continue;
    }
    ++Packets;
    // Packets of other streams are dropped, but they still count against the packet limit.
    if (S.Packet->stream_index == S.Stream) {
      const int Sent = avcodec_send_packet(S.Codec, S.Packet);
      av_packet_unref(S.Packet);
      if (Sent < 0 && Sent != AVERROR(EAGAIN)) continue;  // a damaged packet: try the next one
    } else {
      av_packet_unref(S.Packet);
    }
  }
  return false;
}

// Example: with Next = 10, a request for frame 5 seeks; a request for frame 12 decodes frames 10
// to 12.
QImage TVideoClip::Frame(int Index) {
  if (!State) return QImage();
  Index = std::clamp(Index, 0, Count - 1);
  if (const auto It = Frames.find(Index); It != Frames.end()) return It->second;
  // Forward within reach: decode on; otherwise start again from the key frame before it.
  // Far ahead, a seek pays only when it lands past where the decoder stands; otherwise the
  // frames on the way are decoded, over several calls if need be.
  bool Jump = Next < 0 || Index < Next;
  // Far ahead, a seek is made only when the key frame before Index lies past Next; otherwise
  // frames are decoded on the way there.
  if (!Jump && Index - Next > MaxDecodePerCall / 2) Jump = KeyFrameBefore(Index) > Next;
  // When the seek fails, the closest cached frame is returned.
  if (Jump && !SeekTo(Index)) return Nearest(Index);
  QImage Best;
  int BestIndex = -1;
  QElapsedTimer Spent;
  Spent.start();
  // Each call is bounded by a step count and a time limit. Best keeps the latest frame at or
  // before Index, so a call that stops early still shows progress, and the next call continues
  // from Next.
  for (int Steps = 0; Steps < MaxDecodePerCall && Spent.elapsed() < MaxDecodeMilliseconds; ++Steps) {
    if (!DecodeNext()) {
      // At the end of the stream before Index: the clip is shorter than its header said.
      if (State->Drained && LastDecoded >= 0 && LastDecoded < Index) Count = LastDecoded + 1;
      break;
    }
    if (LastDecoded <= Index) {
      Best = Frames[LastDecoded];
      BestIndex = LastDecoded;
    }
    if (LastDecoded >= Index) break;
  }
  return BestIndex < 0 ? Nearest(Index) : Best;
}

// Returns the cached frame with the greatest index at or below Index, else the lowest cached one.
// Example: with frames 3 and 8 cached, 5 gives 3 and 1 gives 3; an empty cache gives a null image.
QImage TVideoClip::Nearest(int Index) const {
  const auto Before = Frames.upper_bound(Index);
  if (Before != Frames.begin()) return std::prev(Before)->second;
  return Frames.empty() ? QImage() : Frames.begin()->second;
}

// --- TZOLAnimate ---------------------------------------------------------------------------------

TZOLAnimate::TZOLAnimate(QWidget* Parent) : QWidget(Parent) {
  resize(100, 80);
  connect(&Timer, &QTimer::timeout, this, &TZOLAnimate::Advance);
}

TZOLAnimate::~TZOLAnimate() = default;

// Playback is reset before opening; on failure Shown is null, so the repaint leaves the widget
// without a picture.
bool TZOLAnimate::Open(const QString& FileName) {
  Timer.stop();
  Playing = false;
  Name = FileName;
  Current = 0;
  Shown = QImage();
  if (!Clip.OpenFile(FileName)) {
    update();
    return false;
  }
  resize(Clip.FrameSize());
  ShowFrame(0);
  return true;
}

// Playback always restarts at frame 0 with the pass count at zero. Example: 15 fps gives a 67 ms
// interval.
void TZOLAnimate::Play() {
  if (!Clip.IsOpen()) return;
  Playing = true;
  Played = 0;
  ShowFrame(0);
  // At most 100 frames a second: a clip asking for more would keep the window's thread busy.
  Timer.start(std::max(10, static_cast<int>(std::lround(1000.0 / Clip.FramesPerSecond()))));
}

void TZOLAnimate::Stop() {
  Timer.stop();
  Playing = false;
  if (Clip.IsOpen()) ShowFrame(0);
}

// Changing the count while playing stops the timer and leaves the current frame shown.
void TZOLAnimate::SetRepetitions(int Count) {
  if (Count == Reps) return;
  Reps = Count;
  if (Playing) {
    Timer.stop();
    Playing = false;
  }
}

void TZOLAnimate::Seek(int Index) {
  Timer.stop();
  Playing = false;
  if (Clip.IsOpen()) ShowFrame(std::clamp(Index, 0, Clip.FrameCount() - 1));
}

// Reps of zero or less loops endlessly. Example: Reps 2 with 10 frames: after frame 9 the first
// pass wraps to 0; after the second pass it stops on frame 9.
void TZOLAnimate::Advance() {
  if (!Clip.IsOpen()) return;
  if (Current + 1 < Clip.FrameCount()) {
    ShowFrame(Current + 1);
    return;
  }
  ++Played;
  if (Reps <= 0 || Played < Reps) {
    ShowFrame(0);
  } else {
    Timer.stop();  // stands at its last frame
  }
}

// Current moves even when decoding fails; the previous image then stays shown.
void TZOLAnimate::ShowFrame(int Index) {
  Current = Index;
  const QImage Image = Clip.Frame(Index);
  if (!Image.isNull()) Shown = Image;
  update();
}

// The frame is drawn unscaled at the top left corner.
void TZOLAnimate::paintEvent(QPaintEvent*) {
  if (Shown.isNull()) return;
  QPainter P(this);
  P.drawImage(0, 0, Shown);
}

// Positions are in widget coordinates; each mouse event is passed on only when its callback is
// set.
void TZOLAnimate::mousePressEvent(QMouseEvent* Event) {
  if (OnMouseDown) OnMouseDown(Event->button(), Event->position().toPoint());
}

void TZOLAnimate::mouseMoveEvent(QMouseEvent* Event) {
  if (OnMouseMove) OnMouseMove(Event->position().toPoint());
}

void TZOLAnimate::mouseReleaseEvent(QMouseEvent* Event) {
  if (OnMouseUp) OnMouseUp(Event->button(), Event->position().toPoint());
}

}  // namespace zol
