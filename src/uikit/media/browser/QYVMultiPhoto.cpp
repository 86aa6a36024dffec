/*
 * Loads the picture of one browser item from a ready image, the assets library or a web address,
 * and announces the result by notification. loadUnderlyingImageAndNotify is the way in: it turns
 * away a second load while loading_ is set, then the source is chosen. A load ends in
 * imageLoadingComplete with or without a picture, except that an item with no address posts the
 * failure notification instead. The asynchronous callbacks hold the item weakly, so a late one
 * does nothing once the item has gone.
 */
#include "uikit/media/browser/QYVMultiPhoto.h"

#include <algorithm>

#include "foundation/ZXULog.h"
#include "platform/base/DateFormatter.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/image/ImageObject.h"
#include "platform/net/URLError.h"
#include "platform/net/URLObject.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "platform/webimage/FileURL.h"
#include "platform/webimage/WebImageManager.h"
#include "uikit/media/browser/QYVMultiPhotoLogic.h"
#include "uikit/media/picker/QYVAssetsLibrary.h"

namespace {

// Held while the refresh removes a cached copy, as the cache's own lock was.
std::mutex cacheRemovalMutex;

// These numbers have this meaning only in the URL error domain, so the caller checks the domain
// first.
bool isNetworkError(long long code) {
  switch (code) {
    case plat::kURLErrorCannotFindHost:
    case plat::kURLErrorCannotConnectToHost:
    case plat::kURLErrorNotConnectedToInternet:
    case plat::kURLErrorNetworkConnectionLost:
    case plat::kURLErrorTimedOut:
      return true;
    default:
      return false;
  }
}

// Cuts at the first "?" or "#", which keeps query values out of the log. With neither present the
// find gives npos, and the whole address stays.
std::string withoutQuery(const std::string& url) {
  return url.substr(0, url.find_first_of("?#"));
}

std::string lowerScheme(const std::string& url) {
  const auto colon = url.find(':');
  std::string scheme = colon == std::string::npos ? "" : url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme;
}

}  // namespace

QYVMultiPhoto::QYVMultiPhoto(Private, plat::Image image, std::optional<std::string> url)
    : image_(std::move(image)), photoURL_(std::move(url)) {}

QYVMultiPhoto::~QYVMultiPhoto() = default;

std::shared_ptr<QYVMultiPhoto> QYVMultiPhoto::photoWithImage(const plat::Image& image) {
  return std::make_shared<QYVMultiPhoto>(Private{}, image, std::nullopt);
}

// An empty address is stored as no address, so a load ends in the failure notification and starts
// no download.
std::shared_ptr<QYVMultiPhoto> QYVMultiPhoto::photoWithURL(const std::string& url) {
  return std::make_shared<QYVMultiPhoto>(Private{}, plat::Image(),
                                         url.empty() ? std::nullopt : std::optional<std::string>(url));
}

std::shared_ptr<QYVMultiPhoto> QYVMultiPhoto::photoWithFilePath(const std::string& path) {
  return photoWithURL(plat::fileURLWithPath(path));
}

// The order is item, image, address. An existing item comes back as it is, not copied, and a value
// that fits none of the three gives null, which callers have to expect.
std::shared_ptr<QYVMultiPhoto> QYVMultiPhoto::photoFromValue(const plat::Value& element) {
  if (auto photo = element.as<QYVMultiPhoto>()) return photo;
  if (auto image = plat::ImageObject::imageFrom(element)) return photoWithImage(*image);
  if (auto url = plat::URLObject::urlFrom(element)) return photoWithURL(*url);
  return nullptr;
}

void QYVMultiPhoto::loadUnderlyingImageAndNotify(bool refreshCached) {
  if (loading_) return;
  loading_ = true;
  // A picture that is already there is still announced, so whoever asked gets the same
  // notification as after a real load.
  if (!underlyingImage().isEmpty()) {
    imageLoadingComplete();
    return;
  }
  // An exception while starting has to end the load; otherwise loading_ would stay set and later
  // loads would be turned away.
  try {
    performLoadUnderlyingImageAndNotify(refreshCached);
  } catch (const std::exception& e) {
    ZXU_LOG_ERROR("photo load failed to start: {}", e.what());
    endWithoutImage();
  }
}

void QYVMultiPhoto::endWithoutImage() {
  operation_.reset();
  setUnderlyingImage(plat::Image());
  imageLoadingComplete();
}

void QYVMultiPhoto::performLoadUnderlyingImageAndNotify(bool refreshCached) {
  // image_ is kept apart from the underlying image, so a load after unloadUnderlyingImage can put
  // the picture back without fetching anything.
  if (!image_.isEmpty()) {
    setUnderlyingImage(image_);
    imageLoadingComplete();
    return;
  }
  if (!photoURL_) {
    // Nothing can ever be loaded: leave the item idle and say which one it was.
    loading_ = false;
    plat::NotificationCenter::defaultCenter()->post(
        QYVMultiPhoto_FAIl_NOTIFICATION,
        plat::Value(std::static_pointer_cast<plat::Object>(shared_from_this())));
    return;
  }
  const std::string url = *photoURL_;
  if (lowerScheme(url) == "assets-library") {
    loadAsset(url);
    return;
  }
  // The download starts from the removal's completion callback, because a download begun earlier
  // could be answered with the cached copy that is to be replaced.
  if (refreshCached) {
    std::weak_ptr<QYVMultiPhoto> weak = std::static_pointer_cast<QYVMultiPhoto>(shared_from_this());
    plat::DispatchQueue::global()->async([weak, url] {
      std::lock_guard lock(cacheRemovalMutex);
      plat::WebImageManager::sharedManager()->removeImageForKey(url, true, [weak] {
        if (auto self = weak.lock()) self->downloadImage();
      });
    });
    return;
  }
  downloadImage();
}

// Asks the library from a background queue, decodes on a background queue and delivers on the main
// thread. An absent asset and a library error both deliver an empty image, so the load still ends
// with its notification.
void QYVMultiPhoto::loadAsset(const std::string& url) {
  std::weak_ptr<QYVMultiPhoto> weak = std::static_pointer_cast<QYVMultiPhoto>(shared_from_this());
  plat::DispatchQueue::global()->async([weak, url] {
    if (weak.expired()) return;
    auto library = std::make_shared<QYVAssetsLibrary>();
    auto deliver = [weak](plat::Image image) {
      plat::dispatchMainAsync([weak, image] {
        auto self = weak.lock();
        if (!self) return;
        self->setUnderlyingImage(image);
        self->imageLoadingComplete();
      });
    };
    library->alAssetsLibrary()->assetForURL(
        url,
        [weak, deliver](const QYVAssetPtr& asset) {
          if (!asset) {
            deliver(plat::Image());
            return;
          }
          // The decoding stays off the main thread.
          plat::DispatchQueue::global()->async([weak, asset, deliver] {
            if (weak.expired()) return;
            deliver(asset->defaultRepresentation().fullScreenImage().withScale(1).withOrientation(
                plat::Image::Orientation::Up));
          });
        },
        [deliver](const plat::Error&) { deliver(plat::Image()); });
  });
}

void QYVMultiPhoto::downloadImage() {
  const std::string url = photoURL_.value_or("");
  std::weak_ptr<QYVMultiPhoto> weak = std::static_pointer_cast<QYVMultiPhoto>(shared_from_this());
  // Needs its own catch: after a cache removal this runs from a callback, outside the try block of
  // loadUnderlyingImageAndNotify.
  try {
    operation_ = plat::WebImageManager::sharedManager()->downloadImageWithURL(
        url, plat::WebImageManager::kRetryFailed,
        [weak](std::int64_t received, std::int64_t expected) {
          auto self = weak.lock();
          // An expected size below 1 gives no usable fraction, so no progress is posted. Otherwise
          // 50 of 200 bytes gives 0.25, and the clamp holds 120 of 100 at 1.
          if (!self || expected < 1) return;
          const float progress =
              std::clamp(static_cast<float>(received) / static_cast<float>(expected), 0.0f, 1.0f);
          auto info = plat::Value::dictionary({{"progress", static_cast<double>(progress)},
                                               {"photo", std::static_pointer_cast<plat::Object>(self)}});
          plat::NotificationCenter::defaultCenter()->post(QYVMultiPhoto_PROGRESS_NOTIFICATION, info);
        },
        [weak](const plat::Image& image, const plat::Error& error, plat::WebImageManager::CacheType,
               const std::string&) {
          auto self = weak.lock();
          if (!self) return;
          if (error) {
            const auto reachability = plat::Reachability::shared();
            // The tip appears when the device is unreachable, whatever the error was, or when the
            // error is itself a network one. Other failures are only logged.
            if (!reachability->isReachable() ||
                (error.domain == plat::kNSURLErrorDomain && isNetworkError(error.code)))
              QYVMultiPhotoLogic::showHUD(
                  true, QYVMultiPhotoLogic::localizedString("QYVMultiPhotoController_NoNetWorkTip"));
            const auto now = plat::DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(plat::Date::now());
            ZXU_LOG_ERROR("看大图公共组件下载失败 时间:{}  错误码:{} 地址:{}", now, error.code,
                          withoutQuery(self->photoURL_.value_or("")));
          }
          // Dropped before the notification goes out, so an observer that calls cancelAnyLoading
          // finds no finished operation to cancel.
          self->operation_.reset();
          self->setUnderlyingImage(image);
          self->imageLoadingComplete();
        });
  } catch (const std::exception& e) {
    ZXU_LOG_ERROR("photo download failed to start: {}", e.what());
    endWithoutImage();
  }
}

// image_ and photoURL_ stay, so the item can be loaded again later.
void QYVMultiPhoto::unloadUnderlyingImage() {
  loading_ = false;
  setUnderlyingImage(plat::Image());
}

// Acts only on a web download and posts nothing itself; loading_ is cleared so that a later load
// is accepted. Without an operation, as during an asset load, nothing changes.
void QYVMultiPhoto::cancelAnyLoading() {
  if (operation_) {
    operation_->cancel();
    operation_.reset();
    loading_ = false;
  }
}

void QYVMultiPhoto::imageLoadingComplete() {
  // Cleared before posting because observers run inside the post: one that starts a new load from
  // there would otherwise be turned away.
  loading_ = false;
  plat::NotificationCenter::defaultCenter()->post(
      QYVMultiPhoto_LOADING_DID_END_NOTIFICATION,
      plat::Value(std::static_pointer_cast<plat::Object>(shared_from_this())));
}
