#pragma once
// A picture sent through the content service; the body names it by MD5, size and entry id.

#include "im/sdk/conversation/IMSAttachment.h"
#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/conversation/IMSUploadedEntry.h"

class IMSPictureMessage : public IMSMessage {
  IMS_MESSAGE_KIND(IMSPictureMessage)
 public:
  IMSPictureMessage() { messageType = IMSMessageTypePicture; }

  // A picture already on the content service (forwarding); size stays 0.
  static std::shared_ptr<IMSPictureMessage> messageWithMd5(const std::string& md5, const std::string& mime,
                                                           std::uint64_t width, std::uint64_t height);
  static Ptr messageWithHeader(const IMSMessageHeader& header, const std::string& content,
                               const std::string& body);
  std::string encodePicture() const;
  // Names the uploaded entry in place of the local file; the index is not used.
  void onUploadPictureFileSucceedWithDentry(const IMSUploadedEntry& entry, std::size_t index);

  IMSPictureRef originPicture;
};
