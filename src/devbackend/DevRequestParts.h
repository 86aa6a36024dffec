#pragma once
// Small pieces the backend's REST services share while they read a request and shape its answer.
// Included by the services' sources only.

#include <httplib.h>

#include <charconv>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>

namespace dev_request {

// A request the service turns down: the status and the error body's code and message.
struct Refusal {
  int status = 400;
  std::string code;
  std::string message;
};
using Answer = std::variant<nlohmann::json, Refusal>;

// A whole unsigned decimal number and nothing else.
inline std::optional<std::uint64_t> wholeNumber(const std::string& text) {
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A query parameter's number; `fallback` when it is missing or empty, nothing when malformed.
inline std::optional<std::uint64_t> queryNumber(const httplib::Request& in, const char* name,
                                                std::uint64_t fallback) {
  if (!in.has_param(name) || in.get_param_value(name).empty()) return fallback;
  return wholeNumber(in.get_param_value(name));
}

}  // namespace dev_request
