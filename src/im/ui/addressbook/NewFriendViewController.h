#pragma once
// The friend requests others sent to the signed-in user (the first 500 the SDK holds), each
// accepted or refused in place. The SDK keeps a declined request in its pending list, so the page
// remembers whom it refused for its lifetime: a rebuild after a new-request notice shows those
// requests as refused, not pending again. Main thread only.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "im/sdk/core/manager/IMSObserver.h"
#include "im/ui/addressbook/NewFriendCell.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class NewFriendViewController : public plat::ViewController,
                                public plat::TableViewDataSource,
                                public plat::TableViewDelegate,
                                public NewFriendCellDelegate,
                                public IMSObserver {
 public:
  static constexpr std::uint32_t kPageSize = 500;
  static constexpr double kRowHeight = 60;

  static std::shared_ptr<NewFriendViewController> create();
  NewFriendViewController() = default;
  std::string className() const override { return "NewFriendViewController"; }

  void viewDidLoad() override;
  bool shouldAutorotate() const override { return false; }

  void requestFriendList();
  void onFriendRequested() { requestFriendList(); }
  void acceptFriendRequest(const std::shared_ptr<NewFriendModel>& model) override;
  void refuseFriendRequest(const std::shared_ptr<NewFriendModel>& model) override;
  void onMessageReceived(const Message& message) override;

  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::vector<std::shared_ptr<NewFriendModel>>& friendList() const { return friendList_; }

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  bool canEditRow(plat::TableView&, plat::IndexPath) override { return false; }

 private:
  void decide(const std::shared_ptr<NewFriendModel>& model, bool accept);
  std::shared_ptr<NewFriendViewController> self();

  std::shared_ptr<plat::TableView> tableView_;
  std::vector<std::shared_ptr<NewFriendModel>> friendList_;
  std::set<std::string> refusedUris_;
};
