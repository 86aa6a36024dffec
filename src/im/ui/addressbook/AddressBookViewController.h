#pragma once
// The address-book home (the IM component's page "contact"): the common search bar, one row of
// entry buttons (friends, organisation, groups, public accounts, as the component's properties
// allow) and, with friend features on, the embedded friends list below them. "+" opens the IM
// pop-up menu. Built once when the view loads; main thread only.

#include <memory>
#include <string>
#include <vector>

#include "im/ui/recent/IMPopUpMenuView.h"
#include "im/ui/recent/RecentHeadToolView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class CommonSearchComponent;
class FriendViewController;

class AddressBookViewController : public plat::ViewController,
                                  public plat::TableViewDataSource,
                                  public plat::TableViewDelegate {
 public:
  static constexpr double kHeadRowHeight = 85;
  static constexpr double kHeadTableHeight = 44 + kHeadRowHeight;

  static std::shared_ptr<AddressBookViewController> create();
  AddressBookViewController() = default;
  std::string className() const override { return "AddressBookViewController"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool shouldAutorotate() const override { return false; }

  void onCreateGroup();

  const std::shared_ptr<plat::View>& addrBookPanel() const { return addrBookPanel_; }
  const std::shared_ptr<FriendViewController>& friendListViewController() const { return friendList_; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<plat::TableView>& headTableView() const { return headTable_; }
  const std::shared_ptr<CommonSearchComponent>& searchComponent() const { return searchComponent_; }
  const std::shared_ptr<IMPopUpMenuView>& popUpMenuView() const { return popUpMenuView_; }
  // The entry buttons in their order.
  const std::vector<std::shared_ptr<RecentHeadToolView>>& entryButtons() const { return entryButtons_; }

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;

 private:
  void buildEntryButtons(plat::View& row);
  std::shared_ptr<AddressBookViewController> self();

  std::shared_ptr<plat::View> addrBookPanel_;
  std::shared_ptr<FriendViewController> friendList_;
  std::shared_ptr<plat::TableView> tableView_;
  std::shared_ptr<plat::TableView> headTable_;
  plat::TableViewCellPtr headCell_;
  std::shared_ptr<CommonSearchComponent> searchComponent_;
  std::shared_ptr<IMPopUpMenuView> popUpMenuView_;
  std::vector<std::shared_ptr<RecentHeadToolView>> entryButtons_;
};
