#pragma once
// The base of the interaction access objects: the request steps every operation runs (timing,
// organisation query, one REST object per request, mapping of the answer), the organisation
// query, and the mapping of an answer to its result record.
//
// Required path values: a request whose address names an object checks them first. An empty
// or missing value, or "." or "..", would shorten the address to another resource ("comments/"
// with no id is the comment collection), so such a call sends nothing and fails on the main
// queue with kErrorDomain, code kErrorInvalidArgument (the service defines no codes of its own).

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "net/ModelJSONAdapter.h"
#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "social/interaction/CmtIrtJSON.h"

class CmtIrtBaseDao : public plat::Object {
 public:
  static constexpr const char* kErrorDomain = "CmtIrtErrorDomain";
  static constexpr long long kErrorInvalidArgument = 400;
  static constexpr std::int64_t kSlowThresholdMs = 1000;
  static constexpr const char* kMappingErrorLine = "{} error code = {}, description = {}";
  static constexpr const char* kMappingExceptionLine = "{} description = {}";

  template <class M>
  using Success = std::function<void(const M& model)>;
  using Failure = std::function<void(const plat::Error& error)>;
  using JSONSuccess = std::function<void(const plat::Value& json)>;

  std::string className() const override { return "CmtIrtBaseDao"; }

  // Maps the dictionary to a new M: success with it, or (logged at error level) failure with
  // the mapping's error. The template is not used.
  template <class M>
  void modelOfClass(const plat::Value& json, const std::string& requestURI, const Success<M>& success,
                    const Failure& failure) const {
    (void)requestURI;
    plat::Error error;
    std::optional<M> model;
    try {
      model = M{};
      if (!cmtirt_json::read(M::fields(), json, *model, &error)) model.reset();
    } catch (const std::exception& e) {
      const plat::Error raised = mappingException(e);
      if (failure) failure(raised);
      return;
    }
    if (!model) {
      logMappingError(error);
      if (failure) failure(error);
      return;
    }
    if (success) success(*model);
  }
  // The mapped record, or nothing (no log).
  template <class M>
  std::optional<M> modelOfClass(const plat::Value& json) const {
    M model{};
    try {
      if (!M::fields().read(json, model)) return std::nullopt;
    } catch (const std::exception&) {
      return std::nullopt;
    }
    return model;
  }

  // Only when both ids are non-zero: binds "orgId" and "vorgId" and adds their placeholders to
  // the resource's query. Otherwise nothing changes.
  static void addVORGURLStringWithURL(std::string& url, plat::Value& param, std::uint64_t orgId,
                                      std::uint64_t vOrgId);

  static plat::Error argumentError(const std::string& name);
  // Logged at error level: "<selector> error code = <code>, description = <description>".
  static void logMappingError(const plat::Error& error);
  // Logged as "<selector> description = <what>"; the error the failure block then gets.
  static plat::Error mappingException(const std::exception& exception);
  // Failure with the error, later on the main queue.
  static void failLater(const Failure& failure, plat::Error error);

 protected:
  static constexpr const char* kModelOfClassSelector =
      "modelOfClass:fromJSONDictionary:requestURI:success:failure:";

  struct Request {
    Request(std::string timingKey, std::string resource, std::string method,
            plat::Value params = plat::Value::dictionary(), std::vector<std::string> required = {},
            plat::Value body = {})
        : timingKey(std::move(timingKey)),
          resource(std::move(resource)),
          method(std::move(method)),
          params(std::move(params)),
          required(std::move(required)),
          body(std::move(body)) {}
    std::string timingKey;
    std::string resource;  // template relative to the base address
    std::string method;    // "GET", "POST" or "DELETE"
    plat::Value params;
    std::vector<std::string> required;  // path values that must be given
    plat::Value body;                   // POST only; null sends none
  };

  // The declaration of an answer that is one M: an object M's field table reads.
  template <class M>
  static const AnswerDeclaration& answerOf() {
    static const AnswerDeclaration declared = ModelClass::shape(
        "CmtIrt record", AnswerRoot::Object, [](const plat::Value& json, plat::Error* error) {
          M model{};
          try {
            return cmtirt_json::read(M::fields(), json, model, error);
          } catch (const std::exception&) {
            return false;
          }
        });
    return declared;
  }

  // The request steps: the answer, once it is what `declared` declares, to `answer`, an error
  // unchanged to `failure`, both on the main queue.
  void send(Request request, const AnswerDeclaration& declared, std::uint64_t orgId, std::uint64_t vOrgId,
            JSONSuccess answer, Failure failure) const;
  template <class M>
  void request(Request request, std::uint64_t orgId, std::uint64_t vOrgId, Success<M> success,
               Failure failure) const {
    auto self = std::static_pointer_cast<const CmtIrtBaseDao>(shared_from_this());
    Failure onError = failure;
    send(
        std::move(request), answerOf<M>(), orgId, vOrgId,
        [self, success = std::move(success), failure = std::move(failure)](const plat::Value& json) {
          self->modelOfClass<M>(json, {}, success, failure);
        },
        std::move(onError));
  }
  // The synchronous form: the decoded answer, or null with the error set. Never on the main queue.
  plat::Value sendSync(Request request, const AnswerDeclaration& declared, std::uint64_t orgId,
                       std::uint64_t vOrgId, plat::Error* error) const;

  // The first required value that is missing; nothing when all are given.
  static std::optional<std::string> missingValue(const Request& request);
};
