// The Me page opened as a person would: its loads through the cache and the refreshes that
// follow, what it makes of the answers, the per-item message counts, taps on rows, the header
// and the strip, and sign-in, sign-out and a newer app version.

#include <gtest/gtest.h>

#include "container/KQPContentPages.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "social/me/ui/MeComponentCommon.h"
#include "social/me/ui/MeMenuTableViewCell.h"
#include "social/me/ui/MePageFixture.h"
#include "social/me/ui/MePageTitleCell.h"
#include "social/me/ui/MeQRCodeViewController.h"
#include "uikit/QYVLoadFailureView.h"

namespace {

using plat::Value;

// Stands for the settings page both in items sent to the page and in the addresses it is expected
// to open. An item with this address also keeps the page from adding its own settings category.
constexpr const char* kSettings = "cmp://rar.od.irodov.appsetting/appsetting";

MeCategoryInfo category(const std::string& name, std::vector<MeMypageItemInfo> items) {
  MeCategoryInfo info;
  info.meCategoryName = name;
  info.items = std::move(items);
  return info;
}

class MeViewControllerTest : public MePageTest {
 protected:
  // Scrolls the row into view and lets the table settle before asking for its cell, so rows
  // further down a long list can be read too.
  plat::TableViewCellPtr cellAt(long section, long row) {
    auto table = page->tableView();
    table->scrollToRow({section, row}, plat::TableView::ScrollPosition::None, false);
    ui.settle();
    return table->cellForRow({section, row});
  }
  // Section 0 is the header, and row 0 of a category is its title, so items count from 1. A cell
  // of another kind comes back as null, and most callers use the result without a test.
  std::shared_ptr<MeMenuTableViewCell> menuAt(long section, long row) {
    return std::dynamic_pointer_cast<MeMenuTableViewCell>(cellAt(section, row));
  }
  // Row counts of every section.
  std::vector<long> rows() {
    // For one category with one item on the user's own page this gives {1, 2, 2}: the header, a
    // title with its item, and the settings title with its row.
    std::vector<long> counts;
    const auto table = page->tableView();
    for (long s = 0; s < table->numberOfSections(); ++s)
      counts.push_back(table->numberOfRows(s));
    return counts;
  }
  // The first load answered from the server on both roads.
  void loadFromServer(const MeCategoryItemList& list, const MeHeaderItemsList& header = headerOf()) {
    // The page is answered first, then the header if one was asked for. A signed-out page asks for
    // no header, so there the first line is the whole load.
    answerPage(list, true);
    if (!service->headers.empty()) answerHeader(header, true);
  }
  bool tap(long section, long row) { return ui.selectRow(page->tableView(), section, row); }
  // Keeps the names in the order they were raised and leaves out the parameters; tests that need
  // those read the recorded events directly.
  std::vector<std::string> eventsHeard() const {
    std::vector<std::string> names;
    for (const auto& [name, param] : MeHeard::shared().events)
      names.push_back(name);
    return names;
  }
};

// ---- loads

TEST_F(MeViewControllerTest, AFirstLoadFromTheCacheIsFollowedByARefresh) {
  // The first load asks for page and header without force, so a cached answer will do. Once both
  // are in, a cached one among them starts a second, forced pair.
  start({});
  signIn(42, "Alice");
  open(42);
  ASSERT_EQ(service->pages.size(), 1u);
  EXPECT_EQ(service->pages[0].pageName, "mypage");
  EXPECT_FALSE(service->pages[0].force);
  ASSERT_EQ(service->headers.size(), 1u);
  EXPECT_EQ(service->headers[0].uid, 42u);
  EXPECT_FALSE(service->headers[0].force);
  EXPECT_TRUE(page->isRequestNow());

  // The false marks this answer as coming from the cache. It alone is enough to cause the refresh,
  // as the header below comes from the server.
  answerPage(pageOf({category("Tools", {item("Mail")})}), false);
  EXPECT_EQ(service->pages.size(), 1u) << "the load waits for its header answer";
  answerHeader(headerOf(), true);
  // The cached data is already on screen while the refresh runs, so the user need not wait for the
  // server to see the rows.
  EXPECT_EQ(rows(), (std::vector<long>{1, 2, 2}));
  ASSERT_EQ(service->pages.size(), 2u);
  EXPECT_TRUE(service->pages[1].force);
  ASSERT_EQ(service->headers.size(), 2u);
  EXPECT_TRUE(service->headers[1].force);
  EXPECT_TRUE(refreshing());

  // The 1 picks the second recorded request. The spinner and the request flag are checked after
  // both forced answers are in, and the empty toast shows that success is silent.
  answerPage(pageOf({category("Tools", {item("Mail")})}), true, 1);
  answerHeader(headerOf(), true, 1);
  EXPECT_FALSE(refreshing());
  EXPECT_FALSE(page->isRequestNow());
  EXPECT_EQ(toast(), "");
}

TEST_F(MeViewControllerTest, BothFirstAnswersFromTheServerNeedNoRefresh) {
  start({});
  signIn(42, "Alice");
  open(42);
  // The counterpart of the cached load: with both answers marked as the server's, the count stays
  // at one request and the spinner never starts.
  loadFromServer(pageOf({category("Tools", {item("Mail")})}));
  EXPECT_EQ(service->pages.size(), 1u);
  EXPECT_FALSE(refreshing());
  EXPECT_FALSE(page->isRequestNow());
}

TEST_F(MeViewControllerTest, SignedOutNoHeaderIsAskedSoARefreshAlwaysFollows) {
  start({});
  open(0);
  EXPECT_EQ(service->pages.at(0).pageName, "mypage");
  // Even a page answer from the server is followed by a refresh here, because no header answer
  // comes to complete the pair. The refresh asks for no header either.
  answerPage(pageOf({}), true);
  EXPECT_TRUE(service->headers.empty());
  ASSERT_EQ(service->pages.size(), 2u);
  EXPECT_TRUE(refreshing());
}

TEST_F(MeViewControllerTest, AnotherPersonsPageAsksForOtherpage) {
  start({});
  signIn(42, "Alice");
  // The id opened differs from the signed-in one, which selects the other page name. The header is
  // asked for the person shown, 7, and not for the user, 42.
  open(7);
  EXPECT_EQ(service->pages.at(0).pageName, "otherpage");
  EXPECT_EQ(service->headers.at(0).uid, 7u);
}

TEST_F(MeViewControllerTest, APullWhileALoadRunsEndsAtOnce) {
  start({});
  signIn(42, "Alice");
  open(42);
  // The first load is still unanswered at this point. The pull must end its own spinner without
  // adding a request, or two loads would run side by side.
  QYV_beginRefreshing(*page->tableView());
  settle();
  EXPECT_FALSE(refreshing());
  EXPECT_EQ(service->pages.size(), 1u);
  EXPECT_EQ(service->headers.size(), 1u);
}

TEST_F(MeViewControllerTest, ALateSecondAnswerShowsItsData) {
  start({});
  signIn(42, "Alice");
  open(42);
  loadFromServer(pageOf({category("Tools", {item("Mail")})}));
  EXPECT_EQ(rows(), (std::vector<long>{1, 2, 2}));
  // Calls the stored callback of a request that has already been answered, as when a cached answer
  // is followed by the server's. The new list replaces the old one: a title and three items make 4
  // rows.
  service->pages[0].success(pageOf({category("Tools", {item("Mail"), item("Notes"), item("Wiki")})}), true);
  ui.settle();
  EXPECT_EQ(rows(), (std::vector<long>{1, 4, 2}));
  EXPECT_EQ(menuAt(1, 3)->titleLable()->text(), "Wiki");
  EXPECT_EQ(service->pages.size(), 1u) << "a late answer starts no refresh";
}

TEST_F(MeViewControllerTest, ARefreshShowsTheErrorOfTheLastFailureThatNoSuccessFollowed) {
  start({});
  signIn(42, "Alice");
  // The server's failures, on a phone with a network.
  plat::Reachability::shared()->startMonitoring();
  // Set before the page opens, so that the failures below count as the server's and not as those
  // of a phone without a network.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  open(42);
  // A missing value stands for a failed request. The failure also means the first load did not get
  // both answers from the server, so a refresh follows.
  answerPage(std::nullopt, false);
  answerHeader(headerOf(), true);
  EXPECT_EQ(toast(), "") << "the first load does not show its error";
  ASSERT_EQ(service->pages.size(), 2u);

  // The refresh: the page fails, then the header succeeds and clears the error.
  answerPage(std::nullopt, false, 1);
  answerHeader(headerOf(), true, 1);
  EXPECT_EQ(toast(), "");
  EXPECT_FALSE(refreshing());

  // Another refresh: the header succeeds first, then the page fails.
  QYV_beginRefreshing(*page->tableView());
  settle();
  ASSERT_EQ(service->pages.size(), 3u);
  // The same two answers the other way round. No success follows the failure, so its parsed
  // message is still there when the load ends and is shown.
  answerHeader(headerOf(), true, 2);
  answerPage(std::nullopt, false, 2);
  EXPECT_EQ(toast(), MeComponentCommon::parseError(serverError()));
  EXPECT_FALSE(refreshing());
}

// A first start offline: neither the cache nor the refresh had the page. The network's return
// loads it again, quietly, and what the server answers shows.
TEST_F(MeViewControllerTest, APageTheServerNeverAnsweredLoadsWhenTheNetworkReturns) {
  start({});
  signIn(42, "Alice");
  const auto reachability = plat::Reachability::shared();
  reachability->startMonitoring();
  // The status goes offline before the page opens, so the later change to Wi-Fi is a real return
  // of the network.
  reachability->setStatus(plat::Reachability::Status::NotReachable);
  open(42);
  answerPage(std::nullopt, false);
  answerHeader(std::nullopt, false);
  ASSERT_EQ(service->pages.size(), 2u);
  // The forced refresh fails on both requests as well. With that, no answer from the server has
  // reached the page, which is what makes it load again later.
  answerPage(std::nullopt, false, 1);
  answerHeader(std::nullopt, false, 1);
  settle();
  EXPECT_FALSE(refreshing());
  // The header and the settings section need no answer, so they show even though both loads
  // failed.
  EXPECT_EQ(rows(), (std::vector<long>{1, 2}));
  // Under the person and 设置 it says the page did not load, and no toast over it says so again.
  const auto failure = QYVLoadFailureView::shownIn(*page->tableView());
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->messageLabel()->text(), "我的页面未能加载");
  EXPECT_EQ(failure->retryButton()->currentTitle(), "重新加载");
  // Looks through all the HUDs on the view and fails on one that is both shown and a notice, so a
  // hidden one or a plain progress HUD does not matter.
  for (const auto& hud : plat::ProgressHUD::allHUDsForView(page->view()))
    EXPECT_FALSE(hud->isShown() && hud->isNotice()) << hud->detailsLabelText();

  // The status change alone starts the third load; the test neither pulls nor taps retry. It is
  // forced, so it goes past the cache.
  reachability->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  settle();
  ASSERT_EQ(service->pages.size(), 3u);
  EXPECT_TRUE(service->pages[2].force);
  answerPage(pageOf({category("Tools", {item("Mail")})}), true, 2);
  answerHeader(headerOf(), true, 2);
  EXPECT_EQ(rows(), (std::vector<long>{1, 2, 2}));
  EXPECT_EQ(service->pages.size(), 3u);
  // The rows from the server replace the failure view, which would otherwise stay over a page that
  // has loaded.
  EXPECT_FALSE(QYVLoadFailureView::shownIn(*page->tableView()));
}

// ---- what the page makes of the answers

TEST_F(MeViewControllerTest, TheOwnPageGetsASettingsCategoryUnlessAnItemIsTheSettingsPage) {
  start({});
  signIn(42, "Alice");
  open(42);
  loadFromServer(pageOf({category("Tools", {item("Mail"), item("Notes")})}, "Mine"));
  // Tools has a title and two items, 3 rows, and the added settings category has a title and one,
  // 2 rows.
  EXPECT_EQ(rows(), (std::vector<long>{1, 3, 2}));
  EXPECT_EQ(page->title(), "Mine");
  const auto title = std::dynamic_pointer_cast<MePageTitleCell>(cellAt(2, 0));
  ASSERT_TRUE(title);
  EXPECT_EQ(title->titleLable()->text(), "");
  // A title row without text shrinks to 10 points and serves as a gap above the settings row. A
  // named category keeps 30.
  EXPECT_EQ(page->tableView()->rectForRow({2, 0}).size.height, 10);
  EXPECT_EQ(page->tableView()->rectForRow({1, 0}).size.height, 30);
  const auto setting = menuAt(2, 1);
  EXPECT_EQ(setting->titleLable()->text(),
            MeComponentCommon::localizedString("MeViewController_Menu_Setting"));
  EXPECT_EQ(setting->marker(), MeMenuTableViewCell::Marker::Arrow);
  // The added row is a real item at the end of the category array, with type 2, the type the tap
  // tests use for opening an address as a page.
  EXPECT_EQ(page->categoryItemArray().back().items.at(0)->type, 2);
  // The last row of a category hides its separator.
  EXPECT_FALSE(menuAt(1, 1)->lineView()->isHidden());
  EXPECT_TRUE(menuAt(1, 2)->lineView()->isHidden());

  // An answer that holds the settings page gets nothing added.
  service->pages[0].success(pageOf({category("Tools", {item("Mail"), item("Settings", kSettings, 2)})}),
                            true);
  ui.settle();
  EXPECT_EQ(rows(), (std::vector<long>{1, 3}));
  EXPECT_TRUE(page->isHasSetting());
}

TEST_F(MeViewControllerTest, WithoutCategoriesTheOwnPageShowsTheSettingsRowAndAnotherOnlyTheHeader) {
  start({});
  signIn(42, "Alice");
  open(42);
  loadFromServer(pageOf({}));
  // With no categories the user's own page still has the header and a settings section, made of a
  // 10-point gap and a 43-point row.
  EXPECT_EQ(rows(), (std::vector<long>{1, 2}));
  EXPECT_EQ(page->tableView()->rectForRow({1, 0}).size.height, 10);
  EXPECT_EQ(page->tableView()->rectForRow({1, 1}).size.height, 43);
  EXPECT_EQ(menuAt(1, 1)->titleLable()->text(),
            MeComponentCommon::localizedString("MeViewController_Menu_Setting"));
  // The settings row must open its page here as well, although no item in the answer describes it.
  ASSERT_TRUE(tap(1, 1)) << ui.lastFailure();
  EXPECT_EQ(MeHeard::shared().pages(), (std::vector<std::string>{kSettings}));

  // Another person's page gets no settings section, so an empty answer leaves just the header.
  open(7);
  loadFromServer(pageOf({}), headerOf());
  EXPECT_EQ(rows(), (std::vector<long>{1}));
}

TEST_F(MeViewControllerTest, ACategoryWithoutItemsShowsNoTitleRow) {
  start({});
  signIn(42, "Alice");
  open(7);
  loadFromServer(pageOf({category("Empty", {}), category("Tools", {item("Mail")})}));
  // The empty category keeps its section with 0 rows, so section numbers still match the order of
  // the categories and Tools stays at 2.
  EXPECT_EQ(rows(), (std::vector<long>{1, 0, 2}));
}

TEST_F(MeViewControllerTest, TheStripHasIconsExactlyWhenTheFirstHeaderItemHasOne) {
  start({});
  signIn(42, "Alice");
  open(42);
  MeHeaderItemInfo withIcon;
  withIcon.itemName = "Fans";
  withIcon.iconDentryid = "dentry-1";
  MeHeaderItemInfo plain;
  plain.itemName = "Posts";
  // The item with the icon comes first, so the whole strip takes the icon layout, including the
  // plain item after it.
  loadFromServer(pageOf({}), headerOf({withIcon, plain}));
  EXPECT_TRUE(page->isHeadItemHavePic());
  // The strip is 88 high and starts 2 down, which fills the 90 of the footer. Items in this layout
  // are 100 wide.
  EXPECT_EQ(page->tableView()->rectForFooter(0).size.height, 90);
  ASSERT_TRUE(page->headMenuView());
  EXPECT_EQ(page->headMenuView()->frame(), (plat::Rect{4, 2, 375 - 8, 88}));
  EXPECT_EQ(page->headMenuView()->items().at(0)->frame().size.width, 100);

  // The same two items in reverse order. The icon on the second no longer counts, the footer drops
  // to 50, and the two items share the strip: (367 - 4) / 2 = 181.5.
  service->headers[0].success(headerOf({plain, withIcon}), true);
  ui.settle();
  EXPECT_FALSE(page->isHeadItemHavePic());
  EXPECT_EQ(page->tableView()->rectForFooter(0).size.height, 50);
  EXPECT_EQ(page->headMenuView()->items().at(0)->frame().size.width, (367.0 - 4) / 2);

  // A header without items takes the footer's height to 0, so no empty band is left under the
  // person.
  service->headers[0].success(headerOf(), true);
  ui.settle();
  EXPECT_EQ(page->tableView()->rectForFooter(0).size.height, 0);
}

// ---- message counts

TEST_F(MeViewControllerTest, OnlyHttpMessageAddressesAreFetchedAndTheirCountShows) {
  start({});
  signIn(42, "Alice");
  open(42);
  loadFromServer(
      pageOf({category("Tools", {item("Mail", "", 1, R"({"msg_url": "http://127.0.0.1:9/count"})"),
                                 item("Ftp", "", 1, R"({"msg_url": "ftp://127.0.0.1/count"})"),
                                 item("Text", "", 1, "not json"),
                                 item("Upper", "", 1, R"({"msg_url": "HTTP://127.0.0.1:9/u"})"),
                                 item("Number", "", 1, R"({"msg_url": 5})"),
                                 item("Secure", "", 1, R"({"msg_url": "https://127.0.0.1:9/other"})")})}));
  ASSERT_EQ(service->messages.size(), 2u);
  EXPECT_EQ(service->messages[0].url, "http://127.0.0.1:9/count");
  EXPECT_EQ(service->messages[1].url, "https://127.0.0.1:9/other");

  service->messages[0].success(Value::dictionary({{"msg_count", 3}, {"has_tip", 0}}));
  ui.settle();
  EXPECT_EQ(menuAt(1, 1)->badgeView()->text(), "3");
  // This call belongs to row 6, since the rows between made no request. The answer has no
  // msg_count, so the tip alone decides and gives the dot.
  service->messages[1].success(Value::dictionary({{"has_tip", 1}}));
  ui.settle();
  EXPECT_EQ(menuAt(1, 6)->marker(), MeMenuTableViewCell::Marker::Dot);
  // A failure leaves the row as it was.
  service->messages[1].failure(serverError());
  ui.settle();
  EXPECT_EQ(menuAt(1, 6)->marker(), MeMenuTableViewCell::Marker::Dot);
}

// ---- taps

TEST_F(MeViewControllerTest, SignedInATapClearsTheMarkThenOpensOrRaisesTheItemsEvent) {
  start({});
  signIn(42, "Alice");
  open(42);
  const std::string counted = R"({"msg_url": "http://127.0.0.1:9/c"})";
  loadFromServer(pageOf(
      {category("Tools", {item("Web", "https://h.test/a?b=1", 1, counted),
                          item("Page", "cmp://t.pages/list", 2), item("Allowed", "t_allowed", 5, counted),
                          item("Unlisted", "t_unlisted", 5), item("Other", "cmp://t.pages/other", 3, counted),
                          item("Settings", kSettings, 2, counted)})}));
  // Web, Allowed, Other and Settings carry a message address, so the list of calls does not line
  // up with the row numbers.
  ASSERT_EQ(service->messages.size(), 4u);
  for (auto& call : service->messages)
    call.success(Value::dictionary({{"msg_count", 2}, {"has_tip", 1}}));
  settle();
  ASSERT_EQ(menuAt(1, 1)->badgeView()->text(), "2");

  ASSERT_TRUE(tap(1, 1)) << ui.lastFailure();
  // The tap clears count and tip together. Had the tip stayed, the row would show the dot instead
  // of the arrow.
  EXPECT_EQ(menuAt(1, 1)->marker(), MeMenuTableViewCell::Marker::Arrow);
  EXPECT_EQ(menuAt(1, 1)->badgeView()->text(), "");
  ASSERT_EQ(MeHeard::shared().opened.size(), 1u);
  const auto& web = MeHeard::shared().opened.back();
  // A web address is not opened as a page itself. It goes to the web view page as a parameter,
  // with its query untouched.
  EXPECT_EQ(web.page, "cmp://com.jw.vqj.webviewcomponent/web");
  EXPECT_EQ(web.param["wantLoadURL"], "https://h.test/a?b=1");
  EXPECT_EQ(web.param["left_button"], "close");
  EXPECT_EQ(web.param["menu_ids"], "none");

  ASSERT_TRUE(tap(1, 2));
  EXPECT_EQ(MeHeard::shared().pages().back(), "cmp://t.pages/list");

  // Type 5: only events on the component's list, through the door for outside events.
  ASSERT_TRUE(tap(1, 3));
  // This tap is delivered like the one before, but the event is not on the list, so t_allowed
  // remains the single event heard.
  ASSERT_TRUE(tap(1, 4));
  EXPECT_EQ(eventsHeard(), (std::vector<std::string>{"t_allowed"}));
  EXPECT_TRUE(MeHeard::shared().events.back().second.isNull());
  EXPECT_EQ(menuAt(1, 3)->badgeView()->text(), "");

  // Type 3 opens nothing, but its mark is cleared.
  ASSERT_TRUE(tap(1, 5));
  // The two pages are the web view and the list from the first taps; neither the events nor this
  // row added one.
  EXPECT_EQ(MeHeard::shared().opened.size(), 2u);
  EXPECT_EQ(menuAt(1, 5)->marker(), MeMenuTableViewCell::Marker::Arrow);

  // The settings row keeps its mark.
  ASSERT_TRUE(tap(1, 6));
  EXPECT_EQ(MeHeard::shared().pages().back(), kSettings);
  EXPECT_EQ(menuAt(1, 6)->badgeView()->text(), "2");
}

TEST_F(MeViewControllerTest, SignedOutOnlyItemsThatNeedNoSignInOpen) {
  start({});
  open(0);
  // Without a header request the call answers just the page. Each item differs in how, or whether,
  // it says that no sign-in is needed.
  loadFromServer(
      pageOf({category("Tools", {item("Open", "cmp://t.pages/open", 1, R"({"need_login": 0})"),
                                 item("Text", "cmp://t.pages/text", 1, R"({"need_login": "0"})"),
                                 item("Bare", "cmp://t.pages/bare", 1), item("Settings", kSettings, 2),
                                 item("Event", "t_allowed", 5, R"({"need_login": 0})")})}));
  for (long row = 1; row <= 5; ++row)
    ASSERT_TRUE(tap(1, row)) << row << ui.lastFailure();
  // Five taps give four pages, as the last item raises an event. The number 0 opens the item at
  // once; the text "0" does not count as 0, and like a missing value it leads to the login page.
  // The settings page opens without need_login.
  EXPECT_EQ(MeHeard::shared().pages(),
            (std::vector<std::string>{"cmp://t.pages/open", "cmp://com.jw.vqj.uc_component/login",
                                      "cmp://com.jw.vqj.uc_component/login", kSettings}));
  EXPECT_EQ(MeHeard::shared().opened.at(1).param["show_type"], "1");
  EXPECT_EQ(eventsHeard(), (std::vector<std::string>{"t_allowed"}));
}

TEST_F(MeViewControllerTest, ItemsOpenOnlyThePagesContentMayOpen) {
  KQPContentPages::setAllowedPages(std::vector<std::string>{"t.pages/open"});
  start({});
  signIn(42, "Alice");
  open(42);
  loadFromServer(
      pageOf({category("Tools", {item("Password", "cmp://com.jw.vqj.uc_component/change_password", 1),
                                 item("Other", "cmp://t.pages/other?token=x", 1),
                                 item("Open", "cmp://t.pages/open?uid=#uid#", 1)})}));
  for (long row = 1; row <= 3; ++row)
    ASSERT_TRUE(tap(1, row)) << row << ui.lastFailure();
  // All three taps are delivered, but the first two addresses are not on the list and leave no
  // trace among the opened pages.
  EXPECT_EQ(MeHeard::shared().pages(), (std::vector<std::string>{"cmp://t.pages/open"}));
}

TEST_F(MeViewControllerTest, AddressPlaceholdersTakeEncodedValues) {
  start({});
  // The name has an ampersand and a space because both would break an address if put in as they
  // are: a bare & would start a new query parameter.
  signIn(42, "A&B c");
  open(42);
  loadFromServer(
      pageOf({category("Tools", {item("Web", "http://h.test/#uid#/${nickname}?u=${uid}&n=#username#"),
                                 item("Ftp", "ftp://h.test/#uid#")})}));
  // The label shows the name as it is; the encoding applies to addresses alone.
  ASSERT_EQ(page->headerView()->nameLabel()->text(), "A&B c");
  EXPECT_EQ(page->getAddress("#uid#/${nickname}"), "42/A%26B%20c");
  ASSERT_TRUE(tap(1, 1));
  ASSERT_EQ(MeHeard::shared().opened.size(), 1u);
  // Both ways of writing a placeholder, #uid# and ${uid}, are filled in the path and in the query.
  // The & that separates u from n stays, while the one inside the name becomes %26.
  EXPECT_EQ(MeHeard::shared().opened[0].param["wantLoadURL"], "http://h.test/42/A%26B%20c?u=42&n=A%26B%20c");
  // Neither http(s) nor cmp: nothing opens.
  ASSERT_TRUE(tap(1, 2));
  EXPECT_EQ(MeHeard::shared().opened.size(), 1u);
}

TEST_F(MeViewControllerTest, AStripItemOpensItsAddressWithoutASignInTest) {
  start({});
  signIn(42, "Alice");
  open(42);
  MeHeaderItemInfo fans;
  fans.itemName = "Fans";
  fans.address = "cmp://t.pages/fans?uid=#uid#";
  MeHeaderItemInfo none;
  none.itemName = "None";
  loadFromServer(pageOf({}), headerOf({fans, none}));
  // The item without an address is tapped first, while nothing has been opened, so an empty list
  // proves that it did nothing.
  ASSERT_TRUE(ui.tap(page->headMenuView()->items().at(1))) << ui.lastFailure();
  EXPECT_TRUE(MeHeard::shared().opened.empty());
  ASSERT_TRUE(ui.tap(page->headMenuView()->items().at(0))) << ui.lastFailure();
  ASSERT_EQ(MeHeard::shared().opened.size(), 1u);
  EXPECT_EQ(MeHeard::shared().opened[0].page, "cmp://t.pages/fans");
  // The placeholder is filled and the query split off: the page is recorded without it, and uid
  // arrives as a parameter with the text "42".
  EXPECT_EQ(MeHeard::shared().opened[0].param["uid"], "42");
}

TEST_F(MeViewControllerTest, TheHeaderOpensTheQRCardAndRaisesTheAvatarEvent) {
  start({});
  signIn(42, "Alice");
  open(42);
  loadFromServer(pageOf({}));
  ASSERT_TRUE(ui.tap(page->headerView()->avatarView())) << ui.lastFailure();
  ASSERT_EQ(eventsHeard(), (std::vector<std::string>{"me_onClickPersonAvatar"}));
  EXPECT_EQ(MeHeard::shared().events[0].second["uid"].unsignedLongLongValue(), 42u);
  // The event also hands over the page that raised it, so a listener has a controller to work
  // from.
  EXPECT_EQ(MeHeard::shared().callers[0]["KEY_CMP_SRC_CONTROLLER"].as<MeViewController>(), page);

  ASSERT_TRUE(ui.tap(page->headerView()->qrcodeButton())) << ui.lastFailure();
  // The push has to finish before the navigation's top controller is read.
  ui.runAnimations();
  const auto card = std::dynamic_pointer_cast<MeQRCodeViewController>(navigation->topViewController());
  ASSERT_TRUE(card);
  EXPECT_EQ(card->userId(), 42u);
  EXPECT_TRUE(card->hidesBottomBarWhenPushed());
}

TEST_F(MeViewControllerTest, SignedOutTheAvatarOpensTheLoginPage) {
  start({});
  open(0);
  loadFromServer(pageOf({}));
  ASSERT_TRUE(ui.tap(page->headerView()->avatarView())) << ui.lastFailure();
  EXPECT_EQ(MeHeard::shared().pages(), (std::vector<std::string>{"cmp://com.jw.vqj.uc_component/login"}));
  EXPECT_TRUE(eventsHeard().empty());
}

// ---- notifications

TEST_F(MeViewControllerTest, SignInTakesThePageOverAndSignOutDropsThePreviousUsersData) {
  start({});
  open(0);
  loadFromServer(pageOf({}));
  // Ends the refresh that a signed-out load brings with it. A load still running would get in the
  // way of the one that sign-in starts.
  answerPage(pageOf({}), true, 1);  // the refresh that followed
  // The next request gets this number as its index, so the answers below reach the load that
  // sign-in started.
  const std::size_t asked = service->pages.size();

  signIn(42, "Alice");
  const auto center = plat::NotificationCenter::defaultCenter();
  // The current user is set before the notice is posted, so the page finds Alice when it reacts.
  // Sign-out below keeps the same order.
  center->post(MeComponent::kLoginSuccessNotification);
  settle();
  EXPECT_TRUE(page->isLogin());
  EXPECT_EQ(page->userId(), 42u);
  EXPECT_EQ(page->headerView()->nameLabel()->text(), "Alice");
  ASSERT_EQ(service->pages.size(), asked + 1);
  EXPECT_TRUE(service->pages.back().force);
  answerPage(pageOf({category("Alice's", {item("Mail")})}), true, asked);
  // Picks the latest header request by count, because the signed-out loads made none and the
  // header list is shorter than the page list.
  answerHeader(headerOf(), true, service->headers.size() - 1);
  EXPECT_EQ(rows(), (std::vector<long>{1, 2, 2}));

  // The user is the same as before, so the repeated notice must not cost another load.
  center->post(MeComponent::kLoginSuccessNotification);
  settle();
  EXPECT_EQ(service->pages.size(), asked + 1) << "a second sign-in notice changes nothing";

  UCManager::setCurrentUser(nullptr);
  center->post(MeComponent::kLogoutNotification);
  ui.settle();
  EXPECT_FALSE(page->isLogin());
  EXPECT_EQ(page->userId(), 0u);
  // The previous user's categories are gone at once, before any new answer. The {1, 2} below is
  // the header and the settings section, which needs no entry in this array.
  EXPECT_TRUE(page->categoryItemArray().empty());
  EXPECT_EQ(rows(), (std::vector<long>{1, 2}));
  EXPECT_EQ(page->headerView()->nameLabel()->text(),
            MeComponentCommon::localizedString("MeComponent_Click_To_Load"));
}

TEST_F(MeViewControllerTest, ANewerAppPutsTheDotOnTheSettingsRow) {
  start({});
  signIn(42, "Alice");
  open(42);
  loadFromServer(pageOf({}));
  EXPECT_EQ(menuAt(1, 1)->marker(), MeMenuTableViewCell::Marker::Arrow);
  // The notice redraws the settings row with the dot in place, without a new answer from the
  // service.
  plat::NotificationCenter::defaultCenter()->post(MeComponent::kHasNewAppNotification);
  ui.settle();
  EXPECT_TRUE(page->isHaveNewApp());
  EXPECT_EQ(menuAt(1, 1)->marker(), MeMenuTableViewCell::Marker::Dot);
}

}  // namespace
