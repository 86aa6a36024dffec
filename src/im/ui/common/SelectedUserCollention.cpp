#include "im/ui/common/SelectedUserCollention.h"

#include <algorithm>
#include <unordered_set>

#include "foundation/ZXULog.h"

namespace {

std::vector<std::uint64_t> missingFrom(const std::vector<SelectedUserInfo>& from,
                                       const std::vector<SelectedUserInfo>& other) {
  std::unordered_set<std::uint64_t> present;
  for (const auto& info : other)
    present.insert(info.uid);
  std::unordered_set<std::uint64_t> seen;
  std::vector<std::uint64_t> uids;
  for (const auto& info : from)
    if (!present.contains(info.uid) && seen.insert(info.uid).second) uids.push_back(info.uid);
  return uids;
}

}  // namespace

SelectedUserCollention::SelectedUserCollention(std::vector<SelectedUserInfo> didSelected)
    : originSelectAsset_(std::move(didSelected)), selectAsset_(originSelectAsset_) {}

void SelectedUserCollention::setOriginSelectAsset(const std::optional<std::vector<SelectedUserInfo>>& asset) {
  if (!asset) {
    originSelectAsset_.clear();
    return;
  }
  const bool same =
      asset->size() == originSelectAsset_.size() &&
      std::equal(asset->begin(), asset->end(), originSelectAsset_.begin(),
                 [](const auto& a, const auto& b) { return a.uid == b.uid && a.strName == b.strName; });
  if (same) return;
  originSelectAsset_ = *asset;
  selectAsset_ = *asset;
}

void SelectedUserCollention::addSelectUserInfo(const SelectedUserInfo& info) {
  if (isHasUser(info)) {
    ZXU_LOG_VERBOSE("已经有该用户");
    return;
  }
  selectAsset_.push_back(info);
}

void SelectedUserCollention::removeSelectUserInfo(const SelectedUserInfo& info) {
  if (!isHasUser(info)) {
    ZXU_LOG_VERBOSE("没有该用户可以移除");
    return;
  }
  std::erase(selectAsset_, info);
}

bool SelectedUserCollention::isHasUser(const SelectedUserInfo& info) const {
  return indexOf(info) >= 0;
}

long SelectedUserCollention::indexOf(const SelectedUserInfo& info) const {
  const auto found = std::find(selectAsset_.begin(), selectAsset_.end(), info);
  return found == selectAsset_.end() ? -1 : static_cast<long>(found - selectAsset_.begin());
}

std::optional<SelectedUserInfo> SelectedUserCollention::selectUserInfoAtIndex(long index) const {
  if (index < 0 || index >= count()) return std::nullopt;
  return selectAsset_[static_cast<std::size_t>(index)];
}

std::vector<std::uint64_t> SelectedUserCollention::willToDeleteSelectAsset() const {
  return missingFrom(originSelectAsset_, selectAsset_);
}

std::vector<std::uint64_t> SelectedUserCollention::willToAddSelectAsset() const {
  return missingFrom(selectAsset_, originSelectAsset_);
}
