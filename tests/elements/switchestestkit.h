#pragma once

// Shared by the tests of the switches and bitmap switches: a fake window that owns the elements
// it is given and writes their outputs into its own table, property access by grid name, beeps
// counted, and a stand-in for the host's main window.
#include <gtest/gtest.h>

#include <QEvent>
#include <QImage>
#include <QWidget>
#include <memory>
#include <vector>

#include "fakes.h"
#include "platform/bitmap.h"
#include "platform/dialogs.h"

namespace zol {

// The value-list index of the own property Name (the grid label) of E.
inline int PropOf(const TGraph& E, const char* Name) {
  const auto& Own = E.TypeInfo().Own;
  for (std::size_t I = 0; I < Own.size(); ++I) {
    if (QLatin1String(Own[I].Name) == QLatin1String(Name)) return CommonPropCount + static_cast<int>(I);
  }
  ADD_FAILURE() << "no property " << Name;
  return 0;
}

inline void SetProp(TGraph& E, const char* Name, const QString& Text) { E.SetPropText(PropOf(E, Name), Text); }

// A fake window holding its elements in list order; outputs land in its own table.
class TSwitchWindow : public TFakeOwner {
 public:
  TSwitchWindow() {
    Variables = &Table;
    Design = false;
  }
  template <class T>
  T& Add() {
    Owned.push_back(std::make_unique<T>(this, &Table));
    Elements.push_back(Owned.back().get());
    return static_cast<T&>(*Owned.back());
  }
  TGraph& Adopt(std::unique_ptr<TGraph> Element) {
    Owned.push_back(std::move(Element));
    Elements.push_back(Owned.back().get());
    return *Owned.back();
  }
  long double Out(int N) const { return Table[VariableTable::Output1 + N - 1]; }
  long double Ext(int N) const { return Table[VariableTable::External1 + N - 1]; }
  // A click of the left button at (X, Y) as the window dispatches it: mouse-down from the last
  // element to the first, then mouse-up to all.
  void Click(int X, int Y) {
    Press(X, Y);
    Release(X, Y);
  }
  void Press(int X, int Y) {
    Taken = false;
    for (auto It = Elements.rbegin(); It != Elements.rend(); ++It) (*It)->MouseDown(X, Y);
  }
  void Release(int X, int Y) {
    for (TGraph* E : Elements) E->MouseUp(X, Y);
  }
  // A release handed to the window (posted by a command) reaches every element, as it does there.
  void ForwardMouseUp(Qt::MouseButton Button, int X, int Y) override {
    TFakeOwner::ForwardMouseUp(Button, X, Y);
    Release(X, Y);
  }

  VariableTable Table;
  std::vector<std::unique_ptr<TGraph>> Owned;
};

// Counts beeps while it lives.
class TBeepCounter {
 public:
  TBeepCounter() : Old(SetBeepHandler([this] { ++Beeps; })) {}
  ~TBeepCounter() { SetBeepHandler(Old); }
  int Beeps = 0;

 private:
  TBeepHandler Old;
};

// A picture file of W x H in Color, its bottom-left pixel in Corner (the transparent colour).
inline bool WritePicture(const QString& Path, int W, int H, QColor Color, QColor Corner) {
  QImage Image(W, H, QImage::Format_RGB32);
  Image.fill(Color);
  Image.setPixelColor(0, H - 1, Corner);
  TBitmap Bitmap;
  Bitmap.Assign(Image);
  return Bitmap.SaveToFile(Path);
}

}  // namespace zol
