// The course page of a job's or train's detail: its rows with and without progress, the empty
// view and reloading, taps and swipes reported to the host.

#include <gtest/gtest.h>

#include <map>

#include "appframework/ActiveObject.h"
#include "elearning/catalogue/View/JWProgressView.h"
#include "elearning/catalogue/job/JobCourseView.h"
#include "elearning/catalogue/model/CatalogueModel.h"
#include "elearning/catalogue/model/CatalogueServices.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "support/ui/UIDriver.h"

namespace {

// Writes each call down as a word in one list, so a single comparison checks kind, order and
// number of calls.
class RecordingHost : public JobCourse_Delegate {
 public:
  void JobCourse_up() override { events.push_back("up"); }
  void JobCourse_down() override { events.push_back("down"); }
  void pushCourseMain(long row) override { events.push_back("course " + std::to_string(row)); }
  std::vector<std::string> events;
};

class JobCourseViewTest : public ScreenTest {
 protected:
  JobCourseViewTest() {
    CatalogueModel::start();
    // Replaces the localised strings with fixed ones. A key without an entry comes back in angle
    // brackets, so a test can check which key was asked for without depending on a translation.
    CatalogueServices::setLocalStringSource([](const std::string& key) {
      static const std::map<std::string, std::string> formats = {
          {"lk_period_learned", "learnt %@ of %@ h"},
          {"lk_number_course_periods", "%@ h in all"},
      };
      const auto found = formats.find(key);
      return found != formats.end() ? found->second : "<" + key + ">";
    });
  }
  // The string source is set through a static function and would outlast the test, so it is reset
  // here.
  ~JobCourseViewTest() override { CatalogueServices::reset(); }

  // Parses the text first, so a case can give a field as a string, as a number, or not at all.
  static std::shared_ptr<IndexCourseEntity> course(const std::string& json) {
    return appfw::ActiveObject::fromDictionaryAs<IndexCourseEntity>(plat::Value::fromJSON(json));
  }

  // Settling lays the table out, so that the row helper can find cells afterwards. A test may call
  // this several times; each view is added to the same window.
  std::shared_ptr<JobCourseView> show(JobCourseView::Courses courses, bool progress) {
    auto view = JobCourseView::create({{0, 0}, {320, 400}}, std::move(courses), progress);
    window->addSubview(view);
    ui.settle();
    return view;
  }

  static std::shared_ptr<plat::TableViewCell> row(const JobCourseView& view, long index) {
    return view.myTableView()->cellForRow(plat::IndexPath{0, index});
  }

  // Looks at direct subviews only. A picture placed inside another picture is therefore found by
  // asking that picture, not the row.
  template <class T>
  static std::vector<std::shared_ptr<T>> viewsIn(const plat::ViewPtr& parent) {
    std::vector<std::shared_ptr<T>> found;
    for (const auto& subview : parent->subviews())
      if (auto view = std::dynamic_pointer_cast<T>(subview)) found.push_back(view);
    return found;
  }

  // Frame and colour must both match, so another thin view is not taken for the line. From x = 10,
  // a width of 310 reaches the right edge at 320.
  static bool hasTopLine(const plat::TableViewCell& cell) {
    for (const auto& sub : cell.contentView()->subviews())
      if (sub->frame() == plat::Rect{{10, 0}, {310, 0.5}} &&
          sub->backgroundColor() == plat::Color::rgb255(0xE1, 0xE1, 0xE1))
        return true;
    return false;
  }

  // The row's own views, without the cell's built-in label and image.
  template <class T>
  static std::vector<std::shared_ptr<T>> rowViews(const plat::TableViewCell& cell) {
    std::vector<std::shared_ptr<T>> found;
    for (auto& view : viewsIn<T>(cell.contentView())) {
      // Brought to the common base type so that it can be compared with the cell's own label and
      // image pointers.
      const auto base = std::static_pointer_cast<plat::View>(view);
      if (base != cell.textLabel() && base != cell.detailTextLabel() && base != cell.imageView())
        found.push_back(view);
    }
    return found;
  }

  // Follows subview order, so the expected lists below also fix the order in which a row adds its
  // labels.
  static std::vector<std::string> texts(const plat::TableViewCell& cell) {
    std::vector<std::string> out;
    for (const auto& label : rowViews<plat::Label>(cell))
      out.push_back(label->text());
    return out;
  }
};

TEST_F(JobCourseViewTest, RowsWithoutProgressShowDescriptionAndHours) {
  const auto view = show({course(R"({"title": "Welding", "zuqdescription": "Arc basics", "total_hour": "3",
                                     "course_type": "0", "logo_url": "http://127.0.0.1/a.png"})"),
                          course(R"({"title": "Safety %@", "zuqdescription": "", "total_hour": "1.5"})")},
                         false);
  EXPECT_TRUE(view->emptyView()->isHidden());
  // Asserted, because the rows are fetched and dereferenced below.
  ASSERT_EQ(view->myTableView()->numberOfRows(0), 2);
  EXPECT_EQ(view->myTableView()->rectForRow(plat::IndexPath{0, 1}).size.height, 104);

  const auto first = row(*view, 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->backgroundColor(), plat::Color::rgb255(0xF7, 0xF7, 0xF7));
  EXPECT_EQ(texts(*first), (std::vector<std::string>{"Welding", "Arc basics", "3 h in all"}));
  const auto labels = rowViews<plat::Label>(*first);
  // The text column starts at 147 and ends at 310, leaving a margin of 10 on the right.
  EXPECT_EQ(labels[1]->frame(), (plat::Rect{{147, 35}, {163, 35}}));
  EXPECT_EQ(labels[1]->numberOfLines(), 2);
  const auto pictures = rowViews<plat::ImageView>(*first);
  ASSERT_EQ(pictures.size(), 2u);  // picture and hours icon
  EXPECT_EQ(pictures[0]->frame(), (plat::Rect{{10, 10}, {125, 83.5}}));
  // The badge is a child of the picture, which is why the row itself still counts two image views.
  ASSERT_EQ(viewsIn<plat::ImageView>(pictures[0]).size(), 1u);
  EXPECT_EQ(viewsIn<plat::ImageView>(pictures[0])[0]->image().name(), "elearning_home_icon_obligatory");
  EXPECT_EQ(pictures[1]->image().name(), "Elearning_home_icon_hours");
  // The first row has no top line; the others have one.
  EXPECT_FALSE(hasTopLine(*first));

  const auto second = row(*view, 1);
  // An empty description leaves the line empty; the hours line still shows; titles are not formats.
  EXPECT_EQ(texts(*second), (std::vector<std::string>{"Safety %@", "", "1.5 h in all"}));
  // This entry has no picture address at all and falls back to the default picture.
  EXPECT_EQ(rowViews<plat::ImageView>(*second)[0]->image().name(), "Elearning_default_course");
  EXPECT_TRUE(hasTopLine(*second));
}

// Only a type that really is zero gets the badge, given as a string or as a number. Missing, empty
// and non-numeric types must not slip through as zero, which a plain text-to-number conversion
// could make of them.
TEST_F(JobCourseViewTest, TheBadgeShowsOnlyForRequiredCourses) {
  struct Case {
    const char* json;
    bool badge;
  };
  for (const Case& c : {Case{R"({"course_type": "0"})", true}, Case{R"({"course_type": 0})", true},
                        Case{R"({"course_type": "1"})", false}, Case{R"({})", false},
                        Case{R"({"course_type": ""})", false}, Case{R"({"course_type": "x"})", false}}) {
    // Names the JSON in a failure message, since the cases share the same checks.
    SCOPED_TRACE(c.json);
    const auto view = show({course(c.json)}, false);
    // The course picture comes first among the row's image views, and the badge, if there is one,
    // is inside it.
    const auto picture = rowViews<plat::ImageView>(*row(*view, 0))[0];
    EXPECT_EQ(viewsIn<plat::ImageView>(picture).size(), c.badge ? 1u : 0u);
  }
}

TEST_F(JobCourseViewTest, ProgressRowsShowTheShareOfHoursObtained) {
  struct Case {
    const char* user;
    const char* total;
    double share;
  };
  // 2 of 8 hours is 0.25. A total of 0 gives 0 instead of a division by zero, and so does 0.005,
  // where plain division would give 200. Empty obtained hours count as 0.
  for (const Case& c : {Case{"2", "8", 0.25}, Case{"3", "0", 0}, Case{"1", "0.005", 0}, Case{"", "4", 0}}) {
    SCOPED_TRACE(std::string(c.user) + "/" + c.total);
    // The hours are put in quotes, so both reach the entity as strings and an empty one stays an
    // empty string.
    const auto view = show({course(std::string(R"({"title": "T", "user_hour": ")") + c.user +
                                   R"(", "total_hour": ")" + c.total + R"("})")},
                           true);
    const auto cell = row(*view, 0);
    const auto bars = rowViews<JWProgressView>(*cell);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0]->frame(), (plat::Rect{{147, 50}, {163, 4}}));
    EXPECT_DOUBLE_EQ(bars[0]->progress(), c.share);
    // The bar's percentage text is switched off here; the hours label carries the figures.
    EXPECT_FALSE(bars[0]->showText());
    const auto labels = rowViews<plat::Label>(*cell);
    // A row with progress has a title and an hours line only; the description gives way to the
    // bar.
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->frame(), (plat::Rect{{147, 20}, {170, 20}}));
    EXPECT_NE(labels[1]->text().find(c.total), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It shows that the progress format was used and not the plain hours format.
    EXPECT_EQ(labels[1]->text().rfind("learnt ", 0), 0u);
  }
}

TEST_F(JobCourseViewTest, AnEmptyListShowsTheEmptyViewUntilCoursesArrive) {
  const auto view = show({}, false);
  EXPECT_FALSE(view->emptyView()->isHidden());
  // The bracketed keys prove that both lines come from the string source.
  EXPECT_EQ(view->emptyView()->textLab()->text(), "<lk_course_data_null>");
  EXPECT_EQ(view->emptyView()->subTextLab()->text(), "<lk_no_content>");
  EXPECT_EQ(view->myTableView()->numberOfRows(0), 0);

  // Passing courses must hide the empty view and fill the table in the same call.
  view->reloadData({course(R"({"title": "A"})"), course(R"({"title": "B"})")});
  EXPECT_TRUE(view->emptyView()->isHidden());
  EXPECT_EQ(view->myTableView()->numberOfRows(0), 2);
  // An empty list keeps the rows shown.
  view->reloadData({});
  // The stored list is checked as well as the table, so the two cannot drift apart.
  EXPECT_EQ(view->courseArr().size(), 2u);
  EXPECT_EQ(view->myTableView()->numberOfRows(0), 2);
  EXPECT_TRUE(view->emptyView()->isHidden());
}

TEST_F(JobCourseViewTest, TapsAndSwipesReachTheHost) {
  const auto view = show({course(R"({"title": "A"})"), course(R"({"title": "B"})")}, false);
  const auto host = std::make_shared<RecordingHost>();
  // The test keeps its own pointer to the host, so the events can be read after each action.
  view->setDelegate(host);
  ASSERT_TRUE(ui.selectRow(view->myTableView(), 0, 1)) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(host->events, (std::vector<std::string>{"course 1"}));
  // The row is deselected once the tap has been reported, so no highlight stays behind.
  EXPECT_EQ(view->myTableView()->indexPathForSelectedRow(), std::nullopt);

  host->events.clear();
  // Each step sets an offset and gives the expected report and the reference point left after it.
  struct Step {
    double y;
    const char* event;  // nullptr: nothing reported
    double lastPoint;
  };
  // Movement is measured from the last reported point. From 0, an offset of 20 is too small to
  // report, while 30 is reported as up and becomes the new point. From 30, a move back to 10 is
  // again too small, but 4 is 26 away and reported as down. Moves that are not reported leave the
  // point alone, so small ones add up.
  for (const Step& s : {Step{20, nullptr, 0}, Step{30, "up", 30}, Step{10, nullptr, 30}, Step{4, "down", 4},
                        Step{-30, "down", -30}}) {
    view->myTableView()->setContentOffset({0, s.y});
    // Called by hand, since setting the offset directly involves no release that would start a
    // deceleration.
    view->scrollViewWillBeginDecelerating(*view->myTableView());
    EXPECT_EQ(view->lastPoint(), s.lastPoint) << s.y;
  }
  EXPECT_EQ(host->events, (std::vector<std::string>{"up", "down", "down"}));
}

}  // namespace
