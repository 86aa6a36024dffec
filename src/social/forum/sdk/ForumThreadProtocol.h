#pragma once
// What the forum client offers on threads, the numbered replies under a post: writing,
// deleting, a post's threads page by page (floor order, cursor min_thread_id), the threads that
// reply to the signed-in user (newest first, cursor max_thread_id) and threads by id.
//
// Blocks run on the main queue, exactly one per call. A cursor of 0 is not sent; size 0 sends
// a limit of 20. The synchronous forms (named "Sync" or "Asyc") block and never run on the
// main queue. A missing id list, or an empty post or thread id, fails at once with an argument
// error of ForumBaseService and sends nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "social/forum/sdk/ForumBaseService.h"
#include "social/forum/sdk/ForumPostModels.h"

class ForumThreadProtocol {
 public:
  using IdList = std::optional<std::vector<std::string>>;
  using Threads = forum::Success<std::vector<ForumThreadInfo>>;
  using Thread = forum::Success<ForumThreadInfo>;

  virtual ~ForumThreadProtocol() = default;

  // The body takes the thread's post id, texts and location, and "iOS".
  virtual void createThread(const ForumThreadInfo& thread, Thread success, forum::Failure failure) = 0;
  virtual std::optional<ForumThreadInfo> createThreadSync(const ForumThreadInfo& thread,
                                                          plat::Error* error) = 0;
  virtual void deleteThread(const std::string& threadId, Thread success, forum::Failure failure) = 0;
  // An answer that is not a page of threads (no "items" list) fails.
  virtual void getPostThreadList(const std::string& postId, bool isneedcount, std::uint64_t minThread,
                                 std::uint32_t size, Threads success, forum::Failure failure) = 0;
  virtual std::optional<std::vector<ForumThreadInfo>> getPostThreadListAsyc(const std::string& postId,
                                                                            bool isneedcount,
                                                                            std::uint64_t minThread,
                                                                            std::uint32_t size,
                                                                            plat::Error* error) = 0;
  virtual void getPostReplyMeThreadList(std::uint64_t maxThread, bool isneedcount, std::uint32_t size,
                                        Threads success, forum::Failure failure) = 0;
  virtual std::optional<std::vector<ForumThreadInfo>> getPostReplyMeThreadListAsyc(std::uint64_t maxThread,
                                                                                   bool isneedcount,
                                                                                   std::uint32_t size,
                                                                                   plat::Error* error) = 0;
  virtual void getThreadList(const IdList& ids, Threads success, forum::Failure failure) = 0;
  virtual std::optional<std::vector<ForumThreadInfo>> getThreadListAsycWithidList(const IdList& ids,
                                                                                  plat::Error* error) = 0;
};
