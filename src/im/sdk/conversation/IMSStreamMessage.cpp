/*
 * Turns a transfer-close notice into a message that carries the name of the first file, or of the
 * first folder when the root has no file child.
 */
#include "im/sdk/conversation/IMSStreamMessage.h"

#include "im/sdk/conversation/IMSXMLDocument.h"

IMSMessage::Ptr IMSStreamMessage::messageWithHeader(const IMSMessageHeader&, std::string_view content,
                                                    std::string_view body) {
  const auto document = IMSXMLDocument::parse(body);
  if (!document) return nullptr;
  const IMSXMLElement root = document->root();
  // A missing attribute compares unequal too, so it is refused like a wrong value.
  if (root.attribute("close_reason") != "1" || root.attribute("action") != "recver_close") return nullptr;
  const auto files = root.children("file");
  const auto items = files.empty() ? root.children("folder") : files;
  if (items.empty()) return nullptr;
  auto message = std::make_shared<IMSStreamMessage>();
  message->content = std::string(content);
  message->fileName = items.front().attribute("name").value_or("");
  message->isFile = !files.empty();
  return message;
}
