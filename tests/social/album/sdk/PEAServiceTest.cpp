// The people-album client against a loopback album service: environments, the four resources
// with their bound arguments, the mapping of answers and the cached session.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include "net/ModelJSONAdapter.h"
#include "platform/base/Value.h"
#include "rest/cache/CacheDaoFixture.h"
#include "social/album/sdk/PEAPeopleAlbumService.h"
#include "social/album/sdk/PEASessionManager.h"
#include "social/album/sdk/PeopleAlbumManager.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"

using plat::Value;

namespace {

// Tests run a blocking call through offMain() and then check both its result and the request that
// last() finds recorded.
class PEAServiceTest : public CacheDaoTest {
 protected:
  void SetUp() override {
    CacheDaoTest::SetUp();
    // Hosts are set through a static call, not on this object, so each test sets the address anew
    // and expects paths without a prefix.
    PeopleAlbumManager::setHostOfEnvironment(PeopleAlbumManager::kProduction, server.baseUrl());
  }

  // The calls are synchronous and refuse the main thread, as the pages run them.
  template <class Fn>
  auto offMain(Fn call) {
    using R = decltype(call());
    // Held in an optional so that the answer type needs no default constructor; the worker fills
    // it in place.
    std::optional<R> result;
    std::atomic<bool> finished{false};
    std::thread worker([&] {
      result.emplace(call());
      // Set after the result is stored, so a waiter that sees true also sees the result.
      finished = true;
    });
    // The main thread keeps running its queue while it waits, so work sent to that queue during
    // the call is not blocked by the test.
    const bool inTime = support::runMainUntil(support::Pump::MainQueue, [&] { return finished.load(); });
    // Joined even when the wait ran out: the worker writes to locals of this function, and
    // destroying a thread that was not joined would end the process.
    worker.join();
    EXPECT_TRUE(inTime);
    return std::move(*result);
  }
  std::shared_ptr<PEAPeopleAlbumService> service() {
    return PeopleAlbumManager::currentManager()->peopleAlbumService();
  }
  // With nothing recorded an empty request is returned, so a call that sent nothing fails as a
  // mismatch instead of reading the back of an empty vector.
  LoopbackHttpRequest last() const {
    const auto requests = server.requests();
    return requests.empty() ? LoopbackHttpRequest{} : requests.back();
  }
};

TEST_F(PEAServiceTest, OnlyTheSixAlbumEnvironmentsMoveTheBaseAddress) {
  // Each environment gets its own path prefix, so the recorded path tells which address was used:
  // environment 5 must produce "/e5/v0.1/sessions".
  for (const std::int64_t environment : {1, 2, 5, 8, 10, 16})
    ASSERT_TRUE(PeopleAlbumManager::setHostOfEnvironment(
        environment, server.baseUrl() + "/e" + std::to_string(environment)));
  for (const std::int64_t environment : {1, 2, 5, 8, 10, 16}) {
    EXPECT_TRUE(PeopleAlbumManager::setEnvironment(environment));
    // The answer is ignored here; only the path that the call asked for matters.
    offMain([&] { return service()->getSession(); });
    EXPECT_EQ(last().path, "/e" + std::to_string(environment) + "/v0.1/sessions");
  }
  // Starts from an accepted environment, so the loop can show that a refused number leaves the
  // address at "/e8".
  PeopleAlbumManager::setEnvironment(8);
  for (const std::int64_t other : {0, 3, 6, 7, 9, 17}) {
    EXPECT_FALSE(PeopleAlbumManager::setEnvironment(other)) << other;
    EXPECT_EQ(PeopleAlbum_API_HOST(), server.baseUrl() + "/e8") << other;
  }
  EXPECT_FALSE(PeopleAlbumManager::setHostOfEnvironment(7, "http://127.0.0.1:1"));
}

TEST_F(PEAServiceTest, TheFirstPhotoPageAsksForTheLimitOnlyAndALaterOneForTheTimestampToo) {
  // The creation time does not fit in 32 bits, so the exact comparison below would catch a
  // narrowed field.
  server.respond("GET", "/v0.1/albums/.*/photos", 200,
                 R"([{"name": "a.jpg", "path": "/p/a.jpg", "info": {}, "scope": 1, "uid": 9,
                      "create_at": 1700000000123, "dentry_id": "d1"}])");
  // A timestamp of 0 stands for the first page and must not be sent as a parameter.
  const auto first = offMain([&] { return service()->getAlbumPhotos("al/1", 0, 44); });
  ASSERT_TRUE(first);
  ASSERT_EQ(first->size(), 1u);
  EXPECT_EQ((*first)[0].create_at, 1700000000123u);
  EXPECT_EQ((*first)[0].scope, 1u);
  auto request = last();
  // The album id is one escaped path segment.
  EXPECT_EQ(request.target.substr(0, request.target.find('?')), "/v0.1/albums/al%2F1/photos");
  // The whole map is compared, so an extra "timestamp=0" would fail as well.
  EXPECT_EQ(request.params, (std::multimap<std::string, std::string>{{"$limit", "44"}}));

  offMain([&] { return service()->getAlbumPhotos("al/1", 1700000000123, 44); });
  request = last();
  EXPECT_EQ(request.param("timestamp"), "1700000000123");
  EXPECT_EQ(request.param("$limit"), "44");
}

TEST_F(PEAServiceTest, AlbumsAreAskedForByUidAndTheDefaultMarkIsTheWholeNumberOne) {
  // The uid is the largest unsigned 64-bit number, which a signed integer or a double cannot hold
  // exactly. The second and third albums leave out scope and uid and must still be accepted.
  server.respond(
      "GET", "/v0.1/albums/\\d+", 200,
      R"([{"name": "a", "path": "/x", "info": {"default": 0}, "scope": 0, "uid": 18446744073709551615,
                      "dentry_id": "A"},
                     {"name": "b", "path": "/y", "info": {"default": "1"}, "dentry_id": "B"},
                     {"name": "c", "path": "/z", "info": {"default": 1}, "dentry_id": "C"}])");
  const auto albums = offMain([&] { return service()->getAlbums(18446744073709551615ull); });
  EXPECT_EQ(last().path, "/v0.1/albums/18446744073709551615");
  ASSERT_TRUE(albums);
  ASSERT_EQ(albums->size(), 3u);
  EXPECT_EQ((*albums)[0].uid, 18446744073709551615ull);
  EXPECT_FALSE((*albums)[0].isDefault());
  // The text "1" does not mark a default album; only the number does.
  EXPECT_FALSE((*albums)[1].isDefault());
  EXPECT_TRUE((*albums)[2].isDefault());
}

TEST_F(PEAServiceTest, AnswersOfTheWrongShapeAreErrorsNotEmptyLists) {
  struct Case {
    const char* body;
    const char* why;
  };
  // All three bodies are valid JSON sent with status 200, so the failure has to come from mapping
  // the body to albums.
  for (const Case& c : {Case{R"({"name": "a"})", "an object"}, Case{R"([{"scope": "x"}])", "a bad member"},
                        Case{R"("text")", "text"}}) {
    server.respond("GET", "/v0.1/albums/\\d+", 200, c.body);
    plat::Error error;
    const auto albums = offMain([&] { return service()->getAlbums(5, &error); });
    EXPECT_FALSE(albums) << c.why;
    // Refused by the request layer, by the album's field table, before the service sees it.
    EXPECT_EQ(error.domain, ModelJSONAdapter::kErrorDomain) << c.why;
  }
}

TEST_F(PEAServiceTest, TheMissionPostsAnEmptyObjectAndCountsStatusTwoGivenAsText) {
  struct Case {
    std::string answer;
    // Empty where the call is expected to give no answer at all.
    std::optional<std::int64_t> status;
  };
  // Text that reads as a number is converted, so "2" gives 2, while "two" fails the whole answer.
  for (const Case& c : {Case{R"({"status": "2", "msg": "ok"})", 2}, Case{R"({"status": 2})", 2},
                        Case{R"({"status": 1})", 1}, Case{R"({"status": "two"})", std::nullopt}}) {
    server.respond("POST", "/v0.1/missions/selfie/.*", 200, c.answer);
    const auto answer = offMain([&] { return service()->missionSelfie("d 1"); });
    const auto request = last();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/v0.1/missions/selfie/d%201");
    // The empty object {}: the HTTP layer sends an empty JSON dictionary as an empty body.
    EXPECT_TRUE(request.body.empty() || Value::fromJSON(request.body) == Value::dictionary()) << request.body;
    // Stops the test on a mismatch, so below both optionals are filled or both are empty.
    ASSERT_EQ(answer.has_value(), c.status.has_value()) << c.answer;
    if (answer) {
      EXPECT_EQ(answer->status, *c.status) << c.answer;
    }
  }
}

TEST_F(PEAServiceTest, TheSessionCacheFollowsEveryFetchAndEmptiesOnAFailedOne) {
  auto sessions = PEASessionManager::currentManager();
  // The session manager is shared, so this also checks that no session is left over from an
  // earlier test.
  EXPECT_FALSE(sessions->getSessionCache());
  server.respond("GET", "/v0.1/sessions", 200, R"({"uid": 9, "session": "s-1"})");
  const auto fetched = offMain([&] { return sessions->getSessionNet(); });
  ASSERT_TRUE(fetched);
  EXPECT_EQ(fetched->session, "s-1");
  EXPECT_EQ(sessions->getSessionCache()->session, "s-1");

  // A cached session with text is used without asking.
  const std::size_t asked = server.requests().size();
  // The request count taken before must stay the same, which shows that the text came from the
  // cache.
  EXPECT_EQ(offMain([&] { return sessions->getSession(); })->session, "s-1");
  EXPECT_EQ(server.requests().size(), asked);

  server.respond("GET", "/v0.1/sessions", 500, R"({"code": "ALBUM/INTERNAL", "message": "down"})");
  plat::Error error;
  EXPECT_FALSE(offMain([&] { return sessions->getSessionNet(&error); }));
  EXPECT_FALSE(error.empty());
  // The failed fetch also drops "s-1", so a later caller cannot go on using the old session.
  EXPECT_FALSE(sessions->getSessionCache());

  // An empty session text does not count as a cached session.
  server.respond("GET", "/v0.1/sessions", 200, R"({"uid": 9, "session": ""})");
  offMain([&] { return sessions->getSessionNet(); });
  server.respond("GET", "/v0.1/sessions", 200, R"({"uid": 9, "session": "s-2"})");
  // Getting "s-2" proves that a request was made: the cache held a session with empty text, and
  // getSession() passed it over.
  EXPECT_EQ(offMain([&] { return sessions->getSession(); })->session, "s-2");
}

TEST_F(PEAServiceTest, ReadersSeeAWholeSessionWhileAnotherThreadFetches) {
  server.respond("GET", "/v0.1/sessions", 200, R"({"uid": 9, "session": "s-1"})");
  auto sessions = PEASessionManager::currentManager();
  std::atomic<bool> done{false};
  // Fetches run on their own thread because the calls refuse the main one, while the main thread
  // reads the cache in a tight loop.
  std::thread fetcher([&] {
    for (int i = 0; i < 5; ++i)
      sessions->getSessionNet();
    done = true;
  });
  // Written by the reading thread alone, so it needs no atomic. Reads that find no session are
  // skipped; one with a wrong text or uid turns it false for good.
  bool whole = true;
  while (!done)
    if (const auto s = sessions->getSessionCache()) whole = whole && s->session == "s-1" && s->uid == 9;
  fetcher.join();
  EXPECT_TRUE(whole);
}

}  // namespace
