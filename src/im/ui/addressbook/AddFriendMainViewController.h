/*
 * Declares a table cell with a separator view of its own and a page that implements the table's
 * data source and delegate interfaces itself. Because of that, row counts, heights, cells and taps
 * are all answered by the page object that also holds the search field, the button and the title
 * list. The public accessors give read access to those parts, and the fields behind them can be
 * changed by the class alone.
 */
#pragma once
// The add-friend page: a search over the signed-in user's organisation (one page of 50) that
// pushes the results, and three entries below it (find a group, create a group, add a public
// account). AddFriendMainTableViewCell lays out one entry. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "im/ui/groups/AddFriendBaseTableViewCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

class AddFriendMainTableViewCell : public AddFriendBaseTableViewCell {
 public:
  // A cell can be dequeued just under the identifier it was created with, so creating and
  // dequeuing must use this same constant.
  static constexpr const char* kReuseIdentifier = "AddFriendMainTableViewCell";
  using AddFriendBaseTableViewCell::AddFriendBaseTableViewCell;
  std::string className() const override { return "AddFriendMainTableViewCell"; }
  void initSubViews() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<plat::View> line_;
};

class AddFriendMainViewController : public plat::ViewController,
                                    public plat::TableViewDataSource,
                                    public plat::TableViewDelegate {
 public:
  // Has the type of the size argument of AddressBookSDK::searchOrganizationUsers, so it passes
  // there without conversion.
  static constexpr std::int64_t kSearchSize = 50;

  // The constructor takes no uri and the class declares no setter, so this is where a caller hands
  // one in.
  static std::shared_ptr<AddFriendMainViewController> create(std::string uri = "");
  AddFriendMainViewController() = default;
  std::string className() const override { return "AddFriendMainViewController"; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool shouldAutorotate() const override { return false; }

  void beginSearchFriend();
  void hiddenKeyBoard();

  // These accessors return references to the fields: a view pointer is null until the page has
  // assigned it, and the reference must not outlive the page.
  const std::shared_ptr<plat::TextField>& searchStringField() const { return searchStringField_; }
  const std::shared_ptr<plat::Button>& searchButton() const { return searchButton_; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::vector<std::string>& titleArray() const { return titleArray_; }
  const std::string& uri() const { return uri_; }

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  bool canEditRow(plat::TableView&, plat::IndexPath) override { return false; }
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

 private:
  // The result owns the page, so a callback that stores it keeps the page alive.
  std::shared_ptr<AddFriendMainViewController> self();

  std::string uri_;
  std::shared_ptr<plat::TextField> searchStringField_;
  std::shared_ptr<plat::Button> searchButton_;
  plat::ProgressHUDPtr processHUB_;
  std::shared_ptr<plat::TableView> tableView_;
  std::vector<std::string> imageNameArray_;
  std::vector<std::string> titleArray_;
};
