#pragma once
// The settings page: a grouped table with one row "退出登录"; tapping it asks in an action sheet
// and, on "退出", opens the user centre's sign-out page.

#include <memory>
#include <string>

#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class KQPSettingViewController : public plat::ViewController,
                                 public plat::TableViewDataSource,
                                 public plat::TableViewDelegate {
 public:
  static constexpr const char* kLogoutUrl = "cmp://com.jw.vqj.uc_component/logout";
  static constexpr const char* kCellIdentifier = "SettingCell";
  static constexpr const char* kSheetTitle = "退出后不会删除任何数据，下次登录依然可以使用本帐号。";

  // The table holds this page as its data source and delegate weakly: they lapse with the page,
  // so there is nothing to clear at teardown.
  std::string className() const override { return "KQPSettingViewController"; }
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;

  long numberOfSections(plat::TableView&) override { return 1; }
  long numberOfRows(plat::TableView&, long) override { return 1; }
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  const std::shared_ptr<plat::TableView>& settingTableView() const { return settingTableView_; }

 private:
  std::shared_ptr<plat::TableView> settingTableView_;
};
