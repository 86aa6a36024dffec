#pragma once
// One picture of the photo browser, its pages and its grid: given as an image in memory, a file,
// a web address or a photo-library address. The full image is loaded on demand (one load at a
// time), can be dropped again, and the end of every load, download progress and the absence of
// any source are announced on the default notification centre.
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "platform/image/Image.h"

namespace plat {
class WebImageOperation;
}

inline constexpr const char* QYVMultiPhoto_LOADING_DID_END_NOTIFICATION =
    "QYVMultiPhoto_LOADING_DID_END_NOTIFICATION";
// The object is a dictionary: "progress" (received / expected, 0..1) and "photo" (the item).
inline constexpr const char* QYVMultiPhoto_PROGRESS_NOTIFICATION = "QYVMultiPhoto_PROGRESS_NOTIFICATION";
// The object is the item that has neither an image nor an address.
inline constexpr const char* QYVMultiPhoto_FAIl_NOTIFICATION = "QYVMultiPhoto_FAIl_NOTIFICATION";

// The class is also the interface pages and the grid use; subclasses may load otherwise.
class QYVMultiPhoto : public plat::Object {
 public:
  struct Private {};
  QYVMultiPhoto(Private, plat::Image image, std::optional<std::string> url);
  ~QYVMultiPhoto() override;
  std::string className() const override { return "QYVMultiPhoto"; }

  static std::shared_ptr<QYVMultiPhoto> photoWithImage(const plat::Image& image);
  // A copy of the address: http(s), "assets-library" or a file address.
  static std::shared_ptr<QYVMultiPhoto> photoWithURL(const std::string& url);
  // A file address made from the path.
  static std::shared_ptr<QYVMultiPhoto> photoWithFilePath(const std::string& path);
  // An item for a list element: an image (plat::ImageObject), an address (plat::URLObject) or an
  // item itself; null for anything else.
  static std::shared_ptr<QYVMultiPhoto> photoFromValue(const plat::Value& element);

  const plat::Image& image() const { return image_; }
  const std::optional<std::string>& photoURL() const { return photoURL_; }
  std::string caption;
  std::string source;

  // Main thread only.
  virtual plat::Image underlyingImage() const { return underlyingImage_; }
  virtual void setUnderlyingImage(const plat::Image& image) { underlyingImage_ = image; }
  // Starts a load unless one runs; with `refreshCached` a web address's cached copy is dropped
  // and fetched again.
  virtual void loadUnderlyingImageAndNotify(bool refreshCached);
  virtual void performLoadUnderlyingImageAndNotify(bool refreshCached);
  // Drops the image and ends the running state; a download still running sets the image again
  // when it ends.
  virtual void unloadUnderlyingImage();
  // Cancels a running download; library and file reads run to their end.
  virtual void cancelAnyLoading();
  virtual bool respondsToCancelAnyLoading() const { return true; }
  // Ends a load: clears the running state and posts the end notification with the item.
  void imageLoadingComplete();
  bool isLoading() const { return loading_; }
  bool hasSource() const { return !image_.isEmpty() || photoURL_.has_value(); }

 private:
  void loadAsset(const std::string& url);
  void downloadImage();
  void endWithoutImage();

  const plat::Image image_;
  const std::optional<std::string> photoURL_;
  plat::Image underlyingImage_;
  bool loading_ = false;
  std::shared_ptr<plat::WebImageOperation> operation_;
};

using QYVMultiPhotoPtr = std::shared_ptr<QYVMultiPhoto>;
