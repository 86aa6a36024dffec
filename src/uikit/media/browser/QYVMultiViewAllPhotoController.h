#pragma once
// All pictures of a set as a grid of square thumbnails, three to a row. Opened from the photo
// browser (picking a cell returns there at that picture) or directly by a feature screen with
// its own lists and action delegate (picking a cell opens one browser, reused for later picks).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"
#include "uikit/media/browser/QYVMultiPhoto.h"

class QYVMultiPhotoController;
class QYVMultiPhotoControllerActionDelegate;

class QYVMultiViewAllPhotoControllerDelegate {
 public:
  virtual ~QYVMultiViewAllPhotoControllerDelegate() = default;
  virtual bool answersDidSelectItemAtIndex() const { return true; }
  virtual void didSelectItemAtIndex(long /*index*/) {}
};

class QYVMultiViewAllPhotoCell : public plat::CollectionViewCell {
 public:
  explicit QYVMultiViewAllPhotoCell(plat::Rect frame = {});
  std::string className() const override { return "QYVMultiViewAllPhotoCell"; }
  const plat::Image& image() const { return image_; }
  // Shown only when it differs from the stored one.
  void setImage(const plat::Image& image);
  const std::shared_ptr<plat::ImageView>& imageView() const { return imageView_; }
  void prepareForReuse() override;

 private:
  plat::Image image_;
  std::shared_ptr<plat::ImageView> imageView_;
};

class QYVMultiViewAllPhotoController : public plat::ViewController,
                                       public plat::CollectionViewDataSource,
                                       public plat::CollectionViewDelegate {
 public:
  static constexpr const char* kCellIdentifier = "QYVMultiViewAllPhotoCell";
  static constexpr const char* kBackImage = "multi_navigationbar_backitem_image_normal.png";
  static constexpr const char* kPlaceholderImage = "multi_nopic_image.png";
  static constexpr double kSpacing = 4;
  static constexpr double kBlinkDuration = 1;

  static std::shared_ptr<QYVMultiViewAllPhotoController> init();
  // Lists of images (plat::ImageObject), addresses (plat::URLObject) or photo items; other
  // elements are dropped.
  static std::shared_ptr<QYVMultiViewAllPhotoController> initWithThumbImage(
      const std::vector<plat::Value>& thumbImages, const std::vector<plat::Value>& images,
      const std::shared_ptr<QYVMultiPhotoControllerActionDelegate>& actionDelegate);
  QYVMultiViewAllPhotoController();
  ~QYVMultiViewAllPhotoController() override;
  std::string className() const override { return "QYVMultiViewAllPhotoController"; }

  // One element per cell: a photo item or an image; null until set.
  const std::optional<std::vector<plat::Value>>& thumbPhotoArray() const { return thumbPhotoArray_; }
  void setThumbPhotoArray(std::vector<plat::Value> list) { thumbPhotoArray_ = std::move(list); }
  const std::vector<QYVMultiPhotoPtr>& photoArray() const { return photoArray_; }
  const std::shared_ptr<QYVMultiPhotoController>& multiPhotoController() const {
    return multiPhotoController_;
  }
  void setDelegate(std::weak_ptr<QYVMultiViewAllPhotoControllerDelegate> d) { delegate_ = std::move(d); }
  bool isPresented() const { return isPresented_; }
  void setIsPresented(bool presented) { isPresented_ = presented; }
  long curIndex() const { return curIndex_; }
  // Scrolls to and highlights the cell at once.
  void setCurIndex(long index);
  const std::string& topTitle() const { return topTitle_; }
  void setTopTitle(std::string title) { topTitle_ = std::move(title); }
  const std::shared_ptr<plat::CollectionView>& collectionView() const { return collectionView_; }

  void scrollToIndex();
  void leftHeaderButtonClick();
  void presentMultiPhotoVC(long index);

  long numberOfItems(plat::CollectionView& view, long section) override;
  plat::CollectionViewCellPtr cellForItem(plat::CollectionView& view, plat::IndexPath indexPath) override;
  void didSelectItem(plat::CollectionView& view, plat::IndexPath indexPath) override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;

 private:
  void addObserverForMultiPhoto();
  void createContentView();
  void initNavigationHeader();
  void addCollectionView();
  void closePopGetsture();
  void openPopGetsture();
  void handleQYVMultiPhotoLoadingDidEndNotification(const plat::Notification& notification);
  void handleQYVMultiPhotoLoadingFailed(const plat::Notification&) {}

  std::optional<std::vector<plat::Value>> thumbPhotoArray_;
  std::vector<QYVMultiPhotoPtr> photoArray_;
  std::shared_ptr<QYVMultiPhotoController> multiPhotoController_;
  std::weak_ptr<QYVMultiPhotoControllerActionDelegate> actionDelegate_;
  std::weak_ptr<QYVMultiViewAllPhotoControllerDelegate> delegate_;
  bool isPresented_ = false;
  long curIndex_ = -1;
  std::string topTitle_;
  std::shared_ptr<plat::CollectionView> collectionView_;
};
