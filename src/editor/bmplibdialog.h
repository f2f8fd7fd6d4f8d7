#pragma once

#include <QDialog>
#include <QImage>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QListWidget;
class QListWidgetItem;
class QScrollArea;

namespace zol {

class TBitmap;
class TBitmapLibrary;

// Size × Size preview of Picture: drawn unscaled and centred at ((Size − w) / 2, (Size − h) / 2)
// when it fits both ways, else stretched onto the whole square; the rest is white. With
// Transparent, every pixel of the picture's bottom-left colour becomes fully transparent.
QImage MakeThumbnail(const QImage& Picture, int Size, bool Transparent);

// The single-picture viewer: a white scroll box whose paint box shows the owned bitmap at (0, 0),
// and "OK". Centred on the screen.
class TViewBMPDialog : public QDialog {
 public:
  explicit TViewBMPDialog(QWidget* Parent = nullptr);
  ~TViewBMPDialog() override;

  TBitmap& Bitmap() { return *Picture; }
  // Gives the paint box the bitmap's size (call after loading it).
  void FitPaintBox();
  QWidget* PaintBox() const { return Box; }

 protected:
  void showEvent(QShowEvent* Event) override;

 private:
  std::unique_ptr<TBitmap> Picture;
  QScrollArea* Scroll = nullptr;
  QWidget* Box = nullptr;  // owned by the scroll box
};

// "Bitmap Library": browses one of the window's two bitmap libraries as a list of thumbnails.
// The libraries are the window's own (not owned); until they are given, both lists stay empty.
class TZOLBMPLibDialog : public QDialog {
 public:
  static constexpr int PreviewSizes[] = {25, 50, 100};

  explicit TZOLBMPLibDialog(QWidget* Parent = nullptr);
  ~TZOLBMPLibDialog() override;

  void SetLibraries(const TBitmapLibrary* Standard, const TBitmapLibrary* User);

  // Probes numbers 1..9999 of the chosen library and lists every picture found, with the
  // hourglass cursor shown meanwhile.
  void Fill();
  bool Filled() const { return ListFilled; }

  // The viewer for a list item, its picture loaded; nullptr when it cannot be loaded any more.
  std::unique_ptr<TViewBMPDialog> CreateViewer(const QListWidgetItem& Item);

  QComboBox* LibraryBox() const { return Library; }
  QCheckBox* TransparentBox() const { return Transparent; }
  QComboBox* PreviewSizeBox() const { return PreviewSize; }
  QListWidget* ListView() const { return List; }
  // The thumbnails of the listed pictures, in list order (the list's image list).
  const std::vector<QImage>& ImageList() const { return Images; }

 protected:
  void showEvent(QShowEvent* Event) override;

 private:
  const TBitmapLibrary* ChosenLibrary() const;
  void ShowBitmap(QListWidgetItem* Item);

  const TBitmapLibrary* Standard = nullptr;
  const TBitmapLibrary* User = nullptr;
  QComboBox* Library = nullptr;
  QCheckBox* Transparent = nullptr;
  QComboBox* PreviewSize = nullptr;
  QListWidget* List = nullptr;
  std::vector<QImage> Images;
  std::unique_ptr<TBitmap> Work;  // each probed picture, never drawn transparent
  bool ListFilled = false;
  bool ShownBefore = false;
};

}  // namespace zol
