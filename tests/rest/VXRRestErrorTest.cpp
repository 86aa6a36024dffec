// Turning HTTP errors with a server error body into the REST error domain.
#include <gtest/gtest.h>

#include <chrono>

#include "net/ZXUHTTPRequestOperation.h"
#include "platform/net/HTTPResponseSerializer.h"
#include "rest/VXRExtraErrorInfo.h"
#include "rest/VXRRestError.h"
#include "support/LoopbackHttpServer.h"

namespace {

using plat::Value;

class VXRRestErrorTest : public ::testing::Test {
 protected:
  // A finished operation whose answer carried `body`.
  std::shared_ptr<ZXUHTTPRequestOperation> answered(const std::string& body) {
    server.respond("GET", "/e", 400, body);
    auto operation = std::make_shared<ZXUHTTPRequestOperation>(plat::URLRequest(server.baseUrl() + "/e"));
    operation->start();
    EXPECT_TRUE(operation->waitUntilFinished(std::chrono::seconds(10)));
    return operation;
  }
  static plat::Error validation(long long code = -1011) {
    return plat::Error(plat::kURLResponseSerializationErrorDomain, code,
                       Value::dictionary({{"status", 400}}));
  }

  LoopbackHttpServer server;
};

TEST_F(VXRRestErrorTest, AnErrorRecordBodyBecomesTheUrlDomainErrorWithTheRecord) {
  const auto operation = answered(R"({"code": "IMSDK/GROUP_NOT_FOUND", "message": "gone", "host_id": "h"})");
  const plat::Error error = vxr_parseOperationError(*operation, validation());
  EXPECT_EQ(error.domain, kVXRErrorDomain);
  EXPECT_EQ(error.code, -1011);
  EXPECT_EQ(error.userInfo["status"], Value(400));  // the original information is kept
  const auto info = VXRExtraErrorInfo::fromError(error);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->code, "IMSDK/GROUP_NOT_FOUND");
  EXPECT_EQ(info->message, "gone");
  EXPECT_EQ(info->host_id, "h");
  EXPECT_EQ(info->request_id, "");
}

TEST_F(VXRRestErrorTest, OtherBodiesAndOtherErrorsAreAnsweredAsTheRules) {
  const struct {
    const char* what;
    const char* body;
    plat::Error in;
    const char* domain;
    long long code;
    bool keepsInfo;
  } cases[] = {
      {"empty body", "", validation(), plat::kURLResponseSerializationErrorDomain, -1011, true},
      {"a list", "[1, 2]", validation(), plat::kURLResponseSerializationErrorDomain, -1011, true},
      {"not JSON", "<html>", validation(), "NSCocoaErrorDomain", 3840, false},
      {"no valid record", R"({"code": 5})", validation(), kVXRErrorDomain, -1011, false},
      {"another code", R"({"code": "x"})", validation(-1016), plat::kURLResponseSerializationErrorDomain,
       -1016, true},
      {"another domain", R"({"code": "x"})",
       plat::Error("NSURLErrorDomain", -1011, Value::dictionary({{"status", 400}})), "NSURLErrorDomain",
       -1011, true},
  };
  for (const auto& c : cases) {
    const auto operation = answered(c.body);
    const plat::Error error = vxr_parseOperationError(*operation, c.in);
    EXPECT_EQ(error.domain, c.domain) << c.what;
    EXPECT_EQ(error.code, c.code) << c.what;
    EXPECT_EQ(error.userInfo["status"] == Value(400), c.keepsInfo) << c.what;
    EXPECT_FALSE(VXRExtraErrorInfo::fromError(error)) << c.what;
  }
  EXPECT_TRUE(vxr_parseOperationError(*answered("{}"), plat::Error()).empty());
}

}  // namespace
