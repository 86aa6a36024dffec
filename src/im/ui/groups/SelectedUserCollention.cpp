/*
 * Keeps the chosen users in a vector, in the order they were added. The membership test, the
 * duplicate check and removal all go through indexOf, so they agree on what counts as the same
 * user.
 */
#include "im/ui/groups/SelectedUserCollention.h"

#include "foundation/ZXULog.h"

SelectedUserInfoPtr SelectedUserCollention::selectUserInfoAtIndex(long index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= selectAsset_.size()) return nullptr;
  return selectAsset_[static_cast<std::size_t>(index)];
}

// A linear scan that dereferences each entry unchecked, so code writing through selectAsset() must
// keep nulls out.
long SelectedUserCollention::indexOf(const SelectedUserInfo& info) const {
  for (std::size_t i = 0; i < selectAsset_.size(); ++i)
    if (selectAsset_[i]->isEqual(info)) return static_cast<long>(i);
  return -1;
}

bool SelectedUserCollention::isHasUser(const SelectedUserInfo& info) const {
  return indexOf(info) >= 0;
}

void SelectedUserCollention::addSelectUserInfo(const SelectedUserInfoPtr& info) {
  if (!info) return;
  if (isHasUser(*info)) {
    ZXU_LOG_INFO("已经有该用户");
    return;
  }
  selectAsset_.push_back(info);
}

void SelectedUserCollention::removeSelectUserInfo(const SelectedUserInfo& info) {
  const long index = indexOf(info);
  if (index < 0) {
    ZXU_LOG_INFO("没有该用户可以移除");
    return;
  }
  // Later users move down one place, so indexes saved before a removal no longer match.
  selectAsset_.erase(selectAsset_.begin() + index);
}
