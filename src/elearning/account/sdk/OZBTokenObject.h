#pragma once
// The account service's token, kept between runs as a keyed archive in the keychain.

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/fields/ZXUFieldTable.h"
#include "platform/base/Value.h"

struct OZBTokenObject {
  std::int64_t clientID = 0;
  std::optional<std::string> accessToken;
  std::optional<std::string> refreshToken;
  std::int64_t expireIn = 0;         // seconds of validity
  std::int64_t createTimestamp = 0;  // seconds since 1970
  std::int64_t userID = 0;

  // The members of a token answer's Data: "client_id", "access_token" and "refresh_token" (both
  // required), "expire_in", "create_timestamp", "user_id".
  static const ZXUFieldTable<OZBTokenObject>& fields();
  // A token answer's Data as its table reads it; an empty token when it does not read.
  static OZBTokenObject fromTokenAnswer(const plat::Value& data);

  // The keyed archive: "clientID", "accessToken", "refreshToken", "expireIn", "createTimestamp"
  // and "userID" (a number).
  plat::Value archive() const;
  static OZBTokenObject fromArchive(const plat::Value& archive);

  friend bool operator==(const OZBTokenObject&, const OZBTokenObject&) = default;
};
