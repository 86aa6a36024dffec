#pragma once
// Reading the records' fields from JSON values and archives. Private to the records.

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "platform/files/KeyedArchive.h"

namespace question_records {

// A text that may be missing: none for null (or an absent key), else the value's text.
inline std::optional<std::string> optionalText(const plat::Value& value) {
  if (value.isNull()) return std::nullopt;
  return value.stringValue();
}

inline std::vector<std::string> texts(const plat::Value& list) {
  std::vector<std::string> out;
  for (const auto& item : list.arrayItems())
    out.push_back(item.stringValue());
  return out;
}

inline plat::Value textList(const std::vector<std::string>& items) {
  plat::Value list = plat::Value::array();
  for (const auto& item : items)
    list.push_back(item);
  return list;
}

inline void decodeText(const plat::KeyedUnarchiver& coder, std::string_view key, std::string& field) {
  if (auto text = coder.decodeStringForKey(key)) field = std::move(*text);
}

// The nested archives of a list of records, each read back by `read`.
template <class Record, class Read>
void decodeRecords(const plat::KeyedUnarchiver& coder, std::string_view key, std::vector<Record>& field,
                   Read read) {
  const plat::Value& list = coder.decodeObjectForKey(key);
  if (!list.isArray()) return;
  field.clear();
  for (const auto& item : list.arrayItems())
    if (item.isDictionary()) field.push_back(read(plat::KeyedUnarchiver(item)));
}

template <class Records>
plat::Value recordArchives(const Records& records) {
  plat::Value list = plat::Value::array();
  for (const auto& record : records) {
    plat::KeyedArchiver item;
    record->encodeWithCoder(item);
    list.push_back(item.archive());
  }
  return list;
}

}  // namespace question_records
