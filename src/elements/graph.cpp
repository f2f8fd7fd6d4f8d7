#include "elements/graph.h"

namespace zol {

TGraph::TGraph(QWidget* OwnerWindow, VariableTable* Table) : Owner(OwnerWindow), Variables(Table) {}

TGraph::~TGraph() = default;

// Not finished: the common properties, their grid rows, the line form, the canvas set-up and the
// design-mode hit test and dragging arrive with the element base. Until then these slots do
// nothing, which no element relies on yet because no element type exists.
void TGraph::PrepareGrids(TStringGrid&, TStringGrid&, int, bool) {}
void TGraph::ShowInGrids(TStringGrid&, TStringGrid&, int) {}
void TGraph::ReadFromGrids(TStringGrid&, TStringGrid&, int) {}
QString TGraph::GetLineForm() { return Keyword; }
void TGraph::SetLineForm(QString&) {}
void TGraph::DrawElement(TCanvas&) {}
void TGraph::MouseDown(int, int) {}
void TGraph::DesignMouseMove(int, int) {}
void TGraph::MouseUp(int, int) {}

void TGraph::DrawSelection(TCanvas&) {}
void TGraph::UpdateOutput() {}
void TGraph::RunMouseMove(int, int) {}
bool TGraph::IsMovable() { return false; }
void TGraph::MoveToBounds(const TBounds&) {}
TBounds TGraph::GetBounds() { return TBounds{}; }
void TGraph::ResetData() {}
void TGraph::UpdateInput(long double) {}
bool TGraph::IsDynamic() { return true; }
void TGraph::KeyDown(std::uint16_t) {}
void TGraph::KeyUp(std::uint16_t) {}
QString TGraph::GetDocLine() { return QString(); }
void TGraph::SimulationStart() {}
void TGraph::SimulationEnd() {}

}  // namespace zol
