// The all-study pager: one button per learning type (300 + position), analytics named by the
// button's position, selection by swiping, the layout modes, rebuilds that keep the pages, the
// recommendation page's jump to a type; and the experience course chooser.

#include <gtest/gtest.h>

#include <future>

#include "elearning/course/model/ThemeListModel.h"
#include "elearning/course/screens/ExperienceFilterViewController.h"
#include "elearning/shell/AllStudyViewController.h"
#include "elearning/shell/ExpCourseViewController.h"
#include "elearning/shell/StudyHomeFixture.h"
#include "platform/ui/NavigationController.h"
#include "support/Gate.h"

namespace {

using plat::Value;

// Three courses spread over two targets. The chooser flattens them in this order below its own
// first row, so row 1 is Maths, row 2 Physics and row 3 Art.
constexpr const char* kTargets = R"([
    {"target_id": 1, "courses": [{"id": 11, "name": "Maths"}, {"id": 12, "name": "Physics"}]},
    {"target_id": 2, "courses": [{"id": 21, "name": "Art"}]}])";

class AllStudyPager : public StudyHomeTest {
 protected:
  // Returns as soon as the pager is pushed, possibly before its types have arrived. Serve the
  // types before calling it, and wait with answered() before looking at pages that depend on the
  // answer.
  std::shared_ptr<AllStudyViewController> openPager() {
    auto pager = std::make_shared<AllStudyViewController>();
    showPushed(pager);
    return pager;
  }
  // The count covers the whole test, not one pager: a second pager or a reload waits for 2, then
  // 3. The empty message queue matters as well, because the server has seen a request before the
  // client has dealt with its answer. An unexpected extra request breaks the equality and fails
  // the wait.
  bool answered(std::size_t count) {
    return waitFor([&] {
      return requestsWithTarget("/job/v1/P1/types") == count && appfw::Message::queuedMessages().empty();
    });
  }
  // Takes the view's tag offset off again, so the numbers compare directly as 300 + position.
  static std::vector<long long> buttonIds(const AllStudyViewController& pager) {
    std::vector<long long> ids;
    for (const auto& button : pager.segmentView()->btnArray())
      ids.push_back(button->tag() - JWSegmentView::kTagOffset);
    return ids;
  }
};

// The types are deliberately out of their usual places, with "job" first and "recommend" third, so
// that anything chosen by type instead of by position shows up. "quiz" plays the unknown type.
TEST_F(AllStudyPager, ButtonsFollowTheTypesAndTheFirstFourReportByPosition) {
  serveTypes(
      {{"job", "Jobs"}, {"other", "Open"}, {"recommend", "For you"}, {"train", "Trains"}, {"quiz", "Quiz"}});
  const auto pager = openPager();
  ASSERT_TRUE(answered(1));
  EXPECT_EQ(buttonIds(*pager), (std::vector<long long>{300, 301, 302, 303, 304}));
  // The selected tag is 100 + position while the buttons count from 300. The first selection is
  // made by the pager itself and reports nothing.
  EXPECT_EQ(pager->curListTag(), 100);
  EXPECT_TRUE(listener->events.empty());
  const double width = pager->contentScrollView()->frame().size.width;
  // The width counts buttons, not pages: five types give five widths although only four pages
  // exist.
  EXPECT_EQ(pager->contentScrollView()->contentSize().width, 5 * width);
  // Each known type has its page at its position; the unknown one has none.
  const std::pair<const char*, double> places[] = {{"job", 0}, {"other", 1}, {"recommend", 2}, {"train", 3}};
  for (const auto& [type, position] : places) {
    const auto page = pager->pageOfType(type);
    ASSERT_TRUE(page) << type;
    EXPECT_EQ(page->view()->frame().origin.x, position * width) << type;
    EXPECT_EQ(page->view()->superview(), pager->contentScrollView());
    EXPECT_EQ(page->navigationController(), navigation) << type;
    EXPECT_EQ(as<ModuleStandIn>(page)->table->frame().size.height,
              pager->contentScrollView()->frame().size.height);
  }
  EXPECT_EQ(pager->contentScrollView()->subviews().size(), 4u);

  const auto& buttons = pager->segmentView()->btnArray();
  ASSERT_TRUE(ui.tap(buttons[1])) << ui.lastFailure();
  // The scroll to the page is animated, so the animations must run out before the offset is read.
  ui.runAnimations();
  EXPECT_EQ(pager->curListTag(), 101);
  EXPECT_EQ(pager->contentScrollView()->contentOffset().x, width);
  // The name follows the position, not the type ("other" sits at 1 here).
  EXPECT_EQ(listener->events, (std::vector<std::string>{"ele_public 公开课详情"}));
  // Tapping the selected button again only writes a log line; the event count stays at 1.
  ASSERT_TRUE(ui.tap(buttons[1]));
  EXPECT_EQ(listener->events.size(), 1u);
  EXPECT_NE(joinedLog().find("点击相同的按钮"), std::string::npos);
  ASSERT_TRUE(ui.tap(buttons[3]));
  ui.runAnimations();
  EXPECT_EQ(listener->events.back(), "ele_career 职业规划");
  // Button 304 selects without a report or a scroll.
  ASSERT_TRUE(ui.tap(buttons[4]));
  ui.runAnimations();
  EXPECT_EQ(pager->curListTag(), 104);
  EXPECT_EQ(listener->events.size(), 2u);
  // The offset is still the one left by the tap on button 303, since there is no page at position
  // 4 to scroll to.
  EXPECT_EQ(pager->contentScrollView()->contentOffset().x, 3 * width);
}

TEST_F(AllStudyPager, SwipingSelectsTheButtonOfTheOffsetUpToTheFourth) {
  serveTypes({{"recommend", "A"}, {"other", "B"}, {"train", "C"}, {"job", "D"}, {"quiz", "E"}});
  const auto pager = openPager();
  ASSERT_TRUE(answered(1));
  const auto scroll = pager->contentScrollView();
  const double width = scroll->frame().size.width;
  // Each stop differs from the selection before it, so each one has to report; position 0 is
  // selected at the start and therefore comes later. The stop at width - 10 checks rounding to the
  // nearest page: in a pager 320 wide, 310 / 320 is about 0.97, which must give position 1, where
  // cutting off the fraction would give 0.
  const std::tuple<double, long long, const char*> stops[] = {{2 * width, 102, "ele_train 培训认证"},
                                                              {width - 10, 101, "ele_public 公开课详情"},
                                                              {0, 100, "ele_reco 学习推荐"},
                                                              {3 * width, 103, "ele_career 职业规划"}};
  for (const auto& [x, tag, event] : stops) {
    scroll->setContentOffset({x, 0});
    // The end of a swipe is played by calling the scroll delegate's method directly once the
    // offset is set.
    pager->scrollViewDidEndDecelerating(*scroll);
    EXPECT_EQ(pager->curListTag(), tag) << x;
    EXPECT_EQ(listener->events.back(), event) << x;
  }
  const auto heard = listener->events.size();
  // A fifth position has no swipe selection: the tag stays at 103 from the last stop and no event
  // is added.
  scroll->setContentOffset({4 * width, 0});
  pager->scrollViewDidEndDecelerating(*scroll);
  EXPECT_EQ(pager->curListTag(), 103);
  EXPECT_EQ(listener->events.size(), heard);
}

TEST_F(AllStudyPager, LayoutModesResizeBarPagerPagesAndTheJobBar) {
  serveTypes({{"recommend", "A"}, {"job", "D"}});
  const auto pager = openPager();
  ASSERT_TRUE(answered(1));
  const double height = pager->view()->frame().size.height;
  const auto normalBar = pager->segmentView()->frame();
  const auto normalPager = pager->contentScrollView()->frame();
  EXPECT_EQ(normalPager.size.height, height - 38);

  // Mode 1 moves the bar down by 20 and keeps its height of 38, so the pager starts at 20 + 38 =
  // 58 and loses 20 more of its height.
  pager->refleshSize(1);
  EXPECT_EQ(pager->segmentView()->frame(), (plat::Rect{{0, 20}, {normalBar.size.width, 38}}));
  EXPECT_EQ(pager->contentScrollView()->frame().origin.y, 58);
  EXPECT_EQ(pager->contentScrollView()->frame().size.height, height - 58);
  const auto job = as<ModuleStandIn>(pager->pageOfType("job"));
  EXPECT_EQ(job->view()->frame().size.height, height - 58);
  EXPECT_EQ(job->table->frame().size.height, height - 58);
  // The job page's bar is 50 high and sits at the bottom of the page. With a view 568 high the
  // page is 510 high and the bar starts at 460.
  EXPECT_EQ(job->bottom->frame().origin.y, height - 58 - 50);

  // The same mode again changes nothing; modes 2 and 0 lay out alike.
  job->bottom->setFrame({{0, 0}, {320, 50}});
  pager->refleshSize(1);
  EXPECT_EQ(job->bottom->frame().origin.y, 0);
  pager->refleshSize(2);
  EXPECT_EQ(pager->segmentView()->frame(), normalBar);
  EXPECT_EQ(pager->contentScrollView()->frame(), normalPager);
  pager->refleshSize(0);
  EXPECT_EQ(pager->contentScrollView()->frame(), normalPager);
  // Embedded pages reach it by selector.
  pager->performSelector("refleshSize:", Value(), Value(1));
  EXPECT_EQ(pager->layoutMode(), 1);
}

TEST_F(AllStudyPager, ARebuildKeepsThePagesAndAFailedAnswerKeepsTheBar) {
  serveTypes({{"recommend", "A"}, {"train", "C"}});
  const auto pager = openPager();
  ASSERT_TRUE(answered(1));
  const auto recommend = pager->pageOfType("recommend");
  const auto train = pager->pageOfType("train");
  const auto bar = pager->segmentView();
  // Asks for the types again on the same pager. The answer builds a new bar, while the pages must
  // remain the same objects, still inside the scroll view.
  pager->modelLearningTypes()->firstPage();
  ASSERT_TRUE(answered(2));
  EXPECT_NE(pager->segmentView(), bar);
  EXPECT_EQ(pager->pageOfType("recommend"), recommend);
  EXPECT_EQ(pager->pageOfType("train"), train);
  EXPECT_EQ(train->view()->superview(), pager->contentScrollView());

  // From here on the types request fails, and neither the bar nor its two buttons may be replaced.
  server.respond("GET", "/job/v1/P1/types", 500, "{}");
  const auto kept = pager->segmentView();
  pager->modelLearningTypes()->firstPage();
  ASSERT_TRUE(answered(3));
  EXPECT_EQ(pager->segmentView(), kept);
  EXPECT_EQ(buttonIds(*pager).size(), 2u);
}

TEST_F(AllStudyPager, TheCachedTypesShowAtOnceAndAJumpHandsThePageItsFilter) {
  serveTypes({{"recommend", "A"}, {"train", "C"}, {"job", "D"}});
  // This pager is opened only to fill the cache, so its pointer is dropped.
  openPager();
  ASSERT_TRUE(answered(1));
  // A second page reads the types from the cache before its own answer.
  server.respond("GET", "/job/v1/P1/types", 500, "{}");
  const auto pager = openPager();
  // Read before waiting for the second answer, which is a failure anyway, so the three buttons can
  // only come from the cache.
  EXPECT_EQ(buttonIds(*pager).size(), 3u);
  ASSERT_TRUE(answered(2));

  // The three selector arguments travel in one dictionary. "train" is at position 1, hence tag 101
  // and an offset of one width; its code reaches the page as chooseCode and its sort as orderType,
  // followed by a single load.
  pager->performSelector(
      "scrollToViewWithType:code:sort:", Value(),
      Value::dictionary({{"type", Value("train")}, {"code", Value("c5")}, {"sort", Value(2)}}));
  const auto train = as<ModuleStandIn>(pager->pageOfType("train"));
  EXPECT_EQ(pager->curListTag(), 101);
  EXPECT_EQ(pager->contentScrollView()->contentOffset().x, pager->contentScrollView()->frame().size.width);
  EXPECT_EQ(train->values["chooseCode"], Value("c5"));
  EXPECT_EQ(train->values["orderType"], Value(2));
  EXPECT_EQ(train->actions, (std::vector<std::string>{"loadDataWithChooseCode"}));
  // With null code and sort the jump still makes the job page reload through its table header,
  // counted once.
  pager->scrollToViewWithType("job", Value(), Value());
  EXPECT_EQ(as<ModuleStandIn>(pager->pageOfType("job"))->counter->headerReloads, 1);
  // The home's tab re-tap reloads the page shown.
  as<ModuleStandIn>(pager->pageOfType("job"))->table->finishReloadingData();
  ui.settle();
  // Ending the first reload and settling beforehand lets this one count separately, taking the
  // counter from 1 to 2.
  pager->refleshData();
  EXPECT_EQ(as<ModuleStandIn>(pager->pageOfType("job"))->counter->headerReloads, 2);
}

// ---- The experience course chooser -------------------------------------------------------------

class ExpCourseChooser : public StudyHomeTest {
 protected:
  // Type and course id are set before the push, so they are in place when the screen loads. Id 12
  // is Physics in the served targets, which is where the expected title comes from.
  std::shared_ptr<ExpCourseViewController> open() {
    auto chooser = std::make_shared<ExpCourseViewController>();
    chooser->setMyType("Exp");
    chooser->setCourseId(Value(12));
    showPushed(chooser);
    return chooser;
  }
  void serveTargets() { answer("v6/P1/target/getalltargets", kTargets); }
  static std::vector<std::string> names(const ExpCourseViewController& chooser) {
    std::vector<std::string> out;
    for (const auto& course : chooser.tableArray())
      out.push_back(course->Name());
    return out;
  }
};

TEST_F(ExpCourseChooser, WithoutCachedTargetsOnlyTheAllCoursesRowShowsUntilTheAnswer) {
  writeTexts(R"("lk_all_courses" = "All courses";)");
  // Holds the server's answer back until the test opens it, so the rows shown before the answer
  // can be examined without a race. The handler's copy waits on the same gate.
  const support::Gate gate;
  server.post("/main/v6/P1/target/getalltargets",
              [gate](const LoopbackHttpRequest&, LoopbackHttpResponse& res) {
                gate.wait();
                res.contentType = "application/json";
                res.body = kTargets;
              });
  const auto chooser = open();
  // The result is kept and asserted only after the gate is open. A failing ASSERT here would leave
  // the test with the handler still waiting.
  const bool asked = waitFor([&] { return requestsTo("v6/P1/target/getalltargets") == 1; });
  EXPECT_EQ(names(*chooser), (std::vector<std::string>{"All courses"}));
  gate.open();
  ASSERT_TRUE(asked);
  ASSERT_TRUE(waitFor([&] { return chooser->tableArray().size() == 4; }));
  EXPECT_EQ(names(*chooser), (std::vector<std::string>{"All courses", "Maths", "Physics", "Art"}));
  // The chosen course carries the mark and names the screen.
  ui.settle();
  EXPECT_EQ(chooser->course_Title(), "Physics");
  EXPECT_EQ(chooser->title(), "Physics");

  // A course opens its experiences over the chooser; all courses closes it.
  ASSERT_TRUE(ui.selectRow(chooser->d_tableview(), 0, 3)) << ui.lastFailure();
  ui.runAnimations();
  const auto experiences = as<ExperienceFilterViewController>(navigation->topViewController());
  ASSERT_TRUE(experiences);
  EXPECT_EQ(experiences->courseName(), "Art");
  EXPECT_EQ(chooser->courseId(), Value(21));
  navigation->popViewController(false);
  ui.settle();
  ASSERT_TRUE(ui.selectRow(chooser->d_tableview(), 0, 0));
  ui.runAnimations();
  // One controller left means that the chooser itself was popped, not just the experiences screen
  // above it.
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(ExpCourseChooser, TheNoteAndQuestionListsHearTheChosenCourse) {
  serveTargets();
  for (const auto& [type, selector] : {std::pair{"note", "changeNoteCoueseTitle:courseId:"},
                                       std::pair{"QA", "changeQACoueseTitle:courseId:"}}) {
    // The list screen that opened the chooser, reached by selector.
    class Opener : public plat::ViewController {
     public:
      // The table is built once, on first use, and answers both selectors whichever type is being
      // tried. A call to the wrong one is therefore recorded under its own name and fails the
      // comparison instead of going unnoticed.
      static const plat::SelectorTable& classSelectors() {
        static const plat::SelectorTable table = [] {
          plat::SelectorTable t = plat::SelectorTable::of<Opener>(nullptr, {});
          for (const char* s : {"changeNoteCoueseTitle:courseId:", "changeQACoueseTitle:courseId:"})
            t.add(s, [s](plat::Object& self, const Value&, const Value& param) {
              // The cast holds because this table is handed out only by Opener's own
              // selectorTable().
              static_cast<Opener&>(self).heard.push_back(std::string(s) + " " + param["title"].stringValue());
              return Value();
            });
          return t;
        }();
        return table;
      }
      const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
      std::vector<std::string> heard;
    };
    auto opener = std::make_shared<Opener>();
    auto chooser = std::make_shared<ExpCourseViewController>();
    chooser->setMyType(type);
    chooser->setDelegate(opener);
    chooser->setIsAskThemeChoose(true);
    showPushed(chooser);
    // Four rows mean that the targets have arrived; before that there may be no row 1 to select.
    ASSERT_TRUE(waitFor([&] { return chooser->tableArray().size() == 4; })) << type;
    ASSERT_TRUE(ui.selectRow(chooser->d_tableview(), 0, 1)) << ui.lastFailure();
    ui.runAnimations();
    // Comparing the whole list also proves that the opener was told exactly once.
    EXPECT_EQ(opener->heard, (std::vector<std::string>{std::string(selector) + " Maths"}));
    EXPECT_FALSE(chooser->isAskThemeChoose());
    // The choice has closed the chooser and cleared its ask flag.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
  }
}

}  // namespace
