#pragma once
// The overlay in which a winner takes one of the prizes a win offers: the first two choices side
// by side as tiles, each with its description in a speech bubble (the first above its tile, the
// second below), and a tap on a tile as the choice. Further choices are not shown.
#include <memory>
#include <string>

#include "platform/base/Object.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "social/lottery/sdk/LotteryModels.h"
#include "social/lottery/ui/LTPrizeView.h"

class LTLotteryPrizePickerViewDelegate {
 public:
  virtual ~LTLotteryPrizePickerViewDelegate() = default;
  virtual void selectPrize(const std::shared_ptr<const LTPrize>& prize) = 0;
};

class LTLotteryPrizePickerView : public plat::View {
 public:
  static constexpr const char* kTitleKey = "LTLotteryPrizePickerView_Title";

  explicit LTLotteryPrizePickerView(plat::Rect frame);
  std::string className() const override { return "LTLotteryPrizePickerView"; }

  // The delegate gets the choice when it is an LTLotteryPrizePickerViewDelegate.
  void setDelegate(std::weak_ptr<plat::Object> delegate) { delegate_ = std::move(delegate); }
  // A prize with at least two choices; the very prize already held changes nothing.
  void setPrize(std::shared_ptr<const LTPrize> prize);
  const std::shared_ptr<const LTPrize>& prize() const { return prize_; }

  const std::shared_ptr<LTPrizeView>& leftPrizeView() const { return leftPrizeView_; }
  const std::shared_ptr<LTPrizeView>& rightPrizeView() const { return rightPrizeView_; }
  const std::shared_ptr<plat::Label>& leftDescriptionLabel() const { return leftDescriptionLabel_; }
  const std::shared_ptr<plat::Label>& rightDescriptionLabel() const { return rightDescriptionLabel_; }
  const std::shared_ptr<plat::ImageView>& leftBubble() const { return leftBubble_; }
  const std::shared_ptr<plat::ImageView>& rightBubble() const { return rightBubble_; }
  const std::shared_ptr<plat::Label>& titleLabel() const { return titleLabel_; }

  void didClickPrize(LTPrizeView& tile);

 private:
  void placeBubbles();

  std::weak_ptr<plat::Object> delegate_;
  std::shared_ptr<const LTPrize> prize_;
  std::shared_ptr<plat::Label> titleLabel_;
  std::shared_ptr<LTPrizeView> leftPrizeView_;
  std::shared_ptr<LTPrizeView> rightPrizeView_;
  std::shared_ptr<plat::ImageView> leftBubble_;
  std::shared_ptr<plat::ImageView> rightBubble_;
  std::shared_ptr<plat::Label> leftDescriptionLabel_;
  std::shared_ptr<plat::Label> rightDescriptionLabel_;
};
