/*
 * Converts the square page's configuration to and from the dictionary that is stored. Both
 * directions use the same key names, so a key changed on one side must change on the other or its
 * value is lost on the next read.
 */
#include "social/microblog/common/MicroblogSquareCategoryList.h"

namespace {

// A key that is missing or does not hold a string reads as empty text, so one damaged field does
// not reject the whole list.
std::string text(const plat::Value& dictionary, const char* key) {
  const std::string* value = dictionary[key].asString();
  return value ? *value : std::string();
}

}  // namespace

plat::Value MicroblogSquareCategoryList::dictionaryWith(const MicroblogSquareCategoryList& list) {
  // The categories are written as an array whatever the field holds; a value of another type
  // becomes an empty array.
  return plat::Value::dictionary(
      {{"page_name", list.pageName},
       {"page_title", list.pageTitle},
       {"locale", list.locale},
       {"desc", list.desc},
       {"create_at", list.createAt},
       {"update_at", list.updateAt},
       {"categories", list.categoryArray.isArray() ? list.categoryArray : plat::Value::array()}});
}

std::optional<MicroblogSquareCategoryList> MicroblogSquareCategoryList::categoryListWithDic(
    const plat::Value& dictionary) {
  if (!dictionary.isDictionary()) return std::nullopt;
  MicroblogSquareCategoryList list;
  list.pageName = text(dictionary, "page_name");
  list.pageTitle = text(dictionary, "page_title");
  list.locale = text(dictionary, "locale");
  list.desc = text(dictionary, "desc");
  list.createAt = text(dictionary, "create_at");
  list.updateAt = text(dictionary, "update_at");
  // Otherwise the member keeps its default, an empty array.
  if (dictionary["categories"].isArray()) list.categoryArray = dictionary["categories"];
  return list;
}
