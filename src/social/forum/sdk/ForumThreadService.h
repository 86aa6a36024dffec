#pragma once
// The forum client's access to threads (see ForumThreadProtocol). It keeps no state.

#include "social/forum/sdk/ForumBaseService.h"
#include "social/forum/sdk/ForumRequestBodies.h"
#include "social/forum/sdk/ForumThreadProtocol.h"

class ForumThreadService : public ForumBaseService, public ForumThreadProtocol {
 public:
  static constexpr const char* kCreateKey = "论坛SDK-发布跟帖";
  static constexpr const char* kCreateSyncFailedLine = "论坛SDK-发布跟帖失败，错误信息 = {}";

  std::string className() const override { return "ForumThreadService"; }

  // The creation body of a thread.
  static CreateThread createThreadBody(const ForumThreadInfo& thread);

  void createThread(const ForumThreadInfo& thread, Thread success, forum::Failure failure) override;
  std::optional<ForumThreadInfo> createThreadSync(const ForumThreadInfo& thread, plat::Error* error) override;
  void deleteThread(const std::string& threadId, Thread success, forum::Failure failure) override;
  void getPostThreadList(const std::string& postId, bool isneedcount, std::uint64_t minThread,
                         std::uint32_t size, Threads success, forum::Failure failure) override;
  std::optional<std::vector<ForumThreadInfo>> getPostThreadListAsyc(const std::string& postId,
                                                                    bool isneedcount, std::uint64_t minThread,
                                                                    std::uint32_t size,
                                                                    plat::Error* error) override;
  void getPostReplyMeThreadList(std::uint64_t maxThread, bool isneedcount, std::uint32_t size,
                                Threads success, forum::Failure failure) override;
  std::optional<std::vector<ForumThreadInfo>> getPostReplyMeThreadListAsyc(std::uint64_t maxThread,
                                                                           bool isneedcount,
                                                                           std::uint32_t size,
                                                                           plat::Error* error) override;
  void getThreadList(const IdList& ids, Threads success, forum::Failure failure) override;
  std::optional<std::vector<ForumThreadInfo>> getThreadListAsycWithidList(const IdList& ids,
                                                                          plat::Error* error) override;

 private:
  static Request postThreadsRequest(const std::string& postId, bool isneedcount, std::uint64_t minThread,
                                    std::uint32_t size);
  static Request replyMeRequest(std::uint64_t maxThread, bool isneedcount, std::uint32_t size);
  // The rows of a synchronous answer, or nothing with the error set.
  static std::optional<std::vector<ForumThreadInfo>> syncRows(const plat::Value& json, plat::Error failed,
                                                              plat::Error* error);
  // A thread page read by the service itself: its items, or none when it is not a page.
  static Answer page(Threads success);
};
