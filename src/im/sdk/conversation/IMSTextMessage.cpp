/*
 * Builds outgoing texts and reads received ones, keeping the bare words in text and the composed
 * form in content.
 */
#include "im/sdk/conversation/IMSTextMessage.h"

std::shared_ptr<IMSTextMessage> IMSTextMessage::messageWithText(const std::string& text) {
  if (text.empty()) return nullptr;
  auto message = std::make_shared<IMSTextMessage>();
  message->text = text;
  message->content = message->encodexmlText(text);
  message->isRead = true;
  return message;
}

IMSMessage::Ptr IMSTextMessage::messageWithHeader(const IMSMessageHeader&, std::string_view content,
                                                  std::string_view body) {
  if (body.empty()) return nullptr;
  auto message = std::make_shared<IMSTextMessage>();
  message->text = std::string(body);
  // Received content is kept as it came rather than composed again, so a "text/xml" message is not
  // turned into "text/plain".
  message->content = std::string(content);
  return message;
}

std::string IMSTextMessage::encodexmlText(const std::string& text) const {
  return composeContent("text/plain", text);
}
