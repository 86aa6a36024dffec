/*
 * Answers an address from memory, disk, a file or the network, and keeps what it fetched. load()
 * goes through the known refusals, then the memory copy, then the disk copy, and only then starts
 * a read or a download, whose result passes through one shared closure. Answers leave through
 * finish(), which moves them to the main queue. A load that failed for want of a network is parked
 * by waitForNetwork() and enters load() again from networkCameBack(). mutex_ guards the settings,
 * memory copies, failures and waiting loads, diskMutex_ the folder's byte count; neither is taken
 * while the other is held, and neither may be taken twice by one thread.
 */
#include "platform/webimage/WebImageManager.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/BoundedFileRead.h"
#include "platform/files/Sandbox.h"
#include "platform/net/URLError.h"
#include "platform/net/URLSession.h"
#include "platform/webimage/FileURL.h"
#include "platform/webimage/MissingPictures.h"
#include "platform/webimage/PictureFailures.h"

namespace fs = std::filesystem;

namespace plat {
namespace {

constexpr long long kFileDoesNotExist = -1100;
// Limits file addresses only: 64 × 1024 × 1024 = 67,108,864 bytes.
constexpr std::size_t kMaxFileBytes = 64u * 1024 * 1024;
std::mutex sharedMutex;
std::shared_ptr<WebImageManager> sharedInstance;

std::optional<std::string> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

Error failedBefore(const std::string& url) {
  return Error(
      kNSURLErrorDomain, kFileDoesNotExist,
      Value::dictionary({{Error::kLocalizedDescriptionKey, "Trying to load a URL that failed before"},
                         {kNSURLErrorFailingURLStringErrorKey, url}}));
}

}  // namespace

// The flag goes up first, so an answer already queued for the main queue is dropped when its turn
// comes. The task is moved out under the lock and cancelled outside it, so nothing it calls runs
// with mutex_ held; a second cancel() finds no task.
void WebImageOperation::cancel() {
  *cancelled_ = true;
  std::shared_ptr<URLSessionTask> task;
  {
    std::lock_guard lock(mutex_);
    task = std::move(task_);
  }
  if (task) task->cancel();
}

WebImageManager::~WebImageManager() = default;

std::shared_ptr<WebImageManager> WebImageManager::sharedManager() {
  ResetRegistry::addOnce<&WebImageManager::reset>();
  std::lock_guard lock(sharedMutex);
  if (!sharedInstance) sharedInstance = std::make_shared<WebImageManager>();
  return sharedInstance;
}

// Only the shared pointer is dropped: a manager with downloads under way lives until their
// closures, which hold it, are done.
void WebImageManager::reset() {
  std::lock_guard lock(sharedMutex);
  sharedInstance.reset();
}

// Hashing keeps slashes and long addresses out of the file name: the 64-bit value prints as 16 hex
// digits, well within the buffer.
std::string WebImageManager::diskPathForKey(const std::string& key) const {
  // FNV-1a: the same file name for the same key in every run.
  std::uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : key) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char name[32];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
  return diskCacheFolder() + "/" + name;
}

std::string WebImageManager::diskCacheFolder() {
  return Sandbox::caches() + "/WebImageCache";
}

// An empty prefix would match every address, so it is ignored. A second call for the same prefix
// replaces its names instead of adding to them.
void WebImageManager::omitQueryItemsFromKeys(const std::string& prefix, std::set<std::string> names) {
  if (prefix.empty()) return;
  std::lock_guard lock(mutex_);
  omittedQueryItems_[prefix] = std::move(names);
}

// All matching prefixes add their names. With "sid" omitted, "/p?sid=1&w=2#top" becomes
// "/p?w=2#top", and "/p?sid=1" becomes "/p" without the question mark. The order of the kept items
// is unchanged, so the same items in another order make another key.
std::string WebImageManager::cacheKeyForURL(const std::string& url) const {
  std::set<std::string> names;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [prefix, omitted] : omittedQueryItems_)
      if (url.starts_with(prefix)) names.insert(omitted.begin(), omitted.end());
  }
  const auto question = url.find('?');
  if (names.empty() || question == std::string::npos) return url;
  const auto hash = url.find('#', question);
  const std::string query = url.substr(question + 1, hash == std::string::npos ? hash : hash - question - 1);
  std::string kept;
  std::istringstream items(query);
  for (std::string item; std::getline(items, item, '&');) {
    // An item without "=" is compared whole, because find() then gives npos: a bare "sid" is
    // dropped too.
    if (names.count(item.substr(0, item.find('='))) != 0) continue;
    kept += (kept.empty() ? "" : "&") + item;
  }
  return url.substr(0, question) + (kept.empty() ? "" : "?" + kept) +
         (hash == std::string::npos ? "" : url.substr(hash));
}

// Four bytes a pixel: 1000 × 500 costs 2,000,000. Both sides are widened before multiplying, so a
// large picture can't overflow int.
std::uint64_t WebImageManager::costOf(const Image& image) {
  return static_cast<std::uint64_t>(image.pixelWidth()) * static_cast<std::uint64_t>(image.pixelHeight()) * 4;
}

std::uint64_t WebImageManager::memoryCapacity() const {
  std::lock_guard lock(mutex_);
  return memory_.capacity();
}

void WebImageManager::setMemoryCapacity(std::uint64_t bytes) {
  std::lock_guard lock(mutex_);
  memory_.setCapacity(bytes);
}

std::uint64_t WebImageManager::memoryUsage() const {
  std::lock_guard lock(mutex_);
  return memory_.totalCost();
}

std::uint64_t WebImageManager::diskCapacity() const {
  std::lock_guard lock(mutex_);
  return diskCapacity_;
}

// The write of no bytes makes a lowered limit take effect at once instead of at the next store.
// The lock is released first because accountDiskWrite() takes it again.
void WebImageManager::setDiskCapacity(std::uint64_t bytes) {
  {
    std::lock_guard lock(mutex_);
    diskCapacity_ = bytes;
  }
  accountDiskWrite(0, 0);
}

double WebImageManager::maxDiskAge() const {
  std::lock_guard lock(mutex_);
  return maxDiskAge_;
}

// Compared when a copy is looked up, so a new age applies to files already on disk.
void WebImageManager::setMaxDiskAge(double seconds) {
  std::lock_guard lock(mutex_);
  maxDiskAge_ = seconds;
}

// The image is copied out under the lock, since another thread may evict the entry the pointer
// leads to.
Image WebImageManager::imageFromMemoryCacheForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const Image* found = memory_.find(key);
  return found ? *found : Image();
}

namespace {

// Disk copies are dated by the platform clock's wall time (so a manual clock ages them too).
fs::file_time_type fileTimeOf(double secondsSince1970) {
  // The file clock's epoch is up to the library, so seconds since 1970 pass through the system
  // clock in both directions.
  const auto since = std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::duration<double>(secondsSince1970));
  return std::chrono::file_clock::from_sys(std::chrono::system_clock::time_point(since));
}

double secondsOf(fs::file_time_type time) {
  const auto system = std::chrono::file_clock::to_sys(time);
  return std::chrono::duration<double>(system.time_since_epoch()).count();
}

}  // namespace

Image WebImageManager::imageFromDiskCacheForKey(const std::string& key) const {
  const auto path = diskPathForKey(key);
  std::error_code ec;
  // Doubles as the test for existence: a missing file sets the error and answers an empty image.
  const auto written = fs::last_write_time(path, ec);
  if (ec) return {};
  double maxAge;
  {
    std::lock_guard lock(mutex_);
    maxAge = maxDiskAge_;
  }
  const double now = Date::now().secondsSince1970;
  // The default limit is 7 × 24 × 3600 = 604,800 seconds; a copy exactly that old is still
  // answered.
  if (now - secondsOf(written) > maxAge) {
    fs::remove(path, ec);
    return {};
  }
  const auto bytes = readAll(path);
  if (!bytes) return {};
  Image image = Image::decode(Data(bytes->begin(), bytes->end()));
  // A copy's age counts from its last use: one shown every day stays, and the folder's pruning
  // lets the least recently used go first.
  if (!image.isEmpty()) fs::last_write_time(path, fileTimeOf(now), ec);
  return image;
}

void WebImageManager::storeImage(const Image& image, const std::string& key, bool toDisk) {
  // A picture kept under the address is news that one is there now.
  MissingPictures::forget(key);
  if (image.isEmpty() || key.empty()) return;
  {
    std::lock_guard lock(mutex_);
    memory_.put(key, image, costOf(image));
  }
  // Runs after the lock's scope has closed: encoding and writing are slow, and accountDiskWrite()
  // needs mutex_ itself.
  if (toDisk) storeImageOnDisk(image, key);
}

void WebImageManager::storeImageOnDisk(const Image& image, const std::string& key) {
  if (image.isEmpty() || key.empty()) return;
  // The pixels are encoded afresh as PNG, whatever format the picture came in.
  const auto bytes = image.encodePNG();
  if (bytes.empty()) return;
  const auto path = diskPathForKey(key);
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  const auto temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      fs::remove(temporary, ec);
      return;
    }
  }
  // Dated before the rename, so the file never appears under its final name with the system's time
  // where the platform clock says otherwise.
  fs::last_write_time(temporary, fileTimeOf(Date::now().secondsSince1970), ec);
  // Read before the rename replaces the old file. Without an old file the error is set and the
  // size counts as 0.
  const auto replaced = fs::file_size(path, ec);
  const std::uint64_t old = ec ? 0 : replaced;
  fs::rename(temporary, path, ec);
  if (!ec) accountDiskWrite(bytes.size(), old);
}

// Keeps a running byte count so that a write needn't list the folder. With 100 bytes counted, a
// file of 30 written over one of 20 gives 100 + 30 - 20 = 110; the min() keeps the unsigned
// subtraction from wrapping below zero.
void WebImageManager::accountDiskWrite(std::uint64_t bytes, std::uint64_t replaced) {
  std::uint64_t capacity;
  {
    std::lock_guard lock(mutex_);
    capacity = diskCapacity_;
  }
  // Held through the pruning too, so two writers can't prune the folder at once.
  std::lock_guard lock(diskMutex_);
  if (!diskUsage_) {
    // Counted once from the folder (other managers and earlier runs wrote there too); the new
    // file is in it already.
    std::uint64_t total = 0;
    std::error_code ec;
    for (fs::directory_iterator it(diskCacheFolder(), ec), end; !ec && it != end; it.increment(ec))
      if (std::error_code sizeError; it->is_regular_file(sizeError)) total += it->file_size(sizeError);
    diskUsage_ = total;
  } else {
    *diskUsage_ = *diskUsage_ + bytes - std::min(replaced, *diskUsage_ + bytes);
  }
  if (*diskUsage_ <= capacity) return;
  // The least recently stored or used go first, until a quarter is free: a full folder is not pruned on every
  // write.
  struct File {
    fs::path path;
    fs::file_time_type written;
    std::uint64_t size;
  };
  std::vector<File> files;
  std::error_code ec;
  for (fs::directory_iterator it(diskCacheFolder(), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e;
    if (!it->is_regular_file(e)) continue;
    files.push_back({it->path(), it->last_write_time(e), it->file_size(e)});
  }
  std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.written < b.written; });
  std::uint64_t total = 0;
  for (const auto& file : files)
    total += file.size;
  // 256 MiB leaves 192 MiB. Dividing before multiplying keeps a very large capacity from
  // overflowing.
  const std::uint64_t target = capacity / 4 * 3;
  for (const auto& file : files) {
    if (total <= target) break;
    std::error_code e;
    // Only a file really removed lowers the total; one that can't be removed still counts, and the
    // loop moves on to newer files.
    if (fs::remove(file.path, e)) total -= file.size;
  }
  // The sum of the sizes just listed replaces the running count, so any drift between count and
  // folder ends here.
  diskUsage_ = total;
}

void WebImageManager::removeImageForKey(const std::string& key, bool fromDisk, Done done) {
  {
    std::lock_guard lock(mutex_);
    memory_.erase(key);
  }
  if (fromDisk) {
    std::error_code ec;
    const auto path = diskPathForKey(key);
    const auto size = fs::file_size(path, ec);
    // remove() answers false for a file that wasn't there, so nothing is subtracted for it. While
    // the folder is still uncounted there is nothing to adjust: the first count won't find this
    // file.
    if (fs::remove(path, ec) && !ec) {
      std::lock_guard lock(diskMutex_);
      if (diskUsage_) *diskUsage_ -= std::min<std::uint64_t>(*diskUsage_, size);
    }
  }
  // Posted even when nothing was removed, so the caller gets its notice after this method has
  // returned or from the main queue, not from within the call.
  dispatchMainAsync([done] {
    if (done) done();
  });
}

void WebImageManager::clearMemory() {
  std::lock_guard lock(mutex_);
  memory_.clear();
}

// load() passes the cache key here, not the plain address, so a failure also holds for addresses
// that differ only in omitted query items.
void WebImageManager::rememberFailure(const std::string& url, bool failed) {
  std::lock_guard lock(mutex_);
  if (failed)
    failedURLs_.insert(url);
  else
    failedURLs_.erase(url);
}

// The flag is read when the block runs, not when it is posted, so a cancel() on the main thread
// stops an answer that is already queued. A load without a completion isn't reported to
// PictureFailures either, since no one was answered.
void WebImageManager::finish(const std::shared_ptr<std::atomic<bool>>& cancelled, const std::string& url,
                             Image image, Error error, CacheType type, const Completed& completed) {
  dispatchMainAsync([cancelled, url, image = std::move(image), error = std::move(error), type, completed] {
    if (*cancelled || !completed) return;
    PictureFailures::answered(url, error);
    completed(image, error, type, url);
  });
}

// Counts entries as they stand: cancelled or released loads stay in the list until the network
// returns or newer loads push them out. waitsForNetwork() leaves those out.
std::size_t WebImageManager::loadsWaitingForNetwork() const {
  std::lock_guard lock(mutex_);
  return waitingForNetwork_.size();
}

bool WebImageManager::waitsForNetwork(const std::string& url) const {
  std::lock_guard lock(mutex_);
  return std::any_of(waitingForNetwork_.begin(), waitingForNetwork_.end(), [&](const WaitingLoad& waiting) {
    const auto operation = waiting.operation.lock();
    return waiting.url == url && operation && !operation->isCancelled();
  });
}

void WebImageManager::waitForNetwork(WaitingLoad waiting) {
  NetworkReturnWatch* watch = nullptr;
  {
    std::lock_guard lock(mutex_);
    // The load number 257 pushes out the first. The one pushed out loses only its second try; its
    // failure is answered all the same.
    if (waitingForNetwork_.size() >= kLoadsWaitingKept) waitingForNetwork_.pop_front();
    waitingForNetwork_.push_back(std::move(waiting));
    if (!networkReturn_) {
      // The manager owns the watch, so a strong pointer in the watch's callback would form a cycle
      // and neither would ever be freed.
      std::weak_ptr<WebImageManager> weak = weak_from_this();
      networkReturn_ = std::make_unique<NetworkReturnWatch>([weak] {
        if (const auto self = weak.lock()) self->networkCameBack();
      });
    }
    // The bare pointer stays good after the unlock: the watch, once made, is not replaced and
    // lives as long as the manager.
    watch = networkReturn_.get();
  }
  // Outside the lock: a notice that comes meanwhile takes it.
  watch->arm();
}

void WebImageManager::networkCameBack() {
  std::list<WaitingLoad> waiting;
  {
    std::lock_guard lock(mutex_);
    // Taking the whole list empties it before any load starts, so one that fails again joins a new
    // list instead of being met again in this loop. It also lets load() take mutex_, which must be
    // free by then.
    waiting.swap(waitingForNetwork_);
  }
  for (auto& entry : waiting) {
    const auto operation = entry.operation.lock();
    // A load let go of, or cancelled, has nobody left to show its picture.
    if (!operation || operation->isCancelled()) continue;
    // The retry flag is added because another load of the same address may have recorded a failure
    // meanwhile, which would otherwise be answered at once.
    load(operation, entry.url, entry.options | kRetryFailed, std::move(entry.progress),
         std::move(entry.completed));
  }
}

std::shared_ptr<WebImageOperation> WebImageManager::downloadImageWithURL(const std::string& url,
                                                                         unsigned options, Progress progress,
                                                                         Completed completed) {
  auto operation = std::make_shared<WebImageOperation>();
  load(operation, url, options, std::move(progress), std::move(completed));
  return operation;
}

// The manager must be owned by a shared_ptr: shared_from_this() throws without one. A retry comes
// in with the same operation as the first try, so the caller's cancel() reaches both.
void WebImageManager::load(const std::shared_ptr<WebImageOperation>& operation, const std::string& url,
                           unsigned options, Progress progress, Completed completed) {
  if (url.empty()) {
    finish(operation->cancelled_, url, {}, Error(kNSURLErrorDomain, kURLErrorBadURL), CacheType::None,
           completed);
    return;
  }
  const std::string key = cacheKeyForURL(url);
  // The server said there is no picture: asking again, retry or not, brings the same answer.
  if (MissingPictures::has(url)) {
    finish(operation->cancelled_, url, {}, MissingPictures::noPicture(url), CacheType::None, completed);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    if (!(options & kRetryFailed) && failedURLs_.count(key)) {
      // Posting under the lock is fine, as finish() takes neither mutex and runs the completion
      // later.
      finish(operation->cancelled_, url, {}, failedBefore(url), CacheType::None, completed);
      return;
    }
  }
  if (auto image = imageFromMemoryCacheForKey(key)) {
    finish(operation->cancelled_, url, image, {}, CacheType::Memory, completed);
    return;
  }
  if (auto image = imageFromDiskCacheForKey(key)) {
    // Lifts the copy into memory for the next request; false avoids writing back the file just
    // read.
    storeImage(image, key, false);
    finish(operation->cancelled_, url, image, {}, CacheType::Disk, completed);
    return;
  }
  // Counts file addresses as well as network requests, and a retry after the network returns
  // counts again.
  ++downloads_;
  ++running_;
  auto self = shared_from_this();
  // The closures share the flag but hold the operation only weakly. A strong hold would hide that
  // the caller has let go, which networkCameBack() relies on to skip a load.
  const auto cancelled = operation->cancelled_;
  auto reportProgress = [cancelled, progress](std::int64_t received, std::int64_t expected) {
    if (!progress) return;
    dispatchMainAsync([cancelled, progress, received, expected] {
      if (!*cancelled) progress(received, expected);
    });
  };
  const std::weak_ptr<WebImageOperation> held = operation;
  // The common end of file reads and downloads, run on the thread that brings the bytes. It
  // decodes, records the outcome, stores, and posts the answer; the order matters, since each step
  // reads the error the earlier ones left.
  auto done = [self, cancelled, held, url, key, progress, completed, options](Data bytes, Error error) {
    // Counted as running until its answer is on the main queue (or dropped).
    struct Ended {
      std::atomic<int>& running;
      // A destructor, so the early return for a cancelled load lowers the count as well.
      ~Ended() { --running; }
    } ended{self->running_};
    Image image;
    if (!error) {
      image = Image::decodeBounded(bytes, self->maxPixels_, 1, &error);
      if (error)
        error =
            Error(kErrorDomain, kURLErrorCannotDecodeContentData,
                  Value::dictionary({{Error::kLocalizedDescriptionKey, "Downloaded image has 0 pixels"}}));
    }
    // Checked before anything is recorded, so a cancelled load leaves neither a failure, a waiting
    // entry nor a stored picture.
    if (*cancelled) return;
    // A load cut off (the session ending, the process going) is neither a failed address nor a
    // network to wait for.
    if (error.userInfo.isDictionary() &&
        error.userInfo["statusCode"].intValue() == MissingPictures::kStatus) {
      MissingPictures::note(url);
      error = MissingPictures::noPicture(url);
    }
    const URLFailureKind failure = urlFailureKind(error);
    // A 404 is left out here because MissingPictures already remembers it, and kRetryFailed must
    // not get past that.
    if (failure == URLFailureKind::Other && !MissingPictures::isNoPicture(error))
      self->rememberFailure(key, true);
    // The load is parked and also answered with its failure below, so its completion can run
    // twice: now with the error, later with the picture.
    if (failure == URLFailureKind::NetworkGone)
      self->waitForNetwork({held, url, options, progress, completed});
    if (!error) {
      std::shared_ptr<WebImageManagerDelegate> delegate;
      {
        // The lock covers only the copying of the pointer. The delegate receives this manager and
        // may call methods that take mutex_, which would deadlock if it were still held.
        std::lock_guard lock(self->mutex_);
        delegate = self->delegate_.lock();
      }
      const bool animated = image.sourceFormat() == Image::Format::GIF;
      if (delegate && (!animated || (options & kTransformAnimatedImage)))
        image = delegate->transformDownloadedImage(*self, image, url);
      self->rememberFailure(key, false);
      // The transformed image is what gets kept, so later answers from memory or disk don't go
      // through the delegate again.
      self->storeImage(image, key, !(options & kCacheMemoryOnly));
    }
    self->finish(cancelled, url, image, error, CacheType::None, completed);
  };

  if (auto path = filePathFromURL(url)) {
    // Reading and decoding would block the caller, often the main thread, so both run on a
    // background queue.
    DispatchQueue::global()->async([path = *path, reportProgress, done] {
      // An address from outside may name a device or a pipe: only a regular file is read.
      auto bytes = readRegularFile(path, kMaxFileBytes).content;
      if (!bytes) {
        done({}, Error(kNSURLErrorDomain, kFileDoesNotExist,
                       Value::dictionary({{Error::kLocalizedDescriptionKey, "The file does not exist"}})));
        return;
      }
      const auto size = static_cast<std::int64_t>(bytes->size());
      // The file arrives in one piece, so progress is reported once, with both numbers equal.
      reportProgress(size, size);
      done(Data(bytes->begin(), bytes->end()), {});
    });
    return;
  }

  // Gathers one download across its callbacks. Until a response comes, expected is -1 and status
  // 0; since 0 lies outside 200 to 299, finishing without a response counts as a bad answer.
  struct Body {
    std::mutex mutex;
    Data bytes;
    std::int64_t expected = -1;
    int status = 0;
  };
  auto body = std::make_shared<Body>();
  URLLoadCallbacks callbacks;
  callbacks.didReceiveResponse = [body](const HTTPURLResponse& response) {
    std::lock_guard lock(body->mutex);
    body->expected = response.expectedContentLength();
    body->status = response.statusCode;
  };
  callbacks.didReceiveData = [body, reportProgress](const std::uint8_t* bytes, std::size_t size) {
    std::int64_t received, expected;
    {
      std::lock_guard lock(body->mutex);
      body->bytes.insert(body->bytes.end(), bytes, bytes + size);
      received = static_cast<std::int64_t>(body->bytes.size());
      expected = body->expected;
    }
    // Reported from local copies after the unlock, so the body isn't locked while the report is
    // posted.
    reportProgress(received, expected);
  };
  callbacks.didComplete = [body, done](const Error& error) {
    Data bytes;
    int status;
    {
      std::lock_guard lock(body->mutex);
      bytes = std::move(body->bytes);
      status = body->status;
    }
    // A transport error takes precedence over the status. Otherwise the body is discarded and the
    // status travels in the error, where the shared closure reads it: 404 becomes "no picture",
    // 500 an ordinary failure.
    if (!error && (status < 200 || status >= 300)) {
      done({}, Error(kNSURLErrorDomain, kURLErrorBadServerResponse,
                     Value::dictionary({{Error::kLocalizedDescriptionKey, "Bad server response"},
                                        {"statusCode", status}})));
      return;
    }
    done(std::move(bytes), error);
  };
  auto task = URLSession::shared()->dataTask(URLRequest::picture(url), std::move(callbacks));
  {
    // Filed before resume(), so a cancel() that comes once the download is running finds the task.
    std::lock_guard lock(operation->mutex_);
    operation->task_ = task;
  }
  task->resume();
}

}  // namespace plat
