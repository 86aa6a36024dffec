/*
 * Carries a forum request from the check of its path values to an answer or a failure. Both send
 * forms run missingValue first, then open the timing label, build an adapter on the current base
 * address and choose the adapter call by verb. The asynchronous form closes the label inside its
 * callbacks, the synchronous one after the blocking call returns. The service keeps nothing
 * between calls: label, adapter and blocks travel with the request.
 */
#include "social/forum/sdk/ForumBaseService.h"

#include <cassert>

#include "platform/dispatch/DispatchQueue.h"
#include "social/forum/sdk/ForumEnvironment.h"
#include "social/forum/sdk/ForumTimeCostRecord.h"
#include "social/forum/sdk/ForumVXRRestDaoAdapter.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

// An empty key is skipped here and in endRecord alike, so the two calls stay paired.
void beginRecord(const std::string& key) {
  if (!key.empty()) ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(key);
}

void endRecord(const std::string& key, const ForumVXRRestDaoAdapter& adapter) {
  if (!key.empty())
    ForumTimeCostRecord::shareInstance()->endRecordTimeKey(key, adapter.resourceURI(),
                                                           ForumBaseService::kSlowThresholdMs);
}

}  // namespace

plat::Error ForumBaseService::argumentError(const std::string& name) {
  return plat::Error::withDescription(kErrorDomain, kErrorInvalidArgument,
                                      "missing or invalid argument \"" + name + "\"");
}

std::uint64_t ForumBaseService::currentUid() {
  const auto current = UCManager::getCurrentUser();
  // No current user, and a current user without a user record, both end as uid 0.
  const auto user = current ? current->user() : nullptr;
  return user ? user->uid() : 0;
}

// Returns the first required name whose bound value cannot stand in a path. Numbers pass, 0
// included; a name that was never bound has neither number nor text and is returned as missing.
std::optional<std::string> ForumBaseService::missingValue(const Request& request) {
  for (const auto& name : request.required) {
    const plat::Value& value = request.bind[name];
    if (value.isNumber()) continue;
    const std::string* text = value.asString();
    if (!text || text->empty() || *text == "." || *text == "..") return name;
  }
  return std::nullopt;
}

void ForumBaseService::failLater(const forum::Failure& failure, plat::Error error) {
  if (!failure) return;
  // Queued even when already on the main queue, so there a refused call returns before its failure
  // block runs.
  plat::DispatchQueue::main()->async([failure, error = std::move(error)] { failure(error); });
}

void ForumBaseService::sendAsync(Verb verb, Request request, const plat::Value& body, Answer answer,
                                 forum::Failure failure) const {
  // Refused before beginRecord, so no label is opened that nothing would end.
  if (const auto missing = missingValue(request)) return failLater(failure, argumentError(*missing));
  beginRecord(request.timeKey);
  const auto adapter = ForumVXRRestDaoAdapter::initVXRRestDaoWithResouceURI(
      ForumEnvironment::currentBaseAddress() + request.path);
  // The callbacks hold the adapter until one of them has run.
  const AnswerDeclaration declared = answer.declared;
  // The declared shape was copied out beforehand because answer is moved into this callback while
  // the switch below still needs the shape.
  auto onAnswer = [adapter, key = request.timeKey, answer = std::move(answer)](const plat::Value& json) {
    // Ended before the caller's block runs, so the time that block takes is not counted.
    endRecord(key, *adapter);
    if (answer.read) answer.read(json);
  };
  auto onFailure = [adapter, key = request.timeKey, failure = std::move(failure)](const plat::Error& error) {
    endRecord(key, *adapter);
    if (failure) failure(error);
  };
  switch (verb) {
    case Verb::Get:
      adapter->getAsynchronous(request.bind, declared, std::move(onAnswer), std::move(onFailure));
      break;
    case Verb::Post:
      adapter->postAsynchronous(body, request.bind, declared, std::move(onAnswer), std::move(onFailure));
      break;
    case Verb::Put:
      adapter->putAsynchronous(body, request.bind, declared, std::move(onAnswer), std::move(onFailure));
      break;
    case Verb::Delete:
      adapter->deleteAsynchronous(request.bind, declared, std::move(onAnswer), std::move(onFailure));
      break;
  }
}

plat::Value ForumBaseService::sendSync(Verb verb, Request request, const plat::Value& body,
                                       const AnswerDeclaration& declared, plat::Error* error) const {
  // The assert is gone in builds with NDEBUG, so callers must keep off the main thread themselves.
  assert(!plat::isMainThread() && "synchronous forum requests never run on the main thread");
  if (const auto missing = missingValue(request)) {
    plat::setError(error, argumentError(*missing));
    return {};
  }
  beginRecord(request.timeKey);
  const auto adapter = ForumVXRRestDaoAdapter::initVXRRestDaoWithResouceURI(
      ForumEnvironment::currentBaseAddress() + request.path);
  // A local error, since the caller's slot may be null and a failure must still be noticed below.
  plat::Error failed;
  plat::Value answer;
  switch (verb) {
    case Verb::Get:
      answer = adapter->get(request.bind, declared, &failed);
      break;
    case Verb::Post:
      answer = adapter->post(body, request.bind, declared, &failed);
      break;
    case Verb::Put:
      answer = adapter->put(body, request.bind, declared, &failed);
      break;
    case Verb::Delete:
      answer = adapter->deleteClass(request.bind, declared, &failed);
      break;
  }
  // Ended before the error is looked at, so failed requests are timed too.
  endRecord(request.timeKey, *adapter);
  if (failed) {
    plat::setError(error, std::move(failed));
    return {};
  }
  return answer;
}
