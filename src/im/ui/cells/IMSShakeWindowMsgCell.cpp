/*
 * Shows a shake-window nudge as an icon with one line of text beside it. The row height depends on
 * the chat font alone, and willShowMessage derives the bubble's height from that same row height,
 * so the two stay in step. Text, colours, icon and offsets are chosen anew on each show, because a
 * reused cell may change sides.
 */
#include "im/ui/cells/IMSShakeWindowMsgCell.h"

#include <cmath>
#include <map>
#include <mutex>

#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/TextMetrics.h"

namespace {

bool hasChatBackground() {
  return !IMBundleManager::imageNamed("config_chat_bg.png").isEmpty();
}

}  // namespace

IMSShakeWindowMsgCell::IMSShakeWindowMsgCell(Style style, std::string reuseIdentifier)
    : MessageCell(style, std::move(reuseIdentifier)) {
  const auto& bubble = chatContentView()->longPressView();
  shakeWindowIcon_ = std::make_shared<plat::ImageView>();
  shakeWindowIcon_->setSize({kIconSide, kIconSide});
  // Only a starting value; willShowMessage sets it again for the message's side.
  iconLeft_ = hasChatBackground() ? 17 : 20;
  bubble->addSubview(shakeWindowIcon_);
  shakeWindowTextLabel_ = std::make_shared<plat::Label>();
  shakeWindowTextLabel_->setFont(plat::Font::systemFont(IMBundleManager::getChatFontSize()));
  shakeWindowTextLabel_->setTextColor(
      IMBundleManager::skinColor("chat_shake_me_color").value_or(IMBundleManager::colorWithKey("color_7")));
  bubble->addSubview(shakeWindowTextLabel_);
}

// The map is shared by all cells, and the lock lets the height be asked for from several threads
// at once.
double IMSShakeWindowMsgCell::lineHeightForSize(int size) {
  static std::mutex mutex;
  static std::map<int, double> cache;
  std::lock_guard lock(mutex);
  const auto found = cache.find(size);
  if (found != cache.end()) return found->second;
  const double height = std::ceil(plat::Font::systemFont(size).lineHeight());
  cache.emplace(size, height);
  return height;
}

double IMSShakeWindowMsgCell::cellHeightForMsg(const IMSMessage::Ptr& /*message*/) {
  // The cast drops a fraction of the font size: 16.5 is measured as 16.
  const double line = lineHeightForSize(static_cast<int>(IMBundleManager::getChatFontSize()));
  // The 48 is the icon's 28 plus the same 20 of margin, so the taller of icon and text decides: a
  // line of 20 gives a row of 68, a line of 30 one of 70.
  const double inner = line < 28 ? 48 : line + 20;
  return inner > 40 ? inner + 20 : 60;
}

void IMSShakeWindowMsgCell::willShowMessage(const IMSMessage::Ptr& message) {
  const bool own = isOwnLayout();
  shakeWindowTextLabel_->setTextColor(own ? IMBundleManager::skinColor("chat_shake_me_color")
                                                .value_or(IMBundleManager::colorWithKey("color_7"))
                                          : IMBundleManager::skinColor("chat_shake_other_color")
                                                .value_or(IMBundleManager::colorWithKey("color_1")));
  shakeWindowTextLabel_->setText(IMBundleManager::localizedText(
      own ? "MessageViewController_ShakeWindowText_Me" : "MessageViewController_ShakeWindowText_Other"));
  // With a chat background the icon stands at 17 on the user's own side and at 13 on the other;
  // without one it stands at 20 on both.
  iconLeft_ = hasChatBackground() ? (own ? 17 : 13) : 20;
  shakeWindowIcon_->setImage(
      IMBundleManager::imageNamed(own ? "chat_icon_shake_me.png" : "chat_icon_shake_other.png"));

  const plat::Font font = shakeWindowTextLabel_->font();
  // One line, cut where 40 points of height end.
  const double textWidth = plat::TextMetrics::boundingSize(shakeWindowTextLabel_->text(), font, 0, 1,
                                                           plat::LineBreakMode::TruncateTail)
                               .width;
  // For a text 60 wide the bubble is 133 wide. With the icon at 17 the label starts at 17 + 28 +
  // 10 = 55 and ends at 115, leaving 18 points on the right. The 20 taken off the height are those
  // cellHeightForMsg adds around the bubble.
  const plat::Size bubble{textWidth + 38 + 35, cellHeightForMsg(message) - 20};
  chatContentView()->longPressView()->setSize(bubble);
  shakeWindowIcon_->setFrame({{iconLeft_, (bubble.height - kIconSide) / 2}, {kIconSide, kIconSide}});
  const double labelLeft = iconLeft_ + kIconSide + 10;
  const double labelHeight = std::min(40.0, font.lineHeight());
  shakeWindowTextLabel_->setFrame(
      {{labelLeft, (bubble.height - labelHeight) / 2},
       {std::max(0.0, std::min(textWidth, bubble.width - labelLeft)), labelHeight}});
}
