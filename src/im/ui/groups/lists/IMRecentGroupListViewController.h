#pragma once
// The recent group chats, the first child of the my-groups page: one row per group of the view
// model's list (the groups with a group chat in the conversation list, in its order), the search
// bar as the table header, and an empty view behind the rows while the list is empty. A row opens
// the group chat, an avatar the group chat settings page. The list starts empty and fills when
// the first rebuild publishes.

#include <memory>

#include "im/ui/groups/lists/IMRecentGroupListCellHandler.h"
#include "im/ui/groups/lists/IMRecentGroupListSearchComponent.h"
#include "im/ui/groups/lists/IMRecentGroupListViewModel.h"
#include "im/ui/shell/NoResultView.h"
#include "platform/ui/KeyValueObservationController.h"
#include "platform/ui/SearchDisplayController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class IMRecentGroupListViewController : public plat::ViewController,
                                        public plat::TableViewDataSource,
                                        public plat::TableViewDelegate {
 public:
  static constexpr const char* kPageName = "IMRecentGroupListViewController";

  // Loads the view (the whole set-up and the first rebuild request), then gives it the frame.
  static std::shared_ptr<IMRecentGroupListViewController> initWithFrame(plat::Rect frame);
  ~IMRecentGroupListViewController() override;
  std::string className() const override { return "IMRecentGroupListViewController"; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  const std::shared_ptr<IMRecentGroupListSearchComponent>& searchComponent() const {
    return searchComponent_;
  }
  const plat::SearchDisplayControllerPtr& searchController() const { return searchController_; }
  void setSearchController(const plat::SearchDisplayControllerPtr& searchController);
  const std::shared_ptr<IMRecentGroupListViewModel>& viewModel() const { return viewModel_; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  IMRecentGroupListCellHandler* cellHandler() const { return cellHandler_.get(); }
  const std::shared_ptr<NoResultView>& emptyView() const { return emptyView_; }

  bool shouldAutorotate() const override { return false; }

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

 private:
  plat::Value rowData(long row) const;
  void openSettings(const IMSGroup& group);

  std::shared_ptr<IMRecentGroupListSearchComponent> searchComponent_;
  plat::SearchDisplayControllerPtr searchController_;
  std::shared_ptr<IMRecentGroupListViewModel> viewModel_;
  std::shared_ptr<plat::TableView> tableView_;
  std::unique_ptr<IMRecentGroupListCellHandler> cellHandler_;
  std::shared_ptr<NoResultView> emptyView_;
  plat::KeyValueObservationController observation_;
};
