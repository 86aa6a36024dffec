#pragma once
// The overlay that announces a won prize: a dimmed background, the rank over a flame banner, the
// prize picture in a frame, its name and a claim button that hands the prize back to the host.
// Made, it plays four firework bursts, one per quadrant in a random order, at fixed places that
// do not follow its size. The bursts are delayed calls that hold the view, so they still run,
// and end, when the host has removed it.
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "social/lottery/sdk/LotteryModels.h"

class LTLotteryResultViewDelegate {
 public:
  virtual ~LTLotteryResultViewDelegate() = default;
  virtual void receivePrize(const std::shared_ptr<const LTPrize>& prize) = 0;
};

class LTLotteryResultView : public plat::View {
 public:
  static constexpr const char* kButtonTitleKey = "LTLotteryResultView_Button_Title_Get";
  static constexpr std::int64_t kPictureSize = 160;
  static constexpr int kBurstFrames = 16;
  static constexpr double kDimAlpha = 0.9;
  // The ground under the result's rank and name, over the veil: the page's texts do not read
  // through it.
  static constexpr double kTextGroundAlpha = 0.95;
  static constexpr double kStatusBarHeight = 20;
  static constexpr double kBurstDuration = 1.25;
  static constexpr double kBurstLifetime = 1.27;
  static constexpr double kBurstInterval = 0.2;
  static constexpr double kBurstSide = 100;

  // Builds the view; start() plays the fireworks (create() does both).
  explicit LTLotteryResultView(plat::Rect frame);
  static std::shared_ptr<LTLotteryResultView> create(plat::Rect frame);
  std::string className() const override { return "LTLotteryResultView"; }

  // The centre of the burst of a quadrant (1-4) from two random numbers.
  static plat::Point burstCentre(int quadrant, std::uint32_t rx, std::uint32_t ry);
  // The frame names of a burst, in order.
  static std::vector<std::string> burstFrameNames();

  void setDelegate(std::weak_ptr<LTLotteryResultViewDelegate> delegate) { delegate_ = std::move(delegate); }
  void setPrize(std::shared_ptr<const LTPrize> prize);
  const std::shared_ptr<const LTPrize>& prize() const { return prize_; }

  const std::shared_ptr<plat::Label>& rankLabel() const { return rankLabel_; }
  const std::shared_ptr<plat::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<plat::ImageView>& prizeImageView() const { return prizeImageView_; }
  const std::shared_ptr<plat::ImageView>& fireImageView() const { return fireImageView_; }
  const std::shared_ptr<plat::ImageView>& borderImageView() const { return borderImageView_; }
  const std::shared_ptr<plat::Button>& getButton() const { return button_; }
  int pictureLoads() const { return pictureLoads_; }

  void doCheck();
  void fireAnimation();

 private:
  void showAnimationWithCenterPoint(plat::Point centre);
  void deleteView(const plat::ViewPtr& view);

  std::weak_ptr<LTLotteryResultViewDelegate> delegate_;
  std::shared_ptr<const LTPrize> prize_;
  std::shared_ptr<plat::ImageView> fireImageView_;
  std::shared_ptr<plat::Label> rankLabel_;
  std::shared_ptr<plat::ImageView> borderImageView_;
  std::shared_ptr<plat::ImageView> prizeImageView_;
  std::shared_ptr<plat::Label> nameLabel_;
  std::shared_ptr<plat::Button> button_;
  int pictureLoads_ = 0;
};
