#pragma once
// The received-flower ranking as a podium: rank 1 alone in section 0, ranks 2 and 3 in section
// 1, the rest three to a line in section 2, 20 rows a page. Selecting a place raises
// "sendFlower_onClickAvatar" {"uid", "id"} (the uid as text) with the page as source.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "social/flower/sdk/SFModels.h"
#include "social/flower/ui/SFUtil.h"

class SFRankCollectionViewCell : public plat::CollectionViewCell {
 public:
  explicit SFRankCollectionViewCell(plat::Rect frame = {});
  std::string className() const override { return "SFRankCollectionViewCell"; }
  void layoutSubviews() override;

  const std::shared_ptr<plat::ImageView>& avatarImageView() const { return avatarImageView_; }
  const std::shared_ptr<plat::Label>& countLabel() const { return countLabel_; }
  const std::shared_ptr<plat::Label>& nameLabel() const { return nameLabel_; }
  // The avatar size last asked for.
  std::uint64_t avatarSize = 0;

 private:
  std::shared_ptr<plat::ImageView> avatarImageView_;
  std::shared_ptr<plat::ImageView> strip_;
  std::shared_ptr<plat::ImageView> flower_;
  std::shared_ptr<plat::Label> countLabel_;
  std::shared_ptr<plat::Label> nameLabel_;
};

class SFReceiveFlowerRankViewController : public plat::ViewController,
                                          public plat::CollectionViewDataSource,
                                          public plat::CollectionViewDelegate {
 public:
  static constexpr std::uint64_t kPageSize = 20;
  static constexpr const char* kCellIdentifier = "CollectionViewCell";
  static constexpr const char* kAvatarEvent = "sendFlower_onClickAvatar";

  std::string className() const override { return "SFReceiveFlowerRankViewController"; }

  std::vector<SFRank>& flowerInfoArray() { return rows_; }
  const std::shared_ptr<plat::CollectionView>& collectionView() const { return collectionView_; }
  std::shared_ptr<plat::Label> emptyLabel();
  // Item width of a section (0-2), computed once from the screen width.
  double itemWidth(long section);
  bool canLoadMore() const;
  // The row shown at an item.
  static std::size_t rankIndex(plat::IndexPath indexPath);

  void viewDidLoad() override;
  void loadData();
  void loadMoreData();
  void reloadCollectionView(bool moreMayFollow);

  long numberOfSections(plat::CollectionView& view) override;
  long numberOfItems(plat::CollectionView& view, long section) override;
  plat::CollectionViewCellPtr cellForItem(plat::CollectionView& view, plat::IndexPath indexPath) override;
  std::optional<plat::Size> sizeForItem(plat::CollectionView& view, plat::IndexPath indexPath) override;
  void didSelectItem(plat::CollectionView& view, plat::IndexPath indexPath) override;

 private:
  void load(std::uint64_t offset);
  void loaded(std::uint64_t offset, const std::optional<std::vector<SFRank>>& rows, const plat::Error& error);

  std::vector<SFRank> rows_;
  std::map<std::string, double> itemWidthDict_;
  std::shared_ptr<plat::CollectionView> collectionView_;
  std::shared_ptr<plat::Label> emptyLabel_;
};
