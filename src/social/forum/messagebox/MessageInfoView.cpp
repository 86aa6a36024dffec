/*
 * Lays out and fills the row that names who acted and when. The constructor builds the subviews
 * with provisional frames; drawCellHeightWithSectionSummary then stores the record's user and
 * section, fills the avatar, name and time, and computes the widths from the texts. The stored
 * user and section are what the two tap handlers later pass to the callbacks, so a tap reports the
 * row as last drawn.
 */
#include "social/forum/messagebox/MessageInfoView.h"

#include <algorithm>

#include "platform/ui/Color.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PictureSources.h"
#include "platform/ui/TextMetrics.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace {

// Looks the colour up in the skin first; the fallback keeps the key so that it stays tied to the
// same skin entry.
plat::Color skinColor(const std::string& key, plat::Color fallback) {
  return ForumComponentHelper::colorWithKey(key).value_or(fallback.withKey(key));
}

}  // namespace

// The name and time labels start with the same frame; drawing moves the time to the right edge and
// sizes the name to fit before it.
MessageInfoView::MessageInfoView(plat::Rect frame)
    : plat::View(frame),
      avatarView_(std::make_shared<plat::ImageView>(plat::Rect{10, 10, 45, 45})),
      userNameLabel_(std::make_shared<plat::Label>(plat::Rect{65, 10, 45, 20})),
      timeLabel_(std::make_shared<plat::Label>(plat::Rect{65, 10, 45, 20})),
      groupNameButton_(std::make_shared<plat::Button>(plat::Rect{65, 35, frame.width() - 75, 20})) {
  plat::PictureSources::showPlaceholder(*avatarView_, ForumComponentHelper::imageNamed(kAvatarPlaceholder));
  avatarView_->setUserInteractionEnabled(true);
  // The handler holds a plain this: the row owns the avatar, which holds the recognizer, so a
  // shared pointer back would be a cycle, and none can be obtained inside a constructor anyway.
  // The avatar must therefore not be left tappable after the row is gone.
  auto tap =
      std::make_shared<plat::TapGestureRecognizer>([this](plat::GestureRecognizer&) { tapOnAvatarView(); });
  tap->setNumberOfTapsRequired(1);
  tap->setNumberOfTouchesRequired(1);
  avatarView_->addGestureRecognizer(tap);
  addSubview(avatarView_);

  userNameLabel_->setBackgroundColor(plat::Color::clearColor());
  userNameLabel_->setFont(plat::Font::systemFont(18));
  userNameLabel_->setTextColor(skinColor(kNameColorKey, plat::Color::blackColor()));
  addSubview(userNameLabel_);

  groupNameButton_->setContentHorizontalAlignment(plat::ContentHorizontalAlignment::Left);
  groupNameButton_->titleLabel()->setLineBreakMode(plat::LineBreakMode::TruncateTail);
  groupNameButton_->titleLabel()->setFont(plat::Font::systemFont(14));
  groupNameButton_->setTitleColor(skinColor(kSectionColorKey, plat::Color::grayColor()));
  groupNameButton_->addTarget([this](plat::Control&) { groupButtonClick(); }, plat::kTouchUpInside);
  addSubview(groupNameButton_);

  timeLabel_->setBackgroundColor(plat::Color::clearColor());
  timeLabel_->setFont(plat::Font::systemFont(12));
  timeLabel_->setTextColor(skinColor(kTimeColorKey, plat::Color::grayColor()));
  addSubview(timeLabel_);
}

double MessageInfoView::calculateStrWidthWithStr(const std::string& text, plat::Size size,
                                                 const plat::Font& font) {
  // Only the width of the size is passed on as a limit, and the row passes 0 for no limit.
  return plat::TextMetrics::boundingSize(text, font, size.width, 0, plat::LineBreakMode::WordWrap).width;
}

void MessageInfoView::drawCellHeightWithSectionSummary(const std::optional<ForumSectionSummary>& summary,
                                                       std::uint64_t userID,
                                                       const std::optional<std::string>& time) {
  // Stored even when empty or 0, so a reused row cannot report the previous record's section or
  // user on a tap.
  forumSectionSummary_ = summary;
  userID_ = userID;
  if (userID != 0) {
    UCUserInterface::setAvatarWithUid(avatarView_, userID,
                                      ForumComponentHelper::imageNamed(kAvatarPlaceholder));
    avatarView_->layer().setCornerRadius(2);
    avatarView_->setClipsToBounds(true);
  } else {
    // A reused row must not keep the previous user's face.
    UCUserInterface::cancelCurrentUidAvatarLoad(avatarView_);
    // The pending load is cancelled first, since a late picture could otherwise replace this
    // placeholder.
    plat::PictureSources::showPlaceholder(*avatarView_, ForumComponentHelper::imageNamed(kAvatarPlaceholder));
  }
  UCUserInterface::setTextWithUid(userNameLabel_, userID);

  auto sectionFrame = groupNameButton_->frame();
  const double title =
      plat::TextMetrics::width(groupNameButton_->currentTitle(), groupNameButton_->titleLabel()->font());
  // The cap leaves 10 free at the right: in a row 310 wide with the name at 65, a longer title is
  // cut to 235 and truncated at its tail.
  sectionFrame.size.width = std::min(title, frame().width() - userNameLabel_->frame().x() - 10);
  groupNameButton_->setFrame(sectionFrame);

  // The order matters from here on: the time text is set, then measured, then placed, and the
  // name's width follows from the time's position.
  timeLabel_->setText(ForumPostProgress::convertToTimeStringFromTimeInterval(time));
  // One line of unlimited width at the label's height.
  const double w =
      calculateStrWidthWithStr(timeLabel_->text(), {0, timeLabel_->frame().height()}, timeLabel_->font()) +
      kTimePadding;
  auto timeFrame = timeLabel_->frame();
  // Example: in a row 310 wide a time text of 50 gives w = 60, so the label runs from 250 to 310
  // and the name, starting at 65, becomes 185 wide.
  timeLabel_->setFrame({frame().width() - w, timeFrame.y(), w, timeFrame.height()});

  auto nameFrame = userNameLabel_->frame();
  nameFrame.size.width = timeLabel_->frame().x() - nameFrame.x();
  userNameLabel_->setFrame(nameFrame);
}

void MessageInfoView::tapOnAvatarView() {
  // The id is passed on unchecked, so the callback gets 0 for a row drawn without a user or not
  // drawn yet.
  if (jumpToUserBlock_) jumpToUserBlock_(userID_);
}

void MessageInfoView::groupButtonClick() {
  if (!jumpToGroupBlock_) return;
  const auto& summary = forumSectionSummary_;
  // A missing section, uuid or name becomes an empty string and the callback still runs, so the
  // receiver has to expect empty values.
  jumpToGroupBlock_(summary ? summary->uuid.value_or("") : "", summary ? summary->name.value_or("") : "");
}
