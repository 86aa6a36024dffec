/*
 * Turns inotify notices about a path and its parent folder into events on the caller's queue. A
 * thread waits on the inotify descriptor and an eventfd, gathers what is pending into a burst, and
 * queues the burst as one task. The folder watch tells when the name appears or goes, and the file
 * watch tells what happens to the file attached now. The watch thread and the queued tasks share
 * only the Delivery, whose lock and stop flag let destruction end the handler calls.
 */
#include "platform/files/FileWatch.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace plat {

namespace {

constexpr uint32_t kFileMask = IN_MODIFY | IN_ATTRIB | IN_MOVE_SELF | IN_DELETE_SELF;
// IN_ONLYDIR makes adding the watch fail when the parent path is not a folder.
constexpr uint32_t kFolderMask =
    IN_CREATE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// Device and inode together tell whether the path still names the attached file; links and size
// are the last values seen, against which the next notice is compared.
struct FileFacts {
  dev_t device = 0;
  ino_t inode = 0;
  nlink_t links = 0;
  off_t size = 0;
};

std::optional<FileFacts> factsAt(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileFacts{info.st_dev, info.st_ino, info.st_nlink, info.st_size};
}

std::string parentFolder(const std::string& path) {
  const auto parent = std::filesystem::path(path).parent_path();
  // A bare name such as "a.txt" has an empty parent, which inotify could not watch, so the current
  // folder stands in.
  return (parent.empty() ? std::filesystem::path(".") : parent).string();
}

// The handler and whether it may still be called, shared with the tasks already queued.
struct Delivery {
  // Recursive, so that a handler may destroy its own FileWatch: the destructor then takes this
  // lock again on the thread that already holds it.
  std::recursive_mutex mutex;
  bool stopped = false;
  FileWatch::Handler handler;
};

}  // namespace

const char* toString(FileWatch::Event event) {
  switch (event) {
    case FileWatch::Event::Written:
      return "written";
    case FileWatch::Event::Attributes:
      return "attributes";
    case FileWatch::Event::Extended:
      return "extended";
    case FileWatch::Event::Moved:
      return "moved";
    case FileWatch::Event::Deleted:
      return "deleted";
    case FileWatch::Event::Link:
      return "link";
    case FileWatch::Event::Revoked:
      return "revoked";
  }
  return "unknown";
}

// Owns the inotify descriptor and everything it watches. Only the watch thread touches the
// watch state once the thread has started.
class FileWatch::Watcher {
 public:
  Watcher(const std::string& path, Handler handler, DispatchQueuePtr queue)
      : path_(path),
        name_(std::filesystem::path(path).filename().string()),
        folder_(parentFolder(path)),
        queue_(std::move(queue)),
        delivery_(std::make_shared<Delivery>()),
        inotify_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
        wake_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    delivery_->handler = std::move(handler);
    // Leaving here keeps active_ false and starts no thread, and the destructor then has nothing
    // to join.
    if (inotify_.get() < 0 || wake_.get() < 0 || name_.empty() || !queue_) return;
    // The folder is watched before the file is looked for, so a file created between the two steps
    // still gives a notice.
    folderWatch_ = ::inotify_add_watch(inotify_.get(), folder_.c_str(), kFolderMask);
    if (folderWatch_ < 0) return;
    attach();
    // Set before the thread starts, since the thread may clear it at once and that must not be
    // overwritten.
    active_ = true;
    thread_ = std::thread([this] { run(); });
  }

  ~Watcher() {
    {
      // Taking the lock waits for a handler running on another thread. It is released before the
      // join below.
      std::lock_guard lock(delivery_->mutex);
      delivery_->stopped = true;
    }
    if (thread_.joinable()) {
      const uint64_t one = 1;
      [[maybe_unused]] const auto written = ::write(wake_.get(), &one, sizeof one);
      thread_.join();
    }
  }

  bool active() const { return active_; }

 private:
  void run() {
    pthread_setname_np(pthread_self(), "FileWatch");
    // Room for 16 events with the longest names: 16 * (16 + 255 + 1) = 4352 bytes. A read fails
    // when the buffer cannot hold the next event.
    alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
    pollfd fds[2] = {{inotify_.get(), POLLIN, 0}, {wake_.get(), POLLIN, 0}};
    for (;;) {
      if (::poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      // The eventfd is written only by the destructor, so anything on it ends the thread, even
      // with file events still pending.
      if (fds[1].revents != 0) return;
      std::vector<Event> burst;
      // The descriptor does not block, so reading goes on until nothing is left, and all of it
      // joins the same burst.
      for (;;) {
        const ssize_t n = ::read(inotify_.get(), buffer, sizeof buffer);
        if (n <= 0) break;
        for (ssize_t offset = 0; offset < n;) {
          const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
          handle(*event, burst);
          // Each event is followed by a name field of event->len bytes, so the step differs from
          // one event to the next.
          offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
      }
      deliver(std::move(burst));
    }
  }

  void handle(const inotify_event& event, std::vector<Event>& out) {
    // Only neighbours are merged: Written, Written becomes one, while Written, Extended, Written
    // stays three.
    const auto report = [&out](Event e) {
      if (out.empty() || out.back() != e) out.push_back(e);
    };
    // Tested before the descriptors, because an overflow notice carries wd -1, which would equal
    // folderWatch_ once the folder is gone.
    if (event.mask & IN_Q_OVERFLOW) {
      resync(report);
      return;
    }
    if (event.wd == folderWatch_) {
      // Without the folder a new file at the path could not be noticed, so the file is let go too.
      // The thread stays in poll until destruction.
      if (event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED)) {
        if (attached()) report((event.mask & IN_UNMOUNT) ? Event::Revoked : Event::Moved);
        detach();
        folderWatch_ = -1;
        active_ = false;
        return;
      }
      // The folder reports all its entries; only notices that carry the watched name matter.
      if (event.len == 0 || name_ != event.name) return;
      if (event.mask & (IN_DELETE | IN_MOVED_FROM)) {
        // A late notice about a file the watch has already left behind.
        if (!attached() || namesAttachedFile()) return;
        report((event.mask & IN_DELETE) ? Event::Deleted : Event::Moved);
        detach();
        reattach(report);
      } else if (event.mask & (IN_CREATE | IN_MOVED_TO)) {
        if (attached()) {
          // The notice can be about the file already attached, for example one created after the
          // folder watch was set but before attach looked.
          if (namesAttachedFile()) return;
          // Another file took the name, as when a finished copy is renamed over the path: the
          // burst gets Deleted, then Written from reattach.
          report(Event::Deleted);
          detach();
        }
        reattach(report);
      }
      return;
    }
    // Notices of a watch already dropped can still be in the queue; their old number no longer
    // matches.
    if (event.wd != fileWatch_ || !attached()) return;
    if (event.mask & IN_UNMOUNT) {
      report(Event::Revoked);
      detach();
      return;
    }
    if (event.mask & (IN_DELETE_SELF | IN_MOVE_SELF)) {
      report((event.mask & IN_DELETE_SELF) ? Event::Deleted : Event::Moved);
      detach();
      // A successor may already stand at the path, so it is looked for at once; if there is none,
      // a later folder notice brings it.
      reattach(report);
      return;
    }
    if (event.mask & IN_IGNORED) {
      detach();
      return;
    }
    const auto now = factsAt(path_);
    const bool same = now && now->device == facts_.device && now->inode == facts_.inode;
    if (event.mask & IN_MODIFY) {
      report(Event::Written);
      // With 10 bytes known, growth to 15 gives Written and Extended. A cut to 4 gives Written
      // alone, and 4 becomes the size to compare with next.
      if (same && now->size > facts_.size) report(Event::Extended);
      if (same) facts_.size = now->size;
    }
    // inotify uses IN_ATTRIB for link counts as well as modes and times: a count going from 1 to 2
    // is Link, a chmod that leaves it at 1 is Attributes.
    if (event.mask & IN_ATTRIB) {
      // The path no longer naming this file means a link to it went away.
      if (!same || now->links != facts_.links) {
        report(Event::Link);
        if (same) facts_.links = now->links;
      } else {
        report(Event::Attributes);
      }
    }
  }

  template <class Report>
  void resync(const Report& report) {
    if (folderWatch_ < 0) return;
    if (attached() && namesAttachedFile()) {
      report(Event::Written);  // events were lost; assume the content changed
      if (const auto now = factsAt(path_)) facts_ = *now;
      return;
    }
    if (attached()) {
      report(Event::Deleted);
      detach();
    }
    reattach(report);
  }

  template <class Report>
  void reattach(const Report& report) {
    // The constructor calls attach directly, so a file present at the start is not reported as
    // Written.
    if (attach()) report(Event::Written);
  }

  bool attached() const { return fileWatch_ >= 0; }

  bool namesAttachedFile() const {
    const auto now = factsAt(path_);
    return now && now->device == facts_.device && now->inode == facts_.inode;
  }

  bool attach() {
    // Taken before the watch is added: if the path gets another file in between, the folder's
    // notice finds facts that do not match and attaches anew.
    const auto facts = factsAt(path_);
    if (!facts) return false;
    const int wd = ::inotify_add_watch(inotify_.get(), path_.c_str(), kFileMask);
    if (wd < 0) return false;
    fileWatch_ = wd;
    facts_ = *facts;
    return true;
  }

  void detach() {
    // inotify gives one number per inode, so a path that resolves to its own folder shares the
    // folder's watch, which must stay.
    if (fileWatch_ >= 0 && fileWatch_ != folderWatch_) ::inotify_rm_watch(inotify_.get(), fileWatch_);
    fileWatch_ = -1;
  }

  void deliver(std::vector<Event> burst) {
    if (burst.empty()) return;
    // The task holds the Delivery and the burst but not the Watcher, so it may run after the
    // Watcher is gone.
    queue_->async([delivery = delivery_, burst = std::move(burst)] {
      std::lock_guard lock(delivery->mutex);
      for (const auto event : burst) {
        // Asked before each event, because the handler just called may have destroyed the watch.
        if (delivery->stopped) return;
        if (delivery->handler) delivery->handler(event);
      }
    });
  }

  const std::string path_;
  const std::string name_;
  const std::string folder_;
  const DispatchQueuePtr queue_;
  const std::shared_ptr<Delivery> delivery_;
  Descriptor inotify_;
  Descriptor wake_;
  int folderWatch_ = -1;
  int fileWatch_ = -1;
  FileFacts facts_;
  // Atomic because isActive may be called on any thread while the watch thread clears it.
  std::atomic<bool> active_{false};
  std::thread thread_;
};

// path_ is declared before watcher_, so it already holds the moved text when the Watcher is built
// from it.
FileWatch::FileWatch(std::string path, Handler handler, DispatchQueuePtr queue)
    : path_(std::move(path)),
      watcher_(std::make_unique<Watcher>(path_, std::move(handler), std::move(queue))) {}

// Defined here because the unique_ptr can delete a Watcher only where its class is complete.
FileWatch::~FileWatch() = default;

bool FileWatch::isActive() const {
  return watcher_->active();
}

}  // namespace plat
