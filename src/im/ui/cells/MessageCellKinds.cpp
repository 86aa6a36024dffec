/*
 * Shows a message as a single line of summary text in the bubble. The label is created once and
 * refilled for each message, and the bubble's size follows from the text.
 */
#include "im/ui/cells/MessageCellKinds.h"

#include "im/sdk/conversation/IMSCustomMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"

SummaryMessageCell::SummaryMessageCell(Style style, std::string reuseIdentifier)
    : MessageCell(style, std::move(reuseIdentifier)), summary_(std::make_shared<plat::Label>()) {
  chatContentView()->longPressView()->addSubview(summary_);
}

// Tries the text first, then the custom type, then the content type; a missing value gives an
// empty string.
std::string SummaryMessageCell::summaryOf(const IMSMessage& message) {
  if (const auto* text = dynamic_cast<const IMSTextMessage*>(&message)) return text->text;
  if (const auto* custom = dynamic_cast<const IMSCustomMessage*>(&message))
    return custom->customType.value_or("");
  return message.contentType().value_or("");
}

void SummaryMessageCell::willShowMessage(const IMSMessage::Ptr& message) {
  summary_->setText(message ? summaryOf(*message) : "");
  summary_->sizeToFit();
  summary_->setOrigin({15, 10});
  // Adds the 15 and 10 point margins on both sides: an 80 × 17 label asks for 110 × 37, which
  // showMessage then raises to 110 × 40.
  chatContentView()->longPressView()->setSize(
      {summary_->frame().size.width + 30, summary_->frame().size.height + 20});
}
