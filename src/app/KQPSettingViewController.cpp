#include "app/KQPSettingViewController.h"

#include "container/KQPWendel.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Shared.h"
#include "platform/ui/Window.h"

void KQPSettingViewController::viewDidLoad() {
  setTitle("设置");
  const plat::Rect bounds = view()->bounds();
  settingTableView_ = std::make_shared<plat::TableView>(plat::Rect{{0, 0}, {bounds.width(), bounds.height()}},
                                                        plat::TableView::Style::Grouped);
  settingTableView_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  settingTableView_->setDataSource(plat::shared(this));
  settingTableView_->setDelegate(plat::shared(this));
  view()->addSubview(settingTableView_);
}

// The table fills the page, under the navigation bar: its content starts below the bar, as the
// phone's own adjustment of a page's scroll view does, so the row is not hidden behind it.
void KQPSettingViewController::viewWillLayoutSubviews() {
  if (!settingTableView_) return;
  double top = 0;
  if (auto navigation = navigationController(); navigation && !navigation->isNavigationBarHidden())
    top = navigation->navigationBar()->frame().maxY();
  plat::EdgeInsets insets = settingTableView_->contentInset();
  if (insets.top == top) return;
  const double shift = top - insets.top;
  insets.top = top;
  settingTableView_->setContentInset(insets);
  settingTableView_->setScrollIndicatorInsets(insets);
  const plat::Point offset = settingTableView_->contentOffset();
  settingTableView_->setContentOffset({offset.x, offset.y - shift});
}

plat::TableViewCellPtr KQPSettingViewController::cellForRow(plat::TableView& table, plat::IndexPath) {
  auto cell = table.dequeueReusableCell(kCellIdentifier);
  if (!cell)
    cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Subtitle, kCellIdentifier);
  cell->textLabel()->setText("退出登录");
  return cell;
}

void KQPSettingViewController::didSelectRow(plat::TableView&, plat::IndexPath indexPath) {
  if (indexPath.row != 0) return;
  plat::Window* window = view()->window();
  if (!window) return;
  auto sheet = std::make_shared<plat::ActionSheet>(kSheetTitle, "取消", "退出");
  std::weak_ptr<KQPSettingViewController> weakSelf = plat::shared(this);
  sheet->setHandler([weakSelf](plat::AlertView& alert, long index) {
    if (index != alert.destructiveButtonIndex()) return;
    // The page may have gone while the sheet was up: then there is nobody to sign out from.
    auto self = weakSelf.lock();
    if (!self) return;
    KQPWendel::instance()->goPage(plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(self)}}),
                                  kLogoutUrl);
  });
  sheet->showInView(plat::shared(static_cast<plat::View*>(window)));
}
