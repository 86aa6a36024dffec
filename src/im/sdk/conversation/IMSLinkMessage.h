#pragma once
// A shared link: addresses for phones and computers, title, summary, source and a picture.

#include <optional>

#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/conversation/IMSPictureCoupleFile.h"
#include "im/sdk/conversation/IMSUploadedEntry.h"
#include "platform/base/Value.h"

class IMSLinkMessage : public IMSMessage, public IMSPictureCoupleFileDelegate {
  IMS_MESSAGE_KIND(IMSLinkMessage)
 public:
  IMSLinkMessage() { messageType = IMSMessageTypeLink; }

  // Always a message. Keys "link", "title", "summary", "from", "link_web"; a picture from an
  // "image" dictionary with an "md5", or else with a "local_path" holding an image.
  static std::shared_ptr<IMSLinkMessage> messageLinkMessageContent(const plat::Value& dictionary);
  static Ptr messageWithHeader(const IMSMessageHeader& header, std::string_view content,
                               std::string_view body);
  std::string encodeLinkMessage() const;
  void readRootNode(const IMSXMLElement& root);
  void onUploadPictureFileSucceedWithDentry(const IMSUploadedEntry& entry, std::size_t index);
  void onUploadPictureFileSucceedWithDentry(const CSDentry& dentry, std::int64_t index) override;
  // Makes the picture pair, with this message as its delegate.
  void initPictureFile();

  std::string link;
  std::string pcLink;
  std::string title;
  std::optional<std::string> summary;
  std::optional<std::string> from;
  // Only when the link has a picture.
  std::shared_ptr<IMSPictureCoupleFile> pictureCoupleFile;
};
