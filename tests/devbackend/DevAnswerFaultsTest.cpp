// A slow or failing server, as a walk through the app asks for one: answers held back until let
// go, or refused with the error body the client reads; either ends at letGo, for the servers set
// up under the faults only.
#include "devbackend/DevAnswerFaults.h"

#include <gtest/gtest.h>

#include <future>

#include "devbackend/DevHttp.h"
#include "support/RunMainUntil.h"

namespace {

void ok(const httplib::Request&, httplib::Response& out) {
  DevHttp::answer(out, 200, {{"ok", true}});
}

// Gives the status and body joined by one space, such as `200 {"ok":true}`, or "no answer" when
// the request got no response at all.
std::string statusOf(const DevHttpServer& server) {
  const auto answer = httplib::Client(server.baseUrl()).Get("/a");
  return answer ? std::to_string(answer->status) + " " + answer->body : "no answer";
}

struct Servers {
  DevAnswerFaults faults{
      [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1'000'000)); }};
  DevHttpServer under, outside;
  // Only `under` starts listening while `applying` is in scope; that scope has ended when
  // `outside` starts, so it serves as the control the faults must not touch.
  Servers() {
    {
      const DevAnswerFaults::Applying applying(faults);
      under.listen(0, "under", ok, 1024);
    }
    outside.listen(0, "outside", ok, 1024);
  }
  // Runs before the members are destroyed, so answers still held are released before the servers
  // go down.
  ~Servers() { faults.letGo(); }
};

TEST(DevAnswerFaults, HeldAnswersWaitUntilLetGo) {
  Servers s;
  s.faults.hold();
  // `statusOf` blocks until its answer comes, so each held request needs a thread of its own.
  auto first = std::async(std::launch::async, [&] { return statusOf(s.under); });
  auto second = std::async(std::launch::async, [&] { return statusOf(s.under); });
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] { return s.faults.held() == 2; }));
  // A zero wait only polls: `timeout` means the answer has not arrived, though the request is
  // known to be held.
  EXPECT_EQ(first.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
  EXPECT_EQ(statusOf(s.outside), R"(200 {"ok":true})");
  s.faults.letGo();
  EXPECT_EQ(first.get(), R"(200 {"ok":true})");
  EXPECT_EQ(second.get(), R"(200 {"ok":true})");
  EXPECT_EQ(s.faults.held(), 0u);
  EXPECT_EQ(statusOf(s.under), R"(200 {"ok":true})");
}

TEST(DevAnswerFaults, FailingAnswersAreRefusalsTheClientReadsUntilLetGo) {
  Servers s;
  s.faults.fail();
  const auto refused = statusOf(s.under);
  // The four characters are the status and its space, so the body starts at 4; asserting here
  // keeps "no answer" from reaching the JSON parser.
  ASSERT_EQ(refused.substr(0, 4), "503 ");
  const auto body = nlohmann::json::parse(refused.substr(4));
  EXPECT_EQ(body["code"], "SERVER/UNAVAILABLE");
  EXPECT_TRUE(body.contains("server_time"));
  EXPECT_EQ(statusOf(s.outside), R"(200 {"ok":true})");
  s.faults.letGo();
  EXPECT_EQ(statusOf(s.under), R"(200 {"ok":true})");
}

TEST(DevAnswerFaults, AServerSetUpOutsideAnyMeetsNone) {
  EXPECT_EQ(DevAnswerFaults::applying(), nullptr);
  DevAnswerFaults faults{[] { return std::chrono::system_clock::now(); }};
  {
    // The registration lasts as long as this object: null before, `&faults` inside the block, null
    // again after it.
    const DevAnswerFaults::Applying applying(faults);
    EXPECT_EQ(DevAnswerFaults::applying(), &faults);
  }
  EXPECT_EQ(DevAnswerFaults::applying(), nullptr);
}

}  // namespace
