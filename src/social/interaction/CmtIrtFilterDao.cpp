/*
 * Turns heat-ranking and weight calls into requests described by a name, an address template, a
 * verb, parameters and the names of the path values. The plain, category and weight calls hand
 * that description to the inherited request or send and are done. The cached call instead starts a
 * HotDaoCmd with a listener whose callbacks hop to the main queue, so one call can bring two
 * successes: a stored page, then the server's. Its command is also put in hDaoCmd_, where a later
 * cached call replaces it.
 */
#include "social/interaction/CmtIrtFilterDao.h"

#include "platform/dispatch/DispatchQueue.h"
#include "social/interaction/CmtIrtEnvironment.h"
#include "social/interaction/CmtIrtTimeCostRecord.h"

namespace {
constexpr const char* kPlainKey = "互动SDK-根据热度获取对象列表接口";
// Names the argument check and also keys the time record, so the begin call and both end calls
// must use this same constant.
constexpr const char* kCachedKey = "互动SDK-DbCache根据热度获取对象列表接口";
constexpr const char* kCategoryKey = "互动SDK-根据热度获取分类对象列表接口";

// A weight's answer goes to the caller as it came: the service answers a write with an object.
const AnswerDeclaration& weightAnswer() {
  static const AnswerDeclaration declared = ModelClass::shape("filter weight", AnswerRoot::Object);
  return declared;
}
}  // namespace

void CmtIrtFilterDao::getHotObjectList(const plat::Value& params, std::uint64_t orgId, std::uint64_t vOrgId,
                                       cmtirt::Success<CmtIrtHotList> success,
                                       cmtirt::Failure failure) const {
  request<CmtIrtHotList>({kPlainKey, kPlainTemplate, "GET", params, {"biz_type", "object_type"}}, orgId,
                         vOrgId, std::move(success), std::move(failure));
}

void CmtIrtFilterDao::getHotObjectList(const plat::Value& params, std::uint64_t orgId, std::uint64_t vOrgId,
                                       cmtirt::Success<CmtIrtHotList> success, cmtirt::Failure failure,
                                       bool withRequest) {
  // Both ids must be non-zero to leave the cached route: 7 and 9 go to the plain request, 7 and 0
  // carry on below. The inner call passes no withRequest, so it resolves to the const overload and
  // does not recurse.
  if (orgId && vOrgId) {
    getHotObjectList(params, orgId, vOrgId, std::move(success), std::move(failure));
    return;
  }
  // Built for the check and not sent. Checking first means that a missing biz_type neither starts
  // the time record nor replaces the command in hDaoCmd_.
  const Request check{kCachedKey, kPlainTemplate, "GET", params, {"biz_type", "object_type"}};
  if (const auto missing = missingValue(check)) {
    failLater(failure, argumentError(*missing));
    return;
  }
  const auto record = CmtIrtTimeCostRecord::shareInstance();
  record->beginRecordTimeKey(kCachedKey);
  auto command = std::make_shared<HotDaoCmd>();
  hDaoCmd_.set(command);
  // The retrieval holds its command (and so the data layer answering it) until it is done; the
  // hold is let go on the main queue, after the data layer has returned from `done`.
  auto held = std::make_shared<std::shared_ptr<HotDaoCmd>>(command);
  // Keeps this object alive until the queued blocks have called modelOfClass on it. This needs an
  // owning shared_ptr, so a dao on the stack cannot take this route.
  const auto self = std::static_pointer_cast<const CmtIrtFilterDao>(shared_from_this());
  // The placeholders stay unfilled, so the time records of different pages carry the same address.
  const std::string url = CmtIrtEnvironment::currentBaseAddress() + kPlainTemplate;
  const auto main = plat::DispatchQueue::main();

  auto listener = std::make_shared<VXRDataRetrieveListener>();
  // The blocks are copied, not moved, because the server and error callbacks need them again after
  // this one. A null item ends here without a call to either block.
  listener->onCacheDataRetrieve = [self, main, success, failure](const plat::Value& item, bool) {
    if (item.isNull()) return;
    main->async(
        [self, item, success, failure] { self->modelOfClass<CmtIrtHotList>(item, {}, success, failure); });
  };
  listener->onServerDataRetrieve = [self, main, record, url, success, failure](const plat::Value& item) {
    // Ended before the hop, so time spent waiting in the main queue is not counted.
    record->endRecordTimeKey(kCachedKey, url, kSlowThresholdMs);
    main->async(
        [self, item, success, failure] { self->modelOfClass<CmtIrtHotList>(item, {}, success, failure); });
  };
  // Can come after a stored page was delivered; the caller then sees success followed by failure.
  listener->onError = [main, record, url, failure](const plat::Error& error) {
    record->endRecordTimeKey(kCachedKey, url, kSlowThresholdMs);
    main->async([error, failure] {
      if (failure) failure(error);
    });
  };
  // held points to a shared slot, so resetting it here empties it for the other copies of the
  // pointer too.
  listener->done = [main, held] { main->async([held] { held->reset(); }); };
  command->retrieveDataWithListener(listener, params, withRequest);
}

void CmtIrtFilterDao::getTopCategoryObjectList(const plat::Value& params, std::uint64_t orgId,
                                               std::uint64_t vOrgId, cmtirt::Success<CmtIrtHotList> success,
                                               cmtirt::Failure failure) const {
  request<CmtIrtHotList>(
      {kCategoryKey,
       "filters/${biz_type}/${object_type}/${top_category}?min_score=${min_score}&page=${page}&size=${size}",
       "GET",
       params,
       {"biz_type", "object_type", "top_category"}},
      orgId, vOrgId, std::move(success), std::move(failure));
}

void CmtIrtFilterDao::setFilterWeight(const std::string& bizType, const plat::Value& postContent,
                                      std::uint64_t orgId, std::uint64_t vOrgId,
                                      cmtirt::Success<CmtIrtFilterWeight> success,
                                      cmtirt::Failure failure) const {
  request<CmtIrtFilterWeight>({"互动SDK-设置热度筛选的权重值接口",
                               "filters/weight/${biz_type}",
                               "POST",
                               plat::Value::dictionary({{"biz_type", bizType}}),
                               {"biz_type"},
                               postContent},
                              orgId, vOrgId, std::move(success), std::move(failure));
}

void CmtIrtFilterDao::setObjectFilterWeight(const std::string& bizType, const plat::Value& postContent,
                                            std::uint64_t orgId, std::uint64_t vOrgId,
                                            cmtirt::Success<plat::Value> success,
                                            cmtirt::Failure failure) const {
  // send hands over the decoded value without building a model, and the wrapper tolerates an empty
  // success.
  send(
      {"互动SDK-设置热度筛选对象的权重值接口",
       "filters/${biz_type}",
       "POST",
       plat::Value::dictionary({{"biz_type", bizType}}),
       {"biz_type"},
       postContent},
      weightAnswer(), orgId, vOrgId,
      [success](const plat::Value& json) {
        if (success) success(json);
      },
      std::move(failure));
}
