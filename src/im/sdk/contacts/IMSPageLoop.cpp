#include "im/sdk/contacts/IMSPageLoop.h"

#include <limits>

bool IMSPageLoop::isNew(const std::string& key) {
  return !key.empty() && seen_.insert(key).second;
}

void IMSPageLoop::next() {
  ++pages_;
  if (state_ == State::More && pages_ >= maxPages_) state_ = State::Capped;
}

void IMSPageLoop::takeOffsetPage(std::size_t received, std::size_t added, std::uint64_t kept,
                                 std::optional<std::uint64_t> total) {
  if (state_ != State::More) return;
  if (added == 0 || !total || kept >= *total) {
    ++pages_;
    state_ = State::Done;
    return;
  }
  if (offset_ > std::numeric_limits<std::uint64_t>::max() - received) {
    ++pages_;
    state_ = State::Capped;
    return;
  }
  offset_ += received;
  next();
}

bool IMSPageLoop::takeChangePage(std::optional<std::uint64_t> lastRevision, bool lastPage) {
  if (state_ != State::More) return false;
  if (!lastRevision || *lastRevision <= revision_) {
    ++pages_;
    state_ = State::Done;
    return false;
  }
  revision_ = *lastRevision;
  if (lastPage) {
    ++pages_;
    state_ = State::Done;
    return true;
  }
  next();
  return true;
}
