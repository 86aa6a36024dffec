/*
 * Assembles a page out of a contacts child controller whose table carries this page's own header:
 * search bar, category rows and a caption strip. viewDidLoad() does all the building, and its
 * order matters, since the categories fix the header height, the contacts controller is created
 * with that height, and the search component needs the contacts controller. Afterwards the
 * category table asks this object for its rows. A tap goes either through the container by address
 * or to a controller made by the row's entry.
 */
#include "im/ui/addressbook/AddressBookForCloudViewController.h"

#include "container/KQPWendel.h"
#include "im/ui/addressbook/ContactsViewController.h"
#include "im/ui/addressbook/FriendViewController.h"
#include "im/ui/addressbook/IMOrgViewController.h"
#include "im/ui/component/IMSComponent.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/search/CommonSearch/CommonSearchComponent.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "platform/base/SelectorTable.h"
#include "platform/ui/Font.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "uikit/QYVCommon.h"

namespace {

std::string text(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

// Stands in for a page by name, with an empty parameter dictionary.
plat::ViewControllerPtr placeholder(const char* name) {
  return std::make_shared<IMPlaceholderViewController>(name, plat::Value::dictionary());
}

}  // namespace

std::shared_ptr<AddressBookForCloudViewController> AddressBookForCloudViewController::create() {
  return std::make_shared<AddressBookForCloudViewController>();
}

// Works once a shared_ptr owns the page, so it cannot be called from the constructor. The static
// cast holds because the object is this very class.
std::shared_ptr<AddressBookForCloudViewController> AddressBookForCloudViewController::self() {
  return std::static_pointer_cast<AddressBookForCloudViewController>(
      plat::ViewController::shared_from_this());
}

const plat::SelectorTable& AddressBookForCloudViewController::classSelectors() {
  // Built on the first call and shared by all instances afterwards.
  static const auto table = [] {
    plat::SelectorTable t;
    // The name must match the "action" given to the right bar button in viewDidLoad(), colon
    // included. Both arguments are ignored, and the cast relies on the table being used with
    // objects of this class.
    t.add("rightHeaderButtonClick:", [](plat::Object& self, const plat::Value&, const plat::Value&) {
      static_cast<AddressBookForCloudViewController&>(self).rightHeaderButtonClick();
      return plat::Value();
    });
    return t;
  }();
  return table;
}

void AddressBookForCloudViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  view()->setAutoresizingMask(plat::kFlexibleSize);
  view()->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));
  const auto navigation = navigationController();
  if (navigation) {
    navigation->navigationBar()->setTranslucent(false);
    navigation->setNavigationBarHidden(false);
  }
  const plat::Rect app = kUIScreen_ApplicationFrame;
  // The height left below the top bar. For an application height of 600 and a top bar of 64 it is
  // 536.
  double panelHeight = app.height() - kUIScreen_TopBarHeight;
  // As the first page of its navigation stack, or without one, the page leaves 49 points free at
  // the bottom (536 becomes 487). Pushed on top of another page it keeps the full height and gets
  // a left bar item instead.
  if (!navigation || navigation->viewControllers().size() < 2)
    panelHeight -= 49;
  else
    core_setLeftBarButtonItem(*this, plat::Value());
  // The view reaches under the navigation bar; the content starts below it.
  addrBookPanel_ =
      std::make_shared<plat::View>(plat::Rect{{0, kUIScreen_TopBarHeight}, {app.width(), panelHeight}});
  view()->addSubview(addrBookPanel_);
  core_setTitleWithText(*this,
                        plat::Value::dictionary({{"text", text("AddrBookView_body_lb_Title_Default")}}));
  core_setRightBarButtonItem(
      *this, plat::Value::dictionary({{"foreground_image", "general_top_icon_add_normal.png"},
                                      {"foreground_highlighted_image", "general_top_icon_add_pressed.png"},
                                      {"action", "rightHeaderButtonClick:"}}));

  // Icon names carry the skin bundle as a path prefix, because cellForRow() loads them with
  // plat::Image::named and not through IMBundleManager.
  const std::string skin = std::string(IMBundleManager::kSkinBundleName) + "/";
  // The order here is the order of the rows, and the row index is the index into this list. The
  // organisation title also serves as a key: didSelectRow() recognises that row by it.
  categories_ = {
      {false, skin + "MyOrganizations.png", text("AddrBookView_header_lb_Title_Org_For_Cloud"),
       "IMOrgViewController", []() -> plat::ViewControllerPtr { return IMOrgViewController::create(); }},
      {false, skin + "myGroupsIcon.png", text("AddrBookView_header_lb_Title_Group"),
       "IMMyGroupListViewController", [] { return placeholder("IMMyGroupListViewController"); }},
      {false, skin + "friendIcon.png", text("AddrBookView_header_lb_Title_Friend_Default"),
       "FriendViewController", []() -> plat::ViewControllerPtr { return FriendViewController::create(); }},
  };
  const double count = static_cast<double>(categories_.size());
  // Three rows of 56, 44 for the search bar and 29 for the caption give 241. It must stay equal to
  // the category table's height (212) plus the caption's, which are laid out one below the other
  // further down.
  const double headerHeight = count * kCategoryCellHeight + 44 + kAttentionHeaderHeight;
  contacts_ = ContactsViewController::create({{0, 0}, addrBookPanel_->bounds().size}, headerHeight);
  // Containment steps in their required order: adopt the child, add its view, then tell it that
  // the move is complete.
  addChildViewController(contacts_);
  addrBookPanel_->addSubview(contacts_->view());
  contacts_->didMoveToParentViewController(this);

  const double width = view()->bounds().width();
  myAttentionHeader_ = std::make_shared<plat::View>();
  myAttentionHeader_->setBackgroundColor(IMBundleManager::colorWithKey("color_23"));
  auto label = std::make_shared<plat::Label>(plat::Rect{{11, 0}, {150, kAttentionHeaderHeight}});
  label->setFont(plat::Font::systemFont(12));
  label->setTextColor(IMBundleManager::colorWithKey("color_4"));
  label->setBackgroundColor(plat::Color::clearColor());
  label->setText(text("AddressBookViewController_my_contacts"));
  myAttentionHeader_->addSubview(label);

  // Bound to the contacts controller, not to this page, so contacts_ must exist by now. The first
  // number depends on IMSIsCloseFriend().
  searchComponent_ = CommonSearchComponent::initWithController(contacts_, IMSIsCloseFriend() ? 5 : 7, 15, 2);
  const auto bar = searchComponent_->searchBar();
  auto wrapper = std::make_shared<plat::View>(bar->frame());
  wrapper->addSubview(bar);

  categoryTable_ =
      std::make_shared<plat::TableView>(plat::Rect{{0, 0}, {width, count * kCategoryCellHeight + 44}});
  // Set after categories_ is filled, because the table's questions are answered from that list.
  categoryTable_->setDataSource(self());
  categoryTable_->setDelegate(self());
  categoryTable_->setBackgroundColor(plat::Color::clearColor());
  categoryTable_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  // The table is tall enough for its rows and sits inside the contacts table's header, so the
  // outer table does the scrolling.
  categoryTable_->setScrollEnabled(false);
  categoryTable_->setTableHeaderView(wrapper);
  // Starts where the category table ends, at y 212 with three rows.
  myAttentionHeader_->setFrame({{0, categoryTable_->frame().maxY()}, {width, kAttentionHeaderHeight}});
  tableHeaderView_ = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, headerHeight}});
  tableHeaderView_->addSubview(categoryTable_);
  tableHeaderView_->addSubview(myAttentionHeader_);
  contacts_->view()->setFrame({{0, 0}, addrBookPanel_->bounds().size});
  // Handed over once the header's frame and both its children are in place, so the contacts table
  // receives it at its full height.
  contacts_->friendTableView()->setTableHeaderView(tableHeaderView_);
  view()->layoutIfNeeded();
}

void AddressBookForCloudViewController::rightHeaderButtonClick() {
  // The address decides which page opens; this page goes along as the source controller.
  KQPWendel::instance()->goPage(
      plat::Value::dictionary({{IMSComponent::kSourceControllerKey, plat::Value(self())}}), kInviteAddress);
}

// The section is ignored, as the list is flat. The count is zero before viewDidLoad() has filled
// the categories.
long AddressBookForCloudViewController::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(categories_.size());
}

std::optional<double> AddressBookForCloudViewController::heightForRow(plat::TableView&, plat::IndexPath) {
  // Taller than AddrBookBaseCell::cellHeight(), which is 50. The cell's hairline follows the
  // actual bounds, so it stays at the bottom of the 56-point row.
  return kCategoryCellHeight;
}

plat::TableViewCellPtr AddressBookForCloudViewController::cellForRow(plat::TableView& table,
                                                                     plat::IndexPath indexPath) {
  // The cast gives null both when there is nothing to reuse and when the cell is of another type;
  // either way a new one is made.
  auto cell = std::dynamic_pointer_cast<AddrBookBaseCell>(table.dequeueReusableCell("CategoryCell"));
  if (!cell) cell = AddrBookBaseCell::create("CategoryCell");
  // No range check here: the row must lie below the count that numberOfRows() gave.
  const auto& info = categories_[static_cast<std::size_t>(indexPath.row)];
  cell->setAccessoryType(plat::TableViewCell::AccessoryType::DisclosureIndicator);
  // Main-bundle images by path, not the IM skin's.
  cell->categoryAvatar()->setImage(plat::Image::named(info.iconName));
  // Title, icon and mark are written on each pass, since a reused cell still shows those of its
  // former row.
  cell->categoryName()->setText(info.categoryName);
  cell->remindView()->setHidden(!info.bRemind);
  return cell;
}

void AddressBookForCloudViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  // Done before any return below, so the highlight goes away even when nothing opens.
  table.deselectRow(indexPath, false);
  if (indexPath.row < 0 || indexPath.row >= static_cast<long>(categories_.size())) return;
  const auto& info = categories_[static_cast<std::size_t>(indexPath.row)];
  // Compares localised titles, so this lookup must give the same string as the one in
  // viewDidLoad(). The other rows must not share that title, or they would open this page too.
  if (info.categoryName == text("AddrBookView_header_lb_Title_Org_For_Cloud")) {
    KQPWendel::instance()->goPage(
        plat::Value::dictionary({{IMSComponent::kSourceControllerKey, plat::Value(self())}}),
        kOrganizationAddress);
    return;
  }
  const auto navigation = navigationController();
  // Without a navigation controller there is nowhere to push, and calling an empty std::function
  // would throw.
  if (!navigation || !info.makeViewController) return;
  auto next = info.makeViewController();
  // Has to be set before the push, because the navigation controller reads it while pushing.
  next->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(next, true);
}
