/*
 * Runs the report centre against a loopback server that plays three parts: the DNS-trace service,
 * the media host and the log endpoint that takes the reports. One problem leads to two reports,
 * one from the DNS trace and one from a look at the media address's headers, and each is written
 * to a folder in the sandbox. Posting is asynchronous, so tests wait with waitForPosts for what
 * must arrive and use drain before claiming that nothing more will. The posts are collected under
 * a mutex and read back as copies.
 */
#include "elearning/video/errors/VideoErrReportCenter.h"

#include <sys/stat.h>

#include <filesystem>
#include <mutex>

#include "elearning/shell/core/ElearningCoreFixture.h"
#include "platform/app/Device.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/Sandbox.h"
#include "platform/net/URLSession.h"
#include "platform/notify/Reachability.h"

namespace {

class VideoErrReportCenterTest : public ElearningCoreTest {
 protected:
  VideoErrReportCenterTest() {
    serveFromLoopback();
    // Reports carry the kind of network, checked below as "wifi", so monitoring is started before
    // the first report is made.
    plat::Reachability::shared()->startMonitoring();
    // Sends the DNS trace to the loopback server instead of the default trace domain.
    VideoErrReportCenter::setDnsTraceAddressFormat(server.baseUrl() + "/getdns.php");
    server.get("/getdns.php", [](const LoopbackHttpRequest&, LoopbackHttpResponse& res) {
      res.body = R"({"ip": "10.1.2.3", "dns": "10.9.9.9"})";
      res.contentType = "application/json";
    });
    server.get("/media/.*", [](const LoopbackHttpRequest&, LoopbackHttpResponse& res) {
      // One header that must stay out of the report and one that must appear in it; the first test
      // looks for both in "rph".
      res.headers.emplace("Set-Cookie", "session=secret");
      res.headers.emplace("X-Cache", "HIT");
      res.body = "0123456789";
      res.contentType = "video/mp4";
    });
    server.post("/main/v1/log/play/error", [this](const LoopbackHttpRequest& req, LoopbackHttpResponse& res) {
      // The handler appends while a test may be polling posts(), so both sides take the same lock.
      std::lock_guard lock(postsMutex_);
      posts_.push_back(plat::Value::fromJSON(req.body));
      contentTypes_.push_back(req.header("Content-Type"));
      res.body = "{}";
    });
  }
  // Returns a snapshot: a test can keep references into its own copy while later posts are still
  // being appended.
  std::vector<plat::Value> posts() {
    std::lock_guard lock(postsMutex_);
    return posts_;
  }
  bool waitForPosts(std::size_t count) {
    return support::runMainUntil([&] { return posts().size() >= count; });
  }
  // With the error code overload a folder that does not exist yet gives an empty list instead of
  // an exception, so tests can poll this before the first report is stored. The order of the files
  // is unspecified.
  std::vector<std::filesystem::path> storedFiles() const {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(plat::Sandbox::documents()) / VideoErrReportCenter::kReportFolder, error))
      files.push_back(entry.path());
    return files;
  }
  // Waits until nothing the reports started is under way (no load running, nothing queued on
  // the main queue), so that no further report can come.
  static bool drain() {
    return support::runMainUntil([] {
      const bool noLoad = plat::URLSession::loadsRunning() == 0;  // first: their answers are queued
      // The queue is run just when no load is under way. A round that still found work counts as
      // not idle, since that work may have started another load, and the condition is tried again.
      return noLoad && plat::RunLoop::runUntilIdle() == 0;
    });
  }
  // The two reports can arrive in either order; the presence of "rph" tells the header report from
  // the DNS one. The pointer leads into the caller's vector, which must outlive it.
  const plat::Value* reportWithHeaders(const std::vector<plat::Value>& reports) const {
    for (const auto& report : reports)
      if (report["rq"].contains("rph")) return &report;
    return nullptr;
  }

  std::mutex postsMutex_;
  std::vector<plat::Value> posts_;
  std::vector<std::string> contentTypes_;
};

TEST_F(VideoErrReportCenterTest, AProblemGivesADnsReportAndAHeaderReportBothStoredAndPosted) {
  auto facts = plat::Device::current();
  facts.carrierName = "";
  // Fractions become percentages: 0.256 is reported as the whole number 25, not rounded up to 26,
  // and a battery level of 0.5 as 50. The empty carrier name above leaves "cr" out altogether.
  facts.processCpuFraction = 0.256;
  facts.batteryLevel = 0.5;
  plat::Device::set(facts);
  // The query must not reach the report: the expected address ends at lesson.MP4. The extension
  // keeps its capitals in "f" and still counts as a video.
  const std::string media = server.baseUrl() + "/media/course/lesson.MP4?sign=abc";
  VideoErrReportCenter::shareInstance()->uploadErrorMsg(media, "Lesson 1", plat::Value(42),
                                                        "仅有声音或者仅有画面");
  ASSERT_TRUE(waitForPosts(2));

  const auto reports = posts();
  const auto* headers = reportWithHeaders(reports);
  ASSERT_NE(headers, nullptr);
  // Picks the other of the two reports by comparing addresses, which works because headers points
  // into this same vector.
  const auto& dns = &reports[0] == headers ? reports[1] : reports[0];
  EXPECT_EQ(dns["s"]["ip"].stringValue(), "10.1.2.3");
  EXPECT_EQ(dns["s"]["dns"].stringValue(), "10.9.9.9");
  EXPECT_FALSE((*headers)["s"].contains("ip"));
  const std::string rph = (*headers)["rq"]["rph"].stringValue();
  EXPECT_NE(rph.find("X-Cache:HIT,"), std::string::npos) << rph;
  EXPECT_EQ(rph.find("Set-Cookie"), std::string::npos) << rph;

  for (const auto& report : reports) {
    EXPECT_EQ(report["r"]["url"].stringValue(), server.baseUrl() + "/media/course/lesson.MP4");
    EXPECT_EQ(report["rq"]["rq"].stringValue(), server.baseUrl() + "/media/course/lesson.MP4");
    EXPECT_EQ(report["r"]["f"].stringValue(), "MP4");
    EXPECT_EQ(report["r"]["t"].stringValue(), "VIDEO");
    EXPECT_EQ(report["r"]["id"].stringValue(), "42");
    EXPECT_EQ(report["r"]["n"].stringValue(), "Lesson 1");
    EXPECT_EQ(report["e"]["t"].stringValue(), "1002");
    EXPECT_EQ(report["e"]["m"].stringValue(), "仅有声音或者仅有画面");
    EXPECT_EQ(report["s"]["ct"].integerValue(), 25);
    EXPECT_EQ(report["s"]["b"].doubleValue(), 50);
    EXPECT_EQ(report["s"]["n"].stringValue(), "wifi");
    EXPECT_FALSE(report["s"].contains("cr"));
    EXPECT_EQ(report["s"]["m"].stringValue(), "512.00 MB / 2048.00 MB");
    EXPECT_EQ(report["d"]["p"].stringValue(), "3005");
    EXPECT_EQ(report["d"]["r"].stringValue(), "750*1334");
    EXPECT_EQ(report["a"]["c"].stringValue(), "57");
  }
  for (const auto& type : contentTypes_)
    EXPECT_EQ(type, "application/json");

  // The DNS-trace request names a fresh host and passes it as "randhost".
  for (const auto& request : server.requests())
    if (request.path == "/getdns.php") {
      const std::string host = request.param("randhost");
      EXPECT_TRUE(host.ends_with(std::string(".") + VideoErrReportCenter::kDefaultDnsTraceDomain)) << host;
      EXPECT_GE(host.size(), 4 + 10 + 1u);
    }

  const auto files = storedFiles();
  ASSERT_EQ(files.size(), 2u);
  for (const auto& file : files) {
    EXPECT_TRUE(file.filename().string().ends_with(".txt"));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // Readable and writable by the owner alone, nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The stored copy is a property list, while the posted one is JSON, so each is read back with
    // its own parser.
    const auto stored = plat::Value::fromPropertyList(*plat::AtomicFile::read(file.string()));
    EXPECT_EQ(stored["e"]["t"].stringValue(), "1002");
  }
}

TEST_F(VideoErrReportCenterTest, PlayerProblemsAreNeverSuppressed) {
  const std::string media = server.baseUrl() + "/media/a/clip.mp4";
  VideoErrReportCenter::shareInstance()->uploadErrorMsg(media, "", plat::Value(""), "");
  VideoErrReportCenter::shareInstance()->uploadErrorMsg(media, "", plat::Value(""), "");
  // The same address reported twice gives two reports each time, so four posts; there is no
  // once-per-folder rule here as there is for downloads.
  EXPECT_TRUE(waitForPosts(4));
}

TEST_F(VideoErrReportCenterTest, DownloadProblemsAreReportedOncePerFolder) {
  auto center = VideoErrReportCenter::shareInstance();
  center->uploadDownLoadErrorMsg(server.baseUrl() + "/media/a/one.mp4", "one", plat::Value("1"),
                                 "下载资源出现错误");
  // Same folder, /media/a, as the download before, so this one is dropped although the file
  // differs.
  center->uploadDownLoadErrorMsg(server.baseUrl() + "/media/a/two.mp4", "two", plat::Value("2"),
                                 "下载资源出现错误");
  ASSERT_TRUE(waitForPosts(2));
  // Two posts having arrived does not show that no third is coming, so the count is checked again
  // after everything has run out.
  ASSERT_TRUE(drain());
  EXPECT_EQ(posts().size(), 2u);
  for (const auto& report : posts())
    EXPECT_EQ(report["r"]["n"].stringValue(), "one");

  center->uploadDownLoadErrorMsg(server.baseUrl() + "/media/b/one.pdf", "other", plat::Value("3"),
                                 "下载资源出现错误");
  ASSERT_TRUE(waitForPosts(4));
  EXPECT_EQ(posts().back()["r"]["t"].stringValue(), "DOCUMENT");
  // A folder is the address without its last part, listed once and in the order of the first
  // report.
  EXPECT_EQ(center->sendedUri(),
            (std::vector<std::string>{server.baseUrl() + "/media/a", server.baseUrl() + "/media/b"}));
}

TEST_F(VideoErrReportCenterTest, ADnsAnswerThatIsNoJsonStillPostsAReportWithoutIpAndDns) {
  // Replaces the fixture's handler for this path with one that answers with status 200 but a body
  // that cannot be parsed; a failing status is handled differently and has its own test.
  server.get("/getdns.php",
             [](const LoopbackHttpRequest&, LoopbackHttpResponse& res) { res.body = "<html>"; });
  auto facts = plat::Device::current();
  facts.carrierName = "中国移动";
  plat::Device::set(facts);
  VideoErrReportCenter::shareInstance()->uploadErrorMsg(server.baseUrl() + "/media/x", "", plat::Value(""),
                                                        "");
  ASSERT_TRUE(waitForPosts(2));
  for (const auto& report : posts()) {
    EXPECT_FALSE(report["s"].contains("ip"));
    EXPECT_FALSE(report["s"].contains("dns"));
    EXPECT_EQ(report["s"]["cr"].stringValue(), "中国移动");
    // No extension: an empty "f", and still one of the two kinds.
    EXPECT_EQ(report["r"]["f"].stringValue(), "");
    EXPECT_EQ(report["r"]["t"].stringValue(), "VIDEO");
  }
}

TEST_F(VideoErrReportCenterTest, AFailedDnsProbeIsOnlyStoredAndALocalFileIsNotProbed) {
  server.get("/getdns.php", [](const LoopbackHttpRequest&, LoopbackHttpResponse& res) { res.status = 500; });
  const std::string local = "file://localhost" + plat::Sandbox::caches() + "/MyDownload/1_7_a.mp4";
  VideoErrReportCenter::shareInstance()->uploadErrorMsg(local, "", plat::Value(""), "视频播放不流畅");
  // The DNS report is stored but not posted after the status 500, so the one post is the report
  // about the media address. It has no "rph", as a local file is not asked for headers.
  ASSERT_TRUE(waitForPosts(1));
  // Both files must exist before the drain: the failed trace leaves no post to wait for, just its
  // stored report.
  ASSERT_TRUE(support::runMainUntil([&] { return storedFiles().size() == 2; }));
  ASSERT_TRUE(drain());
  ASSERT_EQ(posts().size(), 1u);
  EXPECT_FALSE(posts()[0]["rq"].contains("rph"));
  for (const auto& request : server.requests())
    EXPECT_NE(request.method, "HEAD");
}

TEST_F(VideoErrReportCenterTest, OnlyTheNewestReportsAreKept) {
  auto center = VideoErrReportCenter::shareInstance();
  // saveErrorMsg is called directly, without any request. Five saves beyond the limit must leave
  // exactly the limit, so older files have to go while new ones are added.
  const auto report = center->extInfo("", "", "", "", "", "");
  for (std::size_t i = 0; i < VideoErrReportCenter::kMaxStoredReports + 5; ++i)
    ASSERT_TRUE(center->saveErrorMsg(report));
  EXPECT_EQ(storedFiles().size(), VideoErrReportCenter::kMaxStoredReports);
  // Without an address the resource part stays empty.
  EXPECT_FALSE(report["r"].contains("url"));
  EXPECT_FALSE(report["r"].contains("t"));
}

}  // namespace
