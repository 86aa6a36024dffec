#pragma once
// The caller's extra values for one upload; zero numbers and empty values are not sent.

#include <cstdint>
#include <string>

#include "platform/base/Value.h"

struct CSExtendUploadData {
  std::string filePath;  // "filePath": where in the tree, instead of parent and name
  plat::Value infoJson;  // dictionary, sent as JSON text under "infoJson"
  plat::Value metaJson;  // dictionary, sent as JSON text under "metaJson"
  std::uint32_t chunks = 0;
  std::uint32_t chunk = 0;
  std::uint32_t chunkSize = 0;
  std::uint32_t pos = 0;
  std::uint32_t expireDays = 0;

  friend bool operator==(const CSExtendUploadData&, const CSExtendUploadData&) = default;
};
