#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>

#include "elements/graph.h"
#include "platform/bitmap.h"

// Geometric shapes and static graphics: lines, polygons, rectangles, circles, ellipses, arcs,
// parallelograms, texts, bitmaps and metafiles.
namespace zol {

// A geometric property that cannot be evaluated. Drawing ends at that point (the window catches
// it); GetBounds of ARC, PARALL and LABEL passes it on to its caller, the others answer NoBounds.
class EShapeEvalError : public std::runtime_error {
 public:
  explicit EShapeEvalError(const QString& Property)
      : std::runtime_error("property cannot be evaluated: " + Property.toStdString()) {}
};

class TLineGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TLineGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;
};

class TLine2Graph : public TGraph {
 public:
  static const TTypeInfo Type;
  TLine2Graph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;
};

class TDynLineGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TDynLineGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;
  // The line type of the last drawn state; until the first paint, LTypeOn.
  std::optional<int> LastLineType;
};

class TRectGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TRectGraph(TElementOwner* Owner, VariableTable* Variables, const TTypeInfo& Info = Type)
      : TGraph(Owner, Variables, Info) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;

 protected:
  // The rectangle and its pattern pass, with the canvas as SetupCanvas left it.
  void DrawRect(TCanvas& Canvas);
};

class TRoundRectGraph : public TRectGraph {
 public:
  static const TTypeInfo Type;
  TRoundRectGraph(TElementOwner* Owner, VariableTable* Variables) : TRectGraph(Owner, Variables, Type) {}
  void DrawElement(TCanvas& Canvas) override;
};

class TShadowRectGraph : public TRectGraph {
 public:
  static const TTypeInfo Type;
  TShadowRectGraph(TElementOwner* Owner, VariableTable* Variables) : TRectGraph(Owner, Variables, Type) {}
  void DrawElement(TCanvas& Canvas) override;
};

class TEllipseGraph : public TRectGraph {
 public:
  static const TTypeInfo Type;
  TEllipseGraph(TElementOwner* Owner, VariableTable* Variables) : TRectGraph(Owner, Variables, Type) {}
  void DrawElement(TCanvas& Canvas) override;
};

class TBitmapGraph : public TRectGraph {
 public:
  static const TTypeInfo Type;
  TBitmapGraph(TElementOwner* Owner, VariableTable* Variables) : TRectGraph(Owner, Variables, Type) {}
  // Resolves `File or Id` at once: the path found in the search paths, else the program folder's
  // file of that name, else a library number; failing all, a message box names the file.
  void SetLineForm(QString& Text) override;
  void DrawElement(TCanvas& Canvas) override;

  // The name of the last successful load; empty until then.
  const QString& LoadedName() const { return LastLoadedName; }

 private:
  TBitmap Picture;
  QString LastLoadedName;
};

class TWMFGraph : public TRectGraph {
 public:
  static const TTypeInfo Type;
  TWMFGraph(TElementOwner* Owner, VariableTable* Variables) : TRectGraph(Owner, Variables, Type) {}
  // Resolves `File` as BITMAP does, without the library lookup.
  void SetLineForm(QString& Text) override;
  // Reads the metafile anew at every paint and plays it stretched into the box; a file that
  // cannot be read or is damaged shows the picture placeholder.
  void DrawElement(TCanvas& Canvas) override;
};

class TCircleGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TCircleGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;
};

class TTriangleGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TTriangleGraph(TElementOwner* Owner, VariableTable* Variables, const TTypeInfo& Info = Type)
      : TGraph(Owner, Variables, Info) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;
};

class TPolyLineGraph : public TTriangleGraph {
 public:
  static const TTypeInfo Type;
  TPolyLineGraph(TElementOwner* Owner, VariableTable* Variables) : TTriangleGraph(Owner, Variables, Type) {}
  void DrawElement(TCanvas& Canvas) override;
};

class TParallGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TParallGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;
};

class TArcGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TArcGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;
};

class TLabelGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TLabelGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;
};

}  // namespace zol
