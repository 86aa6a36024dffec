#pragma once
// One row of the item grid: a grass strip with three tiles on it, laid out once for the screen
// width; tiles without an item are hidden. A tapped tile's item goes to the delegate.

#include <memory>
#include <vector>

#include "platform/ui/ImageView.h"
#include "platform/ui/TableViewCell.h"
#include "social/backpack/ui/BPMyBackpackItemView.h"

class BPMyBackpackCellDelegate {
 public:
  virtual ~BPMyBackpackCellDelegate() = default;
  virtual void onClickItem(const BPItem& item) { (void)item; }
};

class BPMyBackpackCell : public plat::TableViewCell, public BPMyBackpackItemViewDelegate {
 public:
  static constexpr const char* kIdentifier = "BPMyBackpackCellIdentifier";
  static constexpr double kRowHeight = 140;

  static std::shared_ptr<BPMyBackpackCell> create();
  BPMyBackpackCell();
  std::string className() const override { return "BPMyBackpackCell"; }

  void setDelegate(std::weak_ptr<BPMyBackpackCellDelegate> delegate) { delegate_ = std::move(delegate); }
  std::vector<BPItem>& items() { return items_; }
  const std::vector<std::shared_ptr<BPMyBackpackItemView>>& itemViews() const { return itemViews_; }
  const std::shared_ptr<plat::ImageView>& grassView() const { return grass_; }

  void onClickItemView(const BPItem& item) override;
  void layoutSubviews() override;

  // Tile i's x for a screen width: g + (g + 92) × i with g = (width − 276) / 4.
  static double tileX(double width, int index);

 private:
  void build();

  std::vector<BPItem> items_;
  std::vector<std::shared_ptr<BPMyBackpackItemView>> itemViews_;
  std::shared_ptr<plat::ImageView> grass_;
  std::weak_ptr<BPMyBackpackCellDelegate> delegate_;
};
