/*
 * Drives the recommendation page against a stub server, with the page as a child of a recording
 * pager inside a navigation controller, and checks its rows, its empty view and what it opens. The
 * fixture gives banners and recommendations empty answers; a test puts its own answers in place
 * before open(), because opening starts the first load. The tests then call the page's table and
 * delegate methods directly and read its views. What the page sends upwards is read from the
 * pager's two lists, and what it pushes from the navigation stack.
 */
#include <gtest/gtest.h>

#include "elearning/catalogue/banner/HorizontalScrollView.h"
#include "elearning/catalogue/screens/CatalogueScreenFixture.h"
#include "elearning/catalogue/screens/RecommendationViewController.h"
#include "platform/base/ClassFactory.h"
#include "platform/base/SelectorTable.h"
#include "platform/net/NetworkPolicy.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/NavigationController.h"

namespace {

// The all-study pager holding the page: records what the page asks of it.
class PagerDouble : public plat::ViewController {
 public:
  // The pager is called through these selector strings and not through a C++ type, so the strings
  // must match the caller's letter for letter. The table is built once, on first use, and shared
  // by all instances.
  static const plat::SelectorTable& classSelectors() {
    static const auto table = plat::SelectorTable::of<PagerDouble>(
        nullptr, {{"scrollToViewWithType:code:sort:", &PagerDouble::scrollTo},
                  {"refleshSize:", &PagerDouble::resize}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  // Gives the pager's class name instead of its own, so code that goes by class name takes the
  // double for the pager.
  std::string className() const override { return "AllStudyViewController"; }
  plat::Value scrollTo(const plat::Value&, const plat::Value& param) {
    switches.push_back(param);
    return {};
  }
  plat::Value resize(const plat::Value&, const plat::Value& param) {
    sizes.push_back(param.intValue());
    return {};
  }
  std::vector<plat::Value> switches;
  std::vector<int> sizes;
};

// Takes the place of the train screen: the fixture registers it in the class factory under that
// screen's name, and a test recognises it on the navigation stack by className().
class OpenedScreen : public plat::ViewController {
 public:
  std::string className() const override { return "TrainInfoViewController"; }
};

constexpr const char* kBanners = "/job/v1/P1/banners";
constexpr const char* kRecommends = "/job/v1/P1/recommends";

// Builds a recommendations answer. The group at index 1 has empty contents whatever the arguments
// are, and link_sort_type runs 0, 1, 2 and starts again. For example groups(3, 2) gives G0 and G2
// the items 10 and 11, leaves G1 empty, and uses the catalogue ids c0 to c2.
std::string groups(int count, int contents) {
  std::string items;
  for (int i = 0; i < count; ++i) {
    std::string entries;
    for (int k = 0; k < (i == 1 ? 0 : contents); ++k)
      entries += std::string(k ? "," : "") + R"({"channel": "train", "id": )" + std::to_string(10 + k) +
                 R"(, "title": "T"})";
    items += std::string(i ? "," : "") + R"({"channel": "train", "title": "G)" + std::to_string(i) +
             R"(", "catalog_id": "c)" + std::to_string(i) + R"(", "link_sort_type": )" +
             std::to_string(i % 3) + R"(, "contents": [)" + entries + "]}";
  }
  return R"({"items": [)" + items + "]}";
}

class RecommendationPage : public CatalogueScreenTest {
 protected:
  // The answers set here are defaults; a later respond() for the same method and path takes their
  // place.
  RecommendationPage() {
    catalogueBannerStartup();
    plat::ClassFactory::shared().registerClass<OpenedScreen>("TrainInfoViewController");
    server.respond("GET", kBanners, 200, R"({"items": []})");
    server.respond("GET", kRecommends, 200, R"({"items": []})");
    server.respond("POST", "/main/v3/P1/10/target/AddUserLoginLog", 200, R"({"Code": 0})");
  }
  // The class factory is shared by the whole process, so the name is taken out again before
  // another test can meet it.
  ~RecommendationPage() override { plat::ClassFactory::shared().unregisterClass("TrainInfoViewController"); }

  // Builds a new page and a new pager on each call, so a test can open the page twice. The page
  // joins the pager before didMoveToParentViewController() tells it so. A failed ASSERT in here
  // leaves only open(), not the test that called it.
  void open() {
    page = std::make_shared<RecommendationViewController>();
    pager = std::make_shared<PagerDouble>();
    nav = ui.showInNavigation(pager);
    pager->addChildViewController(page);
    pager->view()->addSubview(page->view());
    page->didMoveToParentViewController(pager.get());
    ui.settle();
    ASSERT_TRUE(settle());
    ui.settle();
  }
  JWTableView& table() { return *page->recommendTableView(); }
  // Asks the page for the cell itself, so the section need not be on screen. Section 0 belongs to
  // the banners, which puts the first group in section 1.
  std::shared_ptr<HorizontalScrollView> scroller(long section) {
    return firstIn<HorizontalScrollView>(page->cellForRow(table(), {section, 0})->contentView());
  }

  std::shared_ptr<RecommendationViewController> page;
  std::shared_ptr<PagerDouble> pager;
  std::shared_ptr<plat::NavigationController> nav;
};

TEST_F(RecommendationPage, ShowsTenGroupsWithAtMostEightItemsEach) {
  // Both numbers lie above what the page shows: 12 groups against ten, and 9 items against eight.
  server.respond("GET", kRecommends, 200, groups(12, 9));
  open();
  // One banner section, present even without banners, plus ten groups.
  ASSERT_EQ(page->numberOfSections(table()), 11);
  EXPECT_EQ(page->numberOfRows(table(), 0), 0);  // no banners
  EXPECT_EQ(page->numberOfRows(table(), 1), 1);
  // The group without contents has no row but keeps its footer.
  EXPECT_EQ(page->numberOfRows(table(), 2), 0);
  EXPECT_EQ(page->heightForFooter(table(), 2), 1);
  EXPECT_EQ(page->heightForFooter(table(), 0), 0);
  EXPECT_EQ(scroller(1)->horizontalArr().size(), 8u);
  EXPECT_TRUE(page->emptyView()->isHidden());
}

TEST_F(RecommendationPage, TheMoreButtonSwitchesThePagerWithTheSwappedSortOrder) {
  server.respond("GET", kRecommends, 200, groups(3, 2));
  open();
  // The tag is the group's index from 0, without the banner section: tag 1 gives the code c1. That
  // group has no contents here, yet its button still switches the pager.
  for (long tag : {0L, 1L, 2L}) {
    plat::Button button;
    button.setTag(tag);
    page->tableViewMoreBtnClick(button);
  }
  ASSERT_EQ(pager->switches.size(), 3u);
  // link_sort_type 0, 1, 2 give the sort numbers 0, 2, 1.
  EXPECT_EQ(pager->switches[0]["sort"].intValue(), 0);
  EXPECT_EQ(pager->switches[1]["sort"].intValue(), 2);
  EXPECT_EQ(pager->switches[2]["sort"].intValue(), 1);
  EXPECT_EQ(pager->switches[1]["code"].stringValue(), "c1");
  EXPECT_EQ(pager->switches[1]["type"].stringValue(), "train");
}

TEST_F(RecommendationPage, TheEmptyViewShowsOnlyWhenBothListsAreEmpty) {
  open();
  EXPECT_FALSE(page->emptyView()->isHidden());
  // Until readShippedTexts() is called a text appears as its key in angle brackets, so this checks
  // the key and not the wording.
  EXPECT_EQ(page->emptyView()->textLab()->text(), "<ls_jingping_no_data>");

  server.respond("GET", kBanners, 200, R"({"items": [{"channel": "job", "link_id": 4, "title": "B"}]})");
  // Only the banner answer has changed; the recommendations stay empty, so a single banner is
  // enough to hide the empty view.
  page->JWTableViewDelegate_beginLoadData_Header();
  ASSERT_TRUE(settle());
  EXPECT_TRUE(page->emptyView()->isHidden());
  EXPECT_EQ(page->numberOfSections(table()), 1);
  EXPECT_EQ(page->numberOfRows(table(), 0), 1);
  // The banner dictionary leaves out what the banner lacks.
  ASSERT_EQ(page->recommendTopScrollViewArr().size(), 1u);
  EXPECT_TRUE(page->recommendTopScrollViewArr()[0]["logo_url"].isNull());
  EXPECT_EQ(page->recommendTopScrollViewArr()[0]["link_id"].intValue(), 4);
}

// Opened offline for the first time the page says its recommendations could not load, in the
// words a learner reads, not that there are none; once the network returns they load by themselves.
TEST_F(RecommendationPage, OfflineTheRecommendationsSayTheyCouldNotLoadAndLoadWhenTheNetworkReturns) {
  readShippedTexts();
  const auto reachability = plat::Reachability::shared();
  reachability->startMonitoring();
  // Both the policy and the status must say offline before open(), or the first load would get an
  // answer.
  plat::NetworkPolicy::setNetworkOff(true);
  reachability->setStatus(plat::Reachability::Status::NotReachable);
  open();
  EXPECT_FALSE(page->emptyView()->isHidden());
  EXPECT_EQ(page->emptyView()->textLab()->text(), "课程列表未能加载");
  EXPECT_EQ(page->emptyView()->subTextLab()->text(), "");

  server.respond("GET", kRecommends, 200, groups(2, 1));
  // The policy is lifted before the status changes, because the new status is what sets off the
  // reload; the other way round, that load could still meet a closed network. The new answer is in
  // place before either step.
  plat::NetworkPolicy::setNetworkOff(false);
  reachability->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  // The test asks for no reload itself, so this wait ends only if the page started one.
  ASSERT_TRUE(settle([&] {
    return page->recommendModel()->firstPageLoad().loaded() && appfw::Message::queuedMessages().empty();
  }));
  ui.settle();
  EXPECT_TRUE(page->emptyView()->isHidden());
  // The banner's section, then the two groups.
  EXPECT_EQ(page->numberOfSections(table()), 3);
}

TEST_F(RecommendationPage, CachedBannersWaitForTheFirstBannerSuccess) {
  server.respond("GET", kBanners, 200, R"({"items": [{"channel": "job", "link_id": 4, "title": "B"}]})");
  open();
  ASSERT_EQ(page->numberOfRows(table(), 0), 1);

  // A new page whose banner request fails has the banners in its model but not in its carousel.
  server.respond("GET", kBanners, 500, "down");
  open();
  // These banners can only come from what the first page stored, as this page's own request got a
  // 500.
  ASSERT_TRUE(page->bannerModel()->items());
  EXPECT_EQ(page->bannerModel()->items()->size(), 1u);
  EXPECT_EQ(page->numberOfRows(table(), 0), 0);
  EXPECT_TRUE(page->emptyView()->isHidden());
}

TEST_F(RecommendationPage, ItemsAndBannersOpenByChannel) {
  server.respond("GET", kRecommends, 200, groups(1, 1));
  open();
  // The depth is taken after opening, so the check below sees only what the banner tap pushes.
  const auto depth = nav->viewControllers().size();

  // A banner of an unknown kind opens nothing; one without data shows the failure tip.
  page->pushCourseMainWith(
      plat::Value::dictionary({{"channel", plat::Value("poster")}, {"link_id", plat::Value(3)}}));
  EXPECT_EQ(nav->viewControllers().size(), depth);
  // A banner that opens nothing sends no resize to the pager either.
  EXPECT_TRUE(pager->sizes.empty());

  // A train item opens the train on the pager's navigation, then reports the visit.
  server.clearRequests();
  const auto items = scroller(1)->horizontalArr();
  ASSERT_EQ(items.size(), 1u);
  // Calls the scroller's click handler as a tap would, with the item's index and the whole list.
  scroller(1)->itemClick()(0, items);
  EXPECT_EQ(nav->topViewController()->className(), "TrainInfoViewController");
  EXPECT_EQ(pager->sizes, std::vector<int>{2});
  ASSERT_TRUE(settle());
  bool reported = false;
  // Looks through all requests since the report need not be the only one or the last.
  for (const auto& request : server.requests())
    reported = reported || request.path == "/main/v3/P1/10/target/AddUserLoginLog";
  EXPECT_TRUE(reported);
}

}  // namespace
