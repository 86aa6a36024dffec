#pragma once
// A JSON notice from the server or the contact handlers, and the catch-all for content without
// a Content-Type. Its `content` is the body alone.

#include "im/sdk/conversation/IMSMessage.h"

class IMSSystemMessage : public IMSMessage {
  IMS_MESSAGE_KIND(IMSSystemMessage)
 public:
  IMSSystemMessage() { messageType = IMSMessageTypeSystem; }

  static Ptr messageWithHeader(const IMSMessageHeader& header, std::string_view content,
                               std::string_view body);

  // The content parsed as JSON on every call; null when it is not JSON.
  plat::Value sysInfoDictionary() const;
  // ext["notifyType"] as an integer, 0 when absent.
  std::int64_t notifyType() const;
};
