#pragma once
// A one-line strip of member avatars ending in a "members" item, for a group's member row. As
// many members as fit the width are shown (40 points each, 5 apart, 20 points of margins), then
// the members item; a tap reports the member's uid, or the all-ones value for the members item.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "platform/ui/View.h"

class AvatarCollectionView : public plat::View,
                             public plat::CollectionViewDataSource,
                             public plat::CollectionViewDelegate {
 public:
  static constexpr const char* kCellIdentifier = "avatarCell";

  // A strip as wide as the main screen, wired to its collection view.
  static std::shared_ptr<AvatarCollectionView> create();
  AvatarCollectionView();
  std::string className() const override { return "AvatarCollectionView"; }

  const std::vector<std::uint64_t>& uids() const { return uids_; }
  long avatarCount() const { return avatarCount_; }
  const std::shared_ptr<plat::CollectionView>& collectionView() const { return collectionView_; }
  const plat::ViewPtr& lineView() const { return lineView_; }

  // Nothing keeps the old list; otherwise the strip shows a copy of the uids.
  void setUpViewWithUids(const std::optional<std::vector<std::uint64_t>>& uids);
  void setLineHide(bool hide);

  std::function<void(std::uint64_t uid)> avatarClickBlock;

  // The members item's index.
  long membersIndex() const;

  long numberOfItems(plat::CollectionView& view, long section) override;
  plat::CollectionViewCellPtr cellForItem(plat::CollectionView& view, plat::IndexPath indexPath) override;
  void didSelectItem(plat::CollectionView& view, plat::IndexPath indexPath) override;

 private:
  void report(std::uint64_t uid) const;

  std::vector<std::uint64_t> uids_;
  long avatarCount_ = 0;
  std::shared_ptr<plat::CollectionView> collectionView_;
  plat::ViewPtr lineView_;
};
