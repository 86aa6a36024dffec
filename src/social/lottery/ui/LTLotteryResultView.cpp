#include "social/lottery/ui/LTLotteryResultView.h"

#include <array>
#include <chrono>

#include "foundation/categories/ZXUImageColor.h"
#include "platform/base/RandomSource.h"
#include "platform/dispatch/DispatchQueue.h"
#include "social/lottery/ui/LTUtil.h"
#include "social/lottery/ui/LTViewSupport.h"

namespace {

void after(double seconds, std::function<void()> call) {
  plat::DispatchQueue::main()->after(
      std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(seconds)), std::move(call));
}

plat::Image stretchable(const std::string& name, double top, double left) {
  return zxu_stretchableImageWithCapInsets(LTUtil::imageNamed(name), plat::EdgeInsets{top, left, 0, 0});
}

}  // namespace

std::shared_ptr<LTLotteryResultView> LTLotteryResultView::create(plat::Rect frame) {
  auto view = std::make_shared<LTLotteryResultView>(frame);
  view->fireAnimation();
  return view;
}

LTLotteryResultView::LTLotteryResultView(plat::Rect frame) : plat::View(frame) {
  const plat::Rect b = bounds();
  auto dim = std::make_shared<plat::View>(b);
  dim->setBackgroundColor(plat::Color::blackColor());
  // Dark enough that the draw page's own texts (我的中奖记录 lies right under the prize's name)
  // do not read through it: at 0.7 the two texts showed drawn over each other.
  dim->setAlpha(kDimAlpha);
  addSubview(dim);

  // The draw page keeps the status bar over its top: the banner and the rank on it start below.
  const plat::Rect banner{0, kStatusBarHeight, b.width(), b.height() * 0.27};
  fireImageView_ = std::make_shared<plat::ImageView>(banner);
  fireImageView_->setImage(LTUtil::imageNamed("lottery_fire.png"));
  // The rank lies over the page's marquee of winners: the flames keep a ground of their own.
  fireImageView_->setBackgroundColor(plat::Color(0, 0, 0, kTextGroundAlpha));
  addSubview(fireImageView_);

  rankLabel_ = lt_ui::label(banner, 56, "lottery_result_rank", plat::TextAlignment::Center, 1);
  rankLabel_->setAdjustsFontSizeToFitWidth(true);
  rankLabel_->setMinimumScaleFactor(6.0 / 7.0);
  addSubview(rankLabel_);

  const plat::Rect border{(b.width() - 160) / 2, banner.maxY() + 5, 160, 160};
  borderImageView_ = std::make_shared<plat::ImageView>(border);
  borderImageView_->setImage(stretchable("lottery_prize_border.png", 15, 15));
  addSubview(borderImageView_);
  prizeImageView_ = std::make_shared<plat::ImageView>(plat::Rect{10, 10, 140, 140});
  prizeImageView_->setContentMode(plat::ContentMode::ScaleAspectFit);
  borderImageView_->addSubview(prizeImageView_);

  nameLabel_ = lt_ui::label(plat::Rect{0, border.maxY() + 10, b.width(), b.height() * 0.16}, 26,
                            "lottery_result_prizeName", plat::TextAlignment::Center, 2);
  // The prize's name lies where the page shows 我的中奖记录 and the prize tiles' names: on a
  // ground of its own, nothing of the page reads through between its letters.
  nameLabel_->setBackgroundColor(plat::Color(0, 0, 0, kTextGroundAlpha));
  addSubview(nameLabel_);

  button_ = std::make_shared<plat::Button>(
      plat::Rect{(b.width() - 120) / 2, nameLabel_->frame().maxY() + 5, 120, 48}, plat::Button::Type::Custom);
  button_->setTitle(LTUtil::localizedString(kButtonTitleKey), plat::kStateNormal);
  button_->setTitleColor(plat::Color::whiteColor(), plat::kStateNormal);
  button_->setBackgroundImage(stretchable("lottery_green_normal_button.png", 6, 6), plat::kStateNormal);
  button_->setBackgroundImage(stretchable("lottery_green_highlight_button.png", 6, 6),
                              plat::kStateHighlighted);
  button_->addTarget(
      [this](plat::Control&) {
        // The button lives inside the view, so the view is alive while its button is tapped.
        doCheck();
      },
      plat::kTouchUpInside);
  addSubview(button_);
}

void LTLotteryResultView::setPrize(std::shared_ptr<const LTPrize> prize) {
  if (prize == prize_) return;
  prize_ = std::move(prize);
  if (!prize_) return;
  rankLabel_->setText(LTUtil::decodeRankToString(prize_->rank));
  nameLabel_->setText(prize_->prizeName);
  ++pictureLoads_;
  lt_ui::loadPicture(prizeImageView_, prize_->imageFileId, kPictureSize);
}

void LTLotteryResultView::doCheck() {
  if (const auto target = delegate_.lock()) target->receivePrize(prize_);
}

plat::Point LTLotteryResultView::burstCentre(int quadrant, std::uint32_t rx, std::uint32_t ry) {
  const bool left = quadrant == 1 || quadrant == 3;
  const bool top = quadrant == 1 || quadrant == 2;
  const float x = (left ? 50.0f : 160.0f) + static_cast<float>(rx % 110);
  const float y = (top ? 50.0f : 200.0f) + static_cast<float>(ry % 190);
  return {x, y};
}

std::vector<std::string> LTLotteryResultView::burstFrameNames() {
  std::vector<std::string> names;
  for (int i = 1; i <= kBurstFrames; ++i)
    names.push_back("lottery_z1_000" + std::to_string(i) + ".png");
  return names;
}

void LTLotteryResultView::fireAnimation() {
  // A shuffle, not a sort with a random comparator: such a comparator breaks the sort's contract.
  std::array<int, 4> quadrants{1, 2, 3, 4};
  for (std::size_t i = quadrants.size() - 1; i > 0; --i)
    std::swap(quadrants[i], quadrants[plat::RandomSource::next32() % (i + 1)]);
  const auto self = std::static_pointer_cast<LTLotteryResultView>(shared_from_this());
  for (std::size_t k = 0; k < quadrants.size(); ++k) {
    const std::uint32_t rx = plat::RandomSource::next32();
    const std::uint32_t ry = plat::RandomSource::next32();
    const plat::Point centre = burstCentre(quadrants[k], rx, ry);
    after(static_cast<double>(k) * kBurstInterval,
          [self, centre] { self->showAnimationWithCenterPoint(centre); });
  }
}

void LTLotteryResultView::showAnimationWithCenterPoint(plat::Point centre) {
  std::vector<plat::Image> frames;
  for (const auto& name : burstFrameNames())
    frames.push_back(LTUtil::imageNamed(name));
  auto burst = std::make_shared<plat::ImageView>(
      plat::Rect{centre.x - kBurstSide / 2, centre.y - kBurstSide / 2, kBurstSide, kBurstSide});
  // Behind the result, right over the dim: the bursts play around the rank, the prize and its
  // name, never over their words.
  insertSubviewBelow(burst, fireImageView_);
  burst->setAnimationImages(std::move(frames));
  burst->setAnimationRepeatCount(1);
  burst->setAnimationDuration(kBurstDuration);
  burst->startAnimating();
  const auto self = std::static_pointer_cast<LTLotteryResultView>(shared_from_this());
  after(kBurstLifetime, [self, burst] { self->deleteView(burst); });
}

void LTLotteryResultView::deleteView(const plat::ViewPtr& view) {
  if (view) view->removeFromSuperview();
}
