#pragma once
// Shared services of the file and picture cells: file-type icons, the picture-extension test, the
// thumbnail address on the content service, the size text of a byte count, and loading a
// received picture from its local file.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/image/AnimatedImage.h"
#include "platform/image/Image.h"
#include "platform/ui/Geometry.h"

class IMSPictureFile;

// A GIF of at least this many bytes is shown as a still picture scaled to the cell.
inline constexpr std::uint32_t sizeWithGifThumbnail = 51200;

class IMFileTypeIconHelper {
 public:
  // Skin image names by the table (the extension lower-cased; nothing counts as "").
  static std::string normalFileTypeIconNameForExt(const std::optional<std::string>& ext);
  static std::string largeFileTypeIconNameForExt(const std::optional<std::string>& ext);
  static plat::Image getNormalFileTypeIconForExt(const std::optional<std::string>& ext);
  static plat::Image getLargeFileTypeIconForExt(const std::optional<std::string>& ext);
  // Exactly "jpg", "png", "gif", "bmp" and "jpeg"; case-sensitive.
  static bool isPictureTypeForExt(const std::string& ext);
  static std::optional<std::string> getPictureTypeUrlWithSession(const std::string& session,
                                                                 const std::string& dentryId,
                                                                 const std::string& ext, std::uint64_t size);
};

// NSNumber(filesize): "0B", "512.0B", "1.5KB", "1.0MB".
std::string fileSizeString(double bytes);

// IMSPictureFile(Util) getImage:size: loads the picture on a background queue and calls back
// there once, with the picture or the placeholder ("gif_default" for GIFs, else "pic_start").
// Decoded pictures stay in the shared memory image cache under their path and size; failures
// are never cached.
using IMPictureCallback = std::function<void(std::shared_ptr<plat::AnimatedImage>)>;
void getImage(const std::shared_ptr<IMSPictureFile>& file, IMPictureCallback callback, plat::Size size);
