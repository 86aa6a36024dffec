/*
 * Shows a message as one line of text beside an avatar view and a bubble view. showMessage keeps
 * the message, asks summaryOf for the line and then offers the avatar to the delegate, which is
 * held weakly and may be gone.
 */
#include "im/ui/chat/MessageCell.h"

#include "im/sdk/conversation/IMSCustomMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "platform/ui/Label.h"

MessageCell::MessageCell(Style style, std::string reuseIdentifier)
    : plat::TableViewCell(style, std::move(reuseIdentifier)),
      chatContentView_(std::make_shared<plat::View>()),
      avatarImageView_(std::make_shared<plat::ImageView>()) {
  contentView()->addSubview(avatarImageView_);
  contentView()->addSubview(chatContentView_);
}

double MessageCell::cellHeightForMsg(const IMSMessage::Ptr& /*message*/) {
  return 60;
}

// Text wins over the custom type, and other messages fall back to their content type; a missing
// type gives an empty line.
std::string MessageCell::summaryOf(const IMSMessage& message) {
  if (const auto* text = dynamic_cast<const IMSTextMessage*>(&message)) return text->text;
  if (const auto* custom = dynamic_cast<const IMSCustomMessage*>(&message))
    return custom->customType.value_or("");
  return message.contentType().value_or("");
}

void MessageCell::showMessage(const IMSMessage::Ptr& message) {
  message_ = message;
  textLabel()->setText(message ? summaryOf(*message) : "");
  // The cell asks its maker whether a layer draws a special avatar; else it shows the sender's.
  if (auto maker = delegate.lock(); maker && message)
    maker->setAvatarImageViewCustomized(*avatarImageView_, message);
}

void PublicMsgCell::createSubViews() {
  contentView()->addSubview(textLabel());
  contentView()->addSubview(chatContentView());
  contentView()->addSubview(avatarImageView());
}
