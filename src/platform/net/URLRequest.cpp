#include "platform/net/URLRequest.h"

#include <atomic>

namespace plat {
namespace {

std::atomic<std::int64_t> defaultBound{URLRequest::kDefaultMaximumBodyLength};
std::atomic<std::int64_t> defaultJSONBound{URLRequest::kDefaultMaximumJSONBodyLength};

}  // namespace

std::int64_t URLRequest::defaultMaximumBodyLength() {
  return defaultBound.load();
}

void URLRequest::setDefaultMaximumBodyLength(std::int64_t bytes) {
  defaultBound.store(bytes > 0 ? bytes : kDefaultMaximumBodyLength);
}

std::int64_t URLRequest::defaultMaximumJSONBodyLength() {
  return defaultJSONBound.load();
}

void URLRequest::setDefaultMaximumJSONBodyLength(std::int64_t bytes) {
  defaultJSONBound.store(bytes > 0 ? bytes : kDefaultMaximumJSONBodyLength);
}

std::int64_t URLRequest::effectiveMaximumBodyLength(std::int64_t fallback) const {
  const std::int64_t bound = maximumBodyLength != 0 ? maximumBodyLength : fallback;
  if (bound == 0) return defaultMaximumBodyLength();
  return bound < 0 ? kUnboundedBody : bound;
}

std::string URLRequest::valueForHTTPHeaderField(std::string_view name) const {
  const auto it = headers.find(name);
  return it == headers.end() ? std::string() : it->second;
}

bool URLRequest::hasHTTPHeaderField(std::string_view name) const {
  return headers.find(name) != headers.end();
}

void URLRequest::setValue(std::string_view value, std::string_view field) {
  const auto it = headers.find(field);
  if (value.empty()) {
    if (it != headers.end()) headers.erase(it);
    return;
  }
  if (it != headers.end()) {
    it->second = std::string(value);
  } else {
    headers.emplace(std::string(field), std::string(value));
  }
}

void URLRequest::addValue(std::string_view value, std::string_view field) {
  const auto it = headers.find(field);
  if (it == headers.end() || it->second.empty()) {
    setValue(value, field);
  } else {
    it->second += ",";
    it->second += value;
  }
}

}  // namespace plat
