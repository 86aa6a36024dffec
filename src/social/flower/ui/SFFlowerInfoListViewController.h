/*
 * Declares a table page and its reusable cell, joined by a small delegate interface. The page
 * keeps the loaded records and gives each cell its record through setRank; the cell reports avatar
 * taps back through a weak pointer. Set flowerInfoType before the view loads, since viewDidLoad
 * begins the first refresh and each load reads the type as it starts.
 */
#pragma once
// The record list of the flower manager: people with a flower count each, 20 rows a page. Type
// 0 lists who sent the user flowers (newest first), type 1 whom the user sent flowers (by
// amount). Only a tap on a row's avatar raises "sendFlower_onClickAvatar" {"uid", "id"} (the
// uid as text) with the page as source controller.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "social/flower/sdk/SFModels.h"
#include "social/flower/ui/SFUtil.h"

// A forward declaration is enough for the shared_ptr below; code that calls into the avatar view
// must include its header.
class UCECircleAvatarView;

class SFFlowerInfoListCellDelegate {
 public:
  virtual ~SFFlowerInfoListCellDelegate() = default;
  virtual void onClickAvatar(const std::string& uid) { (void)uid; }
};

class SFFlowerInfoListCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "SFFlowerInfoListCell";
  static constexpr double kMinimumBadgeWidth = 24;

  static std::shared_ptr<SFFlowerInfoListCell> make();
  SFFlowerInfoListCell();
  std::string className() const override { return "SFFlowerInfoListCell"; }

  void setRank(const SFRank& rank);
  // A default SFRank until setRank is first called.
  const SFRank& rank() const { return rank_; }
  void setDelegate(std::weak_ptr<SFFlowerInfoListCellDelegate> delegate) { delegate_ = std::move(delegate); }

  const std::shared_ptr<UCECircleAvatarView>& avatarImageView() const { return avatarImageView_; }
  const std::shared_ptr<plat::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<plat::ImageView>& countBgImageView() const { return countBgImageView_; }
  const std::shared_ptr<plat::Label>& countLabel() const { return countLabel_; }

  void handleSingleFingerEvent();
  void layoutSubviews() override;

 private:
  SFRank rank_;
  // Lets the first setRank through even when its record equals the default rank_.
  bool hasRank_ = false;
  // Worked out in setRank and read in layoutSubviews; the start value serves a layout that comes
  // before any record.
  double badgeWidth_ = kMinimumBadgeWidth;
  // Weak because the page owns the table and, through it, the cells.
  std::weak_ptr<SFFlowerInfoListCellDelegate> delegate_;
  std::shared_ptr<plat::ImageView> background_;
  std::shared_ptr<UCECircleAvatarView> avatarImageView_;
  std::shared_ptr<plat::Label> nameLabel_;
  std::shared_ptr<plat::ImageView> countBgImageView_;
  std::shared_ptr<plat::Label> countLabel_;
};

class SFFlowerInfoListViewController : public SFBaseViewController,
                                       public plat::TableViewDataSource,
                                       public plat::TableViewDelegate,
                                       public SFFlowerInfoListCellDelegate {
 public:
  // Both the size of a request and the test for a further page: fewer rows than this end the
  // loading.
  static constexpr std::uint64_t kPageSize = 20;
  static constexpr double kRowHeight = 64;
  static constexpr const char* kAvatarEvent = "sendFlower_onClickAvatar";

  std::string className() const override { return "SFFlowerInfoListViewController"; }

  std::uint64_t flowerInfoType = 0;
  const std::vector<SFRank>& flowerInfoArray() const { return rows_; }
  // Null until viewDidLoad has run.
  const std::shared_ptr<plat::TableView>& contentTableView() const { return table_; }
  std::shared_ptr<plat::Label> emptyLabel();
  // Whether the load-more control may still load.
  bool canLoadMore() const;

  void viewDidLoad() override;
  void loadData();
  void loadMoreData();
  // Needs the table, so call it only after viewDidLoad.
  void reloadTable(bool moreMayFollow);

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void onClickAvatar(const std::string& uid) override;

 private:
  // Returns at once; the rows arrive later through loaded.
  void load(std::uint64_t offset);
  void loaded(std::uint64_t offset, const std::optional<std::vector<SFRank>>& rows, const plat::Error& error);

  // Changed only in loaded, on the main queue. Its size is also the next offset, so an entry added
  // or removed elsewhere would shift the following page.
  std::vector<SFRank> rows_;
  std::shared_ptr<plat::TableView> table_;
  std::shared_ptr<plat::Label> emptyLabel_;
};
