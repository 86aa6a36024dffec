#pragma once
// The platform's image download cache: a picture by its address, answered from a memory copy,
// from a disk copy under <caches>/WebImageCache, or downloaded (http and https through the URL
// loading system, file addresses read from the file), decoded and kept in both. Keys are the
// addresses' absolute texts, less the query items marked as not naming the picture (a session
// that changes with every sign-in and must not sit in the cache).
//
// Answers come on the main queue. A download reports its progress (received and expected bytes;
// expected is -1 when the server gives no length) on the main queue too. An address whose last
// download failed is answered with the failure at once unless the load asks kRetryFailed. A
// cancelled load answers nothing.
//
// A download that fails for want of a network (plat::urlFailureKind) leaves its address
// free to be asked again, and the load waits: when the reachability notice says the network is
// back, every waiting load whose operation is still held and not cancelled downloads again and
// answers once more, so what a screen still shows as failed fills in. At most kLoadsWaitingKept
// loads wait; past that the oldest stop waiting.
//
// Several managers may exist (each with its memory copies, all sharing the disk folder). A
// manager's delegate may replace every downloaded image before it is kept (on the download's
// thread); animated pictures (GIF) pass through it only for loads that ask kTransformAnimatedImage.
// Pictures whose header gives more than maxPixels() pixels are refused before decoding.
//
// Both copies are bounded. The memory copies hold at most memoryCapacity() bytes of pixels
// (width × height × 4): past that the least recently used go first. The disk folder holds at most
// diskCapacity() bytes: past that the files least recently stored or used go first, until it
// holds three quarters of it; a disk copy not used for maxDiskAge() (by the platform clock's wall
// time; a use is a store or an answer from it) is not answered, and goes.
#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "platform/base/CostCache.h"
#include "platform/base/Error.h"
#include "platform/image/Image.h"
#include "platform/notify/NetworkReturnWatch.h"

namespace plat {

class URLSessionTask;

// One load; cancel() stops the download and drops its answer.
class WebImageOperation {
 public:
  void cancel();
  bool isCancelled() const { return *cancelled_; }

 private:
  friend class WebImageManager;
  // Shared with the load's callbacks, which never hold the operation itself.
  std::shared_ptr<std::atomic<bool>> cancelled_ = std::make_shared<std::atomic<bool>>(false);
  std::mutex mutex_;
  std::shared_ptr<URLSessionTask> task_;
};

class WebImageManager;

class WebImageManagerDelegate {
 public:
  virtual ~WebImageManagerDelegate() = default;
  // The image to keep and answer in place of a downloaded one.
  virtual Image transformDownloadedImage(WebImageManager& manager, const Image& image,
                                         const std::string& url) = 0;
};

class WebImageManager : public std::enable_shared_from_this<WebImageManager> {
 public:
  static constexpr const char* kErrorDomain = "WebImageErrorDomain";
  static constexpr std::size_t kLoadsWaitingKept = 256;
  enum Options : unsigned {
    kRetryFailed = 1,
    kLowPriority = 2,
    kCacheMemoryOnly = 4,
    kRefreshCached = 16,
    kTransformAnimatedImage = 1024
  };
  enum class CacheType { None, Disk, Memory };
  using Progress = std::function<void(std::int64_t received, std::int64_t expected)>;
  using Completed = std::function<void(const Image& image, const Error& error, CacheType cacheType,
                                       const std::string& url)>;
  using Done = std::function<void()>;

  WebImageManager() = default;
  ~WebImageManager();
  WebImageManager(const WebImageManager&) = delete;
  WebImageManager& operator=(const WebImageManager&) = delete;

  static std::shared_ptr<WebImageManager> sharedManager();
  // A fresh shared manager with empty memory (the disk copies stay with the sandbox).
  static void reset();

  void setDelegate(std::weak_ptr<WebImageManagerDelegate> delegate) {
    std::lock_guard lock(mutex_);
    delegate_ = std::move(delegate);
  }
  static constexpr std::uint64_t kDefaultMemoryCapacity = 64ull * 1024 * 1024;
  static constexpr std::uint64_t kDefaultDiskCapacity = 256ull * 1024 * 1024;
  static constexpr double kDefaultMaxDiskAge = 7 * 24 * 3600.0;
  std::uint64_t memoryCapacity() const;
  void setMemoryCapacity(std::uint64_t bytes);
  std::uint64_t memoryUsage() const;
  std::uint64_t diskCapacity() const;
  void setDiskCapacity(std::uint64_t bytes);
  double maxDiskAge() const;
  void setMaxDiskAge(double seconds);
  std::uint64_t maxPixels() const { return maxPixels_; }
  void setMaxPixels(std::uint64_t pixels) { maxPixels_ = pixels; }

  // The caller holds the operation for as long as it wants the picture: a load whose operation
  // was let go of is never asked again when the network is back (what it would fill in stays
  // failed), and can no longer be cancelled, so its late answer lands on whatever its view shows
  // by then.
  [[nodiscard]] std::shared_ptr<WebImageOperation> downloadImageWithURL(const std::string& url,
                                                                        unsigned options, Progress progress,
                                                                        Completed completed);

  Image imageFromMemoryCacheForKey(const std::string& key) const;
  Image imageFromDiskCacheForKey(const std::string& key) const;
  void storeImage(const Image& image, const std::string& key, bool toDisk = true);
  // The disk copy alone (for a cache of its own that keeps the memory copies): written beside and
  // renamed, so a failed write leaves the copy that was there.
  void storeImageOnDisk(const Image& image, const std::string& key);
  // Drops the memory copy, and the disk copy when asked; `done` then runs on the main queue.
  void removeImageForKey(const std::string& key, bool fromDisk, Done done);
  void clearMemory();
  std::string diskPathForKey(const std::string& key) const;
  // Addresses starting with `prefix` are kept without their query items of these names.
  void omitQueryItemsFromKeys(const std::string& prefix, std::set<std::string> names);
  // The key an address is kept under.
  std::string cacheKeyForURL(const std::string& url) const;
  // The folder of the disk copies ("<caches>/WebImageCache"), what "clear the cache" empties.
  static std::string diskCacheFolder();
  // Downloads started (memory and disk answers are not counted).
  int downloadCount() const { return downloads_; }
  // Downloads under way: started, and their answer not yet handed to the main queue.
  int downloadsRunning() const { return running_; }
  // Loads waiting for the network to come back.
  std::size_t loadsWaitingForNetwork() const;
  // Whether a load of this address is among them (its operation still held and not cancelled).
  bool waitsForNetwork(const std::string& url) const;

 private:
  struct WaitingLoad {
    std::weak_ptr<WebImageOperation> operation;
    std::string url;
    unsigned options = 0;
    Progress progress;
    Completed completed;
  };
  void load(const std::shared_ptr<WebImageOperation>& operation, const std::string& url, unsigned options,
            Progress progress, Completed completed);
  void waitForNetwork(WaitingLoad waiting);
  void networkCameBack();

  void finish(const std::shared_ptr<std::atomic<bool>>& cancelled, const std::string& url, Image image,
              Error error, CacheType type, const Completed& completed);
  void rememberFailure(const std::string& url, bool failed);

  static std::uint64_t costOf(const Image& image);
  // Called after a file of `bytes` was written over one of `replaced` bytes.
  void accountDiskWrite(std::uint64_t bytes, std::uint64_t replaced);

  mutable std::mutex mutex_;
  mutable CostCache<std::string, Image> memory_{kDefaultMemoryCapacity};
  std::mutex diskMutex_;
  std::optional<std::uint64_t> diskUsage_;  // counted on the first write
  std::uint64_t diskCapacity_ = kDefaultDiskCapacity;
  double maxDiskAge_ = kDefaultMaxDiskAge;
  std::set<std::string> failedURLs_;
  std::list<WaitingLoad> waitingForNetwork_;
  // Made when the first load waits, and armed whenever one does.
  std::unique_ptr<NetworkReturnWatch> networkReturn_;
  std::map<std::string, std::set<std::string>> omittedQueryItems_;
  std::atomic<int> downloads_{0};
  std::atomic<int> running_{0};
  std::weak_ptr<WebImageManagerDelegate> delegate_;
  std::atomic<std::uint64_t> maxPixels_{Image::kMaxPixels};
};

}  // namespace plat
