#pragma once
// The recent group list page's view model: it owns the data source and mirrors its list
// (observable key "recentGroupList", set on the main queue to the data source's snapshot).

#include <memory>

#include "im/ui/groups/lists/IMRecentGroupListDataSource.h"
#include "platform/ui/KeyValueObservationController.h"

class IMRecentGroupListSearchViewModel;

class IMRecentGroupListViewModel : public plat::KeyValueObject {
 public:
  static constexpr const char* kRecentGroupListKey = "recentGroupList";

  // Creates its data source and observes it.
  static std::shared_ptr<IMRecentGroupListViewModel> init();
  std::string className() const override { return "IMRecentGroupListViewModel"; }
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }

  const IMSGroupList& recentGroupList() const { return recentGroupList_; }
  const std::shared_ptr<IMRecentGroupListDataSource>& dataSource() const { return dataSource_; }
  void refreshRecentGroupList();
  // A new search view model over the same data source.
  std::shared_ptr<IMRecentGroupListSearchViewModel> getRecentGroupListSearchViewModel() const;

 private:
  std::shared_ptr<IMRecentGroupListDataSource> dataSource_;
  IMSGroupList recentGroupList_ = std::make_shared<const std::vector<IMSGroup>>();
  plat::KeyValueObservationController observation_;
};
