#include "persist/hostfile.h"

#include <unistd.h>

#include <cerrno>

#include "core/encoding/cp1252.h"
#include "zol/version.h"

namespace zol {
namespace {

// Longest line a reader keeps; the rest of a longer line is skipped up to its CR LF.
constexpr qsizetype ReadLimit = 64 * 1024;

}  // namespace

TLineSource HostFileSource(int Descriptor) {
  return [Descriptor](QByteArray& Line) {
    Line.clear();
    bool Any = false;
    char C = 0;
    for (;;) {
      ssize_t N = 0;
      do {
        N = ::read(Descriptor, &C, 1);
      } while (N < 0 && errno == EINTR);
      if (N <= 0) return Any;  // the end of the file ends the line, and the block
      Any = true;
      if (C == '\n' && Line.endsWith('\r')) {
        Line.chop(1);
        return true;
      }
      if (Line.size() < ReadLimit) Line.append(C);
      // Keep a trailing CR so that it can still pair with the LF that follows.
      else if (C == '\r')
        Line[Line.size() - 1] = '\r';
    }
  };
}

TLineSink HostFileSink(int Descriptor) {
  return [Descriptor](const QString& Text) {
    QByteArray Line = ToCp1252(Text.left(HostLineLimit));
    Line += "\r\n";
    qsizetype Done = 0;
    while (Done < Line.size()) {
      const ssize_t N = ::write(Descriptor, Line.constData() + Done, static_cast<size_t>(Line.size() - Done));
      if (N < 0 && errno == EINTR) continue;
      if (N <= 0) return;  // the host's file stays incomplete; nothing is reported
      Done += N;
    }
  };
}

void WriteHostBlock(TLineWriter& Out, const TBlockSettings& S, const TElementList& List) {
  Out.Int(BuildNumber);
  Out.Text(S.Caption);
  Out.Int(static_cast<long long>(List.size()));
  for (const auto& Element : List) Out.Text(Element->GetLineForm());
  Out.Int(S.Left);
  Out.Int(S.Top);
  Out.Int(S.Width);
  Out.Int(S.Height);
  Out.Int(S.WindowState);
  Out.Int(S.BorderStyle);
  WriteInputDefinitions(Out, S);
  Out.Int(S.BackColor);
  WriteCounters(Out, S);
  WriteOutputsAndHelp(Out, S);
  for (int K = 1; K <= S.NumInputs; ++K) Out.Real(S.InputValue[K]);
  for (int K = 1; K <= ConstantCount; ++K) {
    Out.Real(S.Constant[K]);
    Out.Text(S.ConstComment[K]);
  }
  WriteWindowOptions(Out, S);
  Out.Flag(S.ManagerExists);
  Out.Int(S.ManagerExists ? S.ManagerLeft : 0);
  Out.Int(S.ManagerExists ? S.ManagerTop : 0);
  Out.Int(S.ManagerExists ? S.ManagerRight : 0);
  Out.Int(S.ManagerExists ? S.ManagerBottom : 0);
  Out.Int(S.ManagerState & 0x7F);
  Out.Int(S.PixelFormat);
  Out.Flag(S.SaveExternalIO);
  if (S.SaveExternalIO) {
    for (long double V : Entries(S.External)) Out.Real(V);
  }
}

bool ReadHostBlock(TLineReader& In, TBlockSettings& S, QStringList& ElementLines) {
  int Version = 0;
  if (!In.StrictInt(Version)) return false;
  In.SetVersion(Version);
  S.Caption = In.Text();
  const int Count = In.Int();
  for (int K = 0; K < Count; ++K) {
    const QString Line = In.Text();
    if (In.AtEnd()) break;
    ElementLines.append(Line);
  }
  S.Left = In.Int();
  S.Top = In.Int();
  S.Width = In.Int();
  S.Height = In.Int();
  S.WindowState = In.Int();
  S.BorderStyle = In.Int();
  ReadInputDefinitions(In, S);
  S.BackColor = In.Int();
  // The host file has no error path: a limit that is not a number reads as 0, like any real.
  ReadCounters(In, S, /*StrictLimits=*/false);
  ReadOutputsAndHelp(In, S);
  if (In.After(297)) {
    for (int K = 1; K <= S.NumInputs; ++K) S.InputValue[K] = In.Real();
  }
  if (In.After(298)) {
    for (int K = 1; K <= ConstantCount; ++K) {
      S.Constant[K] = In.Real();
      S.ConstComment[K] = In.Text();
    }
  }
  ReadWindowOptions(In, S);
  if (In.After(345)) {
    S.ManagerExists = In.Flag();
    S.ManagerLeft = In.Int();
    S.ManagerTop = In.Int();
    S.ManagerRight = In.Int();
    S.ManagerBottom = In.Int();
    S.ManagerState = In.Int() & 0x7F;
  }
  if (In.After(386)) {
    // Strict: a damaged depth keeps the default and the rest of the block is still read.
    int Depth = 0;
    if (In.StrictInt(Depth)) S.PixelFormat = Depth;
  }
  if (In.After(431)) {
    int Flag = 0;
    if (!In.StrictInt(Flag)) return !In.AtEnd();
    S.SaveExternalIO = Flag != 0;
    if (S.SaveExternalIO) {
      for (long double& V : Entries(S.External)) V = In.Real();
    }
  }
  return !In.AtEnd();
}

}  // namespace zol
