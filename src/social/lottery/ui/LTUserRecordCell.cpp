/*
 * Builds the picture and three labels once in the constructor, fills them in setRecord and places
 * them in layoutSubviews. The status label gets the height its text needs, so setRecord has to ask
 * for a new layout after changing the texts. Names, colours and sizes come from the shared label
 * helper, and the status wording is chosen by a static function that needs no cell.
 */
#include "social/lottery/ui/LTUserRecordCell.h"

#include "foundation/categories/ZXUStringHelper.h"
#include "platform/ui/TextMetrics.h"
#include "social/lottery/ui/LTUtil.h"
#include "social/lottery/ui/LTViewSupport.h"

LTUserRecordCell::LTUserRecordCell(const plat::Rect& frame, std::string reuseIdentifier)
    : LTBaseCell(frame, std::move(reuseIdentifier)) {
  prizeImageView_ = std::make_shared<plat::ImageView>();
  prizeImageView_->setContentMode(plat::ContentMode::ScaleAspectFit);
  addSubview(prizeImageView_);
  prizeNameLabel_ = lt_ui::label({}, 17, "user_record_prizeName");
  addSubview(prizeNameLabel_);
  dateLabel_ = lt_ui::label({}, 12, "user_record_date", plat::TextAlignment::Right);
  addSubview(dateLabel_);
  statusLabel_ = lt_ui::label({}, 12, "user_record_status", plat::TextAlignment::Natural, 0);
  addSubview(statusLabel_);
  layoutSubviews();
}

void LTUserRecordCell::layoutSubviews() {
  LTBaseCell::layoutSubviews();
  const plat::Rect b = bounds();
  prizeImageView_->setFrame(plat::Rect{20, (b.height() - 60) / 2, 60, 60});
  const double nameX = prizeImageView_->frame().maxX() + 20;
  // At width 320 the picture ends at 80, the name starts at 100 and is 210 wide, up to the margin
  // of 10. Narrow cells give 0 rather than a negative width.
  const double nameWidth = std::max(0.0, b.width() - 10 - nameX);
  prizeNameLabel_->setFrame(plat::Rect{nameX, prizeImageView_->frame().y(), nameWidth, 20});
  dateLabel_->setFrame(plat::Rect{prizeNameLabel_->frame().maxX() - 110, b.height() - 5 - 15, 110, 15});
  const double statusY = prizeNameLabel_->frame().maxY() + 2;
  const double needed =
      plat::TextMetrics::boundingSize(statusLabel_->text(), statusLabel_->font(), nameWidth).height;
  // The text's height is cut where the date begins: in a row 100 high the status starts at 42 and
  // the date at 80, which leaves at most 38. A cell created with height 0 has them at -8 and -20,
  // and the outer max turns that -12 into 0.
  statusLabel_->setFrame(plat::Rect{nameX, statusY, nameWidth,
                                    std::max(0.0, std::min(needed, dateLabel_->frame().y() - statusY))});
}

// Status 2 is tested first, so it wins even when the record has a delivery description. Otherwise
// an empty description gives the waiting text, and any other is appended to the localized prefix.
std::string LTUserRecordCell::statusText(const LTLotteryRecord& record) {
  if (record.status == 2) return LTUtil::localizedString(kAlreadyGetKey);
  if (zxu_stringIsEmpty(record.receiveDescription)) return LTUtil::localizedString(kWaitForSendKey);
  return LTUtil::localizedString(kToBeDeliveredKey) + record.receiveDescription;
}

void LTUserRecordCell::setRecord(const LTLotteryRecord& record) {
  lt_ui::loadPicture(prizeImageView_, record.imageFileId, 80);
  prizeNameLabel_->setText(record.prizeName);
  statusLabel_->setText(statusText(record));
  dateLabel_->setText(lt_ui::timeOrDay(record.recordTime));
  // The status frame was measured for the former text, which matters when the table reuses the
  // cell.
  setNeedsLayout();
}
