#include "platform/net/URLRequest.h"

namespace plat {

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
