#pragma once
// The application waiting on a QR transfer channel: its name and icon address are shown to the
// user before a sign-in is confirmed.

#include <cstdint>
#include <optional>
#include <string>

namespace plat {
class Value;
}

struct IMSQRCodeAppinfo {
  std::uint64_t errNo = 0;  // "errno"; nothing reads it
  std::string channel_id;
  std::string app_id;
  std::string app_name;
  std::string icon;  // an image address

  // Nothing for anything but a dictionary, or when a member has the wrong type.
  static std::optional<IMSQRCodeAppinfo> fromJSON(const plat::Value& json);

  friend bool operator==(const IMSQRCodeAppinfo&, const IMSQRCodeAppinfo&) = default;
};
