#pragma once
// The users chosen in a multi-select contact picker: an ordered set, two users being the same
// when their uids are equal. The pickers, the avatar strip and the grid share one collection
// and see each other's changes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Object.h"

class SelectedUserInfo : public plat::Object {
 public:
  SelectedUserInfo(std::uint64_t uid, std::string name) : uid(uid), strName(std::move(name)) {}
  std::string className() const override { return "SelectedUserInfo"; }
  bool isEqual(const SelectedUserInfo& other) const { return uid == other.uid; }
  std::size_t hash() const { return static_cast<std::size_t>(uid); }

  std::uint64_t uid = 0;
  std::string strName;
};

using SelectedUserInfoPtr = std::shared_ptr<SelectedUserInfo>;

class SelectedUserCollention {
 public:
  std::size_t count() const { return selectAsset_.size(); }
  std::vector<SelectedUserInfoPtr>& selectAsset() { return selectAsset_; }
  const std::vector<SelectedUserInfoPtr>& selectAsset() const { return selectAsset_; }
  // Null outside 0 to count - 1.
  SelectedUserInfoPtr selectUserInfoAtIndex(long index) const;
  bool isHasUser(const SelectedUserInfo& info) const;
  // Appends unless an equal user is present (which is only logged).
  void addSelectUserInfo(const SelectedUserInfoPtr& info);
  // Removes the equal user; without one it is only logged.
  void removeSelectUserInfo(const SelectedUserInfo& info);
  // The index of the equal user, or -1.
  long indexOf(const SelectedUserInfo& info) const;

 private:
  std::vector<SelectedUserInfoPtr> selectAsset_;
};
