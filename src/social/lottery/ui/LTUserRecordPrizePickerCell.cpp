/*
 * Shows two prize tiles and passes a tap on either one to a delegate, together with the record the
 * prize belongs to. The constructor builds the tiles with one shared tap handler; setRecord fills
 * them, and didClickPrize reads the prize back from the tapped tile. The cell keeps the record it
 * was given, so the delegate receives the same object and can find it in its own list by pointer.
 */
#include "social/lottery/ui/LTUserRecordPrizePickerCell.h"

#include "platform/ui/Layer.h"
#include "social/lottery/ui/LTUtil.h"
#include "social/lottery/ui/LTViewSupport.h"

namespace {

// The size of 85 by 90 is set here once; the layout afterwards moves only the tiles' centres.
std::shared_ptr<LTPrizeView> tile() {
  auto made = std::make_shared<LTPrizeView>(plat::Rect{0, 0, 85, 90});
  made->nameLabel()->setTextColor(lt_ui::color("user_record_prizeName"));
  made->layer().setBorderWidth(1);
  made->layer().setBorderColor(plat::Color::lightGrayColor());
  made->layer().setCornerRadius(6);
  return made;
}

}  // namespace

LTUserRecordPrizePickerCell::LTUserRecordPrizePickerCell(const plat::Rect& frame, std::string reuseIdentifier)
    : LTBaseCell(frame, std::move(reuseIdentifier)) {
  const auto self = this;
  // The handler captures a plain pointer, because an owning one would close a cycle from cell to
  // tile to handler and back. The cast to LTPrizeView holds since the handler is attached to the
  // two tiles only.
  auto tapped = [self](plat::Control& sender) { self->didClickPrize(static_cast<LTPrizeView&>(sender)); };
  leftPrizeView_ = tile();
  leftPrizeView_->addTarget(tapped, plat::kTouchUpInside);
  addSubview(leftPrizeView_);
  rightPrizeView_ = tile();
  rightPrizeView_->addTarget(tapped, plat::kTouchUpInside);
  addSubview(rightPrizeView_);
  dateLabel_ = lt_ui::label({}, 12, "user_record_date", plat::TextAlignment::Right);
  addSubview(dateLabel_);
  titleLabel_ = lt_ui::label({}, 14, "user_record_prize_picker_title", plat::TextAlignment::Center, 2);
  titleLabel_->setAdjustsFontSizeToFitWidth(true);
  // Six sevenths of the 14 point font allows the title to shrink to 12 points.
  titleLabel_->setMinimumScaleFactor(6.0 / 7.0);
  titleLabel_->setText(LTUtil::localizedString(kTitleKey));
  addSubview(titleLabel_);
  layoutSubviews();
}

void LTUserRecordPrizePickerCell::layoutSubviews() {
  LTBaseCell::layoutSubviews();
  const plat::Rect b = bounds();
  leftPrizeView_->setCenter({b.width() / 4, b.height() / 2});
  rightPrizeView_->setCenter({b.width() * 0.7, b.height() / 2});
  dateLabel_->setFrame(plat::Rect{b.width() - 10 - 110, b.height() - 5 - 15, 110, 15});
  // The frames are read after the centres are set, since the title fills the gap between the
  // tiles. At width 320 the centres are 80 and 224, the tiles meet the gap at 122.5 and 181.5, and
  // the title is 59 wide.
  const plat::Rect left = leftPrizeView_->frame();
  const plat::Rect right = rightPrizeView_->frame();
  titleLabel_->setFrame(plat::Rect{left.maxX(), right.y(), std::max(0.0, right.x() - left.maxX()), 40});
}

void LTUserRecordPrizePickerCell::setRecord(std::shared_ptr<const LTLotteryRecord> record) {
  record_ = std::move(record);
  if (!record_) return;
  if (record_->selectPrizes.size() >= 2) {
    // Each pointer refers to an element inside the record but shares ownership of the whole
    // record, so a prize held by a tile keeps its record alive without being copied.
    leftPrizeView_->setPrize(std::shared_ptr<const LTPrize>(record_, &record_->selectPrizes[0]));
    rightPrizeView_->setPrize(std::shared_ptr<const LTPrize>(record_, &record_->selectPrizes[1]));
  }
  dateLabel_->setText(lt_ui::timeOrDay(record_->recordTime));
}

void LTUserRecordPrizePickerCell::didClickPrize(LTPrizeView& tile) {
  // An expired delegate, or one that doesn't implement the choice interface, makes the cast null
  // and the tap does nothing.
  if (const auto target = std::dynamic_pointer_cast<LTUserRecordPrizePickerCellDelegate>(delegate_.lock()))
    target->selectPrize(tile.prize(), record_);
}
