#pragma once
// Filters the recent group list by a keyword on the serial "IMRecentGroupListSearchViewModelTaskQueue":
// a group matches by its lower-cased name, its number in decimal, then its stored pinyin spellings
// (see groupMatchesKeyword). Results publish on the main queue in request order (observable key
// "searchResultArray"); an empty keyword finds nothing. Every new list of the data source runs
// the last keyword again.

#include <memory>
#include <optional>
#include <string>

#include "im/ui/groups/lists/IMRecentGroupListDataSource.h"
#include "platform/ui/KeyValueObservationController.h"

class IMRecentGroupListSearchViewModel : public plat::KeyValueObject {
 public:
  static constexpr const char* kTaskQueueLabel = "IMRecentGroupListSearchViewModelTaskQueue";
  static constexpr const char* kSearchResultArrayKey = "searchResultArray";

  static std::shared_ptr<IMRecentGroupListSearchViewModel> initWithDataSource(
      const std::shared_ptr<IMRecentGroupListDataSource>& dataSource);
  IMRecentGroupListSearchViewModel();
  std::string className() const override { return "IMRecentGroupListSearchViewModel"; }
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }

  void searchWithKeyword(const std::string& keyword);
  const IMSGroupList& searchResultArray() const { return searchResultArray_; }
  // Nothing until the first search.
  const std::optional<std::string>& currentSearchText() const { return currentSearchText_; }
  const std::shared_ptr<IMRecentGroupListDataSource>& dataSource() const { return dataSource_; }

 private:
  std::shared_ptr<plat::DispatchQueue> taskQueue_;
  std::shared_ptr<IMRecentGroupListDataSource> dataSource_;
  IMSGroupList searchResultArray_ = std::make_shared<const std::vector<IMSGroup>>();
  std::optional<std::string> currentSearchText_;
  plat::KeyValueObservationController observation_;
};
