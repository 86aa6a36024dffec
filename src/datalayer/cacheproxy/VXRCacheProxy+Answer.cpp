// The cache proxy's reading of answers: the outcome by status, the storage of list pages and
// details, and the end-of-list rule.
#include "datalayer/cacheproxy/VXRCacheProxy.h"

#include <algorithm>

#include "datalayer/db/VXRCacheProxyDb.h"
#include "datalayer/http/VXRHttpWrapper.h"
#include "datalayer/http/VXRLogRedaction.h"
#include "foundation/ZXULog.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/net/HTTPURLResponse.h"

namespace {

// A list answer with no list at all in it (no body, a scalar): never an empty list.
plat::Error noListError() {
  return plat::Error::withDescription("VXRCacheProxyErrorDomain", 1, "the answer holds no list");
}

// A page's answer: a list, or an object holding one (every member that is a list gives rows).
// Anything else would be stored as an empty page and shown as the list.
bool holdsAPage(const plat::Value& json) {
  if (json.isArray()) return true;
  return json.isDictionary() && std::ranges::any_of(json.dictionaryItems(), [](const auto& member) {
           return member.second.isArray();
         });
}

plat::Error nothingStoredError() {
  return plat::Error::withDescription("VXRCacheProxyErrorDomain", 2, "not modified, but nothing is stored");
}

// "%@" of a row value: text as it stands, numbers in decimal, "" for a missing value.
std::string described(const plat::Value& value) {
  if (value.isArray() || value.isDictionary()) return value.toJSON();
  return value.stringValue();
}

}  // namespace

plat::Value VXRCacheProxy::responseJSON() const {
  if (!httpClient_) return {};
  const plat::Value json = httpClient_->getRetrievedJson();
  return json.isArray() || json.isDictionary() ? json : plat::Value();
}

std::int64_t VXRCacheProxy::getDetailKeyFromResponse() {
  if (keyField_.empty()) return 0;
  const auto text = getDetailFromResponse();
  if (!text) return 0;
  return plat::Value::fromJSON(*text)[keyField_].integerValue();
}

std::int32_t VXRCacheProxy::getReturnCode() {
  return httpClient_ ? static_cast<std::int32_t>(httpClient_->getLastStatusCode()) : -1;
}

std::int32_t VXRCacheProxy::getReturnStatus() {
  const std::int32_t code = getReturnCode();
  return code >= 200 && code <= 299 ? 200 : code;
}

VXRCacheProxy::ResultPtr VXRCacheProxy::cacheResult(std::int32_t page, const std::string& lastSeq) {
  return cacheResult(page, lastSeq, uniqueKey_);
}

VXRCacheProxy::ResultPtr VXRCacheProxy::cacheResult(std::int32_t page, const std::string& lastSeq,
                                                    const std::string& key) {
  using R = VXRCacheProxyResult;
  if (printlog_ && httpClient_) {
    ZXU_LOG_VERBOSE("http response result={}",
                    vxr_log::redactedJSONText(httpClient_->getResponseString().value_or(std::string())));
  }
  const std::int64_t tick = getResponseTick();
  if (expire_ > kMaxExpire) expire_ = kMaxExpire;
  const plat::Error error = httpClient_ ? httpClient_->getError() : plat::Error();
  switch (getReturnStatus()) {
    case 200: {
      // An empty 200, a scalar or an object holding no list is no page (a 204 says
      // "nothing" itself): stored, it would empty the cached list.
      if (isListMode() && getReturnCode() != 204 && !holdsAPage(responseJSON()))
        return R::resultWithStat(R::kStatOther, "", noListError());
      if (!isListMode()) {
        ResultPtr result = R::makeDetailResultWithData(getDetailFromResponse());
        result->setRequestStat(R::kStatServer);
        ioQueue_->async([me = self(), answer = detailAnswer(tick, key)] { me->storeDetail(answer); });
        return result;
      }
      if (!incrementMode_) {
        Answer answer = listAnswer(tick, page, lastSeq, key);
        const plat::Value::Array& rows = answer.rows.arrayItems();
        const std::string next =
            !sortField_.empty() && !rows.empty() ? described(rows.back()[sortField_]) : lastSeq;
        ResultPtr result =
            R::makeListResultWithData(rows, page, plat::Value::dictionary({{"_last_seq", next}}));
        result->setRequestStat(R::kStatServer);
        ioQueue_->async([me = self(), answer = std::move(answer)] { me->storeList(answer); });
        return result;
      }
      const Answer answer = listAnswer(tick, page, lastSeq, key);
      storeList(answer);
      const bool more = hasNextPage(static_cast<std::int64_t>(answer.rows.size()), key);
      return R::resultWithStat(more ? R::kStatIncrementMore : R::kStatIncrementDone, "");
    }
    case 304:
      // "Not modified" confirms a stored answer; with none stored it confirms nothing, and is no
      // answer at all.
      if (!(isListMode() ? cacheDb_->existListRequest(key) : cacheDb_->existDetailRequest(key)))
        return R::resultWithStat(R::kStatOther, "", nothingStoredError());
      if (isListMode()) {
        cacheDb_->updateExpireForListRequest(expire_, key);
      } else {
        cacheDb_->updateExpireForDetailRequest(expire_, key);
      }
      return R::resultWithStat(R::kStatNotModified, "");
    case 401:
      return R::resultWithStat(R::kStatUnauthorized, "");
    case 403:
      return R::resultWithStat(R::kStatForbidden, "");
    case 406: {
      // An asynchronous send keeps no body of a refused answer: the status text speaks then.
      std::string message = getErrorMsgFromResponse();
      if (message.empty()) message = plat::HTTPURLResponse::localizedStringForStatusCode(406);
      return R::resultWithStat(R::kStatNotAcceptable, std::move(message), error);
    }
    case 409:
      return R::resultWithStat(R::kStatConflict, "");
    default:
      return R::resultWithStat(R::kStatOther, "", error);
  }
}

VXRCacheProxy::Answer VXRCacheProxy::listAnswer(std::int64_t tick, std::int32_t page,
                                                const std::string& lastSeq, const std::string& key) {
  Answer answer;
  answer.key = key;
  answer.api = api_;
  const plat::Value rows = getListDataFromResponse();
  answer.rows = rows.isArray() ? rows : plat::Value::array();
  const plat::Value global = getListGlobalFromResponse();
  answer.global = global.isDictionary() ? global : plat::Value::dictionary();
  answer.tick = tick;
  answer.increment = incrementMode_;
  answer.incrementInit = incrementInit_;
  answer.expire = expire_;
  if (incrementMode_) answer.deleted = getDeletedFromResponse();
  plat::Value reqInfo = plat::Value::dictionary({{"page", page},
                                                 {"expire", expire_},
                                                 {"increment_mode", incrementMode_},
                                                 {"tick", tick},
                                                 {"last_seq", lastSeq}});
  if (!sortField_.empty()) reqInfo.set("sort_field", sortField_);
  if (!keyField_.empty()) reqInfo.set("key_field", keyField_);
  answer.reqInfo = std::move(reqInfo);
  return answer;
}

VXRCacheProxy::Answer VXRCacheProxy::detailAnswer(std::int64_t tick, const std::string& key) {
  Answer answer;
  answer.key = key;
  answer.api = api_;
  answer.tick = tick;
  answer.expire = expire_;
  answer.detailKey = getDetailKeyFromResponse();
  answer.detail = getDetailFromResponse().value_or(std::string());
  return answer;
}

void VXRCacheProxy::saveListCache(std::int64_t tick, std::int32_t page, const std::string& lastSeq) {
  storeList(listAnswer(tick, page, lastSeq, uniqueKey_));
}

void VXRCacheProxy::saveDetailCache(std::int64_t tick) {
  storeDetail(detailAnswer(tick, uniqueKey_));
}

void VXRCacheProxy::storeList(const Answer& answer) {
  if (!answer.increment) {
    cacheDb_->updateListCache(answer.key, answer.api, answer.rows, answer.global, answer.reqInfo);
    return;
  }
  // Each step reads what the one before it stored: deletions, the page, then tick and expiry.
  if (!answer.deleted.empty()) cacheDb_->deleteListCache(answer.deleted, answer.key, answer.api);
  plat::Error error;
  cacheDb_->updateListCache(answer.key, answer.api, answer.rows, answer.global, answer.reqInfo, &error);
  // A page that could not be stored must not move the tick past it.
  if (error) return;
  const auto rows = static_cast<std::int64_t>(answer.rows.size());
  if (answer.tick > 0) {
    // A first synchronisation writes its tick only once its last page is in.
    if (!answer.incrementInit || !hasNextPage(rows, answer.key))
      cacheDb_->updateTick(answer.tick, answer.key);
  }
  if (!hasNextPage(rows, answer.key)) cacheDb_->updateExpireForListRequest(answer.expire, answer.key);
}

void VXRCacheProxy::storeDetail(const Answer& answer) {
  ZXU_LOG_IF_CACHE_UNWRITTEN(cacheDb_->updateDetailCache(answer.key, answer.api, answer.detailKey,
                                                         answer.detail, answer.expire, answer.tick));
}

bool VXRCacheProxy::hasNextPage(std::int64_t rows) {
  return hasNextPage(rows, uniqueKey_);
}

bool VXRCacheProxy::hasNextPage(std::int64_t rows, const std::string& key) {
  if (lastPageCondition_ == 0) return rows > 0;
  const auto tick = cacheDb_->tickForListRequest(key);
  if (!tick || *tick == "0") return rows >= pageSize_;
  return rows != 0;
}
