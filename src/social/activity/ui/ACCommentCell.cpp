/*
 * Lays out one comment row and fills it again for each comment it is given. The constructor builds
 * the views once at fixed places; setupValue then sizes the text, moves the time below it and
 * starts loading the name and avatar. The row height is computed separately from the same font and
 * width, so the two must change together. The author's id kept in the cell links the parts: it is
 * what a tap reports and what a late name is checked against.
 */
#include "social/activity/ui/ACCommentCell.h"

#include <algorithm>

#include "platform/base/DateFormatter.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "social/activity/sdk/ActivityManager.h"
#include "social/activity/ui/ActivityComponentHelper.h"
#include "social/activity/ui/ActivityViews.h"
#include "social/activity/ui/NSDate+PrettyDate.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace {
using activity_views::rect;
}  // namespace

ACCommentCell::ACCommentCell(Style style, std::string reuseIdentifier)
    : plat::TableViewCell(style, std::move(reuseIdentifier)) {
  const double w = activity_views::screenWidth();
  avatarView_ = std::make_shared<plat::ImageView>(rect(12, 5, 40, 40));
  avatarView_->setContentMode(plat::ContentMode::ScaleAspectFill);
  // Half of the 40-point side, which makes the square a circle; clipping is needed because an
  // aspect-filled picture can reach past its frame.
  avatarView_->layer().setCornerRadius(20);
  avatarView_->setClipsToBounds(true);
  contentView()->addSubview(avatarView_);
  // Added after the avatar, so it lies above it and takes the touch. It spans 55 by 50 from the
  // corner, a larger target than the picture.
  avatarControl_ = std::make_shared<plat::Control>(rect(0, 0, 55, 50));
  // Captures plain this: a shared_ptr to the cell cannot be had in a constructor, and holding one
  // in the cell's own control would make a cycle.
  avatarControl_->addTarget([this](plat::Control&) { onTapAvatar(); }, plat::kTouchUpInside);
  contentView()->addSubview(avatarControl_);
  nameLabel_ = activity_views::label(rect(60, 6, 200, 22), 12, "activity_commentcell_namelabel");
  contentView()->addSubview(nameLabel_);
  contentLabel_ = activity_views::label(rect(60, kContentTop, w - 81, kMinContentHeight), 12,
                                        "activity_commentcell_contentlabel");
  contentLabel_->setNumberOfLines(0);
  contentLabel_->setLineBreakMode(plat::LineBreakMode::CharWrap);
  contentView()->addSubview(contentLabel_);
  timeLabel_ = activity_views::label(rect(60, contentLabel_->frame().maxY(), w - 81, 19), 10,
                                     "activity_commentcell_timelabel");
  contentView()->addSubview(timeLabel_);
}

plat::Size ACCommentCell::sizeWithFont(const std::optional<plat::Font>& font, double width,
                                       const std::string& text) {
  return plat::TextMetrics::boundingSize(text, font.value_or(plat::Font::systemFont(12)), width, 0,
                                         plat::LineBreakMode::WordWrap);
}

// The 47 is the text's top of 27, the time label's 19 and 1 spare point. Both branches meet at the
// minimum: a height of 14 gives 61, and 30 gives 77.
double ACCommentCell::getCellHeightWithString(const std::string& text) const {
  const double h = sizeWithFont(contentLabel_->font(), contentLabel_->frame().width(), text).height;
  return h < kMinContentHeight ? 61 : h + 47;
}

void ACCommentCell::setupValue(const CmtIrtComment& comment) {
  const std::string content = comment.commentContent.value_or("");
  const double h = sizeWithFont(contentLabel_->font(), contentLabel_->frame().width(), content).height;
  plat::Rect frame = contentLabel_->frame();
  // With a text 30 high the label spans 27 to 57 and the time starts at 57; an empty text still
  // takes 14.
  frame.size.height = std::max(h, kMinContentHeight);
  contentLabel_->setFrame(frame);
  plat::Rect time = timeLabel_->frame();
  time.origin.y = frame.maxY();
  timeLabel_->setFrame(time);
  contentLabel_->setText(content);

  const std::string when = comment.operationTime.value_or("");
  plat::DateFormatter wire(kTimePattern);
  // Fixed locale and calendar keep the device's own settings from changing how the text is parsed.
  // A text that does not parse is shown as it came.
  wire.setLocaleIdentifier("en_US_POSIX@calendar=gregorian");
  const auto date = wire.dateFromString(when);
  timeLabel_->setText(date ? prettyDate(*date) : when);

  const std::uint64_t author = comment.userID;
  if (UCManager::isAuthenticated()) {
    UCUserInterface::setTextWithUid(nameLabel_, author);
  } else {
    // The row may show another comment by the time the name arrives.
    const std::weak_ptr<ACCommentCell> weak = std::static_pointer_cast<ACCommentCell>(shared_from_this());
    ActivityManager::getNickNameWithUid(
        author,
        [weak, author](const std::string& name) {
          auto cell = weak.lock();
          // A name asked for author 7 is ignored once the cell shows author 9, but accepted for
          // another comment by 7.
          if (!cell || cell->uid_ != static_cast<std::int64_t>(author)) return;
          cell->nameLabel_->setText(name.empty() ? std::to_string(author) : name);
        },
        nullptr);
  }
  uid_ = static_cast<std::int64_t>(author);
  UCUserInterface::setAvatarWithUid(avatarView_, author,
                                    ActivityComponentHelper::imageNamed("icon_myself_press.png"));
}

void ACCommentCell::onTapAvatar() {
  if (onTapAvatarBlock) onTapAvatarBlock(plat::Value(), uid_);
}
