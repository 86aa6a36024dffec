/*
 * Runs one interaction request from argument check to answer, either asynchronously (send) or
 * blocking (sendSync). Both refuse missing path values before timing starts, so a refused call
 * leaves no open timing record. They then add the organisation query to copies of the address and
 * parameters, make an adapter for that address, and end the timing under the same key on success
 * and failure alike. send reports errors to the failure block and logs mapping errors; sendSync
 * hands them to the caller's error without logging here.
 */
#include "social/interaction/CmtIrtBaseDao.h"

#include <cassert>

#include "foundation/ZXULog.h"
#include "platform/dispatch/DispatchQueue.h"
#include "social/interaction/CmtIrtRestDaoAdapter.h"
#include "social/interaction/CmtIrtTimeCostRecord.h"

void CmtIrtBaseDao::addVORGURLStringWithURL(std::string& url, plat::Value& param, std::uint64_t orgId,
                                            std::uint64_t vOrgId) {
  if (orgId == 0 || vOrgId == 0) return;
  // Parameters of another kind are replaced by an empty dictionary, dropping what they held, so
  // the two ids below can be bound.
  if (!param.isDictionary()) param = plat::Value::dictionary();
  param.set("orgId", plat::Value(static_cast<unsigned long long>(orgId)));
  param.set("vorgId", plat::Value(static_cast<unsigned long long>(vOrgId)));
  // "comments" becomes "comments?vorgId=${vorgId}&orgId=${orgId}", while "comments?a=1" is
  // continued with "&". Only placeholders are added; the values travel in the parameters.
  url += url.find('?') == std::string::npos ? "?" : "&";
  url += "vorgId=${vorgId}&orgId=${orgId}";
}

void CmtIrtBaseDao::logMappingError(const plat::Error& error) {
  ZXU_LOG_ERROR(kMappingErrorLine, kModelOfClassSelector, error.code, error.localizedDescription());
}

plat::Error CmtIrtBaseDao::mappingException(const std::exception& exception) {
  ZXU_LOG_ERROR(kMappingExceptionLine, kModelOfClassSelector, exception.what());
  // An exception gets the domain and code of an invalid JSON dictionary, so callers can treat both
  // as one kind of mapping failure.
  return plat::Error::withDescription(cmtirt_json::kErrorDomain, cmtirt_json::kErrorInvalidJSONDictionary,
                                      exception.what());
}

plat::Error CmtIrtBaseDao::argumentError(const std::string& name) {
  return plat::Error::withDescription(kErrorDomain, kErrorInvalidArgument,
                                      "missing or invalid argument \"" + name + "\"");
}

std::optional<std::string> CmtIrtBaseDao::missingValue(const Request& request) {
  for (const auto& name : request.required) {
    const plat::Value& value = request.params[name];
    // A number passes whatever its value, 0 included. Anything else must be a non-empty string
    // other than the two dot segments, which address resolution would collapse. The first name
    // that fails is returned and the rest are not looked at.
    if (value.isNumber()) continue;
    const std::string* text = value.asString();
    if (!text || text->empty() || *text == "." || *text == "..") return name;
  }
  return std::nullopt;
}

void CmtIrtBaseDao::failLater(const Failure& failure, plat::Error error) {
  if (!failure) return;
  // Queued rather than called directly, so the caller's method has returned before its failure
  // block runs, as with a request that was really sent.
  plat::DispatchQueue::main()->async([failure, error = std::move(error)] { failure(error); });
}

void CmtIrtBaseDao::send(Request request, const AnswerDeclaration& declared, std::uint64_t orgId,
                         std::uint64_t vOrgId, JSONSuccess answer, Failure failure) const {
  if (const auto missing = missingValue(request)) {
    failLater(failure, argumentError(*missing));
    return;
  }
  const auto record = CmtIrtTimeCostRecord::shareInstance();
  record->beginRecordTimeKey(request.timingKey);
  std::string resource = request.resource;
  plat::Value params = request.params;
  addVORGURLStringWithURL(resource, params, orgId, vOrgId);
  const auto adapter = CmtIrtRestDaoAdapter::initVXRRestDaoWithResouceURI(resource);
  // The unbound template with the base address, as it was when the request went out.
  const std::string url = adapter->resourceURI();
  const std::string key = request.timingKey;
  // Everything the blocks need is captured by value, because they run after send has returned. The
  // timing ends before the caller's block is called, so the caller's own work is not measured.
  auto onAnswer = [record, key, url, answer = std::move(answer)](const plat::Value& json) {
    record->endRecordTimeKey(key, url, kSlowThresholdMs);
    if (answer) answer(json);
  };
  auto onError = [record, key, url, failure = std::move(failure)](const plat::Error& error) {
    record->endRecordTimeKey(key, url, kSlowThresholdMs);
    // An answer its declaration refused is a mapping failure, logged as the mapping logs it.
    if (error.domain == cmtirt_json::kErrorDomain || error.domain == ModelJSONAdapter::kErrorDomain)
      logMappingError(error);
    if (failure) failure(error);
  };
  // Any method other than "POST" and "DELETE" goes out as a GET, and the body is used for POST
  // alone.
  if (request.method == "POST")
    adapter->postAsynchronous(request.body, params, declared, std::move(onAnswer), std::move(onError));
  else if (request.method == "DELETE")
    adapter->deleteAsynchronous(params, declared, std::move(onAnswer), std::move(onError));
  else
    adapter->getAsynchronous(params, declared, std::move(onAnswer), std::move(onError));
}

// Blocks the calling thread until the answer is there. The assert disappears in builds with
// NDEBUG, so staying off the main thread remains the caller's duty.
plat::Value CmtIrtBaseDao::sendSync(Request request, const AnswerDeclaration& declared, std::uint64_t orgId,
                                    std::uint64_t vOrgId, plat::Error* error) const {
  // The answer is waited for: on the main queue nothing would deliver it.
  assert(!plat::isMainThread() && "synchronous interaction requests never run on the main thread");
  if (const auto missing = missingValue(request)) {
    plat::setError(error, argumentError(*missing));
    return {};
  }
  const auto record = CmtIrtTimeCostRecord::shareInstance();
  record->beginRecordTimeKey(request.timingKey);
  std::string resource = request.resource;
  plat::Value params = request.params;
  addVORGURLStringWithURL(resource, params, orgId, vOrgId);
  const auto adapter = CmtIrtRestDaoAdapter::initVXRRestDaoWithResouceURI(resource);
  const std::string url = adapter->resourceURI();
  plat::Error failed;
  plat::Value json = adapter->get(params, declared, &failed);
  record->endRecordTimeKey(request.timingKey, url, kSlowThresholdMs);
  // A non-empty domain marks a failure. On success the caller's error is not written, so it keeps
  // whatever it held before the call.
  if (!failed.domain.empty()) plat::setError(error, failed);
  return json;
}
