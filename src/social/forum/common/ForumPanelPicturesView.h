#pragma once
// The strip of pictures chosen for a new post or comment, in the photo panel of the forum input
// panel: a horizontal row of 90 × 130 tiles, each with a delete button, an add tile at the end
// while fewer than 9 pictures are chosen, and a line with the chosen and still allowed counts. A
// row narrower than the strip is centred. The host keeps its own list in step through
// deletePhotoAtIndex:. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/image/Image.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "social/forum/common/ForumPanelPictureCell.h"

// The host. Each call has a default body that does nothing; pickPhotoButtonClicked answers
// whether the host implements it (a host without it hears showPhotoAtIndex: for the add tile).
class ForumPanelPicturesViewDelegate {
 public:
  virtual ~ForumPanelPicturesViewDelegate() = default;
  virtual bool pickPhotoButtonClicked() { return false; }
  virtual void showPhotoAtIndex(long /*index*/) {}
  virtual void deletePhotoAtIndex(long /*index*/) {}
};

class ForumPanelPicturesView : public plat::View,
                               public plat::CollectionViewDataSource,
                               public plat::CollectionViewDelegate,
                               public ForumPanelPictureCellDelegate {
 public:
  static constexpr long kMaxPictures = 9;
  static constexpr double kItemWidth = 90;
  static constexpr double kItemHeight = 130;
  static constexpr double kSideInset = 15;
  static constexpr double kTopInset = 20;
  static constexpr double kItemSpacing = 5;
  static constexpr double kCollectionHeight = 150;
  static constexpr const char* kCellIdentifier = "picCell";
  static constexpr const char* kAddImage = "post_image_add.png";
  static constexpr const char* kTipKey = "ForumPanelPicturesView.tip";

  // initWithFrame:
  static std::shared_ptr<ForumPanelPicturesView> create(plat::Rect frame);
  explicit ForumPanelPicturesView(plat::Rect frame);
  ~ForumPanelPicturesView() override;
  std::string className() const override { return "ForumPanelPicturesView"; }

  // The chosen pictures followed by the add-tile image when it shows.
  const std::vector<plat::Image>& picturesArray() const { return picturesArray_; }
  long pic_count() const { return picCount_; }
  const std::shared_ptr<plat::CollectionView>& pictureCollectionView() const {
    return pictureCollectionView_;
  }
  const std::shared_ptr<plat::Label>& tipLabel() const { return tipLabel_; }
  void setPicDelegate(std::weak_ptr<ForumPanelPicturesViewDelegate> delegate) {
    picDelegate_ = std::move(delegate);
  }

  // Replaces the content (nothing chosen for nullopt).
  void setPicturesArray(const std::optional<std::vector<plat::Image>>& pictures);
  void updateViewByPicturesCount();
  void deleteSelectPicInCell(ForumPanelPictureCell& cell) override;

  long numberOfItems(plat::CollectionView& view, long section) override;
  plat::CollectionViewCellPtr cellForItem(plat::CollectionView& view, plat::IndexPath indexPath) override;
  void didSelectItem(plat::CollectionView& view, plat::IndexPath indexPath) override;

 private:
  bool showsAddTile() const { return picCount_ <= kMaxPictures - 1; }
  static std::shared_ptr<plat::CollectionViewFlowLayout> makeLayout(double leftInset, double rightInset);

  std::vector<plat::Image> picturesArray_;
  long picCount_ = 0;
  std::shared_ptr<plat::CollectionView> pictureCollectionView_;
  std::shared_ptr<plat::Label> tipLabel_;
  std::weak_ptr<ForumPanelPicturesViewDelegate> picDelegate_;
};
