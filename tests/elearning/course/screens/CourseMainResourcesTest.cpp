// The course home's resources as a learner meets them: the router, the video call with its
// minimum preview time and the player, downloads over each network, exercises with their
// preview, status cache and answering screen, and refused document downloads.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "elearning/course/screens/CourseHomeFixture.h"
#include "elearning/downloads/Document/CDocumentSecondModel.h"
#include "elearning/downloads/Document/DocumentModels.h"
#include "elearning/downloads/JWDownload/JWDownloadManage.h"
#include "elearning/questions/service/ElearningQuestionService.h"
#include "elearning/questions/service/ExerciseStartModel.h"
#include "elearning/questions/service/GetExerciseStatusModel.h"
#include "elearning/shell/core/CommonData.h"
#include "elearning/video/Movie/MovieViewCtrl.h"
#include "elearning/video/Movie/VideoMovieStartup.h"
#include "elearning/video/View/VideoViewStartup.h"
#include "elearning/video/service/ElearningVideoService.h"
#include "elearning/video/service/GetVideoUrlModel.h"
#include "platform/app/Application.h"

namespace {

using plat::Value;

constexpr const char* kVideoPath = "/main/v3/P1/41/9/course/getvideourl";
constexpr const char* kStatusPath = "/main/v3/P1/41/9/exercise/status";
constexpr const char* kStartPath = "/main/v3/P1/41/9/exercise/start";

// A screen or view of another module that keeps every key it is given (not its delegate, which
// it would hold weakly).
template <class Base>
class Recorder : public Base {
 public:
  static const plat::KeyTable& classKeys() {
    static const plat::KeyTable table = [] {
      plat::KeyTable keys(&Base::classKeys());
      for (const char* key : {"delegate",
                              "resourceType",
                              "taskId",
                              "catalogTitle",
                              "answerTitle",
                              "answerCount",
                              "summary",
                              "targetId",
                              "courseId",
                              "catalogId",
                              "unitResourceId",
                              "exerciseType",
                              "exerciseStatus",
                              "totoalCount",
                              "rigntCount",
                              "doneCount",
                              "questionIdArr",
                              "questionMode",
                              "exam_id",
                              "examTitle",
                              "examInfo",
                              "questionCardArr",
                              "answerTotalSecond",
                              "answerHadCostSecond",
                              "isHideAskAndNoteBtn",
                              "documentTitle",
                              "documentId",
                              "filePath",
                              "imgArray",
                              "isFromCourseCtrl"})
        keys.add(
            key, [key](const plat::KeyValueObject& o) { return static_cast<const Recorder&>(o).got[key]; },
            [key](plat::KeyValueObject& o, const Value& v) { static_cast<Recorder&>(o).got[key] = v; });
      return keys;
    }();
    return table;
  }
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  Value got = Value::dictionary();
};

// The course pages' practice preview: the count line and the filled keys.
class PracticePreview : public Recorder<plat::View> {
 public:
  std::string className() const override { return "CoursePracticeMiniView"; }
  static const plat::KeyTable& classKeys() {
    static const plat::KeyTable table = [] {
      plat::KeyTable keys(&Recorder<plat::View>::classKeys());
      keys.add("labelPraticeCount", [](const plat::KeyValueObject& o) {
        return Value(static_cast<const PracticePreview&>(o).count);
      });
      return keys;
    }();
    return table;
  }
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  static const plat::SelectorTable& classSelectors() {
    static const auto table =
        plat::SelectorTable::of<PracticePreview>(nullptr, {{"stopLoading", &PracticePreview::stopLoading}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  Value stopLoading(const Value&, const Value&) {
    ++stops;
    return {};
  }
  std::shared_ptr<plat::Label> count = std::make_shared<plat::Label>(plat::Rect{});
  int stops = 0;
};

class AnswerScreen : public Recorder<plat::ViewController> {
 public:
  std::string className() const override { return "AnswerViewController"; }
};

// A reader stand-in that counts what it hears of its appearance (its reading clock runs only
// while it appears).
class PanelReader : public Recorder<plat::ViewController> {
 public:
  void viewDidAppear(bool) override { ++appeared; }
  void viewDidDisappear(bool) override { ++disappeared; }
  int appeared = 0;
  int disappeared = 0;
};

// The course pager: resources open in the course's own panel.
class PanelHost : public CourseMainViewControllerDelegate {
 public:
  bool answersStudyResourse() const override { return true; }
};

class CourseResourcesTest : public CourseHomeTest {
 protected:
  CourseResourcesTest() {
    DocumentModels::start();
    ElearningQuestionService::start();
    ElearningVideoService::start();
    elearningVideoMovieStartup();
    elearningVideoViewStartup();
    auto& factory = plat::ClassFactory::shared();
    factory.registerClass<PracticePreview>("CoursePracticeMiniView");
    factory.registerClass<AnswerScreen>("AnswerViewController");
    factory.registerClass<Recorder<plat::ViewController>>("DownloadViewController");
    factory.registerClass<Recorder<plat::ViewController>>("RZImageReaderViewController");
    factory.registerClass<Recorder<plat::ViewController>>("DocumentViewController");
    CommonData::sharedInstance()->setIsDownloadInAllNetwork(false);
  }
  ~CourseResourcesTest() override {
    for (const char* name : {"CoursePracticeMiniView", "AnswerViewController", "DownloadViewController",
                             "RZImageReaderViewController", "DocumentViewController"})
      plat::ClassFactory::shared().unregisterClass(name);
  }
  std::string videoAnswer() const {
    return R"({"hosts": [")" + server.baseUrl() + R"(/v"], "files": [{"quality": 1, "urls": "c/low.mp4"}]})";
  }
  static Value dict(const char* title, Value size = Value()) {
    return Value::dictionary({{"Title", Value(title)},
                              {"CatalogId", Value(3)},
                              {"CatalogTitle", Value("Ch 1")},
                              {"Size", std::move(size)},
                              {"LikeCount", Value(5)}});
  }
};

TEST_F(CourseResourcesTest, TheRouterRefusesTheOpenResourceAndAnimationsAndRecordsUnknownTypes) {
  const auto screen = open(2, 7);
  screen->showResource(4, 40, dict("Quiz", Value(12)));
  // An exercise before any video: with no video to go back to, its close closes the panel, and
  // it is offered once the preview is in.
  EXPECT_EQ(screen->closeBtn()->tag(), 1);
  EXPECT_TRUE(screen->closeBtn()->isHidden());
  EXPECT_TRUE(screen->isPreviewAnimation());
  // During the slide-in another tap changes nothing.
  screen->showResource(1, 31, dict("Video"));
  EXPECT_EQ(screen->currentResourseId(), 40);
  ui.runAnimations();
  advance(0.4);
  EXPECT_FALSE(screen->closeBtn()->isHidden());
  // The open resource again: nothing, not even a new call (counted once the first one arrived).
  ASSERT_TRUE(waitFor([&] { return !requestsTo(kStatusPath).empty(); }));
  const auto calls = requestsTo(kStatusPath).size();
  screen->showResource(4, 40, dict("Other"));
  ui.settle();
  EXPECT_EQ(screen->resTitle(), "Quiz");
  EXPECT_EQ(requestsTo(kStatusPath).size(), calls);

  // A type the catalogue should never send: the fields and the record point at it, nothing opens.
  const auto shown = screen->getCurrentStudyResource();
  screen->showResource(7, 70, dict("Odd"));
  EXPECT_EQ(screen->currentResourseId(), 70);
  EXPECT_EQ(screen->lastStudyRecord()->resourseId().integerValue(), 70);
  EXPECT_EQ(screen->lastStudyRecord()->resourseName(), "Odd");
  ui.runAnimations();
  EXPECT_EQ(screen->getCurrentStudyResource(), shown);
}

TEST_F(CourseResourcesTest, AVideoPlaysNoEarlierThanItsMinimumFromTheCachedAnswer) {
  answer("POST", kVideoPath, videoAnswer());
  const auto screen = open(2, 7);
  screen->showResource(1, 31, dict("Cells"));
  EXPECT_EQ(screen->closeBtn()->tag(), 1);
  EXPECT_EQ(screen->videoId(), std::optional<std::string>("31"));
  ASSERT_TRUE(idle());
  ASSERT_EQ(requestsTo(kVideoPath).size(), 1u);
  EXPECT_FALSE(screen->myCtrl());
  advance(1.5);
  EXPECT_FALSE(screen->myCtrl());
  advance(0.2);
  const auto player = screen->myCtrl();
  ASSERT_TRUE(player);
  EXPECT_EQ(player->videoId(), "31");
  EXPECT_EQ(player->fileTitle(), "Cells");
  EXPECT_EQ(player->fileArray().size(), 1u);
  EXPECT_EQ(player->parentViewController(), screen.get());
  ui.runAnimations();
  advance(0.4);
  EXPECT_EQ(screen->getCurrentStudyResource().as<MovieViewCtrl>(), player);

  // A new player takes the place of the old one, which leaves the screen first.
  screen->getVideoCacheData();
  ASSERT_TRUE(screen->myCtrl());
  EXPECT_NE(screen->myCtrl(), player);
  EXPECT_EQ(player->parentViewController(), nullptr);
}

TEST_F(CourseResourcesTest, AFailedVideoCallSaysWhyAndClosesThePreview) {
  for (const bool online : {true, false}) {
    answer("POST", kVideoPath, R"({"message": "down"})", 500);
    const auto screen = open(2, 7);
    setOnline(online);
    screen->showResource(1, 31, dict("Cells"));
    ASSERT_TRUE(idle());
    EXPECT_EQ(tipText(), localStringByKey(online ? "获取视频失败" : "网络连接失败，请稍后重试"));
    EXPECT_EQ(screen->errorMsg(), "获取视频失败");
    advance(0.9);
    ui.runAnimations();
    EXPECT_EQ(screen->currentResourseId(), 0) << online;
    EXPECT_FALSE(screen->myCtrl());
    setOnline(true);
  }
}

TEST_F(CourseResourcesTest, TheDownloadActionDependsOnTheNetworkAndTheMobileSwitch) {
  const auto reachability = plat::Reachability::shared();
  struct Case {
    plat::Reachability::Status network;
    bool allNetworks;
    std::string title, message;
    std::vector<std::string> buttons;
    std::size_t calls;
  };
  const std::vector<Case> cases = {
      {plat::Reachability::Status::ReachableViaWiFi, false, "", "", {}, 1},
      {plat::Reachability::Status::ReachableViaWWAN,
       true,
       "温馨提示",
       "当前为移动网络，继续下载将消耗流量",
       {"我知道了"},
       0},
      {plat::Reachability::Status::ReachableViaWWAN,
       false,
       "温馨提示",
       "使用移动网络下载需先在设置中开启",
       {"取消", "去设置"},
       0},
      {plat::Reachability::Status::NotReachable, true, "", "lk_network_failed_try_again", {"lk_cancel"}, 0},
  };
  for (const auto& c : cases) {
    const auto screen = open(2, 7);
    server.clearRequests();
    reachability->setStatus(c.network);
    CommonData::sharedInstance()->setIsDownloadInAllNetwork(c.allNetworks);
    screen->download(31, 1, dict("Cells"));
    if (c.calls) {
      EXPECT_TRUE(waitFor([&] { return !requestsTo(kVideoPath).empty(); }));
    }
    ui.settle();
    EXPECT_EQ(requestsTo(kVideoPath).size(), c.calls) << c.message;
    EXPECT_EQ(screen->resourceId(), "31");
    EXPECT_EQ(screen->resType(), 1);
    const auto alert = ui.currentAlert();
    if (c.message.empty()) {
      EXPECT_FALSE(alert);
      continue;
    }
    ASSERT_TRUE(alert) << c.message;
    EXPECT_EQ(alert->title, c.title.empty() ? "" : localStringByKey(c.title.c_str()));
    EXPECT_EQ(alert->message, localStringByKey(c.message.c_str()));
    std::vector<std::string> buttons;
    for (const auto& key : c.buttons)
      buttons.push_back(localStringByKey(key.c_str()));
    EXPECT_EQ(alert->buttons, buttons);
    ui.pressAlertButton(0);
    // Confirming the mobile-network warning starts the download.
    if (c.message == "ls_use_3g_better") {
      EXPECT_TRUE(waitFor([&] { return !requestsTo(kVideoPath).empty(); }));
    }
  }
  setOnline(true);
}

TEST_F(CourseResourcesTest, AnExerciseStatusFillsThePreviewNoEarlierThanItsMinimumAndKeepsTheTotal) {
  answer("POST", kStatusPath, R"({"status": 1, "total_count": 0, "done_count": 4, "correct_count": 3})");
  const auto screen = open(2, 7);
  screen->setVideoId(std::string("31"));
  screen->showResource(4, 40, dict("Quiz", Value(12)));
  EXPECT_FALSE(screen->closeBtn()->isHidden());
  ASSERT_TRUE(idle());
  ui.runAnimations();
  const auto preview =
      std::dynamic_pointer_cast<PracticePreview>(screen->getCurrentStudyResource().as<plat::View>());
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->stops, 0);
  advance(0.5);
  ASSERT_EQ(preview->stops, 1);
  EXPECT_EQ(preview->got["totoalCount"].integerValue(), 12);
  EXPECT_EQ(preview->got["doneCount"].integerValue(), 4);
  EXPECT_EQ(preview->got["rigntCount"].integerValue(), 3);
  EXPECT_EQ(preview->got["answerTitle"], Value("Quiz"));
  EXPECT_EQ(preview->got["catalogTitle"], Value("Ch 1"));
  EXPECT_EQ(preview->got["unitResourceId"].integerValue(), 40);

  // The corrected total is what an offline reading finds.
  auto cached = GetExerciseStatusModel::create<GetExerciseStatusModel>();
  cached->ids.unitResourceId = Value(40);
  cached->loadCache();
  ASSERT_TRUE(cached->exerciseStatusData());
  EXPECT_EQ(cached->exerciseStatusData()->TotalCount().integerValue(), 12);
}

TEST_F(CourseResourcesTest, TheStartCallShowsALoadingTipAndOpensTheAnsweringScreenOnce) {
  answer("POST", kStartPath,
         R"({"serial_id": "S-1", "summary": "sum", "paper_part": [{"title": "T", "question_ids": [5, 6]}]})");
  const auto screen = open(2, 7);
  auto start = screen->exerciseStart(40, 4, true, false);
  start->firstPage();
  EXPECT_TRUE(waitFor([] { return tipKind() == appfw::TipKind::Loading; }));
  ASSERT_TRUE(idle());
  ui.runAnimations();
  const auto answering = std::dynamic_pointer_cast<AnswerScreen>(nav->topViewController());
  ASSERT_TRUE(answering);
  EXPECT_EQ(answering->got["exam_id"], Value("S-1"));
  EXPECT_EQ(answering->got["questionMode"].integerValue(), 4);
  EXPECT_EQ(answering->got["unitResourceId"].integerValue(), 40);
  const auto depth = nav->viewControllers().size();
  screen->pushAnswerViewCtrl(start->exerciseStartData()->getAnswerInfo());
  ui.runAnimations();
  EXPECT_EQ(nav->viewControllers().size(), depth);
}

TEST_F(CourseResourcesTest, BackFromAFinishedExerciseTheCourseShowsWithoutItsPreview) {
  answer("POST", kStatusPath, R"({"status": 1, "total_count": 3})");
  answer("POST", kStartPath,
         R"({"serial_id": "S-3", "summary": "sum", "paper_part": [{"title": "T", "question_ids": [5]}]})");
  const auto screen = open(2, 7);
  screen->showResource(4, 40, dict("Quiz", Value(3)));
  ASSERT_TRUE(idle());
  ui.runAnimations();
  advance(1);
  const auto preview = screen->getCurrentStudyResource().as<plat::View>();
  ASSERT_TRUE(std::dynamic_pointer_cast<PracticePreview>(preview));
  const auto finished = [] { plat::NotificationCenter::defaultCenter()->post("practiceStateNeedTofinish"); };

  // The course on show hears the practice state change and keeps its preview, refreshed.
  finished();
  ASSERT_TRUE(idle());
  advance(1);
  EXPECT_EQ(screen->getCurrentStudyResource().as<plat::View>(), preview);

  // Finished behind the exercise screens (返回学习 pops them): back on the course, the preview is
  // gone from over its header.
  const auto start = screen->exerciseStart(40, 4, true, false);
  start->firstPage();
  ASSERT_TRUE(idle());
  ui.runAnimations();
  ASSERT_TRUE(std::dynamic_pointer_cast<AnswerScreen>(nav->topViewController()));
  finished();
  nav->popToViewController(screen, false);
  ui.settle();
  ui.runAnimations();
  advance(1);
  EXPECT_TRUE(screen->getCurrentStudyResource().isNull());
  EXPECT_FALSE(preview->superview());
  EXPECT_EQ(screen->currentResourseId(), 0);
}

// The full screen hides the status bar for the course alone: a page pushed over it, or the page
// the course goes back to, lies below the status bar again; back on the course it hides again.
TEST_F(CourseResourcesTest, LeavingTheFullScreenCourseGivesTheStatusBarBack) {
  auto& app = plat::Application::shared();
  const auto screen = open(2, 7);
  screen->refreshOrientation();
  ASSERT_FALSE(screen->isMiniShowMode());
  app.setStatusBarHidden(true);  // as the full screen's bars do
  nav->pushViewController(std::make_shared<plat::ViewController>(), false);
  ui.settle();
  EXPECT_FALSE(app.isStatusBarHidden());
  nav->popViewController(false);
  ui.settle();
  EXPECT_TRUE(app.isStatusBarHidden());
  nav->popViewController(false);
  ui.settle();
  EXPECT_FALSE(app.isStatusBarHidden());
}

TEST_F(CourseResourcesTest, PractisingAgainStartsTheExerciseOfTheShownStatus) {
  answer("POST", kStatusPath, R"({"status": 1, "total_count": 2})");
  answer("POST", kStartPath,
         R"({"serial_id": "S-2", "summary": "sum", "paper_part": [{"title": "T", "question_ids": [5]}]})");
  const auto screen = open(2, 7);
  screen->showResource(5, 45, dict("Test", Value(2)));
  ASSERT_TRUE(idle());
  plat::NotificationCenter::defaultCenter()->post(
      "PrepareView_msgCenter", Value(),
      Value::dictionary({{CourseMainViewController::kMsgCenterKey, Value("answerViewRepratice")}}));
  ASSERT_TRUE(idle());
  ui.runAnimations();
  const auto answering = std::dynamic_pointer_cast<AnswerScreen>(nav->topViewController());
  ASSERT_TRUE(answering);
  EXPECT_EQ(answering->got["exam_id"], Value("S-2"));
  EXPECT_EQ(answering->got["exerciseType"].integerValue(), 5);
  ASSERT_EQ(requestsTo(kStartPath).size(), 1u);
}

TEST_F(CourseResourcesTest, AFailedStartCallSaysWhy) {
  answer("POST", kStartPath, R"({"message": "down"})", 500);
  const auto screen = open(2, 7);
  const auto start = screen->exerciseStart(40, 4, true, false);
  start->firstPage();
  ASSERT_TRUE(idle());
  EXPECT_EQ(tipText(), "练习加载失败");
  EXPECT_EQ(nav->topViewController(), screen);
}

TEST_F(CourseResourcesTest, AnExerciseDownloadCreatesTheQuestionPackWithoutOpeningAScreen) {
  answer("POST", kStatusPath, R"({"status": 1, "total_count": 2})");
  answer("POST", kStartPath,
         R"({"serial_id": "S-1", "summary": "sum", "paper_part": [{"title": "T", "question_ids": [5, 6]}]})");
  const auto screen = open(2, 7);
  screen->download(40, 4, dict("Quiz", Value(2)));
  ASSERT_TRUE(idle());
  ui.runAnimations();
  EXPECT_EQ(screen->downloadResourseModelArray().size(), 2u);
  EXPECT_EQ(requestsTo(kStatusPath).size(), 1u);
  EXPECT_EQ(requestsTo(kStartPath).size(), 1u);
  const auto task = JWDownloadManage::shareInstance()->getDownloadInfo_KeyWithUerId("40");
  ASSERT_TRUE(task);
  EXPECT_EQ(task->script2, "Quiz");
  EXPECT_EQ(nav->topViewController(), screen);
}

TEST_F(CourseResourcesTest, AVideoDownloadCreatesItsTaskAndFetchesItsQuizQuestions) {
  answer("POST", kVideoPath,
         R"({"hosts": [")" + server.baseUrl() + R"(/v"], "files": [{"quality": 1, "urls": "c/low.mp4"}],
             "questions": [{"question_in_time": 30, "question_ids": ["q1", "q2"]}]})");
  const auto screen = open(2, 7);
  Value asked = dict("Cells");
  asked.set("UnitId", Value(30));
  screen->download(31, 1, asked);
  ASSERT_TRUE(waitFor(
      [&] { return JWDownloadManage::shareInstance()->getDownloadInfo_KeyWithUerId("31") != nullptr; }));
  // What the player reads offline names the resource's unit, with no tap on it before.
  auto kept = std::make_shared<GetVideoUrlModel>();
  kept->videoId = Value(31);
  kept->loadCache();
  ASSERT_TRUE(kept->videoData());
  EXPECT_EQ(kept->videoData()->getVideoPlayInfo()["unitId"], Value(30));
  const auto task = JWDownloadManage::shareInstance()->getDownloadInfo_KeyWithUerId("31");
  EXPECT_EQ(task->script1, "Algebra");
  EXPECT_EQ(task->script2, "Cells");
  // The lookup itself and one fetch per quiz question not stored yet.
  EXPECT_EQ(screen->downloadResourseModelArray().size(), 3u);
  EXPECT_EQ(nav->topViewController(), screen);
}

TEST_F(CourseResourcesTest, AnImageGroupIsNotDownloaded) {
  for (const char* method : {"GET", "POST"})
    answer(method, ".*/v2/cloud/document/query",
           R"({"hosts": ["http://h1/Docs"], "document_type": 2,
               "files": [{"type": "pdf", "path": "X/Doc.PDF", "file_size": 2048}]})");
  const auto screen = open(2, 7);
  screen->downloadResource(50, 2, dict("Slides"));
  ASSERT_TRUE(idle());
  EXPECT_EQ(tipText(), "图集暂不支持下载");
  EXPECT_FALSE(JWDownloadManage::shareInstance()->getDownloadInfo_KeyWithUerId("50"));
}

// A document's reading state is kept with its download, as a video's quiz questions are: a reader
// first opened offline reads its clock against what is asked.
TEST_F(CourseResourcesTest, ADocumentDownloadKeepsItsReadingState) {
  answer("POST", "/doc/v2/cloud/document/query",
         R"({"hosts": ["http://h1/Docs"], "document_type": 1,
             "files": [{"type": "pdf", "path": "X/Doc.pdf", "file_size": 10}]})");
  answer("POST", "/main/v3/P1/41/9/course/userdocument", R"({"finish_seconds": 30, "rated_seconds": 600})");
  const auto screen = open(2, 7);
  screen->downloadResource(50, 2, dict("Notes"));
  ASSERT_TRUE(idle());
  auto kept = std::make_shared<CDocumentSecondModel>();
  kept->setDocumentId(Value(50));
  kept->loadCache();
  ASSERT_TRUE(kept->SecondData());
  EXPECT_EQ(kept->SecondData()->RatedSeconds().integerValue(), 600);
  EXPECT_EQ(kept->SecondData()->FinishSeconds().integerValue(), 30);
}

TEST_F(CourseResourcesTest, AnOnlineDocumentOpensAsPageImagesEvenWithAPdf) {
  answer("POST", "/doc/v2/cloud/document/query",
         R"({"hosts": ["http://h1/Docs"], "document_type": 1,
             "files": [{"type": "pdf", "path": "X/Doc.PDF"},
                       {"type": "image", "path": "X", "file_names": ["1.jpg", "2.jpg"]}]})");
  const auto screen = open(2, 7);
  screen->showResource(2, 50, dict("Notes"));
  EXPECT_EQ(screen->closeBtn()->tag(), 1);
  ASSERT_TRUE(idle());
  ui.runAnimations();
  // No hosting pager answers the panel call: the reader is pushed as a screen of its own.
  const auto reader = std::dynamic_pointer_cast<Recorder<plat::ViewController>>(nav->topViewController());
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->got["documentTitle"], Value("Notes"));
  EXPECT_EQ(reader->got["documentId"].integerValue(), 50);
  EXPECT_EQ(reader->got["imgArray"],
            Value(Value::Array{Value("http://h1/Docs/image/1.jpg"), Value("http://h1/Docs/image/2.jpg")}));
  EXPECT_TRUE(reader->got["filePath"].isNull());
}

// Inside the pager a document opens in the panel: the reader there hears that it appears (or
// its reading clock never runs and nothing read is counted) and that it goes with the panel.
TEST_F(CourseResourcesTest, AReaderInThePagersPanelAppearsThereAndDisappearsWithIt) {
  auto& factory = plat::ClassFactory::shared();
  factory.unregisterClass("RZImageReaderViewController");
  factory.registerClass<PanelReader>("RZImageReaderViewController");
  // The course's own plain loading panel: the recording stand-in would hold the screen.
  factory.unregisterClass("CoursePracticeMiniView");
  answer("POST", "/doc/v2/cloud/document/query",
         R"({"hosts": ["http://h1/Docs"], "document_type": 1,
             "files": [{"type": "image", "path": "X", "file_names": ["1.jpg"]}]})");
  const auto screen = open(2, 7);
  const auto host = std::make_shared<PanelHost>();
  screen->setDelegate(host);
  // As a page of the pager: on screen, but hearing no appearance of its own.
  screen->beginAppearanceTransition(false, false);
  screen->endAppearanceTransition();
  screen->showResource(2, 50, dict("Notes"));
  ASSERT_TRUE(idle());
  // The reader takes the preview's place; the preview's close keeps its minimum time.
  for (int i = 0; i < 4; ++i) {
    time.advance(std::chrono::milliseconds(250));
    ui.runAnimations();
    ASSERT_TRUE(idle());
  }
  std::shared_ptr<PanelReader> reader;
  for (const auto& child : screen->childViewControllers())
    if (auto found = std::dynamic_pointer_cast<PanelReader>(child)) reader = found;
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->appeared, 1);
  EXPECT_EQ(nav->topViewController(), screen);

  // The pager's bar is away while the panel shows: the document offers its close.
  ASSERT_TRUE(ui.tap(screen->closeBtn())) << ui.lastFailure();
  for (int i = 0; i < 4; ++i) {
    time.advance(std::chrono::milliseconds(500));
    ui.runAnimations();
    ASSERT_TRUE(idle());
  }
  EXPECT_EQ(reader->disappeared, 1);
  EXPECT_FALSE(reader->parentViewController());
  EXPECT_TRUE(screen->getCurrentStudyResource().isNull());
}

// A downloaded document opens from its file at once, offline, each time it is tapped in the pager
// (a failed or closed opening is no longer "the open resource"); where the file is gone the
// learner is told so on every tap.
TEST_F(CourseResourcesTest, ADownloadedDocumentOpensOfflineOnEveryTapOrSaysWhyNot) {
  auto& factory = plat::ClassFactory::shared();
  factory.unregisterClass("DocumentViewController");
  factory.registerClass<PanelReader>("DocumentViewController");
  factory.unregisterClass("CoursePracticeMiniView");
  answer("POST", "/doc/v2/cloud/document/query",
         R"({"hosts": ["http://h1/Docs"], "document_type": 1,
             "files": [{"type": "pdf", "path": "X/Doc.pdf", "file_size": 10}]})");
  const auto screen = open(2, 7);
  const auto host = std::make_shared<PanelHost>();
  screen->setDelegate(host);
  screen->beginAppearanceTransition(false, false);
  screen->endAppearanceTransition();
  screen->downloadResource(50, 2, dict("Notes"));
  ASSERT_TRUE(waitFor(
      [&] { return JWDownloadManage::shareInstance()->getDownloadInfo_KeyWithUerId("50") != nullptr; }));
  const auto task = JWDownloadManage::shareInstance()->getDownloadInfo_KeyWithUerId("50");
  const std::string file = sandbox.path("Doc.pdf");
  {
    std::ofstream out(file);
    out << "%PDF-1.4";
  }
  task->status = JWDownloadInfo::kStatusFinished;
  task->localPath = file;
  setOnline(false);
  const auto readers = [&] {
    int count = 0;
    for (const auto& child : screen->childViewControllers())
      if (std::dynamic_pointer_cast<PanelReader>(child)) ++count;
    return count;
  };
  const auto settlePanel = [&] {
    for (int i = 0; i < 6; ++i) {
      time.advance(std::chrono::milliseconds(500));
      ui.runAnimations();
      ASSERT_TRUE(idle());
    }
  };
  for (int tap = 0; tap < 2; ++tap) {
    SCOPED_TRACE(tap);
    screen->showResource(2, 50, dict("Notes"));
    ui.runAnimations();
    EXPECT_EQ(readers(), 1) << "opened at once, from its file";
    settlePanel();
    screen->closeBtnPressAction();
    settlePanel();
    EXPECT_EQ(readers(), 0);
  }

  // The file gone: each tap says why, and the panel is left for the next tap.
  std::filesystem::remove(file);
  for (int tap = 0; tap < 2; ++tap) {
    SCOPED_TRACE(tap);
    appfw::TipCenter::shared().dismissTips();
    screen->showResource(2, 50, dict("Notes"));
    ui.settle();
    EXPECT_TRUE(appfw::TipCenter::shared().isShowingTip());
    EXPECT_EQ(tipText(), "文档加载失败，请重新下载");
    EXPECT_EQ(readers(), 0);
    settlePanel();
    EXPECT_EQ(screen->currentResourseId(), 0);
  }
  setOnline(true);
}

}  // namespace
