/*
 * Drives the single-course list against a scripted server and checks its rows, paging, filters and
 * taps. The fixture scripts the filter groups up front, a test scripts the search reply, and
 * open() then puts the list inside a host container, signals it to load and waits for the answers.
 * A test that loads again swaps the reply first and triggers the load afterwards. Row 0 of the
 * table is the tag bar, so the course at zero-based place n of the list stands in row n + 1.
 */
#include <gtest/gtest.h>

#include "CatalogueScreenFixture.h"
#include "elearning/catalogue/screens/SingeCourseTableViewCell.h"
#include "elearning/catalogue/screens/SingleCourseViewController.h"
#include "elearning/course/model/CourseEntity.h"
#include "platform/base/ClassFactory.h"
#include "platform/base/SelectorTable.h"
#include "platform/ui/NavigationController.h"

namespace {

constexpr const char* kSearch = "/job/v1/P1/single_courses/search";
constexpr const char* kConditions = "/job/v1/P1/single_courses/searchcondition";

// Stands in for the course home and keeps what the list hands over. The list reaches it by class
// name and sets its values by key, so the four fields need entries in the key table and are stored
// as raw values for the test to compare.
class CourseHomeDouble : public plat::ViewController {
 public:
  std::string className() const override { return "CourseMainViewController"; }
  static const plat::KeyTable& classKeys() {
    using D = CourseHomeDouble;
    // Extends the keys of KeyValueObject instead of replacing them. The static local is built on
    // the first call and shared by all instances, which is why the accessors take the object as an
    // argument.
    static const plat::KeyTable table = plat::KeyTable(&plat::KeyValueObject::classKeys())
                                            .add<D>(
                                                "parentType", [](const D& d) { return d.parentType; },
                                                [](D& d, const plat::Value& v) { d.parentType = v; })
                                            .add<D>(
                                                "targetId", [](const D& d) { return d.targetId; },
                                                [](D& d, const plat::Value& v) { d.targetId = v; })
                                            .add<D>(
                                                "courseId", [](const D& d) { return d.courseId; },
                                                [](D& d, const plat::Value& v) { d.courseId = v; })
                                            .add<D>(
                                                "entity", [](const D& d) { return d.entity; },
                                                [](D& d, const plat::Value& v) { d.entity = v; });
    return table;
  }
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  plat::Value parentType, targetId, courseId, entity;
};

// Builds one search reply with ids from `from` to `from + count - 1`. The total is passed
// separately, so a page can be shorter than the whole: courses(0, 20, 25) holds ids 0 to 19 and
// promises 25. Ids with a remainder of 1 by 20, such as 1 and 21, also get a picture address and a
// description; the others leave both keys out, which exercises the defaults.
std::string courses(int from, int count, int total) {
  std::string items;
  for (int i = from; i < from + count; ++i)
    items += (items.empty() ? "" : ",") + std::string(R"({"id": )") + std::to_string(i) + R"(, "title": "C)" +
             std::to_string(i) + R"(", "user_count": "3", "total_hour": "2", "user_hour": "1")" +
             (i % 20 == 1 ? R"(, "logo_url": "http://127.0.0.1:1/p.png", "description": "about")" : "") + "}";
  return R"({"items": [)" + items + R"(], "count": )" + std::to_string(total) + "}";
}

class SingleCourseTest : public CatalogueScreenTest {
 protected:
  SingleCourseTest() {
    plat::ClassFactory::shared().registerClass<CourseHomeDouble>("CourseMainViewController");
    // Two groups with one option apiece. Their tags are 12 for Seven and 22 for Eight: the tens
    // digit is the group, and 11 and 21 come before the options the server sends.
    server.respond("GET", kConditions, 200,
                   R"({"items": [{"id": 1, "title": "Kind", "catalogs": [{"id": 7, "title": "Seven"}]},
                                 {"id": 2, "title": "Level", "catalogs": [{"id": 8, "title": "Eight"}]}]})");
  }
  // The factory is shared by the whole process, so the double has to be taken out again or later
  // tests would get it too.
  ~SingleCourseTest() override { plat::ClassFactory::shared().unregisterClass("CourseMainViewController"); }

  // The list as a page of the all-study container.
  void open(const std::string& chooseCode = "") {
    host = std::make_shared<AllStudyHostDouble>();
    nav = ui.showInNavigation(host);
    nav->setNavigationBarHidden(true, false);
    list = std::dynamic_pointer_cast<SingleCourseViewController>(
        plat::ClassFactory::shared().create(SingleCourseViewController::kClassName));
    ASSERT_TRUE(list);
    // Set before the view is first asked for and before the load signal, so the preset is in place
    // when the list starts.
    list->chooseCode = chooseCode;
    host->addChildViewController(list);
    host->view()->addSubview(list->view());
    list->handleBoardSignal(appfw::BoardSignal::LOAD_DATAS);
    ui.settle();
    ASSERT_TRUE(settle());
    ui.settle();
  }
  // The footer stands for "more pages to fetch". A missing footer counts the same as a hidden one.
  bool footerOn() const {
    return list->courseTableView()->footer() && !list->courseTableView()->footer()->isHidden();
  }

  std::shared_ptr<AllStudyHostDouble> host;
  std::shared_ptr<plat::NavigationController> nav;
  std::shared_ptr<SingleCourseViewController> list;
};

TEST_F(SingleCourseTest, AnEmptyListShowsTheBarAndTheEmptyRowAndTheirTapsOpenNothing) {
  // Attached before open(), so the expected events cover the loading as well as the taps.
  const auto listener = hearAnalytics();
  server.respond("GET", kSearch, 200, R"({"items": [], "count": 0})");
  open();
  const auto& table = list->courseTableView();
  ASSERT_EQ(table->numberOfRows(0), 2);
  // Row 0 takes its height from the bar itself, so a bar that grows with its tags is not cut off.
  EXPECT_EQ(*list->heightForRow(*table, {0, 0}), list->filterTagsView()->frame().size.height);
  EXPECT_TRUE(list->filterTagsView()->viewWithTag(22)) << "the groups reached the bar";
  EXPECT_FALSE(footerOn()) << "a total of 0";
  EXPECT_TRUE(table->header());
  for (long row : {0, 1})
    list->didSelectRow(*table, {0, row});
  EXPECT_EQ(listener->events,
            (std::vector<std::string>{"ele_public_list 公开课列表", "ele_public_list 公开课列表"}));
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  const auto sent = requestsTo(kSearch).at(0);
  EXPECT_EQ(sent.param("$offset"), "0");
  EXPECT_EQ(sent.param("$limit"), "20");
  EXPECT_EQ(sent.param("$orderby"), "sort") << "the first load asks in the default order";
}

TEST_F(SingleCourseTest, PagesAppendUntilTheTotalAndAFirstPageReplaces) {
  // 20 of 25 courses arrive, which gives 21 rows with the bar and leaves the footer on.
  server.respond("GET", kSearch, 200, courses(0, 20, 25));
  open();
  const auto& table = list->courseTableView();
  ASSERT_EQ(table->numberOfRows(0), 21);
  EXPECT_TRUE(footerOn());
  // Row 2 is id 1, the course with a description; row 1 below is id 0, which has none and falls
  // back to the placeholder text and the default picture.
  const auto row = std::dynamic_pointer_cast<SingeCourseTableViewCell>(table->cellForRow({0, 2}));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->courseTitle()->text(), "C1");
  EXPECT_EQ(row->courseDesc()->text(), "about");
  EXPECT_EQ(row->totalHourLabel()->text(), "2 h in all");
  const auto plain = std::dynamic_pointer_cast<SingeCourseTableViewCell>(table->cellForRow({0, 1}));
  EXPECT_EQ(plain->courseDesc()->text(), "<lk_no_desc>");
  EXPECT_EQ(plain->courseImage()->image().name(), "Elearning_default_course");
  EXPECT_EQ(plain->courseImage()->frame(), (plat::Rect{{10, 10}, {126, 84}}));
  // A reused row holds exactly one picture view.
  const auto pictures = [](const std::shared_ptr<SingeCourseTableViewCell>& cell) {
    // Pictures are recognised by their exact frame, so a second one laid over the first during
    // reuse would raise the count to 2.
    std::size_t count = 0;
    for (const auto& subview : cell->contentView()->subviews())
      count += subview->frame() == plat::Rect{{10, 10}, {126, 84}} ? 1 : 0;
    return count;
  };
  EXPECT_EQ(pictures(plain), 1u);
  // Scrolled down, the rows come from reused cells: each still holds one picture.
  table->setContentOffset({0, 1000});
  ui.settle();
  const auto shown = table->indexPathsForVisibleRows();
  // Without this the loop could pass by checking no row at all.
  ASSERT_FALSE(shown.empty());
  for (const auto& path : shown) {
    const auto reused = std::dynamic_pointer_cast<SingeCourseTableViewCell>(table->cellForRow(path));
    ASSERT_TRUE(reused) << path.row;
    EXPECT_EQ(pictures(reused), 1u) << path.row;
    // Takes the bar's row off again: row 12 must show "C11". A title left over from the cell's
    // earlier row would differ.
    EXPECT_EQ(reused->courseTitle()->text(), "C" + std::to_string(path.row - 1));
  }
  table->setContentOffset({0, 0});
  ui.settle();

  // The second page brings the missing 5, so 1 + 25 = 26 rows are held and the footer goes. The
  // offset asked for is the number of courses already held, 20.
  server.respond("GET", kSearch, 200, courses(20, 5, 25));
  list->JWTableViewDelegate_beginLoadData_Footer();
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(requestsTo(kSearch).back().param("$offset"), "20");
  EXPECT_EQ(table->numberOfRows(0), 26);
  EXPECT_FALSE(footerOn());

  // A header load starts over: the 25 held courses give way to these 20, and the new total of 40
  // brings the footer back.
  server.respond("GET", kSearch, 200, courses(0, 20, 40));
  list->JWTableViewDelegate_beginLoadData_Header();
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(table->numberOfRows(0), 21);
  EXPECT_TRUE(footerOn());
  // A total that shrank below the rows held ends the paging.
  server.respond("GET", kSearch, 200, courses(20, 0, 10));
  list->JWTableViewDelegate_beginLoadData_Footer();
  ASSERT_TRUE(settleAll());
  EXPECT_FALSE(footerOn());
}

TEST_F(SingleCourseTest, ACourseTapOpensTheCourseHomeOnTheContainersNavigation) {
  const auto listener = hearAnalytics();
  // Id 21 is the first course and carries the picture address that the entity must pass on.
  server.respond("GET", kSearch, 200, courses(21, 2, 2));
  open();
  ASSERT_TRUE(ui.selectRow(list->courseTableView(), 0, 1)) << ui.lastFailure();
  ui.runAnimations();
  const auto home = std::dynamic_pointer_cast<CourseHomeDouble>(nav->topViewController());
  ASSERT_TRUE(home);
  EXPECT_EQ(home->parentType, plat::Value(1));
  EXPECT_EQ(home->targetId, plat::Value(2));
  EXPECT_EQ(home->courseId.integerValue(), 21);
  // The list converts its own row into a CourseEntity: total_hour becomes CourseHour and user_hour
  // becomes UserHour, so the distinct values 2 and 1 would reveal a swap.
  const auto entity = home->entity.as<CourseEntity>();
  ASSERT_TRUE(entity);
  EXPECT_EQ(entity->Id().integerValue(), 21);
  EXPECT_EQ(entity->Name(), "C21");
  EXPECT_EQ(entity->LogoUrl(), "http://127.0.0.1:1/p.png");
  EXPECT_EQ(entity->UserHour().stringValue(), "1");
  EXPECT_EQ(entity->CourseHour().stringValue(), "2");
  EXPECT_EQ(host->sizes, (std::vector<int>{2}));
  EXPECT_EQ(listener->events,
            (std::vector<std::string>{"ele_public_list 公开课列表", "EL_pulic_enter_course 进入课程"}));
}

TEST_F(SingleCourseTest, OutsideTheContainerATapOpensNothing) {
  server.respond("GET", kSearch, 200, courses(5, 1, 1));
  // A plain controller is at the root and the list is pushed by itself, so it has no
  // AllStudyHostDouble as its parent. After the tap the list must still be on top.
  nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
  list = std::make_shared<SingleCourseViewController>();
  nav->pushViewController(list, false);
  ui.settle();
  ASSERT_TRUE(settleAll());
  list->didSelectRow(*list->courseTableView(), {0, 1});
  ui.runAnimations();
  EXPECT_EQ(nav->topViewController(), list);
}

TEST_F(SingleCourseTest, TheSummaryNamesTheChosenOptionsAndTheSort) {
  server.respond("GET", kSearch, 200, courses(0, 1, 1));
  open();
  EXPECT_EQ(list->getTopInfoTitleBtn(), "<ls_by_default>");
  // Marks Seven, Eight and the order tag 100001. The sort is held in orderType as well, so it is
  // set to the matching 1; the summary then joins the option titles with spaces and puts the sort
  // after the dot.
  list->filterTagsView()->updateFilterSelected({"12", "22", "100001"});
  list->orderType = plat::Value(1);
  EXPECT_EQ(list->getTopInfoTitleBtn(), "Seven Eight •<ls_by_lastest>");
}

TEST_F(SingleCourseTest, AnOverlaySortChoiceHidesItAndReloadsTheFirstPage) {
  server.respond("GET", kSearch, 200, courses(0, 20, 30));
  open();
  list->courseTableView()->setContentOffset({0, 300});
  // Called directly so the button's state follows from the offset of 300 at once. The button
  // appears after the bar has scrolled away.
  list->scrollViewDidScroll(*list->courseTableView());
  ASSERT_FALSE(list->topFilterInfoBtn()->isHidden());
  ASSERT_TRUE(ui.tap(list->topFilterInfoBtn()));
  ASSERT_FALSE(list->tagsScrollView()->isHidden());
  ASSERT_TRUE(ui.tap(list->tagsScrollView()->filterTagsView()->viewWithTag(100002)));
  // Checked before settling: hiding the overlay and the button and returning to the top belong to
  // the tap itself and do not wait for the reply.
  EXPECT_TRUE(list->tagsScrollView()->isHidden());
  EXPECT_TRUE(list->topFilterInfoBtn()->isHidden());
  EXPECT_EQ(list->courseTableView()->contentOffset().y, 0);
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(requestsTo(kSearch).back().param("$offset"), "0");
  EXPECT_EQ(requestsTo(kSearch).back().param("$orderby"), "pop");
}

TEST_F(SingleCourseTest, APresetOptionShowsOnceTheGroupsComeAndTheListReloadsWithIt) {
  server.respond("GET", kSearch, 200, courses(0, 1, 1));
  open("8");
  const auto sent = requestsTo(kSearch);
  // The first search leaves before the groups are there, so the preset cannot yet be matched to a
  // tag. Once the groups arrive the option is marked and a second search carries it.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].target.find("cids"), std::string::npos) << "the bar had no groups yet";
  EXPECT_NE(sent[1].target.find("cids=8"), std::string::npos) << sent[1].target;
  // Option 8 is tag 22. The first group stays on its leading tag 11, and 100000 is the default
  // order.
  EXPECT_EQ(list->filterTagsView()->getFilterSelectedBtnTag(),
            (std::vector<std::string>{"11", "22", "100000"}));
}

}  // namespace
