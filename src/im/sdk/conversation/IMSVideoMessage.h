#pragma once
// A recorded video with its preview picture, both sent through the content service.

#include "im/sdk/conversation/IMSFile.h"
#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/conversation/IMSPictureCoupleFile.h"
#include "im/sdk/conversation/IMSUploadedEntry.h"

class IMSVideoMessage : public IMSMessage, public IMSPictureCoupleFileDelegate, public IMSFileDelegate {
  IMS_MESSAGE_KIND(IMSVideoMessage)
 public:
  IMSVideoMessage();

  // A recorded video moved into the file folder under its MD5, with the preview stored as a
  // picture; nothing when the file is missing or the preview cannot be stored.
  static std::shared_ptr<IMSVideoMessage> messageWithPath(const std::string& path, std::uint64_t milliseconds,
                                                          std::uint64_t size,
                                                          const plat::Image& previewImage);
  static Ptr messageWithHeader(const IMSMessageHeader& header, std::string_view content,
                               std::string_view body);
  // "div" holding the preview "img" and the "video", as built before the uploads.
  std::string encodeContent() const;
  void readFile(const IMSXMLElement& root);
  void readVideoNode(const IMSXMLElement& video);
  void onUploadPictureFileSucceedWithDentry(const IMSUploadedEntry& entry, std::size_t index);
  void onUploadFileSucceedWithDentry(const IMSUploadedEntry& entry);
  void onUploadPictureFileSucceedWithDentry(const CSDentry& dentry, std::int64_t index) override;
  void onUploadFileSucceedWithDentry(const CSDentry& dentry) override;

  std::shared_ptr<IMSPictureCoupleFile> pictureCoupleFile;
  std::shared_ptr<IMSVideoFile> videoFile;
};
