// The course pager over recording course pages: which course each of the three pages shows as the
// learner swipes, which pages are refilled, the bar and paging around a page's resource, the
// study-tips button from the hour settings and leaving.

#include <gtest/gtest.h>

#include "CourseScreensFixture.h"
#include "elearning/course/model/LastStudyCourse.h"
#include "elearning/course/screens/CourseScreensStartup.h"
#include "elearning/course/screens/CourseScrollViewController.h"
#include "elearning/course/screens/StudyTipViewController.h"
#include "elearning/shell/core/ZUQLinkinInfo.h"
#include "platform/base/ClassFactory.h"
#include "platform/base/SelectorTable.h"
#include "platform/notify/NotificationCenter.h"

namespace {

using plat::Value;

constexpr const char* kSettingsPath = "/main/v3/P1/[0-9]+/target/coursehoursetting";

// A course page standing in for the course home: what the pager set on it and told it.
class RecordingCoursePage : public plat::ViewController {
 public:
  static const plat::KeyTable& classKeys() {
    using S = RecordingCoursePage;
    static const plat::KeyTable table = [] {
      plat::KeyTable keys(&plat::ViewController::classKeys());
      keys.add<S>(
          "courseId", [](const S& s) { return Value(s.courseId); },
          [](S& s, const Value& v) { s.courseId = v.integerValue(); });
      keys.add<S>(
          "entity", [](const S& s) { return Value(s.entity); },
          [](S& s, const Value& v) { s.entity = v.as<CourseEntity>(); });
      keys.add<S>(
          "targetId", [](const S& s) { return Value(s.targetId); },
          [](S& s, const Value& v) { s.targetId = v.integerValue(); });
      keys.add<S>(
          "receiveNotification", [](const S& s) { return Value(s.listening); },
          [](S& s, const Value& v) { s.listening = v.boolValue(); });
      keys.add<S>(
          "delegate", [](const S& s) { return Value(s.delegate.lock()); },
          [](S& s, const Value& v) { s.delegate = v.as<plat::Object>(); });
      return keys;
    }();
    return table;
  }
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  static const plat::SelectorTable& classSelectors() {
    static const auto table = plat::SelectorTable::of<RecordingCoursePage>(
        nullptr,
        {{"reloadData", &RecordingCoursePage::reload}, {"closeBtnPressAction", &RecordingCoursePage::close}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  Value reload(const Value&, const Value&) {
    ++reloads;
    // The entity shown must be the one set for the course.
    if (entity) shownName = entity->Name();
    return {};
  }
  Value close(const Value&, const Value&) {
    ++closes;
    return {};
  }

  std::int64_t courseId = 0;
  std::shared_ptr<CourseEntity> entity;
  std::int64_t targetId = 0;
  bool listening = true;
  std::weak_ptr<plat::Object> delegate;
  int reloads = 0;
  int closes = 0;
  std::string shownName;
};

class CourseScrollTest : public CourseScreensTest {
 protected:
  CourseScrollTest() {
    courseScreensStartup();
    plat::ClassFactory::shared().registerClass<RecordingCoursePage>(CourseMainViewController::kClassName);
    ZUQLinkinInfo::shareInstance()->inTime.clear();
    ZUQLinkinInfo::shareInstance()->needNav = false;
    answer("POST", kSettingsPath, R"({"video_to_class_hour": 1})");
  }
  ~CourseScrollTest() override {
    for (const char* name : {CourseMainViewController::kClassName, CourseScrollViewController::kClassName})
      plat::ClassFactory::shared().unregisterClass(name);
  }

  static std::vector<std::shared_ptr<CourseEntity>> courses(int count) {
    std::vector<std::shared_ptr<CourseEntity>> list;
    for (int i = 1; i <= count; ++i) {
      auto course = std::make_shared<CourseEntity>();
      course->setValue("Id", Value(100 + i));
      course->setValue("Name", Value("Course " + std::to_string(i)));
      list.push_back(course);
    }
    return list;
  }
  std::shared_ptr<CourseScrollViewController> open(int count, long long index = 0) {
    auto pager = std::dynamic_pointer_cast<CourseScrollViewController>(
        plat::ClassFactory::shared().create(CourseScrollViewController::kClassName));
    EXPECT_TRUE(pager);
    pager->setValueForKey(Value(41), "targetId");
    std::vector<Value> list;
    for (const auto& course : courses(count))
      list.emplace_back(course->toDictionary());
    // The opener's form: the list and the index in one call.
    pager->performSelector("showCourseArr:atIndex:", Value(), Value::array({Value(list), Value(index)}));
    push(pager);
    EXPECT_TRUE(idle());
    return pager;
  }
  static std::shared_ptr<RecordingCoursePage> page(const CourseScrollViewController& pager, std::size_t i) {
    return std::dynamic_pointer_cast<RecordingCoursePage>(pager.contents().at(i));
  }
  // The course of each page, previous to next (0 for a page that shows none).
  static std::vector<std::int64_t> shown(const CourseScrollViewController& pager) {
    std::vector<std::int64_t> ids;
    for (std::size_t i = 0; i < 3; ++i)
      ids.push_back(page(pager, i) ? page(pager, i)->courseId : -1);
    return ids;
  }
  static double width(const CourseScrollViewController& pager) {
    return pager.scrollView()->frame().size.width;
  }
  struct Posts {
    explicit Posts(const std::string& name)
        : token(plat::NotificationCenter::defaultCenter()->addObserver(
              name, [this](const plat::Notification&) { ++count; })) {}
    ~Posts() { plat::NotificationCenter::defaultCenter()->removeObserver(token); }
    int count = 0;
    plat::NotificationCenter::Token token;
  };
};

TEST_F(CourseScrollTest, ThePagesShowTheActiveCourseBetweenItsWrappedNeighbours) {
  struct Case {
    int count;
    long long index;
    std::vector<std::int64_t> ids;
  };
  for (const auto& c : std::vector<Case>{{1, 0, {101, 101, 101}},
                                         {2, 0, {102, 101, 102}},
                                         {3, 2, {102, 103, 101}},
                                         {4, 0, {104, 101, 102}}}) {
    const auto pager = open(c.count, c.index);
    EXPECT_EQ(shown(*pager), c.ids) << c.count;
    EXPECT_EQ(pager->navigationView()->m_titleLabel()->text(), "Course " + std::to_string(c.index + 1));
    // Only the middle page listens; every page got its own course's entity and the target.
    EXPECT_EQ((std::vector<bool>{page(*pager, 0)->listening, page(*pager, 1)->listening,
                                 page(*pager, 2)->listening}),
              (std::vector<bool>{false, true, false}));
    EXPECT_EQ(page(*pager, 1)->shownName, "Course " + std::to_string(c.index + 1));
    EXPECT_EQ(page(*pager, 0)->targetId, 41);
    EXPECT_EQ(page(*pager, 1)->delegate.lock(), pager);
    // The last course of the target is remembered on every reload; the opened pages show no
    // page's own bar.
    LastStudyCourse last;
    EXPECT_EQ(last.getLastStudyCourse(41), 101 + c.index);
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_EQ(pager->scrollView()->isScrollEnabled(), c.count >= 2);
    nav->popViewController(false);
    ui.settle();
  }
}

TEST_F(CourseScrollTest, ASwipePastHalfAPageMovesAtOnceAndRefillsOnlyTheWrappedPage) {
  const auto pager = open(4);
  const auto previous = page(*pager, 0);
  const auto middle = page(*pager, 1);
  const auto next = page(*pager, 2);
  const int reloadsBefore = previous->reloads + middle->reloads + next->reloads;

  // Short of half a page nothing changes.
  pager->setOffsetRadio(0.4);
  EXPECT_EQ(pager->activeIndex(), 0);
  EXPECT_EQ(shown(*pager), (std::vector<std::int64_t>{104, 101, 102}));
  // Past it the next course is active before the scroll ends: the old previous page goes round
  // to the end and is the only one refilled.
  pager->setOffsetRadio(0.6);
  EXPECT_EQ(pager->activeIndex(), 1);
  EXPECT_NEAR(pager->offsetRadio(), -0.4, 1e-9);
  EXPECT_EQ(shown(*pager), (std::vector<std::int64_t>{101, 102, 103}));
  EXPECT_EQ(page(*pager, 0), middle);
  EXPECT_EQ(page(*pager, 1), next);
  EXPECT_EQ(page(*pager, 2), previous);
  EXPECT_EQ(previous->reloads + middle->reloads + next->reloads, reloadsBefore + 1);
  EXPECT_EQ(previous->shownName, "Course 3");
  EXPECT_TRUE(next->listening);
  EXPECT_FALSE(middle->listening);
  EXPECT_EQ(pager->navigationView()->m_titleLabel()->text(), "Course 2");
  // The page views follow their places.
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(page(*pager, i)->view()->frame().origin.x, width(*pager) * static_cast<double>(i));

  // Back past the first course shows the last.
  pager->setOffsetRadio(0);
  pager->setOffsetRadio(-0.7);
  pager->setOffsetRadio(0);
  pager->setOffsetRadio(-0.7);
  EXPECT_EQ(pager->activeIndex(), 3);
  EXPECT_EQ(shown(*pager), (std::vector<std::int64_t>{103, 104, 101}));
  LastStudyCourse last;
  EXPECT_EQ(last.getLastStudyCourse(41), 104);
}

TEST_F(CourseScrollTest, TheFingerDragsThePagerFromCourseToCourse) {
  const auto pager = open(2);
  const double w = width(*pager);
  // A drag of 0.7 pages to the left: the second course becomes the middle one while the finger
  // is still down, and the drag goes on from there instead of pulling back.
  ASSERT_TRUE(ui.pan(pager->scrollView(), {-0.7 * w, 0})) << ui.lastFailure();
  ui.runAnimations();
  ui.settle();
  EXPECT_EQ(pager->activeIndex(), 1);
  EXPECT_EQ(shown(*pager), (std::vector<std::int64_t>{101, 102, 101}));
  EXPECT_NEAR(pager->scrollView()->contentOffset().x, w, 1);
  // Dragged back, the first course returns; both side pages still show the other one.
  ASSERT_TRUE(ui.pan(pager->scrollView(), {0.7 * w, 0})) << ui.lastFailure();
  ui.runAnimations();
  ui.settle();
  EXPECT_EQ(pager->activeIndex(), 0);
  EXPECT_EQ(shown(*pager), (std::vector<std::int64_t>{102, 101, 102}));
}

TEST_F(CourseScrollTest, AnIndexOutsideTheListIsIgnored) {
  const auto pager = open(3, 1);
  for (const long long index : {-1LL, 3LL, 7LL}) {
    pager->showCourseArr(courses(2), index);
    EXPECT_EQ(pager->courseArray().size(), 3u);
    EXPECT_EQ(pager->activeIndex(), 1);
  }
  EXPECT_EQ(pager->validIndexValue(-1), 2);
  EXPECT_EQ(pager->validIndexValue(3), 0);
  EXPECT_EQ(pager->validIndexValue(5), 5);
}

TEST_F(CourseScrollTest, APendingLinkInLaunchSkipsTheReloadOnAppearance) {
  ZUQLinkinInfo::shareInstance()->inTime = "2026-12-29 10:00:00";
  ZUQLinkinInfo::shareInstance()->needNav = true;
  const auto pager = open(3);
  EXPECT_EQ(shown(*pager), (std::vector<std::int64_t>{0, 0, 0}));
  EXPECT_FALSE(page(*pager, 1)->isViewLoaded());
  ZUQLinkinInfo::shareInstance()->needNav = false;
  pager->reloadData();
  EXPECT_EQ(shown(*pager), (std::vector<std::int64_t>{103, 101, 102}));
}

TEST_F(CourseScrollTest, AResourceHidesTheBarAndFreezesPagingUntilOneOfItsPagesClosesIt) {
  const auto pager = open(3);
  const auto home = std::make_shared<CourseMainViewController>();
  pager->courseMainView(*home, Value());
  EXPECT_TRUE(pager->navigationView()->isHidden());
  EXPECT_FALSE(pager->scrollView()->isScrollEnabled());

  // Another screen's close changes nothing.
  plat::NotificationCenter::defaultCenter()->post("CourseMainClose_msgCenter", Value(home));
  EXPECT_TRUE(pager->navigationView()->isHidden());
  EXPECT_FALSE(pager->scrollView()->isScrollEnabled());
  plat::NotificationCenter::defaultCenter()->post(
      "CourseMainClose_msgCenter", Value(std::static_pointer_cast<plat::Object>(page(*pager, 2))));
  EXPECT_FALSE(pager->navigationView()->isHidden());
  EXPECT_TRUE(pager->scrollView()->isScrollEnabled());

  plat::NotificationCenter::defaultCenter()->post("showTaskRemindView_msgCenter");
  EXPECT_FALSE(pager->scrollView()->isScrollEnabled());
  plat::NotificationCenter::defaultCenter()->post("closeTaskRemindView_msgCenter");
  EXPECT_TRUE(pager->scrollView()->isScrollEnabled());
}

TEST_F(CourseScrollTest, WithOneCourseOnlyTheTaskReminderTurnsPagingOn) {
  const auto pager = open(1);
  EXPECT_FALSE(pager->scrollView()->isScrollEnabled());
  pager->courseMainView(*std::make_shared<CourseMainViewController>(), Value());
  plat::NotificationCenter::defaultCenter()->post(
      "CourseMainClose_msgCenter", Value(std::static_pointer_cast<plat::Object>(page(*pager, 1))));
  EXPECT_FALSE(pager->navigationView()->isHidden());
  EXPECT_FALSE(pager->scrollView()->isScrollEnabled());
  plat::NotificationCenter::defaultCenter()->post("closeTaskRemindView_msgCenter");
  EXPECT_TRUE(pager->scrollView()->isScrollEnabled());
  // Swiping then shows the same course again.
  pager->setOffsetRadio(0.8);
  EXPECT_EQ(shown(*pager), (std::vector<std::int64_t>{101, 101, 101}));
}

TEST_F(CourseScrollTest, BackClosesEveryPageAndLeaves) {
  const auto pager = open(3);
  Posts back("backMyCourseCtrl");
  pager->JWBackgroundViewBtnSelect(0);
  EXPECT_EQ(nav->topViewController(), pager);
  ASSERT_TRUE(ui.tap(pager->navigationView()->m_leftBtn())) << ui.lastFailure();
  ui.runAnimations();
  ui.settle();
  EXPECT_EQ(back.count, 1);
  EXPECT_NE(nav->topViewController(), pager);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(page(*pager, i)->closes, 1) << i;
    EXPECT_FALSE(page(*pager, i)->listening) << i;
  }
}

TEST_F(CourseScrollTest, TheTipsButtonFollowsTheHourSettings) {
  struct Case {
    std::string settings;
    int status;
    bool hidden;
  };
  // A failure reads the stored settings of the course: the first two cases store them.
  for (const auto& c : std::vector<Case>{
           {R"({"practice_to_class_hour": 0, "video_to_class_hour": 0, "doc_to_class_hour": 0})", 200, true},
           {R"({"practice_to_class_hour": 3})", 200, false},
           {R"({"message": "down"})", 500, true},
       }) {
    answer("POST", kSettingsPath, c.settings, c.status);
    const auto pager = open(2);
    EXPECT_EQ(pager->tipsButton()->isHidden(), c.hidden) << c.settings;
    nav->popViewController(false);
    ui.settle();
  }
  answer("POST", kSettingsPath, R"({"doc_to_class_hour": 2})");
  const auto pager = open(2);
  ASSERT_FALSE(pager->tipsButton()->isHidden());
  answer("POST", kSettingsPath, R"({"message": "down"})", 500);
  pager->reloadData();
  ASSERT_TRUE(idle());
  EXPECT_FALSE(pager->tipsButton()->isHidden());
  // The button opens the study tips of the middle course.
  ASSERT_TRUE(ui.tap(pager->tipsButton())) << ui.lastFailure();
  ASSERT_TRUE(pager->myStudyTipViewCtr());
  EXPECT_EQ(pager->myStudyTipViewCtr()->courseId(), "101");
}

}  // namespace
