#pragma once
// The server's error body {code, message, request_id, host_id, server_time}, carried inside
// errors of kVXRErrorDomain under kVXRErrorResponseKey.

#include <memory>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

inline constexpr const char* kVXRErrorDomain = "com.jw.vqj.oqx.error.url.domain";
inline constexpr const char* kVXRErrorResponseKey = "com.jw.vqj.oqx.error.response";
inline constexpr const char* VXRURLStatusCodeNo2xxErrorKey = kVXRErrorResponseKey;

// Server codes of the authorisation family. Servers send them after a service prefix
// ("UC/AUTH_TOKEN_EXPIRED"): compare with vxr_errorCodeHasSuffix, not as a whole.
inline constexpr const char* VXRErrorCodeUnAuthorized = "UNAUTHORIZED";
inline constexpr const char* VXRErrorCodeAuthTokenExpired = "AUTH_TOKEN_EXPIRED";
inline constexpr const char* VXRErrorCodeAuthInvalidToken = "AUTH_INVALID_TOKEN";
inline constexpr const char* VXRErrorCodeAuthInvalidTimestamp = "AUTH_INVALID_TIMESTAMP";
inline constexpr const char* VXRErrorCodeGuestAccessDenied = "GUEST_ACCESS_DENIED";

class VXRExtraErrorInfo : public plat::Object {
 public:
  std::string className() const override { return "VXRExtraErrorInfo"; }
  std::string description() const override;

  // The record of a JSON object: absent (or null) members stay empty; "server_time" takes a
  // number as its decimal text and any other value as its JSON text; any other member that is
  // present but not text fails the whole record.
  static std::shared_ptr<VXRExtraErrorInfo> fromJSONValue(const plat::Value& json);
  // The mapping facility's spelling of fromJSONValue (ModelClass::of), with the error set.
  static std::shared_ptr<VXRExtraErrorInfo> fromJSONDictionary(const plat::Value& json, plat::Error* error);
  plat::Value toJSONValue() const;
  // The record an error carries, if any.
  static std::shared_ptr<VXRExtraErrorInfo> fromError(const plat::Error& error);

  // The instant of server_time, read anew on every call: ISO 8601 text with a zone
  // ("2014-06-16T08:30:00.123+08:00", "…Z"; the fraction may be left out), or a number of
  // milliseconds since 1970 whose fraction of a second is cut off toward zero. An absent
  // server_time logs an error; it and every other text give nothing (never 1970).
  std::optional<plat::Date> errorTime() const;

  std::string code;
  std::string message;
  std::string request_id;
  std::string host_id;
  std::string server_time;
};
