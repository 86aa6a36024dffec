/*
 * Serves the timeline calls through two routes and hands each result to the caller's callbacks. A
 * cached read counts itself in readsInFlight, moves to the global queue, builds a cache access
 * object and runs through retrieveCached, which may deliver a stored page and then a server page.
 * A server read binds values into a path template and goes out through sendAsync, with
 * timelinePage checking a page answer and pageAnswer delivering it. The square, followed,
 * single-user and circle calls only choose a scope id, a timeline name and a key for two shared
 * methods, while topic and city calls share getTaggedList. A blank id, keyword or city name is
 * refused before anything is counted or sent.
 */
#include "social/microblog/service/MicroblogTimeLineService.h"

#include <atomic>

#include "foundation/ZXULog.h"
#include "foundation/ZXUOperationManager.h"
#include "platform/base/Text.h"
#include "platform/dispatch/DispatchQueue.h"
#include "social/microblog/service/MBPublicBlogDao.h"
#include "social/microblog/service/MBTimeCostRecord.h"
#include "social/microblog/service/MicroblogAnswerDelivery.h"
#include "social/microblog/service/MicroblogHandpickDao.h"
#include "social/microblog/service/MicroblogKeptVotes.h"
#include "social/microblog/service/MicroblogModelFields.h"
#include "social/microblog/service/MicroblogServiceManager.h"

namespace {

using Page = MicroblogTimeLineProtocol::Page;

// Cached reads begun and not yet done, over all service instances. It is atomic because it goes up
// on the caller's thread and down wherever the data layer calls `done`. Each increment must be
// matched by exactly one `done`, or the count drifts for the rest of the process.
std::atomic<int> readsInFlight{0};

// std::uint64_t is unsigned long on some platforms and unsigned long long on others; the cast
// gives plat::Value the same type on each.
plat::Value number(std::uint64_t value) {
  return plat::Value(static_cast<unsigned long long>(value));
}

const char* countText(bool isneedcount) {
  return isneedcount ? "true" : "false";
}

// A timeline page: an object holding its posts under "items" ("[]" for none). An answer without
// them (no body, null, an array, an object without "items") is no page, nor an empty one.
std::optional<MicroblogDetailList> pageOf(const plat::Value& json, plat::Error* error) {
  // A missing "items" and an explicit null are refused alike, while an empty array passes:
  // {"items":[]} is a page with no posts, {"total":3} is an error.
  if (!json.isDictionary() || json["items"].isNull()) {
    // The error names the place that did not fit: "items" when the root is an object, the empty
    // path when the root itself is something else.
    plat::setError(error, mb_model::mappingError(MicroblogDetailList::fields().modelName(),
                                                 {json.isDictionary() ? "items" : "", "an array"}));
    return std::nullopt;
  }
  // Having "items" is not enough: reading the fields can still fail, and then `error` is filled by
  // the model instead of by the branch above.
  return MicroblogDetailList::fromJSONDictionary(json, error);
}

// The shape of a timeline page, checked by the request layer before the page is read.
AnswerDeclaration timelinePage() {
  // Built once, on first use, and then copied out; the initialisation of a function-local static
  // is thread-safe. The check reads the page in full with pageOf and drops the result, so the
  // request layer and pageAnswer accept exactly the same answers, at the cost of reading each page
  // twice.
  static const auto declared = ModelClass::shape(
      MicroblogDetailList::fields().modelName(), AnswerRoot::Object,
      [](const plat::Value& json, plat::Error* error) { return pageOf(json, error).has_value(); });
  return declared;
}

// A page answer to a page callback; `onError` sees a failure to read it first, when given.
mb_deliver::Answer pageAnswer(Page success, MicroblogFailure failure,
                              std::function<void(const plat::Error&)> onError = {}) {
  // Exactly one of success and failure is called, and either may be empty. Unlike a cached read,
  // this leaves the page's keptUnder and keptVotes as the model read them.
  return [success = std::move(success), failure = std::move(failure),
          onError = std::move(onError)](const plat::Value& json) {
    plat::Error error;
    if (auto page = pageOf(json, &error)) {
      if (success) success(*page);
      return;
    }
    // Runs before the caller's failure, so a log line written here comes ahead of whatever the
    // caller does about the error.
    if (onError) onError(error);
    if (failure) failure(error);
  };
}

// What a cached read is timed and logged under.
struct CachedRead {
  // The key the timing was begun under; endRecord must be given the same one to close that record.
  std::string key;
  std::string url;         // the template the time-cost line names
  std::string mappingLog;  // the start of the error line of an answer that does not read
  std::string keptUnder;   // the page's request (address and values), what its votes are kept under
};

// A page's request as its cache keys it: the address and the values bound into it.
std::string keptUnderOf(const std::string& address, const plat::Value& params) {
  // The values are part of the key, so the same timeline with a limit of 20 and of 50, or under
  // two orgId values, keeps separate votes. The force flag is not among them: a forced and an
  // unforced read of the same page share theirs.
  return address + " " + params.toJSON();
}

void endRecord(const CachedRead& read) {
  MBTimeCostRecord::shareInstance()->endRecordTimeKey(read.key, read.url,
                                                      MicroblogBaseService::kTimeCostThreshold);
}

// One read through a cache access object. The data layer calls the listener on its own queue;
// every answer is handed to the main queue without waiting there, so a main thread that waits
// for the data layer cannot deadlock it. The main queue keeps the order: a cached page queued
// before a failure is delivered first.
void retrieveCached(std::shared_ptr<VXRCacheDao> dao, const plat::Value& params, bool isForceRequest,
                    CachedRead read, Page success, MicroblogFailure failure) {
  // `deliver` may run twice for one read, first for the cached page and then for the server's. It
  // therefore copies the callbacks into each block it queues; moving them out would leave the
  // second answer with nothing to call.
  const auto main = plat::DispatchQueue::main();
  auto deliver = [main, read, success, failure](const plat::Value& rows, bool fromServer) {
    // The detail mode keeps the whole answer as the one row. A cache without one holds an
    // empty page; a server answer without one (no body, null, no object) is no page.
    plat::Error error;
    std::optional<MicroblogDetailList> page;
    // Only the first row is looked at. Three cases follow: a row is read by pageOf and may fail;
    // no row from the server is a mapping error; no row from the cache is a success with an empty
    // page.
    if (!rows.arrayItems().empty())
      page = pageOf(rows.arrayItems().front(), &error);
    else if (fromServer)
      error = mb_model::mappingError(MicroblogDetailList::fields().modelName(), {});
    else
      page = MicroblogDetailList{};
    if (page) {
      // What the cards of this page last showed, until the page's own vote read answers.
      page->keptUnder = read.keptUnder;
      // When nothing is kept under this request, the page's keptVotes stay as they were read.
      if (auto kept = MicroblogKeptVotes::read(read.keptUnder)) page->keptVotes = std::move(*kept);
    }
    // The page and its error move into the block, so nothing here depends on the data layer's rows
    // once this call returns.
    main->async([read, success, failure, page = std::move(page), error = std::move(error)] {
      if (page) {
        if (success) success(*page);
        return;
      }
      // Reached only for an answer that could not be read as a page. Errors the data layer reports
      // itself come through onError below and are passed on without this line.
      ZXU_LOG_ERROR("{}{}", read.mappingLog, mb_deliver::describe(error));
      if (failure) failure(error);
    });
  };
  auto listener = std::make_shared<VXRListDataRetrieveListener>();
  // A cached page does not end the timing: the record measures the server's answer, so it is
  // closed only in onServerDataRetrieve and onError.
  listener->onCacheDataRetrieve = [deliver](const plat::Value& rows, const plat::Value&, bool) {
    deliver(rows, false);
  };
  listener->onServerDataRetrieve = [deliver, read](const plat::Value& rows, const plat::Value&) {
    endRecord(read);
    deliver(rows, true);
  };
  // May follow a cached page that was already delivered, so a caller can see success and then
  // failure. The main queue keeps that order because both are queued on it.
  listener->onError = [main, read, failure](const plat::Error& error) {
    endRecord(read);
    main->async([failure, error] {
      if (failure) failure(error);
    });
  };
  // The listener holds the access object until the last callback; then the hold is dropped
  // (on the main queue, never inside the data layer's own call).
  auto held = std::make_shared<std::shared_ptr<VXRCacheDao>>(dao);
  // `held` is a pointer to the pointer because std::function needs a copyable lambda: all copies
  // of `done` share the one hold, and emptying it through any copy empties it for all. That also
  // breaks the cycle that exists while the access object keeps its listener.
  listener->done = [main, held] {
    auto last = std::move(*held);
    // The count falls before the main queue has run the last answer, so zero means that the data
    // layer has finished, not that the callbacks have been called.
    --readsInFlight;
    // The empty block exists only to carry `last`: the reference is released when the block is
    // destroyed, after the answers queued ahead of it.
    main->async([last = std::move(last)] {});
  };
  // The listener must be complete by now, since its callbacks may start coming as soon as the
  // access object has it.
  dao->retrieveListDataWithListener(std::move(listener), params, isForceRequest);
}

}  // namespace

int MicroblogTimeLineService::cachedReadsInFlight() {
  // A snapshot that may be out of date at once. A read counts from the moment its method is
  // called, even while it waits for the global queue; one refused for a blank id is never counted.
  return readsInFlight.load();
}

void MicroblogTimeLineService::getPublicMicroBlogListFromDBCacheIsneedcount(
    bool isneedcount, std::uint64_t size, bool isForceRequest, const std::string& scopeId,
    const std::string& timeLineName, std::uint64_t orgId, std::uint64_t vOrgId, const std::string& log,
    Page success, MicroblogFailure failure) {
  // A blank scope id would drop the last path segment and address another resource.
  if (plat::text::isBlank(scopeId))
    return failLater(failure, argumentError("a timeline scope id is required"));
  // Begun on the caller's thread, so the measured time includes the wait for the global queue.
  // `log` is the record's key and is passed on below as CachedRead::key, which ends the same
  // record.
  MBTimeCostRecord::shareInstance()->beginRecordTimeKey(log);
  // Raised before the dispatch, not inside the block; otherwise a check right after this call
  // could see zero while the read is still queued.
  ++readsInFlight;
  // Copying by [=] matters here: scopeId, timeLineName and log are references to the caller's
  // strings, which may be gone when the block runs. The block holds its own copies.
  ZXUOperationManager::dispatchAsyncGlobalQueue(
      [=, success = std::move(success), failure = std::move(failure)] {
        auto dao = std::make_shared<MBPublicBlogDao>();
        dao->orgId = orgId;
        dao->vOrgId = vOrgId;
        // There is no "max_mid", so a cached read covers the newest page only. The scope ids are
        // set on the access object and repeated here, which also makes them part of the key the
        // votes are kept under.
        const plat::Value params = plat::Value::dictionary({{"timeline_name", timeLineName},
                                                            {"id", scopeId},
                                                            {"count", countText(isneedcount)},
                                                            {"limit", number(size)},
                                                            {"orgId", number(orgId)},
                                                            {"vorgId", number(vOrgId)}});
        const std::string base = MicroblogServiceManager::microblogBaseURL();
        retrieveCached(std::move(dao), params, isForceRequest,
                       {log, base + kPagePath, "get square weibo list error ",
                        keptUnderOf(base + MBPublicBlogDao::kPath, params)},
                       success, failure);
      });
}

// The server-only counterpart of the cached read above: no access object, no kept votes and no
// place in readsInFlight, hence a single answer.
void MicroblogTimeLineService::getPublicMicroBlogListWithMaxId(std::uint64_t maxid, bool isneedcount,
                                                               std::uint64_t size, const std::string& scopeId,
                                                               const std::string& timeLineName,
                                                               std::uint64_t orgId, std::uint64_t vOrgId,
                                                               const std::string& log, Page success,
                                                               MicroblogFailure failure) {
  if (plat::text::isBlank(scopeId))
    return failLater(failure, argumentError("a timeline scope id is required"));
  plat::Value bind = plat::Value::dictionary({{"timeline_name", timeLineName},
                                              {"id", scopeId},
                                              {"count", countText(isneedcount)},
                                              {"limit", number(size)}});
  // A maxid of 0 leaves ${max_mid} unbound instead of sending 0, which would read as a request for
  // posts below id 0. With 9001 the page holds posts older than 9001.
  if (maxid != 0) bind.set("max_mid", number(maxid));
  // `failure` is needed twice, for an answer that does not read and for a request that fails. It
  // is copied both times, because arguments are evaluated in no fixed order and a move in one
  // could empty the other.
  sendAsync(Verb::Get, {log, kPagePath, std::move(bind), orgId, vOrgId}, {}, timelinePage(),
            pageAnswer(std::move(success), failure), failure);
}

void MicroblogTimeLineService::getMicroBlogLatestListIsneedcount(bool isneedcount, std::uint64_t size,
                                                                 bool isForceRequest, std::uint64_t orgId,
                                                                 std::uint64_t vOrgId, Page success,
                                                                 MicroblogFailure failure) {
  // The square belongs to no user or circle, so its scope id is the fixed "0", which passes the
  // blank check and fills the path segment.
  getPublicMicroBlogListFromDBCacheIsneedcount(isneedcount, size, isForceRequest, "0", "square", orgId,
                                               vOrgId, kSquareKey, std::move(success), std::move(failure));
}

void MicroblogTimeLineService::getMyFollowMicroBlogListFromDBCacheIsNeedCount(
    bool isNeedCount, std::uint64_t size, bool isForceRequest, std::uint64_t orgId, std::uint64_t vOrgId,
    Page success, MicroblogFailure failure) {
  // The uid is read here, on the caller's thread, before the read is queued. A change of user
  // while the block waits does not alter whose timeline is fetched.
  getPublicMicroBlogListFromDBCacheIsneedcount(isNeedCount, size, isForceRequest,
                                               std::to_string(currentUid()), "rss", orgId, vOrgId, kFollowKey,
                                               std::move(success), std::move(failure));
}

void MicroblogTimeLineService::getUserMicroBlogListFromDBWithUID(std::uint64_t uid, bool isNeedCount,
                                                                 std::uint64_t size, bool isForceRequest,
                                                                 std::uint64_t orgId, std::uint64_t vOrgId,
                                                                 Page success, MicroblogFailure failure) {
  // A uid becomes decimal text and so is never blank: uid 0 is not refused but sent as "0".
  getPublicMicroBlogListFromDBCacheIsneedcount(isNeedCount, size, isForceRequest, std::to_string(uid), "user",
                                               orgId, vOrgId, kUserKey, std::move(success),
                                               std::move(failure));
}

void MicroblogTimeLineService::getCircleMicroBlogListFromDBWithCircleId(
    const std::string& circleId, bool isneedcount, std::uint64_t size, bool isForceRequest,
    std::uint64_t orgId, std::uint64_t vOrgId, Page success, MicroblogFailure failure) {
  // Of the four wrappers around this method, only this one passes an id that can be blank; the
  // shared check then answers with an argument error.
  getPublicMicroBlogListFromDBCacheIsneedcount(isneedcount, size, isForceRequest, circleId, "community",
                                               orgId, vOrgId, kCircleKey, std::move(success),
                                               std::move(failure));
}

void MicroblogTimeLineService::getHandpickMicroBlogListFromDBCacheIsNeedCount(
    bool isNeedCount, std::uint64_t size, bool isForceRequest, std::uint64_t orgId, std::uint64_t vOrgId,
    Page success, MicroblogFailure failure) {
  // This read does its own counting, as it does not pass through
  // getPublicMicroBlogListFromDBCacheIsneedcount. It needs no id check, having no id in its path.
  ++readsInFlight;
  ZXUOperationManager::dispatchAsyncGlobalQueue([=, success = std::move(success),
                                                 failure = std::move(failure)] {
    // Begun inside the block, so this record leaves out the wait for the global queue, which the
    // other cached reads include.
    MBTimeCostRecord::shareInstance()->beginRecordTimeKey(kHandpickKey);
    auto dao = std::make_shared<MicroblogHandpickDao>();
    dao->orgId = orgId;
    dao->vOrgId = vOrgId;
    // The offset is fixed at 0, so only the first page is cached; later pages come from
    // getHandpickMicroBlogListWithIsNeedCount.
    const plat::Value params = plat::Value::dictionary({{"count", countText(isNeedCount)},
                                                        {"offset", number(0)},
                                                        {"limit", number(size)},
                                                        {"orgId", number(orgId)},
                                                        {"vorgId", number(vOrgId)}});
    // The scope ids must be set first, as they shape this address. It and the votes' key are
    // computed ahead of the call because `dao` and `url` are both moved in its argument list,
    // where the order of evaluation is not fixed.
    std::string url = dao->resourceURI();
    std::string keptUnder = keptUnderOf(url, params);
    retrieveCached(std::move(dao), params, isForceRequest,
                   {kHandpickKey, std::move(url), "get my follow weibo list error ", std::move(keptUnder)},
                   success, failure);
  });
}

void MicroblogTimeLineService::getHandpickMicroBlogListWithIsNeedCount(bool isNeedCount, std::uint64_t offset,
                                                                       std::uint64_t size,
                                                                       std::uint64_t orgId,
                                                                       std::uint64_t vOrgId, Page success,
                                                                       MicroblogFailure failure) {
  // The access object's address: the hand-picked path and, with both ids, the scope.
  const plat::Value bind = plat::Value::dictionary(
      {{"count", countText(isNeedCount)}, {"offset", number(offset)}, {"limit", number(size)}});
  // This list pages by offset, not by post id: with a size of 20 the third page starts at offset
  // 40. Posts added to the list between two calls can therefore shift items from one page to the
  // next.
  sendAsync(Verb::Get, {kHandpickKey, MicroblogHandpickDao::kPath, bind, orgId, vOrgId}, {}, timelinePage(),
            pageAnswer(std::move(success), failure), failure);
}

void MicroblogTimeLineService::getSquareMicroBlogList(std::uint64_t maxid, bool isneedcount,
                                                      std::uint64_t size, std::uint64_t orgId,
                                                      std::uint64_t vOrgId, Page success,
                                                      MicroblogFailure failure) {
  getPublicMicroBlogListWithMaxId(maxid, isneedcount, size, "0", "square", orgId, vOrgId, kSquareKey,
                                  std::move(success), std::move(failure));
}

void MicroblogTimeLineService::getFollowUserMicroBlogList(std::uint64_t maxid, bool isneedcount,
                                                          std::uint64_t size, std::uint64_t orgId,
                                                          std::uint64_t vOrgId, Page success,
                                                          MicroblogFailure failure) {
  getPublicMicroBlogListWithMaxId(maxid, isneedcount, size, std::to_string(currentUid()), "rss", orgId,
                                  vOrgId, kFollowKey, std::move(success), std::move(failure));
}

void MicroblogTimeLineService::getUserMicroBlogList(std::uint64_t uid, bool isneedcount, std::uint64_t maxid,
                                                    std::uint64_t size, std::uint64_t orgId,
                                                    std::uint64_t vOrgId, Page success,
                                                    MicroblogFailure failure) {
  // The order of arguments changes here: this method takes maxid after isneedcount, the shared one
  // takes it first. uid, maxid and size have the same type, so a mix-up would compile without a
  // warning.
  getPublicMicroBlogListWithMaxId(maxid, isneedcount, size, std::to_string(uid), "user", orgId, vOrgId,
                                  kUserKey, std::move(success), std::move(failure));
}

void MicroblogTimeLineService::getCircleMicroBlogList(std::uint64_t maxid, const std::string& circleId,
                                                      bool isneedcount, std::uint64_t size,
                                                      std::uint64_t orgId, std::uint64_t vOrgId, Page success,
                                                      MicroblogFailure failure) {
  // A blank circleId is refused by the shared method, so it is not checked here.
  getPublicMicroBlogListWithMaxId(maxid, isneedcount, size, circleId, "community", orgId, vOrgId, kCircleKey,
                                  std::move(success), std::move(failure));
}

void MicroblogTimeLineService::getTaggedList(std::string path, plat::Value bind, const char* key,
                                             const char* mappingLog, std::uint64_t orgId,
                                             std::uint64_t vOrgId, Page success, MicroblogFailure failure) {
  // Only the pointer is captured, so mappingLog must outlive the request; the callers pass string
  // literals, which do.
  auto logged = [mappingLog](const plat::Error& error) {
    ZXU_LOG_ERROR("{}{}", mappingLog, mb_deliver::describe(error));
  };
  // A page the declaration refuses is logged by its own line first, as one that does not read.
  MicroblogFailure refused = [logged, failure](const plat::Error& error) {
    // Only errors from reading the JSON are logged with this text. Any other failure, such as one
    // of the network, goes to the caller without a line from here.
    if (error.domain == ModelJSONAdapter::kErrorDomain) logged(error);
    if (failure) failure(error);
  };
  // pageAnswer gets the plain `failure` along with `logged`, not `refused`; with `refused` an
  // answer that does not read would be logged twice. Moving `logged` is fine because `refused`
  // already holds its own copy.
  sendAsync(Verb::Get, {key, std::move(path), std::move(bind), orgId, vOrgId}, {}, timelinePage(),
            pageAnswer(std::move(success), failure, std::move(logged)), std::move(refused));
}

void MicroblogTimeLineService::getTopicMicroBlogListWithKeyword(
    const std::string& keyword, const std::optional<std::string>& scopeType,
    const std::optional<std::string>& scopeId, bool isneedcount, std::uint64_t maxid, std::uint64_t size,
    std::uint64_t orgId, std::uint64_t vOrgId, Page success, MicroblogFailure failure) {
  // An empty keyword would leave "timelines/tags/" without its last segment.
  if (plat::text::isBlank(keyword)) return failLater(failure, argumentError("a topic keyword is required"));
  const std::string type = scopeType ? *scopeType : "0";
  std::string path = "timelines/tags/${tag_name}?$count=${count}&max_mid=${max_mid}&$limit=${limit}";
  // The scope values are bound below in either case, but without this suffix the template has no
  // place for them. With type "2" and id "77" the query gains "&scope_type=2&scope_id=77"; with no
  // type, or "0", it stays as it is.
  if (type != "0") path += "&scope_type=${scope_type}&scope_id=${scope_id}";
  // The keyword is bound as it is: the binding escapes it once, as one path segment.
  plat::Value bind = plat::Value::dictionary({{"tag_name", keyword},
                                              {"count", countText(isneedcount)},
                                              {"limit", number(size)},
                                              {"scope_type", type},
                                              {"scope_id", scopeId ? *scopeId : std::string()}});
  if (maxid != 0) bind.set("max_mid", number(maxid));
  getTaggedList(std::move(path), std::move(bind), kTopicKey, "get topic weibo list error ", orgId, vOrgId,
                std::move(success), std::move(failure));
}

void MicroblogTimeLineService::getSameCityMicroblogList(const std::string& cityName, bool isneedcount,
                                                        std::uint64_t maxid, std::uint64_t size,
                                                        std::uint64_t orgId, std::uint64_t vOrgId,
                                                        Page success, MicroblogFailure failure) {
  // The name is a path segment, so a blank one would address "timelines/city/" itself.
  if (plat::text::isBlank(cityName)) return failLater(failure, argumentError("a city name is required"));
  plat::Value bind = plat::Value::dictionary(
      {{"city_name", cityName}, {"count", countText(isneedcount)}, {"limit", number(size)}});
  if (maxid != 0) bind.set("max_mid", number(maxid));
  // The same paging as a topic's, without a scope; getTaggedList adds the logging and the
  // delivery.
  getTaggedList("timelines/city/${city_name}?$count=${count}&max_mid=${max_mid}&$limit=${limit}",
                std::move(bind), kCityKey, "get same city weibo list error ", orgId, vOrgId,
                std::move(success), std::move(failure));
}

void MicroblogTimeLineService::getMicroBlogHotListWithOrgId(
    std::uint64_t orgId, std::uint64_t vOrgId, MicroblogSuccess<std::vector<MicroblogHotInfo>> success,
    MicroblogFailure failure) {
  sendAsync(Verb::Get,
            {kHotListKey, "hotlists/top_info?$limit=${limit}",
             plat::Value::dictionary({{"limit", number(100)}}), orgId, vOrgId},
            // A read: no body is no list ("nothing pinned" is "[]").
            {}, mb_model::modelClass<MicroblogHotInfo>(),
            mb_deliver::list<MicroblogHotInfo>(std::move(success), failure), failure);
}

void MicroblogTimeLineService::deleteMicroBlogHotInfo(
    const std::string& topId, std::uint64_t orgId, std::uint64_t vOrgId,
    MicroblogSuccess<std::optional<MicroblogHotInfo>> success, MicroblogFailure failure) {
  // An empty id would address the whole list ("hotlists/top_info"); a caller waiting for an
  // answer still gets one.
  if (plat::text::isBlank(topId)) return failLater(failure, argumentError("a pinned item id is required"));
  // The declaration and the delivery belong together: both accept an answer without a body, so a
  // delete that returns nothing ends in success with nullopt, not in failure. Changing one calls
  // for changing the other.
  sendAsync(Verb::Delete,
            {kDeleteHotKey, "hotlists/top_info/${top_id}", plat::Value::dictionary({{"top_id", topId}}),
             orgId, vOrgId},
            {}, mb_model::modelClassOrNoBody<MicroblogHotInfo>(),
            mb_deliver::optional<MicroblogHotInfo>(std::move(success), failure), failure);
}

void MicroblogTimeLineService::getHotMicroblogListWithlistType(
    std::int64_t listType, std::int64_t startTime, std::int64_t page, std::int64_t size, bool isNeedCount,
    std::uint64_t orgId, std::uint64_t vOrgId, MicroblogSuccess<MicroblogHotWeiboList> success,
    MicroblogFailure failure) {
  // "$limit" and "$offset" stay unbound and are not sent; the count flag has no placeholder.
  plat::Value bind = plat::Value::dictionary({{"type", static_cast<long long>(listType)},
                                              {"page", static_cast<long long>(page)},
                                              {"size", static_cast<long long>(size)},
                                              {"$count", countText(isNeedCount)}});
  // Any value but 0 is bound, negative ones included; listType, page and size are not
  // range-checked either. For example, listType 3, startTime 0, page 1 and size 20 give
  // "hotlists/3?page=1&size=20" before any scope is added.
  if (startTime != 0) bind.set("start_time", static_cast<long long>(startTime));
  sendAsync(Verb::Get,
            {kHotRankingKey,
             "hotlists/"
             "${type}?start_time=${start_time}&page=${page}&size=${size}&$limit=${limit}&$offset=${offset}",
             std::move(bind), orgId, vOrgId},
            {}, mb_model::shapeOf<MicroblogHotWeiboList>(),
            mb_deliver::rawRecord<MicroblogHotWeiboList>(std::move(success), failure), failure);
}
