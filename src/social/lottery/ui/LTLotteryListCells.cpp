/*
 * Builds the list's rows from subviews at fixed offsets: constructors make the views, setters fill
 * them, and layoutSubviews places them from the current bounds. In a prize row the frames depend
 * on each other: the picture box hangs below the name label, and the winner lines run from the box
 * to the label's right edge. Taps go from a button through onMore or onTry to a delegate that is
 * held weakly and may be gone.
 */
#include "social/lottery/ui/LTLotteryListCells.h"

#include "foundation/categories/ZXUImageColor.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "social/lottery/ui/LTUtil.h"
#include "social/lottery/ui/LTViewSupport.h"
#include "usercenter/sdk/UCECircleAvatarView.h"

namespace {

// Indexed by rank - 1, so the order must stay first, second, third.
constexpr const char* kMedals[] = {"lott_first_prize.png", "lott_second_prize.png", "lott_third_prize.png"};

// Measures with the label's own font, so the font must be set before this is called.
double textWidth(const plat::Label& label) {
  return plat::TextMetrics::width(label.text(), label.font());
}

}  // namespace

// --- header

LTLotteryListHeaderCell::LTLotteryListHeaderCell(const plat::Rect& frame, std::string reuseIdentifier)
    : LTBaseCell(frame, std::move(reuseIdentifier)) {
  rankImageView_ = std::make_shared<plat::ImageView>(plat::Rect{12, 16, 19, 13});
  addSubview(rankImageView_);
  // Both labels start with width 0; placeLabels gives them their real width once they have text.
  rankLabel_ =
      lt_ui::label(plat::Rect{rankImageView_->frame().maxX() + 6, 12, 0, 21}, 14, "lottery_list_rank");
  addSubview(rankLabel_);
  countLabel_ =
      lt_ui::label(plat::Rect{rankLabel_->frame().maxX(), 12, 0, 21}, 14, "lottery_list_personCount");
  addSubview(countLabel_);
  moreButton_ = std::make_shared<plat::Button>(plat::Rect{}, plat::Button::Type::Custom);
  moreButton_->setTitle(LTUtil::localizedString(kMoreKey), plat::kStateNormal);
  moreButton_->titleLabel()->setFont(plat::Font::systemFont(14));
  moreButton_->setTitleColor(lt_ui::color("lottery_list_button_more_nomal"), plat::kStateNormal);
  moreButton_->setTitleColor(lt_ui::color("lottery_list_button_more_click"), plat::kStateHighlighted);
  moreButton_->setBackgroundImage(LTUtil::imageNamed("lott_more_normal.png").stretchableImage(5, 5),
                                  plat::kStateNormal);
  moreButton_->setBackgroundImage(LTUtil::imageNamed("lott_more_click.png").stretchableImage(5, 5),
                                  plat::kStateHighlighted);
  // The closure holds a bare pointer to the cell, so the button must not report a tap after the
  // cell is gone. A shared pointer would make the cell and its button keep each other alive.
  moreButton_->addTarget([this](plat::Control&) { onMore(); }, plat::kTouchUpInside);
  addSubview(moreButton_);
  // Gives the more button its first frame; the call comes last because layoutSubviews uses
  // moreButton_ unchecked.
  layoutSubviews();
}

void LTLotteryListHeaderCell::layoutSubviews() {
  LTBaseCell::layoutSubviews();
  const plat::Rect b = bounds();
  // Ten points from the right edge and centred: a cell of 320 by 40 puts the button at x 250, y
  // 6.5.
  moreButton_->setFrame(plat::Rect{b.width() - 10 - 60, (b.height() - 27) / 2, 60, 27});
}

// Runs after every change of text or medal, since the count starts where the rank text ends. With
// a medal the rank starts at 12 + 19 + 6 = 37, without one at 12; a rank text 40 wide then puts
// the count at 77 or 52.
void LTLotteryListHeaderCell::placeLabels() {
  const double x = rankImageView_->isHidden() ? 12 : rankImageView_->frame().maxX() + 6;
  rankLabel_->setFrame(plat::Rect{x, 12, textWidth(*rankLabel_), 21});
  countLabel_->setFrame(
      plat::Rect{rankLabel_->frame().maxX(), rankLabel_->frame().y(), textWidth(*countLabel_), 21});
}

void LTLotteryListHeaderCell::setRank(std::uint64_t rank) {
  rank_ = rank;
  // The lower bound matters as much as the upper: the rank is unsigned, so rank 0 would turn rank
  // - 1 into a huge index.
  const bool medal = rank >= 1 && rank <= 3;
  rankImageView_->setHidden(!medal);
  if (medal) rankImageView_->setImage(LTUtil::imageNamed(kMedals[rank - 1]));
  rankLabel_->setText(LTUtil::decodeRankToString(rank));
  placeLabels();
}

void LTLotteryListHeaderCell::setRecordCount(std::uint64_t count) {
  // Without any winner there is no further list to open, so the button goes while the count text
  // stays.
  moreButton_->setHidden(count == 0);
  countLabel_->setText(LTUtil::decodePersonCountToString(count));
  placeLabels();
}

void LTLotteryListHeaderCell::onMore() {
  // lock() yields a shared pointer that keeps the delegate alive during the call; if it is gone,
  // the tap does nothing.
  if (const auto target = delegate_.lock()) target->onMoreAction(rank_);
}

// --- winner line

LTLotteryListRecordView::LTLotteryListRecordView(plat::Rect frame) : plat::View(frame) {
  avatarImageView_ = lt_ui::recordAvatar();
  addSubview(avatarImageView_);
  dateLabel_ = lt_ui::label({}, 12, "lottery_list_marquee_date", plat::TextAlignment::Right);
  addSubview(dateLabel_);
  nameLabel_ = lt_ui::label({}, 12, "lottery_list_marquee_userName", plat::TextAlignment::Center);
  addSubview(nameLabel_);
  layoutSubviews();
}

void LTLotteryListRecordView::layoutSubviews() {
  const plat::Rect b = bounds();
  avatarImageView_->setFrame(plat::Rect{0, (b.height() - 24) / 2, 24, 24});
  dateLabel_->setFrame(plat::Rect{b.width() - 40, (b.height() - 24) / 2, 40, 24});
  const double nameX = avatarImageView_->frame().maxX() + 10;
  nameLabel_->setFrame(
      plat::Rect{nameX, (b.height() - 24) / 2, std::max(0.0, dateLabel_->frame().x() - 10 - nameX), 24});
}

void LTLotteryListRecordView::setRecord(const LTLotteryRecord& record) {
  lt_ui::showRecord(*avatarImageView_, nameLabel_, *dateLabel_, record);
}

// --- prize row

LTLotteryListCell::LTLotteryListCell(const plat::Rect& frame, std::string reuseIdentifier)
    : LTBaseCell(frame, std::move(reuseIdentifier)) {
  prizeNameLabel_ = lt_ui::label({}, 14, "lottery_list_prizeName");
  addSubview(prizeNameLabel_);
  prizeBgView_ = std::make_shared<plat::View>();
  prizeBgView_->setBackgroundColor(plat::Color::clearColor());
  prizeBgView_->layer().setBorderWidth(1);
  prizeBgView_->layer().setBorderColor(plat::Color::lightGrayColor());
  addSubview(prizeBgView_);
  // 5 + 41 + 5 fills the 51-point box of layoutSubviews, so the picture has an even margin inside
  // the border.
  prizeImageView_ = std::make_shared<plat::ImageView>(plat::Rect{5, 5, 41, 41});
  prizeImageView_->setContentMode(plat::ContentMode::ScaleAspectFit);
  prizeBgView_->addSubview(prizeImageView_);
  layoutSubviews();
}

void LTLotteryListCell::layoutSubviews() {
  LTBaseCell::layoutSubviews();
  const plat::Rect b = bounds();
  // The name label comes first, then the box, then the winner lines, because each step reads
  // frames set by the one before. At width 320 the label ends at x 310 and the box covers y 23 to
  // 74.
  prizeNameLabel_->setFrame(plat::Rect{12, 0, std::max(0.0, b.width() - 10 - 12), 18});
  prizeBgView_->setFrame(plat::Rect{12, prizeNameLabel_->frame().maxY() + 5, 51, 51});
  // Uses the members, not recordView1() and recordView2(), which would create the missing lines
  // and add subviews in the middle of a layout.
  if (recordView1_) recordView1_->setFrame(recordFrame(0));
  if (recordView2_) recordView2_->setFrame(recordFrame(1));
}

plat::Rect LTLotteryListCell::recordFrame(int line) const {
  const double x = prizeBgView_->frame().maxX() + 20;
  const double y = prizeBgView_->frame().y() + (line == 0 ? 0 : 24 + 3);
  return plat::Rect{x, y, std::max(0.0, prizeNameLabel_->frame().maxX() - x), 24};
}

const std::shared_ptr<LTLotteryListRecordView>& LTLotteryListCell::recordView1() {
  if (!recordView1_) {
    // The constructor has already laid out label and box, so a line made at any later time gets
    // its right place at once.
    recordView1_ = std::make_shared<LTLotteryListRecordView>(recordFrame(0));
    addSubview(recordView1_);
  }
  return recordView1_;
}

const std::shared_ptr<LTLotteryListRecordView>& LTLotteryListCell::recordView2() {
  if (!recordView2_) {
    recordView2_ = std::make_shared<LTLotteryListRecordView>(recordFrame(1));
    addSubview(recordView2_);
  }
  return recordView2_;
}

void LTLotteryListCell::setRecords(LTRecordArray records) {
  // Compares pointers, not contents: a changed list must arrive as a new array to be shown, and an
  // equal copy is simply shown again. Null goes on and counts as no records.
  if (records && records == records_) return;
  records_ = std::move(records);
  const std::size_t count = records_ ? records_->size() : 0;
  if (count >= 1) recordView1()->setRecord((*records_)[0]);
  if (count >= 2) {
    recordView2()->setRecord((*records_)[1]);
    // The line may have been hidden when this reused cell showed a prize with a single winner.
    recordView2_->setHidden(false);
  } else if (recordView2_) {
    // The line is kept for the next prize with two winners, and is not created just to be hidden.
    recordView2_->setHidden(true);
  }
}

// --- prize row without winners

LTLotteryListNoRecordCell::LTLotteryListNoRecordCell(const plat::Rect& frame, std::string reuseIdentifier)
    : LTLotteryListCell(frame, std::move(reuseIdentifier)) {
  prizeNameLabel()->setTextColor(lt_ui::color("lottery_list_prizeName_noRecord"));
  tryButton_ = std::make_shared<plat::Button>(plat::Rect{}, plat::Button::Type::Custom);
  tryButton_->setTitle(LTUtil::localizedString(kTryKey), plat::kStateNormal);
  tryButton_->setTitleColor(lt_ui::color("lottery_list_button_try"), plat::kStateNormal);
  tryButton_->titleLabel()->setFont(plat::Font::systemFont(12));
  tryButton_->setBackgroundImage(LTUtil::imageNamed("lottery_orange_normal_button.png"), plat::kStateNormal);
  tryButton_->setBackgroundImage(LTUtil::imageNamed("lottery_orange_highlight_button.png"),
                                 plat::kStateHighlighted);
  tryButton_->addTarget([this](plat::Control&) { onTry(); }, plat::kTouchUpInside);
  addSubview(tryButton_);
  noRecordLabel_ = lt_ui::label({}, 12, "lottery_list_noRecord_tip");
  noRecordLabel_->setText(LTUtil::localizedString(kTipKey));
  addSubview(noRecordLabel_);
  // The base constructor ran only its own layoutSubviews, so the button and the tip get their
  // first frames here.
  layoutSubviews();
}

void LTLotteryListNoRecordCell::layoutSubviews() {
  LTLotteryListCell::layoutSubviews();
  if (!tryButton_) return;  // the base lays out first, while this row is still being made
  const plat::Rect picture = prizeBgView()->frame();
  // The box's middle is y 48.5, and half of the button's height is 13.5, so it starts at y 35. At
  // width 320 its x is 250, and the tip gets 250 - 5 - 83 = 162 points between box and button.
  tryButton_->setFrame(plat::Rect{prizeNameLabel()->frame().maxX() - 60, picture.midY() - 13.5, 60, 27});
  const double x = picture.maxX() + 20;
  noRecordLabel_->setFrame(
      plat::Rect{x, picture.y(), std::max(0.0, tryButton_->frame().x() - 5 - x), picture.height()});
}

void LTLotteryListNoRecordCell::onTry() {
  if (const auto target = delegate_.lock()) target->onTryAction();
}
