/*
 * Maps element keywords and palette numbers to creator functions and uses them to add new elements
 * to an element list. Types holds the ordinary kinds in the order the keyword reader tests them,
 * each with its palette number, palette tab and label. Animations holds preset BMPSEQ elements
 * that differ only by palette number and class, so they can be reached by number but never by
 * keyword. CreateElementByKeyword appends the element of the first matching keyword.
 * CreateElementByPaletteNumber inserts the element of a palette number at a 1-based row.
 * ElementTypes and AnimationTypes hand both tables out read-only.
 */
#include "elements/registry.h"

#include <algorithm>

#include "elements/analysis.h"
#include "elements/bmpswitches.h"
#include "elements/conveyors.h"
#include "elements/displays.h"
#include "elements/gauges.h"
#include "elements/inputs.h"
#include "elements/media.h"
#include "elements/plots.h"
#include "elements/shapes.h"
#include "elements/switches.h"
#include "elements/tables.h"
#include "elements/valves.h"
#include "elements/vessels.h"

namespace zol {
namespace {

// Gives every table entry a creator of the same signature, whatever the element class. T must be
// constructible from (Owner, Variables). The caller receives sole ownership of the new element
// through the returned pointer.
template <class T>
std::unique_ptr<TGraph> Make(TElementOwner* Owner, VariableTable* Variables) {
  return std::make_unique<T>(Owner, Variables);
}

// The keyword reader tests the types in this order.
const TElementTypeEntry Types[] = {
    {"SEPARATOR", 37, Make<TSeparator>, TPaletteTab::Misc, "Separator"},
    {"LINE", 0, Make<TLineGraph>, TPaletteTab::Graph, "Linie (Länge, Winkel)"},
    {"LINE2", 51, Make<TLine2Graph>, TPaletteTab::Graph, "Linie (Anfangs-/Endpunkt)"},
    {"DYNLINE", 52, Make<TDynLineGraph>, TPaletteTab::Graph, "Dynamische Linie"},
    {"HEATING", 71, Make<THeatingGraph>, TPaletteTab::Process, "Heizung"},
    {"CIRCLE", 4, Make<TCircleGraph>, TPaletteTab::Graph, "Kreis"},
    {"VMEASURE", 60, Make<TVMeasureGraph>, TPaletteTab::Process, "EMSR-Stelle"},
    {"HMEASURE", 61, Make<THMeasureGraph>, TPaletteTab::Process, "EMSR-Stelle"},
    {"SPRING", 62, Make<TSpringGraph>, TPaletteTab::Process, "Feder"},
    {"RECT", 1, Make<TRectGraph>, TPaletteTab::Graph, "Rechteck"},
    {"BELT2", 78, Make<TBelt2Graph>, TPaletteTab::Process, "Gurtband"},
    {"ARC", 77, Make<TArcGraph>, TPaletteTab::Graph, "Kreissegment"},
    {"VALVE", 43, Make<TValveGraph>, TPaletteTab::Process, "Ventil"},
    {"VALVE3", 58, Make<TValve3Graph>, TPaletteTab::Process, "Dreiwegeventil"},
    {"PUMP", 44, Make<TPumpGraph>, TPaletteTab::Process, "Pumpe"},
    {"MOTOR", 45, Make<TMotorGraph>, TPaletteTab::Process, "Motor"},
    {"BELT", 59, Make<TBeltGraph>, TPaletteTab::Process, "Laufband"},
    {"HYDCYL", 46, Make<THydCylGraph>, TPaletteTab::Process, "Hydraulik-Zylinder"},
    {"TANK", 42, Make<TTankGraph>, TPaletteTab::Process, "Tank"},
    {"HPIPE", 40, Make<THPipeGraph>, TPaletteTab::Process, "Horizontale Leitung"},
    {"VPIPE", 41, Make<TVPipeGraph>, TPaletteTab::Process, "Vertikale Leitung"},
    {"ANADISP", 39, Make<TAnaDispGraph>, TPaletteTab::Display, "Analoganzeige"},
    {"PARALL", 25, Make<TParallGraph>, TPaletteTab::Graph, "Parallelogramm (drehbar)"},
    {"ROLL", 74, Make<TRollGraph>, TPaletteTab::Process, "Transportrolle"},
    {"HROLLBELT", 75, Make<THRollBeltGraph>, TPaletteTab::Process, "Horizontales Rollenband"},
    {"VROLLBELT", 76, Make<TVRollBeltGraph>, TPaletteTab::Process, "Vertikales Rollenband"},
    {"YTPLOT", 26, Make<TYTPlotGraph>, TPaletteTab::Display, "y-t-Grafik"},
    {"TABLE", 36, Make<TTableGraph>, TPaletteTab::Display, "Tabelle"},
    {"MSGLIST", 69, Make<TMsgListGraph>, TPaletteTab::Display, "Meldungsliste"},
    {"XYPLOT", 27, Make<TXYPlotGraph>, TPaletteTab::Display, "x-y-Grafik"},
    {"TIME", 28, Make<TTimeGraph>, TPaletteTab::Display, "Zeit"},
    {"DATE", 29, Make<TDateGraph>, TPaletteTab::Display, "Datum"},
    {"RRECT", 2, Make<TRoundRectGraph>, TPaletteTab::Graph, "Abgerundetes Rechteck"},
    {"SHADRECT", 3, Make<TShadowRectGraph>, TPaletteTab::Graph, "Schattiertes Rechteck"},
    {"ELLIPSE", 5, Make<TEllipseGraph>, TPaletteTab::Graph, "Ellipse"},
    {"TRIANG", 6, Make<TTriangleGraph>, TPaletteTab::Graph, "Dreieck"},
    {"POLYLINE", 7, Make<TPolyLineGraph>, TPaletteTab::Graph, "Polylinie"},
    {"BITMAP", 8, Make<TBitmapGraph>, TPaletteTab::Graph, "Bitmap"},
    {"WMF", 9, Make<TWMFGraph>, TPaletteTab::Graph, "Windows-Metafile"},
    {"LABEL", 10, Make<TLabelGraph>, TPaletteTab::Graph, "Statischer Text"},
    {"MESSAGE", 34, Make<TMessageGraph>, TPaletteTab::Display, "Textmeldung"},
    {"NUMBER", 11, Make<TNumberGraph>, TPaletteTab::Display, "Numerisches Feld"},
    {"LCD", 33, Make<TLCDGraph>, TPaletteTab::Display, "LCD-Anzeige (numerisch)"},
    {"7SEG", 72, Make<TSeg7Graph>, TPaletteTab::Display, "7-Segment-Anzeige"},
    {"LCDTEXT", 64, Make<TLCDTextGraph>, TPaletteTab::Display, "LCD-Anzeige (alphanumerisch)"},
    {"AVI", 12, Make<TAVIGraph>, TPaletteTab::Display, "AVI-Video"},
    {"SWITCH", 13, Make<TSwitchGraph>, TPaletteTab::Controls, "Schalter"},
    {"INFOTEXT", 56, Make<TInfoTextGraph>, TPaletteTab::Misc, "Info-Schaltfläche"},
    {"DYNBMP", 31, Make<TDynBMPGraph>, TPaletteTab::Controls, "Bitmap-Schaltfläche"},
    {"BMPBUTTON", 73, Make<TBMPButtonGraph>, TPaletteTab::Controls, "Bitmap-Mehrfachschalter"},
    {"STATEBMP", 35, Make<TStateBMPGraph>, TPaletteTab::Display, "Bitmap-Statusanzeige"},
    {"3/2-VALVE", 80, Make<T32ValveGraph>, TPaletteTab::Process, "3/2-Wegeventil"},
    {"5/2-VALVE", 81, Make<T52ValveGraph>, TPaletteTab::Process, "5/2-Wegeventil"},
    {"BMPSEQ", 38, Make<TBMPSequenceGraph>, TPaletteTab::Display, "Bitmap-Sequenz (Animiertes Bitmap)"},
    {"BUTTON", 14, Make<TButtonGraph>, TPaletteTab::Controls, "Taster"},
    {"DLGBUTTON", 67, Make<TDlgButtonGraph>, TPaletteTab::Controls, "Anzeigedialog (BMP/TXT)"},
    {"YTANALYZE", 68, Make<TYTAnalyzeGraph>, TPaletteTab::Controls, "YTPLOT-Auswertedialog"},
    {"KEY", 50, Make<TKeyGraph>, TPaletteTab::Controls, "Taste"},
    {"KEYSTATE", 63, Make<TKeyStateGraph>, TPaletteTab::Controls, "Tastenzustand"},
    {"EDIT", 15, Make<TEditGraph>, TPaletteTab::Controls, "Editierfeld"},
    {"SPINEDIT", 30, Make<TSpinEditGraph>, TPaletteTab::Controls, "Editierfeld mit Scroller"},
    {"CHECKBOX", 16, Make<TCheckboxGraph>, TPaletteTab::Controls, "Checkbox"},
    {"COMBOBOX", 53, Make<TComboboxGraph>, TPaletteTab::Controls, "Kombinations-Listenfeld"},
    {"LISTBOX", 54, Make<TListboxGraph>, TPaletteTab::Controls, "Listenfeld"},
    {"RADIOGROUP", 55, Make<TRadioGroupGraph>, TPaletteTab::Controls, "Radio-Gruppe"},
    {"TRACKBAR", 17, Make<TTrackbarGraph>, TPaletteTab::Controls, "Schieberegler"},
    {"VTRACKBAR", 18, Make<TVTrackbarGraph>, TPaletteTab::Controls, "Vert. Schieberegler"},
    {"UPDOWN", 32, Make<TUpDownGraph>, TPaletteTab::Controls, "Spin-Element"},
    {"PROGRESSBAR", 19, Make<TProgressBarGraph>, TPaletteTab::Display, "Windows-Verlaufsanzeige"},
    {"HBAR", 20, Make<THBarGraph>, TPaletteTab::Display, "Horizontale Balkenanzeige"},
    {"VBAR", 21, Make<TVBarGraph>, TPaletteTab::Display, "Vertikale Balkenanzeige"},
    {"THMETER", 47, Make<TThMeterGraph>, TPaletteTab::Process, "Thermometer"},
    {"VSCALE", 65, Make<TVScaleGraph>, TPaletteTab::Display, "Skala (vertikal)"},
    {"HSCALE", 66, Make<THScaleGraph>, TPaletteTab::Display, "Skala (horizontal)"},
    {"VBARGRAPH", 48, Make<TVExtBarGraphGraph>, TPaletteTab::Display, "Erweiterter Bargraph (vertikal)"},
    {"HBARGRAPH", 49, Make<THExtBarGraphGraph>, TPaletteTab::Display, "Erweiterter Bargraph (horizontal)"},
    {"LED", 22, Make<TLEDGraph>, TPaletteTab::Display, "LED"},
    {"PHOTOSENSOR", 79, Make<TPhotoSensorGraph>, TPaletteTab::Process, "Lichtschranke"},
    {"RECTLED", 23, Make<TRectLEDGraph>, TPaletteTab::Display, "Rechteck-LED"},
    {"SOUND", 24, Make<TSoundGraph>, TPaletteTab::Misc, "Sound"},
    {"FILLCOLOR", 57, Make<TFillColorGraph>, TPaletteTab::Misc, "Farbfüllung"},
    {"BMPSEQGENERATOR", 70, Make<TBMPSeqGeneratorGraph>, TPaletteTab::Misc, "Bitmap-Sequenz-Generierung"},
};

// Ready-made animations: BMPSEQ elements with preset pictures, size and frame rate.
const TElementTypeEntry Animations[] = {
    {"BMPSEQ", 100, Make<TAgitator1Animation>, TPaletteTab::Animation, "Rührer mit Motor"},
    {"BMPSEQ", 101, Make<TAgitator2Animation>, TPaletteTab::Animation, "Rührer"},
    {"BMPSEQ", 102, Make<TAgitator3Animation>, TPaletteTab::Animation, "Rührer groß"},
    {"BMPSEQ", 103, Make<TFlameLeftAnimation>, TPaletteTab::Animation, "Flamme von links"},
    {"BMPSEQ", 104, Make<TFlameRightAnimation>, TPaletteTab::Animation, "Flamme von rechts"},
    {"BMPSEQ", 105, Make<TFlameBottomAnimation>, TPaletteTab::Animation, "Flamme von unten"},
    {"BMPSEQ", 106, Make<TRotation1Animation>, TPaletteTab::Animation, "Drehung gegen Uhrzeigersinn"},
    {"BMPSEQ", 107, Make<TRotation2Animation>, TPaletteTab::Animation, "Drehung im Uhrzeigersinn"},
    {"BMPSEQ", 108, Make<TAttentionAnimation>, TPaletteTab::Animation, "'Achtung!'-Symbol"},
    {"BMPSEQ", 109, Make<TBubblesAnimation>, TPaletteTab::Animation, "Blasen"},
    {"BMPSEQ", 110, Make<TSteam1Animation>, TPaletteTab::Animation, "Dampf (vertikal)"},
    {"BMPSEQ", 111, Make<TSteam2Animation>, TPaletteTab::Animation, "Dampf (horizontal)"},
    {"BMPSEQ", 112, Make<TWarnLampAnimation>, TPaletteTab::Animation, "Warnlampe"},
    {"BMPSEQ", 113, Make<TMotor1Animation>, TPaletteTab::Animation, "Motor"},
    {"BMPSEQ", 114, Make<TMotor2Animation>, TPaletteTab::Animation, "Motor (klein)"},
    {"BMPSEQ", 115, Make<TSoundAnimation>, TPaletteTab::Animation, "Sound-Symbol"},
    {"BMPSEQ", 116, Make<TDropAnimation>, TPaletteTab::Animation, "Fallende Tropfen"},
    {"BMPSEQ", 117, Make<TWaterLeftAnimation>, TPaletteTab::Animation, "Wasserstrahl von links"},
    {"BMPSEQ", 118, Make<TWaterRightAnimation>, TPaletteTab::Animation, "Wasserstrahl von rechts"},
    {"BMPSEQ", 119, Make<TWaterTopAnimation>, TPaletteTab::Animation, "Wasserstrahl von oben"},
    {"BMPSEQ", 120, Make<TClearBubblesAnimation>, TPaletteTab::Animation, "Wasserblasen durchsichtig (klein)"},
};

}  // namespace

// The span views a static array, so it stays valid for the whole run. Its order is the order in
// which keywords are tested.
std::span<const TElementTypeEntry> ElementTypes() { return Types; }

// Every entry here has the keyword "BMPSEQ". A search by keyword would therefore only ever find
// the first of them, which is why CreateElementByKeyword does not search this table.
std::span<const TElementTypeEntry> AnimationTypes() { return Animations; }

// Appends to the end of List, unlike the palette variant, which inserts at a row.
TGraph* CreateElementByKeyword(TElementList& List, TElementOwner* Owner, VariableTable* Variables,
                               const QString& Keyword) {
  // A linear scan in table order, where the first equal keyword wins. The comparison is exact and
  // case-sensitive, so "line" does not match "LINE". "BMPSEQ" here always yields the plain
  // sequence element, never an animation.
  for (const TElementTypeEntry& Entry : Types) {
    if (Keyword == QLatin1String(Entry.Keyword)) {
      // List takes ownership of the new element. The returned raw pointer does not own it and
      // stays usable only while the list still holds that element.
      List.push_back(Entry.Create(Owner, Variables));
      return List.back().get();
    }
  }
  // An unknown keyword, including an empty one, leaves List unchanged.
  return nullptr;
}

TGraph* CreateElementByPaletteNumber(TElementList& List, TElementOwner* Owner, VariableTable* Variables, int Number,
                                     int Row) {
  // Compares palette numbers only; keywords play no part in this lookup.
  const auto Matches = [Number](const TElementTypeEntry& E) { return E.PaletteNumber == Number; };
  const TElementTypeEntry* Entry = nullptr;
  // Finds the first Types entry with the number. Entries later in the table with the same number
  // would never be reached.
  if (const auto* It = std::find_if(std::begin(Types), std::end(Types), Matches); It != std::end(Types)) Entry = It;
  // The Animations table is searched second and overrides a Types match with the same number. In
  // the tables shown, Types uses 0 to 81 and Animations uses 100 to 120. For example, number 105
  // therefore picks "Flamme von unten" and number 26 picks YTPLOT.
  if (const auto* It = std::find_if(std::begin(Animations), std::end(Animations), Matches); It != std::end(Animations))
    Entry = It;
  // A number found in neither table adds nothing and returns nullptr.
  if (!Entry) return nullptr;
  // Row is 1-based, and out-of-range rows are clamped instead of rejected. For a list of 5
  // elements, Row 3 gives index 2, so the new element becomes the third. Row 0 or any negative Row
  // gives index 0, placing it in front. Row 9 gives index 5, which appends it. The Row < 1 test
  // runs before the subtraction, so Row − 1 is never negative when converted to size_t.
  const auto Index = static_cast<std::ptrdiff_t>(std::clamp<std::size_t>(Row < 1 ? 0 : Row - 1, 0, List.size()));
  // Every element after Index moves up one position. Anything that keeps list indices must look
  // them up again, as plot groups do when the list length changes.
  auto Inserted = List.insert(List.begin() + Index, Entry->Create(Owner, Variables));
  // The returned raw pointer does not own the element. The list holds it just like an appended
  // element.
  return Inserted->get();
}

}  // namespace zol
