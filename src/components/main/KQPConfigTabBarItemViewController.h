#pragma once
// The tab editor: two sections of tiles, the current tabs (reordered by a long press and drag,
// removed by a tap unless sticky) and the pages that can be added (a tap appends one to the
// tabs; pages new since the editor was last opened carry a mark). Leaving through its back
// button saves both lists, reports that no new entries are left and asks the shell to rebuild
// its tabs, selecting `soucrUri`; leaving any other way saves nothing.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "components/main/KQPTabBarService.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

class KQPItemCollectionViewCell;

class KQPItemCollectionViewCellDelegate {
 public:
  virtual ~KQPItemCollectionViewCellDelegate() = default;
  virtual void clickKQPItemCollectionViewCellWithCell(KQPItemCollectionViewCell& /*cell*/) {}
};

// One tile: title, image and the mark of a new entry; a tap tells the delegate.
class KQPItemCollectionViewCell : public plat::CollectionViewCell {
 public:
  explicit KQPItemCollectionViewCell(plat::Rect frame);
  std::string className() const override { return "KQPItemCollectionViewCell"; }
  void setDelegate(std::weak_ptr<KQPItemCollectionViewCellDelegate> d) { delegate_ = std::move(d); }
  const std::shared_ptr<plat::Label>& componentNameLabel() const { return nameLabel_; }
  const std::shared_ptr<plat::ImageView>& componentIconView() const { return iconView_; }
  const std::shared_ptr<plat::ImageView>& showNewImage() const { return newMark_; }
  void onSelectItemClick();
  std::string displayText() const override;
  // Builds the subviews the first time (they need the cell to be held already).
  void setUpOnce();

 private:
  std::weak_ptr<KQPItemCollectionViewCellDelegate> delegate_;
  std::shared_ptr<plat::Label> nameLabel_;
  std::shared_ptr<plat::ImageView> iconView_;
  std::shared_ptr<plat::ImageView> newMark_;
  bool setUp_ = false;
};

class KQPConfigTabBarItemViewController : public plat::ViewController,
                                          public plat::CollectionViewDataSource,
                                          public plat::CollectionViewDelegate,
                                          public KQPItemCollectionViewCellDelegate {
 public:
  static constexpr const char* kCellIdentifier = "KQPItemCollectionCell";
  static constexpr const char* kHeaderIdentifier = "KQPItemSectionHeader";
  static constexpr long kHeaderLabelTag = 100;

  KQPConfigTabBarItemViewController();
  std::string className() const override { return "KQPConfigTabBarItemViewController"; }

  const std::optional<std::string>& soucrUri() const { return soucrUri_; }
  void setSoucrUri(std::optional<std::string> uri) { soucrUri_ = std::move(uri); }
  const KQPTabBarService::Items& selectedArray() const { return selectedArray_; }
  const KQPTabBarService::Items& optionalArray() const { return optionalArray_; }
  const std::shared_ptr<plat::CollectionView>& collectionView() const { return collectionView_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  // Saves and leaves.
  void doBack();

  long numberOfSections(plat::CollectionView& view) override;
  long numberOfItems(plat::CollectionView& view, long section) override;
  plat::CollectionViewCellPtr cellForItem(plat::CollectionView& view, plat::IndexPath indexPath) override;
  std::shared_ptr<plat::CollectionReusableView> viewForSupplementaryElement(
      plat::CollectionView& view, const std::string& kind, plat::IndexPath indexPath) override;
  std::optional<plat::Size> sizeForItem(plat::CollectionView& view, plat::IndexPath indexPath) override;
  std::optional<plat::Size> referenceSizeForHeader(plat::CollectionView& view, long section) override;
  // The reorderable layout's questions.
  bool canMoveItemAtIndexPath(plat::IndexPath indexPath) const;
  void willMoveItem(plat::IndexPath from, plat::IndexPath to);
  void clickKQPItemCollectionViewCellWithCell(KQPItemCollectionViewCell& cell) override;

 private:
  void handleReorder(plat::GestureRecognizer& recognizer);
  // Reads the stored tabs where it is called (off the main thread) and shows them on the main
  // queue; `refused` also says the edit was not saved.
  static void showStoredTabs(const std::weak_ptr<KQPConfigTabBarItemViewController>& weak,
                             KQPTabBarService& service, bool refused);

  std::optional<std::string> soucrUri_;
  KQPTabBarService::Items selectedArray_;
  KQPTabBarService::Items optionalArray_;
  std::shared_ptr<plat::CollectionView> collectionView_;
  std::shared_ptr<KQPTabBarService> service_;
  std::shared_ptr<plat::LongPressGestureRecognizer> reorder_;
  std::optional<plat::IndexPath> dragFrom_;
  bool insetsAdjusted_ = false;
};
