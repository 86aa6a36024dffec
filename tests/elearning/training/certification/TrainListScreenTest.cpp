/*
 * Runs the train list screen against prepared server answers, from the first load through paging,
 * caching and filtering to opening a train. The fixture puts its own factories into the shared
 * TrainListParts, so the filter bar and the filter panel are FilterDouble objects whose actions
 * the tests fire by hand. The screen asks for the trains and for the filter categories separately,
 * and several tests turn on which answer is there first. Answers therefore have to be set before
 * open(), which starts the loading.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CertificationFixture.h"
#include "elearning/catalogue/model/SearchConditionModel.h"
#include "elearning/shell/ui/ZUQScreenFactory.h"
#include "elearning/training/certification/CertificationScreensStartup.h"
#include "elearning/training/certification/CourseSectionViewController.h"
#include "elearning/training/certification/TrainListViewController.h"
#include "platform/base/ClassFactory.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kSearch = "/job/v1/P1/trains/search";
constexpr const char* kConditions = "/job/v1/P1/single_courses/searchcondition";

// Stands for the catalogue's filter tag views: a fixed height, a chosen filter set by the test.
class FilterDouble : public TrainFilterTags {
 public:
  // The view is 80 points high, and the list is expected to give its first row that same height.
  FilterDouble(bool panel, Actions actions)
      : panel(panel),
        actions(std::move(actions)),
        view_(std::make_shared<plat::View>(plat::Rect{{0, 0}, {375, 80}})) {}
  std::shared_ptr<plat::View> view() override { return view_; }
  void reloadData(const EntityList<CatalogEntity>& groups, bool showAll,
                  const std::vector<std::string>&) override {
    // Keeps the number of groups and the flag, not the groups themselves; {1, true} means one
    // group with showAll set.
    reloads.push_back({groups.size(), showAll});
  }
  plat::Value getFilterCondition() override { return condition; }
  std::vector<std::string> getFilterConditionTitle() override { return titles; }
  std::vector<std::string> getFilterSelectedBtnTag() override { return tags; }
  void updateFilterSelected(const std::vector<std::string>& t) override { tags = t; }
  // Calls are recorded even when they have no effect. An id "7" with sort 0 is kept as "7/0", and
  // the condition becomes {"7": "7"} if reloadData() has run before; otherwise it stays as it was.
  void updateFilterSelecteWith(const plat::Value& id, long long sort) override {
    preselected.push_back(id.stringValue() + "/" + std::to_string(sort));
    // The bar knows the category only once the groups are there.
    if (!reloads.empty() && !id.stringValue().empty())
      condition = plat::Value::dictionary({{id.stringValue(), id}});
  }
  void setParentType(int type) override { parentType = type; }

  bool panel;
  Actions actions;
  // An empty dictionary means that no filter is chosen.
  plat::Value condition = plat::Value::dictionary();
  std::vector<std::string> titles;
  std::vector<std::string> tags = {"11", "100000"};
  std::vector<std::pair<std::size_t, bool>> reloads;
  std::vector<std::string> preselected;
  int parentType = 0;

 private:
  std::shared_ptr<plat::View> view_;
};

// Takes the place of the train screen through its class name in the factory. The key table lets
// parentType and trainId be written by name, without the list knowing this type, and the tests
// read back what arrived.
class TrainScreenDouble : public plat::ViewController {
 public:
  std::string className() const override { return "TrainInfoViewController"; }
  static const plat::KeyTable& classKeys() {
    static const plat::KeyTable table =
        plat::KeyTable(&plat::KeyValueObject::classKeys())
            .add<TrainScreenDouble>(
                "parentType", [](const TrainScreenDouble& s) { return s.parentType; },
                [](TrainScreenDouble& s, const plat::Value& v) { s.parentType = v; })
            .add<TrainScreenDouble>(
                "trainId", [](const TrainScreenDouble& s) { return s.trainId; },
                [](TrainScreenDouble& s, const plat::Value& v) { s.trainId = v; });
    return table;
  }
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  plat::Value parentType, trainId;
};

// Gives the class name of the all-study container and answers its "refleshSize:" selector, so the
// list can find it as its host. The modes received are kept in order.
class HostDouble : public plat::ViewController {
 public:
  std::string className() const override { return "AllStudyViewController"; }
  static const plat::SelectorTable& classSelectors() {
    static const auto table =
        plat::SelectorTable::of<HostDouble>(nullptr, {{"refleshSize:", &HostDouble::size}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  plat::Value size(const plat::Value&, const plat::Value& mode) {
    sizes.push_back(mode.intValue());
    return {};
  }
  std::vector<int> sizes;
};

// Makes one page of search results with ids from `from` upwards. trains(20, 15, "35") gives T20 to
// T34 and a count of "35": the count is the total on the server, not the length of the page. Odd
// ids have is_top 1, even ids 0.
std::string trains(int from, int count, const std::string& total) {
  std::string items;
  for (int i = from; i < from + count; ++i)
    items += (items.empty() ? "" : ",") + std::string(R"({"id": )") + std::to_string(i) + R"(, "title": "T)" +
             std::to_string(i) + R"(", "user_count": 12, "course_count": 3, "is_top": )" +
             (i % 2 ? "1" : "0") + "}";
  return R"({"items": [)" + items + R"(], "count": ")" + total + R"("})";
}

class TrainListTest : public CertificationTest {
 protected:
  TrainListTest() {
    plat::ClassFactory::shared().registerClass<TrainScreenDouble>("TrainInfoViewController");
    auto& parts = TrainListParts::shared();
    // The same factory serves the bar and the panel, told apart by the flag. What it makes is also
    // kept in the matching member, so a test can set its condition or fire its actions later.
    parts.makeFilter = [this](bool panel, plat::Rect, const EntityList<CatalogEntity>&,
                              TrainFilterTags::Actions a) {
      auto made = std::make_shared<FilterDouble>(panel, std::move(a));
      (panel ? this->panel : bar) = made;
      return made;
    };
    parts.makeConditions = [](const std::shared_ptr<appfw::MessageResponder>& observer) {
      return appfw::Model::modelWithObserver<SearchConditionModel>(observer);
    };
    // A model of another type, or one without items yet, gives an empty list, so the caller has no
    // null to deal with.
    parts.conditionGroups = [](const SinglePageModel& model) {
      const auto* conditions = dynamic_cast<const SearchConditionModel*>(&model);
      return conditions && conditions->items() ? *conditions->items() : EntityList<CatalogEntity>{};
    };
    // One group with one category inside. The 1 in the reload checks counts groups, so it would
    // stay 1 with more categories in this group.
    server.respond("GET", kConditions, 200,
                   R"({"items": [{"id": 1, "title": "Kind", "catalogs": [{"id": 7, "title": "Seven"}]}]})");
  }
  ~TrainListTest() override { plat::ClassFactory::shared().unregisterClass("TrainInfoViewController"); }

  // chooseCode is set before the push, because the screen needs it when it decides what to load
  // first. A second call replaces nav and list, and the factories then replace bar and panel.
  std::shared_ptr<TrainListViewController> open(const std::string& chooseCode = "") {
    nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
    nav->setNavigationBarHidden(true, false);  // a page of the study home, under its own bars
    list = std::make_shared<TrainListViewController>();
    list->chooseCode = chooseCode;
    nav->pushViewController(list, false);
    ui.settle();
    return list;
  }
  // A table without a footer and a table with a hidden one both count as off.
  bool footerOn() const {
    return list->myTableView()->footer() && !list->myTableView()->footer()->isHidden();
  }

  std::shared_ptr<plat::NavigationController> nav;
  std::shared_ptr<TrainListViewController> list;
  std::shared_ptr<FilterDouble> bar, panel;
};

// Row 0 holds the filter bar and the trains follow it, so n trains make n + 1 rows. With no trains
// a single empty row takes their place, which makes 2.
TEST_F(TrainListTest, WithoutTrainsTheBarAndTheEmptyRowShow) {
  server.respond("GET", kSearch, 200, R"({"items": [], "count": "0"})");
  open();
  ASSERT_TRUE(settleScreens());
  const auto& table = list->myTableView();
  ASSERT_EQ(table->numberOfRows(0), 2);
  EXPECT_EQ(*list->heightForRow(*table, {0, 0}), 80);
  EXPECT_EQ(bar->parentType, 2);
  EXPECT_EQ(panel->parentType, 2);
  EXPECT_FALSE(list->listEmptyView()->isHidden());
  EXPECT_EQ(list->listEmptyView()->textLab()->text(), "当前暂无数据");
  EXPECT_EQ(list->listEmptyView()->subTextLab()->text(), "去看看推荐的课程吧");
  EXPECT_FALSE(footerOn());
  // Both views get the same single group, but the panel is told to show everything and the bar is
  // not.
  EXPECT_EQ(bar->reloads, (std::vector<std::pair<std::size_t, bool>>{{1, false}}));
  EXPECT_EQ(panel->reloads, (std::vector<std::pair<std::size_t, bool>>{{1, true}}));
  const auto sent = requestsTo(kSearch).at(0);
  EXPECT_EQ(sent.param("$offset"), "0");
  EXPECT_EQ(sent.param("$limit"), "20");
  EXPECT_EQ(sent.param("$orderby"), "sort");
}

// A list opened offline with nothing stored says it could not load, not that there are no
// trains, and loads by itself once the network returns.
TEST_F(TrainListTest, OfflineTheListSaysItCouldNotLoadAndLoadsWhenTheNetworkReturns) {
  // Set before open(), so the first load already happens offline.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  server.respond("GET", kSearch, 500, "{}");
  open();
  ASSERT_TRUE(settleScreens());
  ASSERT_EQ(list->myTableView()->numberOfRows(0), 2);
  EXPECT_FALSE(list->listEmptyView()->isHidden());
  EXPECT_EQ(list->listEmptyView()->textLab()->text(), "培训列表未能加载");
  EXPECT_EQ(list->listEmptyView()->subTextLab()->text(), "");

  // The good answer has to be in place before the status changes, because the change itself starts
  // the new load.
  server.respond("GET", kSearch, 200, trains(0, 2, "2"));
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  ASSERT_TRUE(settleScreens());
  EXPECT_EQ(requestsTo(kSearch).size(), 2u);
  // Two trains and the bar's row.
  EXPECT_EQ(list->myTableView()->numberOfRows(0), 3);
}

// The first page brings 20 of 35 trains, so the footer stays on for more. The second brings the
// other 15; 35 trains are held, the total is reached and the footer goes.
TEST_F(TrainListTest, PagesUntilTheTotalAndShowsTheCacheNextTime) {
  server.respond("GET", kSearch, 200, trains(0, 20, "35"));
  open();
  ASSERT_TRUE(settleScreens());
  const auto& table = list->myTableView();
  ASSERT_EQ(table->numberOfRows(0), 21);
  EXPECT_EQ(*list->heightForRow(*table, {0, 1}), 104);
  EXPECT_TRUE(footerOn());
  // Row r shows train r - 1, since row 0 is the bar: row 1 is T0 with is_top 0, row 2 is T1 with
  // is_top 1.
  const auto row = [&](long r) {
    return std::dynamic_pointer_cast<TrainListTableViewCell>(table->cellForRow({0, r}));
  };
  ASSERT_TRUE(row(1));
  EXPECT_EQ(row(1)->trainTitle()->text(), "T0");
  EXPECT_TRUE(TrainListViewController::recommendedBadge(*row(1))->isHidden()) << "is_top 0";
  EXPECT_FALSE(TrainListViewController::recommendedBadge(*row(2))->isHidden()) << "is_top 1";
  // The tag's picture is only its fill: the word is written over it.
  const auto word = [](const plat::View& badge) {
    for (const auto& view : badge.subviews())
      if (const auto label = std::dynamic_pointer_cast<plat::Label>(view)) return label->text();
    return std::string();
  };
  EXPECT_EQ(word(*TrainListViewController::recommendedBadge(*row(2))), "推荐");
  // The server's items have no introduction, so the cell shows its fallback text.
  EXPECT_EQ(row(1)->trainInfo()->text(), "暂无简介");
  EXPECT_EQ(row(1)->userCount()->text(), "12人学习");
  EXPECT_EQ(row(1)->courseNum()->text(), "3门课程");

  server.respond("GET", kSearch, 200, trains(20, 15, "35"));
  list->JWTableViewDelegate_beginLoadData_Footer();
  ASSERT_TRUE(settleScreens());
  // The offset of the next page is the number of trains already held.
  EXPECT_EQ(requestsTo(kSearch).back().param("$offset"), "20");
  EXPECT_EQ(table->numberOfRows(0), 36);
  EXPECT_FALSE(footerOn());

  // Opened again, the cached trains show before the network answers.
  window->setRootViewController(nullptr);
  // With the server failing from here on, the rows of the second opening can come from nowhere but
  // the cache.
  server.respond("GET", kSearch, 500, "{}");
  open();
  // Checked before the screens settle, so these rows are there without waiting for the request.
  EXPECT_EQ(list->myTableView()->numberOfRows(0), 36);
  ASSERT_TRUE(settleScreens());
  EXPECT_EQ(list->myTableView()->numberOfRows(0), 36) << "a failure keeps the rows";
}

// The first opening stores three trains in the cache. Without it, the missing rows in the second
// opening would prove nothing, as there would be no cached rows to hold back.
TEST_F(TrainListTest, APreselectedCategoryShowsNoCacheAndIsAskedForOnceTheCategoriesCome) {
  server.respond("GET", kSearch, 200, trains(0, 3, "3"));
  open();
  ASSERT_TRUE(settleScreens());
  window->setRootViewController(nullptr);
  // Forgets the requests of the first opening, so the count of 2 further down covers the second
  // one alone.
  server.clearRequests();

  server.respond("GET", kSearch, 200, trains(0, 1, "1"));
  open("7");
  // The bar and the empty row. The three cached trains would have made 4 rows.
  EXPECT_EQ(list->myTableView()->numberOfRows(0), 2) << "no cached rows with a preselection";
  ASSERT_TRUE(settleScreens());
  // The two asks are out together, so the loopback server may take them in either order.
  const auto sent = requestsTo(kSearch);
  ASSERT_EQ(sent.size(), 2u);
  const auto withCategory = [](const auto& request) {
    return request.target.find("cids") != std::string::npos;
  };
  // The first ask goes out before the bar can turn the code into a condition, so it has no cids.
  // The second follows once the groups are there and has cids=7.
  EXPECT_EQ(std::count_if(sent.begin(), sent.end(), withCategory), 1)
      << "the bar had no categories yet at the first";
  const auto& chosen = withCategory(sent[0]) ? sent[0] : sent[1];
  EXPECT_NE(chosen.target.find("?cids=7"), std::string::npos) << chosen.target;
  EXPECT_EQ(bar->preselected.back(), "7/0");
  // One train and the bar, which is also 2 rows; unlike the check before settling, the second row
  // is now a train.
  EXPECT_EQ(list->myTableView()->numberOfRows(0), 2);
}

TEST_F(TrainListTest, ATapOpensTheTrainOnTheContainersNavigation) {
  server.respond("GET", kSearch, 200, trains(5, 2, "2"));
  // The list embedded in the all-study container's page.
  auto host = std::make_shared<HostDouble>();
  nav = ui.showInNavigation(host);
  nav->setNavigationBarHidden(true, false);
  list = std::make_shared<TrainListViewController>();
  host->addChildViewController(list);
  host->view()->addSubview(list->view());
  // open() is not used here, so the loading is started by sending the signal directly.
  list->handleBoardSignal(appfw::BoardSignal::LOAD_DATAS);
  ui.settle();
  ASSERT_TRUE(settleScreens());

  // Row 0 is the filter bar. A tap there must neither push a screen nor raise an event.
  ASSERT_TRUE(ui.selectRow(list->myTableView(), 0, 0)) << ui.lastFailure() << ui.describe();
  EXPECT_EQ(nav->viewControllers().size(), 1u) << "the bar's row opens nothing";
  EXPECT_TRUE(listener->events.empty());

  // The 6 in the path is the id of the train about to be tapped: trains(5, 2) gives ids 5 and 6,
  // and row 2 shows the second.
  server.respond("POST", "/main/v3/P1/6/target/AddUserLoginLog", 200, "{}");
  ASSERT_TRUE(ui.selectRow(list->myTableView(), 0, 2)) << ui.lastFailure();
  ui.runAnimations();
  const auto train = std::dynamic_pointer_cast<TrainScreenDouble>(nav->topViewController());
  ASSERT_TRUE(train);
  EXPECT_EQ(train->parentType, plat::Value(2));
  // The id arrives as the string "6", although the server sent a number.
  EXPECT_EQ(train->trainId, plat::Value("6"));
  EXPECT_EQ(train->title(), "T6");
  // One tap tells the container to change its size once, with mode 2.
  EXPECT_EQ(host->sizes, (std::vector<int>{2}));
  EXPECT_EQ(listener->events, (std::vector<std::string>{"ele_train_list 培训列表"}));
}

// With no all-study container around it, the list has to fall back on the navigation controller it
// was pushed on.
TEST_F(TrainListTest, OutsideTheContainerTheListPushesOnItsOwnNavigation) {
  server.respond("GET", kSearch, 200, trains(5, 1, "1"));
  open();
  ASSERT_TRUE(settleScreens());
  ASSERT_TRUE(ui.selectRow(list->myTableView(), 0, 1));
  ui.runAnimations();
  EXPECT_TRUE(std::dynamic_pointer_cast<TrainScreenDouble>(nav->topViewController()));
}

// The update notification reloads the trains whenever it comes, but asks for the categories just
// while none are held. The first category request fails, the second succeeds, and a later update
// must leave their count at 2.
TEST_F(TrainListTest, AnUpdateReloadsTheListAndTheMissingCategories) {
  server.respond("GET", kConditions, 500, "{}");
  server.respond("GET", kSearch, 200, trains(0, 1, "1"));
  open();
  ASSERT_TRUE(settleScreens());
  EXPECT_EQ(requestsTo(kConditions).size(), 1u);
  EXPECT_TRUE(bar->reloads.empty()) << "a failed category request leaves the bar";

  // A group without any categories is still a group, so it counts as held for the next update.
  server.respond("GET", kConditions, 200, R"({"items": [{"id": 1, "title": "Kind"}]})");
  plat::NotificationCenter::defaultCenter()->post(TrainListViewController::kUpdateNotification);
  ASSERT_TRUE(settleScreens());
  EXPECT_EQ(requestsTo(kSearch).size(), 2u);
  EXPECT_EQ(requestsTo(kConditions).size(), 2u);
  EXPECT_EQ(bar->reloads.size(), 1u);

  plat::NotificationCenter::defaultCenter()->post(TrainListViewController::kUpdateNotification);
  ASSERT_TRUE(settleScreens());
  EXPECT_EQ(requestsTo(kConditions).size(), 2u) << "categories held: not asked again";
}

// Dragging by -200 moves the finger up and the content forward, which is announced as
// "scrollDown"; dragging back by 100 is announced as "scrollUp".
TEST_F(TrainListTest, DraggingTellsTheStudyHomeWhichWayTheListMoves) {
  server.respond("GET", kSearch, 200, trains(0, 20, "20"));
  open();
  ASSERT_TRUE(settleScreens());
  // Both records start before the first drag, so the empty one shows that the drag gave no wrong
  // hint.
  const auto ups = record("scrollUp");
  const auto downs = record("scrollDown");
  ASSERT_TRUE(ui.pan(list->myTableView(), {0, -200})) << ui.lastFailure();
  EXPECT_FALSE(downs->empty());
  EXPECT_TRUE(ups->empty());
  // Lets the movement of the first drag end, so that the second starts from a list at rest.
  ui.runAnimations();
  ASSERT_TRUE(ui.pan(list->myTableView(), {0, 100}));
  EXPECT_FALSE(ups->empty());
}

// The summary line joins the bar's titles with spaces and adds the name of the sort order after
// the bullet. Orders 0, 1 and 2 have names; another number such as 7 leaves nothing after the
// bullet.
TEST_F(TrainListTest, TheSummaryShowsOnceTheBarScrolledAwayAndTheSortAndTagsReload) {
  server.respond("GET", kSearch, 200, trains(0, 20, "20"));
  open();
  ASSERT_TRUE(settleScreens());
  bar->titles = {"A", "B"};
  bar->condition = plat::Value::dictionary({{"3", 3}, {"4", 4}});
  list->orderType = plat::Value(0);
  EXPECT_EQ(list->summaryTitle(), "A B •推荐");
  list->orderType = plat::Value(1);
  EXPECT_EQ(list->summaryTitle(), "A B •最新");
  list->orderType = plat::Value(2);
  EXPECT_EQ(list->summaryTitle(), "A B •最热");
  list->orderType = plat::Value(7);
  EXPECT_EQ(list->summaryTitle(), "A B •");

  // The bar's row is 80 points high. At 120 it has scrolled away and the summary button shows; at
  // 10 it is still in view and the button hides.
  list->myTableView()->setContentOffset({0, 120});
  list->scrollViewDidScroll(*list->myTableView());
  EXPECT_FALSE(list->topFilterInfoBtn()->isHidden());
  // No word follows the bullet because orderType is still 7 from the check above.
  EXPECT_EQ(list->topFilterInfoBtn()->titleForState(plat::kStateNormal), "A B •");
  ASSERT_TRUE(ui.tap(list->topFilterInfoBtn())) << ui.lastFailure();
  EXPECT_FALSE(panel->view()->isHidden());
  list->myTableView()->setContentOffset({0, 10});
  list->scrollViewDidScroll(*list->myTableView());
  EXPECT_TRUE(list->topFilterInfoBtn()->isHidden());

  // A sort tap in the bar reloads from the first page with that order and the bar's filter.
  server.respond("GET", kSearch, 200, trains(0, 2, "2"));
  // Order 1 is asked for as "last". The tap replaces the 7 left in orderType, and the bar's two
  // conditions go out as repeated parameters, cids=3&cids=4.
  bar->actions.orderClick(1);
  ASSERT_TRUE(settleScreens());
  const auto sent = requestsTo(kSearch).back();
  EXPECT_EQ(sent.param("$orderby"), "last");
  EXPECT_NE(sent.target.find("cids=3"), std::string::npos);
  EXPECT_NE(sent.target.find("&cids=4"), std::string::npos);
  // Two trains and the bar: the new first page replaces the 20 trains held before and is not added
  // to them.
  EXPECT_EQ(list->myTableView()->numberOfRows(0), 3);

  // A tag tap in the panel: the bar takes its selection and the panel closes.
  panel->view()->setHidden(false);
  // These differ from the tags a FilterDouble starts with, so finding them in the bar shows that
  // the selection was carried over from the panel.
  panel->tags = {"12", "100001"};
  panel->actions.tagClick();
  EXPECT_TRUE(panel->view()->isHidden());
  EXPECT_EQ(bar->tags, (std::vector<std::string>{"12", "100001"}));
  // The tag tap starts a load as well; it is finished here, inside the test.
  ASSERT_TRUE(settleScreens());
}

}  // namespace

namespace {

// After the start-up call, both screens can be made from a class name and a dictionary of
// properties. The values are converted on the way in: the number 7 becomes the string "7" in
// chooseCode, and the dictionary for jobResponse becomes an object whose id is 42.
TEST_F(TrainListTest, TheStartUpLetsHostsMakeTheScreensByName) {
  trainingCertificationStartup();
  const auto made =
      ZUQScreenFactory::screenNamed("TrainListViewController", {{"chooseCode", plat::Value(7)}});
  const auto trainList = std::dynamic_pointer_cast<TrainListViewController>(made);
  ASSERT_TRUE(trainList);
  EXPECT_EQ(trainList->chooseCode, "7");
  // Hosts call this method by its name, so renaming it would break them without an error from the
  // compiler.
  EXPECT_TRUE(trainList->respondsToSelector("loadDataWithChooseCode"));
  const auto choice = std::dynamic_pointer_cast<CourseSectionViewController>(ZUQScreenFactory::screenNamed(
      "CourseSectionViewController",
      {{"isReSelectCourse", plat::Value(true)},
       {"jobResponse", plat::Value::dictionary({{"id", 42}, {"courses", plat::Value::array()}})}}));
  // Null here means that the name is not registered or belongs to another class.
  ASSERT_TRUE(choice);
  EXPECT_TRUE(choice->isReSelectCourse);
  ASSERT_TRUE(choice->jobResponse());
  EXPECT_EQ(choice->jobResponse()->id(), plat::Value(42));
}

}  // namespace
