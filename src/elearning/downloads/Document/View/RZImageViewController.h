#pragma once
// A document's page images side by side in a horizontally paging scroll view, one page per view
// width, with tap zones for the previous (left 30 %) and next (right 30 %) page; a tap between
// them goes to the delegate. At most 11 page views exist: they are a window over the page
// addresses, which moves by 5 pages when the reader reaches its first or last slot, rebinding the
// same views to other pages. Every page change is reported once, with the page in view.
//
// Slot i shows page index currentIndex + i (1-based page currentIndex + i + 1); currentPage is
// the slot in view, 1-based. Addresses are loaded lower-cased through the image download cache,
// each slot showing a transparent placeholder with the "ls_loading" text until its image comes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "appframework/Board.h"
#include "elearning/downloads/Document/View/ZUQImageShowView.h"
#include "platform/image/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollView.h"

class RZImageViewController;

// The owner of the viewer. All optional; the viewer sends only the page change and the tap.
class ImageViewControllerDelegate {
 public:
  virtual ~ImageViewControllerDelegate() = default;
  virtual void dismissReaderViewController(RZImageViewController& /*viewer*/) {}
  // The page in view, 1-based.
  virtual void readerViewCtrlChangePage(RZImageViewController& /*viewer*/, std::int64_t /*page*/) {}
  virtual void contentViewTouchesBegan(plat::View& /*view*/, const plat::TouchSet& /*touches*/) {}
  virtual void readerViewCtrlSingleTap(RZImageViewController& /*viewer*/, plat::GestureRecognizer& /*tap*/) {}
};

class RZImageViewController : public appfw::Board,
                              public plat::ScrollViewDelegate,
                              public plat::GestureRecognizerDelegate {
 public:
  static constexpr std::int64_t kMaximumSlots = 11;
  static constexpr std::int64_t kWindowStep = 5;

  RZImageViewController() = default;
  std::string className() const override { return "RZImageViewController"; }
  // The pictures are shown on black: the clock above them is drawn light.
  plat::StatusBarStyle preferredStatusBarStyle() const override { return plat::StatusBarStyle::LightContent; }

  void handleBoardSignal(appfw::BoardSignal signal) override;

  // Builds (or rebuilds) the scroll view and the slots for the current view size, keeping the
  // window start and the slot in view.
  void updateScrollViewContentViews();
  // Moves the window and the scroll position so that the page (1-based; clamped to the pages)
  // is in view. Never animated.
  void showDocumentPage(std::int64_t page, bool animated);
  // The tap recogniser's action: previous, next or the delegate by where the tap fell.
  void handleSingleTap(plat::GestureRecognizer& tap);

  std::int64_t currentPage() const { return currentPage_; }
  std::int64_t currentIndex() const { return currentIndex_; }
  std::int64_t imageCount() const { return imageCount_; }
  const std::vector<std::shared_ptr<ZUQImageShowView>>& imageviewArr() const { return imageviewArr_; }
  std::shared_ptr<plat::ScrollView> mainScrollView() const { return mainScrollView_; }
  const std::vector<std::string>& imgArray() const { return imgArray_; }
  void setImgArray(std::vector<std::string> addresses) { imgArray_ = std::move(addresses); }
  std::shared_ptr<ImageViewControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<ImageViewControllerDelegate>& delegate) { delegate_ = delegate; }

  void scrollViewDidScroll(plat::ScrollView& scrollView) override;

 private:
  // The slot nearest to the scroll position (halves rounding up).
  std::int64_t slotUnderScrollPosition() const;
  std::shared_ptr<ZUQImageShowView> slot(std::int64_t i) const;
  void loadSlot(std::int64_t i, const plat::Image& placeholder) const;
  void rebindSlots();
  plat::Image getWaterImage();
  void setScrollPosition(double x, bool animated = false);
  // Moves the window when slot k is its first or last; answers whether it moved.
  bool changeImage(std::int64_t k);
  // After a window move: every view back to its plain state, the slot in view reported once.
  void settleAfterMove();
  void handleScroll();

  std::int64_t currentPage_ = 1;
  std::int64_t currentIndex_ = 0;
  std::int64_t imageCount_ = 0;
  std::vector<std::shared_ptr<ZUQImageShowView>> imageviewArr_;
  std::shared_ptr<plat::ScrollView> mainScrollView_;
  std::vector<std::string> imgArray_;
  std::weak_ptr<ImageViewControllerDelegate> delegate_;
  // Set while the viewer moves the window or jumps: the scroll callbacks those moves cause are
  // not handled, so no page from a half-moved window is reported.
  bool moving_ = false;
};
