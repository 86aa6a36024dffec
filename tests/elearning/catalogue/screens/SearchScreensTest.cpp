/*
 * Drives the search screen and the screen that lists more hits of one kind, inside a navigation
 * controller and against a stub server. Detail screens are replaced by one double, registered in
 * the class factory under three names, which keeps the keys it is given. searchFor() sets the
 * bar's text and calls the search handler directly, which passes by the rules for typed text;
 * tests about typing, the cover or taps go through the UI driver instead. Answers have to be set
 * before the search that needs them. Tips, reachability and the class factory are shared by the
 * process.
 */
#include <gtest/gtest.h>

#include "CatalogueScreenFixture.h"
#include "appframework/TipCenter.h"
#include "elearning/catalogue/screens/SearchMoreViewController.h"
#include "elearning/catalogue/screens/SearchViewController.h"
#include "elearning/catalogue/screens/SingeCourseTableViewCell.h"
#include "platform/base/ClassFactory.h"
#include "platform/base/Text.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"

namespace {

constexpr const char* kGlobal = "/job/v1/P1/global/search";
constexpr const char* kTrains = "/job/v1/P1/trains/search";

// Records the keys the search hands the detail screen it opens.
class DetailDouble : public plat::ViewController {
 public:
  // The name is the same for all three registrations, so a test tells which detail was opened by
  // the keys it received.
  std::string className() const override { return "Detail"; }
  static const plat::KeyTable& classKeys() {
    static const plat::KeyTable table = [] {
      plat::KeyTable keys(&plat::KeyValueObject::classKeys());
      // The key is copied into both lambdas because they live on in the static table after the
      // loop variable is gone. A key that was never set reads as an empty value.
      for (const std::string key :
           {"jobId", "trainId", "courseId", "targetId", "parentType", "entity", "isPushFromSearch"})
        keys.add<DetailDouble>(
            key, [key](const DetailDouble& d) { return d.keys.count(key) ? d.keys.at(key) : plat::Value(); },
            [key](DetailDouble& d, const plat::Value& v) { d.keys[key] = v; });
      return keys;
    }();
    return table;
  }
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  // Tests read this map directly with [], where a missing key gives a default value; that is how
  // isNull() shows that a key was not handed over.
  std::map<std::string, plat::Value> keys;
};

// Builds one kind's hits, with ids and titles numbered from 1. The total may be larger than the
// items sent: hits(10, 23) is one page of ten out of 23. When it is left out, the count equals the
// items. Each call starts at 1 again, so two pages made here repeat their ids.
std::string hits(int count, int total = -1) {
  std::string items;
  for (int i = 1; i <= count; ++i)
    items += (items.empty() ? "" : ",") + std::string(R"({"id": )") + std::to_string(i) + R"(, "title": "H)" +
             std::to_string(i) + R"(", "user_count": "2", "course_count": "3", "total_hour": "4"})";
  return R"({"count": )" + std::to_string(total < 0 ? count : total) + R"(, "items": [)" + items + "]}";
}

class SearchScreensTest : public CatalogueScreenTest {
 protected:
  SearchScreensTest() {
    for (const char* name : {"CourseMainViewController", "TrainInfoViewController", "JobInfoViewController"})
      plat::ClassFactory::shared().registerClass<DetailDouble>(name);
    plat::Reachability::shared()->startMonitoring();
  }
  // Tips and registered classes outlive a test, so both are cleared for the next one.
  ~SearchScreensTest() override {
    appfw::TipCenter::shared().dismissTips();
    for (const char* name : {"CourseMainViewController", "TrainInfoViewController", "JobInfoViewController"})
      plat::ClassFactory::shared().unregisterClass(name);
  }

  // The screen is made by name through the factory, so the cast gives null if that name is not
  // registered. It is pushed onto a plain root, which leaves a screen below it to go back to.
  void open() {
    nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
    search = std::dynamic_pointer_cast<SearchViewController>(
        plat::ClassFactory::shared().create(SearchViewController::kClassName));
    ASSERT_TRUE(search);
    nav->pushViewController(search, false);
    settleAll();
  }
  void searchFor(const std::string& text) {
    search->searchBar()->setText(text);
    search->searchBarSearchButtonClicked(*search->searchBar());
    settleAll();
  }
  // Without a current tip this is the empty string, so comparing it with an expected text fails
  // cleanly instead of reading through null.
  std::string tip() const {
    const auto& current = appfw::TipCenter::shared().currentTip();
    return current ? current->text : "";
  }
  // Skips labels without text, since a cell may hold empty ones ahead of the one that shows
  // something.
  std::string labelTextOf(const plat::TableViewCellPtr& cell) {
    for (const auto& label : labelsIn(cell->contentView()))
      if (!label->text().empty()) return label->text();
    return "";
  }

  std::shared_ptr<plat::NavigationController> nav;
  std::shared_ptr<SearchViewController> search;
};

TEST_F(SearchScreensTest, ASearchShowsFiveHitsOfEachKindInOrderWithAMoreRow) {
  // The counts sit on both sides of the limit: six trains need a more row, five courses just fit,
  // and no jobs means no section.
  server.respond("GET", kGlobal, 200,
                 std::string(R"({"trains": )") + hits(6) + R"(, "others": )" + hits(5) +
                     R"(, "jobs": {"count": 0, "items": []}})");
  open();
  searchFor("cook");
  const auto sent = requestsTo(kGlobal).at(0);
  EXPECT_EQ(sent.param("title"), "cook");
  EXPECT_EQ(sent.param("$offset"), "0");
  // The request asks for ten of each page although the screen shows five of a kind.
  EXPECT_EQ(sent.param("$limit"), "10");
  const auto& sections = search->resultTableArr();
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[0].kind, searchrows::Kind::Train);
  EXPECT_EQ(sections[1].kind, searchrows::Kind::Course);
  const auto& table = search->resultTableView();
  // Five hits and the more row, which is row 5 below.
  EXPECT_EQ(search->numberOfRows(*table, 0), 6);
  EXPECT_EQ(search->numberOfRows(*table, 1), 5);
  EXPECT_EQ(labelTextOf(search->cellForRow(*table, {0, 5})), "<ls_search_more><lk_train>");
  EXPECT_TRUE(search->listEmptyView()->isHidden());
  // The recent searches are taken off the screen, not just covered by the results.
  EXPECT_FALSE(search->recordTableView()->superview());
  const auto course = std::dynamic_pointer_cast<SingeCourseTableViewCell>(search->cellForRow(*table, {1, 0}));
  ASSERT_TRUE(course);
  EXPECT_EQ(course->courseTitle()->text(), "H1");
  // The hits from hits() have no description and no picture, so both defaults appear.
  EXPECT_EQ(course->courseDesc()->text(), "<lk_no_desc>");
  EXPECT_EQ(course->courseImage()->image().name(), "Elearning_default_course");
}

TEST_F(SearchScreensTest, OnlyJobsGiveOneSectionAndNothingOrAFailureTheEmptyView) {
  server.respond("GET", kGlobal, 200, std::string(R"({"jobs": )") + hits(1) + "}");
  open();
  searchFor("a");
  ASSERT_EQ(search->resultTableArr().size(), 1u);
  EXPECT_EQ(search->resultTableArr()[0].kind, searchrows::Kind::Job);
  const auto header = search->viewForHeader(*search->resultTableView(), 0);
  EXPECT_EQ(labelsIn(header).at(0)->text(), "<lk_career_planning>");

  // The other two kinds are missing from the answer altogether, which counts as having no hits.
  server.respond("GET", kGlobal, 200, R"({"trains": {"count": 0, "items": []}})");
  searchFor("b");
  EXPECT_TRUE(search->resultTableArr().empty());
  EXPECT_FALSE(search->listEmptyView()->isHidden());

  server.respond("GET", kGlobal, 500, "{}");
  // The search before left the empty view showing. Hiding it by hand means the check below passes
  // only if the failure shows it again.
  search->listEmptyView()->setHidden(true);
  searchFor("c");
  EXPECT_FALSE(search->listEmptyView()->isHidden());
  EXPECT_EQ(tip(), "<ls_get_load_data_error>");
  // The server still answers 500; only the reachability status differs, and that alone changes the
  // tip.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  searchFor("d");
  EXPECT_EQ(tip(), "<lk_network_failed_try_again>");
}

// A text put in the bar by code is not cut as it is typed: the search says it is too long, in the
// screen's words, and sends nothing.
TEST_F(SearchScreensTest, ASearchPastTheLimitIsRefusedInTheScreensWords) {
  server.respond("GET", kGlobal, 200, R"({"trains": {"count": 0, "items": []}})");
  open();
  // One character past the limit, and a length far beyond it.
  for (const std::string& text : {std::string(51, 'x'), std::string(100000, 'x')}) {
    SCOPED_TRACE(text.size());
    searchFor(text);
    EXPECT_TRUE(requestsTo(kGlobal).empty());
    EXPECT_EQ(tip(), "<ls_search_input_limit>");
    // Without this the second round could pass on the tip left by the first.
    appfw::TipCenter::shared().dismissTips();
  }
  // Fifty is the last length that is accepted.
  searchFor(std::string(50, 'x'));
  EXPECT_EQ(requestsTo(kGlobal).size(), 1u);
}

TEST_F(SearchScreensTest, TypingDropsALoneBlankAndCutsLongTextsWithoutSplittingAPair) {
  open();
  const auto field = search->searchBar()->searchField();
  // A blank is dropped when it is alone in the box; the one inside "a b" stays.
  ASSERT_TRUE(ui.type(field, " "));
  EXPECT_EQ(search->searchBar()->text(), "");
  ASSERT_TRUE(ui.type(field, "a b"));
  EXPECT_EQ(search->searchBar()->text(), "a b");
  search->searchBar()->setText("");
  // Puts in all sixty characters at once, so the text is cut as a whole and not refused key by
  // key.
  field->insertText(std::string(60, 'x'));
  EXPECT_EQ(search->searchBar()->text(), std::string(50, 'x'));
  EXPECT_EQ(tip(), "<ls_search_input_limit>");
  search->searchBar()->setText("");
  // The limit counts UTF-16 units, of which the emoji takes two: 49 + 2 is 51. A cut at 50 would
  // keep half of the pair, so the text ends before it, at 49.
  field->insertText(std::string(49, 'y') + "😀z");
  EXPECT_EQ(search->searchBar()->text(), std::string(49, 'y'));
}

TEST_F(SearchScreensTest, RecentSearchesCanBeReusedDeletedAndCleared) {
  const auto listener = hearAnalytics();
  {
    // This model is gone before the screen opens, so the screen has to find the searches where
    // they were stored.
    auto model = appfw::Model::create<SearchModel>();
    for (const char* text : {"old", "mid", "new"})
      model->updateSearchHistory(text);
  }
  server.respond("GET", kGlobal, 200, R"({})");
  open();
  const auto& records = search->recordTableView();
  EXPECT_EQ(search->recordArr(), (std::vector<std::string>{"new", "mid", "old"}));
  // Three searches and the clear row at the end, which cannot be deleted by a swipe.
  ASSERT_EQ(search->numberOfRows(*records, 0), 4);
  EXPECT_FALSE(search->canEditRow(*records, {0, 3})) << "the clear row";
  EXPECT_TRUE(search->canEditRow(*records, {0, 2}));

  // Searching again moves "old" to the front of the stored history, while the list on screen keeps
  // its order. From here on the two differ.
  search->didSelectRow(*records, {0, 2});
  settleAll();
  EXPECT_EQ(search->searchBar()->text(), "old");
  EXPECT_EQ(requestsTo(kGlobal).back().param("title"), "old");
  EXPECT_EQ(search->searchModel()->getSearchHistory(), (std::vector<std::string>{"old", "new", "mid"}));
  EXPECT_EQ(search->recordArr(), (std::vector<std::string>{"new", "mid", "old"})) << "until the next opening";

  // Row 0 shows "new", but the stored history now starts with "old". The deletion must go by the
  // text shown: going by the index would remove "old" instead.
  search->commitEditingStyle(*records, plat::TableViewCell::EditingStyle::Delete, {0, 0});
  EXPECT_EQ(search->searchModel()->getSearchHistory(), (std::vector<std::string>{"old", "mid"}));
  search->clearRecordBtnDidClicked();
  EXPECT_EQ(search->numberOfSections(*records), 0);
  EXPECT_TRUE(search->searchModel()->getSearchHistory().empty());
  EXPECT_EQ(listener->events.back(), "ele_sear_sear 搜索确定");
}

// As a learner does it: type, press search, tap a hit. The cover that dims the screen while the
// text is typed goes once the results are shown, so they are not dimmed and a tap reaches them.
TEST_F(SearchScreensTest, ResultsAreNotDimmedAndATapOpensOne) {
  server.respond("GET", kGlobal, 200,
                 std::string(R"({"trains": )") + hits(1) + R"(, "others": )" + hits(1) + R"(, "jobs": )" +
                     hits(0) + "}");
  open();
  // Typed through the field and not set by code, so that the search display becomes active and the
  // cover can appear.
  ASSERT_TRUE(ui.type(search->searchBar()->searchField(), "cook")) << ui.lastFailure();
  // Typing is not a search that found nothing: the display's own label says nothing.
  const auto display = search->searchDisplayC()->searchResultsTableView();
  EXPECT_EQ(std::static_pointer_cast<plat::SearchResultsTableView>(display)->noResultsLabel()->text(), "");
  ASSERT_TRUE(ui.pressReturn(search->searchBar()->searchField())) << ui.lastFailure();
  settleAll();
  ASSERT_EQ(search->resultTableArr().size(), 2u);
  const auto& dimming = search->searchDisplayC()->dimmingView();
  // The cover counts as gone in three ways: never made, taken out of its parent, or hidden.
  EXPECT_TRUE(!dimming || !dimming->superview() || dimming->isHidden());
  // Section 1 holds the courses, as trains come first. The tap goes through the UI, so a cover
  // left in place could catch it.
  ASSERT_TRUE(ui.selectRow(search->resultTableView(), 1, 0)) << ui.lastFailure();
  settleAll();
  const auto detail = std::dynamic_pointer_cast<DetailDouble>(nav->topViewController());
  ASSERT_TRUE(detail) << ui.describe();
  EXPECT_EQ(detail->keys["courseId"].integerValue(), 1);
}

TEST_F(SearchScreensTest, HitsOpenTheirDetailsWithoutAnimationAndTheMoreRowTheKind) {
  // All three kinds have hits, which makes section 0 the trains, 1 the courses and 2 the jobs.
  server.respond("GET", kGlobal, 200,
                 std::string(R"({"trains": )") + hits(6) + R"(, "others": )" + hits(1) + R"(, "jobs": )" +
                     hits(1) + "}");
  open();
  searchFor("x");
  const auto& table = search->resultTableView();
  search->didSelectRow(*table, {1, 0});
  // Read straight after the selection, with no settling in between, so the detail must already be
  // on top.
  auto detail = std::dynamic_pointer_cast<DetailDouble>(nav->topViewController());
  ASSERT_TRUE(detail) << "pushed without animation";
  EXPECT_EQ(detail->keys["parentType"], plat::Value(1));
  EXPECT_EQ(detail->keys["targetId"], plat::Value(2));
  EXPECT_EQ(detail->keys["courseId"].integerValue(), 1);
  // The search screen does not hand over this key; the screen with more hits sets it to true.
  EXPECT_TRUE(detail->keys["isPushFromSearch"].isNull());
  nav->popViewController(false);
  settleAll();
  EXPECT_FALSE(search->searchBar()->searchField()->isFirstResponder()) << "back from a detail, no keyboard";
  EXPECT_EQ(search->resultTableArr().size(), 3u);

  search->didSelectRow(*table, {0, 1});
  detail = std::dynamic_pointer_cast<DetailDouble>(nav->topViewController());
  ASSERT_TRUE(detail);
  // Row 1 is the second hit, so its id is 2. Trains and jobs get their id as a string, while the
  // course id above is read as a number.
  EXPECT_EQ(detail->keys["trainId"], plat::Value("2"));
  EXPECT_EQ(detail->keys["parentType"], plat::Value(2));
  nav->popViewController(false);
  search->didSelectRow(*table, {2, 0});
  detail = std::dynamic_pointer_cast<DetailDouble>(nav->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->keys["jobId"], plat::Value("1"));
  nav->popViewController(false);

  // The new screen searches as soon as it opens, so its answer has to be ready before the more row
  // is selected.
  server.respond("GET", kTrains, 200, hits(6));
  search->didSelectRow(*table, {0, 5});
  const auto more = std::dynamic_pointer_cast<SearchMoreViewController>(nav->topViewController());
  ASSERT_TRUE(more);
  EXPECT_EQ(more->type, 2);
  EXPECT_EQ(more->searchText, "x");
}

// Opens the second screen directly, without a search before it, and keeps the parent fixture's
// registered details.
class SearchMoreTest : public SearchScreensTest {
 protected:
  // Two plain screens lie below: the root, and one in the place of the search screen, so that
  // cancelling has two screens to leave. Type and text are set before the push because the first
  // search uses them.
  void openMore(int type, const std::string& text) {
    nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
    nav->pushViewController(std::make_shared<plat::ViewController>(), false);
    more = std::make_shared<SearchMoreViewController>();
    more->type = type;
    more->searchText = text;
    nav->pushViewController(more, false);
    settleAll();
  }
  // Paging counts as ended both when the footer is missing and when it is hidden.
  bool footerOn() const {
    return more->resultTableView()->footer() && !more->resultTableView()->footer()->isHidden();
  }
  std::shared_ptr<SearchMoreViewController> more;
};

TEST_F(SearchMoreTest, PagesOnUntilEveryHitIsShown) {
  // Of 23 hits, two pages bring ten each and the last brings three. The second page gets the same
  // answer as the first, so its ids repeat, and the list still grows to 20.
  server.respond("GET", kTrains, 200, hits(10, 23));
  openMore(2, "t");
  EXPECT_EQ(more->tableArr().size(), 10u);
  EXPECT_TRUE(footerOn());
  more->JWTableViewDelegate_beginLoadData_Footer();
  settleAll();
  // The offset is the number of hits already listed.
  EXPECT_EQ(requestsTo(kTrains).back().param("$offset"), "10");
  EXPECT_EQ(more->tableArr().size(), 20u);
  server.respond("GET", kTrains, 200, hits(3, 23));
  more->JWTableViewDelegate_beginLoadData_Footer();
  settleAll();
  EXPECT_EQ(more->tableArr().size(), 23u);
  EXPECT_FALSE(footerOn());
  // A failed later page keeps the hits under the empty view.
  server.respond("GET", kTrains, 500, "{}");
  // Calls the loading method directly, since the hidden footer could no longer start it.
  more->JWTableViewDelegate_beginLoadData_Footer();
  settleAll();
  EXPECT_EQ(more->tableArr().size(), 23u);
  EXPECT_FALSE(more->listEmptyView()->isHidden());
}

TEST_F(SearchMoreTest, ExactlyTenHitsEndThePagingAtOnce) {
  // A full page alone would suggest that more follow; the count of ten is what ends the paging.
  server.respond("GET", kTrains, 200, hits(10, 10));
  openMore(2, "t");
  EXPECT_EQ(more->tableArr().size(), 10u);
  EXPECT_FALSE(footerOn());
}

TEST_F(SearchMoreTest, BlanksAreDroppedAnEmptyBoxSearchesNothingAndCancelLeavesBothScreens) {
  server.respond("GET", kTrains, 200, hits(1));
  openMore(2, "t");
  // Opening has already sent a search, so the check below compares with this number and not with
  // zero.
  const auto sent = requestsTo(kTrains).size();
  // The typed text is added to the "t" already in the box, and the blank goes even though it is
  // not alone there.
  ASSERT_TRUE(ui.type(more->searchBar()->searchField(), " x"));
  EXPECT_EQ(more->searchBar()->text(), "tx");
  more->searchBar()->setText("");
  more->searchBarSearchButtonClicked(*more->searchBar());
  settleAll();
  EXPECT_EQ(requestsTo(kTrains).size(), sent);

  more->didSelectRow(*more->resultTableView(), {0, 0});
  const auto detail = std::dynamic_pointer_cast<DetailDouble>(nav->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->keys["isPushFromSearch"], plat::Value(true));
  nav->popViewController(false);
  settleAll();
  more->searchBarCancelButtonClicked(*more->searchBar());
  // Cancelling may animate, so the stack is counted once the animations have run. Of the three
  // screens only the root is left.
  ui.runAnimations();
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

}  // namespace
