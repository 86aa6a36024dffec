/*
 * Turns calls about microblog posts, reposts, reports, hot topics and view counts into requests
 * for the base service, and the answers into typed models. A method checks or completes its
 * arguments, builds a Request from a time key, path template, bind values and organisation ids,
 * and names the expected answer shape. Callback methods hand sendAsync a delivery from mb_deliver
 * that ends in success or failure; sync methods decode what sendSync returns and give back an
 * optional post. Placeholders such as ${microblog_id} are matched to bind values by name, so both
 * must be spelled alike.
 */
#include "social/microblog/service/MicroblogConventionService.h"

#include "foundation/ZXULog.h"
#include "platform/base/Text.h"
#include "social/microblog/service/MicroblogAnswerDelivery.h"
#include "social/microblog/service/MicroblogModelFields.h"

namespace {

// Counts a missing string the same as a blank one. The presence test must come first, because
// dereferencing an empty optional is undefined behaviour.
bool blank(const std::optional<std::string>& text) {
  return !text || plat::text::isBlank(*text);
}

// Keeps a value the caller gave and replaces only a missing or blank one. The write goes into the
// caller's own field, so the default is still there after the call.
void fillBlank(std::optional<std::string>& text, const char* value) {
  if (blank(text)) text = value;
}

// Copies the texts in order, duplicates included; an empty vector gives an empty array, not a null
// value.
plat::Value textArray(const std::vector<std::string>& texts) {
  plat::Value array = plat::Value::array();
  for (const auto& text : texts)
    array.push_back(text);
  return array;
}

// std::uint64_t is unsigned long on some platforms and unsigned long long on others. The cast
// gives the Value constructor the same argument type on all of them and loses no bits.
plat::Value number(std::uint64_t value) {
  return plat::Value(static_cast<unsigned long long>(value));
}

// Shared by the callback methods that take a single microblog id, so a blank one is reported with
// the same text by each.
plat::Error blankIdError() {
  return MicroblogBaseService::argumentError("a microblog id is required");
}

// The post of a synchronous answer; a failure, or an answer that holds no post, fills the slot.
std::optional<MicroblogInfo> answeredPost(const plat::Value& answer, plat::Error failure,
                                          plat::Error* error) {
  // Decodes only when the request itself succeeded, so an earlier failure is passed on unchanged.
  // answerOne gets the same local failure to fill when it yields no post, and both cases then
  // leave through the exit below.
  if (!failure)
    if (auto post = mb_model::answerOne<MicroblogInfo>(answer, &failure)) return post;
  plat::setError(error, std::move(failure));
  return std::nullopt;
}

}  // namespace

// Publishes a post and answers through the callbacks. info is a mutable reference because its
// blank fields are completed in place.
void MicroblogConventionService::createSquareMicroBlog(MicroblogPublishInfo& info, std::uint64_t orgId,
                                                       std::uint64_t vOrgId,
                                                       MicroblogSuccess<MicroblogInfo> success,
                                                       MicroblogFailure failure) {
  // The defaults must be in place before info.JSONDictionary() builds the body, or the request
  // would go out without them. For example, an info with scopeID "42" but no source and no
  // scopeType is sent with "42", "iOS" and "0".
  fillBlank(info.source, kDefaultClient);
  fillBlank(info.scopeID, "0");
  fillBlank(info.scopeType, "0");
  // failure is used twice, in the delivery and by sendAsync itself, so it is not moved here. The
  // evaluation order of function arguments is unspecified, and a move in one could leave the other
  // with an emptied callback.
  sendAsync(Verb::Post, {kCreateKey, "microblogs", plat::Value::dictionary(), orgId, vOrgId},
            info.JSONDictionary(), mb_model::modelClass<MicroblogInfo>(),
            mb_deliver::one(std::move(success), failure), failure);
}

// Sends the same request as createSquareMicroBlog, but the caller waits for the answer and
// receives the post as the return value.
std::optional<MicroblogInfo> MicroblogConventionService::createMicroblogSync(MicroblogPublishInfo& info,
                                                                             std::uint64_t orgId,
                                                                             std::uint64_t vOrgId,
                                                                             plat::Error* error) {
  fillBlank(info.source, kDefaultClient);
  fillBlank(info.scopeID, "0");
  fillBlank(info.scopeType, "0");
  plat::Error failure;
  // A failed request is collected in the local failure, not in the caller's slot, so that
  // answeredPost can treat it and a decoding failure alike.
  const plat::Value answer =
      sendSync(Verb::Post, {kCreateKey, "microblogs", plat::Value::dictionary(), orgId, vOrgId},
               info.JSONDictionary(), mb_model::modelClass<MicroblogInfo>(), &failure);
  return answeredPost(answer, std::move(failure), error);
}

void MicroblogConventionService::getMicroBlogDetail(const std::string& microblogId, std::uint64_t orgId,
                                                    std::uint64_t vOrgId,
                                                    MicroblogSuccess<MicroblogInfo> success,
                                                    MicroblogFailure failure) {
  // Ends the call before a request is built, since the path needs an id to name one post.
  // failLater takes the callback and the error; success is not called.
  if (plat::text::isBlank(microblogId)) return failLater(failure, blankIdError());
  // The id "15" gives the path "microblogs/15". The empty braces after the Request stand for the
  // body, which a read does not need.
  sendAsync(Verb::Get,
            {kDetailKey, "microblogs/${microblog_id}",
             plat::Value::dictionary({{"microblog_id", microblogId}}), orgId, vOrgId},
            {}, mb_model::modelClass<MicroblogInfo>(), mb_deliver::one(std::move(success), failure), failure);
}

// Waiting counterpart of getMicroBlogDetail, with the same key, path and answer model. It does not
// use answeredPost because it also logs the failure.
std::optional<MicroblogInfo> MicroblogConventionService::getMicroblogDetailSync(
    const std::string& microblogId, std::uint64_t orgId, std::uint64_t vOrgId, plat::Error* error) {
  if (plat::text::isBlank(microblogId)) return std::nullopt;
  plat::Error failure;
  const plat::Value answer =
      sendSync(Verb::Get,
               {kDetailKey, "microblogs/${microblog_id}",
                plat::Value::dictionary({{"microblog_id", microblogId}}), orgId, vOrgId},
               {}, mb_model::modelClass<MicroblogInfo>(), &failure);
  std::optional<MicroblogInfo> post;
  // Skipped after a failed request, so the decoder cannot replace the first error. After this line
  // failure covers both a request that failed and an answer without a usable post.
  if (!failure) post = mb_model::answerOne<MicroblogInfo>(answer, &failure);
  if (failure) {
    // The log line must come before setError: the next statement moves failure away, and describe
    // would then read a moved-from object.
    ZXU_LOG_ERROR("微博-获取微博详情接口失败，错误信息 = {}", mb_deliver::describe(failure));
    plat::setError(error, std::move(failure));
    return std::nullopt;
  }
  return post;
}

void MicroblogConventionService::deleteMicroBlog(const std::string& microblogId, std::uint64_t orgId,
                                                 std::uint64_t vOrgId,
                                                 MicroblogSuccess<std::optional<MicroblogInfo>> success,
                                                 MicroblogFailure failure) {
  // An empty id would address the whole collection ("microblogs").
  if (plat::text::isBlank(microblogId)) return failLater(failure, blankIdError());
  // The model is optional on both sides: modelClassOrNoBody accepts an answer without a body, and
  // the delivery then calls success with no post. Using the plain model class here would demand a
  // post from every deletion.
  sendAsync(Verb::Delete,
            {kDeleteKey, "microblogs/${microblog_id}",
             plat::Value::dictionary({{"microblog_id", microblogId}}), orgId, vOrgId},
            {}, mb_model::modelClassOrNoBody<MicroblogInfo>(),
            mb_deliver::optional<MicroblogInfo>(std::move(success), failure), failure);
}

// Reposts through the "reposts" collection. The client name sits in clientType here, not in source
// as for a new post, but takes the same default.
void MicroblogConventionService::repostsMicroblogWithRepostsInfo(MicroblogRepostsInfo& info,
                                                                 std::uint64_t orgId, std::uint64_t vOrgId,
                                                                 MicroblogSuccess<MicroblogInfo> success,
                                                                 MicroblogFailure failure) {
  // As in publishing, these writes must precede JSONDictionary(), and they remain in the caller's
  // info.
  fillBlank(info.clientType, kDefaultClient);
  fillBlank(info.scopeID, "0");
  fillBlank(info.scopeType, "0");
  sendAsync(Verb::Post, {kRepostKey, "reposts", plat::Value::dictionary(), orgId, vOrgId},
            info.JSONDictionary(), mb_model::modelClass<MicroblogInfo>(),
            mb_deliver::one(std::move(success), failure), failure);
}

// Waiting overload of the repost. The trailing plat::Error* in place of the two callbacks is what
// selects it.
std::optional<MicroblogInfo> MicroblogConventionService::repostsMicroblogWithRepostsInfo(
    MicroblogRepostsInfo& info, std::uint64_t orgId, std::uint64_t vOrgId, plat::Error* error) {
  fillBlank(info.clientType, kDefaultClient);
  fillBlank(info.scopeID, "0");
  fillBlank(info.scopeType, "0");
  plat::Error failure;
  const plat::Value answer =
      sendSync(Verb::Post, {kRepostKey, "reposts", plat::Value::dictionary(), orgId, vOrgId},
               info.JSONDictionary(), mb_model::modelClass<MicroblogInfo>(), &failure);
  // The local failure is given up here; answeredPost either returns the decoded post or moves the
  // failure into error.
  return answeredPost(answer, std::move(failure), error);
}

// Reads one page of the reposts of a post. The whole MicroblogDetailList goes to success, not just
// its items.
void MicroblogConventionService::getMicroblogRepostList(const std::string& microblogId, bool isneedcount,
                                                        std::uint64_t maxid, std::uint64_t size,
                                                        std::uint64_t orgId, std::uint64_t vOrgId,
                                                        MicroblogSuccess<MicroblogDetailList> success,
                                                        MicroblogFailure failure) {
  if (plat::text::isBlank(microblogId)) return failLater(failure, blankIdError());
  // The flag is bound as the text "true" or "false" because it ends up in the query string. For id
  // "7", no count, maxid 0 and size 20 the values are id "7", count "false" and limit 20, with no
  // max_mid.
  plat::Value bind = plat::Value::dictionary(
      {{"id", microblogId}, {"count", isneedcount ? "true" : "false"}, {"limit", number(size)}});
  // 0 means no upper bound, so max_mid stays unbound; binding it would ask for posts relative to
  // id 0.
  if (maxid != 0) bind.set("max_mid", number(maxid));
  // Adapts the caller's callback to the by-value page that raw delivers, and tolerates an empty
  // callback. success is moved into the capture because it must outlive this call.
  auto then = [success = std::move(success)](MicroblogDetailList page) {
    if (success) success(page);
  };
  sendAsync(Verb::Get,
            {kRepostListKey, "timelines/reposts/${id}?$count=${count}&max_mid=${max_mid}&$limit=${limit}",
             std::move(bind), orgId, vOrgId},
            {}, mb_model::shapeOf<MicroblogDetailList>(),
            mb_deliver::raw<MicroblogDetailList>(std::move(then), failure), failure);
}

// Fetches several posts with one request. The ids travel in the body of a POST, so a long list
// does not lengthen the path.
void MicroblogConventionService::getMicroblogDetailList(const std::vector<std::string>& microblogIds,
                                                        std::uint64_t orgId, std::uint64_t vOrgId,
                                                        MicroblogSuccess<std::vector<MicroblogInfo>> success,
                                                        MicroblogFailure failure) {
  // Unwraps the answer: the server sends a list object, while the caller asked only for the posts
  // in items.
  auto then = [success = std::move(success)](MicroblogDetailList page) {
    if (success) success(page.items);
  };
  // The ids are not checked first, so an empty vector is still sent, as an empty "object_ids"
  // array.
  sendAsync(Verb::Post, {kDetailListKey, "microblogs/detail", plat::Value::dictionary(), orgId, vOrgId},
            plat::Value::dictionary({{"object_ids", textArray(microblogIds)}}),
            mb_model::shapeOf<MicroblogDetailList>(),
            mb_deliver::raw<MicroblogDetailList>(std::move(then), failure), failure);
}

void MicroblogConventionService::reportMicroblog(const std::string& microblogId, std::uint64_t type,
                                                 const std::string& content, std::uint64_t orgId,
                                                 std::uint64_t vOrgId,
                                                 MicroblogSuccess<MicroblogReportInfo> success,
                                                 MicroblogFailure failure) {
  // The id is tested before the reason, so when both are blank the caller hears about the id.
  if (plat::text::isBlank(microblogId)) return failLater(failure, blankIdError());
  if (plat::text::isBlank(content)) return failLater(failure, argumentError("a report needs its reason"));
  // The post id is a body field here, unlike in the detail and delete calls, because the report is
  // created in its own collection. content is sent under the name "desc".
  const plat::Value body =
      plat::Value::dictionary({{"microblog_id", microblogId}, {"type", number(type)}, {"desc", content}});
  sendAsync(Verb::Post, {kReportKey, "reports", plat::Value::dictionary(), orgId, vOrgId}, body,
            mb_model::modelClass<MicroblogReportInfo>(), mb_deliver::one(std::move(success), failure),
            failure);
}

// Common end of both hot topic methods. request arrives with the organisation ids and perhaps
// scope values; the key, path and paging are added here.
void MicroblogConventionService::getHotTopics(Request request, bool isNeedCount, std::uint64_t page,
                                              std::uint64_t size,
                                              MicroblogSuccess<MicroblogTopicList> success,
                                              MicroblogFailure failure) {
  request.timeKey = kHotTopicKey;
  // The binding drops the "/" that ends the path: the request goes to "topics/topiclist".
  request.path = "topics/topiclist/?page=${page}&size=${size}&$count=${count}";
  // set adds to the bind values the caller prepared, so a scope bound earlier is kept. Page 2 with
  // size 10 gives "page=2&size=10" in the query.
  request.bind.set("page", number(page));
  request.bind.set("size", number(size));
  request.bind.set("count", isNeedCount ? "true" : "false");
  auto then = [success = std::move(success)](MicroblogTopicList topics) {
    if (success) success(topics);
  };
  sendAsync(Verb::Get, std::move(request), {}, mb_model::shapeOf<MicroblogTopicList>(),
            mb_deliver::raw<MicroblogTopicList>(std::move(then), failure), failure);
}

// Hot topics without a scope: only the organisation ids are filled in before getHotTopics takes
// over.
void MicroblogConventionService::getHotTopicList(bool isNeedCount, std::uint64_t page, std::uint64_t size,
                                                 std::uint64_t orgId, std::uint64_t vOrgId,
                                                 MicroblogSuccess<MicroblogTopicList> success,
                                                 MicroblogFailure failure) {
  Request request;
  request.orgId = orgId;
  request.vOrgId = vOrgId;
  // Both callbacks can be moved here, since getHotTopics is their only receiver; it does the
  // sharing of failure itself.
  getHotTopics(std::move(request), isNeedCount, page, size, std::move(success), std::move(failure));
}

void MicroblogConventionService::getHotTopicListWithIsNeedCount(
    bool isNeedCount, const std::string& scopeType, const std::string& scopeID, std::uint64_t page,
    std::uint64_t size, std::uint64_t orgId, std::uint64_t vOrgId,
    MicroblogSuccess<MicroblogTopicList> success, MicroblogFailure failure) {
  Request request;
  request.orgId = orgId;
  request.vOrgId = vOrgId;
  // A blank scope is bound as "0", the same default that publishing uses. The explicit std::string
  // gives both branches of the conditional one type.
  request.bind.set("scope_type", plat::text::isBlank(scopeType) ? std::string("0") : scopeType);
  request.bind.set("scope_id", plat::text::isBlank(scopeID) ? std::string("0") : scopeID);
  getHotTopics(std::move(request), isNeedCount, page, size, std::move(success), std::move(failure));
}

void MicroblogConventionService::getGlanceInfoWithMicroblogID(const std::string& microblogId,
                                                              MicroblogSuccess<MircoblogGlanceInfo> success,
                                                              MicroblogFailure failure) {
  if (plat::text::isBlank(microblogId)) return failLater(failure, blankIdError());
  // Only key, path and bind are listed, so the organisation ids keep the defaults of Request.
  sendAsync(Verb::Get, {"", "glances/${id}", plat::Value::dictionary({{"id", microblogId}})}, {},
            mb_model::modelClass<MircoblogGlanceInfo>(), mb_deliver::one(std::move(success), failure),
            failure);
}

void MicroblogConventionService::addGlanceNumWithMicroblogID(
    const std::string& microblogId, MicroblogSuccess<std::optional<MircoblogGlanceInfo>> success,
    MicroblogFailure failure) {
  if (plat::text::isBlank(microblogId)) return failLater(failure, blankIdError());
  // Same path as the read, with POST instead of GET; the id is sent in the body as well as in the
  // path. An answer without a body still counts as success.
  sendAsync(Verb::Post, {"", "glances/${id}", plat::Value::dictionary({{"id", microblogId}})},
            plat::Value::dictionary({{"id", microblogId}}),
            mb_model::modelClassOrNoBody<MircoblogGlanceInfo>(),
            mb_deliver::optional<MircoblogGlanceInfo>(std::move(success), failure), failure);
}

void MicroblogConventionService::addBatchGlanceNumWithMicrobloIDs(
    const std::vector<std::string>& microblogIds, MicroblogSuccess<std::vector<MircoblogGlanceInfo>> success,
    MicroblogFailure failure) {
  // One answer record per post is modelled as a list, so the delivery is list and not one. The ids
  // are sent as given, with no check for blanks or an empty vector.
  sendAsync(Verb::Post, {"", "glances/batch"},
            plat::Value::dictionary({{"object_ids", textArray(microblogIds)}}),
            mb_model::modelClass<MircoblogGlanceInfo>(),
            mb_deliver::list<MircoblogGlanceInfo>(std::move(success), failure), failure);
}
