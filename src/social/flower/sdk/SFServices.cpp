/*
 * Turns each flower operation into a blocking request and its JSON answer into records. A call
 * builds its parameters or body, makes a fresh access object and sends it with a declaration of
 * the expected answer; the JSON is then read by one() or list(). Reading the thank message
 * differs: it goes through a listener-based cached read, which firstDetail turns into a blocking
 * call. Request failures are collected in a local error first and then handed to the caller.
 */
#include "social/flower/sdk/SFServices.h"

#include <condition_variable>
#include <memory>
#include <mutex>

#include "net/ModelJSONAdapter.h"
#include "platform/dispatch/Clock.h"
#include "social/flower/sdk/SFDaos.h"

namespace {

using plat::Value;

// std::uint64_t is unsigned long on some platforms and unsigned long long on others; the cast
// gives Value the same type on both.
Value number(std::uint64_t value) {
  return Value(static_cast<unsigned long long>(value));
}
Value number(std::int64_t value) {
  return Value(static_cast<long long>(value));
}

// Words a field failure for the caller. Model SFRank with key "items" and expected "an array"
// gives: SFRank: "items" should be an array. An empty key means the answer as a whole.
plat::Error invalidAnswer(const std::string& model, const ZXUFieldFailure& failure) {
  const std::string where = failure.key.empty() ? "the answer" : "\"" + failure.key + "\"";
  return plat::Error::withDescription(sf_sdk::kErrorDomain, sf_sdk::kErrorInvalidAnswer,
                                      model + ": " + where + " should be " + failure.expected);
}

// Reads a single record. It serves both the shape check of a declaration and the final conversion,
// so the two cannot disagree about what is valid.
template <class M>
std::optional<M> one(const Value& json, plat::Error* error) {
  ZXUFieldFailure failure;
  // No answer, or null, is no record: taken as an empty one it would pass for done.
  auto model = M::fields().fromJSON(json, &failure);
  if (!model) plat::setError(error, invalidAnswer(M::fields().modelName(), failure));
  return model;
}

// Reads a whole list, with `error` filled when the rows are missing or cannot be read. An empty
// array is a valid list with no rows.
template <class M>
std::optional<std::vector<M>> list(const Value& json, plat::Error* error) {
  // The rows are the answer's "items", or the answer itself when it is an array: an object
  // without them, no answer at all, or null, is no list, never an empty one.
  const Value& rows = json.isDictionary() ? json["items"] : json;
  if (!rows.isArray()) {
    plat::setError(error, invalidAnswer(M::fields().modelName(), {"items", "an array"}));
    return std::nullopt;
  }
  ZXUFieldFailure failure;
  auto models = M::fields().fromJSONArray(rows, &failure, sf_sdk::kMaxRows);
  if (!models) plat::setError(error, invalidAnswer(M::fields().modelName(), failure));
  return models;
}

// The shapes of the answers, checked by the request layer before anything here reads them: one
// record of M, and the service's page {"count", "items"} whose items are rows of M.
template <class M>
const AnswerDeclaration& recordOf() {
  // One declaration exists per record type, built on first use; being static, it can be returned
  // by reference. The check throws its record away and reports only whether it could be read.
  static const AnswerDeclaration declared = ModelClass::shape(
      M::fields().modelName(), AnswerRoot::Object,
      [](const Value& json, plat::Error* error) { return one<M>(json, error).has_value(); });
  return declared;
}

template <class M>
const AnswerDeclaration& pageOf() {
  // The check runs list() on the whole page, so an object without an "items" array is refused.
  static const AnswerDeclaration declared = ModelClass::shape(
      M::fields().modelName(), AnswerRoot::Object,
      [](const Value& json, plat::Error* error) { return list<M>(json, error).has_value(); });
  return declared;
}

// Rows of M: a list of them, or an object whose "items" is that list.
template <class M>
const AnswerDeclaration& rowsOf() {
  // Unlike pageOf, the check here reads a single M, not a list.
  static const AnswerDeclaration declared = ModelClass::shape(
      M::fields().modelName(), AnswerRoot::List,
      [](const Value& json, plat::Error* error) { return one<M>(json, error).has_value(); });
  return declared;
}

// The access object type alone selects the ranking. The parameter keys must match the names in its
// template: offset 20, limit 10 and typeid 5 stand for ${offset}, ${limit} and ${typeid}.
template <class Dao>
std::optional<std::vector<SFRank>> rankList(std::uint64_t offset, std::uint64_t limit,
                                            std::int64_t itemTypeId, plat::Error* error) {
  plat::Error failed;
  const Value json = std::make_shared<Dao>()->get(
      Value::dictionary(
          {{"offset", number(offset)}, {"limit", number(limit)}, {"typeid", number(itemTypeId)}}),
      pageOf<SFRank>(), &failed);
  // The request reports into a local error because the caller's pointer may be null, which would
  // leave nothing to test here.
  if (failed) {
    plat::setError(error, failed);
    return std::nullopt;
  }
  // The declaration's check kept no rows, so they are read again here, this time to be returned.
  return list<SFRank>(json, error);
}

Value messageBody(const std::optional<std::string>& text, const std::optional<std::string>& voice,
                  std::int64_t itemTypeId) {
  Value body = Value::dictionary({{"item_type_id", number(itemTypeId)}});
  // These test presence, not emptiness: an empty string is sent as "message": "", while an absent
  // optional leaves the key out of the body.
  if (text) body.set("message", *text);
  if (voice) body.set("voice_message", *voice);
  return body;
}

// Shared by the ask and the thank message, which differ only in their access object. The result is
// the message as the service answers it, not a copy of what was sent.
template <class Dao>
std::optional<SFMessage> putMessage(const std::optional<std::string>& text,
                                    const std::optional<std::string>& voice, std::int64_t itemTypeId,
                                    plat::Error* error) {
  plat::Error failed;
  const Value json = std::make_shared<Dao>()->put(messageBody(text, voice, itemTypeId), Value::dictionary(),
                                                  recordOf<SFMessage>(), &failed);
  if (failed) {
    plat::setError(error, failed);
    return std::nullopt;
  }
  return one<SFMessage>(json, error);
}

// The first answer of one cached detail read, within the bound: the item (null for none) or an
// error. Callbacks after the first are dropped; an expired cached copy waits for the server.
Value firstDetail(const std::shared_ptr<SFThankMessageDao>& dao, const Value& params, bool forced,
                  plat::Error* error) {
  // Meeting point of the callbacks, the timer and the waiting thread. It is held by shared pointer
  // because a callback may still arrive after firstDetail has returned; references to its locals
  // would then dangle.
  struct Wait {
    std::mutex mutex;
    std::condition_variable decided;
    bool done = false;
    Value item;
    plat::Error error;
    void decide(Value i, plat::Error e) {
      {
        // The inner scope releases the mutex before notifying, so the woken thread does not run
        // straight into a lock still held.
        std::lock_guard lock(mutex);
        // The first decision wins. If a fresh cached item has been taken, a later server item,
        // error or timeout changes nothing.
        if (done) return;
        done = true;
        item = std::move(i);
        error = std::move(e);
      }
      decided.notify_all();
    }
  };
  auto wait = std::make_shared<Wait>();
  auto listener = std::make_shared<VXRDataRetrieveListener>();
  listener->onCacheDataRetrieve = [wait](const Value& item, bool expired) {
    // An expired or non-dictionary copy decides nothing, so the wait goes on until the server, an
    // error, the end of the read or the timer.
    if (!expired && item.isDictionary()) wait->decide(item, {});
  };
  listener->onServerDataRetrieve = [wait](const Value& item) { wait->decide(item, {}); };
  listener->onError = [wait](const plat::Error& e) { wait->decide({}, e); };
  // When the read ends after an answer, this is ignored. When it ends without one, it releases the
  // waiter with a null item and no error.
  listener->done = [wait] { wait->decide({}, {}); };

  const auto clock = plat::Clock::currentShared();
  // Set before the read starts, so the bound covers the read as well, and a read that never calls
  // back cannot hold the thread forever.
  const auto timer = clock->addTimer(clock->monotonic() + sf_sdk::kCacheWaitBound, [wait] {
    wait->decide({}, plat::Error::withDescription(sf_sdk::kErrorDomain, sf_sdk::kErrorTimedOut,
                                                  "the thank message did not arrive in time"));
  });
  // The mutex is not held here, so a callback that runs during this very call can decide without
  // deadlock.
  dao->getModelWithListener(listener, params, forced);
  {
    std::unique_lock lock(wait->mutex);
    // The predicate covers spurious wake-ups and also a decision made before the wait began, whose
    // notification nobody was there to receive.
    wait->decided.wait(lock, [&] { return wait->done; });
  }
  clock->cancelTimer(timer);
  // Read without the lock: item and error are written once, under the mutex, by the call that sets
  // `done`, and this thread has seen `done` under that same mutex.
  if (wait->error) {
    plat::setError(error, wait->error);
    return {};
  }
  return wait->item;
}

}  // namespace

// --- Sending

std::optional<SFSendFlowerResult> SFSendFlowerService::sendFlowerTo(std::uint64_t uid, std::int64_t amount,
                                                                    std::int64_t itemTypeId,
                                                                    plat::Error* error) {
  const Value body = Value::dictionary(
      {{"dest_uid", number(uid)}, {"amount", number(amount)}, {"item_type_id", number(itemTypeId)}});
  plat::Error failed;
  const Value json = std::make_shared<SFSendFlowerDao>()->post(body, Value::dictionary(),
                                                               recordOf<SFSendFlowerResult>(), &failed);
  // A failed request stops here; its JSON is not read, so the caller gets the request's own error
  // and not one about the answer's shape.
  if (failed) {
    plat::setError(error, failed);
    return std::nullopt;
  }
  return one<SFSendFlowerResult>(json, error);
}

std::optional<SFAmount> SFSendFlowerService::getReceivedFlower(std::uint64_t uid, std::int64_t itemTypeId,
                                                               plat::Error* error) {
  plat::Error failed;
  const Value json = std::make_shared<SFReceivedFlowerDao>()->get(
      Value::dictionary({{"typeid", number(itemTypeId)}, {"uid", number(uid)}}), rowsOf<SFAmount>(), &failed);
  if (failed) {
    plat::setError(error, failed);
    return std::nullopt;
  }
  auto rows = list<SFAmount>(json, error);
  // Two cases end alike but differ in `error`: rows that could not be read have already filled it
  // in list(), while an empty list leaves it untouched.
  if (!rows || rows->empty()) return std::nullopt;
  // The list is local and about to go, so its first row is moved out, not copied.
  return std::move(rows->front());
}

// --- Rankings

std::optional<std::vector<SFRank>> SFFlowerRankService::getReceivedFlowerRankList(std::uint64_t offset,
                                                                                  std::uint64_t limit,
                                                                                  std::int64_t itemTypeId,
                                                                                  plat::Error* error) {
  return rankList<SFReceivedRankList>(offset, limit, itemTypeId, error);
}

std::optional<std::vector<SFRank>> SFFlowerRankService::getReceivedFlowerTimeRankList(std::uint64_t offset,
                                                                                      std::uint64_t limit,
                                                                                      std::int64_t itemTypeId,
                                                                                      plat::Error* error) {
  return rankList<SFReceivedTimeRankList>(offset, limit, itemTypeId, error);
}

std::optional<std::vector<SFRank>> SFFlowerRankService::getSendFlowerRankList(std::uint64_t offset,
                                                                              std::uint64_t limit,
                                                                              std::int64_t itemTypeId,
                                                                              plat::Error* error) {
  return rankList<SFSendFlowerRankList>(offset, limit, itemTypeId, error);
}

// --- Messages

std::optional<SFMessage> SFMessageService::setAskMessage(const std::optional<std::string>& text,
                                                         const std::optional<std::string>& voiceMessage,
                                                         std::int64_t itemTypeId, plat::Error* error) {
  return putMessage<SFAskMessageDao>(text, voiceMessage, itemTypeId, error);
}

std::optional<SFMessage> SFMessageService::getAskMessageWithitemTypeId(std::int64_t itemTypeId,
                                                                       std::uint64_t uid,
                                                                       plat::Error* error) {
  Value params = Value::dictionary({{"typeid", number(itemTypeId)}});
  // For uid 0 the parameter is left out entirely and not sent as "0".
  if (uid != 0) params.set("uid", number(uid));
  plat::Error failed;
  const Value json = std::make_shared<SFAskMessageDao>()->get(params, recordOf<SFMessage>(), &failed);
  if (failed) {
    plat::setError(error, failed);
    return std::nullopt;
  }
  return one<SFMessage>(json, error);
}

std::optional<SFMessage> SFMessageService::setThankMessage(const std::optional<std::string>& text,
                                                           const std::optional<std::string>& voiceMessage,
                                                           std::int64_t itemTypeId, plat::Error* error) {
  return putMessage<SFThankMessageDao>(text, voiceMessage, itemTypeId, error);
}

std::optional<SFMessage> SFMessageService::getThankMessageWithitemTypeId(std::int64_t itemTypeId,
                                                                         bool isForceRequest,
                                                                         plat::Error* error) {
  plat::Error failed;
  // Blocks for at most about kCacheWaitBound once the read is under way. The temporary pointer
  // keeps the access object alive until firstDetail returns.
  const Value item = firstDetail(thankMessageDao(), Value::dictionary({{"typeid", number(itemTypeId)}}),
                                 isForceRequest, &failed);
  if (failed) {
    plat::setError(error, failed);
    return std::nullopt;
  }
  // A read that ended without an item is not a failure: the caller gets nothing and no error.
  // Passing the null on to one() would report an invalid answer instead.
  if (!item.isDictionary()) return std::nullopt;
  return one<SFMessage>(item, error);
}

// Makes a new access object on each call, so reads share no state through it.
std::shared_ptr<SFThankMessageDao> SFMessageService::thankMessageDao() const {
  return std::make_shared<SFThankMessageDao>();
}
