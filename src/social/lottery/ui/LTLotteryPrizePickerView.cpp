/*
 * Builds a dimmed overlay with a title banner and two tappable prize tiles, each with a text
 * bubble. The constructor creates all subviews once, and setPrize only refills them with the first
 * two choices of a prize. Bubble sizes depend on their texts, so placeBubbles runs at the end of
 * both. A tap goes through didClickPrize to the delegate with the prize of the tapped tile.
 */
#include "social/lottery/ui/LTLotteryPrizePickerView.h"

#include <algorithm>

#include "foundation/categories/ZXUImageColor.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/ui/TextMetrics.h"
#include "social/lottery/ui/LTUtil.h"
#include "social/lottery/ui/LTViewSupport.h"

namespace {

plat::Image stretchable(const std::string& name, double top, double left) {
  return zxu_stretchableImageWithCapInsets(LTUtil::imageNamed(name), plat::EdgeInsets{top, left, 0, 0});
}

std::shared_ptr<LTPrizeView> tile(plat::Rect frame) {
  auto made = std::make_shared<LTPrizeView>(frame);
  made->nameLabel()->setTextColor(lt_ui::color("prize_picker_prizeName"));
  made->nameLabel()->setFont(plat::Font::systemFont(14));
  return made;
}

std::shared_ptr<plat::ImageView> tileFrame(plat::Rect tileFrame) {
  // The negative inset makes the border 5 points larger on each side: a tile of 130 by 130 gets a
  // frame of 140 by 140 at (-5, -5). It is given the tile's bounds, not its frame, because it
  // becomes a subview of the tile.
  auto made = std::make_shared<plat::ImageView>(tileFrame.insetBy(-5, -5));
  made->setImage(stretchable("lottery_prize_border.png", 15, 15));
  return made;
}

}  // namespace

LTLotteryPrizePickerView::LTLotteryPrizePickerView(plat::Rect frame) : plat::View(frame) {
  const plat::Rect b = bounds();
  const double centreX = b.width() / 2;
  auto dim = std::make_shared<plat::View>(b);
  dim->setBackgroundColor(plat::Color::blackColor());
  dim->setAlpha(0.7);
  addSubview(dim);

  const plat::Rect banner{0, 0, b.width(), b.height() * 0.3};
  auto fire = std::make_shared<plat::ImageView>(banner);
  fire->setImage(LTUtil::imageNamed("lottery_fire.png"));
  addSubview(fire);
  titleLabel_ = std::make_shared<plat::Label>();
  titleLabel_->setText(LTUtil::localizedString(kTitleKey));
  titleLabel_->setTextColor(lt_ui::color("prize_picker_title"));
  titleLabel_->setBackgroundColor(plat::Color::clearColor());
  titleLabel_->setTextAlignment(plat::TextAlignment::Center);
  titleLabel_->setNumberOfLines(3);
  // Measured after the text is set and capped at the banner's height, so that the centred title
  // cannot start above the banner.
  const double titleHeight = std::min(
      banner.height(),
      plat::TextMetrics::boundingSize(titleLabel_->text(), titleLabel_->font(), b.width(), 3).height);
  titleLabel_->setFrame(plat::Rect{0, (banner.height() - titleHeight) / 2, b.width(), titleHeight});
  addSubview(titleLabel_);

  // Leaves a margin of 20 on both outer sides and a gap of 20 between the tiles. At a width of 320
  // the side is 130, with the left tile from 20 to 150 and the right one from 170 to 300.
  const double side = std::max(0.0, centreX - 30);
  const double tileY = (b.height() - side) / 2;
  // A plain pointer, because the tiles keep this callback and the view owns the tiles, so a shared
  // one would form a cycle. shared_from_this() does not work inside a constructor either.
  const auto self = this;
  auto tapped = [self](plat::Control& sender) { self->didClickPrize(static_cast<LTPrizeView&>(sender)); };

  leftPrizeView_ = tile(plat::Rect{20, tileY, side, side});
  leftPrizeView_->addTarget(tapped, plat::kTouchUpInside);
  addSubview(leftPrizeView_);
  leftPrizeView_->addSubview(tileFrame(leftPrizeView_->bounds()));
  leftBubble_ = std::make_shared<plat::ImageView>();
  leftBubble_->setImage(stretchable("lottery_prize_picker_tip_1.png", 10, 25));
  addSubview(leftBubble_);
  leftDescriptionLabel_ = lt_ui::label({}, 11, "prize_picker_tip", plat::TextAlignment::Center, 4);
  leftBubble_->addSubview(leftDescriptionLabel_);

  rightPrizeView_ = tile(plat::Rect{centreX + 10, tileY, side, side});
  rightPrizeView_->addTarget(tapped, plat::kTouchUpInside);
  addSubview(rightPrizeView_);
  rightPrizeView_->addSubview(tileFrame(rightPrizeView_->bounds()));
  rightBubble_ = std::make_shared<plat::ImageView>();
  rightBubble_->setImage(stretchable("lottery_prize_picker_tip_2.png", 10, 5));
  addSubview(rightBubble_);
  rightDescriptionLabel_ = lt_ui::label({}, 12, "prize_picker_tip", plat::TextAlignment::Center, 6);
  rightBubble_->addSubview(rightDescriptionLabel_);
  placeBubbles();
}

void LTLotteryPrizePickerView::placeBubbles() {
  const double centreX = bounds().width() / 2;
  const plat::Rect left = leftPrizeView_->frame();
  const plat::Rect right = rightPrizeView_->frame();
  {
    // Above the left tile, pointing down at it: insets 5 top, 10 left, 10 bottom, 10 right.
    const double x = left.x() + 10;
    // Lets the bubble reach at most 50 past the centre, with 20 taken off for the side insets. At
    // a width of 320, x is 30 and the text may be 160 wide, so the bubble ends at 210 or earlier.
    const double maxWidth = std::max(0.0, centreX + 50 - x - 20);
    const plat::Size text = plat::TextMetrics::boundingSize(leftDescriptionLabel_->text(),
                                                            leftDescriptionLabel_->font(), maxWidth, 4);
    const double bottom = left.y() - 10;
    // The bubble grows upwards from 10 above the tile but stops at the title's lower edge; when
    // room is short, the bubble and its label lose height instead of covering the title.
    const double top = std::max(titleLabel_->frame().maxY(), bottom - (text.height + 15));
    leftBubble_->setFrame(plat::Rect{x, top, text.width + 20, std::max(0.0, bottom - top)});
    leftDescriptionLabel_->setFrame(plat::Rect{10, 5, text.width, std::max(0.0, bottom - top - 15)});
  }
  {
    // Below the right tile, pointing up at it: insets 10 top, 10 left, 5 bottom, 10 right.
    const double rightEdge = right.maxX() - 25;
    // The mirror case: the bubble is fixed at its right edge and grows to the left, at most 50
    // past the centre. At a width of 320 the edge is 275 and the text may be 145 wide, so the
    // bubble starts at 110 or later.
    const double maxWidth = std::max(0.0, rightEdge - (centreX - 50) - 20);
    const plat::Size text = plat::TextMetrics::boundingSize(rightDescriptionLabel_->text(),
                                                            rightDescriptionLabel_->font(), maxWidth, 6);
    const double width = text.width + 20;
    rightBubble_->setFrame(plat::Rect{rightEdge - width, right.maxY() + 10, width, text.height + 15});
    rightDescriptionLabel_->setFrame(plat::Rect{10, 10, text.width, text.height});
  }
}

void LTLotteryPrizePickerView::setPrize(std::shared_ptr<const LTPrize> prize) {
  // Compares pointers, not contents: an equal prize in another object is laid out again.
  if (prize == prize_) return;
  prize_ = std::move(prize);
  // The new prize is already stored at this point, so prize() returns it even when it is null or
  // has too few choices, while the tiles keep what they showed before.
  if (!prize_ || prize_->selectPrizes.size() < 2) return;
  // The tiles hold the choices as parts of the won prize, which this view keeps.
  const auto choice = [this](std::size_t i) {
    // This shared_ptr points at the choice but shares ownership of the whole prize, so the choice
    // stays valid for a holder even after this view takes another prize.
    return std::shared_ptr<const LTPrize>(prize_, &prize_->selectPrizes[i]);
  };
  leftPrizeView_->setPrize(choice(0));
  rightPrizeView_->setPrize(choice(1));
  const auto& first = prize_->selectPrizes[0].selectDescription;
  const auto& second = prize_->selectPrizes[1].selectDescription;
  // An empty description hides the bubble and leaves the old text in its label, where it is not
  // seen.
  leftBubble_->setHidden(zxu_stringIsEmpty(first));
  if (!zxu_stringIsEmpty(first)) leftDescriptionLabel_->setText(first);
  rightBubble_->setHidden(zxu_stringIsEmpty(second));
  if (!zxu_stringIsEmpty(second)) rightDescriptionLabel_->setText(second);
  // Has to follow the text changes, since the bubbles are measured from the labels.
  placeBubbles();
}

void LTLotteryPrizePickerView::didClickPrize(LTPrizeView& tile) {
  // The cast gives null when the delegate is gone or is of another type, and the tap then does
  // nothing.
  if (const auto target = std::dynamic_pointer_cast<LTLotteryPrizePickerViewDelegate>(delegate_.lock()))
    target->selectPrize(tile.prize());
}
