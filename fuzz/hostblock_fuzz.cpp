// The host-block reader on any bytes: it asks for no line after the input has ended, asks for
// no more lines than the input has, and what it read, written and read again, writes the same
// block a second time.
#include <cstddef>
#include <cstdint>

#include "core/encoding/cp1252.h"
#include "fuzzblock.h"
#include "persist/hostfile.h"
#include "persist/zolfile.h"

using namespace zol;

namespace {

// Reads Bytes like the host file's source: byte by byte to CR LF, the end of the input ends the
// last line, a line keeps at most 64 KiB. Aborts when asked again after it reported the end.
class TMemoryHostFile {
 public:
  explicit TMemoryHostFile(const QByteArray& Bytes) : Bytes(Bytes) {}

  TLineSource Source() {
    return [this](QByteArray& Line) {
      if (Ended) {
        std::fprintf(stderr, "the reader asked for a line after the end of the input\n");
        std::abort();
      }
      ++Calls;
      // Most lines end in CR LF well within the limit: taken whole, which gives what the byte
      // loop below would give.
      const qsizetype End = Bytes.indexOf("\r\n", Pos);
      const qsizetype Stop = End < 0 ? Bytes.size() : End;
      if (Pos < Bytes.size() && Stop - Pos < ReadLimit) {
        Line = Bytes.mid(Pos, Stop - Pos);
        Pos = End < 0 ? Bytes.size() : End + 2;
        return true;
      }
      Line.clear();
      bool Any = false;
      for (;;) {
        if (Pos >= Bytes.size()) {
          Ended = !Any;
          return Any;
        }
        const char C = Bytes.at(Pos++);
        Any = true;
        if (C == '\n' && Line.endsWith('\r')) {
          Line.chop(1);
          return true;
        }
        if (Line.size() < ReadLimit)
          Line.append(C);
        else if (C == '\r')
          Line[Line.size() - 1] = '\r';
      }
    };
  }

  // Lines the input holds (the last one may lack its CR LF), plus the one call that finds the end.
  qsizetype MaxCalls() const { return Bytes.count("\r\n") + 2; }
  qsizetype Calls = 0;

 private:
  static constexpr qsizetype ReadLimit = 64 * 1024;
  const QByteArray& Bytes;
  qsizetype Pos = 0;
  bool Ended = false;
};

// Reads a block from Bytes and creates its elements; checks how the input was consumed.
void ReadBlock(const QByteArray& Bytes, TBlockSettings& Settings, TElementList& List, TElementOwner* Owner,
               VariableTable* Variables) {
  TMemoryHostFile File(Bytes);
  TLineReader In(File.Source());
  QStringList ElementLines;
  ReadHostBlock(In, Settings, ElementLines);
  if (File.Calls > File.MaxCalls()) {
    std::fprintf(stderr, "the reader asked for %lld lines of an input of at most %lld\n",
                 static_cast<long long>(File.Calls), static_cast<long long>(File.MaxCalls()));
    std::abort();
  }
  SetFileVersion(In.Version());
  for (const QString& Line : ElementLines) {
    try {
      CreateElementFromLine(Line, List, Owner, Variables);
    } catch (const ELineFormError&) {
      // The block's owner reports such a line and goes on without it.
    }
  }
}

QByteArray BlockText(const TBlockSettings& Settings, const TElementList& List) {
  QByteArray Text;
  // Like the host file's sink: every text cut to the line limit.
  TLineWriter Out([&Text](const QString& Line) {
    Text += ToCp1252(Line.left(HostLineLimit));
    Text += "\r\n";
  });
  WriteHostBlock(Out, Settings, List);
  return Text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::InitQt();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  auto& [Owner, Variables] = fuzz::FreshBlock();
  const QByteArray Input(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));

  TBlockSettings First;
  TElementList FirstList;
  ReadBlock(Input, First, FirstList, &Owner, &Variables);
  const QByteArray FirstText = BlockText(First, FirstList);

  TBlockSettings Second;
  TElementList SecondList;
  ReadBlock(FirstText, Second, SecondList, &Owner, &Variables);
  const QByteArray SecondText = BlockText(Second, SecondList);
  if (SecondText != FirstText) fuzz::Mismatch("the second write differs from the first", FirstText, SecondText);
  return 0;
}
