/*
 * Opens the chat's file page in a test window and checks rows, taps, downloads, deletion, previews
 * and drawing by what the page shows. Server replies are queued before open(), which pushes the
 * page and normally waits for its first refresh; after each tap the test lets the pending work run
 * out before it reads labels, analytics or the presented controller. Downloads do not finish by
 * themselves: the held service records each operation and the test completes it by hand, which
 * keeps the downloading and paused states in view. A file written under its MD5 name before the
 * page opens makes its row start as downloaded.
 */
#include <sys/stat.h>

#include <cmath>
#include <numbers>

#include "im/ui/chatsettings/ChatSettingsTestSupport.h"
#include "im/ui/chatsettings/IMContactFileCell.h"
#include "im/ui/chatsettings/IMContactFileViewController.h"
#include "im/ui/shell/IMFileTypeIconHelper.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/webimage/WebImageManager.h"
#include "uikit/QYVHexColors.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVPullToRefresh.h"

namespace {

class IMContactFileViewControllerTest : public ChatSettingsTest {
 protected:
  // The transmission manager is shared by the whole process, so it is reset before this test's
  // service and user are put in. The analytics listener is registered before any page exists and
  // therefore hears its first event.
  void SetUp() override {
    ChatSettingsTest::SetUp();
    CommonFileTransmissionManager::resetSharedInstance();
    ICommonFileContentService::setShared(downloads);
    CommonFileTransmissionManager::sharedInstance().setCurrentUserId(kMe);
    start();
    manager()->registerEvent("wendel_data_analytics_event", "t.listener", "wendel_data_analytics_event",
                             true);
    showSource();
  }
  // The page goes first, while what it runs on still stands. The shared service pointer is cleared
  // last, so this test's downloads do not reach the next one.
  void TearDown() override {
    page.reset();
    ChatSettingsTest::TearDown();
    ICommonFileContentService::setShared(nullptr);
  }

  // Opens the page and waits for its first list.
  void open(bool wait = true) {
    // With wait false this returns while the first refresh may still be running, which a test that
    // holds the session fetch needs: waiting there could not end.
    page = IMContactFileViewController::create();
    page->conversationId = kConv;
    page->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(page, false);
    ui->settle();
    if (wait) {
      ASSERT_TRUE(
          support::runMainUntil(support::Pump::Settle, [&] { return !page->viewModel()->isRefreshing(); }));
    }
    ui->settle();
  }
  // Null when the table has no cell of this type for the row, so callers check it before use.
  std::shared_ptr<IMContactFileCell> cell(long row) {
    return std::dynamic_pointer_cast<IMContactFileCell>(page->tableView()->cellForRow({0, row}));
  }
  // Reads the current list on each call, so after a reload or a deletion an index may mean another
  // file. An index outside the list throws.
  IMContactFileCellViewModelPtr row(long index) {
    return page->viewModel()->cellModelList().at(static_cast<std::size_t>(index));
  }
  // Reports why the tap failed and returns false, so the caller can stop its own test with
  // ASSERT_TRUE.
  bool tapRow(long index) {
    const bool tapped = ui->selectRow(page->tableView(), 0, index);
    if (!tapped) ADD_FAILURE() << ui->lastFailure();
    return tapped;
  }
  // The file page's recorded actions in the order received, from the start of the test; events
  // with another operate_name are left out.
  std::vector<std::string> analytics() {
    std::vector<std::string> params;
    for (const auto& event : EventListener::received("wendel_data_analytics_event"))
      if (event.param["operate_name"].stringValue() == "IM_talk_set_file")
        params.push_back(event.param["operate_param"].stringValue());
    return params;
  }
  // Null both when nothing is presented and when something other than a previewer is.
  std::shared_ptr<plat::PreviewController> previewer() const {
    return std::dynamic_pointer_cast<plat::PreviewController>(page->presentedViewController());
  }
  // A held download does not count as work left to run, so this returns while a row is still
  // downloading.
  void settleAll() { EXPECT_TRUE(support::runMainUntil(support::Pump::Settle, support::nothingLeftToRun)); }

  std::shared_ptr<HeldDownloads> downloads = std::make_shared<HeldDownloads>();
  std::shared_ptr<IMContactFileViewController> page;
};

TEST_F(IMContactFileViewControllerTest, ATapDownloadsAnotherPausesAndADownloadedFileOpens) {
  const std::string md5 = "a2fa6e889729f2fd3ede5f13a4902f6f";  // of "the notes"
  answerList({entry("d1", "notes.txt", 100, md5)});
  open();
  EXPECT_EQ(page->navigationItem().title(), "IMContactFileViewController_Title");
  ASSERT_EQ(page->tableView()->numberOfRows(0), 1);
  auto shown = cell(0);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->nameLable->text(), "notes.txt");
  EXPECT_EQ(shown->downLalbe->text(), "FileMessageCell_UnDownload");
  EXPECT_EQ(shown->downImageView->image().name(), "state_undown.png");
  EXPECT_TRUE(shown->downloadingView->isHidden());

  int reloads = 0;
  auto counter = std::make_shared<int>(0);
  // counter merely gives the observer an identity that removeObserver can name later; the counting
  // happens in reloads.
  page->viewModel()->addObserver(counter, "cellModelList", plat::kObserveNew,
                                 [&](const plat::KeyValueChange&) { ++reloads; });

  ASSERT_TRUE(tapRow(0));
  settleAll();
  EXPECT_EQ(analytics(), std::vector<std::string>{"下载文件"});
  ASSERT_EQ(downloads->operations.size(), 1u);
  EXPECT_EQ(downloads->operations[0]->target, folder() + "/" + md5 + ".txt");
  EXPECT_EQ(row(0)->downloadState(), IMContactFileDownloadStateDownloading);
  EXPECT_EQ(shown->downLalbe->text(), "GroupShareModel_loading");
  EXPECT_FALSE(shown->downloadingView->isHidden());
  EXPECT_TRUE(shown->downImageView->isHidden());

  // Progress moves the ring of the same row without a new list.
  downloads->step(50, 100);
  // 50 of 100 bytes puts the ring at 0.5.
  settleAll();
  EXPECT_DOUBLE_EQ(shown->progressView->progress(), 0.5);
  // As the list was not replaced, shown is still the cell of this row, and the checks below go on
  // using it.
  EXPECT_EQ(reloads, 0);

  ASSERT_TRUE(tapRow(0));
  settleAll();
  EXPECT_EQ(row(0)->downloadState(), IMContactFileDownloadStatePaused);
  EXPECT_EQ(shown->downLalbe->text(), "IMContactFileViewController_File_Pausing");
  EXPECT_FALSE(shown->downloadingView->isHidden());
  // A pause keeps the ring visible at the progress reached and does not set it back to zero.
  EXPECT_DOUBLE_EQ(shown->progressView->progress(), 0.5);

  // The next tap downloads again; the finished file opens.
  ASSERT_TRUE(tapRow(0));
  settleAll();
  // Going on after a pause creates a second operation; the first one is not reused.
  ASSERT_EQ(downloads->operations.size(), 2u);
  EXPECT_EQ(row(0)->downloadState(), IMContactFileDownloadStateDownloading);
  // The end is played by hand: the bytes are put at the target, executing is cleared, and then
  // completion reports success. The row's state follows through the main loop, hence the wait.
  writeFile(downloads->operations[1]->target, "the notes");
  downloads->operations[1]->executing = false;
  downloads->operations[1]->completion(true, plat::Error());
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
    return row(0)->downloadState() == IMContactFileDownloadStateDownloaded;
  }));
  EXPECT_EQ(row(0)->downloadState(), IMContactFileDownloadStateDownloaded);
  EXPECT_EQ(shown->downImageView->image().name(), "state_downloaded.png");
  ASSERT_TRUE(tapRow(0));
  settleAll();
  ASSERT_TRUE(previewer());
  EXPECT_EQ(previewer()->shownContent(), "the notes");
  // Four taps give three entries, because the pause is not recorded.
  EXPECT_EQ(analytics(), (std::vector<std::string>{"下载文件", "下载文件", "打开文件"}));
  // The observer refers to a local variable, while the page lives on until TearDown, so it has to
  // be removed before the test returns.
  page->viewModel()->removeObserver(counter.get());
}

TEST_F(IMContactFileViewControllerTest, AFailedDownloadLooksNotDownloadedAndATapTriesAgain) {
  // Without retries the one failed operation is final, and the second operation counted at the end
  // can be put down to the tap.
  CommonFileTransmissionManager::sharedInstance().setMaxDownloadRetryTimes(0);
  answerList({entry("d1", "notes.txt", 100)});
  open();
  ASSERT_TRUE(tapRow(0));
  settleAll();
  ASSERT_EQ(downloads->operations.size(), 1u);
  downloads->operations[0]->executing = false;
  downloads->operations[0]->completion(false, plat::makeURLError(plat::kURLErrorTimedOut, "x", "timed out"));
  ASSERT_TRUE(support::runMainUntil(
      support::Pump::Settle, [&] { return row(0)->downloadState() == IMContactFileDownloadStateFailed; }));
  const auto shown = cell(0);
  EXPECT_EQ(shown->downLalbe->text(), "IMContactFileViewController_File_DownloadFailed");
  // The picture is the same as for a file not downloaded yet; the label is what tells a failure
  // apart.
  EXPECT_EQ(shown->downImageView->image().name(), "state_undown.png");
  EXPECT_TRUE(shown->downloadingView->isHidden());
  ASSERT_TRUE(tapRow(0));
  settleAll();
  EXPECT_EQ(downloads->operations.size(), 2u);
  EXPECT_EQ(row(0)->downloadState(), IMContactFileDownloadStateDownloading);
}

TEST_F(IMContactFileViewControllerTest, AConversationWithoutAFolderShowsTheEmptyViewWithoutAToast) {
  // A missing folder counts as a chat without files, not as a failure, so the empty view appears
  // and no message does.
  answerListError("CS/DENTRY_NOT_FOUND", 404);
  open();
  EXPECT_FALSE(page->emptyView()->isHidden());
  EXPECT_EQ(page->emptyView()->imageView->image().name(), "general_not_icon_elearning");
  EXPECT_EQ(page->emptyView()->lbTitle->text(), "IMContactFileViewController_Empty_List");
  EXPECT_TRUE(hudTexts(page->view()).empty());

  // Any other failure is shown and keeps the rows.
  listAnswers.clear();
  answerListError("CS/SESSION_FORBIDDEN");
  ASSERT_TRUE(page->viewModel()->refresh());
  ASSERT_TRUE(
      support::runMainUntil(support::Pump::Settle, [&] { return !page->viewModel()->isRefreshing(); }));
  // There was no message before this refresh, so the single text belongs to the second error.
  EXPECT_EQ(hudTexts(page->view()).size(), 1u);
}

// A list that never loaded is no empty chat: it says it could not load, and the network's
// return asks again and lists the chat's file.
TEST_F(IMContactFileViewControllerTest, AListThatCouldNotLoadSaysSoAndLoadsWhenTheNetworkReturns) {
  const auto reachability = plat::Reachability::shared();
  reachability->startMonitoring();
  // Set before the page opens, so that the later switch to WiFi is a change of status the page can
  // react to.
  reachability->setStatus(plat::Reachability::Status::NotReachable);
  answerListError("CS/SERVER_UNAVAILABLE", 503);
  open();
  // The empty view and the failure view exclude each other here: one says there are no files, the
  // other that it is not known.
  EXPECT_TRUE(page->emptyView()->isHidden());
  const auto failure = QYVLoadFailureView::shownIn(*page->tableView());
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->messageLabel()->text(), "IMContactFileViewController_files_not_loaded");

  // The reply is swapped before the status changes, because that change alone starts the next
  // load; the test calls no refresh.
  listAnswers.clear();
  answerList({entry("d1", "a.txt", 1)});
  reachability->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  ASSERT_TRUE(
      support::runMainUntil(support::Pump::Settle, [&] { return page->tableView()->numberOfRows(0) == 1; }));
  EXPECT_FALSE(QYVLoadFailureView::shownIn(*page->tableView()));
  EXPECT_TRUE(page->emptyView()->isHidden());
  EXPECT_EQ(row(0)->name(), "a.txt");
}

TEST_F(IMContactFileViewControllerTest, PullingDuringARefreshStartsNothing) {
  answerList({entry("d1", "a.txt", 1)});
  // Holding the session fetch keeps the first refresh open, so the pull below meets one still in
  // progress.
  holdSessions();
  open(false);
  EXPECT_TRUE(page->viewModel()->isRefreshing());
  ASSERT_TRUE(PullToRefresh::refreshControl(*page->tableView()));
  QYV_beginRefreshing(*page->tableView());
  // Only the main queue: the session request is held on a background queue.
  ASSERT_TRUE(support::runMainUntil(support::Pump::MainQueue, support::mainQueueIdle));
  // Released after the main queue has gone idle, so the pull had its chance to start something. A
  // second refresh would show as a second session fetch or list request.
  releaseSessions();
  ASSERT_TRUE(
      support::runMainUntil(support::Pump::Settle, [&] { return !page->viewModel()->isRefreshing(); }));
  EXPECT_EQ(sessions().size(), 1u);
  EXPECT_EQ(requestCount("GET", "/v0.1/dentries"), 1u);
  EXPECT_EQ(page->tableView()->numberOfRows(0), 1);
}

TEST_F(IMContactFileViewControllerTest, OnlyTheOwnerDeletesAFile) {
  // The second entry belongs to user 7 and not to the current user, so its row must refuse the
  // deletion.
  answerList({entry("mine", "mine.txt", 1), entry("theirs", "theirs.txt", 1, kMd5B, 7)});
  deleteAnswers = {{200, "{}"}};
  open();
  page->commitEditingStyle(*page->tableView(), plat::TableViewCell::EditingStyle::Delete, {0, 1});
  settleAll();
  EXPECT_EQ(hudTexts(page->view()),
            std::vector<std::string>{"IMContactFileViewController_DeleteOthersFileError"});
  // The refusal comes from the page itself: a message appears, no DELETE is counted and both rows
  // stay.
  EXPECT_EQ(requestCount("DELETE", "/v0.1/dentries"), 0u);
  EXPECT_EQ(page->tableView()->numberOfRows(0), 2);

  page->commitEditingStyle(*page->tableView(), plat::TableViewCell::EditingStyle::Delete, {0, 0});
  ASSERT_TRUE(
      support::runMainUntil(support::Pump::Settle, [&] { return page->tableView()->numberOfRows(0) == 1; }));
  EXPECT_EQ(requestCount("DELETE", "/v0.1/dentries/mine"), 1u);
  // The row went after the service had accepted the deletion, and the other file moved up to index
  // 0.
  EXPECT_EQ(row(0)->dentryId, "theirs");
  EXPECT_FALSE(page->viewModel()->isDeleting());
}

TEST_F(IMContactFileViewControllerTest, ZipOpensTheOpenInMenuAndAnUpperCaseZipThePreviewer) {
  // The choice depends on the exact case of the extension: "zip" leads to the menu and "ZIP" to
  // the previewer. The stored file names keep that case as well.
  answerList({entry("z1", "archive.zip", 1), entry("z2", "archive.ZIP", 1, kMd5B)});
  writeFile(folder() + "/" + kMd5A + ".zip", "lower");
  writeFile(folder() + "/" + kMd5B + ".ZIP", "upper");
  open();
  ASSERT_EQ(row(0)->downloadState(), IMContactFileDownloadStateDownloaded);
  ASSERT_TRUE(tapRow(0));
  settleAll();
  ASSERT_TRUE(page->document());
  EXPECT_TRUE(page->document()->isMenuShown());
  EXPECT_EQ(readFile(page->document()->path()), "lower");
  EXPECT_FALSE(previewer());

  ASSERT_TRUE(tapRow(1));
  settleAll();
  ASSERT_TRUE(previewer());
  EXPECT_EQ(previewer()->shownContent(), "upper");

  // An archive that is a FIFO is offered to no app: the previewer says it cannot be previewed.
  page->dismissViewController(false);
  settleAll();
  const std::string lower = folder() + "/" + kMd5A + ".zip";
  // The FIFO takes the place of the archive under the same path after the list was loaded, so the
  // row still looks downloaded and the file's type has to be checked at the tap.
  std::filesystem::remove(lower);
  ASSERT_EQ(::mkfifo(lower.c_str(), 0600), 0);
  // The first tap already offered a path, so the counts before and after this tap are compared.
  const auto offered = plat::DocumentInteractionController::presentedPaths().size();
  ASSERT_TRUE(tapRow(0));
  settleAll();
  EXPECT_EQ(plat::DocumentInteractionController::presentedPaths().size(), offered);
  ASSERT_TRUE(previewer());
  EXPECT_EQ(previewer()->shownKind(), plat::PreviewController::Kind::Unsupported);
  // Opening a FIFO for reading normally blocks until a writer comes, so it matters that no content
  // was read.
  EXPECT_FALSE(previewer()->shownContent());
}

TEST_F(IMContactFileViewControllerTest, EachOpenShowsItsOwnFileAndTheCopyGoesWithThePreviewer) {
  // Two files of one name; a copy kept by an earlier open must never be what shows.
  answerList({entry("a", "same.txt", 1), entry("b", "same.txt", 1, kMd5B)});
  writeFile(folder() + "/" + kMd5A + ".txt", "first");
  writeFile(folder() + "/" + kMd5B + ".txt", "second");
  open();
  ASSERT_TRUE(tapRow(0));
  settleAll();
  ASSERT_TRUE(previewer());
  EXPECT_EQ(previewer()->shownContent(), "first");
  // The previewer shows a copy and not the stored file. Its path is taken before the dismissal,
  // which removes the copy and empties currentPreviewItem().
  const std::string copy = page->viewModel()->currentPreviewItem();
  EXPECT_TRUE(std::filesystem::exists(copy));
  page->dismissViewController(false);
  settleAll();
  EXPECT_FALSE(std::filesystem::exists(copy));
  EXPECT_EQ(page->viewModel()->currentPreviewItem(), "");

  ASSERT_TRUE(tapRow(1));
  settleAll();
  ASSERT_TRUE(previewer());
  EXPECT_EQ(previewer()->shownContent(), "second");

  // A file gone from the device opens nothing.
  page->dismissViewController(false);
  settleAll();
  // Removed behind the page's back: the list was not loaded again, so the tap itself has to notice
  // that the file is gone.
  std::filesystem::remove(folder() + "/" + kMd5A + ".txt");
  ASSERT_TRUE(tapRow(0));
  settleAll();
  EXPECT_FALSE(previewer());
}

TEST_F(IMContactFileViewControllerTest, BackRecordsTheActionAndLeavesThePage) {
  // Registered before the page opens; otherwise the begin entry would be missed.
  manager()->registerEvent("wendel_data_analytics_page_log", "t.listener", "wendel_data_analytics_page_log",
                           true);
  // A folder that exists but holds nothing gives the same empty view as a missing folder.
  answerList({});
  open();
  EXPECT_FALSE(page->emptyView()->isHidden());
  ASSERT_TRUE(ui->tap(page->navigationItem().leftBarButtonItem())) << ui->lastFailure();
  ui->settle();
  EXPECT_EQ(analytics(), std::vector<std::string>{"返回"});
  EXPECT_EQ(stackClasses(), (std::vector<std::string>{"home", "source"}));
  std::vector<std::string> pageLogs;
  for (const auto& event : EventListener::received("wendel_data_analytics_page_log"))
    pageLogs.push_back(event.param["operate_name"].stringValue() + " " +
                       event.param["operate_param"]["page_name"].stringValue());
  // The exact list shows one begin and one end for the visit, in that order.
  EXPECT_EQ(pageLogs, (std::vector<std::string>{"begin_log_page_view IMContactFileViewController",
                                                "end_log_page_view IMContactFileViewController"}));
}

// What a drawing asked for.
class RecordingContext : public plat::GraphicsContext {
 public:
  // The arguments of one arc call, with the angles in radians.
  struct Arc {
    plat::Point center;
    double radius, start, end;
    bool clockwise;
  };
  void arc(plat::Point center, double radius, double start, double end, bool clockwise) override {
    arcs.push_back({center, radius, start, end, clockwise});
  }
  // The setters keep the last value, while arcs and strokes add up, so a drawing that adds a
  // second arc or strokes twice is noticed.
  void setStrokeColor(const plat::Color& color) override { stroke = color; }
  void setLineWidth(double width) override { lineWidth = width; }
  void setLineCap(plat::LineCap cap) override { this->cap = cap; }
  void strokePath() override { ++strokes; }
  std::vector<Arc> arcs;
  plat::Color stroke;
  // Width and cap start at values the ring does not use, so a drawing that leaves them unset fails
  // the checks.
  double lineWidth = 0;
  plat::LineCap cap = plat::LineCap::Butt;
  int strokes = 0;
};

TEST_F(IMContactFileViewControllerTest, TheRingRunsClockwiseFromTwelveOverTheProgress) {
  auto cell = IMContactFileCell::create(IMContactFileCell::identifier());
  EXPECT_EQ(cell->progressView->frame(), (plat::Rect{3, 3, 26, 26}));
  // The end angle is -pi/2 + 2 * pi * progress + 0.05. Progress 0.5 gives pi/2 + 0.05, and
  // progress 0 still leaves a short arc of 0.05 to see.
  for (const auto& [progress, end] : std::vector<std::pair<double, double>>{
           {0.0, -std::numbers::pi / 2 + 0.05}, {0.5, std::numbers::pi / 2 + 0.05}}) {
    // A new context for each pass, so the count of one arc holds for the second progress too. The
    // scope makes it the target of drawRect.
    RecordingContext context;
    plat::GraphicsContext::Scope scope(context);
    cell->progressView->setProgress(progress);
    cell->progressView->drawRect({0, 0, 26, 26});
    ASSERT_EQ(context.arcs.size(), 1u);
    EXPECT_NEAR(context.arcs[0].start, -std::numbers::pi / 2, 1e-9);
    EXPECT_NEAR(context.arcs[0].end, end, 1e-9);
    // (26 - 3) / 2 = 11.5: half the line width lies outside the radius, and 11.5 + 1.5 = 13 just
    // reaches the edge of the bounds.
    EXPECT_DOUBLE_EQ(context.arcs[0].radius, 11.5);
    EXPECT_EQ(context.arcs[0].center, (plat::Point{13, 13}));
    EXPECT_TRUE(context.arcs[0].clockwise);
    EXPECT_EQ(context.stroke.hexString(), qyv_colorWithHexString("4e63ff")->hexString());
    EXPECT_EQ(context.lineWidth, 3);
    EXPECT_EQ(context.cap, plat::LineCap::Round);
    EXPECT_EQ(context.strokes, 1);
  }
}

TEST_F(IMContactFileViewControllerTest, PicturesLoadAThumbnailAndAReusedRowCancelsTheLoad) {
  // 4 x 4 pixels at 4 bytes each make the 64 bytes. The width of 4 later identifies the loaded
  // picture.
  const plat::Image image = plat::Image::fromPixels(4, 4, plat::Data(64, 200));
  const plat::Data png = image.encodePNG();
  // The upper-case extension still counts as a picture, unlike the zip rule for taps, which tells
  // the cases apart.
  cs.addFile(FakeContentService::makeFile("p1", "/x", "photo.JPG", std::string(png.begin(), png.end())));
  auto picture = std::make_shared<IMContactFileCellViewModel>();
  picture->dentryId = "p1";
  picture->size = png.size();
  picture->setName("photo.JPG");
  auto document = std::make_shared<IMContactFileCellViewModel>();
  document->dentryId = "d1";
  document->setName("report.pdf");

  auto cell = IMContactFileCell::create(IMContactFileCell::identifier());
  cell->setViewModel(picture);
  // Read before the loop runs, so this is the icon shown while loading, and a change of name means
  // that the thumbnail has arrived.
  const std::string placeholder = cell->typeImageView->image().name();
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle,
                                    [&] { return cell->typeImageView->image().name() != placeholder; }));
  EXPECT_EQ(cell->typeImageView->image().width(), 4);
  const auto loads = requestCount("GET", "/v0.1/download");
  EXPECT_EQ(loads, 1u);

  // Reused for a document before a new load of the picture answers: the document's icon stays.
  plat::WebImageManager::reset();
  // Nothing pumps the loop between these two calls, so the picture's load cannot deliver to the
  // cell before the document takes it over.
  cell->setViewModel(picture);
  cell->setViewModel(document);
  const std::string documentIcon = IMFileTypeIconHelper::getNormalFileTypeIconForExt("pdf").name();
  EXPECT_EQ(cell->typeImageView->image().name(), documentIcon);
  settleAll();
  // Checked again once all work has run out: a late answer for the picture would have replaced the
  // icon by now.
  EXPECT_EQ(cell->typeImageView->image().name(), documentIcon);
  EXPECT_EQ(cell->nameLable->text(), "report.pdf");
}

}  // namespace
