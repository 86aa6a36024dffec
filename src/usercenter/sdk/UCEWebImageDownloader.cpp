/*
 * Loads pictures by URL from memory, then disk, then the network, and checks cached ones against
 * the server. The manager joins requests for one URL under a single loading_ entry, and a finished
 * load passes through deliver(), which removes the entry and answers the waiters on the main
 * queue. Loads with the refresh option are also kept as watchers, so a changed picture can reach
 * them later. The downloader queues an operation per request, which by default blocks its queue
 * slot until the transfer ends. Failures are remembered with a growing wait, and offline ones are
 * reloaded when the network returns.
 */
#include "usercenter/sdk/UCEWebImageDownloader.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/OperationQueue.h"
#include "platform/net/URLCache.h"
#include "platform/net/URLError.h"
#include "platform/net/URLSession.h"
#include "platform/webimage/MissingPictures.h"
#include "platform/webimage/PictureFailures.h"
#include "usercenter/sdk/UCEHTTPCacheRules.h"
#include "usercenter/sdk/UCEImageCache.h"

namespace {
// Guards both shared instances. A reset drops only the reference held here, so code that still
// holds the old object keeps it alive.
std::mutex downloaderSharedMutex;
std::shared_ptr<UCEWebImageDownloader> sharedDownloaderInstance;
std::shared_ptr<UCEWebImageManager> sharedManagerInstance;
}  // namespace

// original_ copies the request before request_ takes it by move. Members are initialised in
// declaration order, so original_ has to be declared first.
UCEWebImageDownloadOperation::UCEWebImageDownloadOperation(plat::URLRequest request, Completion completion)
    : original_(request), request_(std::move(request)), completion_(std::move(completion)) {}

std::optional<plat::URLRequest> UCEWebImageDownloadOperation::willSendRequest(const plat::URLRequest& next,
                                                                              const plat::HTTPURLResponse&) {
  return next;
}

// Runs the transfer and blocks the calling thread until it completes or stalls. The completion is
// called on this same thread, after the session's callbacks have filled the outcome. An operation
// cancelled before it starts sends nothing and calls nothing.
void UCEWebImageDownloadOperation::start() {
  if (isCancelled()) return;
  struct Outcome {
    plat::Data data;
    plat::HTTPURLResponse response;
    plat::Error error;
  };
  // Shared with the callbacks rather than kept on the stack: after a stall start() returns while
  // the session may still hold them.
  auto done = std::make_shared<std::promise<Outcome>>();
  auto outcome = std::make_shared<Outcome>();
  plat::URLLoadCallbacks callbacks;
  std::weak_ptr<UCEWebImageDownloadOperation> weak = weak_from_this();
  callbacks.willPerformRedirection =
      [weak](plat::URLRequest next,
             const plat::HTTPURLResponse& redirect) -> std::optional<plat::URLRequest> {
    const auto self = weak.lock();
    if (!self) return std::nullopt;
    return self->willSendRequest(next, redirect);
  };
  callbacks.didReceiveResponse = [outcome](const plat::HTTPURLResponse& response) {
    outcome->response = response;
  };
  // The count lives apart from the data so that the waiting thread can see progress without
  // touching a buffer the callbacks are still filling.
  auto received = std::make_shared<std::atomic<std::size_t>>(0);
  callbacks.didReceiveData = [outcome, received](const std::uint8_t* bytes, std::size_t size) {
    outcome->data.insert(outcome->data.end(), bytes, bytes + size);
    *received += size;
  };
  callbacks.didComplete = [done, outcome](const plat::Error& error) {
    outcome->error = error;
    const int status = outcome->response.statusCode;
    // A transport error is kept as it is. Otherwise a status outside 200 to 299 becomes the
    // error's code, which finishDownload() reads later. 304 passes as no error, because
    // revalidate() must tell "unchanged" from a failure.
    if (!error && status != 304 && (status < 200 || status >= 300))
      outcome->error =
          plat::Error::withDescription(UCEWebImageManager::kErrorDomain, status, "image download failed");
    // The outcome must be complete by now: it is moved out, and the waiting thread wakes.
    done->set_value(std::move(*outcome));
  };
  auto future = done->get_future();
  const auto task = plat::URLSession::shared()->dataTask(request_, std::move(callbacks));
  task->resume();
  // The load's own bounds end it (a picture is held to its rate, however long it takes); the wait
  // here only guards against a lost completion: it gives up after a wait in which no byte came.
  const auto bound = std::chrono::duration<double>(request_.timeoutInterval * 4 + 5);
  // With a timeoutInterval of 15 each wait lasts up to 65 seconds. If the count rose during it,
  // say from 0 to 4096, another wait begins; if it stayed the same, the load is given up.
  std::size_t seen = 0;
  while (future.wait_for(bound) != std::future_status::ready) {
    if (const std::size_t now = *received; now != seen) {
      seen = now;
      continue;
    }
    // A completion that still arrives after this only fills a promise nobody reads, so the timeout
    // is not followed by a second answer.
    task->cancel();
    if (completion_)
      completion_({}, {}, plat::Error::withDescription(UCEWebImageManager::kErrorDomain, -1, "timed out"));
    return;
  }
  const Outcome result = future.get();
  if (completion_ && !isCancelled()) completion_(result.data, result.response, result.error);
}

std::shared_ptr<UCEWebImageDownloader> UCEWebImageDownloader::sharedDownloader() {
  std::lock_guard lock(downloaderSharedMutex);
  if (!sharedDownloaderInstance) sharedDownloaderInstance = std::make_shared<UCEWebImageDownloader>();
  return sharedDownloaderInstance;
}

void UCEWebImageDownloader::resetSharedForTesting() {
  std::lock_guard lock(downloaderSharedMutex);
  sharedDownloaderInstance.reset();
}

// width_ is read while queue_ is being initialised, so it has to be declared ahead of queue_ in
// the class.
UCEWebImageDownloader::UCEWebImageDownloader()
    : queue_(std::make_unique<plat::OperationQueue>("com.jw.UCEWebImageDownloader", width_)) {}

UCEWebImageDownloader::~UCEWebImageDownloader() = default;

double UCEWebImageDownloader::downloadTimeout() const {
  std::lock_guard lock(mutex_);
  return timeout_;
}
void UCEWebImageDownloader::setDownloadTimeout(double seconds) {
  std::lock_guard lock(mutex_);
  timeout_ = seconds;
}
int UCEWebImageDownloader::maxConcurrentDownloads() const {
  std::lock_guard lock(mutex_);
  return width_;
}
// The queue is changed under the same lock as width_, so two concurrent calls cannot leave them
// with different values.
void UCEWebImageDownloader::setMaxConcurrentDownloads(int count) {
  std::lock_guard lock(mutex_);
  width_ = count;
  queue_->setMaxConcurrentOperationCount(count);
}
UCEWebImageDownloader::ExecutionOrder UCEWebImageDownloader::executionOrder() const {
  std::lock_guard lock(mutex_);
  return order_;
}
void UCEWebImageDownloader::setExecutionOrder(ExecutionOrder order) {
  std::lock_guard lock(mutex_);
  order_ = order;
}
// Applies to downloads asked for from now on; an empty factory brings back the default operation.
void UCEWebImageDownloader::setOperationClass(OperationFactory factory) {
  std::lock_guard lock(mutex_);
  factory_ = std::move(factory);
}
bool UCEWebImageDownloader::hasOperationClass() const {
  std::lock_guard lock(mutex_);
  return static_cast<bool>(factory_);
}

// Queues one picture request and returns at once. The caller's headers are applied after the
// default Accept; revalidate() passes its conditional headers this way.
void UCEWebImageDownloader::downloadImageWithURL(const std::string& url,
                                                 UCEWebImageDownloadOperation::Completion completion,
                                                 const plat::HTTPHeaderFields& headers) {
  auto request = plat::URLRequest::picture(url);
  request.setValue("image/*", "Accept");
  for (const auto& [name, value] : headers)
    request.setValue(value, name);
  std::shared_ptr<UCEWebImageDownloadOperation> operation;
  {
    // The factory runs while mutex_ is held, so a slow one delays every setter and getter of the
    // downloader.
    std::lock_guard lock(mutex_);
    request.timeoutInterval = timeout_;
    operation =
        factory_ ? factory_(std::move(request), std::move(completion))
                 : std::make_shared<UCEWebImageDownloadOperation>(std::move(request), std::move(completion));
  }
  // The queued closure keeps the operation alive until start() returns; the callbacks inside hold
  // it only weakly.
  queue_->addOperation([operation] { operation->start(); });
}

std::shared_ptr<UCEWebImageManager> UCEWebImageManager::sharedManager() {
  std::lock_guard lock(downloaderSharedMutex);
  if (!sharedManagerInstance) sharedManagerInstance = std::make_shared<UCEWebImageManager>();
  return sharedManagerInstance;
}

void UCEWebImageManager::resetSharedForTesting() {
  std::lock_guard lock(downloaderSharedMutex);
  sharedManagerInstance.reset();
}

// Keeps zero <= first <= longest. A first of 10 s with a longest of 5 s gives 10 s for both; a
// negative first becomes zero, which means no wait after a failure.
void UCEWebImageManager::setFailureBackoff(plat::Duration first, plat::Duration longest) {
  std::lock_guard lock(mutex_);
  firstBackoff_ = std::max(first, plat::Duration::zero());
  longestBackoff_ = std::max(longest, firstBackoff_);
}

plat::Duration UCEWebImageManager::firstFailureBackoff() const {
  std::lock_guard lock(mutex_);
  return firstBackoff_;
}

plat::Duration UCEWebImageManager::longestFailureBackoff() const {
  std::lock_guard lock(mutex_);
  return longestBackoff_;
}

// A negative period becomes zero, and with zero the time of the last check holds nothing back.
void UCEWebImageManager::setRevalidationPeriod(plat::Duration period) {
  std::lock_guard lock(mutex_);
  revalidationPeriod_ = std::max(period, plat::Duration::zero());
}

plat::Duration UCEWebImageManager::revalidationPeriod() const {
  std::lock_guard lock(mutex_);
  return revalidationPeriod_;
}

// Notes when the address was last checked, so that revalidate() can space its requests. At
// kValidationsKept entries a new address pushes out the one checked longest ago; a known address
// only gets a new time.
void UCEWebImageManager::checked(const std::string& url) {
  std::lock_guard lock(mutex_);
  if (checkedAt_.size() >= kValidationsKept && !checkedAt_.contains(url))
    checkedAt_.erase(std::min_element(checkedAt_.begin(), checkedAt_.end(),
                                      [](const auto& a, const auto& b) { return a.second < b.second; }));
  checkedAt_[url] = plat::Clock::current().monotonic();
}

// Tries memory, the no-picture list, remembered failures, a load under way and then a new load, in
// that order. A memory hit calls `completed` on the caller's thread before this returns; the other
// answers come on the main queue. Setting the returned flag to true drops an answer that has not
// been given yet.
std::shared_ptr<std::atomic<bool>> UCEWebImageManager::loadImageWithURL(const std::string& url,
                                                                        std::uint64_t options,
                                                                        Completed completed) {
  auto cancelled = std::make_shared<std::atomic<bool>>(false);
  const bool refresh = (options & UCEWebImageRefreshCached) != 0;
  // Must come before `completed` is moved into the waiter below. It also puts the watcher in place
  // before any revalidation that could bring a changed picture.
  if (refresh) watch(url, cancelled, completed);
  const auto cache = UCEImageCache::sharedImageCache();
  if (const auto image = cache->imageFromMemoryCacheForKey(url)) {
    if (completed) completed(image, {}, UCEImageCacheType::Memory, url);
    if (refresh) revalidate(url, *image);
    return cancelled;
  }
  // The server said this person has no picture: the placeholder stays, and nothing is asked again.
  if (plat::MissingPictures::has(url)) {
    plat::dispatchMainAsync([completed, url, cancelled] {
      if (!*cancelled && completed)
        completed(std::nullopt, plat::MissingPictures::noPicture(url), UCEImageCacheType::None, url);
    });
    return cancelled;
  }
  {
    std::lock_guard lock(mutex_);
    const auto failed = failures_.find(url);
    // Without UCEWebImageRetryFailed a remembered failure answers however old it is. With it, the
    // wait must be over: after a failure at 100 s with a wait of 30 s, a load at 120 s gets the
    // stored failure and one at 130 s goes on.
    if (failed != failures_.end() && (!(options & UCEWebImageRetryFailed) ||
                                      plat::Clock::current().monotonic() < failed->second.retryAt)) {
      plat::dispatchMainAsync([completed, url, cancelled, offline = failed->second.offline] {
        if (*cancelled || !completed) return;
        const auto failedBefore =
            offline ? offline
                    : plat::Error::withDescription(kErrorDomain, kErrorFailedBefore, "failed before");
        plat::PictureFailures::answered(url, failedBefore);
        completed(std::nullopt, failedBefore, UCEImageCacheType::None, url);
      });
      return cancelled;
    }
    // Only the first asker creates the entry and starts the work; later ones join its list. The
    // entry has to be removed by deliver(), or every later load of the address would join a list
    // nobody answers.
    auto [loading, first] = loading_.try_emplace(url);
    loading->second.push_back({cancelled, std::move(completed)});
    if (!first) return cancelled;
  }
  readDiskOrDownload(url, refresh);
  return cancelled;
}

// Expects the caller to have made the loading_ entry. A disk hit is delivered to the waiters only,
// since it is no news to the watchers; a miss goes on to the network under the same entry.
void UCEWebImageManager::readDiskOrDownload(const std::string& url, bool refresh) {
  std::weak_ptr<UCEWebImageManager> weak = weak_from_this();
  // A file read: never on the main thread that asked.
  plat::DispatchQueue::global()->async([weak, url, refresh] {
    const auto self = weak.lock();
    if (!self) return;
    const auto cache = UCEImageCache::sharedImageCache();
    const auto kept = cache->imageFromDiskCacheForKey(url);
    if (!kept) return self->download(url);
    cache->storeImage(*kept, url, false);
    // Has to come before revalidate(): while the loading_ entry stands, revalidate() takes a
    // request as already under way and returns without asking.
    self->deliver(url, kept, {}, false);
    // A copy from an earlier run is checked as one from memory is, once the loads have it.
    if (refresh) self->revalidate(url, *kept);
  });
}

// Fetches the whole picture, without conditional headers, for an address that already has its
// loading_ entry. A 304 therefore brings nothing to show and is turned into a failure.
void UCEWebImageManager::download(const std::string& url) {
  std::weak_ptr<UCEWebImageManager> weak = sharedManager();
  UCEWebImageDownloader::sharedDownloader()->downloadImageWithURL(
      url,
      [weak, url](const plat::Data& data, const plat::HTTPURLResponse& response, const plat::Error& error) {
        plat::Error failure = error;
        std::optional<plat::Image> image;
        if (!failure && response.statusCode == 304)
          failure = plat::Error::withDescription(kErrorDomain, 304, "not modified, and nothing kept");
        if (!failure) {
          // Decoding decides whether the body is a picture. A text page sent with status 200 ends
          // as kErrorNotAnImage and enters neither cache.
          plat::Image decoded = plat::Image::decode(data);
          if (decoded.isEmpty()) {
            failure = plat::Error::withDescription(kErrorDomain, kErrorNotAnImage, "not an image");
          } else {
            image = decoded, UCEImageCache::sharedImageCache()->storeImage(decoded, url);
            plat::URLCache::sharedURLCache()->storeCachedResponse(
                UCEHTTPCacheRules::toStore(response, data, plat::Date::now().secondsSince1970),
                plat::URLRequest(url));
          }
        }
        if (const auto self = weak.lock()) self->finishDownload(url, image, failure);
      });
}

// Clears what would hold the address back (the no-picture mark, the remembered failure and the
// time of the last check) and downloads it again if a live watcher remains. Without one nothing is
// fetched, and the next load starts afresh.
void UCEWebImageManager::reload(const std::string& url) {
  plat::MissingPictures::forget(url);
  {
    std::lock_guard lock(mutex_);
    checkedAt_.erase(url);
    failures_.erase(url);
    // What a load under way brings may be the old picture: ask once more when it ends.
    if (loading_.contains(url)) {
      reloadAfter_.insert(url);
      return;
    }
    if (liveWatchersLocked(url).empty()) return;
    // The waiter list starts empty, as the watchers get the new picture. The entry still lets
    // loads that come meanwhile join this download.
    loading_.try_emplace(url);
  }
  download(url);
}

// Erasing the mark and testing the count in one step means each mark leads to one reload. The lock
// is released first because reload() takes it too.
void UCEWebImageManager::reloadIfAsked(const std::string& url) {
  {
    std::lock_guard lock(mutex_);
    if (reloadAfter_.erase(url) == 0) return;
  }
  reload(url);
}

// Also true between the end of a load and the end of its main-queue task. deliver() moves the
// address from one map to the other under one lock, so no gap shows.
bool UCEWebImageManager::isLoading(const std::string& url) const {
  std::lock_guard lock(mutex_);
  return loading_.contains(url) || delivering_.contains(url);
}

// Counts down what deliver() counted up. A second load may be delivered before the first one's
// task has run: the count then goes from 2 to 1, and the entry is removed only at 0.
void UCEWebImageManager::delivered(const std::string& url) {
  std::lock_guard lock(mutex_);
  if (const auto found = delivering_.find(url); found != delivering_.end() && --found->second == 0)
    delivering_.erase(found);
}

// Keeps `completed` for a picture that changes later. The handle is held weakly, so a watcher ends
// when the flag is set or nobody else holds the handle.
void UCEWebImageManager::watch(const std::string& url, const std::shared_ptr<std::atomic<bool>>& handle,
                               Completed completed) {
  if (!completed) return;
  std::lock_guard lock(mutex_);
  // Now and then every address lets go of the loads that ended, and of what their answers hold.
  if (++watchesSinceSweep_ >= kWatchersKept) {
    watchesSinceSweep_ = 0;
    for (auto entry = watchers_.begin(); entry != watchers_.end();) {
      std::erase_if(entry->second, [](const Watcher& w) {
        const auto held = w.handle.lock();
        return !held || *held;
      });
      entry = entry->second.empty() ? watchers_.erase(entry) : std::next(entry);
    }
  }
  auto& watching = watchers_[url];
  std::erase_if(watching, [](const Watcher& w) {
    const auto held = w.handle.lock();
    return !held || *held;
  });
  // New watchers are added at the back, so at the limit the oldest one makes room.
  if (watching.size() >= kWatchersKept) watching.erase(watching.begin());
  watching.push_back({handle, std::move(completed)});
}

// Asks the server whether the shown picture is still current, unless the stored response is fresh.
// Failures, a 304, an undecodable body and identical bytes all end with `shown`, which answers the
// loads that joined meanwhile; only a different picture goes to the watchers.
void UCEWebImageManager::revalidate(const std::string& url, const plat::Image& shown) {
  const plat::URLRequest key(url);
  const auto stored = plat::URLCache::sharedURLCache()->cachedResponseForRequest(key);
  const double now = plat::Date::now().secondsSince1970;
  if (stored && UCEHTTPCacheRules::isFresh(*stored, now)) return;
  // A response with a lifetime of its own is asked after once it ends; one without (to be
  // revalidated every time) once a revalidation period.
  if (!stored || !UCEHTTPCacheRules::hasLifetime(*stored)) {
    std::lock_guard lock(mutex_);
    // With a period of 300 s and a check at 1000 s, a call at 1200 s returns here and one at 1300
    // s goes on.
    if (const auto found = checkedAt_.find(url);
        found != checkedAt_.end() && plat::Clock::current().monotonic() < found->second + revalidationPeriod_)
      return;
  }
  auto conditional = plat::URLRequest::picture(url);
  if (stored) UCEHTTPCacheRules::addConditionalHeaders(conditional, *stored);
  {
    // The entry is claimed only after the earlier returns; one left behind by them would keep
    // later loads waiting.
    std::lock_guard lock(mutex_);
    // A download or revalidation of the address under way answers this one too.
    if (!loading_.try_emplace(url).second) return;
  }
  std::weak_ptr<UCEWebImageManager> weak = sharedManager();
  UCEWebImageDownloader::sharedDownloader()->downloadImageWithURL(
      url,
      [weak, url, shown, stored](const plat::Data& data, const plat::HTTPURLResponse& response,
                                 const plat::Error& error) {
        const auto self = weak.lock();
        if (!self) return;
        const double at = plat::Date::now().secondsSince1970;
        const auto urlCache = plat::URLCache::sharedURLCache();
        // A failed revalidation keeps the picture shown: the server may simply be out of reach.
        if (error) return self->finishRevalidation(url, shown, false);
        if (response.statusCode == 304) {
          // A 304 has no picture in it, so the stored response is renewed from it; with nothing
          // stored there is nothing to renew.
          if (stored)
            urlCache->storeCachedResponse(UCEHTTPCacheRules::renewed(*stored, response, at),
                                          plat::URLRequest(url));
          return self->finishRevalidation(url, shown, false);
        }
        const plat::Image decoded = plat::Image::decode(data);
        if (decoded.isEmpty()) return self->finishRevalidation(url, shown, false);
        // The bodies are compared byte by byte, and with no stored one the picture counts as
        // changed. The new response is stored even when the bytes match; the image cache and the
        // watchers are then left alone.
        const bool changed = !stored || stored->data != data;
        urlCache->storeCachedResponse(UCEHTTPCacheRules::toStore(response, data, at), plat::URLRequest(url));
        if (!changed) return self->finishRevalidation(url, shown, false);
        UCEImageCache::sharedImageCache()->storeImage(decoded, url);
        self->finishRevalidation(url, decoded, true);
      },
      conditional.headers);
}

// The caller must hold mutex_. Drops the watchers that have ended and returns a copy of the rest,
// which can be called after the lock is released.
std::vector<UCEWebImageManager::Watcher> UCEWebImageManager::liveWatchersLocked(const std::string& url) {
  const auto found = watchers_.find(url);
  if (found == watchers_.end()) return {};
  std::erase_if(found->second, [](const Watcher& w) {
    const auto held = w.handle.lock();
    return !held || *held;
  });
  std::vector<Watcher> live = found->second;
  if (live.empty()) watchers_.erase(found);
  return live;
}

// Called without mutex_, so a callback may start a new load. Each handle is tested again because
// it may have been cancelled since the list was copied; `completed` needs no test, as watch()
// refuses an empty one.
void UCEWebImageManager::callWatchers(const std::vector<Watcher>& watching,
                                      const std::vector<Waiter>& answered, const plat::Image& image,
                                      const std::string& url) {
  for (const auto& watcher : watching) {
    const auto held = watcher.handle.lock();
    // A load that waited for this answer has had it already.
    if (!held || *held ||
        std::any_of(answered.begin(), answered.end(), [&](const Waiter& w) { return w.cancelled == held; }))
      continue;
    watcher.completed(image, {}, UCEImageCacheType::None, url);
  }
}

void UCEWebImageManager::finishRevalidation(const std::string& url, const plat::Image& image, bool changed) {
  // A failed one counts too: a server out of reach is not asked again on every row drawn.
  checked(url);
  // deliver() must precede reloadIfAsked(): while the loading_ entry stands, reload() would only
  // mark the address again instead of downloading.
  deliver(url, image, {}, changed);
  reloadIfAsked(url);
}

// Remembers the address for networkCameBack(). The watch is made at the first offline failure and
// reused; its block holds the manager weakly, since the manager owns the watch and a strong
// reference would form a cycle.
void UCEWebImageManager::failedOffline(const std::string& url) {
  plat::NetworkReturnWatch* watch = nullptr;
  {
    std::lock_guard lock(mutex_);
    if (offline_.size() >= kFailuresKept && !offline_.contains(url)) offline_.erase(offline_.begin());
    offline_.insert(url);
    if (!networkReturn_) {
      std::weak_ptr<UCEWebImageManager> weak = weak_from_this();
      networkReturn_ = std::make_unique<plat::NetworkReturnWatch>([weak] {
        if (const auto self = weak.lock()) self->networkCameBack();
      });
    }
    watch = networkReturn_.get();
  }
  // Armed outside the lock, which the notice's block takes.
  watch->arm();
}

// The swap empties offline_ before any reload starts, so an address that fails again is kept for
// the next return of the network. reload() takes the lock itself, hence the loop outside it.
void UCEWebImageManager::networkCameBack() {
  std::set<std::string> addresses;
  {
    std::lock_guard lock(mutex_);
    addresses.swap(offline_);
  }
  for (const auto& url : addresses)
    reload(url);
}

// Records how a download ended, then delivers it. Success or a no-picture answer clears the
// remembered failure, a cancelled download leaves it as it was, and any other failure lengthens
// the wait.
void UCEWebImageManager::finishDownload(const std::string& url, const std::optional<plat::Image>& image,
                                        const plat::Error& answered) {
  plat::Error failure = answered;
  // The domain is tested too, as the same number in another domain's error is not an HTTP status.
  if (failure.domain == kErrorDomain && failure.code == plat::MissingPictures::kStatus) {
    plat::MissingPictures::note(url);
    failure = plat::MissingPictures::noPicture(url);
  }
  // A download cut off (the session or the process ending) is no sign of a network to wait for,
  // nor of an address to hold back: the next view to ask loads it at once.
  const plat::URLFailureKind kind = plat::urlFailureKind(failure);
  // Called before the lock below, because it takes mutex_ itself.
  if (kind == plat::URLFailureKind::NetworkGone) failedOffline(url);
  {
    std::lock_guard lock(mutex_);
    if (kind != plat::URLFailureKind::Cancelled && failure && !plat::MissingPictures::isNoPicture(failure)) {
      // At the limit the entry whose wait ends soonest makes room, as it has the least time left
      // to hold back a retry.
      if (failures_.size() >= kFailuresKept && !failures_.contains(url))
        failures_.erase(std::min_element(
            failures_.begin(), failures_.end(),
            [](const auto& a, const auto& b) { return a.second.retryAt < b.second.retryAt; }));
      auto& failed = failures_[url];
      // With a first wait of 2 s and a longest of 60 s, failures in a row wait 2, 4, 8, 16, 32 and
      // then 60 s, the 64 being cut. Doubling stops once the longest is reached, however high the
      // count.
      plat::Duration wait = firstBackoff_;
      for (int i = 0; i < failed.count && wait < longestBackoff_; ++i)
        wait *= 2;
      failed.retryAt = plat::Clock::current().monotonic() + std::min(wait, longestBackoff_);
      failed.offline = kind == plat::URLFailureKind::NetworkGone ? failure : plat::Error();
      ++failed.count;
    } else if (!failure || plat::MissingPictures::isNoPicture(failure)) {
      failures_.erase(url);
    }
  }
  if (image) checked(url);
  // Views still showing the address may show a picture that was let go of (a changed avatar
  // is dropped from the caches): the downloaded one is the current one.
  deliver(url, image, failure, image.has_value());
  reloadIfAsked(url);
}

// Takes the waiters, and the watchers if asked for, under one lock. A load asked for meanwhile is
// thus either in this list or starts work of its own.
void UCEWebImageManager::deliver(const std::string& url, const std::optional<plat::Image>& image,
                                 const plat::Error& failure, bool toWatchers) {
  std::vector<Waiter> waiters;
  std::vector<Watcher> watching;
  {
    std::lock_guard lock(mutex_);
    if (const auto loading = loading_.find(url); loading != loading_.end()) {
      waiters = std::move(loading->second);
      loading_.erase(loading);
    }
    if (toWatchers) watching = liveWatchersLocked(url);
    ++delivering_[url];
  }
  // The task owns both lists and holds the manager weakly, so the waiters are answered even if the
  // manager is gone by then.
  plat::dispatchMainAsync([self = weak_from_this(), waiters = std::move(waiters),
                           watching = std::move(watching), image, failure, url]() mutable {
    // The flag is read just before each call, so a load cancelled after the task was queued is
    // still skipped.
    for (const auto& waiter : waiters)
      if (!*waiter.cancelled && waiter.completed) {
        plat::PictureFailures::answered(url, failure);
        waiter.completed(image, failure, UCEImageCacheType::None, url);
      }
    if (image) callWatchers(watching, waiters, *image, url);
    // The queue may keep the task a while: what the answers hold goes now.
    waiters.clear();
    watching.clear();
    if (const auto manager = self.lock()) manager->delivered(url);
  });
}
