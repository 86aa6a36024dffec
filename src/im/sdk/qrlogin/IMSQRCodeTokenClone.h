#pragma once
// A clone of the signed-in user's token, made by the user centre for the client that is being
// signed in by QR code. Every field but the times is a credential: never logged.

#include <cstdint>
#include <optional>
#include <string>

namespace plat {
class Value;
}

struct IMSQRCodeTokenClone {
  std::uint64_t user_id = 0;
  std::string access_token;
  std::string expires_at;
  std::string refresh_token;
  std::string mac_key;
  std::string mac_algorithm;
  std::string server_time;

  // JSON keys equal the field names. Nothing for anything but a dictionary, or when a member
  // has the wrong type.
  static std::optional<IMSQRCodeTokenClone> fromJSON(const plat::Value& json);

  friend bool operator==(const IMSQRCodeTokenClone&, const IMSQRCodeTokenClone&) = default;
};
