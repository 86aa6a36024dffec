/*
 * Declares the blacklist screen, which is its table's data source and delegate, the receiver of
 * head clicks and an observer of the messaging SDK, all in one object. The table callbacks and the
 * SDK notices therefore work on the same members. A change of the blacklist is answered by running
 * initData again, not by patching single rows.
 */
#pragma once
// The signed-in user's blacklist: a tap opens the chat with the user, a swipe-delete removes the
// user from the blacklist at once (no further confirmation). Reloads on the SDK's blacklist
// notices. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "im/sdk/core/manager/IMSObserver.h"
#include "im/ui/groups/UserCell.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

// Declared by name alone because this header holds just a shared pointer to the view. Code that
// creates the view or calls into it has to include its own header.
class NoResultView;

class BlackFriendListViewController : public plat::ViewController,
                                      public plat::TableViewDataSource,
                                      public plat::TableViewDelegate,
                                      public UserHeadClickDelegate,
                                      public IMSObserver {
 public:
  static constexpr double kRowHeight = 57;

  static std::shared_ptr<BlackFriendListViewController> create();
  BlackFriendListViewController() = default;
  ~BlackFriendListViewController() override;
  std::string className() const override { return "BlackFriendListViewController"; }

  void viewDidLoad() override;
  bool shouldAutorotate() const override { return false; }

  void initData();
  void showEmptyView();
  // The notice brings no detail about who was added or removed, so the list is loaded again as a
  // whole. initData can therefore run many times in the life of one page.
  void onBlackListChange() { initData(); }
  void onMessageReceived(const Message& message) override;

  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  // Returns a reference to the live vector, not a snapshot. A caller that needs the entries beyond
  // the next change of the list should copy them.
  const std::vector<std::string>& dataSource() const { return dataSource_; }
  const std::shared_ptr<NoResultView>& emptyView() const { return emptyView_; }

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  plat::TableViewCell::EditingStyle editingStyleForRow(plat::TableView& table,
                                                       plat::IndexPath indexPath) override;
  std::string titleForDeleteConfirmation(plat::TableView& table, plat::IndexPath indexPath) override;
  void commitEditingStyle(plat::TableView& table, plat::TableViewCell::EditingStyle style,
                          plat::IndexPath indexPath) override;

 private:
  std::shared_ptr<BlackFriendListViewController> self();

  // Null until the view has been set up, so tableView() can return a null pointer on a page that
  // has not been displayed.
  std::shared_ptr<plat::TableView> tableView_;
  std::vector<std::string> dataSource_;
  std::shared_ptr<NoResultView> emptyView_;
};
