// The microblog home page: its title and menu from the server or the built-in one, the
// remembered timeline, switching, the compose and message-box buttons, the badge and the
// organisation switch.
#include <gtest/gtest.h>

#include <filesystem>

#include "components/main/KQPBadgeStatus.h"
#include "platform/files/AtomicFile.h"
#include "platform/ui/NavigationItem.h"
#include "rest/VXRExtraErrorInfo.h"
#include "social/microblog/common/MicroBlogComponentSettings.h"
#include "social/microblog/common/MicroblogCircleListStoreManager.h"
#include "social/microblog/common/MicroblogMenuListStoreManager.h"
#include "social/microblog/common/MicroblogScreenFactory.h"
#include "social/microblog/compose/MicroBlogEditViewController.h"
#include "social/microblog/home/MicroBlogViewController.h"
#include "social/microblog/messagebox/MicroblogMessageBoxService.h"
#include "social/microblog/service/MicroblogUserProtocol.h"
#include "social/microblog/square/MicroblogHotListViewController.h"
#include "social/microblog/square/MicroblogPublicViewController.h"
#include "social/microblog/square/MicroblogSquareFixture.h"
#include "social/microblog/timeline/MicroblogCircleViewController.h"

namespace {

using plat::Value;
using Menu = MicroblogMenuListStoreManager;
using namespace std::chrono_literals;

// Builds a menu entry from the two fields these tests use. The address is what identifies a
// timeline, while the name is just its title.
MeMypageItemInfo entry(const std::string& name, const std::string& address) {
  MeMypageItemInfo item;
  item.itemName = name;
  item.adressString = address;
  return item;
}

// Wraps the entries in one category, under the same page name that menuCall() expects in the
// request.
MeCategoryItemList menuPage(std::vector<MeMypageItemInfo> items) {
  MeCategoryItemList page;
  page.pageName = "weibomenupage";
  page.categoryArray.push_back(MeCategoryInfo{"menu", std::move(items)});
  return page;
}

// The circle list: keeps its calls for the test to answer.
class FakeCircles : public MicroblogUserProtocol {
 public:
  void getUserPageInfo(std::uint64_t, std::uint64_t, std::uint64_t,
                       MicroblogSuccess<MicroblogUserCounterInfo>, MicroblogFailure) override {}
  void getImageSessionWithOrgId(std::uint64_t, std::uint64_t, MicroblogSuccess<MicroblogImageSession>,
                                MicroblogFailure) override {}
  std::optional<MicroblogImageSession> getImageSessionSyncWithOrgId(std::uint64_t, std::uint64_t,
                                                                    plat::Error*) override {
    return std::nullopt;
  }
  // Checks the arguments of the request and keeps the success callback unanswered, so that a test
  // can choose whether the circles arrive before or after the menu. The host must match the one
  // set in signInWithCircles(). The failure callback is dropped, so this fake can answer with
  // success alone.
  void getUserCircleListWithHostNew(const std::string& host, bool, std::int64_t offset, std::int64_t limit,
                                    const std::optional<std::string>& direction,
                                    MicroblogSuccess<MicroblogServiceInfoList> success,
                                    MicroblogFailure) override {
    EXPECT_EQ(host, "http://127.0.0.1:1/circles");
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(limit, 100);
    EXPECT_EQ(direction, std::optional<std::string>("DESC"));
    answers.push_back(std::move(success));
  }
  // The blocking form returns no list at all, so circles can reach the page solely through the
  // kept callbacks.
  std::optional<MicroblogServiceInfoList> getUserCircleListWithHostSync(const std::string&, bool,
                                                                        std::int64_t, std::int64_t,
                                                                        const std::optional<std::string>&,
                                                                        plat::Error*) override {
    return std::nullopt;
  }
  std::vector<MicroblogSuccess<MicroblogServiceInfoList>> answers;
};

// Runs the home page against fakes for the timeline and the menu, with a fixed clock. The fakes
// keep their calls, so a test opens the page first and then answers the request it wants through
// menuCall() or the circle answers.
class MicroBlogHomeTest : public MicroblogSquareTest {
 protected:
  // The fakes are member initialisers, which run before this body, so they exist when they are
  // handed to the service managers.
  MicroBlogHomeTest() {
    MicroblogServiceManager::currentManager()->setTimeLineService(square);
    MeServiceManager::currentManager()->setMyPageItemsService(pages);
    setNow(2026, 5, 1, 12, 0);
  }
  // The settings are shared by the whole process, and several tests change them, so they are put
  // back after each test.
  ~MicroBlogHomeTest() override { MicroBlogComponentSettings::reset(); }

  // Signed in where the circles are on: their answers wait in the fake.
  std::shared_ptr<FakeCircles> signInWithCircles() {
    // Has to run before open(): the page asks for the circles while it opens, and by then the
    // user, the fake service and the circle address must be in place.
    signInWithToken(7);
    const auto circles = std::make_shared<FakeCircles>();
    MicroblogServiceManager::currentManager()->setUserService(circles);
    // The current values are copied, one is changed, and the whole set is written back, so the
    // other settings keep what they had.
    auto values = MicroBlogComponentSettings::current();
    values.PROPERTY_USER_CIRCLE_HOST = "http://127.0.0.1:1/circles";
    MicroBlogComponentSettings::set(values);
    return circles;
  }

  std::shared_ptr<MicroBlogViewController> open(std::uint64_t orgId = 0, std::uint64_t vOrgId = 0) {
    home = std::make_shared<MicroBlogViewController>();
    // The page is given a scope when at least one id is not zero. With both at zero it stays the
    // unscoped home page. A second open() in one test builds a new page and replaces home and nav,
    // which acts as the next start of the app.
    if (orgId || vOrgId) home->initWithOrgId(orgId, vOrgId, "Org");
    nav = ui.showInNavigation(home);
    ui.settle();
    return home;
  }
  // The menu request of the page (the last one asked).
  FakePages::PageCall& menuCall() {
    // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
    // function that returns a reference.
    EXPECT_FALSE(pages->pages.empty());
    EXPECT_EQ(pages->pages.back().name, "weibomenupage");
    return pages->pages.back();
  }
  bool hudShown() const {
    // Looks at the direct subviews for a progress HUD that is not hidden. A HUD that was hidden
    // but left in the view does not count.
    for (const auto& sub : home->view()->subviews())
      if (std::dynamic_pointer_cast<plat::ProgressHUD>(sub) && !sub->isHidden()) return true;
    return false;
  }
  std::string embedded() const {
    // Finds the cached page whose view sits directly in the home view and returns its key. A page
    // that is cached but taken off the screen is not reported, and an empty text means that no
    // timeline is embedded.
    for (const auto& sub : home->view()->subviews())
      for (const auto& [key, page] : home->pageControllerDic())
        if (page->view() == sub) return key;
    return "";
  }
  static plat::Error serverError(const std::string& code) {
    // Packs the code the way a server error carries it: the parsed answer goes into the user info
    // under the response key. Tests vary the code alone, so a difference in behaviour comes from
    // the code and not from the status 404.
    auto info = VXRExtraErrorInfo::fromJSONValue(Value::dictionary({{"code", code}, {"message", "m"}}));
    return plat::Error(kVXRErrorDomain, 404, Value::dictionary({{kVXRErrorResponseKey, Value(info)}}));
  }

  std::shared_ptr<FakeSquareTimeline> square = std::make_shared<FakeSquareTimeline>();
  std::shared_ptr<FakePages> pages = std::make_shared<FakePages>();
  std::shared_ptr<MicroBlogViewController> home;
  std::shared_ptr<plat::NavigationController> nav;
};

TEST_F(MicroBlogHomeTest, AOneEntryMenuGivesAPlainTitleAndEmbedsTheSquare) {
  open();
  menuCall().success(menuPage({entry("Square", Menu::kPublicAddress)}), true);
  // With one entry there is nothing to choose from, so the title is plain text and no title view
  // is set.
  EXPECT_FALSE(home->navigationItem().titleView());
  EXPECT_EQ(home->title(), "Square");
  EXPECT_EQ(embedded(), Menu::kPublicAddress);
  // The entry has an empty name, which shows that the address is enough to get the page for the
  // square.
  EXPECT_TRUE(std::dynamic_pointer_cast<MicroblogPublicViewController>(
      home->pageControllerWithKey(MicroblogDropDownKey(entry("", Menu::kPublicAddress)), false)));
}

TEST_F(MicroBlogHomeTest, AnAllForeignMenuIsStoredEmptyAndCountsAsNoneAtTheNextStart) {
  open();
  EXPECT_TRUE(hudShown());  // nothing stored yet
  menuCall().success(menuPage({entry("Other", "cmp://other/page")}), true);
  // The HUD may stay for a moment after the answer, so the test clock is moved two seconds on
  // before it is expected to be gone.
  time.advance(2s);
  ui.settle();
  EXPECT_FALSE(hudShown());
  // Two states are told apart here: a list was stored, and it is empty. The foreign address was
  // filtered out, yet the answer was still saved.
  ASSERT_TRUE(Menu::menuList());
  EXPECT_TRUE(Menu::menuList()->empty());
  EXPECT_EQ(home->titleButton()->titleForState(plat::kStateNormal), "");
  EXPECT_EQ(embedded(), "");

  // The next start: a remembered timeline is forgotten and the HUD shows again.
  EXPECT_TRUE(plat::AtomicFile::write(
      MicroblogCircleListStoreManager::getLastTimeLineFilePath(),
      Value::dictionary(
          {{"title", Value::dictionary({{"id", Menu::kMyFollowAddress}, {"name", "F"}, {"type", "0"}})}})
          .toPropertyList()));
  // The stored empty list counts as no menu, so this page has nothing to place the remembered
  // timeline in. It shows the HUD and deletes the file.
  open();
  EXPECT_TRUE(hudShown());
  EXPECT_FALSE(std::filesystem::exists(MicroblogCircleListStoreManager::getLastTimeLineFilePath()));
}

TEST_F(MicroBlogHomeTest, ItemNotFoundGivesTheBuiltInMenuEvenOverAShownOne) {
  open();
  // The first entry of a fresh menu is the one embedded, here F, because no timeline was
  // remembered.
  menuCall().success(menuPage({entry("F", Menu::kMyFollowAddress), entry("S", Menu::kPublicAddress)}), true);
  ASSERT_EQ(home->menuArray()->size(), 2u);
  EXPECT_EQ(embedded(), Menu::kMyFollowAddress);

  // Another error keeps what is shown; "MYPAGE/ITEM_NOT_FOUND" puts the built-in menu in place.
  menuCall().failure(serverError("MYPAGE/OTHER"));
  // The failure callback belongs to the request that has already succeeded, so it plays the part
  // of a later error while a menu is on the screen.
  EXPECT_EQ(home->menuArray()->front().itemName, "F");
  menuCall().failure(serverError("MYPAGE/ITEM_NOT_FOUND"));
  const auto builtIn = Menu::defaultMenuList();
  // The size is compared with the built-in list itself, so the test still holds when entries are
  // added to it. The check on the first address tells it from the old menu, which began with F.
  ASSERT_EQ(home->menuArray()->size(), builtIn.size());
  EXPECT_EQ(home->menuArray()->front().adressString, Menu::kPublicAddress);
}

TEST_F(MicroBlogHomeTest, TheRememberedEntryIsRestoredAndChoosingItAgainOnlyRenames) {
  EXPECT_TRUE(plat::AtomicFile::write(
      MicroblogCircleListStoreManager::getLastTimeLineFilePath(),
      Value::dictionary(
          {{"title", Value::dictionary({{"id", Menu::kMyFollowAddress}, {"name", "F"}, {"type", "0"}})}})
          .toPropertyList()));
  // F is second in the stored menu. Finding it embedded therefore proves that the remembered id
  // won over the rule that takes the first entry.
  Menu::saveMenuList(
      std::vector<MeMypageItemInfo>{entry("S", Menu::kPublicAddress), entry("F", Menu::kMyFollowAddress)});
  open();
  // A stored menu that is not empty can be shown at once, so there is no HUD although no answer
  // has come yet.
  EXPECT_FALSE(hudShown());
  EXPECT_EQ(embedded(), Menu::kMyFollowAddress);
  EXPECT_EQ(home->titleButton()->titleForState(plat::kStateNormal), "F");
  const auto page = home->pageControllerDic().at(Menu::kMyFollowAddress);

  // The address is the one already shown and the name differs. The title changes, while the page
  // object and the size of the cache stay as they were, so the timeline keeps its state.
  home->switchPageWithKey(entry("Followed", Menu::kMyFollowAddress));
  EXPECT_EQ(home->titleButton()->titleForState(plat::kStateNormal), "Followed");
  EXPECT_EQ(home->pageControllerDic().at(Menu::kMyFollowAddress), page);
  EXPECT_EQ(home->pageControllerDic().size(), 1u);

  // Another entry embeds its page; the first stays cached but leaves the view.
  home->switchPageWithKey(entry("S", Menu::kPublicAddress));
  EXPECT_EQ(embedded(), Menu::kPublicAddress);
  EXPECT_EQ(home->pageControllerDic().size(), 2u);
  // The page has left the view but is still in the cache, which lets the later switch back use the
  // same object.
  EXPECT_FALSE(page->view()->superview());
  // The page taken off hears that it disappears, the one put in that it appears: a timeline shown
  // again draws its rows (and their times) anew, and one off the screen stops its minute's redraw.
  using Appearance = plat::ViewController::Appearance;
  const auto square = home->pageControllerDic().at(Menu::kPublicAddress);
  EXPECT_EQ(page->appearance(), Appearance::Disappeared);
  EXPECT_EQ(square->appearance(), Appearance::Appeared);
  // Going back swaps the two states. The pointers were taken before, so this also shows that the
  // cached pages get the events and not new ones.
  home->switchPageWithKey(entry("F", Menu::kMyFollowAddress));
  EXPECT_EQ(page->appearance(), Appearance::Appeared);
  EXPECT_EQ(square->appearance(), Appearance::Disappeared);
}

TEST_F(MicroBlogHomeTest, TheHotEntryPushesTheDayListAndRecordsTheGuide) {
  open();
  menuCall().success(menuPage({entry("S", Menu::kPublicAddress), entry("H", Menu::kHotPageAddress)}), true);
  // Read before the switch, so the true value further down can be put down to choosing the hot
  // entry.
  EXPECT_FALSE(MicroBlogComponentHelper::getHotListGuideState());
  home->switchPageWithKey(entry("H", Menu::kHotPageAddress));
  ui.settle();
  // The hot list is pushed on the navigation stack and not embedded, so it is looked for at the
  // top of the stack. The square stays embedded underneath, as the last check of this test shows.
  const auto hot = std::dynamic_pointer_cast<MicroblogHotListViewController>(nav->topViewController());
  ASSERT_TRUE(hot);
  EXPECT_EQ(hot->currentSelectIndex(), 0);
  EXPECT_TRUE(MicroBlogComponentHelper::getHotListGuideState());
  EXPECT_EQ(embedded(), Menu::kPublicAddress);
}

TEST_F(MicroBlogHomeTest, TheDropDownLeavesTheTabBarAndTogglesTheArrow) {
  open();
  menuCall().success(menuPage({entry("S", Menu::kPublicAddress), entry("F", Menu::kMyFollowAddress)}), true);
  ASSERT_TRUE(ui.tap(home->titleButton()));
  ASSERT_TRUE(home->selectView());
  // The list starts below the 64 points at the top and stops 49 points short of the bottom, which
  // leaves 667 - 64 - 49 = 554 points of height.
  EXPECT_EQ(home->selectView()->frame(),
            (plat::Rect{0, 64, home->view()->bounds().size.width, 667 - 64 - 49}));
  EXPECT_EQ(home->selectTipView()->image().name(), MicroBlogViewController::kArrowUp);
  ASSERT_EQ(home->selectView()->tableView()->numberOfRows(0), 2);
  // Row 1 is the second entry, F. Choosing it closes the list, turns the arrow down again and
  // embeds the page.
  ASSERT_TRUE(ui.selectRow(home->selectView()->tableView(), 0, 1));
  EXPECT_FALSE(home->selectView()->superview());
  EXPECT_EQ(home->selectTipView()->image().name(), MicroBlogViewController::kArrowDown);
  EXPECT_EQ(embedded(), Menu::kMyFollowAddress);
}

TEST_F(MicroBlogHomeTest, TheComposeButtonFollowsTheRightsOfItsScope) {
  open();
  ASSERT_TRUE(home->editButton());
  // Until a right for this scope has been announced, the button stays disabled.
  EXPECT_FALSE(home->editButton()->isEnabled());
  // Sends a right for the given scope and then runs the main loop until it is idle, so that a
  // handler which works later on the loop has finished before the button is read.
  const auto post = [&](std::uint64_t org, std::uint64_t vorg, std::int64_t right) {
    plat::NotificationCenter::defaultCenter()->post(
        MicroBlogViewController::kEditStyleNotification,
        Value::dictionary({{"vorgId", vorg}, {"orgId", org}, {"option_right", right}}));
    plat::RunLoop::runUntilIdle();
  };
  struct Case {
    std::int64_t right;
    bool enabled;
    double alpha;
  };
  // The order of the cases matters. Right 5 leaves the button as it is: after 3 it stays enabled,
  // and after 0 it stays disabled, so 5 appears twice with different results. Moving a row changes
  // what the next one should expect. Rights 1 and 3 enable the button, 2 and 0 disable it, and the
  // alpha follows, 1.0 or 0.8.
  for (const Case c : {Case{1, true, 1.0}, Case{2, false, 0.8}, Case{3, true, 1.0}, Case{5, true, 1.0},
                       Case{0, false, 0.8}, Case{5, false, 0.8}}) {
    post(0, 0, c.right);
    EXPECT_EQ(home->editButton()->isEnabled(), c.enabled) << c.right;
    EXPECT_EQ(home->editButton()->alpha(), c.alpha) << c.right;
  }
  // The button is disabled at this point and right 1 would enable it, so a page that ignored the
  // ids 3 and 4 would fail here.
  post(3, 4, 1);  // another scope's right changes nothing
  EXPECT_FALSE(home->editButton()->isEnabled());
}

TEST_F(MicroBlogHomeTest, WithBothButtonsHiddenTheBarHasNoRightItems) {
  auto values = MicroBlogComponentSettings::current();
  values.PROPERTY_EDITBUTTON_HIDE = true;
  values.PROPERTY_WEIBO_MESSAGEBOX_HIDE = true;
  MicroBlogComponentSettings::set(values);
  open();
  EXPECT_TRUE(home->navigationItem().rightBarButtonItems().empty());
  // The compose button is still hidden in these values, so the one item left has to be the message
  // box. The settings are changed before the page opens, and a new page is opened to see the
  // change.
  values.PROPERTY_WEIBO_MESSAGEBOX_HIDE = false;
  MicroBlogComponentSettings::set(values);
  open();
  ASSERT_EQ(home->navigationItem().rightBarButtonItems().size(), 1u);
  EXPECT_EQ(home->navigationItem().rightBarButtonItems()[0]->customView(), home->messageBoxButton());
}

TEST_F(MicroBlogHomeTest, TheUnscopedPageReportsTheUnreadTotalToTheTabBadge) {
  // The listening component is registered before the notification is posted, because the test
  // counts the events it has heard.
  container->registerEvent(MicroBlogViewController::kBadgeEvent, "t.favorites", "analytics", true);
  open();
  plat::NotificationCenter::defaultCenter()->post(MicroBlogViewController::kUnreadNotification,
                                                  Value::dictionary({{"org_id", 0}, {"v_org_id", 0}}));
  plat::RunLoop::runUntilIdle();
  const auto heard = componentRecord().heard("analytics");
  ASSERT_EQ(heard.size(), 1u);
  const auto status = heard[0].second["key_handler_badget_change_event_param"].as<KQPBadgeStatus>();
  ASSERT_TRUE(status);
  EXPECT_EQ(status->type(), 1u);
  // The total is read from the service and not written as a number, so the test checks that the
  // page passes on the service's value.
  EXPECT_EQ(status->message(), std::to_string(MicroblogMessageBoxService::instance()->getUnreadTotalNum()));
  EXPECT_EQ(heard[0].second["key_handler_badget_change_event_param_page_name"].stringValue(),
            "weiboSquareList");

  // Another organisation's counts do not reach the unscoped page.
  plat::NotificationCenter::defaultCenter()->post(MicroBlogViewController::kUnreadNotification,
                                                  Value::dictionary({{"org_id", 5}, {"v_org_id", 6}}));
  plat::RunLoop::runUntilIdle();
  // The count is still the one from the first notification, after the loop has had its chance to
  // deliver the second.
  EXPECT_EQ(componentRecord().heard("analytics").size(), 1u);
}

TEST_F(MicroBlogHomeTest, TheOrganisationSwitchFallsBackToTheCurrentVirtualOrganisation) {
  open();
  // The notification carries v_org_id 0, so the page has to take the current virtual organisation.
  // The value 77 appears nowhere else in this test, which makes it traceable in the new page.
  setVIRTURLORGID(77);
  plat::NotificationCenter::defaultCenter()->post(
      MicroBlogViewController::kSelectOrgNotification,
      Value::dictionary({{"org_id", 12}, {"v_org_id", 0}, {"org_name", "Campus"}, {"src_vc", Value(home)}}));
  plat::RunLoop::runUntilIdle();
  ui.settle();
  const auto scoped = std::dynamic_pointer_cast<MicroBlogViewController>(nav->topViewController());
  ASSERT_TRUE(scoped);
  // The switch opens a second page for the organisation on top of the stack. The page that was
  // there keeps its own scope.
  ASSERT_NE(scoped, home);
  EXPECT_EQ(scoped->orgId(), 12u);
  EXPECT_EQ(scoped->vOrgId(), 77u);
  EXPECT_EQ(scoped->title(), "Campus");
  // The scoped page has the square in its cache although no menu was answered for it in this test.
  EXPECT_EQ(scoped->pageControllerDic().count(Menu::kPublicAddress), 1u);
  // This id outlives the page, so it goes back to 0 to keep later tests unscoped.
  setVIRTURLORGID(0);
}

TEST_F(MicroBlogHomeTest, AnHourAfterTheLastMenuTheMenuIsAskedAgain) {
  open();
  menuCall().success(menuPage({entry("S", Menu::kPublicAddress), entry("F", Menu::kMyFollowAddress)}), true);
  const std::size_t asked = pages->pages.size();
  // The page appears again with no time added, and the number of requests must stay the same: the
  // recent menu is still good enough.
  home->viewDidAppear(false);
  EXPECT_EQ(pages->pages.size(), asked);
  // An advance of 3600 seconds is enough for one more request. Appearing is what triggers it,
  // since the clock alone asks for nothing.
  time.advance(3600s);
  home->viewDidAppear(false);
  EXPECT_EQ(pages->pages.size(), asked + 1);
}

// On a first start the circles may answer before the menu: the page still opens on the menu's
// first timeline, and remembers that.
TEST_F(MicroBlogHomeTest, CirclesBeforeTheMenuWaitForItAndTheSquareIsChosen) {
  const auto circles = signInWithCircles();
  open();
  // Opening the page asks for the circles once, and the answer is still pending, so the test can
  // send it ahead of the menu.
  ASSERT_EQ(circles->answers.size(), 1u);
  MicroblogServiceInfoList list;
  MicroblogServiceInfo one;
  one.serviceUUid = "c-1";
  one.serviceName = "Readers";
  one.serviceType = "2";
  list.items = {one};
  // The circles arrive first. They must not be embedded yet, or the page would open on a circle
  // and remember that in place of the menu's first timeline.
  circles->answers[0](list);
  EXPECT_EQ(embedded(), "") << "the menu is not known yet";

  menuCall().success(menuPage({entry("S", Menu::kPublicAddress), entry("F", Menu::kMyFollowAddress)}), true);
  EXPECT_EQ(embedded(), Menu::kPublicAddress);
  EXPECT_EQ(home->titleButton()->titleForState(plat::kStateNormal), "S");
  // The file is read back and decoded, which shows that the choice was saved for the next start
  // and not just shown.
  const auto remembered = plat::AtomicFile::read(MicroblogCircleListStoreManager::getLastTimeLineFilePath());
  ASSERT_TRUE(remembered);
  EXPECT_EQ(Value::fromPropertyList(*remembered)["title"]["id"].stringValue(), Menu::kPublicAddress);
}

TEST_F(MicroBlogHomeTest, ARememberedCircleWaitsForTheCircles) {
  const auto circles = signInWithCircles();
  EXPECT_TRUE(plat::AtomicFile::write(
      MicroblogCircleListStoreManager::getLastTimeLineFilePath(),
      Value::dictionary({{"title", Value::dictionary({{"id", "c-2"}, {"name", "Runners"}, {"type", "2"}})}})
          .toPropertyList()));
  Menu::saveMenuList(
      std::vector<MeMypageItemInfo>{entry("S", Menu::kPublicAddress), entry("F", Menu::kMyFollowAddress)});
  open();
  ASSERT_EQ(circles->answers.size(), 1u);
  menuCall().success(menuPage({entry("S", Menu::kPublicAddress), entry("F", Menu::kMyFollowAddress)}), true);
  // The menu is known, but the remembered id "c-2" is not in it. The page chooses nothing yet
  // instead of falling back to the first entry, because the circles may still bring that id.
  EXPECT_FALSE(home->selectedKey());  // waiting for the circles
  EXPECT_EQ(embedded(), "");

  MicroblogServiceInfoList list;
  MicroblogServiceInfo one, two;
  one.serviceUUid = "c-1";
  one.serviceName = "Readers";
  one.serviceType = "2";
  two.serviceUUid = "c-2";
  two.serviceName = "Runners";
  two.serviceType = "2";
  // The remembered circle is second in the answer, so embedding "c-2" proves that it is matched by
  // its id and not by position.
  list.items = {one, two};
  circles->answers[0](list);
  EXPECT_EQ(embedded(), "c-2");
  // Circles are cached under their service id, where menu timelines use their address, and get a
  // page class of their own.
  EXPECT_TRUE(std::dynamic_pointer_cast<MicroblogCircleViewController>(home->pageControllerDic().at("c-2")));
  EXPECT_EQ(home->titleButton()->titleForState(plat::kStateNormal), "Runners");
}

// The composer opened from a circle's timeline starts set to that circle, and from the square to
// the square.
TEST_F(MicroBlogHomeTest, TheComposerStartsInTheCircleShownAndOtherwiseInTheSquare) {
  // The composer's screens are registered up front. If editWeibo() puts another page on top, or
  // none, the helper below returns "no composer" and the comparison shows it.
  MicroBlogEditViewController::registerScreens();
  const auto circles = signInWithCircles();
  EXPECT_TRUE(plat::AtomicFile::write(
      MicroblogCircleListStoreManager::getLastTimeLineFilePath(),
      Value::dictionary({{"title", Value::dictionary({{"id", "c-2"}, {"name", "Runners"}, {"type", "2"}})}})
          .toPropertyList()));
  Menu::saveMenuList(
      std::vector<MeMypageItemInfo>{entry("S", Menu::kPublicAddress), entry("F", Menu::kMyFollowAddress)});
  open();
  ASSERT_EQ(circles->answers.size(), 1u);
  menuCall().success(menuPage({entry("S", Menu::kPublicAddress), entry("F", Menu::kMyFollowAddress)}), true);
  MicroblogServiceInfoList list;
  MicroblogServiceInfo runners;
  runners.serviceUUid = "c-2";
  runners.serviceName = "Runners";
  runners.serviceType = "2";
  list.items = {runners};
  circles->answers[0](list);
  // The rest of the test depends on the circle being on screen, so it stops here if the page
  // opened elsewhere.
  ASSERT_EQ(embedded(), "c-2");

  // Opens the composer from the page as it now stands, reads the title of its circle button and
  // pops it again. Each call thus starts from the home page with a newly opened composer, and the
  // results for the circle and the square do not affect each other.
  const auto composed = [&] {
    home->editWeibo();
    ui.settle();
    const auto composer = std::dynamic_pointer_cast<MicroBlogEditViewController>(nav->topViewController());
    if (!composer) return std::string("no composer");
    // Asking for the view loads it, and the button is read after that. A composer without the
    // button gives an empty title, which fails the comparison without a null pointer being
    // followed.
    composer->view();
    const std::string title = composer->circleSelectButton()
                                  ? composer->circleSelectButton()->titleForState(plat::kStateNormal)
                                  : "";
    nav->popViewController(false);
    ui.settle();
    return title;
  };
  EXPECT_EQ(composed(), "Runners");
  // Confirms that the pop brought the home page back before the timeline is switched. Otherwise
  // the second composer could be opened from the wrong place.
  ASSERT_TRUE(nav->topViewController() == home);
  home->switchPageWithKey(entry("S", Menu::kPublicAddress));
  // The menu entry is named "S", but the composer shows "广场", the Chinese word for a square, so
  // its title does not come from the entry's name.
  EXPECT_EQ(composed(), "广场");
}

}  // namespace
