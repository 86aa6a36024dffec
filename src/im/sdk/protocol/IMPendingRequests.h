#pragma once
// The method ids of the requests still open, under their sequence numbers: an answer names no
// method, so this table is the only way to know what an answer's payload is.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <unordered_map>

class IMPendingRequests {
 public:
  // Records (or replaces) the method sent under `seq`.
  void add(std::uint32_t seq, std::int32_t methodId);
  std::optional<std::int32_t> methodFor(std::uint32_t seq) const;
  // Forgets `seq`; false when it was not open.
  bool remove(std::uint32_t seq);
  std::size_t size() const;

 private:
  mutable std::mutex mutex_;
  std::unordered_map<std::uint32_t, std::int32_t> methods_;
};
