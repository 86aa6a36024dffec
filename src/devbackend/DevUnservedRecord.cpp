/*
 * Keeps a capped set of distinct requests behind a guard, and a per-thread pointer to the record
 * that nested scopes set and put back.
 */
#include "devbackend/DevUnservedRecord.h"

namespace {

thread_local DevUnservedRecord* current = nullptr;

}  // namespace

void DevUnservedRecord::remember(const std::string& method, const std::string& path) {
  const std::string request = method + " " + path;
  // Size is tested before the insert, so a full set takes nothing more; the teller runs outside
  // the guarded call.
  const bool added = kept_.with(
      [&](std::set<std::string>& kept) { return kept.size() < kKept && kept.insert(request).second; });
  if (added && teller_) teller_(request);
}

std::vector<std::string> DevUnservedRecord::addresses() const {
  const auto kept = kept_.get();
  return {kept.begin(), kept.end()};
}

DevUnservedRecord::Collecting::Collecting(DevUnservedRecord& record) : outer_(current) {
  current = &record;
}

DevUnservedRecord::Collecting::~Collecting() {
  current = outer_;
}

DevUnservedRecord* DevUnservedRecord::collecting() {
  return current;
}
