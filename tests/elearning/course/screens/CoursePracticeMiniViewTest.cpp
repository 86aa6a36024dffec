// The course home's practice preview: its loading states, and the enter button starting the
// exercise from the server or from a finished download and handing the answer screen on.

#include <gtest/gtest.h>

#include <algorithm>

#include "elearning/course/screens/CoursePracticeMiniView.h"
#include "elearning/course/screens/CourseScreensFixture.h"
#include "elearning/course/screens/CourseScreensStartup.h"
#include "elearning/questions/service/ElearningQuestionService.h"
#include "platform/base/ClassFactory.h"
#include "platform/ui/KeyValueObserving.h"

namespace {

using plat::Value;

// The 12 and 9 in the path are the targetId and courseId the fixture sets on the panel, and P1 is
// its project, so a change there needs the same change here.
constexpr const char* kStartPath = "/main/v3/P1/12/9/exercise/start";

// The answer screen of the question module, remembering the keys it was given.
class AnswerScreenDouble : public plat::ViewController {
 public:
  static const plat::KeyTable& classKeys() {
    // Built once, on first use, on top of the base controller's keys. Each lambda keeps only the
    // key's pointer, which stays valid after the loop because string literals live as long as the
    // program.
    static const plat::KeyTable table = [] {
      plat::KeyTable keys(&plat::ViewController::classKeys());
      for (const char* key :
           {"targetId", "courseId", "catalogId", "unitResourceId", "questionIdArr", "questionMode", "exam_id",
            "examTitle", "taskId", "isHideAskAndNoteBtn", "answerTotalSecond"})
        keys.add(
            key,
            [key](const plat::KeyValueObject& o) {
              return static_cast<const AnswerScreenDouble&>(o).got[key];
            },
            [key](plat::KeyValueObject& o, const Value& v) {
              static_cast<AnswerScreenDouble&>(o).got[key] = v;
            });
      return keys;
    }();
    return table;
  }
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  Value got = Value::dictionary();
};

class PreviewHost : public CoursePracticeMiniViewDelegate {
 public:
  bool answersPreView() const override { return true; }
  void preView(CoursePracticeMiniView&, const plat::ViewControllerPtr& screen) override {
    // A screen of another class is stored as null by the cast, so the list's size still counts
    // each handover. Tests therefore check the pointer before reading its keys.
    screens.push_back(std::dynamic_pointer_cast<AnswerScreenDouble>(screen));
  }
  std::vector<std::shared_ptr<AnswerScreenDouble>> screens;
};

class CoursePracticeMiniViewTest : public CourseScreensTest {
 protected:
  CoursePracticeMiniViewTest() {
    signIn();
    ElearningQuestionService::start();
    courseScreensStartup();
    // The answer screen is looked up by this name, so the screens handed to the host are doubles
    // whose keys can be read back.
    plat::ClassFactory::shared().registerClass<AnswerScreenDouble>("AnswerViewController");
    // The failure test expects exactly this text in the tip.
    writeTexts("\"ls_get_load_data_error\" = \"Load failed\";\n");
    root = std::make_shared<plat::ViewController>();
    ui.show(root);
    panel = std::dynamic_pointer_cast<CoursePracticeMiniView>(
        plat::ClassFactory::shared().create(CoursePracticeMiniView::kClassName));
    root->view()->addSubview(panel);
    panel->delegate = host;
    // The values go in by key, as an opener would set them. The task is left out on purpose: the
    // enter test first expects a null taskId and sets one only for its second press.
    for (const auto& [key, value] :
         std::vector<std::pair<const char*, Value>>{{"targetId", Value(12)},
                                                    {"courseId", Value(9)},
                                                    {"catalogId", Value(3)},
                                                    {"unitResourceId", Value(77)},
                                                    {"exerciseType", Value(4)},
                                                    {"answerTitle", Value("Quiz")}})
      panel->setValueForKey(value, key);
  }
  // The class factory is shared by the whole process, so names left registered would carry over
  // into the next test.
  ~CoursePracticeMiniViewTest() override {
    plat::ClassFactory::shared().unregisterClass("AnswerViewController");
    plat::ClassFactory::shared().unregisterClass(CoursePracticeMiniView::kClassName);
  }

  std::shared_ptr<plat::ViewController> root;
  std::shared_ptr<PreviewHost> host = std::make_shared<PreviewHost>();
  std::shared_ptr<CoursePracticeMiniView> panel;
};

TEST_F(CoursePracticeMiniViewTest, LoadingShowsTheKindThenFadesToTheEnterButton) {
  ASSERT_TRUE(panel);
  for (const auto& [type, image] :
       std::vector<std::pair<int, const char*>>{{1, "course_main_preview_video"},
                                                {2, "course_main_preview_doc"},
                                                {4, "course_main_preview_practice"}}) {
    panel->performSelector("setResourceType:", Value(), Value(type));
    EXPECT_EQ(panel->typeImage(), image);
  }
  panel->performSelector("startLoading", Value(), Value());
  EXPECT_TRUE(panel->btnEnterStudy()->isHidden());
  EXPECT_FALSE(panel->activityView()->isHidden());
  EXPECT_FALSE(panel->ImageViewType()->isHidden());

  // The enter button shows at once, while the activity view stays until the fade is over.
  panel->performSelector("stopLoading", Value(), Value());
  EXPECT_FALSE(panel->btnEnterStudy()->isHidden());
  EXPECT_FALSE(panel->activityView()->isHidden());
  // The clock is manual, so the fade gets no further until the test moves time on; 310 ms has to
  // be enough to finish it.
  time.advance(std::chrono::milliseconds(310));
  ui.settle();
  EXPECT_TRUE(panel->activityView()->isHidden());
  EXPECT_TRUE(panel->ImageViewType()->isHidden());
  // Hidden views must end opaque again, or a later start that only unhides them would show
  // nothing.
  EXPECT_DOUBLE_EQ(panel->activityView()->alpha(), 1);
  EXPECT_DOUBLE_EQ(panel->btnEnterStudy()->alpha(), 1);
}

TEST_F(CoursePracticeMiniViewTest, APanelWiderThanItsNibKeepsItsPartsCentredAndFullWidth) {
  ASSERT_TRUE(panel);
  const plat::Size nib = panel->frame().size;
  // With a starting width of 320, for example, the panel becomes 375 wide: the centres are
  // expected at 187.5 and the title's right edge at 360.
  panel->setFrame({{0, 0}, {nib.width + 55, nib.height + 20}});
  EXPECT_DOUBLE_EQ(panel->btnEnterStudy()->center().x, (nib.width + 55) / 2);
  EXPECT_DOUBLE_EQ(panel->ImageViewType()->center().x, (nib.width + 55) / 2);
  // The button keeps 24 points to the bottom edge, so it moves down by the full 20 added.
  EXPECT_DOUBLE_EQ(panel->btnEnterStudy()->frame().maxY(), nib.height + 20 - 24);
  EXPECT_DOUBLE_EQ(panel->labelTitle()->frame().maxX(), nib.width + 55 - 15);
}

TEST_F(CoursePracticeMiniViewTest, EnterStartsFromTheServerAndHandsTheAnswerScreenOn) {
  answer("POST", kStartPath,
         R"({"serial_id": "S-1", "summary": "sum", "paper_part": [{"title": "T", "question_ids": [5, 6]}]})");
  // A real tap needs the button showing, so loading is ended first; the later presses call the
  // handler directly.
  panel->stopLoading();
  ui.settle();
  ASSERT_TRUE(ui.tap(panel->btnEnterStudy())) << ui.lastFailure();
  ASSERT_TRUE(idle());
  ASSERT_EQ(requestsTo(kStartPath).size(), 1u);
  // Copied, because requestsTo returns a temporary list and a reference into it would dangle after
  // this line.
  const auto parts = requestsTo(kStartPath)[0].parts;
  EXPECT_TRUE(std::any_of(parts.begin(), parts.end(),
                          [](const auto& part) { return part.name == "isStart" && part.content == "true"; }));
  ASSERT_EQ(host->screens.size(), 1u);
  ASSERT_TRUE(host->screens[0]);
  const auto& got = host->screens[0]->got;
  EXPECT_EQ(got["questionMode"].integerValue(), 4);
  EXPECT_EQ(got["unitResourceId"].integerValue(), 77);
  EXPECT_TRUE(got["taskId"].isNull());
  EXPECT_TRUE(got["isHideAskAndNoteBtn"].isNull());
  EXPECT_EQ(got["answerTotalSecond"].integerValue(), 0);

  // With a daily task the answer screen carries it.
  panel->setValueForKey(Value("T-5"), "taskId");
  // The server's answer from above still stands, so this press hands over a second screen, found
  // at index 1.
  panel->enterStudyBtnPress();
  ASSERT_TRUE(idle());
  ASSERT_EQ(host->screens.size(), 2u);
  EXPECT_EQ(host->screens[1]->got["taskId"], Value("T-5"));
}

TEST_F(CoursePracticeMiniViewTest, FailuresSayWhyAndOfflineNothingIsSent) {
  answer("POST", kStartPath, R"({"_c": 1, "_m": ""})", 500);
  panel->enterStudyBtnPress();
  ASSERT_TRUE(idle());
  EXPECT_EQ(tipText(), "Load failed");
  EXPECT_TRUE(host->screens.empty());

  // The failed press has already been logged, and the check below wants the log empty of requests
  // to any path, not just the start path.
  server.clearRequests();
  // Reachability is shared between tests too; the fixture's constructor sets it back online for
  // the next one.
  setOnline(false);
  panel->enterStudyBtnPress();
  ASSERT_TRUE(idle());
  EXPECT_TRUE(server.requests().empty());
}

}  // namespace
