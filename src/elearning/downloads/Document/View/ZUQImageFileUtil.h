#pragma once
// Paths of the page views' image cache. Both path calls resolve under the caches folder (the
// "document" one too); the page images themselves are kept by the image download cache.

#include <memory>
#include <string>

class ZUQImageFileUtil {
 public:
  static constexpr const char* kCacheFolderName = "ZUQImageCache";

  // Made once on first use, also under concurrent first calls.
  static std::shared_ptr<ZUQImageFileUtil> shareInstance();

  // Makes sure <caches>/ZUQImageCache exists (errors are ignored) and logs its path.
  void createPathInDocumentDirectory() const;
  std::string pathInDocumentDirectory(const std::string& name) const;
  std::string pathInCacheDirectory(const std::string& name) const;
  // <caches>/ZUQJW-<hash of the address, unsigned decimal>.
  std::string pathForUrl(const std::string& url) const;
  bool hasCachedImage(const std::string& url) const;
};
