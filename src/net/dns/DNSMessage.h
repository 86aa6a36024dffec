#pragma once
// The two DNS messages the resolver needs (RFC 1035): an A query for one name, and the reading
// of its answer. Reading is bounded by the message: names, compression pointers and records that
// run past it stop the reading. Private to the DNS module.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dns {

inline constexpr std::uint16_t kTypeA = 1;
inline constexpr std::uint16_t kClassIN = 1;

struct ResourceRecord {
  std::uint16_t type = 0;
  std::uint16_t klass = 0;
  std::uint32_t ttl = 0;
  std::vector<std::uint8_t> data;
};

// An A/IN query with recursion desired; nothing for a name that cannot be written (an empty
// label, a label over 63 bytes, a name over 253 bytes).
std::optional<std::vector<std::uint8_t>> encodeQuery(std::uint16_t id, std::string_view name);

enum class AnswerStatus { Accepted, NotOurs, Failed };

struct Answer {
  AnswerStatus status = AnswerStatus::Failed;
  std::vector<ResourceRecord> records;  // the answer section, up to the first record that does not parse
};

// Reads a reply to the query (`id`, `name`, A/IN). A message with another id, that is no
// response, or whose question is not ours is NotOurs (it is ignored, not believed); a reply
// with an error code, a truncated one, or one that does not parse is Failed.
Answer parseAnswer(const std::uint8_t* bytes, std::size_t size, std::uint16_t id, std::string_view name);

// Dotted text of a 4-byte address.
std::string dottedAddress(const std::vector<std::uint8_t>& data);

}  // namespace dns
