#pragma once

// Checks shared by the element family tests (fakes.h holds the fake window and grids).
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "fakes.h"

namespace zol {

// A type's line as a new element writes it (real TABs, or '|' through Tabbed).
struct TDefaultLine {
  TFactory Factory;
  QString Line;
};

// For each case: a new element writes exactly Line, and an element that reads Line back writes
// it again unchanged.
inline void ExpectDefaultLinesRoundTrip(TElementOwner& Owner, VariableTable& Variables,
                                        std::initializer_list<TDefaultLine> Cases) {
  for (const TDefaultLine& C : Cases) {
    const QString Written = C.Factory(&Owner, &Variables)->GetLineForm();
    EXPECT_EQ(Written, C.Line);
    std::unique_ptr<TGraph> Again = C.Factory(&Owner, &Variables);
    QString Fields = C.Line.section(QLatin1Char('\t'), 1);
    Again->SetLineForm(Fields);
    EXPECT_EQ(Again->GetLineForm(), C.Line);
  }
}

}  // namespace zol
