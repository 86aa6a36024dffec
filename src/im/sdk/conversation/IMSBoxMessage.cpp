#include "im/sdk/conversation/IMSBoxMessage.h"

#include "im/sdk/conversation/IMSXMLDocument.h"

namespace {
// Reads the card; nothing when the markup is not a document with a root element.
std::shared_ptr<IMSBoxMessage> readCard(std::string_view xml) {
  const auto document = IMSXMLDocument::parse(xml);
  if (!document) return nullptr;
  auto message = std::make_shared<IMSBoxMessage>();
  message->text = std::string(xml);
  if (const IMSXMLElement box = document->root().findFirst("box")) {
    if (auto key = box.attribute("data-replaceid")) message->setReplaceId(std::move(*key));
  }
  return message;
}
}  // namespace

std::shared_ptr<IMSBoxMessage> IMSBoxMessage::messageWithText(const std::string& xml) {
  if (xml.empty()) return nullptr;
  auto message = readCard(xml);
  if (!message) return nullptr;
  // The key is the receivers' business; the sender's own copy starts without one, as before.
  message->setReplaceId({});
  message->content = message->encodexmlText(xml);
  message->isRead = true;
  return message;
}

IMSMessage::Ptr IMSBoxMessage::messageWithHeader(const IMSMessageHeader&, std::string_view content,
                                                 std::string_view body) {
  auto message = readCard(body);
  if (message) message->content = std::string(content);
  return message;
}

std::string IMSBoxMessage::encodexmlText(const std::string& xml) const {
  return composeContent("box/xml", xml);
}
