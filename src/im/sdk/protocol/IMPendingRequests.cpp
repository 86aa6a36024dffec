/*
 * Keeps a table from sequence number to method id behind one mutex; every method holds the lock
 * for its whole body, and lookups return copies, so no reference into the map escapes.
 */
#include "im/sdk/protocol/IMPendingRequests.h"

void IMPendingRequests::add(std::uint32_t seq, std::int32_t methodId) {
  std::lock_guard lock(mutex_);
  methods_[seq] = methodId;
}

std::optional<std::int32_t> IMPendingRequests::methodFor(std::uint32_t seq) const {
  std::lock_guard lock(mutex_);
  auto it = methods_.find(seq);
  if (it == methods_.end()) return std::nullopt;
  return it->second;
}

bool IMPendingRequests::remove(std::uint32_t seq) {
  std::lock_guard lock(mutex_);
  return methods_.erase(seq) > 0;
}

std::size_t IMPendingRequests::size() const {
  std::lock_guard lock(mutex_);
  return methods_.size();
}
