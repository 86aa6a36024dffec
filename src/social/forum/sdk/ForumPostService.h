/*
 * Declares a client that implements the ForumPostProtocol interface on top of ForumBaseService.
 * Most operations take a success and a failure block and return nothing, while createPostSync and
 * getPostDetailListAsycWithIdList return an optional and report through an error pointer. The
 * private helpers mark and timeline take the key and the path as arguments, so that operations of
 * the same shape can share one body. The one data member sits behind a guard and is handed out as
 * a shared pointer.
 */
#pragma once
// The forum client's access to posts (see ForumPostProtocol). It keeps one thing: the access
// object of the latest cached followed-timeline call. An earlier call's retrieval keeps its own
// access object until it is done, and still answers its own caller.

#include <memory>

#include "platform/base/Guarded.h"
#include "social/forum/sdk/ForumBaseService.h"
#include "social/forum/sdk/ForumPostProtocol.h"
#include "social/forum/sdk/ForumRequestBodies.h"
#include "social/forum/sdk/RssCacheDao.h"

class ForumPostService : public ForumBaseService, public ForumPostProtocol {
 public:
  // The synchronous form of creation has a key of its own, so the two forms stay distinct wherever
  // the key is used.
  static constexpr const char* kCreateKey = "论坛SDK-发布帖子";
  static constexpr const char* kCreateSyncKey = "论坛SDK-发布帖子(同步)";
  static constexpr const char* kCreateSyncFailedLine = "论坛-发布帖子(同步)失败，错误信息 = {}";
  static constexpr const char* kRssCachedKey = "论坛SDK-获取我订阅的帖子列表";

  std::string className() const override { return "ForumPostService"; }

  // The creation body of a post.
  static CreatePost createPostBody(const ForumPostInfo& post);

  void createPost(const ForumPostInfo& post, Post success, forum::Failure failure) override;
  std::optional<ForumPostInfo> createPostSync(const ForumPostInfo& post, plat::Error* error) override;
  void getPostDetail(const std::string& postId, Post success, forum::Failure failure) override;
  void deletePost(const std::string& postId, Post success, forum::Failure failure) override;
  void getPostDetailList(const IdList& ids, Posts success, forum::Failure failure) override;
  // Has no blocks: the posts, or an empty optional, come back as the return value, so the answer
  // is there when the call returns.
  std::optional<std::vector<ForumPostInfo>> getPostDetailListAsycWithIdList(const IdList& ids,
                                                                            plat::Error* error) override;
  void getPostCounterList(const IdList& ids, forum::Success<std::vector<ForumPostCounter>> success,
                          forum::Failure failure) override;
  void reportPost(const std::string& postId, const std::string& threadId, std::uint32_t type,
                  const std::string& content, forum::Success<ForumReportInfo> success,
                  forum::Failure failure) override;
  void honourPost(const std::string& postId, Post success, forum::Failure failure) override;
  void cancelHonourPost(const std::string& postId, Post success, forum::Failure failure) override;
  void topPost(const std::string& postId, Post success, forum::Failure failure) override;
  void cancelTopPost(const std::string& postId, Post success, forum::Failure failure) override;

  void getSectionPostList(const std::string& forumId, bool isneedcount, std::uint64_t maxActive,
                          std::uint32_t size, Posts success, forum::Failure failure) override;
  void getTheSameCityPostList(bool isneedcount, std::uint64_t page, std::uint32_t size,
                              const std::string& forumId, std::int64_t cityCode, Posts success,
                              forum::Failure failure) override;
  // Here maxActive comes first and isneedcount second; getSectionPostList takes them the other way
  // round. Integers and bool convert to each other silently, so swapped arguments still compile.
  void getMyRssPostList(std::uint64_t maxActive, bool isneedcount, std::uint32_t size, Posts success,
                        forum::Failure failure) override;
  // Differs from the overload above only in the trailing flag, which has no default here: a call
  // with five arguments picks the one above.
  void getMyRssPostList(std::uint64_t maxActive, bool isneedcount, std::uint32_t size, Posts success,
                        forum::Failure failure, bool cache) override;
  void getMyPostList(bool isneedcount, std::uint32_t page, std::uint32_t size, Posts success,
                     forum::Failure failure) override;
  void getMyThreadJoinPostList(bool isneedcount, std::uint32_t page, std::uint32_t size, Posts success,
                               forum::Failure failure) override;

  // Returns the pointer by value, so the caller shares ownership and its object survives a later
  // call that replaces the member.
  std::shared_ptr<RssCacheDao> rssCacheDao() const { return rssCacheDao_.get(); }

 private:
  void mark(Verb verb, const char* key, const char* path, const std::string& postId, Post success,
            forum::Failure failure);
  // Unlike mark it takes no verb and answers with a list; bind and required are taken by value, so
  // callers can move theirs in.
  void timeline(const char* key, const char* path, plat::Value bind, std::vector<std::string> required,
                Posts success, forum::Failure failure);

  // The guard is around the pointer; once rssCacheDao() has handed it out, the object itself is
  // used outside the guard.
  plat::Guarded<std::shared_ptr<RssCacheDao>> rssCacheDao_;
};
