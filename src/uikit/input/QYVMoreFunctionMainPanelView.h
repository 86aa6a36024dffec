#pragma once
// The more-function panel: a horizontally paged grid of function buttons, eight to a page in two
// rows of four, with page dots at its foot. A tap tells the client the button's index.
//
// Images are bundle image names, or addresses ("http://", also "https://"), loaded through the
// panel's image loader and drawn at 50 x 50 points above the title.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"

class QYVMoreFunctionMainPanelViewDelegate {
 public:
  virtual ~QYVMoreFunctionMainPanelViewDelegate() = default;
  virtual void onClickMoreFunctionButtonWithIndex(long index) = 0;
};

class QYVMoreFunctionMainPanelView : public plat::View, public plat::ScrollViewDelegate {
 public:
  static constexpr long kButtonTagBase = 16000;
  static constexpr int kButtonsPerPage = 8;
  static constexpr double kImageSide = 50;

  // Loads the image at an address and calls back on the main queue (an empty image on failure).
  using ImageLoader = std::function<void(const std::string& url, std::function<void(plat::Image)> done)>;
  // The loader for address images (by default a GET through the URL session); null restores it.
  static void setImageLoader(ImageLoader loader);

  // Build with create(): the buttons, scroll view and page control are made at once.
  QYVMoreFunctionMainPanelView(plat::Rect frame, std::vector<std::string> imgNameArray,
                               std::vector<std::string> titleArray);
  static std::shared_ptr<QYVMoreFunctionMainPanelView> create(plat::Rect frame,
                                                              std::vector<std::string> imgNameArray,
                                                              std::vector<std::string> titleArray);
  std::string className() const override { return "QYVMoreFunctionMainPanelView"; }

  std::shared_ptr<QYVMoreFunctionMainPanelViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<QYVMoreFunctionMainPanelViewDelegate> d) { delegate_ = std::move(d); }

  const std::shared_ptr<plat::PageControl>& pageControl() const { return pageControl_; }
  const std::shared_ptr<plat::ScrollView>& scrollView() const { return scrollView_; }
  const std::vector<plat::ButtonPtr>& functionBtnArray() const { return functionBtnArray_; }
  const std::vector<std::string>& imgNameArray() const { return imgNameArray_; }
  const std::vector<std::string>& titleArray() const { return titleArray_; }

  // Null for an index that is negative or not below the number of buttons.
  plat::ButtonPtr getMoreFunctionButtonWithIndex(long index) const;
  void setMoreFunctionButtonTitleColor(const plat::Color& color, unsigned state);
  void onClickMoreFunctionButton(plat::Control& button);

  void scrollViewDidEndDecelerating(plat::ScrollView& scrollView) override;

 protected:
  void initSubViews();
  void createMoreFunctionButton(long index);

 private:
  void applyImage(const plat::ButtonPtr& button, const std::string& title, const plat::Image& loaded);

  std::weak_ptr<QYVMoreFunctionMainPanelViewDelegate> delegate_;
  std::shared_ptr<plat::PageControl> pageControl_;
  std::shared_ptr<plat::ScrollView> scrollView_;
  std::vector<plat::ButtonPtr> functionBtnArray_;
  std::vector<std::string> imgNameArray_;
  std::vector<std::string> titleArray_;
};
