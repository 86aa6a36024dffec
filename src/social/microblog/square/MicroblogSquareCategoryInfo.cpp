/*
 * Turns configured square categories into the dictionary form a stored page holds, and reads them
 * back. listWithMeCategoryItemList sends each category through the converting constructor and then
 * dictionaryWithCategoryInfo; categoriesOf takes the same dictionaries back through
 * squareCategoryInfoWithDic.
 */
#include "social/microblog/square/MicroblogSquareCategoryInfo.h"

#include "social/me/sdk/MeModels.h"

MicroblogSquareCategoryInfo::MicroblogSquareCategoryInfo(const MeCategoryInfo& info)
    : squareCategoryName(info.meCategoryName),
      squareItemArray(std::vector<MicroblogSquareCategoryItemInfo>{}) {
  for (const auto& item : info.items) {
    // The own address is looked for anywhere in the text, so one with parameters after it is
    // skipped too. Testing before the entry is built also means a skipped entry raises no
    // container event.
    if (item.adressString.empty() || item.adressString.find(kOwnComponentAddress) != std::string::npos)
      continue;
    squareItemArray->emplace_back(item);
  }
}

plat::Value MicroblogSquareCategoryInfo::dictionaryWithCategoryInfo(const MicroblogSquareCategoryInfo& info) {
  plat::Value items = plat::Value::array();
  // A category with no array is written with an empty one, so after a round trip it holds an empty
  // array and no longer equals the original.
  if (info.squareItemArray)
    for (const auto& item : *info.squareItemArray)
      items.push_back(MicroblogSquareCategoryItemInfo::dictionaryWithItemInfo(item));
  return plat::Value::dictionary(
      {{"category_name", info.squareCategoryName}, {"item_array", std::move(items)}});
}

MicroblogSquareCategoryInfo MicroblogSquareCategoryInfo::squareCategoryInfoWithDic(
    const plat::Value& dictionary) {
  MicroblogSquareCategoryInfo info;
  if (!dictionary.isDictionary()) return info;
  if (dictionary["category_name"].isString())
    info.squareCategoryName = *dictionary["category_name"].asString();
  // Set before the entries are read, so a dictionary without entries still gives an empty array.
  info.squareItemArray.emplace();
  for (const auto& item : dictionary["item_array"].arrayItems())
    info.squareItemArray->push_back(MicroblogSquareCategoryItemInfo::itemInfoWithDic(item));
  return info;
}

MicroblogSquareCategoryList MicroblogSquareCategoryInfo::listWithMeCategoryItemList(
    const MeCategoryItemList& page) {
  MicroblogSquareCategoryList list;
  list.pageName = page.pageName;
  list.pageTitle = page.pageTitle;
  list.locale = page.locale;
  list.desc = page.desc;
  list.createAt = page.createAt;
  list.updateAt = page.updateAt;
  list.categoryArray = plat::Value::array();
  for (const auto& category : page.categoryArray)
    list.categoryArray.push_back(dictionaryWithCategoryInfo(MicroblogSquareCategoryInfo(category)));
  return list;
}

std::vector<MicroblogSquareCategoryInfo> MicroblogSquareCategoryInfo::categoriesOf(
    const MicroblogSquareCategoryList& list) {
  std::vector<MicroblogSquareCategoryInfo> categories;
  for (const auto& category : list.categoryArray.arrayItems())
    categories.push_back(squareCategoryInfoWithDic(category));
  return categories;
}
