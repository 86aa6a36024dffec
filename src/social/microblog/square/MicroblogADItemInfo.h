#pragma once
// One advertisement of the square's carousel, as the personal-page service sends it and as the
// per-user advertisement cache keeps it. Shown in the order received; `weight` is only carried.

#include <cstdint>
#include <string>

#include "platform/base/Value.h"

struct MeAdItemInfo;

struct MicroblogADItemInfo {
  std::string adDentryId;  // "dentry_id": content-service id of the picture
  std::string cmpAddress;  // "cmp"
  std::string webAddress;  // "url"
  std::string desc;        // "description"
  std::int64_t weight = 0;
  std::string addtion;

  MicroblogADItemInfo() = default;
  explicit MicroblogADItemInfo(const MeAdItemInfo& info);

  // The cached form: the texts only when not blank, "weight" always.
  static plat::Value dictionaryWithItemInfo(const MicroblogADItemInfo& info);
  // A non-dictionary gives an empty item; "weight" may be a number or a numeric text.
  static MicroblogADItemInfo itemInfoWithDictionary(const plat::Value& dictionary);

  friend bool operator==(const MicroblogADItemInfo&, const MicroblogADItemInfo&) = default;
};
