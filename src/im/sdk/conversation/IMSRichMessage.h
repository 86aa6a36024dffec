#pragma once
// Text spans and pictures in document order.

#include <variant>
#include <vector>

#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/conversation/IMSPictureCoupleFile.h"
#include "im/sdk/conversation/IMSUploadedEntry.h"

class IMSRichMessage : public IMSMessage, public IMSPictureCoupleFileDelegate {
  IMS_MESSAGE_KIND(IMSRichMessage)
 public:
  using Item = std::variant<std::string, std::shared_ptr<IMSPictureCoupleFile>>;

  IMSRichMessage() { messageType = IMSMessageTypeRich; }

  static Ptr messageWithHeader(const IMSMessageHeader& header, std::string_view content,
                               std::string_view body);
  // Non-empty "span" texts and "img" pictures, each picture indexed among the "img" children.
  void readFile(const IMSXMLElement& root);
  // Rewrites the picture at `index` among the root's "img" children.
  void onUploadPictureFileSucceedWithDentry(const IMSUploadedEntry& entry, std::size_t index);
  void onUploadPictureFileSucceedWithDentry(const CSDentry& dentry, std::int64_t index) override;

  std::vector<Item> items;
};
