#pragma once
// A picker's selection: the users chosen when it opened and the users chosen now, in the order
// they were added, with what changed between the two. Used on the main thread.

#include <cstdint>
#include <optional>
#include <vector>

#include "im/ui/common/SelectedUserInfo.h"

class SelectedUserCollention {
 public:
  SelectedUserCollention() = default;
  explicit SelectedUserCollention(std::vector<SelectedUserInfo> didSelected);

  const std::vector<SelectedUserInfo>& originSelectAsset() const { return originSelectAsset_; }
  // A different list restarts the current selection from it; nothing only clears the initial
  // selection.
  void setOriginSelectAsset(const std::optional<std::vector<SelectedUserInfo>>& asset);
  std::vector<SelectedUserInfo>& selectAsset() { return selectAsset_; }
  const std::vector<SelectedUserInfo>& selectAsset() const { return selectAsset_; }

  long count() const { return static_cast<long>(selectAsset_.size()); }
  // Appends unless the uid is already chosen.
  void addSelectUserInfo(const SelectedUserInfo& info);
  // Drops every entry of the uid.
  void removeSelectUserInfo(const SelectedUserInfo& info);
  bool isHasUser(const SelectedUserInfo& info) const;
  // Where the uid stands in the current selection, or -1.
  long indexOf(const SelectedUserInfo& info) const;
  // Nothing out of range.
  std::optional<SelectedUserInfo> selectUserInfoAtIndex(long index) const;
  // Uids chosen at the start and no longer, and chosen now but not at the start.
  std::vector<std::uint64_t> willToDeleteSelectAsset() const;
  std::vector<std::uint64_t> willToAddSelectAsset() const;
  const std::vector<SelectedUserInfo>& didSelectAsset() const { return selectAsset_; }

 private:
  std::vector<SelectedUserInfo> originSelectAsset_;
  std::vector<SelectedUserInfo> selectAsset_;
};
