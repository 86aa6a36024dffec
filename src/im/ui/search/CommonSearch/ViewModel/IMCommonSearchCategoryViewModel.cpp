/*
 * Builds the fixed list of search category rows and passes the typed keyword on to them. The
 * constructor gives each row its type, icon name and localized title, and searchWithKeyword later
 * updates the same rows in place. Each setter makes its assignment inside changeValueForKey, under
 * the key name that classKeys also lists, so the two sets of strings must stay in step.
 */
#include "im/ui/search/CommonSearch/ViewModel/IMCommonSearchCategoryViewModel.h"

#include "im/ui/shell/IMBundleManager.h"

const plat::KeyTable& IMCommonSearchCategoryCellViewModel::classKeys() {
  using M = IMCommonSearchCategoryCellViewModel;
  // Built once, on the first call, and linked to the base class's table by pointer. Writes by key
  // go through the public setters, so they take the same changeValueForKey path as direct calls.
  static const plat::KeyTable table =
      plat::KeyTable(&plat::KeyValueObject::classKeys())
          .add<M>(
              "type", [](const M& m) { return plat::Value(static_cast<long long>(m.type())); },
              [](M& m, const plat::Value& v) { m.setType(v.longLongValue()); })
          .add<M>(
              "categoryAvartarName", [](const M& m) { return plat::Value(m.categoryAvartarName()); },
              [](M& m, const plat::Value& v) { m.setCategoryAvartarName(v.stringValue()); })
          .add<M>(
              "categoryName", [](const M& m) { return plat::Value(m.categoryName()); },
              [](M& m, const plat::Value& v) { m.setCategoryName(v.stringValue()); })
          .add<M>(
              "searchText", [](const M& m) { return plat::Value(m.searchText()); },
              [](M& m, const plat::Value& v) { m.setSearchText(v.stringValue()); });
  return table;
}

void IMCommonSearchCategoryCellViewModel::setType(std::int64_t type) {
  changeValueForKey("type", [&] { type_ = type; });
}

void IMCommonSearchCategoryCellViewModel::setCategoryAvartarName(std::string name) {
  changeValueForKey("categoryAvartarName", [&] { categoryAvartarName_ = std::move(name); });
}

void IMCommonSearchCategoryCellViewModel::setCategoryName(std::string name) {
  changeValueForKey("categoryName", [&] { categoryName_ = std::move(name); });
}

void IMCommonSearchCategoryCellViewModel::setSearchText(std::string text) {
  changeValueForKey("searchText", [&] { searchText_ = std::move(text); });
}

IMCommonSearchCategoryViewModel::IMCommonSearchCategoryViewModel() {
  struct Category {
    std::int64_t type;
    const char* titleKey;
    const char* icon;
  };
  static constexpr Category kCategories[] = {
      {IMCommonSearchCategoryCellViewModel::kPeople, "CommonSearch_Category_Find_Person_Title",
       "chat_search_icon_man.png"},
      {IMCommonSearchCategoryCellViewModel::kGroups, "CommonSearch_Category_Find_Group_Title",
       "chat_search_icon_group.png"},
      {IMCommonSearchCategoryCellViewModel::kPublicAccounts, "CommonSearch_Category_Find_PublicAccount_Title",
       "chat_search_icon_public.png"},
  };
  // The order of the table is the order of the rows: people at index 0, groups at 1, public
  // accounts at 2. Titles are looked up here once, so a row keeps its text until setCategoryName
  // is called.
  for (const auto& category : kCategories) {
    auto row = std::make_shared<IMCommonSearchCategoryCellViewModel>();
    row->setType(category.type);
    row->setCategoryAvartarName(category.icon);
    row->setCategoryName(IMBundleManager::localizedText(category.titleKey));
    subViewModels_.push_back(std::move(row));
  }
}

// The row objects are kept, not rebuilt, so whoever already holds one sees the new text. An empty
// keyword clears it.
void IMCommonSearchCategoryViewModel::searchWithKeyword(const std::string& keyword) {
  for (const auto& row : subViewModels_)
    row->setSearchText(keyword);
}
