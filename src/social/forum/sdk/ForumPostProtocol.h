#pragma once
// What the forum client offers on posts: writing, reading one post or a batch, deleting,
// reporting, the moderator marks (fine and pinned), post counters, and the post timelines.
//
// Blocks run on the main queue; for a request exactly one runs, once, except the cached
// followed timeline, which may report cached rows first and then the server's rows or error.
// Cursors (`max_active`) are activity times in milliseconds since 1970: 9223372036854775807
// asks for the newest page, 0 sends no cursor. A cursor list sends a limit of 20 for size 0;
// the page lists send their size unchanged. The synchronous forms never run on the main queue.
// A missing id list, or an empty post or section id, fails at once with an argument error of
// ForumBaseService and sends nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "social/forum/sdk/ForumBaseService.h"
#include "social/forum/sdk/ForumPostModels.h"

class ForumPostProtocol {
 public:
  using IdList = std::optional<std::vector<std::string>>;
  using Posts = forum::Success<std::vector<ForumPostInfo>>;
  using Post = forum::Success<ForumPostInfo>;

  virtual ~ForumPostProtocol() = default;

  // The body takes the section of `forumSummary`, the post's texts and location, and "iOS".
  virtual void createPost(const ForumPostInfo& post, Post success, forum::Failure failure) = 0;
  virtual std::optional<ForumPostInfo> createPostSync(const ForumPostInfo& post, plat::Error* error) = 0;
  virtual void getPostDetail(const std::string& postId, Post success, forum::Failure failure) = 0;
  virtual void deletePost(const std::string& postId, Post success, forum::Failure failure) = 0;
  virtual void getPostDetailList(const IdList& ids, Posts success, forum::Failure failure) = 0;
  virtual std::optional<std::vector<ForumPostInfo>> getPostDetailListAsycWithIdList(const IdList& ids,
                                                                                    plat::Error* error) = 0;
  virtual void getPostCounterList(const IdList& ids, forum::Success<std::vector<ForumPostCounter>> success,
                                  forum::Failure failure) = 0;
  // A report on a whole post sends "" as thread id.
  virtual void reportPost(const std::string& postId, const std::string& threadId, std::uint32_t type,
                          const std::string& content, forum::Success<ForumReportInfo> success,
                          forum::Failure failure) = 0;
  virtual void honourPost(const std::string& postId, Post success, forum::Failure failure) = 0;
  virtual void cancelHonourPost(const std::string& postId, Post success, forum::Failure failure) = 0;
  virtual void topPost(const std::string& postId, Post success, forum::Failure failure) = 0;
  virtual void cancelTopPost(const std::string& postId, Post success, forum::Failure failure) = 0;

  virtual void getSectionPostList(const std::string& forumId, bool isneedcount, std::uint64_t maxActive,
                                  std::uint32_t size, Posts success, forum::Failure failure) = 0;
  // `page` is the cursor (max_active) of the same-city timeline.
  virtual void getTheSameCityPostList(bool isneedcount, std::uint64_t page, std::uint32_t size,
                                      const std::string& forumId, std::int64_t cityCode, Posts success,
                                      forum::Failure failure) = 0;
  // The posts of the followed sections, from the server, untimed.
  virtual void getMyRssPostList(std::uint64_t maxActive, bool isneedcount, std::uint32_t size, Posts success,
                                forum::Failure failure) = 0;
  // The same through the cache ("Forum"/"RssList", 30 days): with `cache` false cached rows
  // answer first and the server is asked only when there are none or they are stale; with true
  // the server is asked directly.
  virtual void getMyRssPostList(std::uint64_t maxActive, bool isneedcount, std::uint32_t size, Posts success,
                                forum::Failure failure, bool cache) = 0;
  virtual void getMyPostList(bool isneedcount, std::uint32_t page, std::uint32_t size, Posts success,
                             forum::Failure failure) = 0;
  virtual void getMyThreadJoinPostList(bool isneedcount, std::uint32_t page, std::uint32_t size,
                                       Posts success, forum::Failure failure) = 0;
};
