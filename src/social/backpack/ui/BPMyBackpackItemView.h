#pragma once
// One tile of the item grid: the item's picture on a little stand, its name on a tablecloth, a
// count badge ("999+" from 1000) and, for items that expire, a deadline badge that turns to the
// near look when a day or less is left. A tap tells the delegate. Main thread only.

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "social/backpack/sdk/BackpackModels.h"

class BPMyBackpackItemViewDelegate {
 public:
  virtual ~BPMyBackpackItemViewDelegate() = default;
  virtual void onClickItemView(const BPItem& item) = 0;
};

class BPMyBackpackItemView : public plat::View {
 public:
  static constexpr double kWidth = 92;
  static constexpr double kHeight = 130;
  static constexpr std::int64_t kNearSeconds = 86400;

  // Made through create(), which attaches the tap recogniser.
  static std::shared_ptr<BPMyBackpackItemView> create(plat::Rect frame);
  explicit BPMyBackpackItemView(plat::Rect frame);
  std::string className() const override { return "BPMyBackpackItemView"; }

  void setDelegate(std::weak_ptr<BPMyBackpackItemViewDelegate> delegate) { delegate_ = std::move(delegate); }
  const BPItem& item() const { return item_; }
  void setItem(const BPItem& item);

  // The badge text and the marker ("0" normal, "1" near or past), joined by "|".
  static std::string itemDeadlineTextWithDelTime(std::uint64_t expireTimeMs);

  const std::shared_ptr<plat::ImageView>& itemImageView() const { return itemImageView_; }
  const std::shared_ptr<plat::Label>& itemNameLabel() const { return itemNameLabel_; }
  const std::shared_ptr<plat::ImageView>& itemCountBgView() const { return itemCountBgView_; }
  const std::shared_ptr<plat::Label>& itemCountLabel() const { return itemCountLabel_; }
  const std::shared_ptr<plat::ImageView>& itemDeadlineBgView() const { return itemDeadlineBgView_; }
  const std::shared_ptr<plat::Label>& itemDeadlineLabel() const { return itemDeadlineLabel_; }

  void layoutSubviews() override;

 private:
  void tapped();

  BPItem item_;
  std::weak_ptr<BPMyBackpackItemViewDelegate> delegate_;
  std::shared_ptr<plat::ImageView> tablecloth_;
  std::shared_ptr<plat::ImageView> stand_;
  std::shared_ptr<plat::ImageView> itemImageView_;
  std::shared_ptr<plat::Label> itemNameLabel_;
  std::shared_ptr<plat::ImageView> itemCountBgView_;
  std::shared_ptr<plat::Label> itemCountLabel_;
  std::shared_ptr<plat::ImageView> itemDeadlineBgView_;
  std::shared_ptr<plat::Label> itemDeadlineLabel_;
};
