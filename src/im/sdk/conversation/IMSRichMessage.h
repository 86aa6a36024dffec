#pragma once
// Text spans and pictures in document order.

#include <variant>
#include <vector>

#include "im/sdk/conversation/IMSAttachment.h"
#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/conversation/IMSUploadedEntry.h"

class IMSRichMessage : public IMSMessage {
  IMS_MESSAGE_KIND(IMSRichMessage)
 public:
  using Item = std::variant<std::string, IMSPictureRef>;

  IMSRichMessage() { messageType = IMSMessageTypeRich; }

  static Ptr messageWithHeader(const IMSMessageHeader& header, const std::string& content,
                               const std::string& body);
  // Non-empty "span" texts and "img" pictures, each picture indexed among the "img" children.
  void readFile(const IMSXMLElement& root);
  // Rewrites the picture at `index` among the root's "img" children.
  void onUploadPictureFileSucceedWithDentry(const IMSUploadedEntry& entry, std::size_t index);

  std::vector<Item> items;
};
