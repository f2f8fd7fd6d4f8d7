// Mouse and keys of the animation window: dispatch to the elements, selection, dragging and the
// selection band in design mode, the key-code caption and the F1 help.
#include <QGuiApplication>
#include <QMenu>
#include <cmath>
#include <exception>

#include "core/expr/expression.h"
#include "platform/launchers.h"
#include "platform/paths.h"
#include "platform/vkeys.h"
#include "runtime/animationwindow.h"
#include "runtime/designhost.h"
#include "runtime/form1.h"
#include "runtime/selection.h"

namespace zol {

namespace {

// An element whose bounds cannot be evaluated has none: it is neither hit nor caught by a band.
TBounds SafeBounds(TGraph& Element) {
  try {
    return Element.GetBounds();
  } catch (const std::exception&) {
    return NoBounds;
  }
}

bool Inside(const TBounds& Inner, const TBounds& Outer) {
  return Inner.Left >= Outer.Left && Inner.Top >= Outer.Top && Inner.Right <= Outer.Right &&
         Inner.Bottom <= Outer.Bottom;
}

// Calls one element's handler; a failure to evaluate stays with that element.
template <typename Call>
bool Guarded(Call&& Handler) {
  try {
    Handler();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// The element's position as its first horizontal and vertical position properties give it.
// Returns the axes found as plain integers (bit 0 x, bit 1 y); the others are not snapped.
int PlainPosition(const TGraph& Element, QPoint& At) {
  int Axes = 0;
  const auto Own = Element.TypeInfo().Own;
  for (std::size_t I = 0; I < Own.size(); ++I) {
    int N = 0;
    if (!TryToInt(Element.PropText(CommonPropCount + static_cast<int>(I)), N)) continue;
    if (!(Axes & 1) && (Own[I].Flags & PropPosX)) {
      At.setX(N);
      Axes |= 1;
    } else if (!(Axes & 2) && (Own[I].Flags & PropPosY)) {
      At.setY(N);
      Axes |= 2;
    }
  }
  return Axes;
}

int SnappedAxis(int Press, int Anchor, int Mouse, int Step) {
  const double Wanted = Anchor + (Mouse - Press);
  const int Snapped = static_cast<int>(std::lround(Wanted / Step)) * Step;
  return Press + (Snapped - Anchor);
}

}  // namespace

void TForm1::MoveRowSuppressed(int Row) {
  if (!ConfigDialog) return;
  ConfigDialog->SetSuppressFlag(true);
  ConfigDialog->MoveCurrentRow(Row);
  ConfigDialog->SetSuppressFlag(false);
}

void TForm1::MoveRowWithSelection(int Row) {
  if (ConfigDialog) {
    ConfigDialog->MoveCurrentRow(Row);
    return;
  }
  // Without a dialog the window keeps the grid's selection rules itself.
  const Qt::KeyboardModifiers Mods = QGuiApplication::keyboardModifiers();
  ApplyRowSelection(Elements, Row, Mods & Qt::ShiftModifier, Mods & Qt::ControlModifier);
  SetPrimaryRow(Elements, Row);
}

void TForm1::FormMouseDown(Qt::MouseButton Button, int X, int Y) {
  if (Button == Qt::RightButton) {
    if (DesignMode) Form->Popup->popup(Form->Client->mapToGlobal(QPoint(X, Y)));
    return;
  }
  if (Button != Qt::LeftButton) return;
  MouseTaken = false;
  // Top-most (last drawn) first.
  for (auto It = Elements.rbegin(); It != Elements.rend(); ++It) {
    TGraph& Element = **It;
    if (!Guarded([&] { Element.MouseDown(X, Y); })) {
      // Bounds that cannot be evaluated contain no point.
      Element.MouseDownOnMe = false;
      Element.LastX = X;
      Element.LastY = Y;
    }
  }
  // A drag that snaps to the grid snaps the taken element's position; the others follow it.
  DragAnchored = false;
  DragAxes = 0;
  if (DesignMode && MouseTaken) {
    for (const auto& Element : Elements) {
      if (!Element->Primary) continue;
      DragAxes = PlainPosition(*Element, DragAnchor);
      DragAnchored = DragAxes != 0;
      DragPress = QPoint(X, Y);
    }
  }
  // Without a dialog nothing else previews the new selection.
  if (DesignMode && !ConfigDialog && MouseTaken) RepaintWindow();
  // A value waiting to be mended blocks every selection by mouse, the band's too.
  if (!DesignMode || MouseTaken || ValidationPending()) return;
  MoveRowWithSelection(static_cast<int>(Elements.size()) + 1);
  if (!ConfigDialog) RepaintWindow();
  BandActive = true;
  BandRect = {X, Y, BandNotMoved, 0};
}

void TForm1::FormMouseMove(int X, int Y) {
  if (!DesignMode) {
    for (const auto& Element : Elements) Guarded([&] { Element->RunMouseMove(X, Y); });
    return;
  }
  if (ConfigDialog) ConfigDialog->SetStatusText(QString::number(X) + QStringLiteral(", ") + QString::number(Y));
  if (!LayoutLocked()) {
    int DragX = X;
    int DragY = Y;
    if (MouseTaken && DragAnchored && ConfigDialog && ConfigDialog->SnapToGrid()) {
      if (DragAxes & 1) DragX = SnappedAxis(DragPress.x(), DragAnchor.x(), X, DesignGridStep);
      if (DragAxes & 2) DragY = SnappedAxis(DragPress.y(), DragAnchor.y(), Y, DesignGridStep);
    }
    for (const auto& Element : Elements) Guarded([&] { Element->DesignMouseMove(DragX, DragY); });
  }
  if (!BandActive) return;
  if (BandRect.Right == BandNotMoved) {
    BandRect.Right = BandRect.Left;
    BandRect.Bottom = BandRect.Top;
    return;
  }
  if (BandDrawn) ToggleBand();  // erase
  BandRect.Right = X;
  BandRect.Bottom = Y;
  ToggleBand();
}

void TForm1::FormMouseUp(Qt::MouseButton, int X, int Y) {
  for (const auto& Element : Elements) Guarded([&] { Element->MouseUp(X, Y); });
  MouseTaken = false;
  DragAnchored = false;
  if (BandActive) FinishBand();
  if (DesignMode && ConfigDialog) ConfigDialog->DesignGestureEnded();
}

void TForm1::FinishBand() {
  BandActive = false;
  if (BandRect.Right == BandNotMoved) {
    BandRect = {0, 0, 0, 0};
  } else if (BandDrawn) {
    ToggleBand();  // erase
  }
  const TBounds Band = BandRect.Normalized();
  // With Ctrl the band adds to the selection that the press kept.
  const bool Adding = QGuiApplication::keyboardModifiers() & Qt::ControlModifier;
  TGraph* Found = nullptr;
  for (const auto& Element : Elements) {
    Element->Primary = false;
    const TBounds Bounds = SafeBounds(*Element);
    const bool Caught = Bounds != NoBounds && Inside(Bounds, Band);
    Element->Selected = Caught || (Adding && Element->Selected);
    if (Caught) Found = Element.get();
  }
  if (Found) {
    Found->Primary = true;
    MoveRowSuppressed(IndexOf(Found) + 1);
  }
  if (!ConfigDialog) RepaintWindow();  // the dialog's preview repaints otherwise
}

void TForm1::ToggleBand() {
  const TRect R = BandRect.Normalized();
  if (!Bitmap.isNull()) {
    TCanvas Canvas(&Bitmap);
    Canvas.DrawFocusRect(R);
  }
  BandDrawn = !BandDrawn;
  // Only the band's border changes on screen.
  BitmapFresh = true;
  Form->Client->repaint(QRect(R.Left, R.Top, R.Width() + 1, R.Height() + 1));
  BitmapFresh = false;
}

void TForm1::FormKeyDown(int Key) {
  if (DesignMode) {
    if (Key == VK_F1) {
      const QString Keyword = ConfigDialog ? ConfigDialog->CurrentRowKeyword() : QString();
      if (!Keyword.isEmpty()) OpenHlpFile(Form.get(), ProgramFolder() + QStringLiteral("/ZOL.HLP"), Keyword);
    } else if (Key != VK_DELETE) {
      if (CaptionBeforeKey.isNull()) CaptionBeforeKey = Form->windowTitle();
      Form->setWindowTitle(QStringLiteral("Tastencode: ") + QString::number(Key));
    }
  }
  for (const auto& Element : Elements) Guarded([&] { Element->KeyDown(static_cast<std::uint16_t>(Key)); });
}

void TForm1::FormKeyUp(int Key) {
  if (DesignMode) {
    if (ConfigDialog)
      Form->setWindowTitle(ConfigDialog->TitleFieldText());
    else if (!CaptionBeforeKey.isNull())
      Form->setWindowTitle(CaptionBeforeKey);
    CaptionBeforeKey = QString();
  }
  for (const auto& Element : Elements) Guarded([&] { Element->KeyUp(static_cast<std::uint16_t>(Key)); });
}

}  // namespace zol
