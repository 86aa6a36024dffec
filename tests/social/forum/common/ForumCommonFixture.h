#pragma once
// The forum client over its loopback service (ForumTest) with the signed-in user 7, whose
// upload session request answers kSession, and the content-service client pointed at a fake
// content service on 127.0.0.1.

#include <fstream>
#include <sstream>

#include "contentservice/CSTestSupport.h"
#include "foundation/ZXUSandbox.h"
#include "rest/NSError+VXRHelper.h"
#include "social/forum/common/UIForumImageSession.h"
#include "social/forum/sdk/ForumFixture.h"

class ForumCommonTest : public ForumTest {
 protected:
  static constexpr const char* kSession = "s-secret-1";

  void SetUp() override {
    // The sandbox's base folders are read once; this test's temporary root must be the one read.
    ZXUSandbox::resetShared();
    ForumTest::SetUp();
    CSEnvironment::setConfiguredURLs(allURLsAt(cs.baseUrl() + "/"));
    CSEnvironment::setServiceEnvironment(2);
    signIn(7);
    answerSession(kSession);
  }
  void TearDown() override {
    ForumTest::TearDown();
    ZXUSandbox::resetShared();
  }
  void answerSession(const std::string& session, const std::string& path = "/forum/7") {
    server.respond("GET", "/v0.2/images/sessions", 200,
                   plat::Value::dictionary({{"uid", 7}, {"session", session}, {"path", path}}).toJSON());
  }
  std::size_t sessionRequests() const {
    std::size_t count = 0;
    for (const auto& request : server.requests())
      count += request.path == "/v0.2/images/sessions" ? 1 : 0;
    return count;
  }
  static std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static std::string storePath() { return UIForumImageSession().getImageSessionPath(); }

  FakeContentService cs;
};
