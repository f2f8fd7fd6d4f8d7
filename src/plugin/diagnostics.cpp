// Diagnostic exports for test hosts and automation (ZOL_PLUGIN_DIAGNOSTICS in plugin.h): they
// reach block state that the host contract does not expose.
#define ZOL_PLUGIN_DIAGNOSTICS
#include <QDialog>
#include <QRegularExpression>
#include <QWidget>
#include <cstring>
#include <functional>
#include <map>

#include "core/format/cnumeric.h"
#include "platform/dialogs.h"
#include "plugin/exportguard.h"
#include "plugin/library.h"
#include "runtime/form1.h"
#include "zol/plugin.h"

using namespace zol;

namespace {

// A property name: letters, then an optional 1-based index ("Factor3", "Variable57").
struct TPropertyName {
  // Empty when the name does not match, which every setter and getter rejects.
  QString Base;
  // 0 when the name has no digits; "Factor3" gives Factor and 3, "Factor" gives Factor and 0.
  int Index = 0;
};

// Digits too large for int convert to 0, so such a name falls into the unindexed branch and is
// refused there.
TPropertyName SplitName(const char* Name) {
  static const QRegularExpression Pattern(QStringLiteral("^([A-Za-z]+)(\\d*)$"));
  const auto Match = Pattern.match(QString::fromUtf8(Name));
  if (!Match.hasMatch()) return {};
  return {Match.captured(1), Match.captured(2).isEmpty() ? 0 : Match.captured(2).toInt()};
}

// The whole text must be consumed: "1.5" passes, "1.5x" and "" fail.
bool ParseNumber(const char* Text, long double& Value) {
  const std::size_t Length = std::strlen(Text);
  return Length > 0 && ParseLongDoubleC(Text, Value) == Length;
}

// Only whole values pass: "3" and "3.0" give 3, "2.5" fails.
bool ParseInt(const char* Text, int& Value) {
  long double Number = 0;
  if (!ParseNumber(Text, Number) || Number != static_cast<int>(Number)) return false;
  Value = static_cast<int>(Number);
  return true;
}

// Only 0 and 1 are accepted; "2" or "true" fail.
bool ParseBool(const char* Text, bool& Value) {
  int Number = 0;
  if (!ParseInt(Text, Number) || (Number != 0 && Number != 1)) return false;
  Value = Number == 1;
  return true;
}

// Signal indices are 1-based, so 0 and MaxSignals + 1 are out.
bool InSignalRange(int Index) { return Index >= 1 && Index <= MaxSignals; }

// Index 0 selects a scalar field by name; an index selects a variable, counter or signal entry. An
// unknown name or unparsable value returns false.
bool SetProperty(TForm1& F, const TPropertyName& N, const char* V) {
  const QString& B = N.Base;
  const int K = N.Index;
  if (K == 0) {
    std::map<QString, int*> Ints{{"NumInputs", &F.NumInputs},       {"NumOutputs", &F.NumOutputs},
                                 {"RefreshEvery", &F.RefreshEvery}, {"RefreshInput", &F.RefreshInput},
                                 {"VisibleInput", &F.VisibleInput}, {"ActivateInput", &F.ActivateInput}};
    std::map<QString, bool*> Bools{{"StaticContent", &F.StaticContent},   {"RefreshByInput", &F.RefreshByInput},
                                   {"VisibleByInput", &F.VisibleByInput}, {"ActivateByInput", &F.ActivateByInput},
                                   {"AlwaysOnTop", &F.AlwaysOnTop},       {"VisibleAfterRun", &F.VisibleAfterRun}};
    if (auto It = Ints.find(B); It != Ints.end()) {
      int Value = 0;
      if (!ParseInt(V, Value)) return false;
      // The signal counts must stay within 0..MaxSignals; other integers are taken as parsed.
      if ((B == "NumInputs" || B == "NumOutputs") && (Value < 0 || Value > MaxSignals)) return false;
      *It->second = Value;
      return true;
    }
    if (auto It = Bools.find(B); It != Bools.end()) return ParseBool(V, *It->second);
    if (B == "BackColor") return ParseInt(V, F.BackColor);
    return false;
  }
  if (B == "Variable") {
    long double Value = 0;
    // The variable index is checked by the table itself before the value is parsed.
    if (!VariableTable::IsValidIndex(K) || !ParseNumber(V, Value)) return false;
    F.Variables[K] = Value;
    return true;
  }
  if (B == "CounterExpr" || B == "CounterLimit") {
    // Only the upper bound is checked because index 0 was handled above and SplitName yields no
    // negatives, so K is 1..CounterCount here.
    if (K > CounterCount) return false;
    if (B == "CounterExpr") {
      F.CounterExpr[K] = QString::fromUtf8(V);
      return true;
    }
    return ParseNumber(V, F.CounterLimit[K]);
  }
  // Names and the per-signal real arrays share the 1..MaxSignals range.
  if (!InSignalRange(K)) return false;
  // The comma expression assigns the name, then returns true.
  if (B == "InName") return F.InNames[K] = QString::fromUtf8(V), true;
  if (B == "OutName") return F.OutNames[K] = QString::fromUtf8(V), true;
  std::map<QString, TSignalArray<long double>*> Reals{
      {"Factor", &F.Factor}, {"Offset", &F.Offset}, {"MinValue", &F.MinValue}, {"MaxValue", &F.MaxValue}};
  if (auto It = Reals.find(B); It != Reals.end()) return ParseNumber(V, (*It->second)[K]);
  return false;
}

// Only the selected lambda runs, so W is dereferenced only for Left, Top, Width, Height and
// Caption; among indexed names only CounterExpr can be read.
bool GetProperty(TForm1& F, const TPropertyName& N, QString& Out) {
  const QString& B = N.Base;
  const QWidget* W = F.Window();
  const std::map<QString, std::function<QString()>> Plain{
      {"RepaintCount", [&] { return QString::number(F.RepaintCount()); }},
      {"StepCounter", [&] { return QString::number(F.StepCounter); }},
      {"NumInputs", [&] { return QString::number(F.NumInputs); }},
      {"NumOutputs", [&] { return QString::number(F.NumOutputs); }},
      {"DesignMode", [&] { return QString::number(F.DesignMode); }},
      {"SimRunning", [&] { return QString::number(F.SimRunning); }},
      {"HasDynamic", [&] { return QString::number(F.HasDynamic); }},
      {"SoundMuted", [&] { return QString::number(F.SoundMuted); }},
      {"Visible", [&] { return QString::number(F.IsWindowVisible()); }},
      {"Minimized", [&] { return QString::number(F.IsWindowMinimized()); }},
      {"Left", [&] { return QString::number(W->x()); }},
      {"Top", [&] { return QString::number(W->y()); }},
      {"Width", [&] { return QString::number(W->width()); }},
      {"Height", [&] { return QString::number(W->height()); }},
      {"Caption", [&] { return W->windowTitle(); }},
  };
  if (N.Index == 0) {
    const auto It = Plain.find(B);
    if (It == Plain.end()) return false;
    Out = It->second();
    return true;
  }
  if (B == "CounterExpr" && N.Index <= CounterCount) return Out = F.CounterExpr[N.Index], true;
  return false;
}

}  // namespace

extern "C" {

// A null hook installs an empty handler, clearing the hook. The UTF-8 buffers are temporaries that
// live until the hook returns, so the hook must copy any text it keeps.
ZOL_EXPORT void ZOLDiagSetMessageBoxHook(ZOLMessageBoxHook Hook, void* Context) {
  Guarded([&] {
    if (!Hook) {
      SetMessageBoxHandler({});
      return;
    }
    SetMessageBoxHandler([Hook, Context](const QString& Text, const QString& Caption, unsigned Flags) {
      return static_cast<int>(Hook(Context, Text.toUtf8().constData(), Caption.toUtf8().constData(), Flags));
    });
  });
}

ZOL_EXPORT void ZOLDiagSetDialogHook(ZOLDialogHook Hook, void* Context) {
  Guarded([&] {
    if (!Hook) {
      SetDialogDriver({});
      return;
    }
    // The dialog reaches the hook as a QWidget pointer, valid only during the call.
    SetDialogDriver([Hook, Context](QDialog& Dialog) { Hook(Context, static_cast<QWidget*>(&Dialog)); });
  });
}

ZOL_EXPORT int32_t ZOLDiagInstanceCount(void) { return InstanceCount(); }

ZOL_EXPORT ZOLWindowId ZOLDiagOwnerWindow(void) { return ApplicationOwner(); }

// An unknown block yields 0, the same as a variable holding 0.
ZOL_EXPORT long double ZOLDiagGetVariable(void* Block, int32_t Index) {
  TForm1* Form = InstanceOfBlock(Block);
  return Form ? Form->Variables.Get(Index) : 0.0L;
}

// Returns 1 when the value was stored; 0 for an unknown block, a null name or value, an unknown
// name or index, or text that does not parse.
ZOL_EXPORT int32_t ZOLDiagSetProperty(void* Block, const char* Name, const char* Value) {
  return Guarded(0, [&]() -> int32_t {
    TForm1* Form = InstanceOfBlock(Block);
    if (!Form || !Name || !Value) return 0;
    return SetProperty(*Form, SplitName(Name), Value) ? 1 : 0;
  });
}

// Dest receives at most Size − 1 bytes plus a terminating zero: with Size 4 and a caption "Hello",
// Dest holds "Hel". Size 0 or less returns 0 without writing.
ZOL_EXPORT int32_t ZOLDiagGetProperty(void* Block, const char* Name, char* Dest, int32_t Size) {
  return Guarded(0, [&]() -> int32_t {
    TForm1* Form = InstanceOfBlock(Block);
    QString Text;
    if (!Form || !Name || !Dest || Size <= 0 || !GetProperty(*Form, SplitName(Name), Text)) return 0;
    QByteArray Bytes = Text.toUtf8();
    Bytes.truncate(Size - 1);
    std::memcpy(Dest, Bytes.constData(), static_cast<std::size_t>(Bytes.size()));
    Dest[Bytes.size()] = 0;
    return 1;
  });
}
}
