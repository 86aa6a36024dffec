#pragma once
// A file of the cloud disk as the cloud-disk component describes it in the page parameters of
// "netdisk_select_list".

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/ZXUJSONSerializing.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

struct IMNetDiskFile : public ZXUJSONSerializing {
  std::string localPath;
  std::string name;
  // A number is taken as it is, a text read as a decimal number; anything else gives nothing.
  std::optional<std::uint64_t> size;
  std::string md5;

  static IMNetDiskFile fromJSONDictionary(const plat::Value& json);
  plat::Value JSONDictionary() const override;
};
