#pragma once

// The window a table or message list test runs in: elements in a fake window, a run driven as
// the window drives it (run start, steps, run end), properties set by name.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "elements/tables.h"
#include "fakes.h"

namespace zol {

// The value-list index of the own property Name of E's type.
inline int Prop(const TGraph& E, std::string_view Name) {
  const auto& Own = E.TypeInfo().Own;
  for (std::size_t I = 0; I < Own.size(); ++I) {
    if (Own[I].Name == Name) return CommonPropCount + static_cast<int>(I);
  }
  ADD_FAILURE() << "no property " << Name;
  return 0;
}

using TPropTexts = std::initializer_list<std::pair<std::string_view, const char*>>;

class TLogWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFileVersion(435);
    Owner.Variables = &Vars;
    Owner.Design = false;
  }

  // Appends an element of type T with the given properties to the window's list.
  template <class T>
  T& Add(TPropTexts Props = {}) {
    auto Element = std::make_unique<T>(&Owner, &Vars);
    for (const auto& [Name, Text] : Props) Element->SetPropText(Prop(*Element, Name), QString::fromUtf8(Text));
    T& Added = *Element;
    Owner.Elements.push_back(Element.get());
    Elements.push_back(std::move(Element));
    return Added;
  }

  void UpdateOutputs() {
    for (auto& E : Elements) E->UpdateOutput();
  }

  // Run start as the window makes it: every ResetData, every SimulationStart, the step at 0.
  void Start() {
    Owner.Running = true;
    for (auto& E : Elements) E->ResetData();
    for (auto& E : Elements) E->SimulationStart();
    Step(0);
  }

  void Step(long double T) {
    Vars[VariableTable::Time] = T;
    for (auto& E : Elements) E->UpdateInput(T);
    Owner.RepaintFromOutput = false;
    UpdateOutputs();
    Owner.RepaintFromOutput = true;
  }

  void End() {
    Owner.Running = false;
    for (auto& E : Elements) E->SimulationEnd();
  }

  VariableTable Vars;
  TFakeOwner Owner;
  std::vector<std::unique_ptr<TGraph>> Elements;  // destroyed before the window's parent widget
};

}  // namespace zol
