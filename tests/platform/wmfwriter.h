#pragma once

#include <QByteArray>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace zol::test {

// Writes a Windows metafile record by record, for tests and seeds: the placeable header (when a
// bounding box is given), the standard header, the records and the end-of-file record.
class TWmfWriter {
 public:
  // Words of one record's parameters in file order.
  using TWords = std::vector<std::uint16_t>;

  // A record with its size computed from the parameters.
  TWmfWriter& Record(std::uint16_t Function, const TWords& Params) {
    Put32(Body, static_cast<std::uint32_t>(3 + Params.size()));
    Put16(Body, Function);
    for (const std::uint16_t W : Params) Put16(Body, W);
    return *this;
  }
  // A record whose size field is given as is (damaged files).
  TWmfWriter& RawRecord(std::uint32_t SizeWords, std::uint16_t Function, const TWords& Params) {
    Put32(Body, SizeWords);
    Put16(Body, Function);
    for (const std::uint16_t W : Params) Put16(Body, W);
    return *this;
  }

  // A COLORREF as the two words of a record.
  static TWords Color(std::uint32_t Rgb) {
    return {static_cast<std::uint16_t>(Rgb & 0xFFFF), static_cast<std::uint16_t>(Rgb >> 16)};
  }
  // Bytes as words, padded with a zero byte to an even length.
  static TWords Bytes(const QByteArray& Data) {
    TWords Words;
    for (qsizetype I = 0; I < Data.size(); I += 2) {
      const auto Low = static_cast<std::uint8_t>(Data[I]);
      const auto High = I + 1 < Data.size() ? static_cast<std::uint8_t>(Data[I + 1]) : 0;
      Words.push_back(static_cast<std::uint16_t>(Low | High << 8));
    }
    return Words;
  }
  static TWords Join(std::initializer_list<TWords> Parts) {
    TWords All;
    for (const TWords& P : Parts) All.insert(All.end(), P.begin(), P.end());
    return All;
  }

  // Common records.
  TWmfWriter& SetWindowOrg(int X, int Y) { return Record(0x020B, {W(Y), W(X)}); }
  TWmfWriter& SetWindowExt(int X, int Y) { return Record(0x020C, {W(Y), W(X)}); }
  TWmfWriter& SetViewportOrg(int X, int Y) { return Record(0x020D, {W(Y), W(X)}); }
  TWmfWriter& SetViewportExt(int X, int Y) { return Record(0x020E, {W(Y), W(X)}); }
  TWmfWriter& Pen(int Style, int Width, std::uint32_t Rgb) {
    return Record(0x02FA, Join({{W(Style), W(Width), 0}, Color(Rgb)}));
  }
  TWmfWriter& Brush(int Style, std::uint32_t Rgb, int Hatch = 0) {
    return Record(0x02FC, Join({{W(Style)}, Color(Rgb), {W(Hatch)}}));
  }
  // A font of Height logical units (negative: em height) with a face name.
  TWmfWriter& Font(int Height, const QByteArray& Face, int Weight = 400) {
    QByteArray Name = Face;
    Name.append('\0');
    return Record(0x02FB, Join({{W(Height), 0, 0, 0, W(Weight), 0, 0, 0, 0}, Bytes(Name)}));
  }
  TWmfWriter& Select(int Slot) { return Record(0x012D, {W(Slot)}); }
  TWmfWriter& Delete(int Slot) { return Record(0x01F0, {W(Slot)}); }
  TWmfWriter& SaveDC() { return Record(0x001E, {}); }
  TWmfWriter& RestoreDC(int N) { return Record(0x0127, {W(N)}); }
  TWmfWriter& TextColor(std::uint32_t Rgb) { return Record(0x0209, Color(Rgb)); }
  TWmfWriter& BkMode(int Mode) { return Record(0x0102, {W(Mode)}); }
  TWmfWriter& MoveTo(int X, int Y) { return Record(0x0214, {W(Y), W(X)}); }
  TWmfWriter& LineTo(int X, int Y) { return Record(0x0213, {W(Y), W(X)}); }
  TWmfWriter& Rectangle(int L, int T, int R, int B) { return Record(0x041B, {W(B), W(R), W(T), W(L)}); }
  TWmfWriter& Ellipse(int L, int T, int R, int B) { return Record(0x0418, {W(B), W(R), W(T), W(L)}); }
  TWmfWriter& Polyline(std::initializer_list<std::pair<int, int>> Points) { return Poly(0x0325, Points); }
  TWmfWriter& Polygon(std::initializer_list<std::pair<int, int>> Points) { return Poly(0x0324, Points); }
  TWmfWriter& PatBlt(int X, int Y, int Width, int Height, std::uint32_t Rop) {
    return Record(0x061D, {static_cast<std::uint16_t>(Rop & 0xFFFF), static_cast<std::uint16_t>(Rop >> 16), W(Height),
                           W(Width), W(Y), W(X)});
  }
  TWmfWriter& TextOut(int X, int Y, const QByteArray& Text) {
    return Record(0x0521, Join({{W(static_cast<int>(Text.size()))}, Bytes(Text), {W(Y), W(X)}}));
  }
  // STRETCHDIB of a packed DIB into (X, Y, Width, Height), whole source, SRCCOPY.
  TWmfWriter& StretchDib(int X, int Y, int Width, int Height, const QByteArray& Dib, int SrcW, int SrcH) {
    return Record(0x0F43,
                  Join({Color(0x00CC0020), {0, W(SrcH), W(SrcW), 0, 0, W(Height), W(Width), W(Y), W(X)}, Bytes(Dib)}));
  }

  // The whole file. With Placeable, a placeable header with the box and units per inch.
  QByteArray File(bool Placeable = true, bool WithEof = true) const {
    QByteArray Out;
    if (Placeable) {
      Put32(Out, 0x9AC6CDD7);
      Put16(Out, 0);
      for (const int V : {BoxLeft, BoxTop, BoxRight, BoxBottom}) Put16(Out, W(V));
      Put16(Out, W(Inch));
      Put32(Out, 0);
      Put16(Out, 0);  // checksum (not checked)
    }
    QByteArray Body2 = Body;
    if (WithEof) {
      Put32(Body2, 3);
      Put16(Body2, 0);
    }
    Put16(Out, 1);
    Put16(Out, 9);
    Put16(Out, 0x0300);
    Put32(Out, static_cast<std::uint32_t>((18 + Body2.size()) / 2));
    Put16(Out, W(Objects));
    Put32(Out, 0);
    Put16(Out, 0);
    Out.append(Body2);
    return Out;
  }

  int BoxLeft = 0, BoxTop = 0, BoxRight = 1000, BoxBottom = 1000, Inch = 1000;
  int Objects = 8;

 private:
  static std::uint16_t W(int V) { return static_cast<std::uint16_t>(V); }
  static void Put16(QByteArray& Out, std::uint16_t V) {
    Out.append(static_cast<char>(V & 0xFF));
    Out.append(static_cast<char>(V >> 8));
  }
  static void Put32(QByteArray& Out, std::uint32_t V) {
    Put16(Out, static_cast<std::uint16_t>(V & 0xFFFF));
    Put16(Out, static_cast<std::uint16_t>(V >> 16));
  }
  TWmfWriter& Poly(std::uint16_t Function, std::initializer_list<std::pair<int, int>> Points) {
    TWords Params{W(static_cast<int>(Points.size()))};
    for (const auto& [X, Y] : Points) Params.insert(Params.end(), {W(X), W(Y)});
    return Record(Function, Params);
  }

  QByteArray Body;
};

}  // namespace zol::test
