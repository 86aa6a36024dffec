/*
 * Sends the requests of the services built on it, either with callbacks or by blocking for the
 * answer. Both ways finish the address, scope included, before the adapter is made, because the
 * adapter is created for that one address. Both also end the time record on success and failure
 * alike, so a key does not stay open after a failed request. Nothing is kept in the service
 * between calls.
 */
#include "social/microblog/service/MicroblogBaseService.h"

#include "platform/dispatch/DispatchQueue.h"
#include "social/microblog/service/MBTimeCostRecord.h"
#include "social/microblog/service/MicroblogRestDaoAdapter.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

void beginRecord(const std::string& key) {
  if (!key.empty()) MBTimeCostRecord::shareInstance()->beginRecordTimeKey(key);
}

void endRecord(const std::string& key, const MicroblogRestDaoAdapter& adapter) {
  if (!key.empty())
    MBTimeCostRecord::shareInstance()->endRecordTimeKey(key, adapter.resourceURI(),
                                                        MicroblogBaseService::kTimeCostThreshold);
}

}  // namespace

std::string MicroblogBaseService::addressOf(const Request& request) {
  // Joined without a separator, so the slash between base and path must already be in one of them.
  return request.wholeAddress ? request.path : MicroblogServiceManager::microblogBaseURL() + request.path;
}

void MicroblogBaseService::addVORGURLStringWithURL(std::string& url, plat::Value& param, std::uint64_t orgId,
                                                   std::uint64_t vOrgId) const {
  if (orgId == 0 || vOrgId == 0) return;
  // The names set here must match the placeholders appended below, letter case included
  // ("vorgId"), since the address refers to the values by name.
  param.set("orgId", plat::Value(static_cast<unsigned long long>(orgId)));
  param.set("vorgId", plat::Value(static_cast<unsigned long long>(vOrgId)));
  // For example "posts/${id}" gains "?vorgId=...", while "posts?$limit=${limit}" gains
  // "&vorgId=...", so the address keeps a single question mark.
  url += url.rfind('?') == std::string::npos ? "?vorgId=${vorgId}&orgId=${orgId}"
                                             : "&vorgId=${vorgId}&orgId=${orgId}";
}

plat::Error MicroblogBaseService::argumentError(const std::string& description) {
  return plat::Error::withDescription(kArgumentErrorDomain, kArgumentErrorCode, description);
}

std::uint64_t MicroblogBaseService::currentUid() {
  const auto current = UCManager::getCurrentUser();
  // A missing current user and one without a user record both end up as 0.
  const auto user = current ? current->user() : nullptr;
  return user ? user->uid() : 0;
}

void MicroblogBaseService::failLater(const MicroblogFailure& failure, plat::Error error) {
  if (!failure) return;
  // The block owns its own callback and error, because the caller's objects may be gone by the
  // time it runs.
  plat::DispatchQueue::main()->async([failure, error = std::move(error)] { failure(error); });
}

void MicroblogBaseService::sendAsync(Verb verb, Request request, const plat::Value& body,
                                     AnswerDeclaration modelClass, Answer answer,
                                     MicroblogFailure failure) const {
  beginRecord(request.timeKey);
  std::string address = addressOf(request);
  addVORGURLStringWithURL(address, request.bind, request.orgId, request.vOrgId);
  const auto adapter = MicroblogRestDaoAdapter::initVXRRestDaoWithResouceURI(std::move(address));
  // The callbacks hold the adapter until one of them has run.
  auto onAnswer = [adapter, key = request.timeKey, answer = std::move(answer)](const plat::Value& object) {
    // Ended before the callback runs, so the callback's own work is not measured and it may begin
    // the same key again without losing the new start.
    endRecord(key, *adapter);
    if (answer) answer(object);
  };
  auto onFailure = [adapter, key = request.timeKey, failure = std::move(failure)](const plat::Error& error) {
    endRecord(key, *adapter);
    if (failure) failure(error);
  };
  switch (verb) {
    case Verb::Get:
      adapter->getAsynchronous(request.bind, std::move(modelClass), std::move(onAnswer),
                               std::move(onFailure));
      break;
    case Verb::Post:
      // Only this verb sends `body`; the other two ignore it.
      adapter->postAsynchronous(body, request.bind, std::move(modelClass), std::move(onAnswer),
                                std::move(onFailure));
      break;
    case Verb::Delete:
      adapter->deleteAsynchronous(request.bind, std::move(modelClass), std::move(onAnswer),
                                  std::move(onFailure));
      break;
  }
}

plat::Value MicroblogBaseService::sendSync(Verb verb, Request request, const plat::Value& body,
                                           AnswerDeclaration modelClass, plat::Error* error) const {
  beginRecord(request.timeKey);
  std::string address = addressOf(request);
  addVORGURLStringWithURL(address, request.bind, request.orgId, request.vOrgId);
  const auto adapter = MicroblogRestDaoAdapter::initVXRRestDaoWithResouceURI(std::move(address));
  // Kept locally because the caller may pass no error slot, yet the outcome must still be known
  // below.
  plat::Error failure;
  plat::Value answer;
  switch (verb) {
    case Verb::Get:
      answer = adapter->get(request.bind, std::move(modelClass), &failure);
      break;
    case Verb::Post:
      answer = adapter->post(body, request.bind, std::move(modelClass), &failure);
      break;
    case Verb::Delete:
      answer = adapter->deleteClass(request.bind, std::move(modelClass), &failure);
      break;
  }
  endRecord(request.timeKey, *adapter);
  // A failure drops whatever answer came back. On success the caller's slot is not written, so an
  // error left there from an earlier call remains.
  if (failure) {
    plat::setError(error, std::move(failure));
    return plat::Value();
  }
  return answer;
}
