#include "im/ui/shell/IMFileTypeIconHelper.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "contentservice/CSDentry.h"
#include "foundation/categories/ZXUImageHelper.h"
#include "im/sdk/conversation/IMSFile.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/BoundedFileRead.h"
#include "platform/image/ImageMemoryCache.h"

namespace {

std::string lower(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string iconName(const std::optional<std::string>& ext, const char* prefix) {
  const std::string e = lower(ext.value_or(""));
  const char* kind = nullptr;
  if (e == "txt" || e == "log" || e == "plist")
    kind = "txt";
  else if (e == "ppt" || e == "pptx")
    kind = "ppt";
  else if (e == "doc" || e == "docx")
    kind = "doc";
  else if (e == "jpg" || e == "png" || e == "gif" || e == "bmp" || e == "jpeg")
    kind = "pic";
  else if (e == "xls" || e == "xlsx")
    kind = "xls";
  else if (e == "mp3" || e == "wav")
    kind = "mp3";
  if (kind) return std::string(prefix) + kind + ".png";
  const std::string own = std::string(prefix) + e + ".png";
  if (!IMBundleManager::imageNamed(own).isEmpty()) return own;
  return std::string(prefix) + "file.png";
}

}  // namespace

std::string IMFileTypeIconHelper::normalFileTypeIconNameForExt(const std::optional<std::string>& ext) {
  return iconName(ext, "filetypeimage_");
}
std::string IMFileTypeIconHelper::largeFileTypeIconNameForExt(const std::optional<std::string>& ext) {
  return iconName(ext, "filetypelargeimage_");
}
plat::Image IMFileTypeIconHelper::getNormalFileTypeIconForExt(const std::optional<std::string>& ext) {
  return IMBundleManager::imageNamed(normalFileTypeIconNameForExt(ext));
}
plat::Image IMFileTypeIconHelper::getLargeFileTypeIconForExt(const std::optional<std::string>& ext) {
  return IMBundleManager::imageNamed(largeFileTypeIconNameForExt(ext));
}

bool IMFileTypeIconHelper::isPictureTypeForExt(const std::string& ext) {
  return ext == "jpg" || ext == "png" || ext == "gif" || ext == "bmp" || ext == "jpeg";
}

std::optional<std::string> IMFileTypeIconHelper::getPictureTypeUrlWithSession(const std::string& session,
                                                                              const std::string& dentryId,
                                                                              const std::string& ext,
                                                                              std::uint64_t size) {
  if (!isPictureTypeForExt(ext)) return std::nullopt;
  if (ext == "gif" && static_cast<std::uint32_t>(size) > sizeWithGifThumbnail) {
    auto address = CSDentry::getDownURLWithSession(session, dentryId, "", 0);
    if (!address) return std::nullopt;
    return *address + "&size=160&ext=jpg";
  }
  return CSDentry::getDownURLWithSession(session, dentryId, "", 160);
}

std::string fileSizeString(double bytes) {
  const float v = static_cast<float>(bytes);
  char buffer[48];
  if (v <= 0) return "0B";
  if (v < 1024) {
    std::snprintf(buffer, sizeof buffer, "%.1fB", static_cast<double>(v));
    return buffer;
  }
  const auto rounded = [](double value) { return std::trunc(value * 10 + 0.5) / 10; };
  const double k = rounded(static_cast<double>(v) / 1024);
  if (k < 1024) {
    std::snprintf(buffer, sizeof buffer, "%.1fKB", k);
    return buffer;
  }
  std::snprintf(buffer, sizeof buffer, "%.1fMB", rounded(static_cast<double>(v) / 1048576));
  return buffer;
}

namespace {

std::shared_ptr<plat::AnimatedImage> placeholder(const std::string& mimeType) {
  return std::make_shared<plat::AnimatedImage>(
      IMBundleManager::imageNamed(mimeType == "gif" ? "gif_default" : "pic_start"));
}

std::shared_ptr<plat::AnimatedImage> load(const IMSPictureFile& file, plat::Size size) {
  std::error_code ignored;
  if (file.localPath.empty() || !std::filesystem::exists(file.localPath, ignored))
    return placeholder(file.mimeType);
  // The key holds the size too: a picture asked for at two sizes is two pictures.
  const std::string key =
      file.localPath + "#" + std::to_string(size.width) + "x" + std::to_string(size.height);
  if (auto hit = plat::ImageMemoryCache::shared().imageForKey(key)) return hit;
  // A chat's picture is a person's file: read only as a regular file of the app's folders, within
  // a bound (a pipe or a link out of the sandbox shows the placeholder).
  constexpr std::size_t kMaxPictureBytes = 64u << 20;
  const auto read = plat::readRegularFile(file.localPath, kMaxPictureBytes);
  if (!read.content) return placeholder(file.mimeType);
  const plat::Data bytes(read.content->begin(), read.content->end());
  auto frames = plat::AnimatedImage::decode(bytes);
  if (frames.isEmpty()) return placeholder(file.mimeType);
  auto decoded = std::make_shared<plat::AnimatedImage>(std::move(frames));
  if (size.width != 0 && file.url.find("smiley://") == std::string::npos) {
    const bool gif = file.mimeType == "gif";
    if (!gif || file.size >= sizeWithGifThumbnail)
      decoded = std::make_shared<plat::AnimatedImage>(zxu_reSizeImage(decoded->image(), size));
  }
  plat::ImageMemoryCache::shared().storeImage(key, decoded);
  return decoded;
}

}  // namespace

void getImage(const std::shared_ptr<IMSPictureFile>& file, IMPictureCallback callback, plat::Size size) {
  std::weak_ptr<IMSPictureFile> weak = file;
  plat::DispatchQueue::global(plat::DispatchQueue::Priority::Default)
      ->async([weak, callback = std::move(callback), size] {
        auto picture = weak.lock();
        auto answer = picture ? load(*picture, size) : placeholder("");
        if (callback) callback(answer);
      });
}
