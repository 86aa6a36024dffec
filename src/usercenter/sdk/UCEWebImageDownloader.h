#pragma once
// The image download cache's loading side: a downloader that runs each download as an
// operation on a queue of bounded width, and a manager that answers from the image cache or
// downloads, decodes and caches. Answers arrive on the main queue, except a memory hit, which
// answers at once on the caller's thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/dispatch/Clock.h"
#include "platform/image/Image.h"
#include "platform/net/HTTPURLResponse.h"
#include "platform/net/URLRequest.h"
#include "platform/notify/NetworkReturnWatch.h"

namespace plat {
class OperationQueue;
}

// Option bits of a load; they pass through the views unchanged.
enum UCEWebImageOptions : std::uint64_t {
  UCEWebImageRetryFailed = 1 << 0,
  UCEWebImageRefreshCached = 1 << 3,
  UCEWebImageDelayPlaceholder = 1 << 8,
};

// Where an answered image came from.
enum class UCEImageCacheType { None = 0, Disk = 1, Memory = 2 };

// One download. start() runs it to its end on the calling thread. A "304 Not Modified" answer
// to a conditional request is no failure: it comes with its response and no data.
class UCEWebImageDownloadOperation : public std::enable_shared_from_this<UCEWebImageDownloadOperation> {
 public:
  using Completion = std::function<void(const plat::Data& data, const plat::HTTPURLResponse& response,
                                        const plat::Error& error)>;

  UCEWebImageDownloadOperation(plat::URLRequest request, Completion completion);
  virtual ~UCEWebImageDownloadOperation() = default;
  UCEWebImageDownloadOperation(const UCEWebImageDownloadOperation&) = delete;
  UCEWebImageDownloadOperation& operator=(const UCEWebImageDownloadOperation&) = delete;

  virtual void start();
  // The request to follow a redirect with; nothing stops at the redirect.
  virtual std::optional<plat::URLRequest> willSendRequest(const plat::URLRequest& next,
                                                          const plat::HTTPURLResponse& redirectResponse);
  void cancel() { cancelled_ = true; }
  bool isCancelled() const { return cancelled_; }

  const plat::URLRequest& request() const { return request_; }
  // The request as the operation was first given it.
  const plat::URLRequest& originalRequest() const { return original_; }

 protected:
  void setRequest(plat::URLRequest request) { request_ = std::move(request); }

 private:
  plat::URLRequest original_;
  plat::URLRequest request_;
  Completion completion_;
  std::atomic<bool> cancelled_{false};
};

class UCEWebImageDownloader {
 public:
  enum class ExecutionOrder { FIFO, LIFO };
  using OperationFactory = std::function<std::shared_ptr<UCEWebImageDownloadOperation>(
      plat::URLRequest request, UCEWebImageDownloadOperation::Completion completion)>;

  static std::shared_ptr<UCEWebImageDownloader> sharedDownloader();
  static void resetSharedForTesting();

  UCEWebImageDownloader();
  ~UCEWebImageDownloader();

  double downloadTimeout() const;
  void setDownloadTimeout(double seconds);
  int maxConcurrentDownloads() const;
  void setMaxConcurrentDownloads(int count);
  ExecutionOrder executionOrder() const;
  void setExecutionOrder(ExecutionOrder order);
  // How operations are made; nullptr restores the plain operation.
  void setOperationClass(OperationFactory factory);
  bool hasOperationClass() const;

  // Completion on a worker of the download queue. `headers` are added to the request (the
  // validators of a revalidation).
  void downloadImageWithURL(const std::string& url, UCEWebImageDownloadOperation::Completion completion,
                            const plat::HTTPHeaderFields& headers = {});

 private:
  mutable std::mutex mutex_;
  double timeout_ = 15;
  ExecutionOrder order_ = ExecutionOrder::FIFO;
  OperationFactory factory_;
  // The queue is made from the width, so the width comes first.
  int width_ = 6;
  std::unique_ptr<plat::OperationQueue> queue_;
};

class UCEWebImageManager : public std::enable_shared_from_this<UCEWebImageManager> {
 public:
  using Completed = std::function<void(const std::optional<plat::Image>& image, const plat::Error& error,
                                       UCEImageCacheType cacheType, const std::string& url)>;
  static constexpr const char* kErrorDomain = "UCEWebImageErrorDomain";
  static constexpr long long kErrorNotAnImage = 1;
  static constexpr long long kErrorFailedBefore = 2;

  static std::shared_ptr<UCEWebImageManager> sharedManager();
  static void resetSharedForTesting();

  // Memory first; then the disk copy (one kept by an earlier run too); then the download. Loads of an address
  // whose download is under way join it and are all answered by its one outcome. An address that failed is
  // not asked again without UCEWebImageRetryFailed, and with it only once its back-off has passed: the first
  // wait after a failure, doubled with every further failure up to the longest. Returns a handle whose
  // cancellation drops the answer.
  //
  // With UCEWebImageRefreshCached a picture answered from memory is revalidated against the
  // server's cache rules (the response kept in the platform's shared URL cache): while the kept
  // response is fresh nothing is asked; otherwise a conditional request asks whether the
  // picture changed: a response with a lifetime of its own once that has passed, and one without
  // (no rule, or "no-cache": to be revalidated every time) at most once a revalidation period
  // after its download or its last revalidation, not on every row drawn. News of a change does
  // not wait for either: see reload().
  // A changed picture replaces the kept one and is answered again to every
  // load of that address asked with UCEWebImageRefreshCached whose handle is still held and not
  // cancelled, so every view still showing the old picture shows the new one; so is a picture
  // downloaded again after it was dropped from the caches.
  std::shared_ptr<std::atomic<bool>> loadImageWithURL(const std::string& url, std::uint64_t options,
                                                      Completed completed);

  // A download that failed for want of a network (plat::urlFailureKind) is remembered:
  // when the reachability notice says the network is back, each such address is taken as
  // changed (reload() below), so the views still showing it fill in and its back-off is over.
  //
  // The picture at the address changed (news of it came another way): it is no longer taken as
  // checked or as failed, and when views still show the address it is downloaded again at once
  // and answered to them; a download already under way is followed by one more.
  void reload(const std::string& url);

  // Whether a download or a revalidation of the address is under way, or its answers are still
  // to be handed to the loads on the main queue.
  bool isLoading(const std::string& url) const;

  // How long a failed address is answered with its failure before it is asked again. At most
  // kFailuresKept addresses are remembered: past that, the one due soonest is forgotten first.
  static constexpr std::size_t kFailuresKept = 512;
  // The most loads of one address kept watching for a changed picture; the oldest go first.
  static constexpr std::size_t kWatchersKept = 256;
  void setFailureBackoff(plat::Duration first, plat::Duration longest);
  // At most kValidationsKept addresses are remembered; past that, the longest checked goes first.
  static constexpr std::size_t kValidationsKept = 1024;
  static constexpr plat::Duration kDefaultRevalidationPeriod = std::chrono::minutes(5);
  void setRevalidationPeriod(plat::Duration period);
  plat::Duration revalidationPeriod() const;
  plat::Duration firstFailureBackoff() const;
  plat::Duration longestFailureBackoff() const;

 private:
  struct Waiter {
    std::shared_ptr<std::atomic<bool>> cancelled;
    Completed completed;
  };
  struct Failure {
    int count = 0;
    plat::Duration retryAt{};  // on the monotonic clock
    // The last failure was the network's (none, or timed out): its repeats say so too, so a
    // face asked again offline reads as waiting for the network, not as an address that failed.
    plat::Error offline;
  };
  struct Watcher {
    std::weak_ptr<std::atomic<bool>> handle;
    Completed completed;
  };
  void download(const std::string& url);
  // The disk copy to the address's loads when there is one, else the download.
  void readDiskOrDownload(const std::string& url, bool refresh);
  void reloadIfAsked(const std::string& url);
  // Keeps the address for the network's return.
  void failedOffline(const std::string& url);
  void networkCameBack();
  void finishDownload(const std::string& url, const std::optional<plat::Image>& image,
                      const plat::Error& answered);
  void watch(const std::string& url, const std::shared_ptr<std::atomic<bool>>& handle, Completed completed);
  void revalidate(const std::string& url, const plat::Image& shown);
  void finishRevalidation(const std::string& url, const plat::Image& image, bool changed);
  void checked(const std::string& url);
  // Hands what a load ended with to the address's waiters and, when `toWatchers`, to the views
  // still showing it; the answers run on the main queue.
  void deliver(const std::string& url, const std::optional<plat::Image>& image, const plat::Error& failure,
               bool toWatchers);
  // The watchers of `url` whose loads stand; the others are let go. Callers hold mutex_.
  std::vector<Watcher> liveWatchersLocked(const std::string& url);
  void delivered(const std::string& url);
  // Answers the watchers with `image`, but not the loads among `answered` (answered already).
  static void callWatchers(const std::vector<Watcher>& watching, const std::vector<Waiter>& answered,
                           const plat::Image& image, const std::string& url);

  mutable std::mutex mutex_;
  std::map<std::string, std::vector<Waiter>> loading_;
  std::map<std::string, Failure> failures_;
  std::map<std::string, std::vector<Watcher>> watchers_;
  std::size_t watchesSinceSweep_ = 0;
  // Addresses whose answers are on their way to the main queue, with how many.
  std::map<std::string, int> delivering_;
  // When each address was last downloaded or revalidated, on the monotonic clock.
  std::map<std::string, plat::Duration> checkedAt_;
  // Addresses to download again once the load under way ends.
  std::set<std::string> reloadAfter_;
  // Addresses whose download failed for want of a network (at most kFailuresKept), and the watch
  // that hears it come back, made with the first.
  std::set<std::string> offline_;
  std::unique_ptr<plat::NetworkReturnWatch> networkReturn_;
  plat::Duration revalidationPeriod_ = kDefaultRevalidationPeriod;
  plat::Duration firstBackoff_ = std::chrono::seconds(10);
  plat::Duration longestBackoff_ = std::chrono::minutes(10);
};
