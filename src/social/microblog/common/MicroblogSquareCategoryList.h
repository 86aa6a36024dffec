#pragma once
// The square page's configuration as the store keeps it: the page's names and times and its
// categories of entries, kept as their stored dictionaries (the square's entry models read and
// write them).

#include <optional>
#include <string>

#include "platform/base/Value.h"

struct MicroblogSquareCategoryList {
  std::string pageName;   // "page_name"
  std::string pageTitle;  // "page_title"
  std::string locale;
  std::string desc;
  std::string createAt;  // "create_at"
  std::string updateAt;  // "update_at"
  // The category dictionaries, each with its "items" of entry dictionaries.
  plat::Value categoryArray = plat::Value::array();  // "categories"

  // {"page_name", "page_title", "locale", "desc", "create_at", "update_at", "categories"}.
  static plat::Value dictionaryWith(const MicroblogSquareCategoryList& list);
  // Nothing for what is not a dictionary.
  static std::optional<MicroblogSquareCategoryList> categoryListWithDic(const plat::Value& dictionary);

  friend bool operator==(const MicroblogSquareCategoryList&, const MicroblogSquareCategoryList&) = default;
};
