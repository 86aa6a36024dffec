/*
 * Rewrites a query template into SQL with "?" markers and a value list, then derives page and
 * count statements from it. expand settles the conditional fragments first, so only placeholders
 * in the text that remains become markers. One index means the same parameter in both values and
 * markers, and every step that moves or cuts text has to keep them in step.
 */
#include "datalayer/VXRSqlExpansion.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "foundation/ZXULog.h"

namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  // Changes bytes one for one, so offsets found in the folded text also fit the original. The
  // unsigned char parameter matters because tolower is undefined for negative values.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  // The search resumes after the inserted text, so a replacement that contains the searched text
  // is not expanded again.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// The condition with every bound placeholder replaced by its value's text.
std::string conditionText(std::string condition, const plat::Value& params) {
  for (const auto& [key, value] : params.dictionaryItems())
    replaceAll(condition, key, value.stringValue());
  return condition;
}

}  // namespace

VXRSqlExpansion VXRSqlExpansion::expand(std::string_view sqlTemplate, const plat::Value& params) {
  VXRSqlExpansion out;
  out.sql = std::string(sqlTemplate);
  if (!params.isDictionary()) return out;

  static const std::regex delif("<delif:([^ /]*) +([^/]*)/>");
  std::vector<std::pair<std::string, std::string>> replacements;
  // The regex iterator points into this copy, so the edits to out.sql are collected and made after
  // the loop.
  const std::string source = out.sql;
  for (auto it = std::sregex_iterator(source.begin(), source.end(), delif); it != std::sregex_iterator();
       ++it) {
    const std::string whole = (*it)[0];
    const std::string condition = conditionText((*it)[1], params);
    const auto eq = condition.find('=');
    if (eq == std::string::npos) {
      ZXU_LOG_ERROR("can not parse delif string:{}", std::string((*it)[1]));
      continue;
    }
    // With "${a}" bound to 1, "<delif:${a}=1 and b=2/>" compares "1" with "1" and becomes " 1=1 ";
    // bound to 2 it becomes "and b=2".
    replacements.emplace_back(whole,
                              condition.substr(0, eq) == condition.substr(eq + 1) ? " 1=1 " : (*it)[2].str());
  }
  for (const auto& [whole, by] : replacements)
    replaceAll(out.sql, whole, by);

  std::string result;
  std::size_t at = 0;
  while (true) {
    const auto open = out.sql.find("${", at);
    const auto close = open == std::string::npos ? std::string::npos : out.sql.find('}', open + 2);
    if (close == std::string::npos) break;
    const std::string placeholder = out.sql.substr(open, close + 1 - open);
    result.append(out.sql, at, open - at);
    if (params.contains(placeholder)) {
      // The offset is taken in the rewritten text, just before the marker is added: "a=${x}"
      // records 2.
      out.markers.push_back(result.size());
      result += '?';
      out.values.push_back(plat::Value(params[placeholder].stringValue()));
    } else {
      result += placeholder;
    }
    at = close + 1;
  }
  result.append(out.sql, at, std::string::npos);
  out.sql = std::move(result);
  return out;
}

VXRSqlExpansion VXRSqlExpansion::page(std::int32_t page, std::int32_t pageSize) const {
  VXRSqlExpansion out = *this;
  if (pageSize > 0) {
    // Page 2 of size 100 appends " limit 200, 100". Text is only added at the end, so the copied
    // marker offsets stay valid.
    out.sql += " limit " + std::to_string(static_cast<std::int64_t>(pageSize) * page) + ", " +
               std::to_string(pageSize);
  }
  return out;
}

std::optional<VXRSqlExpansion> VXRSqlExpansion::countStatement() const {
  const std::string folded = lower(sql);
  const auto from = folded.find(" from ");
  if (from == std::string::npos) return std::nullopt;
  auto end = folded.rfind("order by");
  // An "order by" found only before the first " from " is ignored, and the text then runs to its
  // end. Call this on the unpaged statement, since a limit without "order by" would be kept.
  if (end == std::string::npos || end < from) end = sql.size();
  VXRSqlExpansion out;
  out.sql = "select count(*) ";
  const std::size_t shift = out.sql.size();
  out.sql += sql.substr(from, end - from);
  out.sql += ' ';
  for (std::size_t i = 0; i < markers.size(); ++i) {
    // Markers in the select list or after "order by" are dropped with their values. In "select a
    // from t where b=?" the marker at 24 moves to 24 - 8 + 16 = 32.
    if (markers[i] >= from && markers[i] < end) {
      out.markers.push_back(markers[i] - from + shift);
      out.values.push_back(values[i]);
    }
  }
  return out;
}
