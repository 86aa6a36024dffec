#pragma once
// The base of the five microblog services: the organisation-scope rule and the request frame
// every operation follows. A service keeps no state; everything a request needs lives in it.
//
// One request: begin the operation's time-cost record; address = the current base address and
// the operation's path template; bind its placeholder values; apply the scope; send through a
// MicroblogRestDaoAdapter made for that address; when the answer or the failure arrives, end
// the record with the adapter's template (placeholders, no bound values) and 1000 ms.

#include <cstdint>
#include <memory>
#include <string>

#include "net/ModelJSONAdapter.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "social/microblog/service/MicroblogServiceTypes.h"

class MicroblogBaseService {
 public:
  // Refused arguments (an empty id bound as the last path segment, an option id that is not a
  // number): nothing is sent.
  static constexpr const char* kArgumentErrorDomain = "MicroblogServiceErrorDomain";
  static constexpr long long kArgumentErrorCode = 1;
  static constexpr std::int64_t kTimeCostThreshold = 1000;

  virtual ~MicroblogBaseService() = default;

  // With both ids non-zero: puts orgId under "orgId" and vOrgId under "vorgId" into `param` and
  // appends "?vorgId=${vorgId}&orgId=${orgId}" to `url` ("&..." when it already has a query).
  // Otherwise changes nothing.
  void addVORGURLStringWithURL(std::string& url, plat::Value& param, std::uint64_t orgId,
                               std::uint64_t vOrgId) const;

  static plat::Error argumentError(const std::string& description);

  // The signed-in user's uid, read anew at every call; 0 when nobody is signed in.
  static std::uint64_t currentUid();

 protected:
  enum class Verb { Get, Post, Delete };
  struct Request {
    std::string timeKey;  // empty: no time-cost record
    std::string path;     // after the base address, with ${name} placeholders
    plat::Value bind = plat::Value::dictionary();
    std::uint64_t orgId = 0;
    std::uint64_t vOrgId = 0;
    bool wholeAddress = false;  // `path` is the complete address: no base address in front
  };
  using Answer = std::function<void(const plat::Value& answer)>;

  // The answer (mapped with `modelClass`, raw JSON without) goes to `answer`, a failure to
  // `failure`, on the main queue.
  void sendAsync(Verb verb, Request request, const plat::Value& body, AnswerDeclaration modelClass,
                 Answer answer, MicroblogFailure failure) const;
  // The answer, or null with the error (when the caller gave a slot).
  plat::Value sendSync(Verb verb, Request request, const plat::Value& body, AnswerDeclaration modelClass,
                       plat::Error* error) const;
  static std::string addressOf(const Request& request);
  // Calls `failure` with the error on the main queue (a refused call still answers).
  static void failLater(const MicroblogFailure& failure, plat::Error error);
};
