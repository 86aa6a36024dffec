#pragma once
// Reading the members of a JSON record into model fields: an absent or null member leaves the
// field as it is; a member of another kind fails the record with the mapping error.

#include <cstdint>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Value.h"

namespace cs_model {

inline constexpr const char* kErrorDomain = "ModelJSONAdapterErrorDomain";
inline constexpr long long kErrorInvalidMember = 3;

class Reader {
 public:
  Reader(const plat::Value& json, std::string model) : json_(json), model_(std::move(model)) {}

  bool text(const char* key, std::string& out);
  bool dictionary(const char* key, plat::Value& out);
  bool u32(const char* key, std::uint32_t& out);
  bool u64(const char* key, std::uint64_t& out);
  const plat::Value& raw(const char* key) const { return json_[key]; }
  // Fails the record for `key`.
  bool fail(const char* key, const std::string& expected);

  bool ok() const { return !error_; }
  const plat::Error& error() const { return error_; }

 private:
  const plat::Value& json_;
  std::string model_;
  plat::Error error_;
};

}  // namespace cs_model
