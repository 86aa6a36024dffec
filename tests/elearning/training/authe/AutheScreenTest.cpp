/*
 * Drives the screen that lists a learner's courses, badges and platform medals, against a local
 * server with canned answers. The fixture signs in learner 501 and sets the answers before a test
 * opens the screen, because the screen asks for its courses as it opens. The uid given to open()
 * decides the mode: 501 is the learner's own screen, another id is someone else's. Tests then tap
 * rows or call the screen directly, let pending work settle, and compare requests, row heights and
 * labels. Table section 0 is the ranking, 1 the platform block and 2 the courses.
 */
#include <gtest/gtest.h>

#include <functional>

#include "appframework/TipCenter.h"
#include "elearning/account/sdk/OZBSDK.h"
#include "elearning/account/sdk/OZBUserObject.h"
#include "elearning/course/screens/StudyRecordViewController.h"
#include "elearning/training/authe/AutheStartup.h"
#include "elearning/training/authe/AutheViewController.h"
#include "elearning/training/screens/TrainScreenFixture.h"
#include "platform/base/ClassFactory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace {

constexpr const char* kCourses = "/main/v6/P1/auth/courselist";
constexpr const char* kBadges = "/main/v6/P1/auth/cataloglist";
// The id and course_id differ on purpose: the badge request and the study record must use 77 and
// 78, not 1 and 2.
constexpr const char* kTwoCourses = R"({"total_count": 2, "items": [
    {"id": 1, "course_id": 77, "title": "Weld", "get_count": 1, "max_count": 3},
    {"id": 2, "course_id": 78, "title": "Gas", "get_count": 0, "max_count": 1}]})";

class AutheScreenTest : public TrainScreenTest {
 protected:
  AutheScreenTest() {
    // The startup call makes the screen's class known to the factory, which open() needs; the
    // destructor undoes this and the sign-in, so that neither reaches the next test.
    trainingAutheStartup();
    OZBUserObject user;
    user.userID = 501;
    EXPECT_TRUE(OZBSDK::saveUserInfo(user));
    server.respond("POST", kCourses, 200, kTwoCourses);
    server.respond("POST", kBadges, 200, R"([{"id": 5, "title": "Bronze", "course_title": "Weld basics"},
        {"id": 6, "title": "Silver"}])");
  }
  ~AutheScreenTest() override {
    OZBSDK::removeUserInfo();
    plat::ClassFactory::shared().unregisterClass(AutheViewController::kClassName);
  }

  // An empty screen goes underneath first, so that going back has somewhere to land. The uid must
  // be set before the push, as the course request made on opening carries it.
  std::shared_ptr<AutheViewController> open(const std::string& uid) {
    nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
    screen = std::dynamic_pointer_cast<AutheViewController>(
        plat::ClassFactory::shared().create("AutheViewController"));
    screen->setValueForKey(plat::Value(uid), "uid");
    nav->pushViewController(screen, false);
    settleScreens();
    return screen;
  }
  // Asks the screen and not the table for the row, so a test can change the screen's fields and
  // read the outcome without a reload.
  std::shared_ptr<plat::TableViewCell> cell(long section, long row) const {
    return screen->cellForRow(*screen->mainTableView(), {section, row});
  }
  template <class T>
  static std::vector<std::shared_ptr<T>> partsOf(const std::shared_ptr<plat::View>& view) {
    // Looks at direct subviews only and keeps their order, which the checks by index and by back()
    // depend on.
    std::vector<std::shared_ptr<T>> found;
    for (const auto& sub : view->subviews())
      if (auto part = std::dynamic_pointer_cast<T>(sub)) found.push_back(part);
    return found;
  }
  // Query, form and multipart fields of a request.
  static std::string field(const LoopbackHttpRequest& request, const std::string& name) {
    if (const auto found = request.params.find(name); found != request.params.end()) return found->second;
    for (const auto& part : request.parts)
      if (part.name == name) return part.content;
    // Tells a field that was not sent from one sent empty.
    return "(none)";
  }
  double rowHeight(long section, long row) const {
    return *screen->heightForRow(*screen->mainTableView(), {section, row});
  }

  std::shared_ptr<plat::NavigationController> nav;
  std::shared_ptr<AutheViewController> screen;
};

TEST_F(AutheScreenTest, AnotherLearnersScreenHasNoRankingAndRowsOpenNothing) {
  open("777");
  EXPECT_FALSE(screen->isOwn());
  EXPECT_EQ(screen->mainTableView()->frame().origin.y, 64);
  EXPECT_EQ(*screen->heightForHeader(*screen->mainTableView(), 0), 0);
  EXPECT_EQ(rowHeight(0, 0), 0);
  ASSERT_EQ(screen->mainTableView()->numberOfRows(2), 2);
  // The two ids have separate parts: queryuid is the learner being looked at, userid the one
  // signed in.
  const auto sent = requestsTo(kCourses).back();
  EXPECT_EQ(field(sent, "queryuid"), "777");
  EXPECT_EQ(field(sent, "userid"), "501");
  // Calls the handler directly; the screen must still be on top afterwards.
  screen->didSelectRow(*screen->mainTableView(), {2, 0});
  EXPECT_EQ(nav->topViewController(), screen);
}

TEST_F(AutheScreenTest, OwnRowsOpenTheStudyRecord) {
  open("501");
  EXPECT_TRUE(screen->isOwn());
  EXPECT_EQ(screen->mainTableView()->frame().origin.y, 0);
  EXPECT_EQ(rowHeight(0, 0), 57.5);
  // Row 1 is the second course, so the record opens with course_id 78 and the title Gas.
  ASSERT_TRUE(ui.selectRow(screen->mainTableView(), 2, 1));
  settleScreens();
  const auto record = std::dynamic_pointer_cast<StudyRecordViewController>(nav->topViewController());
  ASSERT_TRUE(record);
  EXPECT_FALSE(record->isFromThird());
  EXPECT_EQ(record->courseId(), "78");
  EXPECT_EQ(record->courseName(), "Gas");
  EXPECT_EQ(record->uid(), "501");
}

TEST_F(AutheScreenTest, OneCourseShowsItsBadgesAtATime) {
  open("777");
  // Finds a row's expand button by its x of 260. It takes the cell from the table, since a tap
  // needs the one on display, and looks it up afresh on every call because a reload may have
  // replaced it. Without a match it returns null.
  const auto toggle = [&](long row) {
    for (const auto& button :
         partsOf<plat::Button>(screen->mainTableView()->cellForRow({2, row})->contentView()))
      if (button->frame().origin.x == 260) return button;
    return std::shared_ptr<plat::Button>();
  };
  ASSERT_TRUE(ui.tap(toggle(0))) << ui.lastFailure();
  settleScreens();
  ASSERT_EQ(requestsTo(kBadges).size(), 1u);
  EXPECT_EQ(field(requestsTo(kBadges)[0], "courseid"), "77");
  EXPECT_EQ(screen->openindex(), 0);
  // The open row measures 133.5 points against 43.5 for a closed one.
  EXPECT_DOUBLE_EQ(rowHeight(2, 0), 80 + 53.5);
  EXPECT_DOUBLE_EQ(rowHeight(2, 1), 43.5);
  EXPECT_FALSE(appfw::TipCenter::shared().isShowingTip()) << "the loading tip goes with the answer";

  ASSERT_TRUE(ui.tap(toggle(1))) << ui.lastFailure();
  settleScreens();
  EXPECT_EQ(screen->openindex(), 1);
  EXPECT_DOUBLE_EQ(rowHeight(2, 0), 43.5) << "opening a second row closes the first";

  // A tap on the row that is already open closes it, and the index goes back to -1. The count of
  // two requests is one for each opening.
  ASSERT_TRUE(ui.tap(toggle(1))) << ui.lastFailure();
  settleScreens();
  EXPECT_EQ(screen->openindex(), -1);
  EXPECT_EQ(requestsTo(kBadges).size(), 2u) << "closing asks nothing";
}

// A course's badges that could not load (offline) make its open row say so, never show the
// badges of the course opened before, and load by themselves once the network returns.
TEST_F(AutheScreenTest, ACoursesBadgesThatCouldNotLoadSaySoAndLoadWhenTheNetworkReturns) {
  open("777");
  const auto toggle = [&](long row) {
    for (const auto& button :
         partsOf<plat::Button>(screen->mainTableView()->cellForRow({2, row})->contentView()))
      if (button->frame().origin.x == 260) return button;
    return std::shared_ptr<plat::Button>();
  };
  const auto words = [&](long row) {
    std::vector<std::string> found;
    for (const auto& label : partsOf<plat::Label>(cell(2, row)->contentView()))
      found.push_back(label->text());
    return found;
  };
  // One button in the row is the expand button, so it is taken off and the rest are badges. This
  // relies on that button being there.
  const auto badges = [&](long row) { return partsOf<plat::Button>(cell(2, row)->contentView()).size() - 1; };
  ASSERT_TRUE(ui.tap(toggle(0))) << ui.lastFailure();
  settleScreens();
  ASSERT_EQ(badges(0), 2u);

  // The status goes to unreachable before the tap, so that the later switch to WiFi is a real
  // change, the event that makes the screen ask again.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  server.respond("POST", kBadges, 500, "{}");
  ASSERT_TRUE(ui.tap(toggle(1))) << ui.lastFailure();
  settleScreens();
  EXPECT_EQ(screen->openindex(), 1);
  EXPECT_EQ(badges(1), 0u) << "the first course's badges are not the second's";
  // A closed row's 43.5 plus 40 for the message makes 83.5.
  EXPECT_DOUBLE_EQ(rowHeight(2, 1), 43.5 + 40);
  EXPECT_EQ(words(1), (std::vector<std::string>{"", "Gas", "0", "/1", "证书未能加载"}));

  // The good answer must be in place before the status changes, since that change sends the
  // request.
  server.respond("POST", kBadges, 200, R"([{"id": 9, "title": "Gold"}])");
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  settleScreens();
  // The three are the first course's, the second's that failed, and the second's repeat, which no
  // tap asked for.
  ASSERT_EQ(requestsTo(kBadges).size(), 3u);
  EXPECT_EQ(field(requestsTo(kBadges)[2], "courseid"), "78");
  EXPECT_EQ(badges(1), 1u);
  // The same height as with two badges: one line holds either number.
  EXPECT_DOUBLE_EQ(rowHeight(2, 1), 80 + 53.5);
}

TEST_F(AutheScreenTest, PlatformBlockAndItsGrid) {
  open("777");
  const auto row = cell(1, 0);
  auto labels = partsOf<plat::Label>(row->contentView());
  // The cell's built-in label is among the subviews too; without it the summary and the loading
  // text remain.
  std::erase(labels, row->textLabel());
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0]->attributedText()->string(), "当前已获得0个平台认证,尚有0个未获得");
  EXPECT_EQ(labels[1]->text(), "加载中");
  // Each count is coloured where the table's text puts it.
  screen->haveCount = 12;
  // The summary shows what is still to be earned, not the total: 15 - 12 = 3.
  screen->allCount = 15;
  {
    const auto counted = cell(1, 0);
    auto parts = partsOf<plat::Label>(counted->contentView());
    std::erase(parts, counted->textLabel());
    ASSERT_FALSE(parts.empty());
    const plat::AttributedString summary = *parts[0]->attributedText();
    EXPECT_EQ(summary.string(), "当前已获得12个平台认证,尚有3个未获得");
    // Positions count from 0: five characters come before the 12, which takes 5 and 6, and the 3
    // stands at 15. The neighbours are checked as well, so that a coloured range one place too
    // long or too short shows up.
    const auto colourAt = [&](std::size_t unit) { return summary.attributesAt(unit).foregroundColor; };
    const plat::Color blue = plat::Color::rgb255(0x3E, 0x8C, 0xD7),
                      amber = plat::Color::rgb255(0xF8, 0xB2, 0x2C);
    EXPECT_NE(colourAt(4), blue);
    EXPECT_EQ(colourAt(5), blue);
    EXPECT_EQ(colourAt(6), blue);
    EXPECT_NE(colourAt(7), blue);
    EXPECT_NE(colourAt(14), amber);
    EXPECT_EQ(colourAt(15), amber);
    EXPECT_NE(colourAt(16), amber);
  }
  screen->haveCount = 0;
  screen->allCount = 0;
  // The sections' headers, in the learner's words.
  std::vector<std::string> headers;
  // Goes down through all levels, unlike partsOf, as a header may nest its labels. It is a
  // std::function because it calls itself.
  const std::function<void(const plat::ViewPtr&)> read = [&](const plat::ViewPtr& view) {
    if (const auto label = std::dynamic_pointer_cast<plat::Label>(view); label && !label->text().empty())
      headers.push_back(label->text());
    for (const auto& sub : view->subviews())
      read(sub);
  };
  for (long section = 0; section < 3; ++section)
    if (const auto header = screen->viewForHeader(*screen->mainTableView(), section)) read(header);
  EXPECT_EQ(headers, (std::vector<std::string>{"认证排行榜", "平台认证", "课程认证", "已获认证/所有认证"}));

  for (int i = 0; i < 8; ++i)
    screen->plamAutheArray.push_back(plat::Value::dictionary({{"medal_level", plat::Value(1)}}));
  // Eight medals fill the grid with no expand button, the last at (250, 100). With a ninth, seven
  // stay and the expand button takes the eighth place, set in by 10 each way to (260, 110).
  EXPECT_EQ(partsOf<plat::Button>(cell(1, 0)->contentView()).size(), 8u);
  EXPECT_EQ(partsOf<plat::Button>(cell(1, 0)->contentView()).back()->frame().origin, (plat::Point{250, 100}));
  screen->plamAutheArray.push_back(plat::Value::dictionary({{"medal_level", plat::Value(0)}}));
  const auto buttons = partsOf<plat::Button>(cell(1, 0)->contentView());
  ASSERT_EQ(buttons.size(), 8u) << "seven medals and the expand button";
  EXPECT_EQ(buttons.back()->frame(), (plat::Rect{{260, 110}, {41, 41}}));

  // Expanding the block closes the course list and gives the row the height the screen works out
  // for it; itemHidden brings the list back.
  screen->itemOpen();
  EXPECT_TRUE(screen->is_itemOPen());
  EXPECT_FALSE(screen->is_themeOpen());
  EXPECT_EQ(rowHeight(1, 0), screen->itemOpenHeight());
  screen->itemHidden();
  EXPECT_TRUE(screen->is_themeOpen());

  // Opening the course list collapses the platform block; closing it leaves the block closed.
  screen->themeSectionClick();
  // The list was open after itemHidden, so the first click closes it, the second opens it and the
  // third closes it again.
  EXPECT_FALSE(screen->is_themeOpen());
  screen->themeSectionClick();
  EXPECT_TRUE(screen->is_themeOpen());
  EXPECT_FALSE(screen->is_plamOpen());
  screen->themeSectionClick();
  EXPECT_FALSE(screen->is_plamOpen());
  // A closed block keeps its row but at height 0.
  EXPECT_EQ(rowHeight(1, 0), 0);
}

TEST_F(AutheScreenTest, BackHidesTheBarAndReloadAutheReloads) {
  open("777");
  // Opening the screen has already asked for the courses, so the reload is measured as one request
  // more than this.
  const auto before = requestsTo(kCourses).size();
  plat::NotificationCenter::defaultCenter()->post("reloadAuthe", plat::Value(), plat::Value());
  settleScreens();
  EXPECT_EQ(requestsTo(kCourses).size(), before + 1);
  // Recording has to start before the press, or the post would be missed.
  const auto hidden = record("hideNav");
  screen->leftButtonPress();
  settleScreens();
  EXPECT_EQ(hidden->size(), 1u);
  // Going back does three things: it posts hideNav once, hides the navigation bar and leaves the
  // screen.
  EXPECT_TRUE(nav->isNavigationBarHidden());
  EXPECT_NE(nav->topViewController(), screen);
}

}  // namespace
