/*
 * Builds the address-book home as one table inside another. The outer table is the embedded
 * friends list's own or, with friend features closed, a plain one; its header view is a small
 * fixed table that carries the search bar as its header and the entry buttons as its single row.
 * viewDidLoad puts these together in order, since the search component needs its host page and the
 * head table needs the search bar. The button row is built later, when the head table first asks
 * for its cell, and a tap on a button pushes a page made at that moment.
 */
#include "im/ui/addressbook/AddressBookViewController.h"

#include "container/KQPComponentBase.h"
#include "container/KQPWendel.h"
#include "im/ui/addressbook/FriendViewController.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/search/CommonSearch/CommonSearchComponent.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "im/ui/shell/NoResultView.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "platform/base/SelectorTable.h"
#include "platform/base/Text.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVHexColors.h"
#include "uikit/QYVNavigationExtensions.h"

namespace {

// The least space kept between two entries' titles.
constexpr double kTitleSpacing = 4;

std::string text(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

// The default answers when the component is not registered; otherwise it is passed on with the
// name for the component to use.
bool property(const std::string& name, bool defaultValue) {
  auto component = KQPWendel::instance()->getComponent(IMBundleManager::kComponentId);
  return component ? component->getPropertyBool(name, defaultValue) : defaultValue;
}

}  // namespace

std::shared_ptr<AddressBookViewController> AddressBookViewController::create() {
  return std::make_shared<AddressBookViewController>();
}

// Works only on an instance already owned by a shared_ptr, as create() makes it, so it must not be
// called from a constructor.
std::shared_ptr<AddressBookViewController> AddressBookViewController::self() {
  return std::static_pointer_cast<AddressBookViewController>(plat::ViewController::shared_from_this());
}

const plat::SelectorTable& AddressBookViewController::classSelectors() {
  static const auto table = [] {
    plat::SelectorTable t;
    // The "+" item in viewDidLoad names its action by this same text, so the two strings must
    // change together. Both arguments of the action are ignored.
    t.add("onCreateGroup", [](plat::Object& self, const plat::Value&, const plat::Value&) {
      static_cast<AddressBookViewController&>(self).onCreateGroup();
      return plat::Value();
    });
    return t;
  }();
  return table;
}

void AddressBookViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  view()->setAutoresizingMask(plat::kFlexibleSize);
  if (auto navigation = navigationController()) {
    navigation->navigationBar()->setTranslucent(false);
    navigation->setNavigationBarHidden(false);
  }
  core_setTitleWithText(*this,
                        plat::Value::dictionary({{"text", text("AddrBookView_body_lb_Title_Default")}}));
  const plat::Rect app = kUIScreen_ApplicationFrame;
  const double top = kUIScreen_TopBarHeight;
  const auto navigation = navigationController();
  // A page that is first on its stack, or has no navigation controller, gives up another 49 points
  // of height; a pushed page keeps them and sets its left bar item instead. With an application
  // frame 800 high and a top bar of 64, the panel is 687 high in the first case and 736 in the
  // second.
  double panelHeight = app.height() - top;
  if (!navigation || navigation->viewControllers().size() < 2)
    panelHeight -= 49;
  else
    core_setLeftBarButtonItem(*this, plat::Value());
  // The view reaches under the navigation bar; the content starts below it.
  addrBookPanel_ =
      std::make_shared<plat::View>(plat::Rect{{0, kUIScreen_TopBarHeight}, {app.width(), panelHeight}});
  view()->addSubview(addrBookPanel_);
  core_setRightBarButtonItem(
      *this, plat::Value::dictionary({{"foreground_image", "general_top_icon_add_normal.png"},
                                      {"foreground_highlighted_image", "general_top_icon_add_pressed.png"},
                                      {"action", "onCreateGroup"}}));
  const bool closeFriend = IMSIsCloseFriend();
  if (!closeFriend) {
    // The friends page becomes a child controller: it is added to the parent first, then its view
    // goes into the panel, then it is told that the move is done.
    friendList_ = FriendViewController::create(addrBookPanel_->bounds());
    addChildViewController(friendList_);
    addrBookPanel_->addSubview(friendList_->view());
    friendList_->didMoveToParentViewController(this);
    const plat::Rect bounds = view()->bounds();
    friendList_->emptyView()->setFrame({{0, 44}, bounds.size});
    // The outer table is borrowed from the friends page, which goes on supplying its rows. This
    // page only sets the table's header, at the end of this method.
    tableView_ = friendList_->friendTableView();
  } else {
    // This table gets no data source here; it is there to carry the head table as its header.
    tableView_ = std::make_shared<plat::TableView>(addrBookPanel_->bounds());
    tableView_->setTableFooterView(std::make_shared<plat::View>());
    addrBookPanel_->addSubview(tableView_);
  }

  // The property is looked at first, so 47 (15 + 32) is used when it is on, whatever the friend
  // setting. With it off, the value is 15 with friends and 13 (15 - 2) without.
  std::int64_t options = 15;
  if (property("im_search_orgtree", true))
    options = 47;
  else if (closeFriend)
    options = 13;
  plat::ViewControllerPtr searchHost =
      friendList_ ? plat::ViewControllerPtr(friendList_) : plat::ViewControllerPtr(self());
  searchComponent_ = CommonSearchComponent::initWithController(searchHost, options, 15, 2);
  const auto bar = searchComponent_->searchBar();
  auto wrapper = std::make_shared<plat::View>(plat::Rect{{0, 0}, bar->frame().size});
  wrapper->setBackgroundColor(plat::Color::clearColor());
  wrapper->addSubview(bar);

  // The height is 129: 85 for the one row and 44 left for the search bar above it. Scrolling is
  // off because the head moves with the outer table, so anything taller than 129 could not be
  // scrolled into view; a change to either part has to be carried into kHeadTableHeight.
  headTable_ = std::make_shared<plat::TableView>(
      plat::Rect{{0, 0}, {plat::Screen::main().bounds().width(), kHeadTableHeight}});
  headTable_->setAutoresizingMask(plat::kFlexibleSize);
  headTable_->setBackgroundColor(plat::Color::clearColor());
  headTable_->setScrollEnabled(false);
  headTable_->setDataSource(self());
  headTable_->setDelegate(self());
  headTable_->setTableHeaderView(wrapper);
  tableView_->setTableHeaderView(headTable_);
}

void AddressBookViewController::viewWillAppear(bool animated) {
  plat::ViewController::viewWillAppear(animated);
  IMTrackEventManager::beginLogPageView("AddressBookViewController");
}

void AddressBookViewController::viewWillDisappear(bool animated) {
  plat::ViewController::viewWillDisappear(animated);
  IMTrackEventManager::endLogPageView("AddressBookViewController");
}

// The table argument can be ignored here and in the two methods below because this page makes
// itself the data source and delegate of the head table alone.
long AddressBookViewController::numberOfRows(plat::TableView&, long) {
  return 1;
}

std::optional<double> AddressBookViewController::heightForRow(plat::TableView&, plat::IndexPath) {
  return kHeadRowHeight;
}

plat::TableViewCellPtr AddressBookViewController::cellForRow(plat::TableView&, plat::IndexPath) {
  // The one cell is kept and handed out again. Building it anew on a reload would append a second
  // set of buttons to entryButtons_. It also means that titles and the choice of entries stay as
  // they were at the first build.
  if (headCell_) return headCell_;
  headCell_ = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, "HeadCell");
  headCell_->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  headCell_->contentView()->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  headCell_->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  buildEntryButtons(*headCell_->contentView());
  return headCell_;
}

void AddressBookViewController::buildEntryButtons(plat::View& row) {
  const bool friends = !IMSIsCloseFriend();
  const bool organisation = property("im_orgtree_visable", false);
  struct Entry {
    const char* image;
    std::string title;
    std::function<plat::ViewControllerPtr()> page;
  };
  // The organisation, group-list and public-account pages are the IM component's screens.
  auto screen = [](IMScreens::Screen IMScreens::*slot) {
    // Captures which slot to use, not what it holds, so the registry is read at the tap and a
    // factory installed after the row was built is still found.
    return [slot]() -> plat::ViewControllerPtr { return (IMScreens::shared().*slot)(); };
  };
  // The long English name does not fit its place in the row, however a table writes it.
  std::string publicTitle = text("PublicAccountListViewController_the_public");
  if (plat::text::equalsIgnoringCase(publicTitle, "Official Accounts")) publicTitle = "Official";
  const Entry friendEntry{"chat_4in1_icon_friends.png", text("AddrBookView_header_lb_Title_Friend_Default"),
                          [] { return FriendViewController::create(); }};
  const Entry orgEntry{"chat_4in1_icon_organization.png",
                       text("AddGroupMemberViewController_header_lb_Title_organization"),
                       screen(&IMScreens::orgViewController)};
  const Entry groupEntry{"chat_4in1_icon_group.png", text("AddrBookView_header_lb_Title_Group"),
                         screen(&IMScreens::myGroupListViewController)};
  const Entry publicEntry{"chat_4in1_icon_public.png", publicTitle,
                          screen(&IMScreens::publicAccountListViewController)};
  // Groups and public accounts are always present, so the row has two to four entries. The order
  // of the pushes is the order on screen and in entryButtons().
  std::vector<Entry> entries;
  if (friends) entries.push_back(friendEntry);
  entries.push_back(groupEntry);
  if (organisation) entries.push_back(orgEntry);
  entries.push_back(publicEntry);

  const double W = plat::Screen::main().bounds().width();
  // Buttons are 44 wide. With three or four, the outer ones stand 26 from the screen's edges and
  // the rest is shared out as gaps: at W = 375, four entries give (375 - 52 - 176) / 3 = 49, so
  // they start at 26, 119, 212 and 305, and the last ends at 349 = 375 - 26. Two entries are each
  // centred in their half of the screen: left is 71.75 and gap 143.5, which puts the centres at
  // 93.75 and 281.25.
  double left = 26, gap = 0;
  if (organisation && friends)
    gap = (W - 52 - 176) / 3;
  else if (organisation || friends)
    gap = (W - 52 - 132) / 2;
  else {
    left = (W / 2 - 44) / 2;
    gap = W - 2 * left - 88;
  }
  const auto color = qyv_colorWithHexString("333333").value_or(plat::Color::blackColor());
  const double height = 44 + RecentHeadToolView::getSystemFontLineHeight(14);
  // The page owns the buttons and the buttons own their tap handlers, so a strong pointer in a
  // handler would form a cycle and keep the page alive for good.
  std::weak_ptr<AddressBookViewController> weak = self();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& entry = entries[i];
    const auto image = IMBundleManager::imageNamed(entry.image);
    auto makePage = entry.page;
    auto button =
        RecentHeadToolView::initWithFrame({{left + (gap + 44) * static_cast<double>(i), 10}, {44, height}},
                                          image, image, entry.title, color, color, [weak, makePage] {
                                            auto page = weak.lock();
                                            if (!page || !page->navigationController()) return;
                                            auto next = makePage();
                                            next->setHidesBottomBarWhenPushed(true);
                                            page->navigationController()->pushViewController(next, true);
                                          });
    // A title has the room between its neighbours' titles and, at either end, up to the screen's
    // edge: however the words of a language run, none is drawn over another or off the screen.
    const double centre = left + (gap + 44) * static_cast<double>(i) + 22;
    const double pitch = entries.size() > 1 ? gap + 44 : W;
    // The title is centred on its button, so the distance to the nearer edge counts twice. At W =
    // 375 with three entries the pitch is 139.5: the first title, centred at 48, gets min(135.5,
    // 92) = 92, while the middle one gets 135.5.
    button->fitTitleWithin(std::min(pitch - kTitleSpacing, 2 * std::min(centre, W - centre) - kTitleSpacing));
    row.addSubview(button);
    entryButtons_.push_back(button);
  }
}

void AddressBookViewController::onCreateGroup() {
  // The menu is made at the first tap and shown again at later ones.
  if (!popUpMenuView_) {
    popUpMenuView_ = IMPopUpMenuView::setType(63, true, self());
  }
  // The search field gives up the focus before the menu appears, and only if it has it.
  if (searchComponent_ && searchComponent_->searchBar()->searchField()->isFirstResponder())
    searchComponent_->searchBar()->resignFirstResponder();
  popUpMenuView_->showPopUpMenuInView(view());
}
