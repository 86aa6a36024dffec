/*
 * Builds outgoing event messages for which both a name and a key are required. The message keeps
 * the two texts and carries them in its XML content, and it starts as read and done.
 */
#include "im/sdk/conversation/IMSEventMessage.h"

#include "im/sdk/conversation/IMSXMLDocument.h"

std::shared_ptr<IMSEventMessage> IMSEventMessage::messageWithName(const std::string& name,
                                                                  const std::string& key) {
  if (name.empty() || key.empty()) return nullptr;
  auto message = std::make_shared<IMSEventMessage>();
  message->eventName = name;
  message->eventKey = key;
  message->content = message->encodeMessageWithName(name, key);
  message->isRead = true;
  message->status = IMSMessageStatusDone;
  return message;
}

std::string IMSEventMessage::encodeMessageWithName(const std::string& name, const std::string& key) const {
  IMSXMLDocument document("event");
  // Both children go under the same root, the name before the key.
  document.root().addChild("name", name);
  document.root().addChild("eventkey", key);
  return composeContent("event/xml", document.dump());
}
