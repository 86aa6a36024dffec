/*
 * Turns each forum post operation into one request: a verb, a path template with its bound values,
 * and a body. The asynchronous calls end in sendAsync, with one<> or rows<> turning the answer
 * into records; mark and timeline are the shared routes for single-post actions and for post
 * lists. The synchronous forms call sendSync and convert the answer themselves. The cached
 * followed timeline takes its own way: it asks an RssCacheDao through a listener and passes
 * results to the main queue.
 */
#include "social/forum/sdk/ForumPostService.h"

#include "foundation/ZXULog.h"
#include "platform/dispatch/DispatchQueue.h"
#include "rest/VXRListDataRetrieveListener.h"
#include "social/forum/sdk/ForumTimeCostRecord.h"

namespace {

plat::Value idArray(const std::vector<std::string>& ids) {
  // Starting from an array value makes an empty id list go out as [] and not as null.
  plat::Value array = plat::Value::array();
  for (const auto& id : ids)
    array.push_back(id);
  return array;
}

// The cursor list arguments: max_active only when there is a cursor.
plat::Value cursorBind(bool isneedcount, std::uint64_t maxActive, std::uint32_t limit) {
  // For example, (true, 0, 20) gives {"count": "true", "limit": 20}, and a non-zero cursor adds
  // "max_active". The count flag is sent as text, the limit as a number.
  plat::Value bind = plat::Value::dictionary(
      {{"count", isneedcount ? "true" : "false"}, {"limit", plat::Value(static_cast<unsigned int>(limit))}});
  if (maxActive != 0) bind.set("max_active", plat::Value(static_cast<unsigned long long>(maxActive)));
  return bind;
}

}  // namespace

// Picks the fields a client may supply; the id, author, times, counters, flag and status of `post`
// are not copied.
CreatePost ForumPostService::createPostBody(const ForumPostInfo& post) {
  CreatePost body;
  // Without a section summary forumID keeps its default value.
  if (post.forumSummary) body.forumID = post.forumSummary->uuid;
  body.title = post.title;
  body.article = post.article;
  body.imageList = post.imageList;
  body.content_category = post.content_category;
  body.addition = post.addition;
  // A post without a location still gets a geo record, with all four texts unset.
  body.geo = post.geo.value_or(ForumGeographyInfo{});
  body.source = kForumClientSource;
  return body;
}

void ForumPostService::createPost(const ForumPostInfo& post, Post success, forum::Failure failure) {
  // `failure` is copied into one<> and not moved, because the same call passes it to sendAsync as
  // well and C++ does not fix the order in which arguments are evaluated.
  sendAsync(Verb::Post, {kCreateKey, "posts"}, createPostBody(post).JSONDictionary(),
            one<ForumPostInfo>(std::move(success), failure), failure);
}

std::optional<ForumPostInfo> ForumPostService::createPostSync(const ForumPostInfo& post, plat::Error* error) {
  // A local error lets the steps below test for failure without reading through the caller's
  // pointer.
  plat::Error failed;
  const plat::Value json =
      sendSync(Verb::Post, {kCreateSyncKey, "posts"}, createPostBody(post).JSONDictionary(),
               recordOf<ForumPostInfo>(), &failed);
  std::optional<ForumPostInfo> created;
  // The conversion runs only after a successful send and reports into the same error, so both
  // kinds of failure leave `created` empty and share the branch below.
  if (!failed) created = forum_model::fromJSON<ForumPostInfo>(json, &failed);
  if (!created) {
    // The log line has to come before setError, which is given the error by move.
    ZXU_LOG_ERROR(kCreateSyncFailedLine, failed.localizedDescription());
    plat::setError(error, std::move(failed));
  }
  return created;
}

void ForumPostService::getPostDetail(const std::string& postId, Post success, forum::Failure failure) {
  sendAsync(Verb::Get,
            {"论坛SDK-获取帖子详情", "posts/${id}", plat::Value::dictionary({{"id", postId}}), {"id"}}, {},
            one<ForumPostInfo>(std::move(success), failure), failure);
}

void ForumPostService::deletePost(const std::string& postId, Post success, forum::Failure failure) {
  // Deleting has the same shape as setting a mark: an id in the path, no body, and a post as the
  // answer.
  mark(Verb::Delete, "论坛SDK-删除帖子", "posts/${id}", postId, std::move(success), std::move(failure));
}

void ForumPostService::getPostDetailList(const IdList& ids, Posts success, forum::Failure failure) {
  // Only a missing list is refused; an empty one passes this check and is sent.
  if (!ids) return failLater(failure, argumentError("object_ids"));
  sendAsync(Verb::Post, {"论坛SDK-批量获取主贴详情", "posts/list"},
            plat::Value::dictionary({{"object_ids", idArray(*ids)}}),
            rows<ForumPostInfo>(std::move(success), failure), failure);
}

std::optional<std::vector<ForumPostInfo>> ForumPostService::getPostDetailListAsycWithIdList(
    const IdList& ids, plat::Error* error) {
  // There is no callback to fail through here, so the argument error goes to `error` and nullopt
  // is returned before anything is sent.
  if (!ids) {
    plat::setError(error, argumentError("object_ids"));
    return std::nullopt;
  }
  plat::Error failed;
  const plat::Value json =
      sendSync(Verb::Post, {"论坛SDK-批量获取主贴详情", "posts/list"},
               plat::Value::dictionary({{"object_ids", idArray(*ids)}}), rowsOf<ForumPostInfo>(), &failed);
  std::optional<std::vector<ForumPostInfo>> posts;
  // An answer without posts gives an empty vector, while nullopt stands for a failed send or
  // conversion.
  if (!failed) posts = forum_model::rowsFromJSON<ForumPostInfo>(json, &failed);
  if (!posts) plat::setError(error, std::move(failed));
  return posts;
}

void ForumPostService::getPostCounterList(const IdList& ids,
                                          forum::Success<std::vector<ForumPostCounter>> success,
                                          forum::Failure failure) {
  if (!ids) return failLater(failure, argumentError("object_ids"));
  sendAsync(Verb::Post, {"论坛SDK-批量获取帖子计数信息", "posts/counter_list"},
            plat::Value::dictionary({{"object_ids", idArray(*ids)}}),
            rows<ForumPostCounter>(std::move(success), failure), failure);
}

void ForumPostService::reportPost(const std::string& postId, const std::string& threadId, std::uint32_t type,
                                  const std::string& content, forum::Success<ForumReportInfo> success,
                                  forum::Failure failure) {
  const plat::Value body = plat::Value::dictionary(
      {{"post_id", postId}, {"thread_id", threadId}, {"type", plat::Value(type)}, {"desc", content}});
  sendAsync(Verb::Post, {"论坛SDK-举报帖子", "reports"}, body,
            one<ForumReportInfo>(std::move(success), failure), failure);
}

// The verb decides what happens on a shared path: Put on "honour/posts/${id}" sets the mark and
// Delete on it clears it. Listing "id" as required is what makes an empty post id fail before
// sending.
void ForumPostService::mark(Verb verb, const char* key, const char* path, const std::string& postId,
                            Post success, forum::Failure failure) {
  sendAsync(verb, {key, path, plat::Value::dictionary({{"id", postId}}), {"id"}}, {},
            one<ForumPostInfo>(std::move(success), failure), failure);
}

void ForumPostService::honourPost(const std::string& postId, Post success, forum::Failure failure) {
  mark(Verb::Put, "论坛SDK-加精帖子", "honour/posts/${id}", postId, std::move(success), std::move(failure));
}
void ForumPostService::cancelHonourPost(const std::string& postId, Post success, forum::Failure failure) {
  mark(Verb::Delete, "论坛SDK-取消加精帖子", "honour/posts/${id}", postId, std::move(success),
       std::move(failure));
}
void ForumPostService::topPost(const std::string& postId, Post success, forum::Failure failure) {
  mark(Verb::Put, "论坛SDK-置顶帖子", "top/posts/${id}", postId, std::move(success), std::move(failure));
}
void ForumPostService::cancelTopPost(const std::string& postId, Post success, forum::Failure failure) {
  mark(Verb::Delete, "论坛SDK-取消置顶帖子", "top/posts/${id}", postId, std::move(success),
       std::move(failure));
}

// `required` names the bound values that must not be empty. Lists whose path holds no id from the
// caller pass an empty list.
void ForumPostService::timeline(const char* key, const char* path, plat::Value bind,
                                std::vector<std::string> required, Posts success, forum::Failure failure) {
  sendAsync(Verb::Get, {key, path, std::move(bind), std::move(required)}, {},
            rows<ForumPostInfo>(std::move(success), failure), failure);
}

void ForumPostService::getSectionPostList(const std::string& forumId, bool isneedcount,
                                          std::uint64_t maxActive, std::uint32_t size, Posts success,
                                          forum::Failure failure) {
  // limitOf replaces a size of 0 before binding, so a cursor list never asks for zero rows.
  plat::Value bind = cursorBind(isneedcount, maxActive, limitOf(size));
  bind.set("forum_id", forumId);
  timeline("论坛SDK-获取版块的帖子列表",
           "timelines/forum/${forum_id}?$count=${count}&max_active=${max_active}&$limit=${limit}",
           std::move(bind), {"forum_id"}, std::move(success), std::move(failure));
}

void ForumPostService::getTheSameCityPostList(bool isneedcount, std::uint64_t page, std::uint32_t size,
                                              const std::string& forumId, std::int64_t cityCode,
                                              Posts success, forum::Failure failure) {
  plat::Value bind = cursorBind(isneedcount, page, limitOf(size));
  bind.set("forum_id", forumId);
  // The city code is bound as text for its path segment; only forum_id is listed as required, so a
  // code of 0 is sent as "0".
  bind.set("city_code", std::to_string(cityCode));
  timeline("论坛SDK-获取同城列表",
           "timelines/forum/${forum_id}/city/"
           "${city_code}?$count=${count}&max_active=${max_active}&$limit=${limit}",
           std::move(bind), {"forum_id"}, std::move(success), std::move(failure));
}

// The overload without the trailing `cache` flag goes straight to the server and touches neither
// rssCacheDao_ nor the time record.
void ForumPostService::getMyRssPostList(std::uint64_t maxActive, bool isneedcount, std::uint32_t size,
                                        Posts success, forum::Failure failure) {
  // The followed-posts page reads further pages here; they are not timed.
  timeline("", "timelines/rss?$limit=${limit}&max_active=${max_active}&$count=${count}",
           cursorBind(isneedcount, maxActive, limitOf(size)), {}, std::move(success), std::move(failure));
}

// Starts the timing, makes an access object for this call, wires a listener to the callbacks and
// then starts the retrieval. Everything the listener needs is captured by value, since its blocks
// run after this method has returned.
void ForumPostService::getMyRssPostList(std::uint64_t maxActive, bool isneedcount, std::uint32_t size,
                                        Posts success, forum::Failure failure, bool cache) {
  const auto record = ForumTimeCostRecord::shareInstance();
  record->beginRecordTimeKey(kRssCachedKey);
  // The flag is false only for a cursor of 0, the same case in which cursorBind leaves out
  // "max_active", so the access object and its arguments agree on whether there is a cursor.
  auto dao = std::make_shared<RssCacheDao>(maxActive != 0);
  rssCacheDao_.set(dao);
  const std::string url = dao->resourceURI();

  const auto main = plat::DispatchQueue::main();
  // Rows arrive on the data layer's queue: mapped there, handed to the main queue without
  // waiting (the main queue keeps their order).
  auto deliver = [record, url, main, success, failure](const plat::Value& rows) {
    // The timing ends before the rows are converted, so it covers the retrieval and not the
    // mapping or the wait for the main queue.
    record->endRecordTimeKey(kRssCachedKey, url, kSlowThresholdMs);
    plat::Error error;
    // Null rows are read as an empty array, so a retrieval that found nothing is treated as an
    // empty page.
    auto posts =
        forum_model::rowsFromJSON<ForumPostInfo>(rows.isNull() ? plat::Value::array() : rows, &error);
    // The callbacks are copied because deliver may run twice, for cached rows and then for server
    // rows; the converted posts belong to this one delivery and are moved.
    main->async([success, failure, posts = std::move(posts), error = std::move(error)] {
      if (posts) {
        if (success) success(*posts);
      } else if (failure) {
        failure(error);
      }
    });
  };
  auto listener = std::make_shared<VXRListDataRetrieveListener>();
  listener->onCacheDataRetrieve = [deliver](const plat::Value& rows, const plat::Value&, bool) {
    deliver(rows);
  };
  // Cached and server rows take the same path, so `success` may run twice and is not told which
  // source it got.
  listener->onServerDataRetrieve = [deliver](const plat::Value& rows, const plat::Value&) { deliver(rows); };
  listener->onError = [record, url, main, failure](const plat::Error& error) {
    record->endRecordTimeKey(kRssCachedKey, url, kSlowThresholdMs);
    main->async([failure, error] {
      if (failure) failure(error);
    });
  };
  // This retrieval holds its own access object until it is done, whatever later calls put in
  // rssCacheDao; the hold is dropped on the main queue, never inside the data layer's call.
  auto held = std::make_shared<std::shared_ptr<RssCacheDao>>(dao);
  // Captures of a non-mutable lambda are const, so the access object sits behind a second pointer
  // that allows it to be moved out. Moving it also empties the hold, which ends the listener's own
  // reference to the access object. The empty block exists only to carry that last reference to
  // the main queue.
  listener->done = [main, held] {
    auto last = std::move(*held);
    main->async([last = std::move(last)] {});
  };

  plat::Value params = cursorBind(isneedcount, maxActive, limitOf(size));
  params.set("uid", std::to_string(currentUid()));
  // `cache` is passed as the forced flag: true means going past the cached rows, not using them.
  dao->retrieveListDataWithListener(std::move(listener), params, cache);
}

void ForumPostService::getMyPostList(bool isneedcount, std::uint32_t page, std::uint32_t size, Posts success,
                                     forum::Failure failure) {
  // This list counts pages instead of following a cursor, so it binds page and size itself and
  // does not use cursorBind; the user is the one signed in at the time of the call.
  timeline("论坛SDK-获取我发布的帖子列表", "timelines/user/${uid}?page=${page}&size=${size}&$count=${count}",
           plat::Value::dictionary({{"uid", std::to_string(currentUid())},
                                    {"page", plat::Value(page)},
                                    {"size", plat::Value(size)},
                                    {"count", countText(isneedcount)}}),
           {}, std::move(success), std::move(failure));
}

void ForumPostService::getMyThreadJoinPostList(bool isneedcount, std::uint32_t page, std::uint32_t size,
                                               Posts success, forum::Failure failure) {
  // Takes the same four arguments as getMyPostList; only the key and the "marked" path differ, so
  // a change to the paging of one usually belongs in both.
  timeline("论坛SDK-获取我以回帖方式参与的帖子列表",
           "timelines/marked/${uid}?page=${page}&size=${size}&$count=${count}",
           plat::Value::dictionary({{"uid", std::to_string(currentUid())},
                                    {"page", plat::Value(page)},
                                    {"size", plat::Value(size)},
                                    {"count", countText(isneedcount)}}),
           {}, std::move(success), std::move(failure));
}
