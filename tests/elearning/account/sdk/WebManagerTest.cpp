// The account service's transport: what goes on the wire and which answers it accepts.

#include "elearning/account/sdk/WebManager.h"

#include <gtest/gtest.h>

#include <sstream>

#include "OZBTestSupport.h"
#include "platform/app/Device.h"
#include "platform/net/HTTPResponseSerializer.h"
#include "platform/net/URLError.h"
#include "support/LogCapture.h"
#include "support/PlainLoopbackCredentials.h"

namespace {

struct Reply {
  bool called = false;
  plat::Value answer;
  plat::Error error;
  WebManager::Completion block() {
    return [this](const plat::Value& a, const plat::Error& e) {
      called = true;
      answer = a;
      error = e;
    };
  }
  bool wait() {
    return support::runMainUntil([this] { return called; });
  }
};

std::vector<std::string> fieldNames(const std::string& form) {
  std::vector<std::string> names;
  std::stringstream pairs(form);
  for (std::string pair; std::getline(pairs, pair, '&');)
    names.push_back(pair.substr(0, pair.find('=')));
  return names;
}

class WebManagerTest : public OZBServiceTest {
 protected:
  std::shared_ptr<WebManager> manager = WebManager::sharedManager(false, server.baseUrl() + "/api/");

  LoopbackHttpRequest signIn(const std::string& code, const std::string& solution) {
    answer("POST", "/v1/oauth/token", okAnswer(R"({"access_token": "a", "refresh_token": "r"})"));
    Reply reply;
    manager->loginWithUsername("alice", "c2VjcmV0+/=", code, solution, "sess-1", "password", "token", "2001",
                               kAppID, kAppSecret, reply.block());
    EXPECT_TRUE(reply.wait());
    EXPECT_TRUE(reply.error.empty()) << reply.error;
    return server.requests().back();
  }
};

TEST_F(WebManagerTest, PasswordSignInSendsItsFieldsSortedAndEscaped) {
  const auto request = signIn("4711", "sol-1");
  EXPECT_EQ(request.path, "/v1/oauth/token");  // the base address's own path is not kept
  EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
  EXPECT_EQ(fieldNames(request.body),
            (std::vector<std::string>{"client_id", "client_secret", "grant_type", "password", "response_type",
                                      "session_id", "solution", "terminal_code", "username", "verifycode"}));
  EXPECT_NE(request.body.find("password=c2VjcmV0%2B%2F%3D&"), std::string::npos) << request.body;
  EXPECT_EQ(request.param("session_id"), "sess-1");

  EXPECT_EQ(fieldNames(signIn("", "").body).size(), 7u);
  const auto spaces = signIn("   ", "");
  EXPECT_FALSE(spaces.params.count("verifycode"));
  EXPECT_FALSE(spaces.params.count("session_id"));
}

TEST_F(WebManagerTest, OnlyTheClientDefaultHeadersGoOutAndNoCredentialHeader) {
  auto facts = plat::Device::current();
  facts.preferredLanguages = {"zh-Hans-CN", "en-US", "de", "fr", "it", "es", "ja"};
  plat::Device::set(facts);
  const auto request = signIn("", "");
  plat::Device::reset();
  EXPECT_FALSE(request.hasHeader("Authorization"));
  EXPECT_EQ(request.header("Accept-Language"),
            "zh-Hans-CN;q=1, en-US;q=0.9, de;q=0.8, fr;q=0.7, it;q=0.6, es;q=0.5");
  EXPECT_NE(request.header("User-Agent").find("Scale/2.00"), std::string::npos)
      << request.header("User-Agent");
}

TEST_F(WebManagerTest, PasswordChangePathDependsOnTheSolution) {
  answer("POST", "/v1/user/ozbpassword/edit", R"({"Code": 0})");
  answer("POST", "/v1/user/solution/custom/password/edit", R"({"Code": 0})");
  Reply plain, custom;
  manager->changePwdWithToken("acc", "old", "new", "", plain.block());
  manager->changePwdWithToken("acc", "old", "new", "sol", custom.block());
  ASSERT_TRUE(plain.wait() && custom.wait());
  EXPECT_EQ(requestsTo("/v1/user/ozbpassword/edit").size(), 1u);
  const auto customRequests = requestsTo("/v1/user/solution/custom/password/edit");
  ASSERT_EQ(customRequests.size(), 1u);
  EXPECT_EQ(fieldNames(customRequests[0].body),
            (std::vector<std::string>{"access_token", "newPassword", "password", "solution"}));
}

TEST_F(WebManagerTest, GetsCarryTheirParametersInTheQuery) {
  answer("GET", "/v1/oauth/valid", R"({"Code": 0})");
  Reply reply;
  manager->validToken("acc+1", reply.block());
  ASSERT_TRUE(reply.wait());
  const auto request = server.requests().back();
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.target, "/v1/oauth/valid?accessToken=acc%2B1");
  EXPECT_TRUE(request.body.empty());
}

TEST_F(WebManagerTest, AnswersAreAcceptedByStatusTypeAndJSON) {
  struct Case {
    int status;
    std::string type;
    std::string body;
    bool accepted;
    plat::Value answer;
  };
  const Case cases[] = {
      {200, "application/json", R"({"Code": 0})", true, plat::Value::fromJSON(R"({"Code": 0})")},
      {200, "text/html", R"({"Code": 3})", true, plat::Value::fromJSON(R"({"Code": 3})")},
      {200, "text/plain", R"({"Code": 4})", true, plat::Value::fromJSON(R"({"Code": 4})")},
      {200, "application/json", "", false, {}},  // no answer: not the envelope its call declares
      {200, "application/json", "[]", false, {}},
      {500, "application/json", R"({"Code": 9, "Message": "down"})", false, {}},
      {200, "image/png", R"({"Code": 0})", false, {}},
      {200, "application/json", "{not json", false, {}},
  };
  for (const auto& c : cases) {
    answer("GET", "/v1/oauth/servertime", c.body, c.status, c.type);
    Reply reply;
    manager->getServerTime(reply.block());
    ASSERT_TRUE(reply.wait());
    EXPECT_EQ(reply.error.empty(), c.accepted)
        << c.status << " " << c.type << " " << c.body << " " << reply.error;
    EXPECT_EQ(reply.answer, c.accepted ? c.answer : plat::Value());
  }
}

TEST_F(WebManagerTest, TheFirstAddressStaysForTheProcess) {
  const auto again = WebManager::sharedManager(true, "https://elsewhere.example");
  EXPECT_EQ(again, manager);
  EXPECT_EQ(again->baseURL(), server.baseUrl() + "/api/");
  EXPECT_EQ(WebManager::initWithBaseURL("not an address"), nullptr);
}

TEST_F(WebManagerTest, ARequestWithoutAnswerTimesOutAfterTenSeconds) {
  support::Gate gate;
  server.get("/v1/user/me", [gate](const auto&, auto& res) {
    gate.wait();
    res.body = R"({"Code": 0})";
  });
  Reply reply;
  manager->userInfoWithToken("acc", reply.block());
  ASSERT_TRUE(server.waitForRequests(1));
  time.advance(9999ms);
  EXPECT_FALSE(reply.called);
  time.advance(1ms);
  EXPECT_TRUE(reply.called);
  EXPECT_EQ(reply.error.domain, plat::kNSURLErrorDomain);
  EXPECT_EQ(reply.error.code, plat::kURLErrorTimedOut);
  gate.open();
}

TEST_F(WebManagerTest, CancelledRequestsEndWithTheCancellationError) {
  support::Gate gate;
  server.get("/v1/user/me", [gate](const auto&, auto& res) {
    gate.wait();
    res.body = R"({"Code": 0})";
  });
  Reply reply;
  manager->userInfoWithToken("acc", reply.block());
  ASSERT_TRUE(server.waitForRequests(1));
  manager->cancelHttpOperationWithPath("/v1/user/me");
  ASSERT_TRUE(reply.wait());
  EXPECT_EQ(reply.error.code, plat::kURLErrorCancelled);
  gate.open();
}

TEST_F(WebManagerTest, OnlyThePostAddressIsLogged) {
  LogCapture log;
  signIn("4711", "sol-1");
  answer("GET", "/v1/user/me", R"({"Code": 0})");
  Reply reply;
  manager->userInfoWithToken("acc-secret-token", reply.block());
  ASSERT_TRUE(reply.wait());
  const std::string all = log.all();
  EXPECT_NE(all.find(server.baseUrl() + "/v1/oauth/token"), std::string::npos) << all;
  for (const char* secret :
       {"alice", "c2VjcmV0", kAppSecret, "4711", "sess-1", "acc-secret-token", "/v1/user/me"})
    EXPECT_EQ(all.find(secret), std::string::npos) << secret << " in " << all;
}

TEST_F(WebManagerTest, PlainHttpIsRefusedUnlessLoopbackIsAllowed) {
  PlainLoopbackCredentials refused{false};
  Reply reply;
  manager->getServerTime(reply.block());
  EXPECT_FALSE(reply.called);  // reported later, on the main queue
  ASSERT_TRUE(reply.wait());
  EXPECT_EQ(reply.error.code, WebManager::kErrorInsecureAddress);
  EXPECT_EQ(server.requestCount(), 0u);
}

// The sign-in's body holds the password, the code and the client secret, and a 307 keeps the body:
// the hop goes only where the request was sent. Another loopback port or host name is elsewhere.
TEST_F(WebManagerTest, ASignInRedirectedElsewhereIsNotFollowed) {
  LoopbackHttpServer other;
  other.post("/.*", [](const auto&, auto& res) { res.body = "{}"; });
  const std::string otherPort = std::to_string(other.port());
  struct Case {
    const char* name;
    std::string location;
    bool followed;
  };
  const Case cases[] = {
      {"same origin", server.baseUrl() + "/v1/oauth/token2", true},
      {"other port", other.baseUrl() + "/v1/oauth/token", false},
      {"other host", "http://localhost:" + otherPort + "/v1/oauth/token", false},
  };
  server.post("/v1/oauth/token2", [](const auto&, auto& res) {
    res.body = R"({"Code": 0, "Data": {"access_token": "a", "refresh_token": "r"}})";
    res.contentType = "application/json";
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.post("/v1/oauth/token", [location = c.location](const auto&, auto& res) {
      res.status = 307;
      res.headers.emplace("Location", location);
    });
    Reply reply;
    manager->loginWithUsername("alice", "c2VjcmV0", "4711", "", "sess-1", "password", "token", "2001", kAppID,
                               kAppSecret, reply.block());
    ASSERT_TRUE(reply.wait());
    if (c.followed) {
      EXPECT_TRUE(reply.error.empty()) << reply.error;
      EXPECT_NE(server.requests().back().body.find("verifycode=4711"), std::string::npos);
      continue;
    }
    EXPECT_EQ(reply.error.code, plat::kURLErrorSecureConnectionRequired) << reply.error;
    EXPECT_EQ(other.requestCount(), 0u);
  }
}

}  // namespace
