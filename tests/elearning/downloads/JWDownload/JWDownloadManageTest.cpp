/*
 * Runs the download manager against a loopback HTTP server and compares four views of the same
 * task: the live object, its stored row, the files on disk and the posted notices. A task is added
 * by key, and waitFor then lets the work proceed until a status is reached. Holding a path keeps
 * its answer back, which pins one task in the running array while the others queue; release lets
 * the answers go. Keys join the caller's id and the signed-in user's id, so "123" becomes "123_7"
 * here.
 */
#include <filesystem>

#include "DownloadFixture.h"
#include "elearning/shell/core/CommonData.h"
#include "platform/ui/AlertView.h"

namespace {

namespace fs = std::filesystem;

// Counts delegate calls, so that they can be compared with the number of posted list-change
// notifications: both are 2 after one add and one finish.
class RecordingChange : public JWDownloadArrChangeDelegate {
 public:
  void downloadArrChange() override { ++changes; }
  int changes = 0;
};

// Logs callbacks as words in order of arrival, so a test can check the first and last event or
// count the failures without timing anything.
class RecordingObserver : public JWDownDelegate {
 public:
  void loadCheckSuccess(const std::shared_ptr<JWDownloadInfo>&) override { events.push_back("check"); }
  void loadDownDowning(const std::shared_ptr<JWDownloadInfo>& info) override {
    events.push_back("downing");
    // The size is copied at the moment of the call because the task object is shared and keeps
    // changing; reading it later would show just the final value.
    sizes.push_back(info->downSize);
  }
  void loadDownFinish(const std::shared_ptr<JWDownloadInfo>&) override { events.push_back("finish"); }
  void loadDownFailed(const std::shared_ptr<JWDownloadInfo>&) override { events.push_back("failed"); }
  std::vector<std::string> events;
  std::vector<std::int64_t> sizes;
};

using JWDownloadManageTest = DownloadTest;

TEST_F(JWDownloadManageTest, AddedVideoIsProbedDownloadedAndFiledAsFinished) {
  const std::string body = bytes(1000);
  addFile("a/lesson.mp4", body);
  auto change = std::make_shared<RecordingChange>();
  // Must be set before the add, because the add itself is one of the two changes expected below.
  manager()->setChangeManage(change);

  ASSERT_TRUE(manager()->addDownloadTask_KeyWithUerId("123", {url("a/lesson.mp4")}, "Course", "Lesson", 1));
  // The task can be looked up as soon as the add returns. Attaching the observer here, before
  // waitFor lets the work proceed, is what makes "check" its first event.
  const auto info = manager()->getDownloadInfo_KeyWithUerId("123");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->key, "123_7");
  auto observer = std::make_shared<RecordingObserver>();
  info->addDelegate(observer);
  info->addDelegate(observer);

  ASSERT_TRUE(waitFor([&] { return info->status == JWDownloadInfo::kStatusFinished; }));
  EXPECT_EQ(info->localPath, finishedPath("123_7_lesson.mp4"));
  EXPECT_EQ(readFile(info->localPath), body);
  EXPECT_EQ(info->fileSize, 1000);
  EXPECT_EQ(info->downSize, 1000);
  EXPECT_EQ(observer->events.front(), "check");
  EXPECT_EQ(observer->events.back(), "finish");
  // A finished task moves from the download list to the finished list and also leaves the running
  // array, so it is filed in one place.
  EXPECT_EQ(manager()->getFinishedList().size(), 1u);
  EXPECT_TRUE(manager()->getDownloadList().empty());
  EXPECT_TRUE(manager()->m_curDownloadArr().empty());
  EXPECT_EQ(storedStatus("123_7"), JWDownloadInfo::kStatusFinished);
  EXPECT_EQ(posted[JWDownloadManage::kArrayChangeNotification], 2);  // added, finished
  EXPECT_EQ(posted[JWDownloadManage::kMsgCenterNotification], 1);
  EXPECT_EQ(posted[JWDownloadManage::kSMsgCenterNotification], 1);
  EXPECT_EQ(lastFinishInfo[JWDownloadManage::kMsgCenterKey].stringValue(), "DownloadFinish");
  EXPECT_EQ(lastFinishInfo[JWDownloadManage::kInfoKey].as<JWDownloadInfo>(), info);
  EXPECT_EQ(change->changes, 2);

  // A finished key is not downloaded again.
  const auto before = server.requestCount();
  // The add returns true for a finished key as well, so its result does not tell a new download
  // from an old one; the unchanged request count does.
  EXPECT_TRUE(manager()->addDownloadTask_KeyWithUerId("123", {url("a/lesson.mp4")}, "Course", "Lesson", 1));
  time.settle();
  EXPECT_TRUE(manager()->m_curDownloadArr().empty());  // a transfer would be listed from its start
  EXPECT_EQ(server.requestCount(), before);
}

TEST_F(JWDownloadManageTest, TransferContinuesTheKeptPartialFile) {
  const std::string body = bytes(1000);
  addFile("a/lesson.mp4", body);
  // The partial file has to be in place before the add. Its name is the key, an underscore and the
  // file name from the address, and that is how the transfer finds the 400 bytes already there.
  writeFile(partialPath("123_7_lesson.mp4"), body.substr(0, 400));
  manager()->addDownloadTask_KeyWithUerId("123", {url("a/lesson.mp4")}, "Course", "Lesson", 1);
  const auto info = manager()->getDownloadInfo_KeyWithUerId("123");
  auto observer = std::make_shared<RecordingObserver>();
  info->addDelegate(observer);
  ASSERT_TRUE(waitFor([&] { return info->status == JWDownloadInfo::kStatusFinished; }))
      << info->status << " " << info->downSize << "/" << info->fileSize;

  const auto requests = server.requests();
  // The probe comes first and the transfer last, so back() is the transfer. Offsets start at zero:
  // with bytes 0 to 399 kept, the first missing one is 400, and 600 more complete the body.
  ASSERT_GE(requests.size(), 2u);
  EXPECT_EQ(requests.back().header("Range"), "bytes=400-");
  EXPECT_EQ(readFile(info->localPath), body);
  // The partial file does not stay behind as a second copy once the finished file is in place.
  EXPECT_FALSE(fs::exists(info->downTempPath));
  EXPECT_EQ(info->fileSize, 1000);
  EXPECT_EQ(info->downSize, 1000);
  // The first notice already counts the kept part.
  ASSERT_FALSE(observer->sizes.empty());
  EXPECT_GT(observer->sizes.front(), 400);
}

TEST_F(JWDownloadManageTest, PauseStopsTheRequestSilentlyAndResumeStartsOver) {
  addFile("a/lesson.mp4", bytes(1000));
  // With the answer held back, the task cannot finish before the pause below reaches it.
  hold("a/lesson.mp4");
  manager()->addDownloadTask_KeyWithUerId("123", {url("a/lesson.mp4")}, "Course", "Lesson", 1);
  const auto info = manager()->getDownloadInfo_KeyWithUerId("123");
  // Pausing before the request has reached the server would test another case, and the count of
  // one request further down could then be zero.
  ASSERT_TRUE(waitFor([&] { return server.requestCount() >= 1; }));
  EXPECT_EQ(info->status, JWDownloadInfo::kStatusDownloading);

  manager()->pauseDownloadTask_KeyWithUerId("123", "");
  EXPECT_EQ(info->status, JWDownloadInfo::kStatusPaused);
  // The running array is already empty and the row already written when the pause returns; nothing
  // has to be pumped in between.
  EXPECT_TRUE(manager()->m_curDownloadArr().empty());
  EXPECT_EQ(storedStatus("123_7"), JWDownloadInfo::kStatusPaused);
  // Counted before the release, so that the wait below ends on the held answer and not on an
  // earlier one.
  const auto answers = answered();
  release();
  // The held answer has gone out to the transfer the pause ended.
  ASSERT_TRUE(waitFor([&] { return answered() > answers; }));
  // Gives a late callback its chance to run. Without the wait and this step, the checks below
  // could pass simply because the answer had not arrived yet.
  time.settle();
  EXPECT_EQ(info->status, JWDownloadInfo::kStatusPaused);
  EXPECT_TRUE(manager()->m_curDownloadArr().empty());
  // The one request is the probe that was held. A task that had carried on after the pause would
  // have asked for the file a second time.
  EXPECT_EQ(requestsFor("a/lesson.mp4"), 1u);

  // Pausing a paused task does nothing; resuming runs it to the end.
  manager()->pauseDownloadTask_KeyWithUerId("123", "");
  EXPECT_TRUE(manager()->resumeDownloadTask_Key("123_7", ""));
  EXPECT_FALSE(manager()->resumeDownloadTask_Key("999_7", ""));
  ASSERT_TRUE(waitFor([&] { return info->status == JWDownloadInfo::kStatusFinished; }));
}

TEST_F(JWDownloadManageTest, WaitingTasksStartWithTheFirstPdfElseTheLastAdded) {
  for (const char* name : {"a/run.mp4", "a/one.mp4", "a/two.mp4", "a/three.mp4"})
    addFile(name, bytes(100));
  addFile("a/doc.pdf", bytes(100), "application/pdf");
  // Each file is held so that no task finishes by itself; the running one then changes only
  // through the pauses below.
  hold("a/run.mp4");
  hold("a/one.mp4");
  hold("a/two.mp4");
  hold("a/three.mp4");
  hold("a/doc.pdf");
  manager()->addDownloadTask_Key("1_7", {url("a/run.mp4")}, "", "", 1);
  manager()->addDownloadTask_Key("2_7", {url("a/one.mp4")}, "", "", 1);
  manager()->addDownloadTask_Key("3_7", {url("a/doc.pdf")}, "", "", 2);
  manager()->addDownloadTask_Key("4_7", {url("a/two.mp4")}, "", "", 1);
  // One task runs at a time, so the first add takes the slot and the three later ones wait.
  for (const char* key : {"2_7", "3_7", "4_7"})
    EXPECT_EQ(manager()->getDownloadInfo_Key(key)->status, JWDownloadInfo::kStatusWaiting) << key;
  // The count covers the running task and the waiting ones: 1 + 3 = 4.
  EXPECT_EQ(manager()->getDownloadingTask(), 4);

  manager()->pauseDownloadTask_Key("1_7", "");
  // Pausing the running task starts the next before the call returns. Waiting are 2_7, 3_7 and
  // 4_7: the pdf 3_7 wins although 4_7 was added later.
  ASSERT_EQ(manager()->m_curDownloadArr().size(), 1u);
  EXPECT_EQ(manager()->m_curDownloadArr().front()->key, "3_7");
  manager()->pauseDownloadTask_Key("3_7", "");
  // No pdf is waiting now, so the choice between 2_7 and 4_7 falls on the one added last.
  ASSERT_EQ(manager()->m_curDownloadArr().size(), 1u);
  EXPECT_EQ(manager()->m_curDownloadArr().front()->key, "4_7");

  // Pausing a waiting task only changes its status.
  manager()->addDownloadTask_Key("5_7", {url("a/three.mp4")}, "", "", 1);
  manager()->pauseDownloadTask_Key("5_7", "");
  EXPECT_EQ(manager()->getDownloadInfo_Key("5_7")->status, JWDownloadInfo::kStatusPaused);
  EXPECT_EQ(manager()->m_curDownloadArr().front()->key, "4_7");
}

TEST_F(JWDownloadManageTest, FailedAttemptsMoveToTheNextAddressThenFailForGood) {
  addFile("b/lesson.mp4", bytes(300));
  addFile("a/doc.pdf", bytes(100), "application/octet-stream");
  // Index 0 has no file. Index 1 has one, served as application/octet-stream, and still counts as
  // a failed attempt. Index 2 delivers.
  manager()->addDownloadTask_Key("1_7", {url("missing/lesson.mp4"), url("a/doc.pdf"), url("b/lesson.mp4")},
                                 "", "", 1);
  const auto info = manager()->getDownloadInfo_Key("1_7");
  auto observer = std::make_shared<RecordingObserver>();
  info->addDelegate(observer);
  ASSERT_TRUE(waitFor([&] { return info->status == JWDownloadInfo::kStatusFinished; }));
  // Observers hear "failed" for each attempt, so two such events come before this task finishes.
  // The event alone does not mean that the task has ended; the status does.
  EXPECT_EQ(std::count(observer->events.begin(), observer->events.end(), "failed"), 2);
  // The file name follows the address in use: after the attempt on doc.pdf it is lesson.mp4 again.
  EXPECT_EQ(info->fileName, "lesson.mp4");
  EXPECT_EQ(info->curUrlIndex, 2);

  // Without a further address the task fails, the list change is posted and the next one runs.
  addFile("c/next.mp4", bytes(50));
  // Held so that 3_7 is still in the running array when it is checked; otherwise it could finish
  // first.
  hold("c/next.mp4");
  manager()->addDownloadTask_Key("2_7", {url("missing/other.mp4")}, "", "", 1);
  const auto failing = manager()->getDownloadInfo_Key("2_7");
  manager()->addDownloadTask_Key("3_7", {url("c/next.mp4")}, "", "", 1);
  ASSERT_TRUE(waitFor([&] { return failing->status == JWDownloadInfo::kStatusFailed; }));
  EXPECT_EQ(storedStatus("2_7"), JWDownloadInfo::kStatusFailed);
  ASSERT_TRUE(waitFor([&] { return manager()->getDownloadInfo_Key("3_7")->status == 1; }));
  EXPECT_EQ(manager()->m_curDownloadArr().front()->key, "3_7");

  // The error reporter heard of each failing folder once.
  release();
  // A report may reach the server after its task has already failed, so the count is polled. Each
  // comparison adds 1 for a match and 0 otherwise.
  ASSERT_TRUE(waitFor([&] {
    std::size_t traces = 0;
    for (const auto& request : server.requests())
      traces += request.path == "/getdns.php";
    return traces >= 2;
  }));
}

TEST_F(JWDownloadManageTest, NoAddressOrAnUnsafeFileNameFailsWithoutWritingOutsideTheFolders) {
  addFile("a/lesson.mp4", bytes(100));
  // An empty address list is accepted by the add and turns into a failed task, so a caller learns
  // of it through the status.
  manager()->addDownloadTask_Key("1_7", {}, "", "", 1);
  const auto empty = manager()->getDownloadInfo_Key("1_7");
  ASSERT_TRUE(waitFor([&] { return empty->status == JWDownloadInfo::kStatusFailed; }));

  // The file name is built from the key, so this one would carry the "../" parts into the path and
  // climb out of the download folder. The task fails with no local path set.
  manager()->addDownloadTask_Key("../../x_7", {url("a/lesson.mp4")}, "", "", 1);
  const auto unsafe = manager()->getDownloadInfo_Key("../../x_7");
  ASSERT_TRUE(waitFor([&] { return unsafe->status == JWDownloadInfo::kStatusFailed; }));
  EXPECT_TRUE(unsafe->localPath.empty());
  EXPECT_FALSE(fs::exists(plat::Sandbox::caches() + "/x_7_lesson.mp4"));
  EXPECT_EQ(requestsFor("a/lesson.mp4"), 1u);  // the probe only
}

TEST_F(JWDownloadManageTest, RedirectsReplaceTheAddressForGoodAndAreBounded) {
  addFile("b/lesson.mp4", bytes(200));
  server.get("/moved/lesson.mp4", [](const LoopbackHttpRequest&, LoopbackHttpResponse& res) {
    res.status = 302;
    res.headers.emplace("Location", "/files/b/lesson.mp4");
  });
  // Each answer points one number further: for "/loop/0.mp4" the group is "0.mp4", stoi stops at
  // the dot and yields 0, and the target is "/loop/1.mp4". No address repeats, so only a limit on
  // the number of redirects ends the chain.
  server.get("/loop/(.*)", [](const LoopbackHttpRequest& req, LoopbackHttpResponse& res) {
    res.status = 302;
    res.headers.emplace("Location", "/loop/" + std::to_string(std::stoi(req.matches[1]) + 1) + ".mp4");
  });
  server.get("/away/lesson.mp4", [](const LoopbackHttpRequest&, LoopbackHttpResponse& res) {
    res.status = 301;
    // A redirect may lead to another web address but not to another scheme such as file.
    res.headers.emplace("Location", "file:///etc/passwd");
  });

  manager()->addDownloadTask_Key("1_7", {server.baseUrl() + "/moved/lesson.mp4"}, "", "", 1);
  const auto moved = manager()->getDownloadInfo_Key("1_7");
  ASSERT_TRUE(waitFor([&] { return moved->status == JWDownloadInfo::kStatusFinished; }));
  // The Location header held just a path, which is resolved against the server's address before it
  // replaces the old one. The row is updated too, so the new address outlasts a restart.
  EXPECT_EQ(moved->urls.front(), url("b/lesson.mp4"));
  EXPECT_NE(JWDownloadRecord::firstWithKey("1_7")->urls.stringValue().find("/files/b/lesson.mp4"),
            std::string::npos);

  manager()->addDownloadTask_Key("2_7", {server.baseUrl() + "/loop/0.mp4"}, "", "", 1);
  const auto loop = manager()->getDownloadInfo_Key("2_7");
  ASSERT_TRUE(waitFor([&] { return loop->status == JWDownloadInfo::kStatusFailed; }));
  std::size_t loops = 0;
  for (const auto& request : server.requests())
    loops += request.method == "GET" && request.path.starts_with("/loop/");
  // The first request plus one for each redirect followed. Requests with another method are left
  // out of the count.
  EXPECT_EQ(loops, 1u + appfw::HttpRequest::kMaxRedirects);

  manager()->addDownloadTask_Key("3_7", {server.baseUrl() + "/away/lesson.mp4"}, "", "", 1);
  const auto away = manager()->getDownloadInfo_Key("3_7");
  ASSERT_TRUE(waitFor([&] { return away->status == JWDownloadInfo::kStatusFailed; }));
  // A refused target does not replace the address, unlike the followed redirect above.
  EXPECT_EQ(away->urls.front(), server.baseUrl() + "/away/lesson.mp4");
}

TEST_F(JWDownloadManageTest, ARestartFindsThePersistedTasks) {
  addFile("a/one.mp4", bytes(100));
  addFile("a/two.mp4", bytes(100));
  manager()->addDownloadTask_Key("1_7", {url("a/one.mp4")}, "Course", "One", 1);
  ASSERT_TRUE(waitFor([&] { return manager()->getDownloadInfo_Key("1_7")->status == 2; }));
  manager()->addDownloadTask_Key("2_7", {url("a/two.mp4")}, "Course", "Two", 1);
  // 2_7 is running, so 3_7 waits here. Pausing 2_7 on the next line stores it as paused and starts
  // 3_7, whose row then says downloading.
  manager()->addDownloadTask_Key("3_7", {url("a/two.mp4")}, "Course", "Three", 1);
  manager()->pauseDownloadTask_Key("2_7", "");
  // Copied as a string because the path is needed after the restarts, when the manager has built
  // new task objects.
  const std::string finished = manager()->getDownloadInfo_Key("1_7")->localPath;

  // Pause-all writes no rows: the stored statuses are the ones saved last.
  manager()->pauseAllDownloadTask();
  EXPECT_EQ(manager()->getDownloadInfo_Key("3_7")->status, JWDownloadInfo::kStatusPaused);
  restart();
  EXPECT_EQ(manager()->getDownloadInfo_Key("1_7")->status, JWDownloadInfo::kStatusFinished);
  EXPECT_EQ(manager()->getDownloadInfo_Key("1_7")->script2, "One");
  EXPECT_EQ(manager()->getDownloadInfo_Key("2_7")->status, JWDownloadInfo::kStatusPaused);
  // The pause-all reached just the object in memory, so the row still says downloading. After a
  // restart this status does not mean that a transfer is running: the running array is empty until
  // someone resumes.
  EXPECT_EQ(manager()->getDownloadInfo_Key("3_7")->status, JWDownloadInfo::kStatusDownloading);
  EXPECT_EQ(manager()->getDownloadInfo_Key("3_7")->urls, std::vector<std::string>{url("a/two.mp4")});
  EXPECT_TRUE(manager()->m_curDownloadArr().empty());

  // A finished file removed while the app was closed comes back as missing, and can be resumed.
  fs::remove(finished);
  restart();
  const auto missing = manager()->getDownloadInfo_Key("1_7");
  // Loading compares a finished row with the disk. The missing file resets the size to 0, puts the
  // task back among the three unfinished ones and is written to the row at once.
  EXPECT_EQ(missing->status, JWDownloadInfo::kStatusFileMissing);
  EXPECT_EQ(missing->downSize, 0);
  EXPECT_EQ(manager()->getDownloadList().size(), 3u);
  EXPECT_EQ(storedStatus("1_7"), JWDownloadInfo::kStatusFileMissing);
  EXPECT_TRUE(manager()->resumeDownloadTask_Key("1_7", ""));
  ASSERT_TRUE(waitFor([&] { return missing->status == JWDownloadInfo::kStatusFinished; }));
  EXPECT_EQ(readFile(finished), bytes(100));
}

TEST_F(JWDownloadManageTest, StoredPathsOfAnEarlierInstallationAreRebased) {
  const std::string caches = plat::Sandbox::caches();
  JWDownloadRecord record;
  record.key = "1_7";
  record.status = 2;
  record.fileSize = 5;
  record.downSize = 5;
  // The folder part belongs to a container that no longer exists. What counts is the piece from
  // the download folder on, "MyDownload/1_7_a.mp4", which is put under the present caches folder.
  record.localPath =
      "/var/mobile/Containers/Data/Application/OLD-ID/deeper/Library/Caches/MyDownload/1_7_a.mp4";
  record.urls = "[]";
  ASSERT_TRUE(record.save());
  // The file has to exist under the present folder, or the finished row would be loaded as
  // missing.
  writeFile(caches + "/MyDownload/1_7_a.mp4", "12345");
  JWDownloadRecord empty;
  empty.key = "2_7";
  empty.status = 0;
  empty.localPath = "";
  ASSERT_TRUE(empty.save());

  // Both rows are saved before this test first asks for the manager, so that it finds them when it
  // loads the stored tasks.
  EXPECT_EQ(manager()->getDownloadInfo_Key("1_7")->localPath, caches + "/MyDownload/1_7_a.mp4");
  EXPECT_EQ(manager()->getDownloadInfo_Key("1_7")->status, JWDownloadInfo::kStatusFinished);
  EXPECT_EQ(manager()->getDownloadInfo_Key("2_7")->localPath, "");
  // Without a download folder in it, the path keeps what lies below the caches depth.
  const auto depth = std::count(caches.begin(), caches.end(), '/');
  std::string old = "";
  // Builds a path as deep as the caches folder. With caches at "/t/Library/Caches" the depth is 3
  // and the prefix "/o/o/o", so "/x/y.mp4" is what lies below and gets kept.
  for (long i = 0; i < depth; ++i)
    old += "/o";
  EXPECT_EQ(JWDownloadInfo::resetlocalPath(old + "/x/y.mp4"), caches + "/x/y.mp4");
  EXPECT_EQ(JWDownloadInfo::resetlocalPath(old), "");
}

TEST_F(JWDownloadManageTest, PerUserListsOnlyHoldTheSignedInUsersTasks) {
  addFile("a/x.mp4", bytes(10));
  hold("a/x.mp4");
  // With user 7 signed in, "123_70" must not pass for a match on its first digit. "a_b_7" is left
  // out as well, although it ends in "_7", because its id part holds an underscore of its own.
  for (const char* key : {"123_7", "123_70", "a_b_7", "9_7"})
    manager()->addDownloadTask_Key(key, {url("a/x.mp4")}, "", "", 1);
  std::vector<std::string> keys;
  for (const auto& task : manager()->getDownloadList())
    keys.push_back(task->key);
  EXPECT_EQ(keys, (std::vector<std::string>{"123_7", "9_7"}));
  EXPECT_EQ(manager()->getDownloadInfo_KeyWithUerId("123")->key, "123_7");

  // The lists follow the user signed in at the time of the call: for 70 the same tasks shrink to
  // "123_70". With nobody signed in, new keys end in 0.
  signInAs(70);
  EXPECT_EQ(manager()->getDownloadList().size(), 1u);
  UCManager::setCurrentUser(nullptr);
  EXPECT_EQ(JWDownloadManage::keyWithUserId("5"), "5_0");
}

TEST_F(JWDownloadManageTest, DeletingARunningTaskStartsTheNextAndRemovesFilesAndRow) {
  addFile("a/run.mp4", bytes(10));
  addFile("a/next.mp4", bytes(10));
  hold("a/run.mp4");
  manager()->addDownloadTask_Key("1_7", {url("a/run.mp4")}, "", "", 1);
  manager()->addDownloadTask_Key("2_7", {url("a/next.mp4")}, "", "", 1);
  const auto running = manager()->getDownloadInfo_Key("1_7");
  // The held answer has delivered no data, so the partial file is made by hand to give the
  // deletion something to remove.
  running->downTempPath = partialPath("1_7_run.mp4");
  writeFile(running->downTempPath, "part");
  // The two adds have posted changes already, so the deletion is measured from here and must add
  // exactly one.
  const int changes = posted[JWDownloadManage::kArrayChangeNotification];

  EXPECT_TRUE(manager()->deleteDownloadTask_Key("1_7"));
  EXPECT_FALSE(manager()->getDownloadInfo_Key("1_7"));
  EXPECT_FALSE(JWDownloadRecord::firstWithKey("1_7"));
  // The test's own shared pointer keeps the task object alive after the manager has dropped it, so
  // its path can still be read.
  EXPECT_FALSE(fs::exists(running->downTempPath));
  EXPECT_EQ(posted[JWDownloadManage::kArrayChangeNotification], changes + 1);
  ASSERT_TRUE(waitFor([&] { return manager()->getDownloadInfo_Key("2_7")->status == 2; }));

  // A finished task's file goes with it; a path outside the download folders is left alone.
  const auto done = manager()->getDownloadInfo_Key("2_7");
  const std::string outside = plat::Sandbox::documents() + "/keep.txt";
  writeFile(outside, "mine");
  const std::string finishedFile = done->localPath;
  // The temporary path now points outside the download folders. The deletion still succeeds and
  // removes the finished file, but skips this one.
  done->downTempPath = outside;
  EXPECT_TRUE(manager()->deleteDownloadTask_Key("2_7"));
  EXPECT_FALSE(fs::exists(finishedFile));
  EXPECT_TRUE(fs::exists(outside));
  EXPECT_TRUE(manager()->getFinishedList().empty());
}

TEST_F(JWDownloadManageTest, LowSpaceOrAForbiddenMobileNetworkPausesEverything) {
  struct Case {
    std::int64_t freeBytes;
    plat::Reachability::Status network;
    bool allNetworks;
    bool pauses;
    bool alert;
  };
  // The limit is 104857600 bytes, which is 100 * 1024 * 1024: exactly that much is enough, one
  // byte less pauses and shows an alert. A mobile network pauses without an alert, and only while
  // downloads on all networks are not allowed.
  const Case cases[] = {
      {104857599, plat::Reachability::Status::ReachableViaWiFi, false, true, true},
      {104857600, plat::Reachability::Status::ReachableViaWiFi, false, false, false},
      {104857600, plat::Reachability::Status::ReachableViaWWAN, false, true, false},
      {104857600, plat::Reachability::Status::ReachableViaWWAN, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.freeBytes);
    JWDownloadManage::setFreeDiskSpaceSource([&] { return c.freeBytes; });
    plat::Reachability::shared()->setStatus(c.network);
    CommonData::sharedInstance()->setIsDownloadInAllNetwork(c.allNetworks);
    // The window keeps its alerts from case to case, so a new one shows only as growth over this
    // count.
    const std::size_t alertsBefore = window->shownAlerts().size();
    manager()->addDownloadTask_Key("q_7", {url("none/q.mp4")}, "", "", 1);
    const auto waiting = manager()->getDownloadInfo_Key("q_7");
    // The status is reset by hand and the progress callback called directly, so a pause seen below
    // comes from that call and needs no transfer.
    waiting->status = JWDownloadInfo::kStatusWaiting;
    manager()->loadDownDowning(waiting);
    EXPECT_EQ(waiting->status == JWDownloadInfo::kStatusPaused, c.pauses);
    EXPECT_EQ(window->shownAlerts().size() > alertsBefore, c.alert);
    if (c.alert) {
      EXPECT_EQ(window->shownAlerts().back()->message(), "存储空间不足");
    }
    // The next case uses the same key and must start with a new task.
    EXPECT_TRUE(manager()->deleteDownloadTask_Key("q_7"));
  }
}

}  // namespace

TEST_F(JWDownloadManageTest, RemovalsStayInTheDownloadFoldersThroughLinks) {
  const std::string finished = JWDownloadInfo::finishedFolder();
  const std::string victim = plat::Sandbox::documents() + "/victim.txt";
  writeFile(victim, "mine");
  fs::create_directories(finished);
  // Paths through this link begin with the download folder as text but lead out of it, so
  // comparing prefixes would not be enough to protect the victim.
  fs::create_directory_symlink(plat::Sandbox::documents(), finished + "/docs");
  fs::create_symlink(victim, finished + "/victim.lnk");
  fs::create_directory_symlink(plat::Sandbox::documents(), plat::Sandbox::caches() + "/docs.lnk");
  // The folder part of a path is judged by where it really leads, through links and "..", while a
  // link in last place is treated as an entry of its own folder.
  const struct {
    std::string path;
    bool removed;
  } cases[] = {
      {finished + "/docs/victim.txt", false},
      {finished + "/../../../Documents/victim.txt", false},
      {plat::Sandbox::caches() + "/docs.lnk/victim.txt", false},
      {finished + "/victim.lnk", true},  // the link goes, what it points at stays
      {finished + "/own.mp4", true},
  };
  writeFile(finished + "/own.mp4", "video");
  for (const auto& c : cases) {
    auto info = std::make_shared<JWDownloadInfo>();
    info->key = "9_7";
    info->localPath = c.path;
    // The result is true even when the file was left alone, so it does not tell whether the file
    // is gone.
    EXPECT_TRUE(info->deleteFilesAndRecord());
    // symlink_status looks at the link itself. A plain exists would follow it and report on the
    // victim instead.
    EXPECT_EQ(!fs::exists(fs::symlink_status(c.path)), c.removed) << c.path;
    EXPECT_TRUE(fs::exists(victim)) << c.path;
  }
}
