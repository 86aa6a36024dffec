/*
 * Shows a notice as a centred label in a rounded box and computes the row height that box needs.
 * The static height methods and willShowMessage() build their text through the same helpers or the
 * same localized keys and measure it with the same font, and they have to stay in step or the box
 * no longer fits its row. A recalled message by someone else is the special case: its line needs a
 * nickname that may arrive later, so it starts empty, is filled by a callback and may then make
 * the table reload the row.
 */
#include "im/ui/cells/ChatDynamicTextCell.h"

#include <algorithm>
#include <cmath>

#include "foundation/categories/ZXUStringHelper.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/IMSURI.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMFormat.h"
#include "im/ui/shell/SystemMessageDisplayTextUtils.h"
#include "platform/base/Text.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

// Upper limit for the measured height, so one huge notice cannot make a row of unbounded height.
constexpr double kMaxTextHeight = 1000;

double screenWidth() {
  return plat::Screen::main().bounds().size.width;
}

// Yields 0 when nobody is signed in, as senderUid() does for a message without a sender.
std::uint64_t signedInUid() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user ? user->uid() : 0;
}

std::uint64_t senderUid(const IMSMessage& message) {
  return message.sender ? zxu_unsignedLongLongValue(message.sender->uriString()) : 0;
}

// Row height and label both take the text from here, so the replaced blanks are measured just as
// they are shown.
std::string systemText(const IMSSystemMessage& message) {
  std::string text = SystemMessageDisplayTextUtils::displayTextForSystemMessage(message);
  plat::text::replaceAll(text, "&nbsp;", " ");
  return text;
}

// Text wraps at the screen's width less 68: on a screen 320 wide lines are at most 252, and the
// box with its side margins at most 268. The height is clamped, the width is not.
plat::Size measure(const std::string& text, const plat::Font& font) {
  const plat::Size size = plat::TextMetrics::boundingSize(text, font, screenWidth() - 68);
  return {size.width, std::min(size.height, kMaxTextHeight)};
}

}  // namespace

ChatDynamicTextCell::ChatDynamicTextCell(Style style, std::string reuseIdentifier)
    : MessageCell(style, std::move(reuseIdentifier)) {
  // The dark box is the holder, not the label: the holder is the text's size and a margin of 8
  // points beside and 5 above and below it, so a line that wraps sits in its box with the margins
  // of one that does not (a box the label's size ends at the letters of its last line).
  titleBackgroundView_ = std::make_shared<plat::View>();
  const plat::Color background =
      IMBundleManager::skinColor("chat_hint_bg_color").value_or(IMBundleManager::colorWithKey("color_5"));
  titleBackgroundView_->setBackgroundColor(background.withAlpha(0.6));
  titleBackgroundView_->layer().setCornerRadius(2);
  titleLabel_ = std::make_shared<plat::Label>();
  titleLabel_->setBackgroundColor(plat::Color::clearColor());
  titleLabel_->setTextColor(
      IMBundleManager::skinColor("chat_hint_color").value_or(IMBundleManager::colorWithKey("color_7")));
  titleLabel_->setNumberOfLines(0);
  titleLabel_->setTextAlignment(plat::TextAlignment::Center);
  titleLabel_->setAutoresizingMask(plat::kFlexibleLeftMargin | plat::kFlexibleRightMargin);
  // One point larger until it is shown, when it takes the hint font.
  titleLabel_->setFont(plat::Font::systemFont(hintFont().pointSize() + 1));
  titleBackgroundView_->addSubview(titleLabel_);
  contentView()->addSubview(titleBackgroundView_);
}

plat::Font ChatDynamicTextCell::hintFont() {
  return plat::Font::systemFont(IMBundleManager::fontWithKey("character_7").pointSize() +
                                IMBundleManager::getSettingFontIndex() - 1);
}

double ChatDynamicTextCell::textHeight(const std::string& text) {
  return measure(text, hintFont()).height;
}

double ChatDynamicTextCell::calculateHeighWithTitle(const std::string& title, const std::string& detail,
                                                    const std::string& content) {
  if (title.empty() && detail.empty() && content.empty()) return 0;
  // For a title 17 points high the row is 20 + 17 + 10 = 47. The box is 17 + 10 = 27 high and
  // starts at 10, which leaves 10 points free below it.
  double height = 20;
  if (!title.empty()) height += textHeight(title) + 10;
  if (!content.empty()) height += textHeight(content) + 10;
  return height;
}

std::string ChatDynamicTextCell::displayTextForStreamMessage(const IMSStreamMessage& message) {
  const bool mine = senderUid(message) == signedInUid();
  const char* key = mine ? (message.isFile ? "MessageViewController_Message_Stream_File_For_You"
                                           : "MessageViewController_Message_Stream_Folder_For_You")
                         : (message.isFile ? "MessageViewController_Message_Stream_File"
                                           : "MessageViewController_Message_Stream_Folder");
  // The name comes from a peer: it only ever fills the text's placeholder.
  return imui::formatText(IMBundleManager::localizedText(key), {message.fileName});
}

std::string ChatDynamicTextCell::recallText(const IMSMessage& message) {
  const std::uint64_t sender = senderUid(message);
  if (sender == signedInUid())
    return IMBundleManager::localizedText("MessageViewController_Recall_Message_ME");
  // Reads memory only, because the row height needs an answer at once. Until the name is cached
  // the text is empty, and fitRowToTitle() corrects the row afterwards.
  const auto user = UCEUserInfoCache::sharedUserInfoCache()->userInfoFromMemoryWithUid(sender);
  if (!user || user->nickName().empty()) return "";
  return imui::formatText(IMBundleManager::localizedText("MessageViewController_Recall_Message_OTHERS"),
                          {user->nickName()});
}

double ChatDynamicTextCell::cellHeightForRecalledMsg(const IMSMessage::Ptr& message, double least) {
  if (!message) return least;
  // One line sits in the recall row as it is; only a line that wraps needs more.
  const double text = textHeight(recallText(*message));
  // One and a half lines separates one line from two without relying on exact equality. With a
  // line height of 16 the limit is 24: a single line of 16 keeps the given height, while two lines
  // of 32 need 32 + 30 = 62.
  if (text <= plat::TextMetrics::lineHeight(hintFont()) * 1.5) return least;
  return std::max(least, calculateHeighWithTitle(recallText(*message), "", ""));
}

// Passing 0 as the least height means a single line yields 0 and never triggers a reload. The half
// point absorbs rounding, and a row that is already tall enough stops here, so a reload that shows
// the line again does not cause another.
void ChatDynamicTextCell::fitRowToTitle() {
  // Only when the row asked again is taller: its height reads the name the cache now holds.
  if (!message() || cellHeightForRecalledMsg(message(), 0) <= bounds().size.height + 0.5) return;
  // The cell has no direct link to its table, so it climbs the view tree to the nearest one. A
  // cell outside a table, or without an index path, is left as it is.
  for (auto up = superview(); up; up = up->superview())
    if (const auto table = std::dynamic_pointer_cast<plat::TableView>(up)) {
      if (const auto row = table->indexPathForCell(*this))
        table->reloadRows({*row}, plat::TableView::RowAnimation::None);
      return;
    }
}

// Recalled messages of other kinds get 0 here; their height comes from cellHeightForRecalledMsg().
// A null message also falls through to 0, since the casts of a null pointer give null.
double ChatDynamicTextCell::cellHeightForMsg(const IMSMessage::Ptr& message) {
  if (const auto* system = dynamic_cast<const IMSSystemMessage*>(message.get()))
    return calculateHeighWithTitle(systemText(*system), "", "");
  if (const auto* stream = dynamic_cast<const IMSStreamMessage*>(message.get()))
    return calculateHeighWithTitle(displayTextForStreamMessage(*stream), "", "");
  return 0;
}

void ChatDynamicTextCell::willShowMessage(const IMSMessage::Ptr& message) {
  // The font has to be set before any text, because setTitleAndResizeTitle() measures with the
  // label's current font while the row height was computed with hintFont().
  titleLabel_->setFont(hintFont());
  if (!message) return;
  // The type is tested before the recall flag, so a system or stream message shows its own text
  // even when it is marked as recalled.
  if (const auto* system = dynamic_cast<const IMSSystemMessage*>(message.get())) {
    setTitleAndResizeTitle(systemText(*system));
  } else if (const auto* stream = dynamic_cast<const IMSStreamMessage*>(message.get())) {
    setTitleAndResizeTitle(displayTextForStreamMessage(*stream));
  } else if (message->isRecall) {
    const std::uint64_t sender = senderUid(*message);
    if (sender == signedInUid()) {
      setTitleAndResizeTitle(IMBundleManager::localizedText("MessageViewController_Recall_Message_ME"));
      return;
    }
    // Cells are reused: without clearing, the previous notice would stay visible until the name
    // arrives, or for good if none does.
    setTitleAndResizeTitle("");
    const auto self = weak_from_this().lock();
    // The lookup may finish after the cell is gone, so the callback must not keep it alive or use
    // a raw pointer. If no shared_ptr owns the cell, the weak pointer is empty and the result is
    // dropped.
    const std::weak_ptr<ChatDynamicTextCell> weak =
        self ? std::static_pointer_cast<ChatDynamicTextCell>(self) : std::shared_ptr<ChatDynamicTextCell>();
    UCEUserInfoCache::sharedUserInfoCache()->userInfoWithUid(
        sender, [weak](const std::shared_ptr<UCUser>& user, int, const plat::Error&) {
          const auto apply = [weak, user] {
            const auto cell = weak.lock();
            // The cell may show another sender's message by now.
            if (!cell || !user || !cell->message() || user->uid() != senderUid(*cell->message())) return;
            // Without a nickname the line stays empty, which matches the empty text recallText()
            // returns for the height.
            if (user->nickName().empty()) return;
            cell->setTitleAndResizeTitle(imui::formatText(
                IMBundleManager::localizedText("MessageViewController_Recall_Message_OTHERS"),
                {user->nickName()}));
            cell->fitRowToTitle();
          };
          // Views may only be changed on the main thread. The checks sit inside apply, so they run
          // against the message the cell holds at that moment, not when the lookup finished.
          if (plat::isMainThread()) {
            apply();
          } else {
            plat::DispatchQueue::main()->async(apply);
          }
        });
  }
}

// The base version is not called, so none of its work for bubbles happens at this step.
void ChatDynamicTextCell::didShowMessage(const IMSMessage::Ptr& /*message*/) {
  chatContentView()->setHidden(true);
}

void ChatDynamicTextCell::setTitleAndResizeTitle(const std::string& text) {
  titleLabel_->setText(text);
  const plat::Size size = measure(text, titleLabel_->font());
  const double width = screenWidth();
  // The width is rounded up so that a fraction lost in layout cannot wrap the last word. A text of
  // 100.3 by 17 gets a label 101 wide in a box of 116.3 by 27.
  titleLabel_->setSize({std::ceil(size.width), size.height});
  titleBackgroundView_->setSize({size.width + 16, size.height + 10});
  // Half of height + 30 as the centre puts the top at 10 for any text height: for 17 the centre is
  // 23.5, less half the box's 27.
  titleBackgroundView_->setCenter({width / 2, (size.height + 30) / 2});
  const plat::Size holder = titleBackgroundView_->bounds().size;
  // The label's centre is in the box's coordinates, so the box must have its new size first.
  titleLabel_->setCenter({holder.width / 2, holder.height / 2});
}
