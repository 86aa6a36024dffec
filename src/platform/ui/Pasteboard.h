#pragma once
// The general pasteboard: text, texts, an image or images, an address; each write replaces what
// was there and counts a change. Thread-safe.

#include <mutex>
#include <string>
#include <vector>

#include "platform/image/Image.h"

namespace plat {

class Pasteboard {
 public:
  static Pasteboard& general();
  // Empty again (tests).
  static void reset();

  std::string string() const;
  void setString(std::string text);
  std::vector<std::string> strings() const;
  void setStrings(std::vector<std::string> texts);
  Image image() const;
  void setImage(Image image);
  std::vector<Image> images() const;
  void setImages(std::vector<Image> images);
  std::string url() const;
  // The address as it may leave the app (plat::shareableLink), and as the one string.
  void setURL(std::string url);
  bool hasStrings() const;
  bool hasImages() const;
  long changeCount() const;

 private:
  void clearLocked();
  mutable std::mutex mutex_;
  std::vector<std::string> strings_;
  std::vector<Image> images_;
  std::string url_;
  long changes_ = 0;
};

}  // namespace plat
