#include "datalayer/db/VXRCacheProxyDbSupport.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "datalayer/db/VXRDatabaseQueue.h"
#include "foundation/ZXULog.h"
#include "platform/base/Text.h"
#include "platform/dispatch/Clock.h"

namespace vxr_cache_db {

std::int64_t nowSeconds() {
  return static_cast<std::int64_t>(std::floor(plat::Clock::current().secondsSince1970()));
}

bool isBlank(std::string_view text) {
  return plat::text::trimWhitespaceAndNewlines(text).empty();
}

std::string lowercased(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return lowercased(a) == lowercased(b);
}

plat::Value keyValue(const std::string& text) {
  std::int64_t number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (!text.empty() && error == std::errc() && stop == end) return number;
  return text;
}

plat::Value storedValue(const plat::Value& value) {
  if (!value.isArray() && !value.isDictionary()) return value;
  const std::string json = value.toJSON();
  return plat::Data(json.begin(), json.end());
}

plat::Value restoredRow(plat::Value row) {
  if (!row.isDictionary()) return row;
  std::vector<std::pair<std::string, plat::Value>> structured;
  for (const auto& [field, value] : row.dictionaryItems()) {
    const plat::Data* bytes = value.asData();
    if (!bytes) continue;
    plat::Value parsed = plat::Value::fromJSON(std::string(bytes->begin(), bytes->end()));
    if (parsed.isArray() || parsed.isDictionary()) structured.emplace_back(field, std::move(parsed));
  }
  for (auto& [field, value] : structured)
    row.set(field, std::move(value));
  return row;
}

std::string textOf(const plat::Value& value) {
  if (value.isArray() || value.isDictionary()) return value.toJSON();
  return value.stringValue();
}

std::vector<std::string> splitList(std::string_view list) {
  std::vector<std::string> items;
  while (true) {
    const auto comma = list.find(',');
    std::string item = plat::text::trimWhitespaceAndNewlines(list.substr(0, comma));
    if (!item.empty()) items.push_back(std::move(item));
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return items;
}

void runUpdate(const std::shared_ptr<VXRDatabaseQueue>& queue, const std::string& sql,
               const std::vector<plat::Value>& args) {
  if (!queue) return;
  queue->inDatabase([&](sqlite::Database& db) {
    if (!db.executeUpdate(sql, args)) ZXU_LOG_DEBUG("===exception==== : {}", db.lastErrorMessage());
  });
}

std::optional<plat::Value> scalar(const std::shared_ptr<VXRDatabaseQueue>& queue, const std::string& sql,
                                  const std::vector<plat::Value>& args) {
  if (!queue) return std::nullopt;
  return queue->inDatabase([&](sqlite::Database& db) {
    auto value = db.executeScalar(sql, args);
    if (!value) ZXU_LOG_DEBUG("===exception==== : {}", db.lastErrorMessage());
    return value;
  });
}

}  // namespace vxr_cache_db
