#pragma once
// One named advertisement list ("microblog" for the square) with its picture size, close rule,
// cache deadline, paging interval and the user's closed mark, which only this device sets.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "social/microblog/square/MicroblogADItemInfo.h"

struct MeAdSimpleList;

struct MicroblogADList {
  std::string name;
  std::string locale;
  std::int64_t isDefault = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::int64_t closeFlag = 0;     // 1: the user may close the carousel
  std::string cacheEndTime;       // "cached_deadline", ISO-8601
  std::int64_t playSpecTime = 0;  // "time_interval" in seconds; 0 or less keeps the default
  std::int64_t isClose = 0;       // 1: closed by the user
  // Nothing only for a list read from a stored form without "items".
  std::optional<std::vector<MicroblogADItemInfo>> items;

  MicroblogADList() = default;
  // From a server answer: never closed; items always present (maybe empty).
  explicit MicroblogADList(const MeAdSimpleList& list);

  bool hasItems() const { return items && !items->empty(); }

  static plat::Value dictionWithADList(const MicroblogADList& list);
  // A non-dictionary gives an empty list without items.
  static MicroblogADList adListWithDictionary(const plat::Value& dictionary);

  friend bool operator==(const MicroblogADList&, const MicroblogADList&) = default;
};
