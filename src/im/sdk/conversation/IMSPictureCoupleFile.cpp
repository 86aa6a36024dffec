/*
 * Fills the full-size and thumbnail halves of a picture with matching metadata, addresses and
 * local paths. Each read function starts from a different source and takes folders or the smiley
 * lookup from the current conversation context; readImageData() is the one that writes files. One
 * of them has to run before writePicture(), which puts the full-size half's fields into a body
 * element. When an upload is reported, onUploadFileSucceedWithDentry() gives the thumbnail its
 * address, informs the delegate and downloads the thumbnail if it is not stored locally.
 */
#include "im/sdk/conversation/IMSPictureCoupleFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "contentservice/CSDentry.h"
#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUDataEncrypt.h"
#include "foundation/categories/ZXUImageScenes.h"
#include "im/sdk/conversation/IMSAttachment.h"
#include "im/sdk/conversation/IMSAttachmentName.h"
#include "im/sdk/conversation/IMSConversationContext.h"
#include "im/sdk/conversation/IMSXMLDocument.h"
#include "platform/image/Image.h"

namespace {

std::string downURL(const std::string& dentryId, std::int64_t size) {
  return IMSAttachmentPath::downloadURL(dentryId, size);
}

// A large GIF's thumbnail is a JPEG the content service renders from it.
std::string gifThumbnailURL(const std::string& dentryId) {
  const std::string base = downURL(dentryId, 0);
  // An empty address stays empty; with the suffix it would look like a usable one. The 160 repeats
  // kThumbnailSize, so the two have to change together.
  return base.empty() ? base : base + "&size=160&ext=jpg";
}

std::optional<plat::Data> readData(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // An empty file gives empty data, while nullopt means that the file could not be opened.
  return plat::Data(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool exists(const std::string& path) {
  std::error_code error;
  // The error_code overload reports failures as false instead of throwing. A directory at the path
  // does not count as a file.
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// Written beside the target and renamed over it, so a reader never sees half a picture.
bool writeAtomically(const std::string& path, const plat::Data& data) {
  if (path.empty() || data.empty()) return false;
  std::error_code error;
  // A failure here is not examined on its own: if the folder is missing, opening the partial file
  // fails and the write check below catches it.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  const std::string partial = path + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (!out) {
      std::filesystem::remove(partial, error);
      return false;
    }
  }
  std::filesystem::rename(partial, path, error);
  if (error) std::filesystem::remove(partial, error);
  return exists(path);
}

std::uint32_t points(double value) {
  // Converting a negative or NaN double to an unsigned integer is undefined; both fail the
  // comparison and give 0. Fractions are cut, so 99.9 gives 99.
  return value > 0 ? static_cast<std::uint32_t>(value) : 0;
}

}  // namespace

IMSPictureCoupleFile::IMSPictureCoupleFile(IMSMessage* message)
    : thumbPicture(std::make_shared<IMSPictureFile>(message)),
      originPicture(std::make_shared<IMSPictureFile>(message)) {
  originPicture->isThumbnail = false;
  thumbPicture->isThumbnail = true;
  // Both files keep a plain pointer back to this pair. That is why the pair cannot be copied: the
  // copy would share files that still report to the first one.
  originPicture->delegate = this;
  thumbPicture->delegate = this;
}

void IMSPictureCoupleFile::readPicNode(const IMSXMLElement& element) {
  using namespace IMSAttachmentPath;
  const std::string md5 = text(element.attribute("md5"));
  const std::string src = text(element.attribute("src"));
  const std::string mime = text(element.attribute("mime"));
  const std::string name = text(element.attribute("name"));
  const auto width = static_cast<std::uint32_t>(number(element.attribute("width")));
  const auto height = static_cast<std::uint32_t>(number(element.attribute("height")));
  const auto size = static_cast<std::uint32_t>(number(element.attribute("size")));
  const std::string type = mime.empty() ? "jpg" : mime;

  // A complete address serves both halves as it is, and no entry id is set. Everything else is
  // treated as an entry id on the content service.
  if (src.find("https://") != std::string::npos || src.find("smiley://") != std::string::npos) {
    originPicture->url = src;
    thumbPicture->url = src;
  } else {
    const std::string id =
        src.find("dentry://") != std::string::npos ? src.substr(std::min<std::size_t>(9, src.size())) : src;
    originPicture->url = downURL(id, kOriginSize);
    originPicture->dentryId = id;
    // A GIF of 60000 bytes takes the rendered JPEG, one of exactly 51200 still takes the scaled
    // download. The rendered thumbnail gets an address but no entry id, as it is not the entry's
    // own content.
    if (type == "gif" && size > kGifSizeLimit) {
      thumbPicture->url = gifThumbnailURL(id);
    } else {
      thumbPicture->url = downURL(id, kThumbnailSize);
      thumbPicture->dentryId = id;
    }
  }

  // Only a checked MD5 and extension, or one safe component of the name, become a file name.
  const auto& context = IMSConversationContext::current();
  // The MD5 wins over the name. If neither yields a file name, the path is empty, meaning no local
  // place.
  const auto place = [&](const std::string& folder) -> std::string {
    if (!md5.empty()) return localPath(folder, md5, type);
    const auto component = IMSAttachmentName::safeComponent(name);
    return component ? IMSAttachmentName::pathInside(folder, *component).value_or(std::string())
                     : std::string();
  };
  // Both halves get the same file name, so the two folders must differ or one picture would take
  // the other's place.
  originPicture->localPath = place(context.pictureFolder());
  thumbPicture->localPath = place(context.thumbnailFolder());

  for (const auto& picture : {originPicture, thumbPicture}) {
    picture->name = name;
    picture->mimeType = type;
    picture->width = width;
    picture->height = height;
    // Size and MD5 describe the full-size picture, on the thumbnail too.
    picture->size = size;
    picture->md5 = md5;
    // Each half is judged by itself: a stored thumbnail is marked done even while the full-size
    // picture still has to be downloaded.
    if (picture->fileExist()) {
      picture->setTransmitProgress(1.0);
      picture->setTransmitStatus(IMSFileTransferStateDone);
    }
  }
}

void IMSPictureCoupleFile::readImageMd5(const std::string& md5, const std::string& mime, std::int32_t width,
                                        std::int32_t height) {
  const std::string type = mime.empty() ? "jpg" : mime;
  const auto& context = IMSConversationContext::current();
  for (const auto& picture : {originPicture, thumbPicture}) {
    // The name is the bare MD5 without an extension. Address and size are left alone, and the disk
    // is not checked.
    picture->name = md5;
    picture->mimeType = type;
    // Negative values become 0 before the cast; -1 would otherwise turn into 4294967295.
    picture->width = width > 0 ? static_cast<std::uint32_t>(width) : 0;
    picture->height = height > 0 ? static_cast<std::uint32_t>(height) : 0;
    picture->md5 = md5;
  }
  originPicture->localPath = IMSAttachmentPath::localPath(context.pictureFolder(), md5, type);
  thumbPicture->localPath = IMSAttachmentPath::localPath(context.thumbnailFolder(), md5, type);
}

bool IMSPictureCoupleFile::readImageData(const plat::Image& image) {
  const plat::Data full = image.encodeJPEG(0.75);
  const plat::Data thumbnail = zxu_dataWithScaledImageForScenes(image, 3);
  const std::string type = imageTypeForImageData(full).value_or("jpg");
  // The hash is taken over the encoded JPEG, not the picked source, and names the thumbnail file
  // as well.
  const std::string md5 = zxu_md5String(full);
  const std::string fileName = md5 + "." + type;
  const auto& context = IMSConversationContext::current();
  // Without a user folder there is nowhere to store the files; the pair is still unchanged at this
  // point.
  if (context.userFolder.empty()) return false;
  const std::string originPath = context.pictureFolder() + "/" + fileName;
  const std::string thumbPath = context.thumbnailFolder() + "/" + fileName;
  // The same MD5 means the same content: a file already there is kept.
  if (!full.empty() && !exists(originPath)) writeAtomically(originPath, full);
  if (!thumbnail.empty() && !exists(thumbPath)) writeAtomically(thumbPath, thumbnail);

  // The md5 field is not filled here, although the file name contains the hash; writePicture()
  // omits the attribute while the field is empty.
  for (const auto& picture : {originPicture, thumbPicture}) {
    picture->name = fileName;
    picture->mimeType = type;
    picture->width = points(image.width());
    picture->height = points(image.height());
  }
  originPicture->localPath = originPath;
  thumbPicture->localPath = thumbPath;
  thumbPicture->size = static_cast<std::uint32_t>(thumbnail.size());

  if (!exists(originPath) && !exists(thumbPath)) {
    ZXU_LOG_ERROR("[im.core.jw] 文件上传错误,文件不存在");
    return false;
  }
  std::error_code error;
  const auto stored = exists(originPath) ? std::filesystem::file_size(originPath, error) : 0;
  // On error file_size() returns the largest value of its type, so the error is tested before the
  // result is used.
  originPicture->size = error ? 0 : static_cast<std::uint32_t>(stored);
  return true;
}

bool IMSPictureCoupleFile::readSmily(const std::string& code) {
  std::string id = code;
  // The lookup takes the code without brackets, "[smile]" as "smile"; name and address below keep
  // them.
  std::erase(id, '[');
  std::erase(id, ']');
  const auto& lookup = IMSConversationContext::current().smileyLookup;
  const auto path = lookup ? lookup(id) : std::nullopt;
  // Every failure returns before the first assignment, so the pair keeps what it held.
  if (!path || !exists(*path)) return false;
  const auto data = readData(*path);
  if (!data) return false;
  const plat::Image image = plat::Image::decode(*data);
  const std::string type = imageTypeForImageData(*data).value_or(std::string());
  for (const auto& picture : {originPicture, thumbPicture}) {
    picture->name = code;
    picture->url = "smiley://" + code;
    picture->mimeType = type;
    picture->width = points(image.width());
    picture->height = points(image.height());
    picture->size = static_cast<std::uint32_t>(data->size());
    // Both halves point at the same catalogue file; a smiley has no separate thumbnail.
    picture->localPath = *path;
  }
  originPicture->md5 = zxu_md5String(*data);
  return true;
}

std::optional<std::string> IMSPictureCoupleFile::imageTypeForImageData(const plat::Data& data) {
  if (data.empty()) return std::nullopt;
  // Only the first byte decides, except for WebP. The data is not checked any further, so a result
  // does not mean that the picture can be decoded.
  switch (data[0]) {
    case 0xFF:
      return "jpg";
    case 0x89:
      return "png";
    case 0x47:
      return "gif";
    case 0x49:
    case 0x4D:
      return "tiff";
    case 0x52: {
      // RIFF also contains other formats such as WAV, so bytes 8 to 11 must read "WEBP"; bytes 4
      // to 7, the length, are ignored. Shorter data has no such bytes to read.
      if (data.size() < 12) return std::nullopt;
      const std::string head(data.begin(), data.begin() + 12);
      if (head.starts_with("RIFF") && head.ends_with("WEBP")) return "webp";
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

void IMSPictureCoupleFile::onUploadFileSucceedWithDentry(const CSDentry& dentry) {
  // Makes the same choice as readPicNode(), so sender and receiver derive the same kind of
  // thumbnail address.
  if (originPicture->mimeType == "gif" && originPicture->size > kGifSizeLimit) {
    thumbPicture->url = gifThumbnailURL(dentry.dentryId);
    // An id left from earlier would name the GIF itself, not the rendered JPEG.
    thumbPicture->dentryId.clear();
  } else {
    thumbPicture->url = downURL(dentry.dentryId, kThumbnailSize);
    thumbPicture->dentryId = dentry.dentryId;
  }
  // The thumbnail's address is set before the delegate hears of the upload and before the
  // download, which both may need it.
  if (delegate) delegate->onUploadPictureFileSucceedWithDentry(dentry, imageIndex);
  if (!thumbPicture->fileExist()) thumbPicture->download();
}

void IMSPictureCoupleFile::writePicture(IMSXMLElement& img) const {
  const IMSPictureFile& picture = *originPicture;
  // No "src" is written here; IMSPictureMessage lists it among the attributes it has rewritten
  // after the upload.
  img.addAttribute("name", picture.name);
  img.addAttribute("mime", picture.mimeType);
  img.addAttribute("width", std::to_string(picture.width));
  img.addAttribute("height", std::to_string(picture.height));
  img.addAttribute("size", std::to_string(picture.size));
  if (!picture.md5.empty()) img.addAttribute("md5", picture.md5);
}
