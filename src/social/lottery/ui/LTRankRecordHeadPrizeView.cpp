/*
 * Builds a tile of two text lines over a framed picture whose taps go to a weakly held delegate,
 * which in turn decides whether to call setSelected.
 */
#include "social/lottery/ui/LTRankRecordHeadPrizeView.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Layer.h"
#include "social/lottery/ui/LTViewSupport.h"

LTRankRecordHeadPrizeView::LTRankRecordHeadPrizeView(plat::Rect frame) : plat::View(frame) {
  const double width = bounds().width();
  nameLabel_ = lt_ui::label(plat::Rect{0, 0, width, 21}, 12, "rank_prizeName", plat::TextAlignment::Center);
  addSubview(nameLabel_);
  countLabel_ =
      lt_ui::label(plat::Rect{0, 21, width, 21}, 14, "rank_personCount", plat::TextAlignment::Center);
  addSubview(countLabel_);
  // The text lines take 42 and the gap 7, so the 51 high frame ends at 100, which is kHeight; in a
  // tile 70 wide it starts at x 9.5.
  prizeBgImageView_ = std::make_shared<plat::ImageView>(plat::Rect{(width - 51) / 2, 42 + 7, 51, 51});
  // The tap recognizer below sits on this view, so it has to accept touches.
  prizeBgImageView_->setUserInteractionEnabled(true);
  prizeBgImageView_->layer().setBorderWidth(1);
  prizeBgImageView_->layer().setBorderColor(plat::Color::lightGrayColor());
  addSubview(prizeBgImageView_);
  prizeImageView_ = std::make_shared<plat::ImageView>(plat::Rect{5, 5, 41, 41});
  prizeImageView_->setContentMode(plat::ContentMode::ScaleAspectFit);
  prizeImageView_->setBackgroundColor(plat::Color::clearColor());
  prizeBgImageView_->addSubview(prizeImageView_);
  // The tile is alive while its own picture is tapped.
  auto tap =
      std::make_shared<plat::TapGestureRecognizer>([this](plat::GestureRecognizer&) { handleSingleTap(); });
  prizeBgImageView_->addGestureRecognizer(tap);
}

void LTRankRecordHeadPrizeView::setSelected(bool selected) {
  selected_ = selected;
  prizeBgImageView_->layer().setBorderColor(selected ? lt_ui::color("rank_prize_border_selected")
                                                     : plat::Color::lightGrayColor());
}

void LTRankRecordHeadPrizeView::handleSingleTap() {
  // A tap after the delegate is gone is dropped.
  if (const auto target = delegate_.lock()) target->onClickPrizeView(*this);
}
