#pragma once
// The guide screen: one full-page image per guide page in a paging scroll view, a page control,
// and the finish button (with the optional tool button) on the last page or on every page.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

class GreenHandGuideView : public plat::View, public plat::ScrollViewDelegate {
 public:
  explicit GreenHandGuideView(plat::Rect frame = {});
  std::string className() const override { return "GreenHandGuideView"; }

  bool buttonShowAllPage = false;
  bool toolBtnHide = true;
  std::optional<plat::Color> pageIndicatorTintColor;
  std::optional<plat::Color> currentPageIndicatorTintColor;
  plat::Image finishButtonImage;
  double finishButtonBelowBlankPercent = 0.2;
  double finishButtonWidthPercent = 0.25;
  std::function<void()> guideCompleteBlock;
  double pageControlBelowBlankPercent = 0.1;
  std::function<void()> toolClickBlock;
  plat::Image toolButtonImage;

  // Stores the images and builds the pages.
  void setImgArray(std::vector<plat::Image> images);
  const std::vector<plat::Image>& imgArray() const { return imgArray_; }

  void scrollViewDidEndDecelerating(plat::ScrollView& scrollView) override;
  void goPage();
  void goStartUse();
  void toolBtnClick();

  const std::shared_ptr<plat::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<plat::PageControl>& pageControl() const { return pageControl_; }
  // The buttons as built, page by page: the finish button and the tool button (when shown).
  const std::vector<std::shared_ptr<plat::Button>>& finishButtons() const { return finishButtons_; }
  const std::vector<std::shared_ptr<plat::Button>>& toolButtons() const { return toolButtons_; }

 private:
  void addButtonsToImageView(const std::shared_ptr<plat::ImageView>& imageView);
  std::shared_ptr<plat::Button> addButton(const std::shared_ptr<plat::ImageView>& imageView,
                                          const plat::Image& image, void (GreenHandGuideView::*action)());

  std::vector<plat::Image> imgArray_;
  std::shared_ptr<plat::ScrollView> scrollView_;
  std::shared_ptr<plat::PageControl> pageControl_;
  std::vector<std::shared_ptr<plat::Button>> finishButtons_;
  std::vector<std::shared_ptr<plat::Button>> toolButtons_;
};

class GreenHandGuideViewController : public plat::ViewController {
 public:
  GreenHandGuideViewController();
  std::string className() const override { return "GreenHandGuideViewController"; }
  void viewDidLoad() override;
  bool shouldAutorotate() const override { return false; }
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }
  plat::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
    return plat::InterfaceOrientation::Portrait;
  }

  const std::shared_ptr<GreenHandGuideView>& guideViews() const { return guideViews_; }
  std::vector<plat::Image> arrayUIImage;

 private:
  std::shared_ptr<GreenHandGuideView> guideViews_;
};
