#pragma once
// A tappable prize tile: the prize's picture over its name. Its owner adds a target for taps.
#include <memory>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "social/lottery/sdk/LotteryModels.h"

class LTPrizeView : public plat::Control {
 public:
  static constexpr std::int64_t kPictureSize = 160;

  explicit LTPrizeView(plat::Rect frame = {});
  std::string className() const override { return "LTPrizeView"; }

  // Shows the prize unless it is the very object already shown.
  void setPrize(std::shared_ptr<const LTPrize> prize);
  const std::shared_ptr<const LTPrize>& prize() const { return prize_; }

  const std::shared_ptr<plat::ImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<plat::Label>& nameLabel() const { return nameLabel_; }
  // Pictures loaded so far (each setPrize of another prize is one).
  int pictureLoads() const { return pictureLoads_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<const LTPrize> prize_;
  std::shared_ptr<plat::ImageView> imageView_;
  std::shared_ptr<plat::Label> nameLabel_;
  int pictureLoads_ = 0;
};
