#pragma once
// A recorded video with its preview picture, both sent through the content service.

#include "im/sdk/conversation/IMSAttachment.h"
#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/conversation/IMSUploadedEntry.h"

class IMSVideoMessage : public IMSMessage {
  IMS_MESSAGE_KIND(IMSVideoMessage)
 public:
  IMSVideoMessage() { messageType = IMSMessageTypeVideo; }

  static Ptr messageWithHeader(const IMSMessageHeader& header, const std::string& content,
                               const std::string& body);
  // "div" holding the preview "img" and the "video", as built before the uploads.
  std::string encodeContent() const;
  void readFile(const IMSXMLElement& root);
  void readVideoNode(const IMSXMLElement& video);
  void onUploadPictureFileSucceedWithDentry(const IMSUploadedEntry& entry, std::size_t index);
  void onUploadFileSucceedWithDentry(const IMSUploadedEntry& entry);

  IMSPictureRef previewPicture;
  IMSAttachmentFile videoFile;
};
