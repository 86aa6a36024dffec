#pragma once
// The forum's small per-user data file, "ForumData.plist" in the documents folder of the
// forum's sandbox of the signed-in user: a dictionary whose one key in use is
// kMaxHotForumPidKey, the post id of the first hot post.
//
// Every read and write of the file runs synchronously on the serial queue
// "ForumDataSave.queue", so callers on different threads never overlap; a call made from that
// queue itself runs in place. Writes replace the file atomically. A file that does not read as
// a dictionary reads as 0 and is left as it is.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Object.h"
#include "platform/dispatch/DispatchQueue.h"

class ForumDataSaveManager : public plat::Object {
 public:
  static constexpr const char* kQueueLabel = "ForumDataSave.queue";
  static constexpr const char* kFileName = "ForumData.plist";
  static constexpr const char* kMaxHotForumPidKey = "kForumDataMaxHotForumPidKey";

  // Made once, on the first call, and kept for the life of the process.
  static std::shared_ptr<ForumDataSaveManager> currentManager();
  static void resetShared();

  ForumDataSaveManager();
  std::string className() const override { return "ForumDataSaveManager"; }

  // The stored number; 0 when there is none or the file does not read.
  std::uint64_t getMaxHotForumPid();
  void saveMaxHotForumPid(std::uint64_t pid);
  // The file's path, the file created as an empty dictionary when missing (on the queue, like
  // every access); "" when it cannot be created.
  std::string getPlistPath();

  const std::shared_ptr<plat::DispatchQueue>& serviceQueue() const { return serviceQueue_; }

 private:
  void onQueue(const std::function<void()>& work);
  // getPlistPath, on the queue already.
  static std::string plistPath();

  const std::shared_ptr<plat::DispatchQueue> serviceQueue_;
};
