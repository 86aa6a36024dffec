#pragma once
// The photo strip of the activity detail page (always 101 high): a title row that hands the
// photos to the owner's more-block, and one row of thumbnails (size-160 addresses), four to a
// row. A tapped thumbnail hands the size-640 addresses of all photos and its index to the
// select-block.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "social/activity/sdk/ActivityModels.h"

class WebImageOperation;

class ActivityPhotoView : public plat::View,
                          public plat::CollectionViewDataSource,
                          public plat::CollectionViewDelegate {
 public:
  static constexpr const char* kCellIdentifier = "reusedCell";
  static constexpr double kHeight = 101;
  static constexpr std::int64_t kThumbnailSize = 160;
  static constexpr std::int64_t kBrowserSize = 640;

  static std::shared_ptr<ActivityPhotoView> initWithFrame(const plat::Rect& frame);
  explicit ActivityPhotoView(const plat::Rect& frame);
  std::string className() const override { return "ActivityPhotoView"; }

  void refreshImagesView();
  // The download address of the photo at the size; none when it cannot be made.
  static std::optional<std::string> addressOf(const ActivityImage& image, std::int64_t size);

  long numberOfItems(plat::CollectionView& view, long section) override;
  plat::CollectionViewCellPtr cellForItem(plat::CollectionView& view, plat::IndexPath indexPath) override;
  void didSelectItem(plat::CollectionView& view, plat::IndexPath indexPath) override;

  std::vector<ActivityImage> imageArray;
  std::function<void(const std::vector<ActivityImage>& images)> onMoreBlock;
  std::function<void(const std::vector<std::string>& addresses, long index)> onSelectImageBlock;
  const std::shared_ptr<plat::View>& headerView() const { return headerView_; }
  const std::shared_ptr<plat::Button>& moreButton() const { return moreButton_; }
  const std::shared_ptr<plat::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<plat::ImageView>& moreIconView() const { return moreIconView_; }
  const std::shared_ptr<plat::CollectionView>& collectionView() const { return collectionView_; }
  const std::shared_ptr<plat::Label>& noResultLabel() const { return noResultLabel_; }
  // The addresses the thumbnails were asked for, in item order of the last load.
  const std::vector<std::string>& requestedThumbnails() const { return requested_; }

 private:
  void build();

  std::shared_ptr<plat::View> headerView_;
  std::shared_ptr<plat::Button> moreButton_;
  std::shared_ptr<plat::Label> titleLabel_;
  std::shared_ptr<plat::ImageView> moreIconView_;
  std::shared_ptr<plat::CollectionView> collectionView_;
  std::shared_ptr<plat::Label> noResultLabel_;
  std::vector<std::string> requested_;
};
