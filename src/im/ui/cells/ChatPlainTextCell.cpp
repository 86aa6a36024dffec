/*
 * Measures a message's text for the row height and later lays the same kind of text out in a label
 * and bubble. cellHeightForMsg and willShowMessage work apart but have to agree on font, width and
 * line breaking, or the bubble would not fit its row. The row is the bubble's height plus 20, so a
 * change to the paddings in one method needs the same change in the other.
 */
#include "im/ui/cells/ChatPlainTextCell.h"

#include <algorithm>
#include <limits>

#include "im/sdk/conversation/IMSCustomMessage.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/SystemMessageDisplayTextUtils.h"
#include "platform/base/Text.h"
#include "platform/ui/TextMetrics.h"

namespace {

// A settled request says how it ended on a line of its own, so it never reads as still open.
std::string systemText(const IMSSystemMessage& message) {
  // The mark stands alone when there is no display text, so no empty first line appears. Measuring
  // and showing both go through here, which keeps the extra line counted in the row height.
  const std::string mark = SystemMessageDisplayTextUtils::settledRequestMark(message);
  const std::string text = SystemMessageDisplayTextUtils::displayTextForSystemMessage(message);
  if (mark.empty()) return text;
  return text.empty() ? mark : text + "\n" + mark;
}

// A message of another kind measures as empty text and so gets the smallest row.
std::string measuredText(const IMSMessage& message) {
  std::string text;
  if (const auto* system = dynamic_cast<const IMSSystemMessage*>(&message)) {
    text = systemText(*system);
  } else if (const auto* custom = dynamic_cast<const IMSCustomMessage*>(&message)) {
    text = custom->customType.value_or("");
  } else if (const auto* plain = dynamic_cast<const IMSTextMessage*>(&message)) {
    text = plain->text;
  }
  plat::text::replaceAll(text, "&nbsp;", " ");
  return text;
}

}  // namespace

ChatPlainTextCell::ChatPlainTextCell(Style style, std::string reuseIdentifier)
    : MessageCell(style, std::move(reuseIdentifier)) {
  auto label = std::make_shared<plat::Label>();
  label->setBackgroundColor(plat::Color::clearColor());
  label->setNumberOfLines(0);
  label->setLineBreakMode(plat::LineBreakMode::CharWrap);
  label->setFont(chatFont());
  label->setTextColor(
      IMBundleManager::skinColor("chat_text_other_color").value_or(IMBundleManager::colorWithKey("color_1")));
  setContentLabel(std::move(label));
}

// Takes the old label out of the bubble first, so two never overlap. Null is accepted and leaves
// the cell without a label; willShowMessage then does nothing.
void ChatPlainTextCell::setContentLabel(std::shared_ptr<plat::Label> label) {
  if (contentLabel_) contentLabel_->removeFromSuperview();
  contentLabel_ = std::move(label);
  if (contentLabel_) chatContentView()->longPressView()->addSubview(contentLabel_);
}

plat::Font ChatPlainTextCell::chatFont() {
  return plat::Font::systemFont(IMBundleManager::getChatFontSize());
}

double ChatPlainTextCell::textWidth() {
  return static_cast<float>(getmaxMessageCellWidth() - 35);
}

double ChatPlainTextCell::cellHeightForMsg(const IMSMessage::Ptr& message) {
  const std::string text = message ? measuredText(*message) : std::string();
  const double height =
      plat::TextMetrics::boundingSize(text, chatFont(), textWidth(), 0, plat::LineBreakMode::CharWrap).height;
  // The two cases meet without a jump: a text 29 high gives 60, 30 gives 60 and 31 gives 61.
  return height + 10 < 40 ? 60 : height + 10 + 10 + 10;
}

void ChatPlainTextCell::willShowMessage(const IMSMessage::Ptr& message) {
  if (!contentLabel_) return;
  // The font is read again at each show, since a reused label may still have an earlier chat font
  // size.
  contentLabel_->setFont(chatFont());
  if (const auto* system = dynamic_cast<const IMSSystemMessage*>(message.get())) {
    contentLabel_->setText(systemText(*system));
  } else if (dynamic_cast<const IMSCustomMessage*>(message.get()) == nullptr) {
    // Shown as written: "&nbsp;" only counts as a blank when measured.
    const auto* plain = dynamic_cast<const IMSTextMessage*>(message.get());
    contentLabel_->setText(plain ? plain->text : std::string());
  }
  const plat::Size fit = contentLabel_->sizeThatFits({textWidth(), std::numeric_limits<double>::max()});
  const double bubbleWidth = std::max(50.0, fit.width + 35);
  const double bubbleHeight = std::max(40.0, fit.height + 10);
  const bool own = isOwnLayout();
  // Equality with 50 holds for texts up to 15 wide, as max returns the constant itself. A text 10
  // wide starts at 17.5 in an own bubble and 22.5 in another's. At 15 the formula gives 15 and 20,
  // the same as the fixed offsets for wider texts, so the text does not jump as it grows.
  const double left = bubbleWidth == 50 ? (45 - fit.width) / 2 + (own ? 0 : 5) : (own ? 15 : 20);
  const double top = bubbleHeight == 40 ? (40 - fit.height) / 2 : 5;
  contentLabel_->setFrame({{left, top}, fit});
  chatContentView()->longPressView()->setSize({bubbleWidth, bubbleHeight});
}
