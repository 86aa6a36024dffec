#pragma once
// A row of equal-width buttons, one a segment, each with a title and optionally an image; one is
// selected. A touch-down on another segment selects it and tells the delegate `changeToIndex`;
// on the selected one it tells `doubleClickIndex`. Selecting in code tells nobody. Setters of
// the looks apply at once (the normal look to every segment but the selected one); a spacing
// or image size equal to the current one does nothing.

#include <memory>
#include <string>
#include <vector>

#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

class CustomSegmentControlDelegate {
 public:
  virtual ~CustomSegmentControlDelegate() = default;
  virtual void changeToIndex(long /*index*/) {}
  virtual void doubleClickIndex(long /*index*/) {}
};

class CustomSegmentControl : public plat::View {
 public:
  static std::shared_ptr<CustomSegmentControl> initWithFrame(plat::Rect frame, long segmentsCount);
  explicit CustomSegmentControl(plat::Rect frame) : plat::View(frame) {}
  std::string className() const override { return "CustomSegmentControl"; }

  long selectIndex() const { return selectIndex_; }
  void setSelectIndex(long index);
  const std::vector<std::shared_ptr<plat::Button>>& segmentArray() const { return segmentArray_; }
  std::shared_ptr<plat::ImageView> backgroundImageView() const { return backgroundImageView_; }

  const std::vector<std::string>& titleArray() const { return titleArray_; }
  void setTitleArray(std::vector<std::string> titles);
  const std::vector<plat::Image>& normalImageArray() const { return normalImageArray_; }
  void setNormalImageArray(const std::vector<plat::Image>& images);
  const std::vector<plat::Image>& selectImageArray() const { return selectImageArray_; }
  void setSelectImageArray(const std::vector<plat::Image>& images);

  plat::Color normalTitleColor() const { return normalTitleColor_; }
  void setNormalTitleColor(plat::Color color);
  plat::Color selectTitleColor() const { return selectTitleColor_; }
  void setSelectTitleColor(plat::Color color);
  plat::Font normalTextFont() const { return normalTextFont_; }
  void setNormalTextFont(plat::Font font);
  plat::Font selectTextFont() const { return selectTextFont_; }
  void setSelectTextFont(plat::Font font);
  double imageAndTextSpacing() const { return imageAndTextSpacing_; }
  void setImageAndTextSpacing(double spacing);
  plat::Size imageSize() const { return imageSize_; }
  void setImageSize(plat::Size size);

  std::shared_ptr<CustomSegmentControlDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<CustomSegmentControlDelegate>& delegate) { delegate_ = delegate; }

  // The target of every segment button.
  void touchDown(plat::Control& button);

 private:
  void applyInsets();
  void build(long count);

  long selectIndex_ = 0;
  std::vector<std::shared_ptr<plat::Button>> segmentArray_;
  std::shared_ptr<plat::ImageView> backgroundImageView_;
  std::vector<std::string> titleArray_;
  std::vector<plat::Image> normalImageArray_;
  std::vector<plat::Image> selectImageArray_;
  plat::Color normalTitleColor_;
  plat::Color selectTitleColor_;
  plat::Font normalTextFont_;
  plat::Font selectTextFont_;
  double imageAndTextSpacing_ = 0;
  plat::Size imageSize_{0, 0};
  std::weak_ptr<CustomSegmentControlDelegate> delegate_;
};
