/*
 * Builds the menu's three rows and routes their taps. A static table ties each row index to an
 * icon and a jump method, and dataArray_ holds the titles in the same order. viewDidLoad starts
 * the unread poll and subscribes to its updates before it builds any view. An update comes back
 * through handleTotalUnreadChange, which stores the total and reloads the table so that cellForRow
 * redraws the badge. Every jump sets isNextNavHidden_ before it calls push, and viewWillDisappear
 * passes that flag on to decide about the navigation bar.
 */
#include "social/forum/sections/SectionListRightSideViewController.h"

#include <cstdlib>

#include "foundation/categories/ZXUImageHelper.h"
#include "platform/app/Device.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumComponentSettings.h"
#include "social/forum/common/ForumScreenFactory.h"
#include "social/forum/messagebox/MyMessageBoxService.h"
#include "social/forum/sections/ForumNavigationBarRules.h"
#include "social/forum/sections/SectionListRightCell.h"

namespace {

// Keeps a row's icon and its tap action together, so that cellForRow and didSelectRow read the
// same entry for an index.
struct Row {
  const char* icon;
  void (SectionListRightSideViewController::*jump)();
};
// The order is shared: dataArray_ must list its titles in it, and cellForRow puts the badge on
// index 2, the message box. A further row also needs a higher numberOfRows, which is a literal.
constexpr Row kRows[] = {
    {"topnav_search_normal.png", &SectionListRightSideViewController::jumpToSearchSection},
    {"topnav_homepage.png", &SectionListRightSideViewController::jumpToMySectionAndPost},
    {"messagebox_tag.png", &SectionListRightSideViewController::jumpToMyMessageBox},
};

}  // namespace

SectionListRightSideViewController::~SectionListRightSideViewController() {
  if (tableView_) {
    tableView_->setDataSource(std::weak_ptr<plat::TableViewDataSource>());
    tableView_->setDelegate(std::weak_ptr<plat::TableViewDelegate>());
  }
  // The poll is started in viewDidLoad, so a menu whose view was never loaded has started nothing
  // and must not stop it.
  if (isViewLoaded()) MyMessageBoxService::instance()->stopCheckUnreadCountFromDrawer();
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

// 99 gives "99" and 100 gives "99+". The empty text for zero is what setBadgeText takes as "hide",
// so a total that falls back to 0 clears the badge.
std::string SectionListRightSideViewController::badgeText(std::uint64_t unread) {
  if (unread == 0) return "";
  if (unread < 100) return std::to_string(unread);
  return "99+";
}

void SectionListRightSideViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  const auto navigation = navigationController();
  // Read once, before this menu's viewWillAppear asks for the bar to be hidden. Without a
  // navigation controller it stays false.
  isBeforeNavHidden_ = navigation && navigation->isNavigationBarHidden();
  isNextNavHidden_ = true;
  dataArray_ = {ForumComponentHelper::localizedString(kFirstTitleKey),
                ForumComponentHelper::localizedString(kSecondTitleKey),
                ForumComponentHelper::localizedString(kThirdTitleKey)};
  unreadCount_ = 0;
  MyMessageBoxService::instance()->startCheckUnreadCount();
  const auto self = plat::shared(this);
  // The observer's closure holds only a weak pointer, so the subscription does not keep the menu
  // alive, and a notification that comes too late does nothing.
  std::weak_ptr<SectionListRightSideViewController> weak = self;
  plat::NotificationCenter::defaultCenter()->addObserver(
      self, MyMessageBoxService::kAllUnreadMessageBoxNumUpdated, [weak](const plat::Notification&) {
        if (const auto menu = weak.lock()) menu->handleTotalUnreadChange();
      });

  const double W = view()->frame().width();
  const double H = view()->frame().height();
  // Space kept for the tab bar, or 0 when the page hides it. With H = 667 and the bar showing, the
  // background is 618 high.
  const double B = hidesBottomBarWhenPushed() ? 0 : kTabBarHeight;
  backgroundImageView_ = std::make_shared<plat::ImageView>(plat::Rect{0, 0, W, H - B});
  backgroundImageView_->setImage(ForumComponentHelper::imageNamed("UserInfo_BackImage.png"));
  backgroundImageView_->setUserInteractionEnabled(true);
  view()->addSubview(backgroundImageView_);

  // The table ends 80 points above the bottom area. With H = 667 and B = 49 it is 488 high from y
  // = 50, so it ends at 538 and leaves room for the footer.
  tableView_ = std::make_shared<plat::TableView>(plat::Rect{30, 50, W - 30, H - 130 - B},
                                                 plat::TableView::Style::Plain);
  tableView_->setScrollEnabled(false);
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  tableView_->setBackgroundColor(plat::Color::clearColor());
  tableView_->setAutoresizingMask(plat::kFlexibleSize);
  tableView_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(self));
  tableView_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(self));
  // atof reads the leading number, so "10.3.1" becomes 10.3 and compares correctly with 7, which a
  // text comparison would not. From 7 on, the system may shift scroll content and extend views
  // under the bars, which would upset the fixed frames used here.
  if (std::atof(plat::Device::current(&plat::DeviceFacts::systemVersion).c_str()) >= 7) {
    setAutomaticallyAdjustsScrollViewInsets(false);
    setEdgesForExtendedLayout(kRectEdgeNone);
  }
  backgroundImageView_->addSubview(tableView_);

  // Comes last because buildFooter places itself by the table's frame. The setting is read only at
  // this point, so a later change does not add or remove the button.
  if (ForumComponentSettings::current().ForumSectionCreateButtonShow) buildFooter();
}

void SectionListRightSideViewController::buildFooter() {
  const double W = view()->frame().width();
  const double H = view()->frame().height();
  const double tableBottom = tableView_->frame().maxY();
  // Fills the gap between table and tab bar: with H = 667 and a table ending at 538, the height is
  // 667 - 538 - 49 = 80.
  footerView_ =
      std::make_shared<plat::View>(plat::Rect{30, tableBottom, W - 30, H - tableBottom - kTabBarHeight});
  const double fw = footerView_->frame().width();
  const double fh = footerView_->frame().height();
  createButton_ = std::make_shared<plat::Button>(plat::Rect{40, (fh - 30) / 2, fw - 80, 35});
  createButton_->setBackgroundColor(plat::Color::clearColor());
  createButton_->setImage(
      zxu_reSizeImage(ForumComponentHelper::imageNamed("create_section_tag.png"), {20, 20}));
  // The right inset on the image and the left inset on the title push the two apart, leaving a gap
  // between icon and text.
  createButton_->setImageEdgeInsets({0, 0, 0, 10});
  createButton_->setTitleEdgeInsets({0, 10, 0, 0});
  createButton_->setTitle(ForumComponentHelper::localizedString(kCreateTitleKey));
  createButton_->titleLabel()->setFont(plat::Font::systemFont(16));
  // A key that yields no colour leaves the button's default title colour in place.
  if (const auto color = ForumComponentHelper::colorWithKey("forum_commonbutton_title_color"))
    createButton_->setTitleColor(*color);
  createButton_->setBackgroundImage(ForumComponentHelper::imageNamed("uphand_apply.png"));
  // The menu owns the button and the button owns this closure, so a strong pointer here would form
  // a cycle and the destructor would never run.
  std::weak_ptr<SectionListRightSideViewController> weak = plat::shared(this);
  createButton_->addTarget(
      [weak](plat::Control& sender) {
        if (const auto menu = weak.lock()) menu->onclickCreateButton(sender);
      },
      plat::kTouchUpInside);
  footerView_->addSubview(createButton_);
  view()->addSubview(footerView_);
}

void SectionListRightSideViewController::viewWillAppear(bool animated) {
  plat::ViewController::viewWillAppear(animated);
  forum_nav::hideBarOnAppear(*this, isBeforeNavHidden_, isNextNavHidden_);
}

void SectionListRightSideViewController::viewDidAppear(bool animated) {
  plat::ViewController::viewDidAppear(animated);
  // A jump to a page that shows the bar lowers the flag for that one departure. Resetting it here,
  // and not in viewWillAppear, lets hideBarOnAppear still see the value from the last jump.
  isNextNavHidden_ = true;
}

void SectionListRightSideViewController::viewWillDisappear(bool animated) {
  plat::ViewController::viewWillDisappear(animated);
  forum_nav::restoreBarOnDisappear(*this, isBeforeNavHidden_, isNextNavHidden_);
}

long SectionListRightSideViewController::numberOfRows(plat::TableView&, long) {
  return 3;
}

std::optional<double> SectionListRightSideViewController::heightForRow(plat::TableView&, plat::IndexPath) {
  return kRowHeight;
}

plat::TableViewCellPtr SectionListRightSideViewController::cellForRow(plat::TableView& table,
                                                                      plat::IndexPath indexPath) {
  // The cast gives null both when no cell is waiting for reuse and when the cell is of another
  // type, and either way a new one is made.
  auto cell = std::dynamic_pointer_cast<SectionListRightCell>(table.dequeueReusableCell(kCellIdentifier));
  if (!cell) cell = SectionListRightCell::create(kCellIdentifier);
  // A negative row turns into a huge unsigned number, so the single bound check below covers both
  // ends.
  const auto row = std::size_t(indexPath.row);
  if (row >= std::size(kRows)) return cell;
  cell->tagImageView()->setImage(ForumComponentHelper::imageNamed(kRows[row].icon));
  cell->titleLable()->setText(row < dataArray_.size() ? dataArray_[row] : std::string());
  // The width must fit the new text before the layout pass, because the badge is placed beside the
  // title.
  auto title = cell->titleLable()->frame();
  title.size.width = cell->titleLable()->sizeThatFits({0, 0}).width;
  cell->titleLable()->setFrame(title);
  // The other rows pass an empty text on purpose: a reused cell may still carry the message box's
  // badge.
  cell->setBadgeText(row == 2 ? badgeText(unreadCount_) : std::string());
  cell->setNeedsLayout();
  return cell;
}

void SectionListRightSideViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  const auto row = std::size_t(indexPath.row);
  if (row < std::size(kRows)) (this->*kRows[row].jump)();
}

// Does nothing without a navigation controller or when the factory returns no page. The
// isBeforeNavHidden key is present only when true, so the search page gets an empty dictionary.
void SectionListRightSideViewController::push(const char* className, bool beforeNavHidden) {
  const auto navigation = navigationController();
  if (!navigation) return;
  auto page = ForumScreenFactory::create(
      className,
      beforeNavHidden ? plat::Value::dictionary({{"isBeforeNavHidden", true}}) : plat::Value::dictionary());
  if (!page) return;
  // Set before the push, since the navigation controller looks at it while pushing.
  page->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(page, true);
}

void SectionListRightSideViewController::jumpToSearchSection() {
  // Set before push, because the push leads to viewWillDisappear, which reads the flag.
  isNextNavHidden_ = true;
  push(kSearchClassName, false);
}

void SectionListRightSideViewController::jumpToMySectionAndPost() {
  isNextNavHidden_ = false;
  push(kMySectionAndPostClassName, true);
}

void SectionListRightSideViewController::jumpToMyMessageBox() {
  isNextNavHidden_ = false;
  push(kMessageBoxClassName, true);
}

void SectionListRightSideViewController::onclickCreateButton(plat::Control&) {
  isNextNavHidden_ = false;
  push(kCreateClassName, true);
}

// The total is read from the service, not from the notification. The observer is registered before
// the table exists, so an early update only stores the count, and the table shows it when it first
// loads.
void SectionListRightSideViewController::handleTotalUnreadChange() {
  unreadCount_ = MyMessageBoxService::instance()->getUnreadTotalNum();
  if (tableView_) tableView_->reloadData();
}

// Touches are off while the drawer slides, so no row can push a page halfway through. Each "will"
// call relies on its "did" call to turn them on again.
void SectionListRightSideViewController::drawerControllerWillOpen(BXWDrawerController&) {
  view()->setUserInteractionEnabled(false);
}
void SectionListRightSideViewController::drawerControllerDidOpen(BXWDrawerController&) {
  view()->setUserInteractionEnabled(true);
}
void SectionListRightSideViewController::drawerControllerWillClose(BXWDrawerController&) {
  view()->setUserInteractionEnabled(false);
}
void SectionListRightSideViewController::drawerControllerDidClose(BXWDrawerController&) {
  view()->setUserInteractionEnabled(true);
}
