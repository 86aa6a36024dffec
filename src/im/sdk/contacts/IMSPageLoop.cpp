#include "im/sdk/contacts/IMSPageLoop.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/base/ResetRegistry.h"

namespace {

std::mutex sharedGateMutex;
std::unique_ptr<IMSReloadGate> sharedGate;

}  // namespace

std::optional<IMSPageLoop> IMSPageLoop::reload(std::string list, std::uint64_t pageSize, int maxPages) {
  if (!IMSReloadGate::shared().tryStart(list)) return std::nullopt;
  IMSPageLoop loop(0, pageSize, maxPages);
  loop.reload_ = std::make_shared<Reload>();
  loop.reload_->list = std::move(list);
  return loop;
}

IMSPageLoop::Reload::~Reload() {
  if (!ended) IMSReloadGate::shared().abandon(list);
}

void IMSPageLoop::settle() {
  if (state_ != State::Unfinished || !reload_ || reload_->ended) return;
  reload_->ended = true;
  IMSReloadGate::shared().end(reload_->list, false);
}

void IMSPageLoop::stored(bool written) {
  if (state_ != State::Done || !reload_ || reload_->ended) return;
  reload_->ended = true;
  IMSReloadGate::shared().end(reload_->list, written);
}

bool IMSPageLoop::isNew(const std::string& key) {
  if (!pageFirstKey_) pageFirstKey_ = key;
  pageLastKey_ = key;
  return !key.empty() && seen_.insert(key).second;
}

std::uint64_t IMSPageLoop::offset() const {
  return overlapKey_ ? offset_ - 1 : offset_;
}

plat::Duration IMSPageLoop::waitBeforeNext() const {
  if (state_ != State::More || thinPages_ == 0) return plat::Duration::zero();
  plat::Duration wait = kFirstThinWait;
  for (int i = 1; i < thinPages_ && wait < kLongestThinWait; ++i)
    wait *= 2;
  return std::min(wait, kLongestThinWait);
}

void IMSPageLoop::next(std::uint64_t cap) {
  ++pages_;
  ++passPages_;
  if (state_ == State::More && static_cast<std::uint64_t>(passPages_) >= cap) state_ = State::Unfinished;
}

bool IMSPageLoop::takeOffsetPage(std::size_t received, std::size_t added, std::uint64_t kept,
                                 std::optional<std::uint64_t> total, bool serverTotal) {
  if (state_ != State::More) return false;
  const auto firstKey = std::exchange(pageFirstKey_, std::nullopt);
  const auto lastKey = std::exchange(pageLastKey_, std::nullopt);
  const bool totalChanged = serverTotal && total && passTotal_ && *total != *passTotal_;
  // The page starts at the item the last one ended with: anything else there means items were
  // added or removed before it since, so one was skipped or is read twice. A page that brings
  // nothing new is a repeat (or an end short of the total), which reading again does not mend.
  const bool moved = overlapKey_ && added > 0 && firstKey != overlapKey_;
  if (totalChanged || moved) {
    ++pages_;
    if (passes_ >= kMaxPasses) {
      state_ = State::Unfinished;
      settle();
      return true;
    }
    ++passes_;
    passPages_ = 0;
    passTotal_.reset();
    offset_ = 0;
    overlapKey_.reset();
    longestPage_ = 0;
    thinPages_ = 0;
    seen_.clear();
    return true;
  }
  if (serverTotal && !passTotal_) passTotal_ = total;
  const std::size_t overlap = overlapKey_ ? 1 : 0;
  takePage(received - overlap, received, added, kept, total);
  // Each later page starts on this one's last item, unless that is all it would bring.
  overlapKey_.reset();
  if (state_ == State::More && received >= 2 && lastKey && !lastKey->empty()) overlapKey_ = lastKey;
  settle();
  return false;
}

void IMSPageLoop::takePage(std::size_t advanced, std::size_t received, std::size_t added, std::uint64_t kept,
                           std::optional<std::uint64_t> total) {
  if (total && kept >= *total) {
    ++pages_;
    state_ = State::Done;
    return;
  }
  if (!total || added == 0 || offset_ > std::numeric_limits<std::uint64_t>::max() - advanced) {
    ++pages_;
    state_ = State::Unfinished;
    return;
  }
  offset_ += advanced;
  thinPages_ = added * 2 < pageSize_ ? thinPages_ + 1 : 0;
  // The pages the whole list takes at the longest page seen so far, and a few more.
  // Every page after the first brings one item again.
  longestPage_ = std::max<std::uint64_t>(longestPage_, received);
  const std::uint64_t step = longestPage_ >= 2 ? longestPage_ - 1 : 1;
  const std::uint64_t needed = *total / step + (*total % step != 0);
  const auto maxPages = static_cast<std::uint64_t>(maxPages_);
  next(needed >= maxPages ? maxPages : std::min(maxPages, needed + kSparePages));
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
  next(static_cast<std::uint64_t>(maxPages_));
  return true;
}

IMSReloadGate& IMSReloadGate::shared() {
  std::lock_guard lock(sharedGateMutex);
  if (!sharedGate) sharedGate = std::make_unique<IMSReloadGate>();
  plat::ResetRegistry::addOnce<&IMSReloadGate::resetShared>();
  return *sharedGate;
}

void IMSReloadGate::resetShared() {
  std::lock_guard lock(sharedGateMutex);
  if (sharedGate) {
    std::lock_guard gate(sharedGate->mutex_);
    sharedGate->lists_.clear();
  }
}

bool IMSReloadGate::tryStart(const std::string& list) {
  const plat::Duration now = plat::Clock::current().monotonic();
  std::lock_guard lock(mutex_);
  Entry& entry = lists_[list];
  if (entry.running || (entry.heldUntil && now < *entry.heldUntil)) return false;
  entry.running = true;
  entry.heldUntil.reset();
  return true;
}

void IMSReloadGate::abandon(const std::string& list) {
  std::lock_guard lock(mutex_);
  if (const auto found = lists_.find(list); found != lists_.end()) found->second.running = false;
}

void IMSReloadGate::end(const std::string& list, bool finished) {
  const plat::Duration now = plat::Clock::current().monotonic();
  std::lock_guard lock(mutex_);
  Entry& entry = lists_[list];
  entry.running = false;
  if (finished) {
    entry.heldUntil.reset();
  } else {
    entry.heldUntil = now + kHoldAfterUnfinished;
  }
}
