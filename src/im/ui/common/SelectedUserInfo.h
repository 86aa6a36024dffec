#pragma once
// One user chosen in a picker. Users are the same when their uids are, whatever their names.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct SelectedUserInfo {
  SelectedUserInfo() : strName(std::string()) {}
  explicit SelectedUserInfo(std::uint64_t uid) : uid(uid) {}

  std::uint64_t uid = 0;
  // The display name; may be unset.
  std::optional<std::string> strName;

  std::size_t hash() const { return static_cast<std::size_t>(uid); }
  friend bool operator==(const SelectedUserInfo& a, const SelectedUserInfo& b) { return a.uid == b.uid; }
};

template <>
struct std::hash<SelectedUserInfo> {
  std::size_t operator()(const SelectedUserInfo& info) const noexcept { return info.hash(); }
};
