#include "app/KQPSettingViewController.h"

#include "container/KQPWendel.h"

KQPSettingViewController::~KQPSettingViewController() {
  if (settingTableView_) {
    settingTableView_->dataSource.reset();
    settingTableView_->delegate.reset();
  }
}

void KQPSettingViewController::viewDidLoad() {
  setTitle("设置");
  const auto bounds = view()->frame;
  settingTableView_ = std::make_shared<kqpui::TableView>(kqpui::Rect{0, 0, bounds.width, bounds.height},
                                                         kqpui::TableView::Style::Grouped);
  settingTableView_->autoresizingMask = kqpui::FlexibleWidth | kqpui::FlexibleHeight;
  const auto self = std::static_pointer_cast<KQPSettingViewController>(shared_from_this());
  settingTableView_->dataSource = self;
  settingTableView_->delegate = self;
  view()->addSubview(settingTableView_);
}

kqpui::TableViewCell KQPSettingViewController::tableViewCellForRowAtIndexPath(kqpui::TableView&, long, long) {
  return {kCellIdentifier, kqpui::TableViewCell::Style::Subtitle, "退出登录"};
}

void KQPSettingViewController::tableViewDidSelectRowAtIndexPath(kqpui::TableView&, long, long row) {
  if (row != 0) return;
  auto sheet = std::make_shared<kqpui::AlertController>(
      "退出后不会删除任何数据，下次登录依然可以使用本帐号。", "", kqpui::AlertController::Style::ActionSheet);
  std::weak_ptr<KQPSettingViewController> weakSelf =
      std::static_pointer_cast<KQPSettingViewController>(shared_from_this());
  sheet->actions.push_back({"退出", kqpui::AlertController::ActionStyle::Destructive, [weakSelf] {
                              // The page may have gone while the sheet was up: then there is
                              // nobody to sign out from.
                              auto self = weakSelf.lock();
                              if (!self) return;
                              KQPWendel::instance()->goPage(
                                  plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(self)}}),
                                  kLogoutUrl);
                            }});
  sheet->actions.push_back({"取消", kqpui::AlertController::ActionStyle::Cancel, nullptr});
  presentViewController(sheet, true);
}
