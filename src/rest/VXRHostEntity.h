#pragma once
// The answer of one host lookup: IPv4 addresses in answer order and the answer's time to live
// in seconds (a duration, not a point in time). Entities are only made with their addresses.

#include <optional>
#include <string>
#include <vector>

class VXRHostEntity {
 public:
  VXRHostEntity(std::vector<std::string> addresses, double expire)
      : addresses_(std::move(addresses)), expire_(expire) {}
  static VXRHostEntity hostEntifyWithIpAddress(std::vector<std::string> addresses, double expire) {
    return VXRHostEntity(std::move(addresses), expire);
  }

  // The address to use: the last of several, the only one, nothing when there is none.
  std::optional<std::string> betterIP() const {
    if (addresses_.empty()) return std::nullopt;
    return addresses_.back();
  }

  const std::vector<std::string>& addresses() const { return addresses_; }
  void setAddresses(std::vector<std::string> addresses) { addresses_ = std::move(addresses); }
  double expire() const { return expire_; }
  void setExpire(double expire) { expire_ = expire; }

  friend bool operator==(const VXRHostEntity&, const VXRHostEntity&) = default;

 private:
  std::vector<std::string> addresses_;
  double expire_ = 0;
};
