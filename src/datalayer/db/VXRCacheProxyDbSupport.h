#pragma once
// Small pieces the cache store's files share: time, text tests, the stored form of values, and
// one-statement queue calls.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Value.h"

class VXRDatabaseQueue;

namespace vxr_cache_db {

// Spans longer than this (about 34,000 years) are cut, so that an expiry moment never overflows.
inline constexpr std::uint64_t kMaxSpan = std::uint64_t{1} << 40;

// Now on the current clock, in whole seconds since 1970.
std::int64_t nowSeconds();
// Empty or only blanks and line breaks.
bool isBlank(std::string_view text);
std::string lowercased(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);
// A decimal integer text as a 64-bit integer, any other text as it stands: key and member values
// compare with integer columns either way.
plat::Value keyValue(const std::string& text);
// A field value as a row table stores it: lists and dictionaries as their JSON text, held as a
// blob so that a read can tell them from a text field that happens to read like JSON.
plat::Value storedValue(const plat::Value& value);
// A row read back from a row table, with every stored list and dictionary in its own kind again:
// a cached row answers what the server's row held.
plat::Value restoredRow(plat::Value row);
// The text form of a cursor value: text as it stands, numbers in decimal, "" for a missing value.
std::string textOf(const plat::Value& value);
// The non-blank elements of a comma-separated list, trimmed.
std::vector<std::string> splitList(std::string_view list);

// One statement in one queue call; failures are logged at debug level.
void runUpdate(const std::shared_ptr<VXRDatabaseQueue>& queue, const std::string& sql,
               const std::vector<plat::Value>& args);
// The first cell of the first row (null when there is no row); nothing on failure.
std::optional<plat::Value> scalar(const std::shared_ptr<VXRDatabaseQueue>& queue, const std::string& sql,
                                  const std::vector<plat::Value>& args);

}  // namespace vxr_cache_db
