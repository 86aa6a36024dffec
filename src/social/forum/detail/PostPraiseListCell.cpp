/*
 * Draws one praise from a CmtIrtInterAction: the avatar and name are looked up by user id, the
 * time comes from the praise itself. The constructor fixes only the avatar's frame; the labels get
 * theirs in layOut, which depends on their texts. drawCellWithData therefore lays out at once and
 * again when the name arrives.
 */
#include "social/forum/detail/PostPraiseListCell.h"

#include <algorithm>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Shared.h"
#include "platform/ui/TextMetrics.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace {

std::shared_ptr<plat::Label> rowLabel(double size, const char* colorKey) {
  auto label = std::make_shared<plat::Label>();
  label->setFont(plat::Font::systemFont(size));
  // Without a colour for the key the label keeps its default text colour.
  if (const auto color = ForumComponentHelper::colorWithKey(colorKey)) label->setTextColor(*color);
  label->setBackgroundColor(plat::Color::clearColor());
  label->setTextAlignment(plat::TextAlignment::Left);
  return label;
}

}  // namespace

PostPraiseListCell::PostPraiseListCell(Style style, std::string reuseIdentifier)
    : plat::TableViewCell(style, std::move(reuseIdentifier)),
      avatarImageView_(std::make_shared<plat::ImageView>(plat::Rect{10, 18, 40, 40})),
      nameLabel_(rowLabel(15, "forum_postpraiselistcell_namelabel")),
      timeLabel_(rowLabel(10, "forum_postpraiselistcell_timelabel")) {
  avatarImageView_->setUserInteractionEnabled(true);
  // The avatar takes its tap and does nothing with it: the list only shows.
  auto tap = std::make_shared<plat::TapGestureRecognizer>();
  tap->addTarget([](plat::GestureRecognizer&) {});
  avatarImageView_->addGestureRecognizer(tap);
  contentView()->addSubview(avatarImageView_);
  contentView()->addSubview(nameLabel_);
  contentView()->addSubview(timeLabel_);
}

void PostPraiseListCell::drawCellWithData(const CmtIrtInterAction& praise, plat::IndexPath /*indexPath*/) {
  praiseInfo_ = praise;
  if (const auto color = ForumComponentHelper::colorWithKey(kBackgroundColorKey)) setBackgroundColor(*color);
  UCUserInterface::setAvatarWithUid(avatarImageView_, praise.userID,
                                    ForumComponentHelper::imageNamed(kAvatarPlaceholder));
  timeLabel_->setText(ForumPostProgress::convertToTimeStringFromTimeInterval(praise.operationTime));
  // The name arrives later; the row is laid out again when it does.
  std::weak_ptr<PostPraiseListCell> weak = plat::shared(this);
  // The callback holds the row weakly, so a pending name doesn't keep it alive. It measures
  // whatever text the label has at that moment.
  UCUserInterface::setTextWithUid(nameLabel_, praise.userID, std::nullopt,
                                  [weak](const std::shared_ptr<UCUser>&, const plat::Error&) {
                                    if (const auto self = weak.lock()) self->layOut();
                                  });
  layOut();
}

// The time is placed first because the name's room ends 4 before it. On a screen 320 wide with a
// time 40 wide, the time starts at 263; the avatar ends at 50, so the name starts at 56 with room
// for 203 and ends at 259 at most. The font sizes 10 and 15 must match those given to the labels
// in the constructor, or the measured widths are wrong.
void PostPraiseListCell::layOut() {
  const double screenWidth = plat::Screen::main().bounds().size.width;
  const double timeWidth = plat::TextMetrics::width(timeLabel_->text(), plat::Font::systemFont(10));
  timeLabel_->setFrame({screenWidth - 17 - timeWidth, 23, timeWidth, 12});
  const double avatarRight = avatarImageView_->frame().maxX();
  const double room = (timeLabel_->frame().x() - 4) - avatarRight - 6;
  const double nameWidth = plat::TextMetrics::width(nameLabel_->text(), plat::Font::systemFont(15));
  nameLabel_->setFrame({avatarRight + 6, 31, std::min(nameWidth, room), 16});
}
