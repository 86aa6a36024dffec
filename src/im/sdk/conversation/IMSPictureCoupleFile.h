#pragma once
// Every picture a message carries exists twice: full size and as the thumbnail chat pages show
// first. The pair fills both from a body's "img" element, a freshly picked image, a known MD5 or
// a built-in smiley. Only the full-size picture is uploaded; the content service scales the
// thumbnail on download, so after the upload the pair derives the thumbnail's address from the
// new entry and tells its message.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "im/sdk/conversation/IMSFile.h"
#include "platform/base/Value.h"

class IMSXMLElement;
namespace plat {
class Image;
}

class IMSPictureCoupleFileDelegate {
 public:
  virtual ~IMSPictureCoupleFileDelegate() = default;
  virtual void onUploadPictureFileSucceedWithDentry(const CSDentry& dentry, std::int64_t index) = 0;
};

class IMSPictureCoupleFile : public IMSFileDelegate {
 public:
  // A GIF above this many bytes gets a JPEG rendered by the content service as its thumbnail.
  static constexpr std::uint32_t kGifSizeLimit = 51200;
  // Sizes asked of the content service for received pictures.
  static constexpr std::int64_t kOriginSize = 960;
  static constexpr std::int64_t kThumbnailSize = 160;

  explicit IMSPictureCoupleFile(IMSMessage* message);
  IMSPictureCoupleFile(const IMSPictureCoupleFile&) = delete;
  IMSPictureCoupleFile& operator=(const IMSPictureCoupleFile&) = delete;

  std::shared_ptr<IMSPictureFile> thumbPicture;
  std::shared_ptr<IMSPictureFile> originPicture;
  std::int64_t imageIndex = 0;
  // The owning message; not owned.
  IMSPictureCoupleFileDelegate* delegate = nullptr;

  // A received or stored "img" element: "src" as an https or smiley address, "dentry://" and an
  // id, or a bare id; local files named by the MD5 (or the name reduced to one component).
  void readPicNode(const IMSXMLElement& element);
  // Content already on the content service and in the local folders (forwarding).
  void readImageMd5(const std::string& md5, const std::string& mime, std::int32_t width, std::int32_t height);
  // Stores a picked image (JPEG 0.75) and its thumbnail under the MD5 of the JPEG; false when
  // neither file could be written.
  bool readImageData(const plat::Image& image);
  // A built-in smiley by its code ("[...]"); false when the catalogue has no picture for it.
  bool readSmily(const std::string& code);
  // "jpg", "png", "gif", "tiff" or "webp" by the first bytes; nothing otherwise.
  static std::optional<std::string> imageTypeForImageData(const plat::Data& data);

  void onUploadFileSucceedWithDentry(const CSDentry& dentry) override;

  // The full-size picture as a body writes it: "name", "mime", "width", "height", "size", then
  // "md5" when known.
  void writePicture(IMSXMLElement& img) const;
};
