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

class VXRExtraErrorInfo : public plat::Object {
 public:
  std::string className() const override { return "VXRExtraErrorInfo"; }
  std::string description() const override;

  // The record of a JSON object: absent members stay empty; a member that is present but not
  // text (or null) fails the whole record.
  static std::shared_ptr<VXRExtraErrorInfo> fromJSONValue(const plat::Value& json);
  plat::Value toJSONValue() const;
  // The record an error carries, if any.
  static std::shared_ptr<VXRExtraErrorInfo> fromError(const plat::Error& error);

  std::string code;
  std::string message;
  std::string request_id;
  std::string host_id;
  std::string server_time;
};
