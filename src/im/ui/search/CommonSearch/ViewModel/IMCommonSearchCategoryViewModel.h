#pragma once
// The rows of the search category chooser: find people, find groups, find public accounts, each
// showing the keyword typed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/KeyValueObserving.h"

class IMCommonSearchCategoryCellViewModel : public plat::KeyValueObject {
 public:
  // Values of `type`.
  static constexpr std::int64_t kPeople = 0;
  static constexpr std::int64_t kGroups = 1;
  static constexpr std::int64_t kPublicAccounts = 2;

  std::string className() const override { return "IMCommonSearchCategoryCellViewModel"; }
  // Observable keys "type", "categoryAvartarName", "categoryName", "searchText".
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }

  std::int64_t type() const { return type_; }
  void setType(std::int64_t type);
  const std::string& categoryAvartarName() const { return categoryAvartarName_; }
  void setCategoryAvartarName(std::string name);
  const std::string& categoryName() const { return categoryName_; }
  void setCategoryName(std::string name);
  const std::string& searchText() const { return searchText_; }
  void setSearchText(std::string text);

 private:
  std::int64_t type_ = kPeople;
  std::string categoryAvartarName_;
  std::string categoryName_;
  std::string searchText_;
};

class IMCommonSearchCategoryViewModel {
 public:
  // The three categories, keyword empty.
  IMCommonSearchCategoryViewModel();

  const std::vector<std::shared_ptr<IMCommonSearchCategoryCellViewModel>>& subViewModels() const {
    return subViewModels_;
  }
  // Every row shows the keyword.
  void searchWithKeyword(const std::string& keyword);

 private:
  std::vector<std::shared_ptr<IMCommonSearchCategoryCellViewModel>> subViewModels_;
};
