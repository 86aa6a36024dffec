#include "social/forum/sdk/ForumThreadService.h"

#include "foundation/ZXULog.h"
#include "social/forum/sdk/ForumListModels.h"

namespace {

constexpr const char* kPostThreadsKey = "论坛SDK-获取主帖的跟帖列表";
constexpr const char* kReplyMeKey = "论坛SDK-获取我收到的跟帖列表";
constexpr const char* kBatchKey = "论坛SDK-批量获取跟帖";

plat::Value idBody(const std::vector<std::string>& ids) {
  plat::Value array = plat::Value::array();
  for (const auto& id : ids)
    array.push_back(id);
  return plat::Value::dictionary({{"thread_ids", array}});
}

}  // namespace

CreateThread ForumThreadService::createThreadBody(const ForumThreadInfo& thread) {
  CreateThread body;
  body.postID = thread.postId;
  body.article = thread.article;
  body.content_category = thread.content_category;
  body.imageList = thread.imageList;
  body.addition = thread.addition;
  body.source = kForumClientSource;
  body.geo = thread.geo.value_or(ForumGeographyInfo{});
  return body;
}

void ForumThreadService::createThread(const ForumThreadInfo& thread, Thread success, forum::Failure failure) {
  sendAsync(Verb::Post, {kCreateKey, "threads"}, createThreadBody(thread).JSONDictionary(),
            one<ForumThreadInfo>(std::move(success), failure), failure);
}

std::optional<ForumThreadInfo> ForumThreadService::createThreadSync(const ForumThreadInfo& thread,
                                                                    plat::Error* error) {
  plat::Error failed;
  const plat::Value json =
      sendSync(Verb::Post, {kCreateKey, "threads"}, createThreadBody(thread).JSONDictionary(),
               recordOf<ForumThreadInfo>(), &failed);
  std::optional<ForumThreadInfo> created;
  if (!failed) created = forum_model::fromJSON<ForumThreadInfo>(json, &failed);
  if (!created) {
    ZXU_LOG_ERROR(kCreateSyncFailedLine, failed.localizedDescription());
    plat::setError(error, std::move(failed));
  }
  return created;
}

void ForumThreadService::deleteThread(const std::string& threadId, Thread success, forum::Failure failure) {
  sendAsync(Verb::Delete,
            {"论坛SDK-删除跟帖", "threads/${id}", plat::Value::dictionary({{"id", threadId}}), {"id"}}, {},
            one<ForumThreadInfo>(std::move(success), failure), failure);
}

ForumBaseService::Request ForumThreadService::postThreadsRequest(const std::string& postId, bool isneedcount,
                                                                 std::uint64_t minThread,
                                                                 std::uint32_t size) {
  plat::Value bind = plat::Value::dictionary(
      {{"id", postId}, {"count", countText(isneedcount)}, {"limit", plat::Value(limitOf(size))}});
  if (minThread != 0) bind.set("min_thread_id", number(minThread));
  return {kPostThreadsKey,
          "threads/posts/${id}?min_thread_id=${min_thread_id}&$count=${count}&$limit=${limit}",
          std::move(bind),
          {"id"}};
}

ForumBaseService::Request ForumThreadService::replyMeRequest(std::uint64_t maxThread, bool isneedcount,
                                                             std::uint32_t size) {
  plat::Value bind = plat::Value::dictionary({{"uid", std::to_string(currentUid())},
                                              {"count", countText(isneedcount)},
                                              {"limit", plat::Value(limitOf(size))}});
  if (maxThread != 0) bind.set("max_thread_id", number(maxThread));
  // This resource's limit key is "limit", not "$limit".
  return {kReplyMeKey, "threads/user/${uid}?max_thread_id=${max_thread_id}&limit=${limit}&$count=${count}",
          std::move(bind)};
}

ForumBaseService::Answer ForumThreadService::page(Threads success) {
  return {recordOf<ForumThreadList>(), [success = std::move(success)](const plat::Value& json) {
            auto list = forum_model::fromJSON<ForumThreadList>(json);
            if (success) success(list ? list->items : std::vector<ForumThreadInfo>{});
          }};
}

std::optional<std::vector<ForumThreadInfo>> ForumThreadService::syncRows(const plat::Value& json,
                                                                         plat::Error failed,
                                                                         plat::Error* error) {
  std::optional<std::vector<ForumThreadInfo>> threads;
  if (!failed) threads = forum_model::rowsFromJSON<ForumThreadInfo>(json, &failed);
  if (!threads) plat::setError(error, std::move(failed));
  return threads;
}

void ForumThreadService::getPostThreadList(const std::string& postId, bool isneedcount,
                                           std::uint64_t minThread, std::uint32_t size, Threads success,
                                           forum::Failure failure) {
  sendAsync(Verb::Get, postThreadsRequest(postId, isneedcount, minThread, size), {}, page(std::move(success)),
            std::move(failure));
}

std::optional<std::vector<ForumThreadInfo>> ForumThreadService::getPostThreadListAsyc(
    const std::string& postId, bool isneedcount, std::uint64_t minThread, std::uint32_t size,
    plat::Error* error) {
  plat::Error failed;
  const plat::Value json = sendSync(Verb::Get, postThreadsRequest(postId, isneedcount, minThread, size), {},
                                    rowsOf<ForumThreadInfo>(), &failed);
  return syncRows(json, std::move(failed), error);
}

void ForumThreadService::getPostReplyMeThreadList(std::uint64_t maxThread, bool isneedcount,
                                                  std::uint32_t size, Threads success,
                                                  forum::Failure failure) {
  sendAsync(Verb::Get, replyMeRequest(maxThread, isneedcount, size), {}, page(std::move(success)),
            std::move(failure));
}

std::optional<std::vector<ForumThreadInfo>> ForumThreadService::getPostReplyMeThreadListAsyc(
    std::uint64_t maxThread, bool isneedcount, std::uint32_t size, plat::Error* error) {
  plat::Error failed;
  const plat::Value json = sendSync(Verb::Get, replyMeRequest(maxThread, isneedcount, size), {},
                                    rowsOf<ForumThreadInfo>(), &failed);
  return syncRows(json, std::move(failed), error);
}

void ForumThreadService::getThreadList(const IdList& ids, Threads success, forum::Failure failure) {
  if (!ids) return failLater(failure, argumentError("thread_ids"));
  sendAsync(Verb::Post, {kBatchKey, "threads/list"}, idBody(*ids),
            rows<ForumThreadInfo>(std::move(success), failure), failure);
}

std::optional<std::vector<ForumThreadInfo>> ForumThreadService::getThreadListAsycWithidList(
    const IdList& ids, plat::Error* error) {
  if (!ids) {
    plat::setError(error, argumentError("thread_ids"));
    return std::nullopt;
  }
  plat::Error failed;
  const plat::Value json =
      sendSync(Verb::Post, {kBatchKey, "threads/list"}, idBody(*ids), rowsOf<ForumThreadInfo>(), &failed);
  return syncRows(json, std::move(failed), error);
}
