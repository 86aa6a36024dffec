#pragma once
// The settings page: a grouped table with one row "退出登录"; tapping it asks in an action sheet
// and, on "退出", opens the user centre's sign-out page.

#include <memory>

#include "container/seam/KQPUIKit.h"

class KQPSettingViewController : public kqpui::ViewController,
                                 public kqpui::TableViewDataSource,
                                 public kqpui::TableViewDelegate {
 public:
  static constexpr const char* kLogoutUrl = "cmp://com.jw.vqj.uc_component/logout";
  static constexpr const char* kCellIdentifier = "SettingCell";

  ~KQPSettingViewController() override;
  void viewDidLoad() override;

  long numberOfSectionsInTableView(kqpui::TableView&) override { return 1; }
  long tableViewNumberOfRowsInSection(kqpui::TableView&, long) override { return 1; }
  kqpui::TableViewCell tableViewCellForRowAtIndexPath(kqpui::TableView& table, long section,
                                                      long row) override;
  void tableViewDidSelectRowAtIndexPath(kqpui::TableView& table, long section, long row) override;

  const std::shared_ptr<kqpui::TableView>& settingTableView() const { return settingTableView_; }

 private:
  std::shared_ptr<kqpui::TableView> settingTableView_;
};
