#pragma once
// Watches one path for changes of the file found there, as the platform's file-system event
// sources do, and reports them on a queue of the caller's choice (the main queue by default).
//
// The watch follows the path, not the first file: when the file is deleted, moved away or
// replaced, that is reported (Deleted or Moved) and the watch waits in the parent folder for a
// file to appear at the same path again; when one does, the watch attaches to it and reports
// Written, so a reader re-reads it. A watch started while no file exists attaches the same way.
// When the parent folder itself goes (or could not be watched), no further event is reported.
//
// Events of one burst are delivered in order in one task, repeated events of a burst once.
// Destruction stops the watch: it waits for a handler call running on another thread, joins the
// watch thread, and no handler call starts after it.

#include <functional>
#include <memory>
#include <string>

#include "platform/dispatch/DispatchQueue.h"

namespace plat {

class FileWatch {
 public:
  enum class Event {
    Written = 0,     // contents written
    Attributes = 1,  // mode, owner, times or extended attributes changed
    Extended = 2,    // size grew (reported after Written)
    Moved = 3,       // renamed or moved away from the path
    Deleted = 4,     // removed, or replaced by another file
    Link = 5,        // link count changed
    Revoked = 6,     // the file system was unmounted
  };
  using Handler = std::function<void(Event)>;

  FileWatch(std::string path, Handler handler, DispatchQueuePtr queue = DispatchQueue::main());
  ~FileWatch();
  FileWatch(const FileWatch&) = delete;
  FileWatch& operator=(const FileWatch&) = delete;

  const std::string& path() const { return path_; }
  // Whether the parent folder is watched (false when it is missing or the system refused).
  bool isActive() const;

 private:
  class Watcher;
  std::string path_;
  std::unique_ptr<Watcher> watcher_;
};

const char* toString(FileWatch::Event event);

}  // namespace plat
