#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "net/NetTestSupport.h"
#include "net/ZXUSynchronousTask.h"
#include "platform/net/URLError.h"

namespace {

class SynchronousTaskTest : public NetTest {
 protected:
  std::shared_ptr<plat::URLSession> session = std::make_shared<plat::URLSession>();
};

std::string text(const plat::Data& data) {
  return std::string(data.begin(), data.end());
}

TEST_F(SynchronousTaskTest, DataAndUploadCallsAnswerTheBody) {
  server.get("/d", [](const auto&, auto& response) { response.body = "data"; });
  server.post("/u", [](const auto& request, auto& response) { response.body = "got " + request.body; });
  std::optional<plat::HTTPURLResponse> response;
  plat::Error error;
  EXPECT_EQ(text(*zxu_sendSynchronousDataTaskWithURL(*session, server.baseUrl() + "/d", &response, &error)),
            "data");
  EXPECT_FALSE(error);
  EXPECT_EQ(response->statusCode, 200);

  plat::URLRequest upload(server.baseUrl() + "/u", "POST");
  EXPECT_EQ(text(*zxu_sendSynchronousUploadTaskWithRequest(*session, upload, plat::Data{'a', 'b'}, nullptr,
                                                           &error)),
            "got ab");
  const auto file = std::filesystem::temp_directory_path() / "campus-upload-test.txt";
  std::ofstream(file) << "from file";
  EXPECT_EQ(text(*zxu_sendSynchronousUploadTaskWithRequest(*session, upload, file.string(), nullptr, &error)),
            "got from file");
  std::filesystem::remove(file);
  EXPECT_FALSE(zxu_sendSynchronousUploadTaskWithRequest(*session, upload, file.string(), nullptr, &error));
  EXPECT_TRUE(error);
}

TEST_F(SynchronousTaskTest, AFailedCallAnswersNothingWithTheError) {
  std::optional<plat::HTTPURLResponse> response;
  plat::Error error;
  EXPECT_FALSE(zxu_sendSynchronousDataTaskWithURL(*session, "http://127.0.0.1:1/", &response, &error));
  EXPECT_EQ(error.code, plat::kURLErrorCannotConnectToHost);
  EXPECT_FALSE(response);

  server.respond("GET", "/gone", 404, "nothing here", "text/plain");
  EXPECT_EQ(
      text(*zxu_sendSynchronousDataTaskWithURL(*session, server.baseUrl() + "/gone", &response, &error)),
      "nothing here");
  EXPECT_EQ(response->statusCode, 404);
}

TEST_F(SynchronousTaskTest, DownloadsAreKeptForTheCaller) {
  server.get("/f", [](const auto&, auto& response) { response.body = "file body"; });
  plat::Error error;
  const auto path =
      zxu_sendSynchronousDownloadTaskWithURL(*session, server.baseUrl() + "/f", nullptr, &error);
  ASSERT_TRUE(path) << error;
  std::ifstream in(*path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "file body");
  std::filesystem::remove(*path);
}

TEST_F(SynchronousTaskTest, ACallOnTheSessionsOwnQueueFailsInsteadOfWaitingForEver) {
  plat::Error error;
  bool answered = true;
  session->delegateQueue()->sync([&] {
    answered =
        zxu_sendSynchronousDataTaskWithURL(*session, server.baseUrl() + "/", nullptr, &error).has_value();
  });
  EXPECT_FALSE(answered);
  EXPECT_TRUE(error);
}

}  // namespace
