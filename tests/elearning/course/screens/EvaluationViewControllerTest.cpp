// The star row, the evaluation row and the paged list of all evaluations against a loopback job
// service.

#include <gtest/gtest.h>

#include "CourseScreensFixture.h"
#include "elearning/course/screens/EvaluationTableViewCell.h"
#include "elearning/course/screens/EvaluationView.h"
#include "elearning/course/screens/EvaluationViewController.h"
#include "platform/ui/Layer.h"

namespace {

// Names come in the order of btnArr, left to right on the row, so each position in a pattern
// stands for one star.
std::vector<std::string> starImages(const EvaluationView& view) {
  std::vector<std::string> names;
  for (const auto& star : view.btnArr())
    names.push_back(star->currentImage().name());
  return names;
}

// "F" full, "H" half, "E" empty, "-" no image, per star.
std::string starPattern(const EvaluationView& view) {
  // The suffix decides the letter. A name that is not empty and has neither suffix counts as
  // empty, so "E" does not check which picture is shown.
  std::string pattern;
  for (const auto& name : starImages(view)) {
    if (name.empty())
      pattern += '-';
    else if (name.ends_with("_light"))
      pattern += 'F';
    else if (name.ends_with("_half"))
      pattern += 'H';
    else
      pattern += 'E';
  }
  return pattern;
}

// Builds service answers as JSON text and opens the list on them. item() makes one evaluation and
// page() wraps a run of them with a total, so a test can state a total larger than the rows it
// delivers.
class EvaluationTest : public CourseScreensTest {
 protected:
  // extra is pasted in just before the closing brace, so a non-empty value has to start with a
  // comma.
  static std::string item(int n, const std::string& extra = "") {
    return R"({"id": "e)" + std::to_string(n) + R"(", "content": "comment )" + std::to_string(n) +
           R"(", "star": 4, "create_time": "2016-03-01T10:20:30", "user_name": "u)" + std::to_string(n) +
           R"(", "user_logo": "http://127.0.0.1:1/a.png")" + extra + "}";
  }
  // The range leaves out its end: page(12, 0, 10) delivers e0 to e9 and claims 12 in all. The
  // total is independent of the number of items, and paging relies on that difference.
  static std::string page(int count, int from, int to) {
    std::string items;
    for (int n = from; n < to; ++n)
      items += (items.empty() ? "" : ",") + item(n);
    return R"({"count": )" + std::to_string(count) + R"(, "items": [)" + items + "]}";
  }
  // Type and id go in before the push because the first request, sent while opening, takes its
  // path from them.
  std::shared_ptr<EvaluationViewController> open(long long type, plat::Value id) {
    auto screen = std::make_shared<EvaluationViewController>();
    screen->setType(type);
    screen->setIdNum(std::move(id));
    push(screen);
    EXPECT_TRUE(idle());
    return screen;
  }
};

TEST_F(EvaluationTest, StarsFillBySizeType) {
  struct Case {
    long long type;
    plat::Value score;
    std::string pattern;
  };
  // Type 1 draws halves: 0.2 and 4.5 end in a half star, while the 0.6 of 3.6 fills a whole one.
  // Type 2 has no halves, so 4.5 shows four stars and 0.2 none. Zero, a missing score and a
  // negative one leave type 1 empty. Type 3 starts full whatever the score, here 1, and an unknown
  // type such as 9 has buttons without pictures.
  const std::vector<Case> cases = {
      {1, plat::Value(0), "EEEEE"},   {1, plat::Value(), "EEEEE"},    {1, plat::Value(-2), "EEEEE"},
      {1, plat::Value(5), "FFFFF"},   {1, plat::Value(4.5), "FFFFH"}, {2, plat::Value(4.5), "FFFFE"},
      {1, plat::Value(0.2), "HEEEE"}, {2, plat::Value(0.2), "EEEEE"}, {1, plat::Value(3.6), "FFFFE"},
      {2, plat::Value(3.6), "FFFFE"}, {3, plat::Value(1), "FFFFF"},   {9, plat::Value(3), "-----"},
  };
  for (const auto& c : cases) {
    const auto view = EvaluationView::create({}, c.type, c.score);
    EXPECT_EQ(starPattern(*view), c.pattern) << c.type << " " << c.score.stringValue();
  }
  const auto medium = EvaluationView::create({}, 1, plat::Value(2));
  // The second star starts at 22 and is 19 wide, so with the first at 0 there is a gap of 3
  // between them.
  EXPECT_EQ(medium->btnArr()[1]->frame(), (plat::Rect{{22, 0}, {19, 18}}));
  EXPECT_FALSE(medium->btnArr()[0]->isUserInteractionEnabled());
  const auto large = EvaluationView::create({}, 3, plat::Value(2));
  // The third star at 98 means a step of 49 from 0. Five such stars span 4 * 49 + 27 = 223, the
  // width the evaluation editor gives its row.
  EXPECT_EQ(large->btnArr()[2]->frame(), (plat::Rect{{98, 0}, {27, 24}}));
}

TEST_F(EvaluationTest, TappingALargeStarRedrawsAndReportsItsScore) {
  // The callback writes here by reference, so the vector is declared before the view and outlives
  // it.
  std::vector<long long> reported;
  const auto stars =
      EvaluationView::create({{20, 100}, {250, 24}}, 3, plat::Value(),
                             [&](const plat::Value& score) { reported.push_back(score.integerValue()); });
  // The row is put into a shown controller's view so that the simulated taps have something on
  // screen to hit.
  ui.show(std::make_shared<plat::ViewController>())->view()->addSubview(stars);
  ASSERT_TRUE(ui.tap(stars->btnArr()[2])) << ui.lastFailure();
  EXPECT_EQ(starPattern(*stars), "FFFEE");
  // Tapping a lower star takes stars away: the score is the tapped position, not a running sum.
  ASSERT_TRUE(ui.tap(stars->btnArr()[0]));
  EXPECT_EQ(starPattern(*stars), "FEEEE");
  EXPECT_EQ(reported, (std::vector<long long>{3, 1}));

  const auto readOnly = EvaluationView::create({{20, 200}, {100, 12}}, 2, plat::Value(1));
  window->rootViewController()->view()->addSubview(readOnly);
  // A type 2 row is for display, so its stars take no taps even when on screen.
  EXPECT_FALSE(ui.canTap(readOnly->btnArr()[3]));
}

TEST_F(EvaluationTest, AReusedRowShowsOnlyTheStarsOfItsOwnEvaluation) {
  // One cell is filled twice to imitate what a table does when it reuses a row.
  const auto cell = EvaluationTableViewCell::cellWithReuseIdentifier("x");
  const auto first =
      appfw::ActiveObject::fromDictionaryAs<EvaluateItemEntity>(plat::Value::fromJSON(item(1)));
  // The worst case for a row: no logo, an empty name and a time that cannot be parsed. Each must
  // replace what the first evaluation left behind.
  const auto second = appfw::ActiveObject::fromDictionaryAs<EvaluateItemEntity>(
      plat::Value::fromJSON(R"({"star": 1, "content": "", "user_name": "", "create_time": "nonsense"})"));
  cell->fillData(*first);
  EXPECT_EQ(cell->userName()->text(), "u1");
  // The T between date and time becomes a space and the seconds are dropped.
  EXPECT_EQ(cell->commentTime()->text(), "2016-03-01 10:20");
  EXPECT_EQ(cell->commentContent()->attributedText()->string(), "comment 1");
  EXPECT_EQ(starPattern(*cell->starView()), "FFFFE");
  EXPECT_EQ(cell->starView()->frame(), cell->evaluationView()->frame());

  cell->fillData(*second);
  // Counts star rows among the subviews. Had the second fill added a new row without removing the
  // old one, the count would be 2 and the four earlier stars could show through.
  int starViews = 0;
  for (const auto& view : cell->contentView()->subviews())
    starViews += std::dynamic_pointer_cast<EvaluationView>(view) != nullptr;
  EXPECT_EQ(starViews, 1);
  EXPECT_EQ(starPattern(*cell->starView()), "FEEEE");
  EXPECT_EQ(cell->userName()->text(), "匿名用户");
  EXPECT_EQ(cell->userIcon()->image().name(), "userDefault.jpg");
  // An unreadable time gives an empty label, not the raw text or the time of the previous
  // evaluation.
  EXPECT_EQ(cell->commentTime()->text(), "");
  EXPECT_EQ(cell->userIcon()->layer().cornerRadius(), 20);
}

TEST_F(EvaluationTest, TheListPagesByTenAndDropsThePullUpOnceEverythingIsListed) {
  // Supplies a title format of the test's own, so the number can be checked whatever the language.
  // It shows the service's total of 12, not the 10 rows loaded so far.
  writeTexts(R"x("ls_comment_comments" = "Reviews (%d)";)x");
  answer("GET", "/job/v1/P1/courses/77/evaluations", page(12, 0, 10));
  const auto screen = open(1, plat::Value(77));
  auto sent = requestsTo("/job/v1/P1/courses/77/evaluations");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].param("offset"), "0");
  EXPECT_EQ(sent[0].param("limit"), "10");
  EXPECT_EQ(screen->tableArrData().size(), 10u);
  EXPECT_EQ(screen->tableView()->numberOfRows(0), 10);
  EXPECT_EQ(screen->title(), "Reviews (12)");
  EXPECT_TRUE(screen->navigationView()->alpha() == 0);
  EXPECT_FALSE(nav->isNavigationBarHidden());
  // 10 of 12 are listed, so the pull-up stays available.
  EXPECT_FALSE(screen->tableView()->footer()->isHidden());
  // The first evaluation shows below the bar, not under it.
  const auto list = screen->tableView()->convertRectTo(screen->tableView()->bounds(), nullptr);
  EXPECT_GE(list.minY(), nav->navigationBar()->convertRectTo(nav->navigationBar()->bounds(), nullptr).maxY());

  // The next answer has to be in place before the footer starts, since that sends the request. The
  // offset of 10 expected below equals the number of rows already held.
  answer("GET", "/job/v1/P1/courses/77/evaluations", page(12, 10, 12));
  screen->tableView()->footer()->beginRefreshing();
  ASSERT_TRUE(idle());
  sent = requestsTo("/job/v1/P1/courses/77/evaluations");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].param("offset"), "10");
  EXPECT_EQ(screen->tableArrData().size(), 12u);
  EXPECT_EQ(screen->tableArrData().back()->id(), "e11");
  // 12 of 12 are now listed, so there is nothing left to pull for.
  EXPECT_TRUE(screen->tableView()->footer()->isHidden());
  EXPECT_FALSE(screen->tableView()->footer()->isRefreshing());

  // A pull-down starts again from the first page and replaces the rows.
  answer("GET", "/job/v1/P1/courses/77/evaluations", page(3, 0, 3));
  screen->tableView()->beginReloadingDataHeader();
  ASSERT_TRUE(idle());
  // The 3 new rows replace the 12 old ones; had they been appended, there would be 15.
  EXPECT_EQ(screen->tableArrData().size(), 3u);
  EXPECT_FALSE(screen->tableView()->header()->isRefreshing());
  EXPECT_TRUE(screen->tableView()->footer()->isHidden());
}

TEST_F(EvaluationTest, ExactlyTenEvaluationsNeedNoPullUpAndAJobAsksForJobs) {
  // A full page that is also the last one: the row count equals the limit, but the total of 10
  // says nothing is left. Judging by page size alone would offer a needless pull-up.
  answer("GET", "/job/v1/P1/jobs/5/evaluations", page(10, 0, 10));
  const auto screen = open(3, plat::Value(5));
  ASSERT_EQ(requestsTo("/job/v1/P1/jobs/5/evaluations").size(), 1u);
  EXPECT_TRUE(screen->tableView()->footer()->isHidden());
  EXPECT_FALSE(screen->tableView()->header()->isHidden());
}

TEST_F(EvaluationTest, AFailedPageKeepsTheRowsAndSaysSo) {
  // The total of 30 leaves more to load, so the footer can be used for the failing request.
  answer("GET", "/job/v1/P1/trains/9/evaluations", page(30, 0, 10));
  const auto screen = open(2, plat::Value(9));
  ASSERT_EQ(screen->tableArrData().size(), 10u);
  answer("GET", "/job/v1/P1/trains/9/evaluations", R"({"message": "boom"})", 500);
  setOnline(false);
  screen->tableView()->footer()->beginRefreshing();
  // Read before idle(), this is the offline tip shown as the refresh starts. The request still
  // goes out, and its failure then puts the second tip in its place.
  EXPECT_EQ(tipText(), "网络连接失败，请稍后重试");
  ASSERT_TRUE(idle());
  EXPECT_EQ(requestsTo("/job/v1/P1/trains/9/evaluations").size(), 2u);  // sent anyway
  EXPECT_EQ(tipText(), "加载数据失败");
  EXPECT_EQ(screen->tableArrData().size(), 10u);
  // The footer must stop after a failure too, or it would go on showing a load that has ended.
  EXPECT_FALSE(screen->tableView()->footer()->isRefreshing());
}

TEST_F(EvaluationTest, TheListReadsNoLocalCopyAndTheBackButtonPops) {
  // A copy of an earlier first page stays unread: the list shows what the server says now.
  answer("GET", "/job/v1/P1/courses/8/evaluations", R"({"message": "down"})", 500);
  const auto screen = open(1, plat::Value(8));
  EXPECT_TRUE(screen->tableArrData().empty());
  const auto back = screen->navigationItem().leftBarButtonItem();
  // Stops the test here if the button or its view is missing, as the next line dereferences both.
  ASSERT_TRUE(back && back->customView());
  EXPECT_EQ(back->customView()->frame().size, (plat::Size{40, 40}));
  ASSERT_TRUE(ui.tap(back)) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

}  // namespace
