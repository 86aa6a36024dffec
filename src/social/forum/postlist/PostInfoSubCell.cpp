/*
 * Fills a post row's header from either a server post or a post still being sent. Both draws first
 * clear the old content, then set the time label's text, color and tap state, and finally load the
 * avatar and name through one shared step. The time label has two roles, showing a relative time
 * or a sending state, so each draw sets all of its properties again instead of relying on what the
 * previous one left. Taps go out through optional blocks.
 */
#include "social/forum/postlist/PostInfoSubCell.h"

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Shared.h"
#include "platform/ui/TextMetrics.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace {

plat::Color textColor() {
  return ForumComponentHelper::colorWithKey(PostInfoSubCell::kTextColorKey)
      .value_or(plat::Color::grayColor().withKey(PostInfoSubCell::kTextColorKey));
}

// Line breaks are removed, not replaced by spaces, so "Ann\r\nLee" becomes "AnnLee" and stays on
// one line.
std::string withoutLineBreaks(std::string text) {
  std::erase(text, '\r');
  std::erase(text, '\n');
  return text;
}

std::shared_ptr<plat::TapGestureRecognizer> oneTap(std::function<void()> action) {
  auto tap = std::make_shared<plat::TapGestureRecognizer>(
      [action = std::move(action)](plat::GestureRecognizer&) { action(); });
  tap->setNumberOfTapsRequired(1);
  tap->setNumberOfTouchesRequired(1);
  return tap;
}

// Changes the width only; the origin and height set at construction stay.
void resize(plat::View& view, double width) {
  auto frame = view.frame();
  frame.size.width = width;
  view.setFrame(frame);
}

}  // namespace

// For a 306 by 48 frame the avatar ends at 48, the name runs from 57 to 297 and so keeps 9 points
// free on the right, and the time label is 18 points high, filling the rest below y = 30.
PostInfoSubCell::PostInfoSubCell(plat::Rect frame)
    : plat::View(frame),
      avatarView_(std::make_shared<plat::ImageView>(plat::Rect{9, 9, 39, 39})),
      nameLabel_(std::make_shared<plat::Label>(plat::Rect{57, 10, frame.width() - 66, 20})),
      timeLabel_(std::make_shared<plat::Label>(plat::Rect{57, 30, 72, frame.height() - 30})),
      deleteLabel_(std::make_shared<plat::Label>()) {
  setBackgroundColor(plat::Color::clearColor());

  avatarView_->setImage(ForumComponentHelper::imageNamed(kAvatarInitialImage));
  avatarView_->setUserInteractionEnabled(true);
  // The recognizers live in their views, which this view owns: `this` outlives them.
  avatarView_->addGestureRecognizer(oneTap([this] { tapOnAvatarViewOrNameLabel(); }));
  addSubview(avatarView_);

  nameLabel_->setBackgroundColor(plat::Color::clearColor());
  nameLabel_->setFont(plat::Font::systemFont(kNameFontSize));
  addSubview(nameLabel_);

  timeLabel_->setBackgroundColor(plat::Color::clearColor());
  timeLabel_->setFont(plat::Font::systemFont(kTimeFontSize));
  timeLabel_->setTextColor(textColor());
  timeLabel_->setUserInteractionEnabled(true);
  timeLabel_->addGestureRecognizer(oneTap([this] { tapOnTimeLabel(); }));
  addSubview(timeLabel_);

  const auto time = timeLabel_->frame();
  deleteLabel_->setFrame({time.maxX() + 12, time.y(), 60, time.height()});
  deleteLabel_->setFont(plat::Font::systemFont(kTimeFontSize));
  deleteLabel_->setTextColor(textColor());
  deleteLabel_->setTextAlignment(plat::TextAlignment::Left);
  deleteLabel_->setUserInteractionEnabled(true);
  deleteLabel_->addGestureRecognizer(oneTap([this] { tapOnDeleteLabel(); }));
  addSubview(deleteLabel_);
}

// Time texts are measured here too, in the name label's 18 point font, so a 12 point time text
// fits its label with room to spare.
double PostInfoSubCell::getLabelWidthWithText(const std::string& text) const {
  return plat::TextMetrics::boundingSize(text, nameLabel_->font(), 0, 0, plat::LineBreakMode::TruncateTail)
      .width;
}

void PostInfoSubCell::setNameWidth(double width) {
  nameWidth_ = width;
  resize(*nameLabel_, width);
}

// nameWidthNew_ starts at 0, so setNameWidthNew() has to come first; otherwise the name label
// shrinks to no width.
void PostInfoSubCell::resetFrame() {
  resize(*nameLabel_, nameWidthNew_);
}

void PostInfoSubCell::clear() {
  avatarView_->setImage(plat::Image());
  nameLabel_->setText("");
  timeLabel_->setText("");
}

void PostInfoSubCell::sizeTimeLabel() {
  resize(*timeLabel_, getLabelWidthWithText(timeLabel_->text()));
}

void PostInfoSubCell::drawAuthor(std::uint64_t uid, bool isHotPost) {
  UCUserInterface::setAvatarWithUid(avatarView_, uid, ForumComponentHelper::imageNamed(kAvatarPlaceholder));
  // The rounded corners show on the picture only because the view also clips to its bounds.
  avatarView_->layer().setCornerRadius(2);
  avatarView_->setClipsToBounds(true);

  // A late name is cleaned the same way when it arrives (the label keeps its width).
  std::weak_ptr<plat::Label> weakLabel = nameLabel_;
  // The lookup can finish after the row is gone, so its callback holds the label weakly and then
  // does nothing.
  UCUserInterface::setTextWithUid(nameLabel_, uid, std::nullopt,
                                  [weakLabel](const std::shared_ptr<UCUser>&, const plat::Error&) {
                                    if (auto label = weakLabel.lock())
                                      label->setText(withoutLineBreaks(label->text()));
                                  });
  // Cleans whatever text the label already has. This comes before the width is set, because a hot
  // row measures that text.
  nameLabel_->setText(withoutLineBreaks(nameLabel_->text()));
  // A hot row's name label is as wide as its text. Other rows take the remaining width: 306 - 48 -
  // 18 = 240 in a 306 point frame, the same as at construction.
  setNameWidth(isHotPost ? getLabelWidthWithText(nameLabel_->text())
                         : frame().width() - avatarView_->frame().maxX() - 18);
}

void PostInfoSubCell::drawCellWithPostInfo(const std::shared_ptr<UIForumPostInfo>& post, bool isHotPost) {
  clear();
  // Stored even when null, so after a null post the row stays blank and a tap on the avatar
  // reports nobody.
  postInfo_ = post;
  if (!post) return;
  timeLabel_->setText(ForumPostProgress::convertToTimeStringFromTimeInterval(post->postInfo.activeAt));
  // The same view may last have shown a sending post, which leaves the label red or deaf to taps,
  // so both properties are restored here.
  timeLabel_->setTextColor(textColor());
  timeLabel_->setUserInteractionEnabled(true);
  sizeTimeLabel();
  deleteLabel_->setHidden(true);
  drawAuthor(post->postInfo.uid, isHotPost);
}

void PostInfoSubCell::drawCellWithSendingPostInfo(const std::shared_ptr<UIForumSendingPostInfo>& post,
                                                  bool isHotPost) {
  clear();
  if (!post) return;
  // Only a failed post can be resent: while sending is still under way, the label's interaction is
  // switched off and no tap reaches tapOnTimeLabel().
  if (post->isFailed) {
    timeLabel_->setText(ForumComponentHelper::localizedString(kResendKey));
    timeLabel_->setTextColor(plat::Color::redColor());
    timeLabel_->setUserInteractionEnabled(true);
  } else {
    timeLabel_->setText(ForumComponentHelper::localizedString(kSendingKey));
    timeLabel_->setTextColor(textColor());
    timeLabel_->setUserInteractionEnabled(false);
  }
  // Has to follow the text change, since the width is taken from the label's current text.
  sizeTimeLabel();
  deleteLabel_->setHidden(true);
  deleteLabel_->setText(ForumComponentHelper::localizedString(kDeleteFailedKey));
  drawAuthor(post->uid, isHotPost);
}

// This class connects the tap to the avatar only. The uid comes from the last server post passed
// to a draw, and without one nothing happens.
void PostInfoSubCell::tapOnAvatarViewOrNameLabel() {
  if (jumpToUserHome_ && postInfo_) jumpToUserHome_(postInfo_->postInfo.uid);
}

// Does not check the post's state itself; whether a tap gets here depends on the interaction flag
// set by the last draw.
void PostInfoSubCell::tapOnTimeLabel() {
  if (resend_) resend_();
}

void PostInfoSubCell::tapOnDeleteLabel() {
  if (deleteFailedSending_) deleteFailedSending_();
}
