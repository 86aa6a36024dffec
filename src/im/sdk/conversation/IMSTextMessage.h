#pragma once
// A chat text. The body is the text itself, unescaped and unlimited.

#include "im/sdk/conversation/IMSMessage.h"

class IMSTextMessage : public IMSMessage {
  IMS_MESSAGE_KIND(IMSTextMessage)
 public:
  IMSTextMessage() { messageType = IMSMessageTypeText; }

  // A new outgoing text (read, status new); nothing for an empty text.
  static std::shared_ptr<IMSTextMessage> messageWithText(const std::string& text);
  // "text/plain" and "text/xml" are both plain text; an empty body is refused.
  static Ptr messageWithHeader(const IMSMessageHeader& header, std::string_view content,
                               std::string_view body);
  std::string encodexmlText(const std::string& text) const;

  std::string text;
};
