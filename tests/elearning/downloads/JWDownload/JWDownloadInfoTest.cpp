/*
 * Drives single download tasks by hand and checks what each one keeps and reports. The fixture
 * builds a task around a list of addresses and makes a recorder its delegate, so outcomes are read
 * as an ordered list of events. Response headers and byte counts are passed straight to the task's
 * request callbacks, which lets a test choose statuses and sizes that no server has to produce.
 * Tests that start a probe or transfer first call getCurUrl, which picks the address and also sets
 * the file name.
 */
#include "DownloadFixture.h"

namespace {

class RecordingManager : public JWDownDelegate {
 public:
  void loadCheckSuccess(const std::shared_ptr<JWDownloadInfo>&) override { events.push_back("check"); }
  void loadDownDowning(const std::shared_ptr<JWDownloadInfo>&) override { events.push_back("downing"); }
  void loadDownFailed(const std::shared_ptr<JWDownloadInfo>&) override { events.push_back("failed"); }
  std::vector<std::string> events;
};

class JWDownloadInfoTest : public DownloadTest {
 protected:
  std::shared_ptr<JWDownloadInfo> task(std::vector<std::string> urls) {
    auto info = std::make_shared<JWDownloadInfo>();
    // The size test looks up the stored record under this same key.
    info->key = "1_7";
    info->urls = std::move(urls);
    info->delegateManage = recorder;
    return info;
  }
  static plat::HTTPURLResponse response(int status, std::map<std::string, std::string> headers) {
    plat::HTTPURLResponse answer;
    answer.statusCode = status;
    for (auto& [name, value] : headers)
      answer.headers[name] = value;
    return answer;
  }
  std::shared_ptr<RecordingManager> recorder = std::make_shared<RecordingManager>();
};

TEST_F(JWDownloadInfoTest, TheCurrentAddressNamesTheFile) {
  struct Case {
    std::string entry;
    std::string previousName;
    std::string url;
    std::string fileName;
  };
  // With a query, the name's extension is lowercased (Lesson.MP4 becomes Lesson.mp4); without one
  // it keeps its case. An entry with no extension gets the previous name appended as is, with no
  // slash added, so "mirror/v" and "a.pdf" give "mirror/va.pdf".
  const Case cases[] = {
      {"http://h/v/Lesson.MP4?sign=1", "", "http://h/v/Lesson.MP4?sign=1", "Lesson.mp4"},
      {"http://h/v/Lesson.MP4", "", "http://h/v/Lesson.MP4", "Lesson.MP4"},
      {"http://h/mirror/", "Lesson.mp4", "http://h/mirror/Lesson.mp4", "Lesson.mp4"},
      {"http://h/mirror/v", "a.pdf", "http://h/mirror/va.pdf", "a.pdf"},
  };
  for (const auto& c : cases) {
    auto info = task({c.entry});
    info->fileName = c.previousName;
    EXPECT_EQ(info->getCurUrl().value_or("none"), c.url) << c.entry;
    EXPECT_EQ(info->fileName, c.fileName) << c.entry;
  }
  // A single address has no successor, and an empty list has no current address either.
  auto info = task({"http://h/a.mp4"});
  EXPECT_FALSE(info->getNextUrl());
  EXPECT_FALSE(task({})->getCurUrl());
}

TEST_F(JWDownloadInfoTest, TheProbeAcceptsContentTypesByExtension) {
  struct Case {
    std::string path;
    std::string type;
    bool accepted;
  };
  // The generic octet-stream type passes for mp4 but not for pdf, and a parameter after the type
  // is enough to refuse it.
  const Case cases[] = {
      {"a/doc.pdf", "application/pdf", true},
      {"a/doc.PDF", "application/pdf", true},
      {"a/doc.pdf", "application/octet-stream", false},
      {"a/clip.mp4", "video/mp4", true},
      {"a/clip.m3u8", "application/x-mpegURL", true},
      {"a/clip.mp4", "application/octet-stream", true},
      {"a/clip.mp4", "text/html", false},
      {"a/clip.mp4", "video/mp4; charset=binary", false},
  };
  for (const auto& c : cases) {
    recorder->events.clear();
    auto info = task({url(c.path)});
    info->getCurUrl();
    auto probe = info->downloadResource();
    info->requestDidReceiveResponseHeaders(*probe, response(200, {{"Content-Type", c.type}}));
    EXPECT_EQ(recorder->events, std::vector<std::string>{c.accepted ? "check" : "failed"})
        << c.path << " " << c.type;
    // Accepted or refused, the probe ends at the headers, so no body is fetched.
    EXPECT_TRUE(probe->isCancelled());
  }
}

TEST_F(JWDownloadInfoTest, TheWholeSizeComesFromTheRangeOrTheKeptBytes) {
  auto info = task({url("a/clip.mp4")});
  info->getCurUrl();
  auto transfer = info->startDownloadResource();
  ASSERT_TRUE(transfer);
  // The total is the figure after the slash, 1000, not the 500 bytes of this range.
  info->requestDidReceiveResponseHeaders(*transfer, response(206, {{"Content-Range", "bytes 500-999/1000"}}));
  EXPECT_EQ(info->fileSize, 1000);

  // A 200 answer starts the body over: downSize falls from 500 to 0 while fileSize stays 1000, so
  // the next 1000 bytes aren't added to the old 500.
  info->downSize = 500;
  info->requestDidReceiveResponseHeaders(*transfer, response(200, {{"Content-Length", "500"}}));
  EXPECT_EQ(info->fileSize, 1000);
  EXPECT_EQ(info->downSize, 0);
  info->requestDidReceiveBytes(*transfer, 1000);
  EXPECT_EQ(info->downSize, 1000);
  EXPECT_EQ(JWDownloadRecord::firstWithKey("1_7")->downSize.integerValue(), 1000);
}

TEST_F(JWDownloadInfoTest, ProgressNoticesComeAtMostOncePerSecond) {
  auto info = task({url("a/clip.mp4")});
  auto request = appfw::HttpRequest::requestWithURL(url("a/clip.mp4"));
  info->requestDidReceiveBytes(*request, 10);
  info->requestDidReceiveBytes(*request, 10);
  EXPECT_EQ(recorder->events, std::vector<std::string>{"downing"});
  time.advance(std::chrono::milliseconds(999));
  info->requestDidReceiveBytes(*request, 10);
  // Now 2000 ms after the first notice, so a second is due; at 999 ms it was not.
  time.advance(std::chrono::milliseconds(1001));
  info->requestDidReceiveBytes(*request, 10);
  EXPECT_EQ(recorder->events.size(), 2u);
  // Bytes count even when no notice goes out: four calls of 10 give 40.
  EXPECT_EQ(info->downSize, 40);
}

}  // namespace
