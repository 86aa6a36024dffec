/*
 * Tests the cached read of the thank message, from its lifetime and forced reads to server errors,
 * odd callback orders and silence. The service is used through a subclass whose factory lets a
 * test swap the access object and look at the one last used. Reads block, so they run on another
 * thread, while the manual clock decides when the cache grows old and when a wait runs out.
 */
#include <atomic>
#include <thread>

#include "datalayer/cacheproxy/VXRDataLayerBase.h"
#include "social/flower/sdk/FlowerFixture.h"
#include "social/flower/sdk/SFDaos.h"
#include "social/flower/sdk/SFServices.h"

namespace {

using plat::Value;

// The message service with the access object of each read kept, or made by the test.
class InspectedMessageService : public SFMessageService {
 public:
  // A test replaces this to put in its own access object. It runs once for each access object the
  // service asks for.
  std::function<std::shared_ptr<SFThankMessageDao>()> make = [] {
    return std::make_shared<SFThankMessageDao>();
  };
  // Mutable because the overridden thankMessageDao is const and still has to remember what it
  // made. Null until the first read.
  mutable std::shared_ptr<SFThankMessageDao> last;

 protected:
  std::shared_ptr<SFThankMessageDao> thankMessageDao() const override { return last = make(); }
};

class SFThankMessageCacheTest : public FlowerTest {
 protected:
  // Compares the path without its query, so reads for any item type are counted.
  std::size_t thankRequests() const {
    std::size_t count = 0;
    for (const auto& request : server.requests())
      count += request.path == "/v0.3/c/user_setting/thank_message" ? 1 : 0;
    return count;
  }
  std::optional<SFMessage> read(bool forced, plat::Error* error = nullptr) {
    auto message = offMain([&] { return service.getThankMessageWithitemTypeId(4, forced, error); });
    // The read has just set `last`, so the layer belongs to the access object that served this
    // very call.
    storedLayer(service.last->detailDataLayer());
    return message;
  }

  InspectedMessageService service;
};

TEST_F(SFThankMessageCacheTest, ASecondReadWithinTwoHoursAnswersFromTheCacheUnlessForced) {
  server.respond("GET", "/v0.3/c/user_setting/thank_message", 200, R"({"message": "Thanks a lot"})");
  const auto first = read(false);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->textMessage, "Thanks a lot");
  EXPECT_EQ(thankRequests(), 1u);
  EXPECT_EQ(server.requests().back().target, "/v0.3/c/user_setting/thank_message?item_type_id=4");

  // The server's text changes before the second read, so the text alone tells whether an answer
  // came from the cache or the server.
  server.respond("GET", "/v0.3/c/user_setting/thank_message", 200, R"({"message": "Changed"})");
  // Two hours are 7200 seconds, so this stops one second short and the entry still counts as
  // fresh.
  time.advance(std::chrono::seconds(7199));
  const auto cached = read(false);
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->textMessage, "Thanks a lot");
  EXPECT_EQ(thankRequests(), 1u);

  // The entry has not expired, so only the forced flag can explain the second request.
  const auto forced = read(true);
  ASSERT_TRUE(forced);
  EXPECT_EQ(forced->textMessage, "Changed");
  EXPECT_EQ(thankRequests(), 2u);
}

TEST_F(SFThankMessageCacheTest, AnErrorOfTheServerIsHandedOut) {
  server.respond("GET", ".*", 500, R"({"code": "PACK/OUT_OF_SERVICE", "message": "down"})");
  plat::Error error;
  EXPECT_FALSE(read(true, &error));
  EXPECT_TRUE(error);
}

// Answers done first, then data that comes too late.
class DoneFirstDao : public SFThankMessageDao {
 public:
  void getModelWithListener(VXRDataRetrieveListenerPtr listener, const Value&, bool) override {
    listener->done();
    // Arrives after the read was already completed by done, so "late" must not turn up in the
    // result.
    listener->onServerDataRetrieve(Value::dictionary({{"message", "late"}}));
  }
};
// Never answers.
class SilentDao : public SFThankMessageDao {
 public:
  void getModelWithListener(VXRDataRetrieveListenerPtr, const Value&, bool) override {}
};

TEST_F(SFThankMessageCacheTest, TheFirstCallbackWins) {
  service.make = [] { return std::make_shared<DoneFirstDao>(); };
  plat::Error error;
  EXPECT_FALSE(offMain([&] { return service.getThankMessageWithitemTypeId(4, false, &error); }));
  // Finishing without data is an empty answer, not a failure, so the error stays unset as well.
  EXPECT_FALSE(error);
}

TEST_F(SFThankMessageCacheTest, AReadThatNeverAnswersFailsAfterTheBound) {
  service.make = [] { return std::make_shared<SilentDao>(); };
  plat::Error error;
  std::atomic<bool> done{false};
  // Taken before the reader starts, so that a higher count can only come from a timer set after
  // this point.
  const std::size_t timersBefore = time.clock().pendingTimers();
  std::thread reader([&] {
    (void)service.getThankMessageWithitemTypeId(4, true, &error);
    done = true;
  });
  // The clock moves only once the read has set its bound: moved before, it would wait a new bound.
  ASSERT_TRUE(support::runMainUntil(
      support::Pump::None, [&] { return done.load() || time.clock().pendingTimers() > timersBefore; }));
  // Shows that the read is really waiting and did not simply return early.
  EXPECT_FALSE(done.load());
  time.advance(sf_sdk::kCacheWaitBound);
  // The reader thread writes the error, so it may be looked at only after the join.
  reader.join();
  EXPECT_EQ(error.domain, sf_sdk::kErrorDomain);
  EXPECT_EQ(error.code, sf_sdk::kErrorTimedOut);
}

}  // namespace
