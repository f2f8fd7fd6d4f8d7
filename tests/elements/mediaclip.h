#pragma once

// Test clips and sounds written byte by byte: an uncompressed AVI of 24-bit bottom-up frames
// (the kind the desktop's animation control plays), optionally with a sound track, and a PCM WAV.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QtEndian>
#include <cstdint>
#include <vector>

namespace zol::testclip {

inline void Put32(QByteArray& B, std::uint32_t V) {
  char C[4];
  qToLittleEndian(V, C);
  B.append(C, 4);
}
inline void Put16(QByteArray& B, std::uint16_t V) {
  char C[2];
  qToLittleEndian(V, C);
  B.append(C, 2);
}
inline QByteArray Chunk(const char* Id, const QByteArray& Data) {
  QByteArray B(Id, 4);
  Put32(B, static_cast<std::uint32_t>(Data.size()));
  B += Data;
  if (Data.size() % 2) B += '\0';
  return B;
}
inline QByteArray List(const char* Type, const QByteArray& Data) { return Chunk("LIST", QByteArray(Type, 4) + Data); }

// Frames of one size as an AVI at Fps frames per second; WithSound adds a short PCM track.
inline QByteArray MakeAvi(const std::vector<QImage>& Frames, int Fps, bool WithSound = false) {
  const int W = Frames.front().width(), H = Frames.front().height();
  const int Stride = (W * 3 + 3) & ~3;
  const std::uint32_t FrameBytes = static_cast<std::uint32_t>(Stride * H);
  const auto N = static_cast<std::uint32_t>(Frames.size());

  QByteArray Avih;
  Put32(Avih, 1000000 / Fps);
  Put32(Avih, FrameBytes * Fps);
  Put32(Avih, 0);
  Put32(Avih, 0x10);  // has an index
  Put32(Avih, N);
  Put32(Avih, 0);
  Put32(Avih, WithSound ? 2 : 1);
  Put32(Avih, FrameBytes);
  Put32(Avih, W);
  Put32(Avih, H);
  for (int I = 0; I < 4; ++I) Put32(Avih, 0);

  QByteArray Strh("vidsDIB ", 8);
  Put32(Strh, 0);
  Put32(Strh, 0);  // priority, language
  Put32(Strh, 0);
  Put32(Strh, 1);    // scale
  Put32(Strh, Fps);  // rate
  Put32(Strh, 0);
  Put32(Strh, N);
  Put32(Strh, FrameBytes);
  Put32(Strh, 0xFFFFFFFF);
  Put32(Strh, 0);
  Put16(Strh, 0);
  Put16(Strh, 0);
  Put16(Strh, static_cast<std::uint16_t>(W));
  Put16(Strh, static_cast<std::uint16_t>(H));
  QByteArray Strf;
  Put32(Strf, 40);
  Put32(Strf, W);
  Put32(Strf, H);  // positive: bottom-up rows
  Put16(Strf, 1);
  Put16(Strf, 24);
  Put32(Strf, 0);
  Put32(Strf, FrameBytes);
  for (int I = 0; I < 4; ++I) Put32(Strf, 0);
  QByteArray Hdrl = Chunk("avih", Avih) + List("strl", Chunk("strh", Strh) + Chunk("strf", Strf));

  QByteArray Sound;
  if (WithSound) {
    Sound.fill('\0', 800);
    QByteArray AStrh("auds", 4);
    Put32(AStrh, 1);  // PCM
    Put32(AStrh, 0);
    Put32(AStrh, 0);
    Put32(AStrh, 0);
    Put32(AStrh, 2);      // scale: bytes per sample
    Put32(AStrh, 16000);  // rate: bytes per second
    Put32(AStrh, 0);
    Put32(AStrh, 400);
    Put32(AStrh, 800);
    Put32(AStrh, 0xFFFFFFFF);
    Put32(AStrh, 2);
    for (int I = 0; I < 4; ++I) Put16(AStrh, 0);
    QByteArray AStrf;
    Put16(AStrf, 1);
    Put16(AStrf, 1);
    Put32(AStrf, 8000);
    Put32(AStrf, 16000);
    Put16(AStrf, 2);
    Put16(AStrf, 16);
    Put16(AStrf, 0);
    Hdrl += List("strl", Chunk("strh", AStrh) + Chunk("strf", AStrf));
  }

  QByteArray Movi("movi", 4);
  QByteArray Index;
  for (const QImage& Source : Frames) {
    const QImage F = Source.convertToFormat(QImage::Format_RGB888);
    QByteArray Pixels(static_cast<qsizetype>(FrameBytes), '\0');
    for (int Y = 0; Y < H; ++Y) {
      const uchar* Row = F.constScanLine(H - 1 - Y);
      char* Out = Pixels.data() + static_cast<qsizetype>(Y) * Stride;
      for (int X = 0; X < W; ++X) {
        Out[3 * X] = static_cast<char>(Row[3 * X + 2]);
        Out[3 * X + 1] = static_cast<char>(Row[3 * X + 1]);
        Out[3 * X + 2] = static_cast<char>(Row[3 * X]);
      }
    }
    Index += "00db";
    Put32(Index, 0x10);
    Put32(Index, static_cast<std::uint32_t>(Movi.size()));
    Put32(Index, FrameBytes);
    Movi += Chunk("00db", Pixels);
  }
  if (WithSound) {
    Index += "01wb";
    Put32(Index, 0x10);
    Put32(Index, static_cast<std::uint32_t>(Movi.size()));
    Put32(Index, static_cast<std::uint32_t>(Sound.size()));
    Movi += Chunk("01wb", Sound);
  }
  const QByteArray Body = QByteArray("AVI ", 4) + List("hdrl", Hdrl) + Chunk("LIST", Movi) + Chunk("idx1", Index);
  return Chunk("RIFF", Body);
}

// Frame K of the test clips: a colour of its own, with a black K-th column as a marker.
inline QImage ClipFrame(int K, int W = 16, int H = 12) {
  QImage I(W, H, QImage::Format_RGB32);
  I.fill(QColor(20 * K, 255 - 20 * K, 100));
  for (int Y = 0; Y < H; ++Y) I.setPixelColor(K % W, Y, Qt::black);
  return I;
}

inline QByteArray MakeTestClip(int Frames, bool WithSound = false) {
  std::vector<QImage> List;
  for (int K = 0; K < Frames; ++K) List.push_back(ClipFrame(K));
  return MakeAvi(List, 10, WithSound);
}

// A mono 8-bit PCM WAV of Samples samples.
inline QByteArray MakeWav(int Samples) {
  QByteArray Fmt;
  Put16(Fmt, 1);
  Put16(Fmt, 1);
  Put32(Fmt, 8000);
  Put32(Fmt, 8000);
  Put16(Fmt, 1);
  Put16(Fmt, 8);
  QByteArray Data;
  for (int I = 0; I < Samples; ++I) Data += static_cast<char>(128 + ((I / 8) % 2 ? 60 : -60));
  return Chunk("RIFF", QByteArray("WAVE", 4) + Chunk("fmt ", Fmt) + Chunk("data", Data));
}

}  // namespace zol::testclip
