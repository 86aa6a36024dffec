#pragma once
// A row of equally wide tab buttons over a background image, with an indicator image at its
// bottom edge. The selected tab gets its own title colour, font and icon (swapped between the
// buttons; the buttons' selected state is not used). Tabs react on touch down. The control does
// not move its indicator: its owner does, usually following a paged scroll view.

#include <memory>
#include <string>
#include <vector>

#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

class QYVSegmentedControl;

class QYVSegmentedControlDelegate {
 public:
  virtual ~QYVSegmentedControlDelegate() = default;
  // Another tab was touched; the control has selected it already.
  virtual void segmentedControlDidChangeToIndex(QYVSegmentedControl& /*control*/, long long /*index*/) {}
  // The selected tab was touched again.
  virtual void segmentedControlDidClickCurrentIndex(QYVSegmentedControl& /*control*/, long long /*index*/) {}
};

class QYVSegmentedControl : public plat::View {
 public:
  static constexpr const char* kBackgroundImageName =
      "QYVSegmentedViewControllerBundle.bundle/square_segment_bg.png";
  static constexpr const char* kIndicatorImageName =
      "QYVSegmentedViewControllerBundle.bundle/card_section_select_tip.png";

  // The title colours a control starts with: an orange for the chosen tab and a grey for the
  // others, each deep enough to read on the light bars the controls sit on.
  static plat::Color selectedTitleColour() { return plat::Color::rgb255(200, 119, 0); }
  static plat::Color normalTitleColour() { return plat::Color::rgb255(141, 139, 144); }

  // initWithFrame:SegmentsCount:
  QYVSegmentedControl(plat::Rect frame, long long segmentsCount);
  std::string className() const override { return "QYVSegmentedControl"; }

  long long selectIndex() const { return selectIndex_; }
  // Selects a tab without telling the delegate or moving the indicator; the current index and
  // indices outside the tabs (negative ones too) change nothing.
  void setSelectIndex(long long index);
  const std::vector<std::shared_ptr<plat::Button>>& segmentArray() const { return segmentArray_; }

  const std::vector<std::string>& titleArray() const { return titleArray_; }
  void setTitleArray(std::vector<std::string> titles);
  // Icons are kept redrawn at imageSize.
  const std::vector<plat::Image>& normalImageArray() const { return normalImageArray_; }
  void setNormalImageArray(const std::vector<plat::Image>& images);
  const std::vector<plat::Image>& selectImageArray() const { return selectImageArray_; }
  void setSelectImageArray(const std::vector<plat::Image>& images);
  const plat::Color& normalTitleColor() const { return normalTitleColor_; }
  void setNormalTitleColor(plat::Color color);
  const plat::Color& selectTitleColor() const { return selectTitleColor_; }
  void setSelectTitleColor(plat::Color color);
  const plat::Font& normalTextFont() const { return normalTextFont_; }
  void setNormalTextFont(plat::Font font);
  const plat::Font& selectTextFont() const { return selectTextFont_; }
  void setSelectTextFont(plat::Font font);
  double imageAndTextSpacing() const { return imageAndTextSpacing_; }
  void setImageAndTextSpacing(double spacing);
  plat::Size imageSize() const { return imageSize_; }
  void setImageSize(plat::Size size);
  // Every image of the list redrawn at imageSize.
  std::vector<plat::Image> zxu_reSizeImage(const std::vector<plat::Image>& images) const;

  const std::shared_ptr<plat::ImageView>& backgroundImageView() const { return backgroundImageView_; }
  const std::shared_ptr<plat::ImageView>& scrollImageView() const { return scrollImageView_; }

  void setDelegate(std::weak_ptr<QYVSegmentedControlDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<QYVSegmentedControlDelegate> delegate() const { return delegate_.lock(); }

 private:
  void touchDown(plat::Control& sender);
  void setInsets(std::size_t index);
  std::shared_ptr<plat::Button> selectedButton() const;
  void restyle(std::size_t index, bool selected);

  long long selectIndex_ = 0;
  std::vector<std::shared_ptr<plat::Button>> segmentArray_;
  std::vector<std::string> titleArray_;
  std::vector<plat::Image> normalImageArray_;
  std::vector<plat::Image> selectImageArray_;
  plat::Color normalTitleColor_;
  plat::Color selectTitleColor_;
  plat::Font normalTextFont_ = plat::Font::systemFont(17);
  plat::Font selectTextFont_ = plat::Font::systemFont(17);
  double imageAndTextSpacing_ = 0;
  plat::Size imageSize_;
  std::shared_ptr<plat::ImageView> backgroundImageView_;
  std::shared_ptr<plat::ImageView> scrollImageView_;
  std::weak_ptr<QYVSegmentedControlDelegate> delegate_;
};

using QYVSegmentedControlPtr = std::shared_ptr<QYVSegmentedControl>;
