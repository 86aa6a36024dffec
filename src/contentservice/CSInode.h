#pragma once
// The stored content of a content-service entry: kept once by the service and referenced by
// every entry that holds the same bytes.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Value.h"

struct CSInode {
  std::string inodeId;
  std::string md5;  // lower-case hex of the content
  std::uint64_t size = 0;
  std::string mime;
  std::string ext;
  plat::Value meta;  // dictionary (picture width and height, durations, ...)
  std::uint32_t links = 0;
  std::string ip;
  std::uint64_t createAt = 0;

  // Members that are absent or null stay empty; a member of the wrong kind fails the record.
  static std::optional<CSInode> fromJSONDictionary(const plat::Value& json, plat::Error* error = nullptr);
  // Every member under its JSON key (empty texts and a null meta included).
  plat::Value JSONDictionary() const;

  friend bool operator==(const CSInode&, const CSInode&) = default;
};
