// NOT FINISHED: the canvas set-up and the selection frame need the drawing layer, which lands
// separately. Until then they draw nothing; this file goes when they are written.
#include "elements/graph.h"

namespace zol {

void TGraph::SetupCanvas(TCanvas&) {}
void TGraph::PaintFrame(TCanvas&) {}

}  // namespace zol
