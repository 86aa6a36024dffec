/*
 * Builds a winner's row from an avatar, a name and a date, places them by the current bounds, and
 * leaves filling them to lt_ui::showRecord, so a reused cell needs only setRecord.
 */
#include "social/lottery/ui/LTRankRecordCell.h"

#include "social/lottery/ui/LTUtil.h"
#include "social/lottery/ui/LTViewSupport.h"
#include "usercenter/sdk/UCECircleAvatarView.h"

LTRankRecordCell::LTRankRecordCell(const plat::Rect& frame, std::string reuseIdentifier)
    : LTBaseCell(frame, std::move(reuseIdentifier)) {
  avatarImageView_ = lt_ui::recordAvatar();
  addSubview(avatarImageView_);
  nameLabel_ = lt_ui::label({}, 12, "rank_record_userName", plat::TextAlignment::Center);
  addSubview(nameLabel_);
  dateLabel_ = lt_ui::label({}, 12, "rank_record_date");
  addSubview(dateLabel_);
  layoutSubviews();
}

void LTRankRecordCell::layoutSubviews() {
  LTBaseCell::layoutSubviews();
  const plat::Rect b = bounds();
  // At width 320 the avatar takes x 10 to 34, the name 80 to 240 and the date 270 to 310.
  avatarImageView_->setFrame(plat::Rect{10, (b.height() - 24) / 2, 24, 24});
  nameLabel_->setFrame(plat::Rect{(b.width() - 160) / 2, (b.height() - 15) / 2, 160, 15});
  dateLabel_->setFrame(plat::Rect{b.width() - 10 - 40, (b.height() - 15) / 2, 40, 15});
}

void LTRankRecordCell::setRecord(const LTLotteryRecord& record) {
  lt_ui::showRecord(*avatarImageView_, nameLabel_, *dateLabel_, record);
}
