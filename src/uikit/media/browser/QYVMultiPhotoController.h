#pragma once
// The app's full-screen photo browser: a paged, horizontally swiped sequence of zoomable
// pictures titled "<current>/<count>". Openers push or present it, or add its view to the key
// window, and learn what the user does through the action delegate.
//
// Paging keeps at most the pages that meet the visible bounds plus 2 recycled ones, and only the
// current picture and its direct neighbours loaded; neighbours load only once the current
// picture is in.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/photos/AssetsLibrary.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewController.h"
#include "uikit/media/browser/QYVDelayedCalls.h"
#include "uikit/media/browser/QYVMultiPhoto.h"
#include "uikit/media/browser/QYVMultiPhotoZoomView.h"
#include "uikit/media/browser/QYVMultiViewAllPhotoController.h"

class QYVMultiPhotoController;

// What the browser tells its opener. answers() says which methods the delegate implements; an
// unanswered method is not called (the default answers every one).
class QYVMultiPhotoControllerActionDelegate {
 public:
  enum class Method {
    Close,
    SingleClick,
    LongPress,
    PageChange,
    SharePhoto,
    RemovePhotoSync,
    RemovePhotoAsync,
  };
  virtual ~QYVMultiPhotoControllerActionDelegate() = default;
  virtual bool answers(Method) const { return true; }
  virtual void closeQYVMultiPhotoController(QYVMultiPhotoController&) {}
  virtual void singleClickForQYVMultiPhotoController(long /*index*/) {}
  virtual void longPressForQYVMultiPhotoController(long /*index*/) {}
  virtual void pageChangeForQYVMultiPhotoController(long /*index*/) {}
  virtual void sharePhotoForQYVMultiPhotoController(long /*index*/) {}
  virtual void removePhotoSyncForQYVMultiPhotoController(long /*index*/) {}
  virtual void removePhotoAsyncForQYVMultiPhotoController(long /*index*/,
                                                          std::function<void(bool)> /*complete*/) {}
};

class QYVMultiPhotoControllerForPickDelegate {
 public:
  virtual ~QYVMultiPhotoControllerForPickDelegate() = default;
  virtual void dealCompleteWithAlaset(const std::shared_ptr<plat::Asset>& /*asset*/) {}
};

class QYVMultiPhotoController : public plat::ViewController,
                                public plat::ScrollViewDelegate,
                                public QYVMultiPhotoZoomViewDelegate,
                                public QYVMultiViewAllPhotoControllerDelegate,
                                public plat::AlertViewDelegate {
 public:
  static constexpr unsigned kDefaultMaximumSelection = 9;
  static constexpr const char* kBackImage = "multi_navigationbar_backitem_image_normal.png";
  static constexpr const char* kViewAllNormalImage = "QYVPictureNormal.png";
  static constexpr const char* kViewAllPressedImage = "QYVPicturePressed.png";
  static constexpr const char* kDeleteImage = "QYVToolBarDelete.png";
  static constexpr const char* kSaveImage = "QYVToolBarsave.png";
  static constexpr double kAutoHideDelay = 1.5;
  static constexpr double kToolbarFadeDuration = 0.25;
  static constexpr double kDefaultAnimationDuration = 0.3;
  static constexpr double kToolbarHeight = 44;
  static constexpr double kViewAllButtonSide = 30;
  static constexpr double kViewAllButtonMargin = 20;
  static constexpr long kLongPressSheetTag = 100001;
  static constexpr long kDeleteSheetTag = 100002;
  static constexpr double kToastDuration = 2;
  // Numbers of addBottomBar.
  enum BarItem : int { kBarItemDelete = 0, kBarItemSave = 1, kBarItemShare = 2 };

  // Each list holds images (plat::ImageObject), addresses (plat::URLObject), photo-library
  // assets or photo items; other elements are skipped. Library assets switch on pick mode.
  static std::shared_ptr<QYVMultiPhotoController> initWithImage(const std::vector<plat::Value>& images,
                                                                const std::vector<plat::Value>& thumbImages);
  // The same, and every load first drops the cached copy (pictures whose address stays the same).
  static std::shared_ptr<QYVMultiPhotoController> initWithImageRefreshCached(
      const std::vector<plat::Value>& images, const std::vector<plat::Value>& thumbImages);
  QYVMultiPhotoController();
  ~QYVMultiPhotoController() override;
  std::string className() const override { return "QYVMultiPhotoController"; }

  long photoIndex() const { return photoIndex_; }
  void setPhotoIndex(long index) { photoIndex_ = index; }
  void setActionDelegate(std::weak_ptr<QYVMultiPhotoControllerActionDelegate> d) {
    actionDelegate_ = std::move(d);
  }
  std::shared_ptr<QYVMultiPhotoControllerActionDelegate> actionDelegate() const {
    return actionDelegate_.lock();
  }
  bool showViewAllPictureButtonFlag() const { return showViewAllPictureButtonFlag_; }
  void setShowViewAllPictureButtonFlag(bool on);
  const std::string& topTitle() const { return topTitle_; }
  void setTopTitle(std::string title) { topTitle_ = std::move(title); }
  bool isRefreshCached() const { return isRefreshCached_; }
  // Pick mode.
  bool isPickMode() const { return curImageClass_.has_value(); }
  const std::optional<std::string>& curImageClass() const { return curImageClass_; }
  const std::vector<plat::Value>& photos() const { return photos_; }
  using AssetList = std::vector<std::shared_ptr<plat::Asset>>;
  // The pages' assets in page order.
  AssetList assets;
  // The picker's own selection list, edited in place; an entry counts while it is marked.
  std::shared_ptr<AssetList> selectedAssets;
  unsigned maximumSelection = kDefaultMaximumSelection;
  std::weak_ptr<QYVMultiPhotoControllerForPickDelegate> pickDelegate;

  const std::vector<QYVMultiPhotoPtr>& photoArray() const { return photoArray_; }
  const std::vector<QYVMultiPhotoPtr>& thumbPhotoArray() const { return thumbPhotoArray_; }
  const std::shared_ptr<plat::ScrollView>& pagingScrollView() const { return pagingScrollView_; }
  long currentIndex() const { return currentIndex_; }
  long previousePageIndex() const { return previousePageIndex_; }
  // One slot per page: the item held for it, or null when its picture is not held.
  const std::vector<QYVMultiPhotoPtr>& visiblePhotos() const { return visiblePhotos_; }
  const std::vector<QYVMultiPhotoZoomViewPtr>& visiblePages() const { return visiblePages_; }
  const std::vector<QYVMultiPhotoZoomViewPtr>& recyclePages() const { return recyclePages_; }

  // Paging.
  long numberOfPhotos() const { return static_cast<long>(photoArray_.size()); }
  QYVMultiPhotoPtr photoAtIndex(long index);
  QYVMultiPhotoPtr thumbPhotoAtIndex(long index) const;
  QYVMultiPhotoZoomViewPtr pageDisplayingPhoto(const QYVMultiPhotoPtr& photo) const;
  plat::Rect frameForPagingScrollView() const;
  plat::Rect frameForPageAtIndex(long index) const;
  plat::Size contentSizeForPagingScrollView() const;
  void tilePages();
  void tilePages(long first, long last);
  bool isDisplayingPageForIndex(long index) const;
  QYVMultiPhotoZoomViewPtr dequeueRecycledPage();
  void configurePage(const QYVMultiPhotoZoomViewPtr& page, long index);
  void didStartViewingPageAtIndex(long index);
  void loadAdjacentPhotosIfNecessary(const QYVMultiPhotoPtr& photo);
  void releaseAllUnderlyingPhotos(bool keepCurrent);
  void reloadData();
  void updateTitle();
  void scrollToPhotoIndex();

  // Bars (the opener's status and navigation bars are restored when the browser goes away).
  void changeNavigationBarHidden(bool animated);
  void changeNavigationAndBottomToolBarHidden(bool animated);
  void changeBottomToolbarHidden(bool animated);
  void setBottomToolbarHidden(bool hidden, bool animated);
  const std::shared_ptr<plat::Toolbar>& bottomToolbar() const { return bottomToolbar_; }
  // The opener's overlay, added on top when the view loads.
  void addCusomView(plat::ViewPtr view) { customView_ = std::move(view); }
  const std::shared_ptr<plat::Button>& showAllPhotoBtn() const { return showAllPhotoBtn_; }
  // The views the pictures grow out of and shrink back into, one per picture in order.
  void addAnimationViewArray(const std::vector<plat::ViewPtr>& views);
  const std::optional<std::vector<plat::Rect>>& popViewFrameArray() const { return popViewFrameArray_; }
  static plat::Rect relativeFrameForScreenWithView(const plat::ViewPtr& view);
  double animationDuration() const { return animationDuration_; }

  // Actions: the toolbar's items (delete, save, share by number), saving, deleting, sharing.
  void addBottomBar(std::vector<int> items) { barBtnItemArray_ = std::move(items); }
  const std::vector<int>& barBtnItemArray() const { return barBtnItemArray_; }
  void saveToAlbumAction();
  void removeAction();
  void shareAction();
  void defaultLongPressHandle();
  void clickedButtonAtIndex(plat::AlertView& sheet, long index) override;
  // The browser's own toast: 2 s over the key window, below the centre.
  void showHUD(bool animated, const std::string& text);
  void showMaskViewForModal(const std::string& text);
  void hideMaskViewForModal();
  void showMaskViewForSave();
  const std::shared_ptr<plat::ProgressHUD>& maskViewLoad() const { return maskViewLoad_; }
  static double getScreenAdaptiveHeight(double value);

  // Pick mode: the selection button of the picture in view and the send button.
  void addBottomView();
  void updateRightBtnState();
  void changeRightBarButtonItemState();
  void setRightBarButtonItemSelected(bool selected);
  void toUpdateRightBtnStateWithIndex(long index);
  // 1-based position of the marked entry for the asset's picture; 0 when none.
  long indexOfAssetInSelectedAssets(const std::shared_ptr<plat::Asset>& asset) const;
  void toSend();
  void clearSelectedAlaset();
  unsigned selectedAlasetCount() const { return selectedAlasetCount_; }
  const std::shared_ptr<plat::Button>& rightBtn() const { return rightBtn_; }
  const std::shared_ptr<plat::Label>& rightSendLabel() const { return rightSendLabel_; }
  const std::shared_ptr<plat::Button>& rightSendBtn() const { return rightSendBtn_; }

  // For openers while the browser shows.
  void close();
  // The view-all grid over the thumbnails (or the pictures), at the current page.
  void showAllPhotoViewController();
  void closeViewAllPhotoViewController();
  void leftHeaderButtonClick();
  // Whether the navigation bar shows while the browser does (applied when it appears).
  void setNavigationBarHidden(bool hidden, bool animated);
  bool isNavigationBarHidden() const { return isNavigationBarHidden_; }

  // The pages' delegate.
  plat::Image imageForPhoto(const QYVMultiPhotoPtr& photo) override;
  void singleClickForQYVMultiPhotoZoomView() override;
  void longPressForQYVMultiPhotoZoomView() override;
  void cancelPreviousPerformRequests() override { delayedCalls_.cancelAll(); }
  void setPagingScrollEnabled(bool enabled) override;
  QYVDelayedCalls& delayedCalls() override { return delayedCalls_; }

  // The grid's delegate.
  void didSelectItemAtIndex(long index) override { photoIndex_ = index; }

  // The paging view's delegate.
  void scrollViewDidScroll(plat::ScrollView& scrollView) override;
  void scrollViewWillBeginDragging(plat::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(plat::ScrollView& scrollView) override;
  void scrollViewWillBeginDecelerating(plat::ScrollView& scrollView) override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;
  void didReceiveMemoryWarning() override;
  bool shouldAutorotate() const override { return false; }
  unsigned supportedInterfaceOrientations() const override;
  plat::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override;

 private:
  void build(const std::vector<plat::Value>& images, const std::vector<plat::Value>& thumbImages);
  void initialisation();
  void handleLoadingDidEnd(const plat::Notification& notification);
  void handleLoadingFailed(const plat::Notification& notification);
  std::shared_ptr<QYVMultiPhotoController> self();
  void recordParentBars();
  void addBottomToolbar();
  void addShowAllPhotoBtn();
  void showPhotoPopAnimation();
  void showPhotoDismissAnimation();
  void saveImage(const plat::Image& image);
  void removeImageClick();
  void removeImage(const QYVMultiPhotoPtr& photo);
  void openInBrowser();

  long photoIndex_ = 0;
  std::weak_ptr<QYVMultiPhotoControllerActionDelegate> actionDelegate_;
  bool showViewAllPictureButtonFlag_ = false;
  std::string topTitle_;
  bool isRefreshCached_ = false;
  std::optional<std::string> curImageClass_;
  std::vector<plat::Value> photos_;
  std::vector<QYVMultiPhotoPtr> photoArray_;
  std::vector<QYVMultiPhotoPtr> thumbPhotoArray_;
  std::shared_ptr<plat::ScrollView> pagingScrollView_;
  long currentIndex_ = 0;
  std::vector<QYVMultiPhotoPtr> visiblePhotos_;
  std::vector<QYVMultiPhotoZoomViewPtr> visiblePages_;
  std::vector<QYVMultiPhotoZoomViewPtr> recyclePages_;
  long previousePageIndex_ = -1;
  QYVDelayedCalls delayedCalls_;
  // The bars' hiding a moment after opening; the person's first tap or swipe cancels it, so from
  // then on only their taps turn the bars.
  QYVDelayedCalls autoHide_;
  bool isNavigationBarHidden_ = false;
  // The navigation controller it last appeared in (gone from the stack while it disappears).
  std::weak_ptr<plat::NavigationController> navigation_;
  std::shared_ptr<plat::NavigationController> navigation() const;
  bool parentStatusBarHidden_ = false;
  bool parentNavigationBarHidden_ = false;
  int parentStatusBarStyle_ = 0;
  std::vector<int> barBtnItemArray_;
  std::shared_ptr<plat::Toolbar> bottomToolbar_;
  plat::ViewPtr customView_;
  std::shared_ptr<plat::Button> showAllPhotoBtn_;
  std::optional<std::vector<plat::Rect>> popViewFrameArray_;
  bool popAnimationShown_ = false;
  double animationDuration_ = 0;
  std::shared_ptr<plat::ProgressHUD> maskViewLoad_;
  std::vector<std::shared_ptr<plat::AlertView>> sheets_;
  plat::ViewPtr pickBottomView_;
  std::shared_ptr<plat::Button> rightBtn_;
  std::shared_ptr<plat::Label> rightSendLabel_;
  std::shared_ptr<plat::Button> rightSendBtn_;
  unsigned selectedAlasetCount_ = 0;
  unsigned markedCount() const;
};

using QYVMultiPhotoControllerPtr = std::shared_ptr<QYVMultiPhotoController>;
