#pragma once
// A picture sent through the content service; the body names it by MD5, size and entry id, or
// a built-in smiley by its "smiley://" address.

#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/conversation/IMSPictureCoupleFile.h"
#include "im/sdk/conversation/IMSUploadedEntry.h"

namespace plat {
class Image;
}

class IMSPictureMessage : public IMSMessage, public IMSPictureCoupleFileDelegate {
  IMS_MESSAGE_KIND(IMSPictureMessage)
 public:
  IMSPictureMessage();

  // A picked or taken picture, stored with its thumbnail in the user's picture folders; nothing
  // when neither file could be stored.
  static std::shared_ptr<IMSPictureMessage> messageWithImage(const plat::Image& image);
  // The picture of an image file; nothing when the file is not a readable image.
  static std::shared_ptr<IMSPictureMessage> messageWithPath(const std::string& path);
  // A picture already on the content service (forwarding); size stays 0.
  static std::shared_ptr<IMSPictureMessage> messageWithMd5(const std::string& md5, const std::string& mime,
                                                           std::uint64_t width, std::uint64_t height);
  // A built-in smiley by its bracketed code; nothing without the brackets. A code the catalogue
  // does not know still gives a message, with empty attributes.
  static std::shared_ptr<IMSPictureMessage> messageWithSmiley(const std::string& text);
  static Ptr messageWithHeader(const IMSMessageHeader& header, std::string_view content,
                               std::string_view body);
  std::string encodePicture() const;
  std::string encodeSmiley(const std::string& text) const;
  // Names the uploaded entry in place of the local file; the index is not used.
  void onUploadPictureFileSucceedWithDentry(const IMSUploadedEntry& entry, std::size_t index);
  void onUploadPictureFileSucceedWithDentry(const CSDentry& dentry, std::int64_t index) override;

  std::shared_ptr<IMSPictureCoupleFile> pictureCoupleFile;
};
