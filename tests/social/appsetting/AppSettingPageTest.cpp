// The settings page as a person uses it: which rows it shows, their marks, what a tap opens, and
// how a sign-in changes it.
#include <gtest/gtest.h>

#include "social/appsetting/AppSettingComponent.h"
#include "social/appsetting/AppSettingFixture.h"
#include "social/appsetting/AppSettingTabItemConfigHelper.h"
#include "social/appsetting/AppSettingWebViewController.h"
#include "social/appsetting/AppVersionHistoryViewController.h"

namespace {

using Sections = std::vector<std::vector<std::string>>;

// One case is a set of switches plus a signed-in state, and the exact row list they must give. The
// settings and shell fields are JSON arrays of name and value pairs that the test passes on to
// start().
struct RowsCase {
  const char* name;
  std::string settings;
  // An absent value and "[]" are different inputs. With nullopt there is no main tab shell, so
  // Update and BottomTabConfig are both gone. With "[]" the shell exists but declares nothing, and
  // then Update appears while BottomTabConfig stays away, as the NobodySignedIn case shows.
  std::optional<std::string> shell;
  // Password and Outside are both signed in and differ only in the last login account and its
  // type, which is enough to decide whether ChangePassword may show.
  enum { Nobody, Password, Outside } who;
  // The outer list holds sections and the inner ones row titles from top to bottom. The whole
  // value is compared for equality, so a row that is extra, missing or out of order fails the
  // case.
  Sections rows;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the same namespace
// as RowsCase. Without it a failing case would be printed as raw bytes instead of by its name.
void PrintTo(const RowsCase& c, std::ostream* out) {
  *out << c.name;
}

// Adding the parameter interface to the shared fixture gives GetParam() next to helpers such as
// signIn() and start(). The plain TEST_F cases keep using AppSettingTest and need no parameter.
class SettingRows : public AppSettingTest, public ::testing::WithParamInterface<RowsCase> {};

TEST_P(SettingRows, SwitchesAndTheSignedInUserDecideTheRows) {
  const RowsCase& c = GetParam();
  // The user and the stored account are in place before start() and openPage(), so the page's
  // first build already sees them. A sign-in while the page is open has its own test,
  // ASignInRebuildsTheRowsAndAddsTheSignOutButton.
  if (c.who != RowsCase::Nobody) signIn();
  if (c.who == RowsCase::Outside) {
    UCKeyChain::setLastLoginAccount("wx-openid-1");
    UCKeyChain::setLastLoginAccountType(3);
  } else if (c.who == RowsCase::Password) {
    UCKeyChain::setLastLoginAccount("alice");
    UCKeyChain::setLastLoginAccountType(UCManager::kAccountTypePassword);
  }
  start(c.settings, c.shell);
  auto page = openPage();
  // A fatal check, because the next line dereferences the page.
  ASSERT_TRUE(page);
  EXPECT_EQ(rowTitles(*page), c.rows);
}

// The cases differ in more than one switch, so read them against each other. EverythingOn and
// NobodySignedIn never name allow_check_update and still list Update, so with a shell it is on by
// default. OutsidePlatformSignIn asks for ChangePassword and must not get it. BlankAboutText turns
// off the whole first section, which then vanishes instead of staying empty, and its about text of
// three spaces adds no row. The lambda at the end turns each name into part of the test's name, so
// names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingRows,
    ::testing::Values(
        // Without a main tab shell both of its switches read as off.
        RowsCase{"Defaults",
                 "[]",
                 std::nullopt,
                 RowsCase::Nobody,
                 {{"UserZone", "IMConfig"}, {"MoreApp", "VersionHistory", "ClearCache"}}},
        RowsCase{"EverythingOn",
                 R"([{"name": "showUploadLog", "value": true}, {"name": "showChangePassword", "value": true},
                     {"name": "aboutUsText", "value": "About us"}, {"name": "aboutUsPageUrl", "value": "https://x"}])",
                 R"([{"name": "is_open_self_tab", "value": true}])",
                 RowsCase::Password,
                 {{"UserZone", "BottomTabConfig", "IMConfig", "ChangePassword"},
                  {"MoreApp", "Update", "VersionHistory", "ClearCache", "About us", "UploadLog"}}},
        RowsCase{"OutsidePlatformSignIn",
                 R"([{"name": "showChangePassword", "value": true}])",
                 R"([{"name": "allow_check_update", "value": false}])",
                 RowsCase::Outside,
                 {{"UserZone", "IMConfig"}, {"MoreApp", "VersionHistory", "ClearCache"}}},
        RowsCase{"NobodySignedIn",
                 R"([{"name": "showChangePassword", "value": true}])",
                 "[]",
                 RowsCase::Nobody,
                 {{"UserZone", "IMConfig"}, {"MoreApp", "Update", "VersionHistory", "ClearCache"}}},
        RowsCase{"BlankAboutText",
                 R"([{"name": "showHomePage", "value": false}, {"name": "showCommonSetting", "value": false},
                     {"name": "showMoreApp", "value": false}, {"name": "aboutUsText", "value": "   "}])",
                 std::nullopt,
                 RowsCase::Nobody,
                 {{"VersionHistory", "ClearCache"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Turning off both showHomePage and showCommonSetting takes UserZone and IMConfig away. Their
// section is dropped with them, and the section that was second becomes section 0.
TEST_F(AppSettingTest, ASingleSectionHasNoTitleAndAnEightPointHeader) {
  start(R"([{"name": "showHomePage", "value": false}, {"name": "showCommonSetting", "value": false}])");
  auto page = openPage();
  auto table = page->tableView();
  ASSERT_EQ(table->numberOfSections(), 1);
  EXPECT_FALSE(table->headerView(0));
  EXPECT_EQ(table->rectForHeader(0).height(), 8);
  EXPECT_EQ(page->title(), "Setting");
  EXPECT_EQ(table->style(), plat::TableView::Style::Grouped);
}

TEST_F(AppSettingTest, TwoSectionsAreTitledWithTheTablesOwnHeaderHeight) {
  start();
  auto page = openPage();
  auto table = page->tableView();
  ASSERT_EQ(table->numberOfSections(), 2);
  // The table hands back a general view, so the cast both checks its kind and gives access to the
  // label. Index 1 is the second section, the one titled "More".
  const auto header = std::dynamic_pointer_cast<plat::TableViewHeaderFooterView>(table->headerView(1));
  ASSERT_TRUE(header) << ui.describe();
  EXPECT_EQ(header->textLabel()->text(), "More");
  EXPECT_EQ(table->rectForHeader(0).height(), plat::TableView::kGroupedTitledSectionHeight);
  EXPECT_EQ(table->rectForRow({0, 0}).height(), 44);
}

// Walks the mark through its limits: 0 hides it, 1 to 9 show the number itself, and from 10 on the
// text is capped at "9+".
TEST_F(AppSettingTest, TheTabEditorRowMarksTheNewTabItems) {
  start("[]", R"([{"name": "is_open_self_tab", "value": true}])");
  auto page = openPage();
  struct Mark {
    std::uint64_t number;
    const char* text;  // nullptr: no mark
  };
  // The order matters. 7 follows the hidden state, 10 is the first capped number, and the closing
  // 1 proves that the label goes back from "9+" to a plain number.
  for (const Mark& m : {Mark{0, nullptr}, Mark{7, "7"}, Mark{10, "9+"}, Mark{123, "9+"}, Mark{1, "1"}}) {
    // Storing and notifying happen in this one call, so no answer from the shell is needed. The
    // page must settle before its cell is read, or the check could see the previous mark.
    AppSettingTabItemConfigHelper::saveNewTabItemLatestNumberAndNotifyQueryResult(m.number);
    ui.settle();
    // The cell is fetched anew on each pass, after the update, so the checks look at what the
    // table holds now. Row 1 is BottomTabConfig because UserZone comes first, and the title check
    // guards that index.
    const auto row = cell(*page, 0, 1);
    ASSERT_EQ(row->titleLabel()->text(), "BottomTabConfig");
    EXPECT_EQ(row->tipView()->isHidden(), m.text == nullptr) << m.number;
    if (m.text) {
      EXPECT_EQ(row->tipLabel()->text(), m.text);
    }
  }
  // The mark sits 10 points right of the title.
  const auto row = cell(*page, 0, 1);
  // The loop ended with 1, so the mark is visible while its position is measured.
  EXPECT_EQ(row->tipView()->frame().x(), row->titleLabel()->frame().maxX() + 10);

  // Its tap opens the tab editor with this page as the source, colons and slashes encoded.
  ASSERT_TRUE(tapRow(*page, "BottomTabConfig")) << ui.lastFailure();
  EXPECT_EQ(
      Heard::shared().read(&Heard::opened),
      std::vector<std::string>{"cmp://com.jw.varrok.wendel.demo.main_component/configtabitem?source_uri="
                               "cmp%3A%2F%2Frar.od.irodov.appsetting%2Fappsetting"});
}

TEST_F(AppSettingTest, RowsOpenTheirPages) {
  // The id is larger than 32 bits can hold, so cutting it short anywhere on the way would show in
  // the weiboHomePage address below.
  signIn(1234567890123);
  // ChangePassword needs more than its switch: without a password account stored here the row
  // would be missing and its tap would fail.
  UCKeyChain::setLastLoginAccount("alice");
  UCKeyChain::setLastLoginAccountType(UCManager::kAccountTypePassword);
  start(R"([{"name": "showChangePassword", "value": true}, {"name": "aboutUsText", "value": "About us"},
            {"name": "aboutUsPageUrl", "value": "https://campus.example/about"}])");
  auto page = openPage();
  // These four rows open an address, which Heard records in the order of the taps. The expected
  // list is compared as a whole, so its order has to follow this one.
  for (const char* title : {"UserZone", "IMConfig", "ChangePassword", "MoreApp"})
    ASSERT_TRUE(tapRow(*page, title)) << title << ": " << ui.lastFailure();
  EXPECT_EQ(Heard::shared().read(&Heard::opened),
            (std::vector<std::string>{
                "cmp://rar.od.irodov.weibo/weiboHomePage?uid=1234567890123", "cmp://zad.av.uvariz.ed/setting",
                "cmp://com.jw.vqj.uc_component/change_password", "cmp://rar.od.irodov.appbox/appboxList"}));

  // This row and the about row push a controller onto the navigation stack, so they are checked
  // through topViewController() and not through the recorded addresses.
  ASSERT_TRUE(tapRow(*page, "VersionHistory")) << ui.lastFailure();
  ui.runAnimations();
  auto history = std::dynamic_pointer_cast<AppVersionHistoryViewController>(navigation->topViewController());
  ASSERT_TRUE(history) << ui.describe();
  EXPECT_TRUE(history->hidesBottomBarWhenPushed());
  // The settings page has to be on top again before its next row can be tapped.
  navigation->popViewController(false);
  ui.runAnimations();

  ASSERT_TRUE(tapRow(*page, "About us")) << ui.lastFailure();
  ui.runAnimations();
  auto about = std::dynamic_pointer_cast<AppSettingWebViewController>(navigation->topViewController());
  ASSERT_TRUE(about) << ui.describe();
  EXPECT_EQ(about->title(), "About us");
  EXPECT_EQ(about->url(), "https://campus.example/about");
}

// A custom environment's about row (the endpoints file) stands in only where the declarations
// name none: a declared one keeps its own title and page.
TEST_F(AppSettingTest, TheEnvironmentsAboutRowStandsInWhereTheDeclarationsNameNone) {
  // The values go in through a static call before start(), apart from the settings JSON, and
  // start() then runs without declaring any about text.
  AppSettingComponent::setAboutPageByEndpoints("Our school", "http://127.0.0.1:1/about.html");
  start();
  auto page = openPage();
  ASSERT_TRUE(tapRow(*page, "Our school")) << ui.lastFailure();
  ui.runAnimations();
  auto about = std::dynamic_pointer_cast<AppSettingWebViewController>(navigation->topViewController());
  ASSERT_TRUE(about) << ui.describe();
  EXPECT_EQ(about->title(), "Our school");
  EXPECT_EQ(about->url(), "http://127.0.0.1:1/about.html");
}

TEST_F(AppSettingTest, ADeclaredAboutRowKeepsItsOwnTitleAndPage) {
  // Both sources are filled in here, so the test shows which one wins, and that the two do not add
  // up to two about rows.
  AppSettingComponent::setAboutPageByEndpoints("Our school", "http://127.0.0.1:1/about.html");
  start(
      R"([{"name": "aboutUsText", "value": "About us"}, {"name": "aboutUsPageUrl", "value": "https://x"}])");
  auto page = openPage();
  EXPECT_FALSE(find(*page, "Our school"));
  ASSERT_TRUE(tapRow(*page, "About us")) << ui.lastFailure();
  ui.runAnimations();
  auto about = std::dynamic_pointer_cast<AppSettingWebViewController>(navigation->topViewController());
  ASSERT_TRUE(about) << ui.describe();
  EXPECT_EQ(about->url(), "https://x");
}

TEST_F(AppSettingTest, ASignInRebuildsTheRowsAndAddsTheSignOutButton) {
  // ChangePassword is switched on from the start, so its absence before the sign-in is due only to
  // the missing user.
  start(R"([{"name": "showChangePassword", "value": true}])", std::nullopt);
  auto page = openPage();
  EXPECT_FALSE(page->tableView()->tableFooterView());
  EXPECT_FALSE(find(*page, "ChangePassword"));

  // The user and the account are stored first and the event is sent last, because the rebuild it
  // causes reads that state. Sent earlier, it would rebuild the rows for a user without a password
  // account.
  signIn();
  UCKeyChain::setLastLoginAccount("alice");
  UCKeyChain::setLastLoginAccountType(UCManager::kAccountTypePassword);
  component->logInEvent(plat::Value::dictionary({{"uid", 42}}));
  ui.settle();
  EXPECT_TRUE(find(*page, "ChangePassword"));
  ASSERT_TRUE(page->tableView()->tableFooterView());
  const auto button = page->logoutButton();
  ASSERT_TRUE(button);
  EXPECT_EQ(button->currentTitle(), "LogOut");
  // The button keeps 5 points free on either side: in a table 320 points wide it starts at 5 and
  // is 310 wide.
  EXPECT_EQ(button->frame(), (plat::Rect{{5, 0}, {page->tableView()->bounds().width() - 10, 44}}));
  // With no shell the second section is MoreApp, VersionHistory and ClearCache, so {1, 2} is the
  // last row, right above the footer that holds the button. The index has to change if that
  // section gains or loses a row.
  page->tableView()->scrollToRow({1, 2}, plat::TableView::ScrollPosition::Bottom, false);
  ui.settle();
  ASSERT_TRUE(ui.tap(button)) << ui.lastFailure() << ui.describe();
  EXPECT_EQ(Heard::shared().read(&Heard::opened),
            std::vector<std::string>{"cmp://com.jw.vqj.uc_component/logout"});
}

TEST_F(AppSettingTest, TheComponentOpensOnlyItsOwnPage) {
  start();
  auto root = std::make_shared<plat::ViewController>();
  navigation = ui.showInNavigation(root);
  // The source controller travels in the parameters, and its navigation stack is the one the page
  // is pushed onto.
  const plat::Value param = plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(root)}});
  container->goPage(param, "cmp://rar.od.irodov.appsetting/other");
  ui.runAnimations();
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  // The lookup still returns a page object for the unknown path. What tells it apart is that the
  // object has no controller.
  EXPECT_FALSE(container->getPage(KQPPageUri::pageURIWithURL("cmp://rar.od.irodov.appsetting/other"))
                   ->getController());

  // Same host with the component's own path. The query part must not keep the path from matching.
  container->goPage(param, "cmp://rar.od.irodov.appsetting/appsetting?from=me");
  ui.runAnimations();
  ASSERT_EQ(navigation->viewControllers().size(), 2u);
  auto page = std::dynamic_pointer_cast<AppSettingViewController>(navigation->topViewController());
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->hidesBottomBarWhenPushed());
  // Pushed, it has a back button.
  EXPECT_TRUE(page->navigationItem().leftBarButtonItem());
}

TEST_F(AppSettingTest, TheUpdateRowShowsTheVersionAndStartsTheUpdateFlow) {
  // The answer is prepared before the page opens, because opening the page sends the update check
  // without any further call from the test.
  Heard::shared().updateAnswer = plat::Value::dictionary({{"AppUpdateStatus", true}});
  plat::Bundle::main().setShortVersion("3.4.5");
  start();
  auto page = openPage();
  // The answer arrives later, so the test waits for the page's flag and then lets the row redraw
  // before reading it.
  ASSERT_TRUE(support::runMainUntil([&] { return page->bFindNewVer(); }));
  ui.settle();
  // Looked up by title, since the row's position depends on the switches.
  const auto at = find(*page, "Update");
  ASSERT_TRUE(at);
  auto row = cell(*page, at->section, at->row);
  EXPECT_EQ(row->rightLabel()->text(), "3.4.5");
  EXPECT_FALSE(row->rightLabel()->isHidden());
  EXPECT_TRUE(row->arrowImageView()->isHidden());
  EXPECT_FALSE(row->tipView()->isHidden());
  EXPECT_EQ(row->tipLabel()->text(), "NewVersionTip");
  ASSERT_TRUE(tapRow(*page, "Update"));
  // The tap only sets the flow going, so its count is waited for and not read at once.
  ASSERT_TRUE(support::runMainUntil([&] { return Heard::shared().read(&Heard::updateFlows) == 1; }));
  EXPECT_EQ(Heard::shared().read(&Heard::badges).back(), true);
}

}  // namespace
