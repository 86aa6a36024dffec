/*
 * Shows a learning page in a simulated window, feeds it canned HTTP answers and checks its table,
 * its empty view, the requests it sends and the screen a tapped course opens. The server's answer
 * is set first, then open() shows the page and waits until that answer is in. The helpers read
 * either the page's own data source methods or the live table. A tapped course is followed through
 * the class factory into a double that keeps what it was handed. The server's request log runs on
 * through a whole test, so request counts are totals since its start.
 */
#include <gtest/gtest.h>

#include "elearning/catalogue/View/JWProgressView.h"
#include "elearning/catalogue/screens/CatalogueScreenFixture.h"
#include "elearning/catalogue/screens/MyLearningViewController.h"
#include "platform/base/ClassFactory.h"
#include "platform/base/SelectorTable.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

namespace {

// Stands in for the course home of the course module: records what the page hands it.
class CourseHomeDouble : public plat::ViewController {
 public:
  // The selectors come from the page's own constants, so a selector renamed there is followed here
  // without an edit. The page and the double share no other type.
  static const plat::SelectorTable& classSelectors() {
    static const auto table = plat::SelectorTable::of<CourseHomeDouble>(
        nullptr, {{MyLearningViewController::kSetCourseEntitySelector, &CourseHomeDouble::setCourseEntity},
                  {MyLearningViewController::kSetTargetIdSelector, &CourseHomeDouble::setTargetId},
                  {MyLearningViewController::kSetCourseIdSelector, &CourseHomeDouble::setCourseId}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  // Must equal the name the double is registered under, since the page finds the course home by
  // that name.
  std::string className() const override { return "CourseMainViewController"; }

  plat::Value setCourseEntity(const plat::Value&, const plat::Value& param) {
    entity = param;
    return {};
  }
  plat::Value setTargetId(const plat::Value&, const plat::Value& param) {
    targetId = param;
    return {};
  }
  plat::Value setCourseId(const plat::Value&, const plat::Value& param) {
    courseId = param;
    return {};
  }
  // A selector that is never sent leaves its field a default Value, so a missing hand-over fails
  // the comparison with 42 or 7.
  plat::Value entity, targetId, courseId;
};

constexpr const char* kIndexPath = "/job/v1/P1/index";

// Each section takes another branch: a job with two courses, a train, an empty course list, no
// course list at all, and an unknown type that still has a course. Ids are numbers while hours and
// counts are strings, so the parsing of both forms is exercised.
const char* const kFiveSections = R"({"items": [
  {"id": 7, "type": "job", "title": "Welder", "courses": [
    {"id": 42, "title": "Fire", "description": "hot work", "logo_url": "", "total_hour": "3", "user_hour": "1.5",
     "resources": [{"type": "1", "count": "3"}, {"type": "1", "count": "7"}, {"type": "2", "count": "12"},
                   {"type": "9", "count": "4"}]},
    {"id": 43, "title": "Water", "total_hour": "0", "user_hour": "2"}]},
  {"id": 8, "type": "train", "title": "Safety", "courses": [{"id": 44, "title": "Gas"}]},
  {"id": 9, "type": "recommend", "title": "Hot", "courses": []},
  {"id": 10, "type": "other", "title": "Open"},
  {"id": 11, "type": "weird", "title": "Odd", "courses": [{"id": 45, "title": "Odd one"}]}]})";

class MyLearningPage : public CatalogueScreenTest {
 protected:
  // Runs after every test, also those that registered nothing. The factory is shared, so a double
  // left in it would still answer for this class name in later tests.
  ~MyLearningPage() override { plat::ClassFactory::shared().unregisterClass("CourseMainViewController"); }

  // The page in a navigation controller, its first answer in.
  std::shared_ptr<MyLearningViewController> open() {
    page = std::make_shared<MyLearningViewController>();
    nav = ui.showInNavigation(page);
    // The study home's own bar stands over the page in the app; here nothing does.
    nav->setNavigationBarHidden(true, false);
    ui.settle();
    // EXPECT rather than ASSERT, because the fatal form of gtest works only in functions that
    // return void.
    EXPECT_TRUE(settle());
    ui.settle();
    return page;
  }
  // Dereferences the page directly, so open() must have run before this or any helper built on it.
  JWTableView& table() { return *page->myTableView(); }
  long rows(long section) { return page->numberOfRows(table(), section); }
  // Asks the page for a header instead of reading the one on screen. A header without a label
  // gives nullopt, which differs from a label with empty text.
  std::optional<std::string> headerLabel(long section) {
    const auto labels = labelsIn(page->viewForHeader(table(), section));
    if (labels.empty()) return std::nullopt;
    return labels[0]->text();
  }
  std::string arrow(long section) {
    return firstIn<plat::ImageView>(page->viewForHeader(table(), section))->image().name();
  }
  // The row's own views, without the cell's built-in label and image.
  static std::vector<std::shared_ptr<plat::Label>> ownLabels(const plat::TableViewCellPtr& cell) {
    auto labels = labelsIn(cell->contentView());
    // Compares pointers, so just the built-in label goes. The order of the rest is what tests
    // index by: title, description, then the three resource counts and the hours.
    std::erase(labels, cell->textLabel());
    return labels;
  }
  // Looks at direct subviews only and returns the first image view that is not the cell's built-in
  // one, or null if there is none.
  static std::shared_ptr<plat::ImageView> picture(const plat::TableViewCellPtr& cell) {
    for (const auto& view : cell->contentView()->subviews())
      if (auto image = std::dynamic_pointer_cast<plat::ImageView>(view); image && image != cell->imageView())
        return image;
    return nullptr;
  }
  std::size_t requestsTo(const std::string& path) const {
    std::size_t n = 0;
    for (const auto& request : server.requests())
      if (request.path == path) ++n;
    return n;
  }
  // Uses the header the table really shows, unlike headerLabel() and arrow(), so the layout must
  // settle first. A section without a live header returns false instead of crashing.
  bool tapHeader(long section) {
    ui.settle();
    const auto header = table().headerView(section);
    if (!header) return false;
    return ui.tap(firstIn<plat::Button>(header));
  }

  std::shared_ptr<MyLearningViewController> page;
  std::shared_ptr<plat::NavigationController> nav;
};

TEST_F(MyLearningPage, BuildsItsListUnderTheStudyHomesBar) {
  server.respond("GET", kIndexPath, 200, R"({"items": []})");
  open();
  const double width = plat::Screen::main().bounds().size.width;
  const double height = plat::Screen::main().bounds().size.height;
  // The height gives up the top offset of 10 and the fixed 64 and 49, 123 in all: a screen 667
  // high leaves a table of 544.
  EXPECT_EQ(page->myTableView()->frame(), (plat::Rect{{0, 10}, {width, height - 64 - 49 - 10}}));
  EXPECT_EQ(page->myTableView()->separatorStyle(), plat::TableView::SeparatorStyle::None);
  EXPECT_TRUE(page->myTableView()->header());
  // Holds when there is no footer at all as well as when there is a hidden one.
  EXPECT_FALSE(page->myTableView()->footer() && !page->myTableView()->footer()->isHidden());
  EXPECT_EQ(page->navigationView()->alpha(), 0);
  EXPECT_EQ(page->navigationView()->m_rightBtn()->tag(), 2);
  EXPECT_EQ(page->edgesForExtendedLayout(), plat::ViewController::kRectEdgeNone);
  EXPECT_FALSE(page->automaticallyAdjustsScrollViewInsets());
  EXPECT_EQ(page->noDataView()->textLab()->text(), "<lk_mystudy_data_null>");
  EXPECT_EQ(page->noDataView()->subTextLab()->text(), "<lk_no_content>");
  // An empty answer turns the list into the empty view.
  EXPECT_FALSE(page->noDataView()->isHidden());
}

TEST_F(MyLearningPage, ShowsASectionPerSourceWithItsCourses) {
  server.respond("GET", kIndexPath, 200, kFiveSections);
  open();
  EXPECT_TRUE(page->noDataView()->isHidden());
  ASSERT_EQ(page->numberOfSections(table()), 5);
  // The type picks the wording: a job and a train show their title, while the recommend and other
  // sections drop theirs ("Hot" and "Open") for a fixed text.
  EXPECT_EQ(headerLabel(0), "goal Welder");
  EXPECT_EQ(headerLabel(1), "<lk_train>:Safety");
  EXPECT_EQ(headerLabel(2), "<lk_train>");
  EXPECT_EQ(headerLabel(3), "<lk_open_course>");
  // An unknown type has no label at all, yet its course still counts as a row below.
  EXPECT_EQ(headerLabel(4), std::nullopt);
  EXPECT_EQ(page->heightForHeader(table(), 0), 40);
  EXPECT_EQ(arrow(0), "ele_list_arrow_up");
  EXPECT_EQ((std::vector<long>{rows(0), rows(1), rows(2), rows(3), rows(4)}),
            (std::vector<long>{2, 1, 0, 0, 1}));

  const auto cell = page->cellForRow(table(), {0, 0});
  const auto content = cell->contentView();
  EXPECT_EQ(cell->backgroundColor(), plat::Color::rgb255(0xF7, 0xF7, 0xF7));
  EXPECT_EQ(picture(cell)->image().name(), "courseList_default");
  const auto labels = ownLabels(cell);
  // Fatal, because the lines below index up to labels[5].
  ASSERT_EQ(labels.size(), 6u);
  EXPECT_EQ(labels[0]->text(), "Fire");
  EXPECT_EQ(labels[1]->text(), "hot work");
  EXPECT_EQ(labels[1]->numberOfLines(), 3);
  // The later count of a kind wins, unknown kinds are skipped, and missing kinds count 0.
  EXPECT_EQ(labels[2]->text(), " 7<lk_video>");
  // Counts are padded to two characters, hence the space before 7 and 0 but none before 12. The
  // hours are not padded.
  EXPECT_EQ(labels[3]->text(), "12<lk_Document>");
  EXPECT_EQ(labels[4]->text(), " 0<lk_Exercise>");
  EXPECT_EQ(labels[5]->text(), "3<lk_Course_Hour>");
  const double quarter = page->width() / 4;
  // On a page 375 wide a quarter is 93.75, so this label starts at 123.75 and is 325 / 4 - 30 =
  // 51.25 wide. The hours label starts at 311.25 and is 63.75 wide, as its width is taken from the
  // full quarter.
  EXPECT_EQ(labels[3]->frame(), (plat::Rect{{quarter + 30, 99}, {(page->width() - 50) / 4 - 30, 16}}));
  EXPECT_EQ(labels[5]->frame(), (plat::Rect{{3 * quarter + 30, 99}, {quarter - 30, 16}}));
  const auto bar = firstIn<JWProgressView>(content);
  // 1.5 hours studied of 3.
  EXPECT_DOUBLE_EQ(bar->progress(), 0.5);
  EXPECT_FALSE(bar->showText());

  // No course hours give an empty bar; no description shows the placeholder text.
  const auto second = page->cellForRow(table(), {0, 1});
  // Course 43 has 2 hours studied of 0, so a plain division could not give this 0.
  EXPECT_EQ(firstIn<JWProgressView>(second->contentView())->progress(), 0);
  EXPECT_EQ(ownLabels(second)[1]->text(), "<lk_no_description>");
}

TEST_F(MyLearningPage, FoldedSectionsStayFoldedByNumberAcrossReloads) {
  server.respond("GET", kIndexPath, 200, kFiveSections);
  open();
  ASSERT_TRUE(tapHeader(0)) << ui.lastFailure();
  ASSERT_TRUE(tapHeader(4)) << ui.lastFailure();
  EXPECT_EQ(rows(0), 0);
  EXPECT_EQ(arrow(0), "ele_list_arrow_down");
  EXPECT_EQ(rows(4), 0);  // a header without a label folds too
  EXPECT_EQ(rows(1), 1);

  // A pull-down reload that brings fewer sections keeps section 0 folded.
  server.respond("GET", kIndexPath, 200,
                 R"({"items": [{"id": 1, "type": "other", "courses": [{"id": 1}]},
                               {"id": 2, "type": "other", "courses": [{"id": 2}]}]})");
  page->JWTableViewDelegate_beginLoadData_Header();
  ASSERT_TRUE(settle());
  // The section now first has id 1 where it was 7, so the fold that survives belongs to the
  // position and not to the id.
  ASSERT_EQ(page->numberOfSections(table()), 2);
  EXPECT_EQ(rows(0), 0);
  EXPECT_EQ(rows(1), 1);
  // A second tap unfolds, so the header works as a toggle.
  ASSERT_TRUE(tapHeader(0));
  EXPECT_EQ(rows(0), 1);
}

TEST_F(MyLearningPage, TheStoredIndexShowsFirstAndAFailedReloadKeepsIt) {
  server.respond("GET", kIndexPath, 200, kFiveSections);
  open();
  ASSERT_EQ(page->numberOfSections(table()), 5);

  // A new page shows the stored index before its own answer; the failure changes nothing.
  server.respond("GET", kIndexPath, 500, "down");
  // Built by hand instead of through open(), which would wait for the answer and hide what the
  // page shows before it.
  auto again = std::make_shared<MyLearningViewController>();
  ui.showInNavigation(again);
  ui.settle();
  // Checked before settle(), so these sections can come only from the stored index.
  EXPECT_EQ(again->numberOfSections(*again->myTableView()), 5);
  ASSERT_TRUE(settle());
  EXPECT_EQ(again->numberOfSections(*again->myTableView()), 5);
  EXPECT_TRUE(again->noDataView()->isHidden());
  // A pull-down that fails ends its refresh and keeps the list.
  again->myTableView()->beginReloadingDataHeader();
  EXPECT_TRUE(again->myTableView()->header()->isRefreshing());
  ASSERT_TRUE(settle());
  EXPECT_FALSE(again->myTableView()->header()->isRefreshing());
  EXPECT_EQ(again->numberOfSections(*again->myTableView()), 5);
  // One request each for the first page, the second page and the pull-down.
  EXPECT_EQ(requestsTo(kIndexPath), 3u);

  // Another account has nothing stored: the failure shows the empty view.
  setAccount("bob");
  // The server still answers 500, so the only thing that changed is the account, and the stored
  // index must be kept per account.
  auto empty = std::make_shared<MyLearningViewController>();
  ui.showInNavigation(empty);
  ASSERT_TRUE(settle());
  EXPECT_EQ(empty->numberOfSections(*empty->myTableView()), 0);
  EXPECT_FALSE(empty->noDataView()->isHidden());
}

TEST_F(MyLearningPage, AChangedGoalOrCourseProgressAsksAgain) {
  server.respond("GET", kIndexPath, 200, kFiveSections);
  open();
  ASSERT_EQ(requestsTo(kIndexPath), 1u);
  const auto center = plat::NotificationCenter::defaultCenter();
  center->post(MyLearningViewController::kJoblistNeedToUpdate);
  // Each notice is settled before the next is posted, so the totals 2 and 3 tie one request to
  // each of them.
  ASSERT_TRUE(settle());
  EXPECT_EQ(requestsTo(kIndexPath), 2u);
  center->post(MyLearningViewController::kCourseProcessChange);
  ASSERT_TRUE(settle());
  EXPECT_EQ(requestsTo(kIndexPath), 3u);
}

TEST_F(MyLearningPage, ATappedCourseOpensTheCourseHomeAndRecordsTheVisit) {
  // Must come before the tap, since the page has the factory build the course home by name.
  plat::ClassFactory::shared().registerClass<CourseHomeDouble>("CourseMainViewController");
  server.respond("GET", kIndexPath, 200, kFiveSections);
  // The 7 in the path is the id of the section, not that of the course (42).
  server.respond("POST", "/main/v3/P1/7/target/AddUserLoginLog", 200, R"({"Code": 0})");
  open();
  ASSERT_TRUE(ui.selectRow(page->myTableView(), 0, 0)) << ui.lastFailure();
  // Lets the push finish before the top of the stack is read.
  ui.runAnimations();
  const auto home = std::dynamic_pointer_cast<CourseHomeDouble>(nav->topViewController());
  ASSERT_TRUE(home) << ui.describe();
  // The hours arrive as the strings "1.5" and "3" and are handed on as numbers. The description
  // and the resources are not part of the dictionary.
  EXPECT_EQ(home->entity,
            plat::Value::dictionary(
                {{"Id", 42}, {"Name", "Fire"}, {"LogoUrl", ""}, {"UserHour", 1.5}, {"CourseHour", 3.0}}));
  EXPECT_EQ(home->targetId, plat::Value(7));
  EXPECT_EQ(home->courseId, plat::Value(42));
  EXPECT_FALSE(page->myTableView()->indexPathForSelectedRow());
  // The visit's model exists as soon as the row is tapped, before its own answer is awaited.
  ASSERT_TRUE(page->modelAddUserInfo());
  EXPECT_EQ(page->modelAddUserInfo()->trainId(), "7");
  ASSERT_TRUE(settle());
  EXPECT_EQ(requestsTo("/main/v3/P1/7/target/AddUserLoginLog"), 1u);
}

TEST_F(MyLearningPage, ASectionIdThatIsNoPlainNumberRecordsNoVisit) {
  // A section whose id is no number is an answer of another shape: no row to open, no visit.
  server.respond(
      "GET", kIndexPath, 200,
      R"({"items": [{"id": "1/../../jobs/7/mine", "type": "other", "courses": [{"id": 5, "title": "A"}]}]})");
  open();
  EXPECT_FALSE(ui.selectRow(page->myTableView(), 0, 0));
  EXPECT_EQ(nav->topViewController(), page);
  EXPECT_FALSE(page->modelAddUserInfo());
  ASSERT_TRUE(settle());
  // Only the index was asked for; no visit was posted.
  EXPECT_EQ(server.requests().size(), 1u);
}

}  // namespace
