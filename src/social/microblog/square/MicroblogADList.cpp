/*
 * Builds an advertisement list from a service answer and converts it to and from its cached
 * dictionary. The items are converted one by one by MicroblogADItemInfo, in their given order. The
 * two dictionary methods mirror each other key by key, so a new field has to be added to both to
 * survive caching.
 */
#include "social/microblog/square/MicroblogADList.h"

#include "social/me/sdk/MeModels.h"
#include "social/microblog/square/MicroblogADDictionary.h"

using microblog_ad_dictionary::setText;
using microblog_ad_dictionary::text;

// The closed mark starts at 0 because it is not taken from the answer. The items start as an
// engaged, empty vector, which the loop below relies on when it dereferences the optional.
MicroblogADList::MicroblogADList(const MeAdSimpleList& list)
    : name(list.name),
      locale(list.locale),
      isDefault(list.isDefault),
      width(list.width),
      height(list.height),
      closeFlag(list.closeFlag),
      cacheEndTime(list.cacheEndTime),
      playSpecTime(list.playSpecTime),
      isClose(0),
      items(std::vector<MicroblogADItemInfo>{}) {
  for (const auto& item : list.items)
    items->emplace_back(item);
}

plat::Value MicroblogADList::dictionWithADList(const MicroblogADList& list) {
  plat::Value dictionary = plat::Value::dictionary();
  setText(dictionary, "name", list.name);
  setText(dictionary, "locale", list.locale);
  dictionary.set("is_default", static_cast<long long>(list.isDefault));
  dictionary.set("width", static_cast<long long>(list.width));
  dictionary.set("height", static_cast<long long>(list.height));
  dictionary.set("close_flag", static_cast<long long>(list.closeFlag));
  setText(dictionary, "cached_deadline", list.cacheEndTime);
  dictionary.set("time_interval", static_cast<long long>(list.playSpecTime));
  dictionary.set("is_close", static_cast<long long>(list.isClose));
  plat::Value items = plat::Value::array();
  // A list without items is still written with an empty array, so it reads back with an empty
  // vector instead of nothing. The two forms compare unequal, though hasItems is false for both.
  if (list.items)
    for (const auto& item : *list.items)
      items.push_back(MicroblogADItemInfo::dictionaryWithItemInfo(item));
  dictionary.set("items", std::move(items));
  return dictionary;
}

MicroblogADList MicroblogADList::adListWithDictionary(const plat::Value& dictionary) {
  MicroblogADList list;
  if (!dictionary.isDictionary()) return list;
  list.name = text(dictionary, "name");
  list.locale = text(dictionary, "locale");
  list.cacheEndTime = text(dictionary, "cached_deadline");
  list.isDefault = dictionary["is_default"].integerValue();
  list.height = dictionary["height"].integerValue();
  list.width = dictionary["width"].integerValue();
  list.closeFlag = dictionary["close_flag"].integerValue();
  list.playSpecTime = dictionary["time_interval"].integerValue();
  list.isClose = dictionary["is_close"].integerValue();
  // Only an array engages the optional; a missing "items" or one of another type leaves it empty.
  // An element that is not a dictionary still adds a default item, so the count is kept.
  if (dictionary["items"].isArray()) {
    list.items.emplace();
    for (const auto& item : dictionary["items"].arrayItems())
      list.items->push_back(MicroblogADItemInfo::itemInfoWithDictionary(item));
  }
  return list;
}
