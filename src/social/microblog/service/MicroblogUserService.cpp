/*
 * Fetches user counters, upload sessions and circle lists by describing each request and handing
 * it to the base service's sendAsync or sendSync. The asynchronous calls wrap the success callback
 * in a deliverer that turns the answer into a record. The synchronous ones do that step
 * themselves, collecting errors of both the request and the reading in one local error. Both
 * circle calls share one request builder, so they send the same thing.
 */
#include "social/microblog/service/MicroblogUserService.h"

#include "foundation/ZXULog.h"
#include "social/microblog/service/MicroblogAnswerDelivery.h"
#include "social/microblog/service/MicroblogModelFields.h"

namespace {

// The cast names one exact integer type, since std::uint64_t is a different type on different
// platforms and Value might not accept each of them unambiguously.
plat::Value number(std::uint64_t value) {
  return plat::Value(static_cast<unsigned long long>(value));
}

}  // namespace

// Sets no orgId or vOrgId, and marks the path as a whole address so that the configured host is
// used as it stands.
MicroblogBaseService::Request MicroblogUserService::circleRequest(
    const std::string& host, bool isNeedCount, std::int64_t offset, std::int64_t limit,
    const std::optional<std::string>& direction) {
  Request request;
  request.timeKey = kCircleListKey;
  request.path = host;
  request.wholeAddress = true;
  // The dollar is part of the first three keys, matching "${$count}" in the address, but
  // "direction" has none. With count wanted, offset 20, limit 10 and no direction, the values are
  // "true", 20, 10 and "DESC". The flag goes in as text, and a direction that is present is passed
  // unchanged.
  request.bind = plat::Value::dictionary({{"$count", isNeedCount ? "true" : "false"},
                                          {"$offset", static_cast<long long>(offset)},
                                          {"$limit", static_cast<long long>(limit)},
                                          {"direction", direction ? *direction : std::string("DESC")}});
  return request;
}

void MicroblogUserService::getUserPageInfo(std::uint64_t uid, std::uint64_t orgId, std::uint64_t vOrgId,
                                           MicroblogSuccess<MicroblogUserCounterInfo> success,
                                           MicroblogFailure failure) {
  // A uid of 42 asks for "user/counter/42". The failure callback is needed twice, for a failed
  // request and for an unreadable answer, so it is copied; moving it in one argument could leave
  // the other empty, as argument order is unspecified.
  sendAsync(
      Verb::Get,
      {kCounterKey, "user/counter/${uid}", plat::Value::dictionary({{"uid", number(uid)}}), orgId, vOrgId},
      {}, mb_model::modelClass<MicroblogUserCounterInfo>(),
      mb_deliver::one<MicroblogUserCounterInfo>(std::move(success), failure), failure);
}

void MicroblogUserService::getImageSessionWithOrgId(std::uint64_t orgId, std::uint64_t vOrgId,
                                                    MicroblogSuccess<MicroblogImageSession> success,
                                                    MicroblogFailure failure) {
  // The path has no placeholders, hence the empty dictionary.
  sendAsync(Verb::Get, {kImageSessionKey, "images/sessions", plat::Value::dictionary(), orgId, vOrgId}, {},
            mb_model::modelClass<MicroblogImageSession>(),
            mb_deliver::one<MicroblogImageSession>(std::move(success), failure), failure);
}

std::optional<MicroblogImageSession> MicroblogUserService::getImageSessionSyncWithOrgId(std::uint64_t orgId,
                                                                                        std::uint64_t vOrgId,
                                                                                        plat::Error* error) {
  // A local error decides the outcome, so the checks below work even when the caller gave no slot.
  plat::Error failure;
  const plat::Value answer =
      sendSync(Verb::Get, {kImageSessionKey, "images/sessions", plat::Value::dictionary(), orgId, vOrgId}, {},
               mb_model::modelClass<MicroblogImageSession>(), &failure);
  std::optional<MicroblogImageSession> session;
  // Read only after a successful request; otherwise a reading error could replace the real cause.
  if (!failure) session = mb_model::answerOne<MicroblogImageSession>(answer, &failure);
  if (failure) {
    // Logged whether or not the caller looks at the error: uploads depend on it.
    ZXU_LOG_ERROR("微博-获取微博的内容服务上传授权失败，错误信息 = {}", mb_deliver::describe(failure));
    // The error is moved out here, so the log line has to stay before it.
    plat::setError(error, std::move(failure));
    return std::nullopt;
  }
  return session;
}

void MicroblogUserService::getUserCircleListWithHostNew(const std::string& host, bool isNeedCount,
                                                        std::int64_t offset, std::int64_t limit,
                                                        const std::optional<std::string>& direction,
                                                        MicroblogSuccess<MicroblogServiceInfoList> success,
                                                        MicroblogFailure failure) {
  // Uses shapeOf and rawRecord where the other calls use modelClass and one; keep the two matched
  // when changing either.
  sendAsync(Verb::Get, circleRequest(host, isNeedCount, offset, limit, direction), {},
            mb_model::shapeOf<MicroblogServiceInfoList>(),
            mb_deliver::rawRecord<MicroblogServiceInfoList>(std::move(success), failure), failure);
}

std::optional<MicroblogServiceInfoList> MicroblogUserService::getUserCircleListWithHostSync(
    const std::string& host, bool isNeedCount, std::int64_t offset, std::int64_t limit,
    const std::optional<std::string>& direction, plat::Error* error) {
  plat::Error failure;
  const plat::Value answer = sendSync(Verb::Get, circleRequest(host, isNeedCount, offset, limit, direction),
                                      {}, mb_model::shapeOf<MicroblogServiceInfoList>(), &failure);
  // The error's domain separates an answer that arrived but was refused from a request that
  // failed. The log macro stands unbraced before an else, so it must remain a single statement.
  if (failure) {
    // An answer the declaration refused is logged by the line of one that does not read.
    if (error && failure.domain == ModelJSONAdapter::kErrorDomain)
      ZXU_LOG_ERROR("微博-获取微博个人圈子列表接口，解析失败 = {}", mb_deliver::describe(failure));
    else if (error)
      ZXU_LOG_ERROR("微博-获取微博个人圈子列表接口失败，错误信息 = {}", mb_deliver::describe(failure));
    plat::setError(error, std::move(failure));
    return std::nullopt;
  }
  // The answer has passed the shape check but is not yet a record, so this step can still fail and
  // fills the same local error.
  auto list = MicroblogServiceInfoList::fromJSONDictionary(answer, &failure);
  if (!list) {
    if (error) ZXU_LOG_ERROR("微博-获取微博个人圈子列表接口，解析失败 = {}", mb_deliver::describe(failure));
    plat::setError(error, std::move(failure));
  }
  // After a failed read the list is none, so this return serves both outcomes.
  return list;
}
