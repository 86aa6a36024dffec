#include "devbackend/DevUnservedRecord.h"

namespace {

thread_local DevUnservedRecord* current = nullptr;

}  // namespace

void DevUnservedRecord::remember(const std::string& method, const std::string& path) {
  kept_.with([&](std::set<std::string>& kept) {
    if (kept.size() < kKept) kept.insert(method + " " + path);
  });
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
