#pragma once
// A card in XML markup rendered by the chat cells, optionally replacing an earlier card with the
// same replace key ("data-replaceid" of the first "box" element).

#include "im/sdk/conversation/IMSMessage.h"

class IMSBoxMessage : public IMSMessage {
  IMS_MESSAGE_KIND(IMSBoxMessage)
 public:
  IMSBoxMessage() { messageType = IMSMessageTypeBox; }

  // A new outgoing card; nothing for an empty text or markup that is not well-formed XML, which
  // no receiver (nor this client, loading its own stored row) could read.
  static std::shared_ptr<IMSBoxMessage> messageWithText(const std::string& xml);
  static Ptr messageWithHeader(const IMSMessageHeader& header, std::string_view content,
                               std::string_view body);
  std::string encodexmlText(const std::string& xml) const;

  std::string text;
};
