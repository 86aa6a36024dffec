#pragma once
// The organisation contacts under the cloud-office address book: every user of the signed-in
// user's organisation, in the locale's alphabetical index, opening a chat on a tap. Loads at its
// first display and on each pull-to-refresh, off the main thread; only the newest load's result
// is applied, and a failed load keeps the rows shown and uncovers the failure view behind them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "im/ui/addressbook/FriendCell.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class NoResultView;

class ContactsViewController : public plat::ViewController,
                               public plat::TableViewDataSource,
                               public plat::TableViewDelegate {
 public:
  static std::shared_ptr<ContactsViewController> create(plat::Rect frame, double headerViewHeight);
  ContactsViewController() = default;
  std::string className() const override { return "ContactsViewController"; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool shouldAutorotate() const override { return false; }

  void requestData();

  const std::shared_ptr<plat::TableView>& friendTableView() const { return tableView_; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::vector<std::vector<friendCellModel>>& dataArray() const { return dataArray_; }
  const std::vector<std::string>& sectionTitleArray() const { return sectionTitleArray_; }
  const std::shared_ptr<NoResultView>& emptyView() const { return emptyView_; }
  const std::shared_ptr<plat::ActivityIndicatorView>& activity() const { return activity_; }
  double height() const { return height_; }

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<std::string> titleForHeader(plat::TableView& table, long section) override;
  std::vector<std::string> sectionIndexTitles(plat::TableView& table) override;
  long sectionForSectionIndexTitle(plat::TableView& table, const std::string& title, long index) override;
  bool canEditRow(plat::TableView&, plat::IndexPath) override { return false; }
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

 private:
  void loadFailed(std::uint64_t generation);
  void apply(std::uint64_t generation, std::vector<std::vector<friendCellModel>> sections,
             std::vector<std::string> titles);
  std::shared_ptr<ContactsViewController> self();

  plat::Rect frame_;
  double height_ = 0;
  std::shared_ptr<plat::TableView> tableView_;
  std::vector<std::vector<friendCellModel>> dataArray_;
  std::vector<std::string> sectionTitleArray_;
  std::shared_ptr<NoResultView> emptyView_;
  std::shared_ptr<plat::ActivityIndicatorView> activity_;
  std::uint64_t loadGeneration_ = 0;
  bool loaded_ = false;
};
