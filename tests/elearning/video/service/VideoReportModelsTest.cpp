#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "elearning/downloads/OfflineDataManage/StudyReportKeeper.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/video/service/ReportLearningStatModel.h"
#include "elearning/video/service/SaveVideoStatModel.h"
#include "elearning/video/service/VideoServiceFixture.h"
#include "platform/base/RandomSource.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/Sandbox.h"

namespace {

namespace fs = std::filesystem;
using appfw::MessageState;

constexpr const char* kStatPath = "/main/v3/P1/multi/index";

class VideoReportModelsTest : public VideoServiceTest {
 protected:
  std::shared_ptr<SaveVideoStatModel> span(const char* videoId, std::int64_t start, std::int64_t end) {
    auto model = observed<SaveVideoStatModel>();
    model->targetId = 8;
    model->courseId = 9;
    model->unitId = 6;
    model->videoId = videoId;
    model->startSecond = start;
    model->endSecond = end;
    return model;
  }
  static fs::path diagnosticsFolder() {
    return fs::path(plat::Sandbox::documents()) / SaveVideoStatModel::kDiagnosticsFolder;
  }
  static std::vector<fs::path> diagnosticsFiles() {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(diagnosticsFolder(), error))
      files.push_back(entry.path());
    return files;
  }
};

TEST_F(VideoReportModelsTest, TheCheckTextCarriesTheFourNumbersAndALetterTheServerCanRecompute) {
  struct Case {
    std::int32_t video, unit, start, end;
    const char* text;
  } const cases[] = {
      {77, 6, 10, 40, "v77u6s10e40f"},  // 77 + 18 + 70 + 360 = 525, 525 mod 26 = 5
      {-1, 0, 0, 0, "v-1u0s0e0z"},      // a negative sum still gives a letter
      {2147483647, 2147483647, -2147483647 - 1, 0, "v2147483647u2147483647s-2147483648e0c"},
      {40, 6, 10, 77, "v40u6s10e77p"},  // swapped numbers give another letter
  };
  for (const auto& c : cases)
    EXPECT_EQ(SaveVideoStatModel::encryptVideoId(c.video, c.unit, c.start, c.end), c.text);
}

TEST_F(VideoReportModelsTest, ASpanGoesThroughTheBundlingEntryWithItsInnerAddressAndTheLinkinTask) {
  server.respond("POST", kStatPath, 200, R"({"result": 1})");
  SaveVideoStatModel::setLinkinTaskIdSource([](const plat::Value& target, const plat::Value& course,
                                               const plat::Value& resource) {
    const bool covered = target == plat::Value(8) && course == plat::Value(9) && resource == plat::Value(77);
    return covered ? std::optional<std::string>("T5") : std::nullopt;
  });
  auto inTask = span("77", 10, 40);
  inTask->firstPage();
  auto outside = span("78", 0, 5);
  outside->firstPage();
  ASSERT_TRUE(settleAll());
  ASSERT_EQ(server.requestCount(), 2u);
  // Both reports are on the wire together, so they may reach the server in either order.
  auto first = server.requests().at(0);
  auto second = server.requests().at(1);
  if (field(first, "urls").find("videoId=77") == std::string::npos) std::swap(first, second);
  EXPECT_EQ(field(first, "urls"),
            "/course/videostat?projectId=P1&targetId=8&courseId=9&videoId=77&vs=v77u6s10e40f");
  EXPECT_EQ(field(first, "taskId"), "T5");
  EXPECT_EQ(inTask->taskId, std::optional<std::string>("T5"));
  EXPECT_EQ(field(second, "taskId"), "");
  EXPECT_EQ(states(), (std::vector<MessageState>{MessageState::Sending, MessageState::Sending,
                                                 MessageState::Succeed, MessageState::Succeed}));
  // Success is noted for the testers, no file is written.
  EXPECT_NE(inTask->dirDic()["77"].stringValue().find(":视频上报成功"), std::string::npos);
  EXPECT_TRUE(diagnosticsFiles().empty());
}

TEST_F(VideoReportModelsTest, AFailedSpanWritesAnOwnerOnlyDiagnosticsFileAndRecordsNothingMore) {
  server.respond("POST", kStatPath, 500, R"({"message": "busy"})");
  plat::RandomSource::install([] { return 4294967295u; });  // -1 as a signed number
  auto model = span("77", 10, 40);
  model->saveDaily("开始");
  model->firstPage();
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(states(), (std::vector<MessageState>{MessageState::Sending, MessageState::Failed}));

  const auto files = diagnosticsFiles();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_TRUE(files[0].filename().string().ends_with("-1.txt")) << files[0];
  struct stat info {};
  ASSERT_EQ(::stat(files[0].c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const plat::Value written = plat::Value::fromPropertyList(*plat::AtomicFile::read(files[0].string()));
  const std::string text = written["77"].stringValue();
  const auto started = text.find(":开始");
  const auto failed = text.find(R"(:视频上报失败:{"message": "busy"})");
  ASSERT_NE(started, std::string::npos) << text;
  ASSERT_NE(failed, std::string::npos) << text;
  EXPECT_LT(started, failed);
  EXPECT_EQ(text.front(), '\n');

  // The dictionary went with the file.
  model->saveDaily("later");
  EXPECT_TRUE(model->dirDic().isNull());
  plat::RandomSource::reset();
}

TEST_F(VideoReportModelsTest, TheDiagnosticsFolderKeepsOnlyTheNewestFiles) {
  fs::create_directories(diagnosticsFolder());
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(48);
  for (std::size_t i = 0; i < SaveVideoStatModel::kMaxDiagnosticFiles; ++i) {
    const auto path = diagnosticsFolder() / ("old" + std::to_string(1000 + i) + ".txt");
    std::ofstream(path) << "x";
    fs::last_write_time(path, old + std::chrono::minutes(i));
  }
  auto model = span("77", 0, 1);
  ASSERT_TRUE(model->writeToPath());
  const auto files = diagnosticsFiles();
  EXPECT_EQ(files.size(), SaveVideoStatModel::kMaxDiagnosticFiles);
  EXPECT_FALSE(fs::exists(diagnosticsFolder() / "old1000.txt"));
  EXPECT_TRUE(fs::exists(diagnosticsFolder() / "old1001.txt"));
}

TEST_F(VideoReportModelsTest, AReportOutlivesTheScreenThatLetItGo) {
  server.respond("POST", kStatPath, 200, R"({"result": 1})");
  server.respond("POST", "/main/v6/P1/8/9/course/ReportLearningStat", 200, R"({"result": 3})");
  std::weak_ptr<SaveVideoStatModel> spanLeft;
  std::weak_ptr<ReportLearningStatModel> progressLeft;
  {
    auto last = span("77", 30, 45);
    last->firstPage();
    spanLeft = last;
    auto progress = observed<ReportLearningStatModel>();
    progress->targetId = 8;
    progress->courseId = 9;
    progress->firstPage();
    progressLeft = progress;
  }
  EXPECT_FALSE(spanLeft.expired());
  EXPECT_FALSE(progressLeft.expired());
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(server.requestCount(), 2u);
  EXPECT_EQ(states(), (std::vector<MessageState>{MessageState::Sending, MessageState::Sending,
                                                 MessageState::Succeed, MessageState::Succeed}));
  // Let go once the calls have ended.
  EXPECT_TRUE(support::runMainUntil(support::Pump::Settle,
                                    [&] { return spanLeft.expired() && progressLeft.expired(); }));
  EXPECT_EQ(StudyReportKeeper::count(), 0u);
}

TEST_F(VideoReportModelsTest, TheProgressReportKeepsTheServersResult) {
  server.respond("POST", "/main/v6/P1/8/9/course/ReportLearningStat", 200, R"({"result": 3})");
  auto progress = observed<ReportLearningStatModel>();
  progress->targetId = 8;
  progress->courseId = 9;
  progress->firstPage();
  ASSERT_TRUE(settleAll());
  ASSERT_TRUE(progress->reportStat());
  EXPECT_EQ(progress->reportStat()->Result(), plat::Value(3));
}

}  // namespace
