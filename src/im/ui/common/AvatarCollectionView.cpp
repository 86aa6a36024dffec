/*
 * Lays out a fixed number of places from the screen width and fills them with uids, the last used
 * place being the members item. membersIndex decides where the uids end, and the item count, the
 * cells and the selection all go by it. Avatar taps, through the block given to each cell, and
 * item selections both end in report, which calls avatarClickBlock if one is set.
 */
#include "im/ui/common/AvatarCollectionView.h"

#include <cmath>

#include "im/ui/common/AvatarCollectionCell.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Screen.h"

// The constructor cannot hand out a shared_ptr to its own object, so the data source and delegate
// are connected here, once the strip is owned.
std::shared_ptr<AvatarCollectionView> AvatarCollectionView::create() {
  auto view = std::make_shared<AvatarCollectionView>();
  view->collectionView_->setDataSource(std::static_pointer_cast<plat::CollectionViewDataSource>(view));
  view->collectionView_->setDelegate(std::static_pointer_cast<plat::CollectionViewDelegate>(view));
  return view;
}

AvatarCollectionView::AvatarCollectionView() : plat::View(plat::Screen::main().bounds()) {
  setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  const double width = frame().width();
  // n items take 45n - 5 points and have width - 20 to fit in, which gives n as (width - 15) / 45
  // rounded down; one place is then kept for the members item. A width of 320 gives 6 places, so 5
  // members.
  avatarCount_ = static_cast<long>(std::floor((width - 15) / 45)) - 1;
  auto layout = std::make_shared<plat::CollectionViewFlowLayout>();
  layout->itemSize = {40, 40};
  layout->minimumInteritemSpacing = 5;
  layout->minimumLineSpacing = 5;
  collectionView_ = std::make_shared<plat::CollectionView>(plat::Rect{{10, 0}, {width - 20, 50}}, layout);
  collectionView_->setScrollEnabled(false);
  collectionView_->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  collectionView_->registerCellClass<AvatarCollectionCell>(kCellIdentifier);
  addSubview(collectionView_);
  lineView_ =
      std::make_shared<plat::View>(plat::Rect{{10, 49}, {width - 10, 1 / plat::Screen::main().scale()}});
  lineView_->setBackgroundColor(IMBundleManager::colorWithKey("color_8"));
  addSubview(lineView_);
}

void AvatarCollectionView::setUpViewWithUids(const std::optional<std::vector<std::uint64_t>>& uids) {
  // An absent list changes nothing, while an empty one replaces the old uids and leaves just the
  // members item.
  if (!uids) return;
  uids_ = *uids;
  collectionView_->reloadData();
}

void AvatarCollectionView::setLineHide(bool hide) {
  lineView_->setHidden(hide);
}

long AvatarCollectionView::membersIndex() const {
  const long count = static_cast<long>(uids_.size());
  return count > avatarCount_ ? avatarCount_ : count;
}

long AvatarCollectionView::numberOfItems(plat::CollectionView&, long) {
  return membersIndex() + 1;
}

plat::CollectionViewCellPtr AvatarCollectionView::cellForItem(plat::CollectionView& view,
                                                              plat::IndexPath indexPath) {
  auto cell =
      std::dynamic_pointer_cast<AvatarCollectionCell>(view.dequeueReusableCell(kCellIdentifier, indexPath));
  if (!cell) return nullptr;
  const long item = indexPath.item();
  cell->setAvatarWithUid(item == membersIndex() ? AvatarCollectionCell::kMembersUid
                                                : uids_[static_cast<std::size_t>(item)]);
  // The cell refers to its strip without owning it.
  std::weak_ptr<AvatarCollectionView> weak =
      std::static_pointer_cast<AvatarCollectionView>(shared_from_this());
  cell->clickAvatarBlock = [weak](std::uint64_t uid) {
    if (const auto strip = weak.lock()) strip->report(uid);
  };
  return cell;
}

void AvatarCollectionView::didSelectItem(plat::CollectionView& view, plat::IndexPath indexPath) {
  view.deselectItem(indexPath, true);
  const long item = indexPath.item();
  // The members item is tested first because its index can also be a valid index into uids_: with
  // 8 uids and 5 member places, item 5 is the members item, not the sixth uid.
  if (item == membersIndex())
    report(AvatarCollectionCell::kMembersUid);
  else if (item >= 0 && item < static_cast<long>(uids_.size()))
    report(uids_[static_cast<std::size_t>(item)]);
}

void AvatarCollectionView::report(std::uint64_t uid) const {
  if (avatarClickBlock) avatarClickBlock(uid);
}
