#include "resources/builtin/builtinpictures.h"

#include <mutex>

// The resources live in a static library: nothing references their registration object, so the
// linker would drop it; registering them explicitly on first use keeps them in.
static void InitBuiltinResources() { Q_INIT_RESOURCE(zolbuiltin); }

namespace zol {

namespace {

QString ResourcePath(const QString& Name) {
  static std::once_flag Once;
  std::call_once(Once, InitBuiltinResources);
  // A name is one resource entry, never a path into other resources.
  if (Name.isEmpty() || Name.contains('/')) return QString();
  return QStringLiteral(":/zol/builtin/") + Name;
}

}  // namespace

bool LoadBuiltinBitmap(const QString& Name, TBitmap& Bitmap) {
  const QString Path = ResourcePath(Name);
  return !Path.isEmpty() && Bitmap.LoadFromFile(Path);
}

QImage BuiltinImage(const QString& Name) {
  TBitmap Bitmap;
  if (!LoadBuiltinBitmap(Name, Bitmap)) return QImage();
  return Bitmap.Image();
}

std::vector<std::unique_ptr<TBitmap>> LoadGlyphSet(const QString& Prefix, int Count) {
  std::vector<std::unique_ptr<TBitmap>> Set;
  for (int I = 0; I < Count; ++I) {
    auto Bitmap = std::make_unique<TBitmap>();
    if (!LoadBuiltinBitmap(Prefix + QString::number(I), *Bitmap)) return {};
    Set.push_back(std::move(Bitmap));
  }
  return Set;
}

}  // namespace zol
