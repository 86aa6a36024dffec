// Opening a finished download from the download list, and the document download screen that
// follows one document's download and opens it in the reader.

#include <gtest/gtest.h>

#include "DownloadScreenFixture.h"
#include "appframework/TipCenter.h"
#include "elearning/downloads/Document/DocumentModels.h"
#include "elearning/downloads/Document/GetDocumentUrlModel.h"
#include "elearning/downloads/Document/Reader/DocumentDownloadViewController.h"
#include "elearning/downloads/Document/Reader/DocumentViewController.h"
#include "elearning/downloads/Download/DownloadingCell.h"
#include "elearning/questions/answer/AnswerViewController.h"
#include "elearning/questions/answer/ElearningQuestionAnswer.h"
#include "elearning/questions/prepare/AnswerPrepareViewController.h"
#include "elearning/questions/service/ElearningQuestionService.h"
#include "elearning/questions/service/ExerciseStartModel.h"
#include "elearning/questions/service/GetExerciseStatusModel.h"
#include "elearning/shell/core/CommonData.h"

namespace {

using namespace std::chrono_literals;

// Prepares what a finished download needs in order to open: cached play data for documents, and a
// cached status and paper for exercise packs. The helpers fetch through the real models from the
// test server, so the caches are filled as in normal use.
class DocumentOpeningTest : public DownloadScreenTest {
 protected:
  // The models and question services are started before a test creates any screen, as the screens
  // and the caching helpers rely on them.
  DocumentOpeningTest() {
    DocumentModels::start();
    ElearningQuestionService::start();
    ElearningQuestionAnswer::start();
  }
  static constexpr const char* kStatusPath = "v3/P1/8/9/exercise/status";
  // The exercise's status, as the course screen cached it (and as the server answers).
  void cacheStatus(int total) {
    answer(kStatusPath, R"({"status": 1, "total_count": )" + std::to_string(total) +
                            R"(, "done_count": 4, "correct_count": 3})");
    const auto status = appfw::Model::create<GetExerciseStatusModel>();
    // In order: target 8, course 9, catalog 2, resource 77 and type 1, as the preparation screen
    // shows them later. The first two also appear in the request path.
    status->ids = {8, 9, 2, 77, 1};
    status->catalogTitle = "Chapter";
    status->firstPage();
    // The answer must have arrived before a test goes on; only then is there a cached status for
    // the screens to find.
    ASSERT_TRUE(settle());
    ASSERT_TRUE(status->exerciseStatusData());
  }
  void cachePaper() {
    // Three question ids and the serial S-1. Later tests recognise this paper by the count 3 and
    // by the exam id.
    answer("v3/P1/8/9/exercise/start",
           R"({"serial_id": "S-1", "paper_part": [{"title": "T", "question_ids": [5, 6, 7]}]})");
    const auto start = appfw::Model::create<ExerciseStartModel>();
    // The same ids as in cacheStatus, so the paper and the status belong to the same exercise.
    start->ids = {8, 9, 2, 77, 1};
    start->isStart = true;
    start->firstPage();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(start->exerciseStartData());
  }
  void tapFinished(const std::string& key) {
    // Looks the row up by key, so tests do not depend on how the list orders or groups its
    // downloads. A key that is not listed fails the test instead of passing silently.
    const auto& groups = screen->downloadingSectionArr();
    for (std::size_t section = 0; section < groups.size(); ++section)
      for (std::size_t row = 0; row < groups[section].size(); ++row)
        if (groups[section][row]->key == key) {
          screen->didSelectRow(*table(), {static_cast<long>(section), static_cast<long>(row)});
          ui.settle();
          return;
        }
    ADD_FAILURE() << "no row " << key;
  }
  std::shared_ptr<AnswerPrepareViewController> pushedPrepare() const {
    // Null when another screen is on top, which lets tests use it both as a check and as a
    // condition to wait for.
    return std::dynamic_pointer_cast<AnswerPrepareViewController>(navigation->topViewController());
  }

  void setNetwork(plat::Reachability::Status status) const {
    plat::Reachability::shared()->setStatus(status);
  }
  static std::string tipText() {
    const auto& tip = appfw::TipCenter::shared().currentTip();
    // A tip that is no longer visible counts as no tip, so an old message cannot satisfy a check.
    return tip && tip->visible ? tip->text : "";
  }
  // The play data the course screen cached when the document was fetched.
  void cachePlayData(int documentId) {
    server.respond(
        "POST", "/doc/v2/cloud/document/query", 200,
        R"({"hosts": ["http://h1/Docs"], "document_type": 1, "files": [{"type": "pdf", "path": "X/Doc.PDF"}]})");
    const auto model = appfw::Model::create<GetDocumentUrlModel>();
    model->setDocumentId(plat::Value(documentId));
    // Target 3 is stored with the play data. The reader test changes the current target afterwards
    // and expects 3 to remain in use.
    model->setTargetId(plat::Value(3));
    model->setCourseId(plat::Value(8));
    model->setCatalogId(plat::Value(9));
    model->firstPage();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(model->documentData());
  }
  std::shared_ptr<DocumentViewController> pushedReader() const {
    return std::dynamic_pointer_cast<DocumentViewController>(navigation->topViewController());
  }
  std::shared_ptr<DocumentDownloadViewController> downloadScreen;
  // Takes the bare document id, while rows in the download list are found by a longer key such as
  // 55_7.
  void openDownload(const std::string& documentId) {
    downloadScreen = std::make_shared<DocumentDownloadViewController>();
    downloadScreen->documentId = documentId;
    showPushed(downloadScreen);
  }
};

TEST_F(DocumentOpeningTest, FinishedFilesAreRoutedByTheirExtensionWithoutTheQuery) {
  using O = DownloadViewController::Opening;
  // Letter case does not matter, and neither does a query after the extension. An extension that
  // merely begins with pdf still counts as a document, and a zip or no extension at all goes to
  // the exercise route.
  const std::vector<std::pair<std::string, O>> cases = {
      {"/c/MyDownload/55_7_Doc.PDF", O::Document},        {"/c/MyDownload/55_7_Doc.pdfx", O::Document},
      {"/c/MyDownload/55_7_Doc.pdf?sign=1", O::Document}, {"/c/MyDownload/9_7_Lesson.MP4?sign=1", O::Video},
      {"/c/MyDownload/9_7_Talk.mp3", O::Video},           {"/c/MyDownload/3_7_pack", O::Exercise},
      {"/c/MyDownload/3_7_pack.zip", O::Exercise}};
  for (const auto& [path, route] : cases)
    EXPECT_EQ(DownloadViewController::routeOf(path), route) << path;
}

TEST_F(DocumentOpeningTest, AFinishedDocumentOpensInTheReaderWithItsCachedContext) {
  store({{"55", JWDownloadInfo::kStatusFinished, "Course A", "Handbook", 2048, 2048, "Doc.pdf"},
         {"56", JWDownloadInfo::kStatusFinished, "Course A", "Notes", 10, 10, "Notes.pdf"}});
  // Only 55 gets play data, so the two finished rows differ in just the thing that decides whether
  // they open.
  cachePlayData(55);
  open();
  const auto& groups = screen->downloadingSectionArr();
  ASSERT_EQ(groups.size(), 1u);
  // Finds the row whatever the list order; -1 means the key is missing.
  const auto indexOf = [&](const std::string& key) {
    for (std::size_t row = 0; row < groups[0].size(); ++row)
      if (groups[0][row]->key == key) return static_cast<long>(row);
    return -1L;
  };

  // No cached play data for 56.
  screen->didSelectRow(*table(), {0, indexOf("56_7")});
  EXPECT_EQ(tipText(), "下载的资料无法打开");
  // The refused row leaves the download list on top, so nothing was pushed behind the tip.
  EXPECT_EQ(navigation->topViewController(), screen);

  // The learner has since chosen another train: the document still reads and reports under the
  // target it was fetched for.
  CommonData::sharedInstance()->setLastStudyTargetId(plat::Value(6));
  // Both answers exist only under target 3. A reader that used the newly chosen target 6 would
  // never get its rated seconds, and the wait below would fail.
  answer("v3/P1/3/8/course/userdocument", R"({"finish_seconds": 0, "rated_seconds": 600})");
  answer("v3/P1/3/8/course/documentstat", R"({"result": 1})");
  screen->didSelectRow(*table(), {0, indexOf("55_7")});
  ui.settle();
  const auto reader = pushedReader();
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->documentTitle, "Handbook");
  EXPECT_EQ(reader->documentId, 55);
  EXPECT_EQ(reader->targetId, 3);
  EXPECT_EQ(reader->courseId, 8);
  EXPECT_EQ(reader->catalogId, 9);
  EXPECT_EQ(reader->filePath, task("55")->localPath);
  // Waits for the study state to load before the clock moves, so that the next five seconds are
  // all counted.
  ASSERT_TRUE(waitFor([&] { return reader->tracker()->ratedSeconds() == 600; }));
  // Moves one second at a time and settles in between, so each tick is handled before the next.
  for (int second = 0; second < 5; ++second) {
    time.advance(1s);
    ui.settle();
  }
  ASSERT_TRUE(waitFor([&] { return reader->tracker()->finishSeconds() == 5; }));
  // Five seconds of reading make a single report, not one for each second.
  EXPECT_EQ(requestsTo("v3/P1/3/8/course/documentstat"), 1u);
}

TEST_F(DocumentOpeningTest, AFinishedDownloadOpensTheReaderAfterHalfASecondWithoutACancelButton) {
  store({{"55", JWDownloadInfo::kStatusFinished, "Course A", "Handbook", 2048, 2048, "Doc.pdf"}});
  cachePlayData(55);
  openDownload("55");
  EXPECT_EQ(downloadScreen->title(), "Course A");
  EXPECT_EQ(downloadScreen->titleLabel()->text(), "文档下载完成");
  EXPECT_TRUE(downloadScreen->cancelButton()->isHidden());
  // The finished state shows at once, but the reader must not exist before the delay is over.
  EXPECT_FALSE(downloadScreen->reader());
  time.advance(500ms);
  ui.settle();
  const auto reader = downloadScreen->reader();
  ASSERT_TRUE(reader);
  EXPECT_EQ(downloadScreen->presentedViewController(), reader);
  EXPECT_EQ(reader->documentTitle, "Handbook");
  EXPECT_EQ(reader->documentId, 55);
  // The status is 1 while the reader is up and goes back to 0 once it has been dismissed.
  EXPECT_EQ(downloadScreen->downloadStatus(), 1);

  // Back from the reader: the task is paused and the screen closes.
  downloadScreen->dismissViewController(false);
  ui.settle();
  // Only the root screen is left, so closing the reader closed the download screen too.
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  EXPECT_EQ(downloadScreen->downloadStatus(), 0);
}

TEST_F(DocumentOpeningTest, ProgressIsTheDownloadedShareOfTheFile) {
  // 512 of 2048 bytes is a quarter, which gives both the bar width and the 25% below. The task is
  // paused, so the figures stay put while they are read.
  store({{"55", JWDownloadInfo::kStatusPaused, "Course A", "Handbook", 512, 2048, "Doc.pdf"}});
  openDownload("55");
  EXPECT_EQ(downloadScreen->titleLabel()->text(), "正在下载文档");
  EXPECT_FALSE(downloadScreen->cancelButton()->isHidden());
  EXPECT_DOUBLE_EQ(downloadScreen->progressView()->frame().size.width,
                   downloadScreen->progressBgView()->frame().size.width / 4);
  EXPECT_EQ(downloadScreen->precentLabel()->text(), "25%");

  // An info with nothing filled in must give a zero width and 0%, not a failed division by the
  // file size.
  JWDownloadInfo empty;
  downloadScreen->updateDownloadProgress(empty);
  EXPECT_EQ(downloadScreen->progressView()->frame().size.width, 0);
  EXPECT_EQ(downloadScreen->precentLabel()->text(), "0%");
}

TEST_F(DocumentOpeningTest, AFailedDownloadIsToldAndTheScreenClosesASecondLater) {
  store({{"55", JWDownloadInfo::kStatusPaused, "Course A", "Handbook", 512, 2048, "Doc.pdf"}});
  openDownload("55");
  const auto info = task("55");
  // The failure is set on the task and handed to the screen directly, so the test needs no failing
  // transfer.
  info->status = JWDownloadInfo::kStatusFailed;
  downloadScreen->loadDownFailed(info);
  EXPECT_EQ(downloadScreen->titleLabel()->text(), "文档下载失败");
  EXPECT_EQ(tipText(), "下载文档失败");
  // The screen is still on the stack right after the failure, which leaves time to read the
  // message; the pop comes with the full second.
  EXPECT_EQ(navigation->viewControllers().size(), 2u);
  time.advance(1s);
  ui.settle();
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(DocumentOpeningTest, WithoutATaskTheScreenKeepsItsFirstTitle) {
  // No download is stored under 77, so there is no course name to replace the first title.
  openDownload("77");
  EXPECT_EQ(downloadScreen->title(), "做题准备");
  EXPECT_EQ(downloadScreen->titleLabel()->text(), "正在下载文档");
  // Cancelling has to close the screen even when there is no task behind it.
  ASSERT_TRUE(ui.tap(downloadScreen->cancelButton())) << ui.lastFailure();
  ui.settle();
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(DocumentOpeningTest, AFinishedExercisePackOpensItsPreparationFromTheCachedStatus) {
  // Both packs are finished, but only 77 gets a cached status, so 78 shows the refusal.
  store({{"77", JWDownloadInfo::kStatusFinished, "Course A", "Drill", 10, 10, "pack"},
         {"78", JWDownloadInfo::kStatusFinished, "Course A", "Other", 10, 10, "pack"}});
  cacheStatus(10);
  open();
  tapFinished("78_7");
  EXPECT_EQ(tipText(), "下载的资料无法打开");

  tapFinished("77_7");
  const auto prepare = pushedPrepare();
  ASSERT_TRUE(prepare);
  // The title comes from the stored download, while the catalog title and the count of 10 come
  // from the cached status.
  EXPECT_EQ(prepare->answerTitle, "Drill");
  EXPECT_EQ(prepare->catalogTitle, "Chapter");
  EXPECT_EQ(prepare->answerCount, 10);
  // These five values repeat the ids given in cacheStatus, in the same order.
  EXPECT_EQ(prepare->targetId, 8);
  EXPECT_EQ(prepare->courseId, 9);
  EXPECT_EQ(prepare->catalogId, 2);
  EXPECT_EQ(prepare->unitResourceId.integerValue(), 77);
  EXPECT_EQ(prepare->exerciseType.integerValue(), 1);
}

TEST_F(DocumentOpeningTest, AnUnfinishedPackAsksTheServerWhoseZeroCountIsFilledFromTheCachedPaper) {
  cacheStatus(10);
  cachePaper();
  open();
  // A finished row whose task the manager no longer has.
  JWDownloadInfo gone;
  // Only the key is filled in and no download is stored, so the screen cannot find a finished pack
  // and has to ask the server.
  gone.key = "77_7";
  // Replaces the answer cacheStatus set up, so it has to come after that call; otherwise the cache
  // would hold the zero count.
  answer(kStatusPath, R"({"status": 0, "total_count": 0})");
  // cacheStatus has already used this path, so the request is counted from here on.
  const std::size_t before = requestsTo(kStatusPath);
  screen->getAnswerCacheDataAndStudy(gone);
  ASSERT_TRUE(waitFor([&] { return pushedPrepare() != nullptr; }));
  EXPECT_EQ(requestsTo(kStatusPath), before + 1);
  // 3 is the number of question ids in the cached paper. It is neither the server's 0 nor the 10
  // of the earlier status.
  EXPECT_EQ(pushedPrepare()->answerCount, 3);
}

TEST_F(DocumentOpeningTest, AFailedStatusCallIsTold) {
  cacheStatus(10);
  open();
  JWDownloadInfo gone;
  gone.key = "77_7";
  // Set after the status was cached, so only the new call fails. The cached status does not open
  // the preparation in its place.
  answer(kStatusPath, "", 500);
  screen->getAnswerCacheDataAndStudy(gone);
  ASSERT_TRUE(waitFor([&] { return tipText() == "获取用户做题状态失败"; }));
  EXPECT_EQ(navigation->topViewController(), screen);
}

TEST_F(DocumentOpeningTest, PractisingOfflineStartsFromTheCachedPaperOfAFinishedPack) {
  store({{"77", JWDownloadInfo::kStatusFinished, "Course A", "Drill", 10, 10, "pack"}});
  cacheStatus(10);
  cachePaper();
  open();
  tapFinished("77_7");
  ASSERT_TRUE(pushedPrepare());
  // The network goes only after the preparation screen is open, so what follows tests starting the
  // practice and not opening the pack.
  setNetwork(plat::Reachability::Status::NotReachable);
  // Taken just before the practice starts; the same number at the end shows that the paper came
  // from the cache.
  const std::size_t before = server.requestCount();
  // Stands in for the preparation screen's own practise-again message, which starts the answering
  // without a tap.
  plat::NotificationCenter::defaultCenter()->post(
      "PrepareView_msgCenter", plat::Value(),
      plat::Value::dictionary({{"MsgCenter_Key", plat::Value("answerViewRepratice")}}));
  ui.settle();
  const auto answering = std::dynamic_pointer_cast<AnswerViewController>(navigation->topViewController());
  ASSERT_TRUE(answering);
  EXPECT_EQ(answering->questionMode, 4);
  EXPECT_EQ(answering->unitResourceId, 77);
  // The serial id of the paper stored by cachePaper, which ties the opened questions to that
  // cached copy.
  EXPECT_EQ(answering->exam_id, "S-1");
  EXPECT_EQ(server.requestCount(), before);
}

}  // namespace
