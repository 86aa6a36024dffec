#pragma once
// An event for an official account's service (a tapped menu item without an address). Only
// sent: "event/xml" is not a type this client reads.

#include "im/sdk/conversation/IMSMessage.h"

class IMSEventMessage : public IMSMessage {
  IMS_MESSAGE_KIND(IMSEventMessage)
 public:
  IMSEventMessage() { messageType = IMSMessageTypeEvent; }

  // Status done; nothing when either text is empty.
  static std::shared_ptr<IMSEventMessage> messageWithName(const std::string& name, const std::string& key);
  // <event><name>…</name><eventkey>…</eventkey></event>, both texts escaped.
  std::string encodeMessageWithName(const std::string& name, const std::string& key) const;

  std::string eventName;
  std::string eventKey;
};
