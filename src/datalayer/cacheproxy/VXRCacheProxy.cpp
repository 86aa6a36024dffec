// The cache proxy's request key, cache lookups and server requests.
#include "datalayer/cacheproxy/VXRCacheProxy.h"

#include <charconv>

#include "datalayer/db/VXRCacheProxyDb.h"
#include "datalayer/db/VXRDatabaseQueue.h"
#include "datalayer/http/VXRHttpWrapper.h"
#include "foundation/ZXULog.h"
#include "platform/notify/Reachability.h"

namespace {

std::string decimal(std::int64_t value) {
  return std::to_string(value);
}

// A stored tick as a number; a list without one starts again from 0.
std::int64_t tickValue(const std::optional<std::string>& text) {
  std::int64_t value = 0;
  if (!text) return 0;
  const auto [end, failed] = std::from_chars(text->data(), text->data() + text->size(), value);
  // The whole text must be a number: "120" gives 120, while "12a", an empty text or a value too
  // large for 64 bits gives 0.
  return failed == std::errc() && end == text->data() + text->size() ? value : 0;
}

}  // namespace

// The queue is serial, so answers handed to it are stored in the order in which they were handed
// over.
VXRCacheProxy::VXRCacheProxy()
    : cacheDb_(VXRCacheProxyDb::currentCacheDb()), ioQueue_(plat::DispatchQueue::serial(kQueueLabel)) {}

VXRCacheProxy::~VXRCacheProxy() = default;

// Blocks that outlive a call hold this pointer to keep the proxy alive. It needs a proxy that a
// shared_ptr already owns.
std::shared_ptr<VXRCacheProxy> VXRCacheProxy::self() {
  return std::static_pointer_cast<VXRCacheProxy>(shared_from_this());
}

// Takes the current database afresh, as it may differ from the one found at construction.
// uniqueKey_ is not recomputed here; the send methods and queryCache() do that.
void VXRCacheProxy::setInitialDefine(std::shared_ptr<VXRHttpWrapper> httpClient, VXRApi api) {
  httpClient_ = std::move(httpClient);
  api_ = std::move(api);
  cacheDb_ = VXRCacheProxyDb::currentCacheDb();
  incrementMode_ = false;
  forceRequest_ = false;
  pageSize_ = 100;
  page_ = 0;
  expire_ = 600;
  keyField_.clear();
  sortField_.clear();
  lastSeq_.clear();
}

void VXRCacheProxy::setParam(const plat::Value&, const std::string&) {}

void VXRCacheProxy::bindArgument(const std::string& name, const plat::Value& value) {
  const bool numeric = value.isNumber() || value.isString();
  // Paging values go to the fields and not to the client, because computeKey() and
  // bindPagePlaceholders() bind these names again from the fields. A value that is neither number
  // nor string leaves the field as it was.
  if (name == "__page") {
    if (numeric) page_ = value.intValue();
  } else if (name == "__count") {
    if (numeric) pageSize_ = value.intValue();
  } else if (httpClient_) {
    httpClient_->bindArgument(name, value);
  }
}

void VXRCacheProxy::addPost(const plat::Value& fields) {
  if (httpClient_) httpClient_->addPostDictionary(fields);
}

void VXRCacheProxy::cancel() {
  if (!httpClient_) return;
  httpClient_->cancel();
  httpClient_->setCompleteBlock(nullptr);  // it held this proxy
}

void VXRCacheProxy::setIncrementMode(bool increment) {
  incrementMode_ = increment;
  // The key depends on the mode: computeKey() leaves the page size parameter out of it for
  // increments.
  if (httpClient_) generateUniqueKey();
}

// --- Request key

std::string VXRCacheProxy::computeKey() {
  if (!httpClient_) return {};
  // Names listed here are sent with the request but left out of its identifier, so the pages of
  // one list share a key. Pages 0 and 2 differ in their page parameter, yet both lead to the same
  // stored list.
  std::vector<std::string> excluded;
  if (isListMode()) {
    if (!apiParamNameForLastSeq_.empty()) {
      httpClient_->addGet(lastSeq_.empty() ? std::string("0") : lastSeq_, apiParamNameForLastSeq_);
      excluded.push_back(apiParamNameForLastSeq_);
    }
    if (!apiParamNameForPage_.empty()) {
      httpClient_->addGet(decimal(page_), apiParamNameForPage_);
      excluded.push_back(apiParamNameForPage_);
    }
    // The page size stays part of the key.
    if (!apiParamNameForPageSize_.empty()) httpClient_->addGet(decimal(pageSize_), apiParamNameForPageSize_);
    if (!apiParamNameForStart_.empty()) {
      excluded.push_back(apiParamNameForStart_);
      // Multiplied in 64 bits: page 30000000 of size 100 starts at 3000000000, which a 32-bit
      // integer can't hold.
      httpClient_->addGet(decimal(static_cast<std::int64_t>(page_) * pageSize_), apiParamNameForStart_);
    }
  }
  excluded.push_back("_lastTick");
  // An increment goes on from a stored tick whatever its page size, so here that parameter is left
  // out too.
  if (incrementMode_ && !apiParamNameForPageSize_.empty()) excluded.push_back(apiParamNameForPageSize_);
  for (auto& name : getIdentifierExceptKeys())
    excluded.push_back(std::move(name));
  if (isListMode()) {
    httpClient_->bindArgument("__count", decimal(pageSize_));
    // Values bound for an earlier page must be gone before the identifier is taken.
    // bindPagePlaceholders() and generateUniqueKey() bind them again afterwards.
    for (const char* name : {"__lastseq", "__page", "__start", "__timestamp"})
      httpClient_->delBindArgument(name);
  }
  return httpClient_->uniqueIdentifierExcept(excluded);
}

// Must run after computeKey(), which removes these placeholders, and needs a client. Page 2 of
// size 100 binds "200" as the start.
void VXRCacheProxy::bindPagePlaceholders() {
  httpClient_->bindArgument("__start", decimal(static_cast<std::int64_t>(page_) * pageSize_));
  httpClient_->bindArgument("__page", decimal(page_));
  httpClient_->bindArgument("__lastseq", lastSeq_.empty() ? std::string("0") : lastSeq_);
}

// Prepares the request as well as the key, so it has to run again after each change of page,
// sequence or arguments and before the send.
void VXRCacheProxy::generateUniqueKey() {
  uniqueKey_ = computeKey();
  if (!httpClient_ || !isListMode()) return;
  bindPagePlaceholders();
  const auto stored = cacheDb_->tickForListRequest(uniqueKey_);
  if (!stored || stored->empty()) {
    // Marks a first synchronisation; storeList() then holds the tick back until the last page is
    // in.
    if (incrementMode_) incrementInit_ = true;
    httpClient_->bindArgument("__timestamp", "0");
    return;
  }
  // A run's later pages carry the tick of the answer before them.
  const std::int64_t tick = getResponseTick();
  // With "500" stored, an answer tick of 620 binds "620" and an answer tick of 0 binds "500". A
  // stored "0" stays "0" whatever the answer says.
  httpClient_->bindArgument("__timestamp", tick != 0 && *stored != "0" ? decimal(tick) : *stored);
}

std::optional<std::string> VXRCacheProxy::cachedTick() {
  // The key stays local, so uniqueKey_, incrementInit_ and the bound timestamp are not set here.
  // The client's paging values are still rewritten.
  const std::string key = computeKey();
  if (!httpClient_ || !isListMode()) return std::nullopt;
  bindPagePlaceholders();
  return cacheDb_->tickForListRequest(key);
}

// Answers for the key made by the last generateUniqueKey(), so that must have run since the
// request was last changed.
bool VXRCacheProxy::isExpire() {
  return isListMode() ? cacheDb_->listRequestExpired(uniqueKey_) : cacheDb_->detailRequestExpired(uniqueKey_);
}

// --- Cache and server

VXRCacheProxy::ResultPtr VXRCacheProxy::queryCache() {
  // The lookup's reads run as one unit on the database queue, in one read transaction: one trip
  // to the queue and one file lock, not one of each for every statement.
  if (const auto queue = cacheDb_->currentDatabaseQueue(); queue && !queue->isCurrent()) {
    ResultPtr found;
    // A null result also means "nothing cached", so a separate flag tells whether the block ran at
    // all. If it did not, the lookup runs directly, without the transaction.
    bool ran = false;
    queue->inDeferredTransaction([&](sqlite::Database&, bool&) {
      ran = true;
      // On the database queue isCurrent() holds, so this second call passes the branch above and
      // does the lookup itself.
      found = queryCache();
    });
    return ran ? found : queryCache();
  }
  // This reads the stored tick, so it belongs inside the transaction with the other reads.
  generateUniqueKey();
  ResultPtr result;
  if (!isListMode()) {
    // Existence is checked first so that null can mean "nothing stored", as distinct from an
    // expired record.
    if (cacheDb_->existDetailRequest(uniqueKey_)) {
      result = VXRCacheProxyResult::detailResultWithRequest(uniqueKey_, api_, cacheDb_);
      result->setRequestStat(cacheDb_->detailRequestExpired(uniqueKey_)
                                 ? VXRCacheProxyResult::kStatCacheExpired
                                 : VXRCacheProxyResult::kStatCacheValid);
    }
  } else if (cacheDb_->existListRequest(uniqueKey_, lastSeq_, page_)) {
    result = VXRCacheProxyResult::listResultWithRequest(uniqueKey_, api_, lastSeq_, page_, cacheDb_);
    // Only the first page tells whether the list has expired.
    const bool expired = page_ == 0 && cacheDb_->listRequestExpired(uniqueKey_);
    result->setRequestStat(expired ? VXRCacheProxyResult::kStatCacheExpired
                                   : VXRCacheProxyResult::kStatCacheValid);
  }
  if (printlog_) {
    if (!result) {
      ZXU_LOG_VERBOSE("cacheProxy: no cache found. ");
    } else if (result->requestStat() == VXRCacheProxyResult::kStatCacheValid) {
      ZXU_LOG_VERBOSE("cacheProxy: use Cache ");
    } else {
      ZXU_LOG_VERBOSE("cacheProxy: use expired cache ,refresh later .");
    }
  }
  return result;
}

bool VXRCacheProxy::completed(const VXRHttpWrapper& wrapper) {
  if (wrapper.success()) return true;
  // An answer whose status the layer refused is an answer; a 2xx it could not read is not.
  const std::int64_t status = wrapper.getLastStatusCode();
  // A 304 or a 406 counts as completed and goes on to cacheResult(). A 200 that failed to parse
  // does not, nor does -1, which stands for no status.
  return status != -1 && (status < 200 || status > 299);
}

// Blocks until the request has ended, as the status is read straight after the send.
bool VXRCacheProxy::sendCompleted() {
  if (!httpClient_) return false;
  httpClient_->sendRequest();
  return completed(*httpClient_);
}

VXRCacheProxy::ResultPtr VXRCacheProxy::notCompleted(bool withMessage) const {
  plat::Error error = httpClient_ ? httpClient_->getError() : plat::Error();
  std::string message;
  if (withMessage && httpClient_) message = httpClient_->errorMsg().value_or(std::string());
  return VXRCacheProxyResult::resultWithStat(VXRCacheProxyResult::kStatNotCompleted, std::move(message),
                                             std::move(error));
}

// Skips the cache lookup and asks the server even when a valid page is stored. In increment mode
// the expiry check of sendIncrementRequest() still applies.
VXRCacheProxy::ResultPtr VXRCacheProxy::queryServer() {
  if (incrementMode_) return sendIncrementRequest();
  generateUniqueKey();
  if (!sendCompleted()) return notCompleted(true);
  return cacheResult(page_, lastSeq_);
}

VXRCacheProxy::ResultPtr VXRCacheProxy::sendIncrementRequest() {
  generateUniqueKey();
  if (cacheDb_->listRequestExpired(uniqueKey_) || forceRequest_) return incrementRequest();
  // The stored list is still valid and nothing forces a run, so it counts as synchronised without
  // a request.
  return VXRCacheProxyResult::resultWithStat(VXRCacheProxyResult::kStatIncrementDone, "");
}

VXRCacheProxy::ResultPtr VXRCacheProxy::incrementRequest() {
  // A server that ignores the paging parameters answers the same rows on every page, and the
  // end-of-list rule would ask for pages for ever: a page that repeats the one before ends the
  // run as complete, and a run never asks for more than kMaxIncrementPages pages.
  std::optional<std::string> previousRows;
  generateUniqueKey();
  // Read before the loop, because storing a page can move the tick. The key has to be generated
  // first, since the tick is stored under it.
  const std::optional<std::string> startTick = cacheDb_->tickForListRequest(uniqueKey_);
  for (std::int32_t pages = 1;; ++pages) {
    generateUniqueKey();
    if (!sendCompleted()) return notCompleted(false);
    // Compared as JSON text. The first page has no predecessor, so it can't count as a repeat even
    // when it is empty.
    std::string rows = getListDataFromResponse().toJSON();
    if (previousRows && rows == *previousRows) {
      ZXU_LOG_WARN("increment page {} repeats the page before it, the list is complete", page_);
      const std::int64_t tick = getResponseTick();
      // The repeated page doesn't pass through cacheResult(), so the tick and expiry that a last
      // page would write are written here.
      if (tick > 0) cacheDb_->updateTick(tick, uniqueKey_);
      cacheDb_->updateExpireForListRequest(expire_, uniqueKey_);
      return VXRCacheProxyResult::resultWithStat(VXRCacheProxyResult::kStatIncrementDone, "");
    }
    ResultPtr result = cacheResult(page_, lastSeq_);
    // Only "more" continues the loop. A finished list, a 304 and a refused status all end the run
    // with their own result.
    if (result->requestStat() != VXRCacheProxyResult::kStatIncrementMore) return result;
    if (pages >= maxIncrementPages_) {
      // The list's expiry is not renewed, so the next read runs the increment again, and from
      // the tick this run started with: the pages not yet asked for hold changes after it.
      ZXU_LOG_ERROR("increment stopped after {} pages", pages);
      // With a limit of 3, a third page that still reports more ends here. A list that had no tick
      // at the start goes back to 0, while the rows already stored stay.
      cacheDb_->updateTick(tickValue(startTick), uniqueKey_);
      return VXRCacheProxyResult::resultWithStat(VXRCacheProxyResult::kStatIncrementDone, "");
    }
    previousRows = std::move(rows);
    // Comes after cacheResult(), which needs page_ to name the page just answered. The next turn's
    // generateUniqueKey() puts the new page into the request.
    nextPage();
  }
}

// Only switches logging on: with printlog_ off, the database and the client keep the setting they
// have.
void VXRCacheProxy::traceOn() {
  if (!printlog_) return;
  cacheDb_->setPrintlog(true);
  if (httpClient_) httpClient_->setPrintlog(true);
}

// Needs a client. Page, sequence and key are copied because the proxy may have moved on when the
// answer arrives, and the answer must be stored under the request it belongs to. `done` receives
// null when the request did not complete.
void VXRCacheProxy::startAsync(std::int32_t page, std::string lastSeq, std::string key,
                               std::function<void(ResultPtr)> done) {
  if (printlog_) {
    ZXU_LOG_VERBOSE("cacheProxy: send request to server");
    httpClient_->setPrintlog(true);
  }
  httpClient_->sendRequestWithCompletion(
      [me = self(), page, lastSeq = std::move(lastSeq), key = std::move(key),
       done = std::move(done)](const std::shared_ptr<VXRHttpWrapper>& wrapper) {
        wrapper->setCompleteBlock(nullptr);  // it held this proxy
        done(completed(*wrapper) ? me->cacheResult(page, lastSeq, key) : nullptr);
      });
}

VXRCacheProxy::ResultPtr VXRCacheProxy::sendRequestWithRefreshCallBack(Callback refresh) {
  traceOn();
  const std::string lastSeq = lastSeq_;
  const std::int32_t page = page_;
  generateUniqueKey();
  const bool reachable = plat::Reachability::shared()->isReachable();
  // An increment stores its rows and returns only a status, so neither the cache lookup nor
  // `refresh` plays a part.
  if (incrementMode_) return sendIncrementRequest();
  if (!forceRequest_) {
    ResultPtr cached = queryCache();
    if (cached && cached->requestStat() == VXRCacheProxyResult::kStatCacheValid) return cached;
    if (cached && cached->requestStat() == VXRCacheProxyResult::kStatCacheExpired && !reachable) {
      ZXU_LOG_VERBOSE("network not available , skip refresh .");
      return cached;
    }
    // With a callback the expired page is returned at once and the fresh answer follows. With a
    // null callback, as VXRCacheExpireCheckerTask passes, the call goes on to the blocking request
    // below.
    if (refresh && cached && httpClient_) {
      startAsync(page, lastSeq, uniqueKey_, [refresh = std::move(refresh)](ResultPtr result) {
        // A failed refresh is silent: the caller keeps the expired page it has.
        if (result) refresh(result);
      });
      return cached;
    }
  }
  if (!sendCompleted()) return notCompleted(false);
  return cacheResult(page_, lastSeq_);
}

void VXRCacheProxy::sendRequestWithCompletion(Callback completion) {
  traceOn();
  generateUniqueKey();
  if (incrementMode_) {
    // An increment blocks its thread for each page's request, so it runs on a global queue and
    // reports on the main one.
    plat::DispatchQueue::global()->async([me = self(), completion = std::move(completion)] {
      ResultPtr result = me->sendIncrementRequest();
      plat::DispatchQueue::main()->async([completion, result] {
        if (completion) completion(result);
      });
    });
    return;
  }
  ResultPtr cached = queryCache();
  // A forced request doesn't hand out the cached page first, but keeps it in case the server gives
  // no answer.
  const bool delivered = cached && !forceRequest_;
  if (delivered) {
    // The completion can run twice: now with an expired page, and again with the server's answer.
    if (completion) completion(cached);
    if (cached->requestStat() == VXRCacheProxyResult::kStatCacheValid) return;
  }
  if (!httpClient_) return;
  const bool forced = forceRequest_;
  startAsync(page_, lastSeq_, uniqueKey_,
             [me = self(), completion, cached, delivered, forced](ResultPtr result) {
               if (!result) {
                 // When the request did not complete, a forced one falls back to the cached page,
                 // if there is one. Otherwise the failure is reported only if no page was
                 // delivered before; a caller that has one hears nothing more.
                 if (forced) {
                   result = cached ? cached : me->notCompleted(false);
                 } else if (!delivered) {
                   result = me->notCompleted(false);
                 }
               }
               if (result && completion) completion(result);
             });
}

void VXRCacheProxy::sendRequestWithSuccess(Callback success, Callback failure) {
  traceOn();
  if (incrementMode_) {
    plat::DispatchQueue::global()->async(
        [me = self(), success = std::move(success), failure = std::move(failure)] {
          ResultPtr result = me->sendIncrementRequest();
          plat::DispatchQueue::main()->async([success, failure, result] {
            // Here only a finished increment is a success; a refused status or a stop partway goes
            // to `failure`.
            const auto& callback =
                result->requestStat() == VXRCacheProxyResult::kStatIncrementDone ? success : failure;
            if (callback) callback(result);
          });
        });
    return;
  }
  // `success` may move the proxy to another page before startAsync() runs, so these copies keep
  // the page that was looked up.
  const std::string lastSeq = lastSeq_;
  const std::int32_t page = page_;
  generateUniqueKey();
  ResultPtr cached = queryCache();
  const bool forced = forceRequest_;
  const bool delivered = cached && !forced;
  if (delivered && success) success(cached);
  if (delivered && cached->requestStat() == VXRCacheProxyResult::kStatCacheValid) return;
  if (!httpClient_) return;
  startAsync(page, lastSeq, uniqueKey_,
             [me = self(), success, failure, cached, delivered, forced](ResultPtr result) {
               if (result) {
                 // Any completed answer arrives here, refused ones included: a 403 comes as
                 // kStatForbidden, so the callback has to look at requestStat().
                 if (success) success(result);
               } else if (forced && cached) {
                 if (success) success(cached);
               } else if (!delivered) {
                 if (failure) failure(me->notCompleted(false));
               }
             });
}
