/*
 * Answers one question per call about a video file, its duration, its first frame or its size,
 * holding no state here between calls, so the functions can be used in any order.
 */
#include "uikit/media/video/ZXUVideoUtility.h"

#include <filesystem>

#include "platform/video/URLAsset.h"
#include "platform/webimage/FileURL.h"

double ZXUVideoUtility::videoDurationWithURL(const std::string& fileURL) {
  const plat::URLAsset asset(
      fileURL, plat::Value::dictionary({{plat::kURLAssetPreferPreciseDurationAndTimingKey, false}}));
  return asset.duration().seconds();
}

plat::Image ZXUVideoUtility::previewImageWithURL(const std::string& fileURL) {
  plat::AssetImageGenerator generator(std::make_shared<plat::URLAsset>(fileURL));
  generator.setAppliesPreferredTrackTransform(true);
  return generator.copyImageAtTime(plat::MediaTime::make(0, 30));
}

std::uint64_t ZXUVideoUtility::videoSizeWithURL(const std::string& fileURL) {
  const auto path = plat::filePathFromURL(fileURL);
  if (!path) return 0;
  std::error_code ec;
  // The error_code form reports a missing or unreadable file through `ec` instead of throwing. An
  // empty file also answers 0, so 0 alone does not prove failure.
  const auto size = std::filesystem::file_size(*path, ec);
  return ec ? 0 : static_cast<std::uint64_t>(size);
}
