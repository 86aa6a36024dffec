// The top of the recent page: the search bar of the common search, the optional row of header
// tools (friends, organisation, groups, public accounts) and the skin the IM component's skin
// bundle may give the page.

#include <cmath>
#include <fstream>
#include <iterator>

#include "container/KQPComponentBase.h"
#include "container/KQPWendel.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/recent/RecentViewController.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "platform/files/Bundle.h"
#include "platform/image/AnimatedImage.h"
#include "platform/ui/Window.h"
#include "uikit/QYVNavigationExtensions.h"

namespace {

constexpr double kToolsRowHeight = 85, kSeparatorStripHeight = 20, kToolSize = 44;
constexpr const char* kPullImage = "/zad.av.uvariz.ed_skin.bundle/config_recent_pullanimate@3x.gif";

std::shared_ptr<KQPComponentBase> imComponent() {
  return KQPWendel::instance()->getComponent(IMBundleManager::kComponentId);
}

// Without the IM component the caller's default stands, so the defaults below also describe the
// page in that case.
bool property(const char* name, bool defaultValue) {
  const auto component = imComponent();
  return component ? component->getPropertyBool(name, defaultValue) : defaultValue;
}

plat::Color colorOr(const char* key, const char* fallback) {
  const auto color = IMBundleManager::skinColor(key);
  return color ? *color : IMBundleManager::colorWithKey(fallback);
}

// An image the bundle lacks comes back empty, which makes one image the test for whether the skin
// dresses that part of the page.
bool skinHas(const char* image) {
  return !IMBundleManager::imageNamed(image).isEmpty();
}

}  // namespace

// Has to run before configSkin, which reads the search bar and the height of the table header set
// here. Either the bar alone heads the chat list, or, with "im_show_contact_tab" on, a small inner
// table does: the bar on top, the tools row in the middle and a coloured strip at the bottom.
void RecentViewController::setupSearchBar() {
  const bool closeFriend = IMSIsCloseFriend();
  // The close-friend setting matters only when the organisation search is off: the options are
  // then 0x0D with it and 0x0F without. With the search on they stay 0x2F either way.
  std::int64_t options = 0x2F;
  if (!property("im_search_orgtree", true)) options = closeFriend ? 0x0D : 0x0F;
  commonSearchComponent_ = CommonSearchComponent::initWithController(self(), options, 15, 2);
  commonSearchComponent_->setDelegate(std::static_pointer_cast<SearchComponentDelegate>(self()));
  const auto& bar = commonSearchComponent_->searchBar();
  if (!bar) return;
  if (!property("im_show_contact_tab", false)) {
    tableView_->setTableHeaderView(bar);
    return;
  }
  const double w = view()->bounds().size.width;
  auto holder = std::make_shared<plat::View>(plat::Rect{{0, 0}, bar->frame().size});
  holder->setBackgroundColor(plat::Color::clearColor());
  holder->addSubview(bar);
  // The height is the sum of bar, tools row and strip, so the three parts fit exactly and the
  // inner table, whose scrolling is off, has nothing out of view.
  headerToolsTable_ = std::make_shared<plat::TableView>(
      plat::Rect{0, 0, w, CommonSearchComponent::kSearchBarHeight + kToolsRowHeight + kSeparatorStripHeight});
  headerToolsTable_->setBackgroundColor(plat::Color::clearColor());
  headerToolsTable_->setTableHeaderView(holder);
  headerToolsTable_->setScrollEnabled(false);
  headerToolsTable_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(self()));
  headerToolsTable_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(self()));
  // The page is delegate and data source of this table as well, so shared callbacks need the tag
  // to tell it from the chat list, as scrollViewDidScroll does.
  headerToolsTable_->setTag(kHeaderToolsTableTag);
  auto strip = std::make_shared<plat::View>(plat::Rect{0, 0, w, kSeparatorStripHeight});
  strip->setBackgroundColor(colorOr("recent_4in1_separate_color", "color_10"));
  headerToolsTable_->setTableFooterView(strip);
  tableView_->setTableHeaderView(headerToolsTable_);
}

// Expects a cell without tools in it: the tool views are added to its content view and none are
// removed. Which tools appear depends on the organisation property and the close-friend setting;
// groups and public accounts are there in all four cases.
void RecentViewController::constructHeadCell(const plat::TableViewCellPtr& cell) {
  if (!cell) return;
  const double w = view()->bounds().size.width;
  // The page keeps the tools in headTools_ and the tools keep their tap closures, so a strong
  // pointer here would be a cycle.
  const std::weak_ptr<RecentViewController> weak = self();
  // Does nothing when the page is gone, the screen slot is empty or the factory returns null, so a
  // tool whose screen is not installed is simply inert. It captures by value because the taps run
  // long after this method has returned.
  auto pushFrom = [weak](const IMScreens::Screen& make, bool hideBar, bool viaExtension) {
    const auto page = weak.lock();
    const auto next = page && make ? make() : nullptr;
    if (!next) return;
    if (hideBar) next->setHidesBottomBarWhenPushed(true);
    if (viaExtension) {
      qyv_pushViewController(*page, next, true, nullptr);
    } else if (const auto navigation = page->navigationController()) {
      navigation->pushViewController(next, true);
    }
  };
  struct Tool {
    const char* icon;
    std::string title;
    std::function<void()> tap;
  };
  std::string publicTitle = IMBundleManager::localizedText("PublicAccountListViewController_the_public");
  // Shortens the title by comparing the displayed text, not the language; if the English wording
  // changes, the long title comes back.
  if (publicTitle == "Official Accounts") publicTitle = "Official";
  const Tool friends{"chat_4in1_icon_friends.png",
                     IMBundleManager::localizedText("AddrBookView_header_lb_Title_Friend_Default"),
                     [pushFrom] {
                       IMTrackEventManager::trackingEventName("IM_home_nav", "好友");
                       pushFrom(IMScreens::shared().friendViewController, true, false);
                     }};
  const Tool organisation{
      "chat_4in1_icon_organization.png",
      IMBundleManager::localizedText("AddGroupMemberViewController_header_lb_Title_organization"),
      [pushFrom] {
        pushFrom(IMScreens::shared().orgViewController, false, true);
        IMTrackEventManager::trackingEventName("IM_home_nav", "组织");
      }};
  const Tool groups{"chat_4in1_icon_group.png",
                    IMBundleManager::localizedText("AddrBookView_header_lb_Title_Group"), [pushFrom] {
                      IMTrackEventManager::trackingEventName("IM_home_nav", "群组");
                      pushFrom(IMScreens::shared().myGroupListViewController, true, false);
                    }};
  const Tool accounts{"chat_4in1_icon_public.png", publicTitle, [pushFrom] {
                        IMTrackEventManager::trackingEventName("IM_home_nav", "公众号");
                        pushFrom(IMScreens::shared().publicAccountListViewController, true, false);
                      }};
  const bool orgVisible = property("im_orgtree_visable", false);
  const bool friendsOn = !IMSIsCloseFriend();
  std::vector<Tool> tools;
  // For three or four tools the outer margins are 26 each (52 together) and the rest is shared
  // between the gaps. At w = 375, four tools take 176, so the gap is (375 - 52 - 176) / 3 = 49;
  // three take 132 and get 95.5.
  double left = 26, gap = 0;
  if (orgVisible && friendsOn) {
    tools = {friends, groups, organisation, accounts};
    gap = (w - 52 - 176) / 3;
  } else if (orgVisible) {
    tools = {groups, organisation, accounts};
    gap = (w - 52 - 132) / 2;
  } else if (friendsOn) {
    tools = {friends, groups, accounts};
    gap = (w - 52 - 132) / 2;
  } else {
    tools = {groups, accounts};
    // Two tools are each centred in their half of the row. At w = 375, left is (187.5 - 44) / 2 =
    // 71.75 and the gap 143.5, which puts the second at 259.25, again 71.75 into its half.
    left = (w / 2 - kToolSize) / 2;
    gap = w - 2 * left - 88;
  }
  const double height = kToolSize + RecentHeadToolView::getSystemFontLineHeight(14);
  const plat::Color titleColor = IMBundleManager::colorWithKey("color_1");
  headTools_.clear();
  for (std::size_t i = 0; i < tools.size(); ++i) {
    const plat::Image icon = IMBundleManager::imageNamed(tools[i].icon);
    // Each tool starts one tool width and one gap after the last: with four tools at w = 375, the
    // second is at 26 + 93 = 119 and the fourth ends at 349, 26 from the edge.
    auto tool = RecentHeadToolView::initWithFrame(
        {left + (gap + kToolSize) * static_cast<double>(i), 10, kToolSize, height}, icon, icon,
        tools[i].title, titleColor, titleColor, tools[i].tap);
    cell->contentView()->addSubview(tool);
    headTools_.push_back(tool);
  }
}

// Saves the window and cancel-button colours first, because the search callbacks change them and
// need the originals to put back. The page background and the search field are skinned
// independently: each part is left as it was if its image is missing.
void RecentViewController::configSkin() {
  if (const auto window = plat::Window::keyWindow()) keyWindowColor_ = window->backgroundColor();
  const auto& bar = commonSearchComponent_ ? commonSearchComponent_->searchBar() : nullptr;
  if (bar) searchCancelColor_ = bar->cancelButton()->titleColorForState(plat::kStateNormal);
  const double w = view()->bounds().size.width;
  const plat::Image background = IMBundleManager::imageNamed("config_recent_bg.png");
  if (!background.isEmpty()) {
    backgroundImageView_ = std::make_shared<plat::ImageView>(view()->bounds());
    backgroundImageView_->setImage(background);
    view()->addSubview(backgroundImageView_);
    view()->sendSubviewToBack(backgroundImageView_);
    const plat::Rect tableBounds = tableView_->bounds();
    const auto header = tableView_->tableHeaderView();
    const double top = header ? header->frame().size.height : 0;
    // Covers the table from below its header, so the background image shows behind the header but
    // not behind the rows. With a table 600 high and a header of 44, it starts at 44 and is 556
    // high. Index 0 puts it under the table's other subviews.
    auto rowsArea = std::make_shared<plat::View>(
        plat::Rect{0, top, tableBounds.size.width, tableBounds.size.height - top});
    rowsArea->setBackgroundColor(colorOr("recent_cell_bg_color", "color_7"));
    tableView_->insertSubview(rowsArea, 0);
    std::ifstream in(plat::Bundle::main().bundlePath() + kPullImage, std::ios::binary);
    const plat::Data bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const plat::AnimatedImage pull = plat::AnimatedImage::decode(bytes);
    const plat::Image first = pull.image();
    // Guards the division when the animation is missing or cannot be decoded; the view then has no
    // height. Otherwise it keeps the picture's proportions: 300 by 600 at w = 375 becomes 750
    // high.
    const double ratio = first.isEmpty() || first.width() <= 0 ? 0 : first.height() / first.width();
    pullImageView_ = std::make_shared<plat::ImageView>(plat::Rect{0, 0, w, w * ratio});
    pullImageView_->setBackgroundColor(plat::Color::clearColor());
    pullImageView_->setContentMode(plat::ContentMode::ScaleToFill);
    pullImageView_->setImage(first);
    pullImageView_->setAnimationImages(pull.frames);
    pullImageView_->setHidden(true);
    view()->addSubview(pullImageView_);
    // The order matters: the pull image goes to the back first, then the background goes behind
    // it. Swapped, the full-size background would lie over the animation.
    view()->sendSubviewToBack(pullImageView_);
    view()->sendSubviewToBack(backgroundImageView_);
  }
  const plat::Image fieldBackground = IMBundleManager::imageNamed("config_searchtext_bg.png");
  if (!fieldBackground.isEmpty() && bar) {
    bar->setSearchFieldBackgroundImage(CommonMethods::getResizableImage(fieldBackground));
    bar->setBackgroundImage(
        CommonMethods::getResizableImage(IMBundleManager::imageNamed("config_navi_bar.png")));
    searchBgSuperView_ = bar;
    searchBgView_ = bar->backgroundView();
    // Taken off the bar but kept in searchBgView_, so the skin's bar background shows only during
    // a search: the begin callback inserts it again and the end callback removes it.
    searchBgView_->removeFromSuperview();
    bar->setSearchIconImage(IMBundleManager::imageNamed("config_search_magnifier.png"));
    bar->searchField()->setPlaceholderColor(colorOr("recent_search_placeholder_color", "color_5"));
    bar->setTintColor(colorOr("recent_search_cursor_color", "color_3"));
  }
}

void RecentViewController::searchComponentWillBeginSearch(CommonSearchComponent& /*component*/) {
  if (const auto color = IMBundleManager::skinColor("recent_window_color"))
    if (const auto window = plat::Window::keyWindow()) window->setBackgroundColor(*color);
  // Index 0 puts the background behind the search field and the cancel button.
  if (searchBgView_ && searchBgSuperView_) searchBgSuperView_->insertSubview(searchBgView_, 0);
  const auto& bar = commonSearchComponent_ ? commonSearchComponent_->searchBar() : nullptr;
  if (bar && skinHas("config_recent_bg.png"))
    bar->cancelButton()->setTitleColor(IMBundleManager::colorWithKey("color_7"), plat::kStateNormal);
}

// Undoes the bar changes made at the start of the search; the window colour is left to
// searchComponentDidEndSearch. The cancel colour is restored only if configSkin saved one.
void RecentViewController::searchComponentWillEndSearch(CommonSearchComponent& /*component*/) {
  if (searchBgView_) searchBgView_->removeFromSuperview();
  const auto& bar = commonSearchComponent_ ? commonSearchComponent_->searchBar() : nullptr;
  if (bar && searchCancelColor_ && skinHas("config_recent_bg.png"))
    bar->cancelButton()->setTitleColor(*searchCancelColor_, plat::kStateNormal);
}

// Writes back the colour configSkin saved, even if the skin gave no window colour, so a colour set
// on the window since then is overwritten.
void RecentViewController::searchComponentDidEndSearch(CommonSearchComponent& /*component*/) {
  if (const auto window = plat::Window::keyWindow()) window->setBackgroundColor(keyWindowColor_);
}

// Shows the pull animation only while the chat list is dragged below its top: an offset of -30
// shows it, 0 or more hides it. The inner tools table reports here too and is filtered out by tag.
void RecentViewController::scrollViewDidScroll(plat::ScrollView& scrollView) {
  if (!pullImageView_ || scrollView.tag() != kListTableTag) return;
  const bool hidden = scrollView.contentOffset().y >= 0;
  // Scrolling calls this at every step, so the view is touched only when the state changes.
  if (pullImageView_->isHidden() != hidden) pullImageView_->setHidden(hidden);
}
