/*
 * Checks boot-time counting and the server clock built on such elapsed time, with a manual clock
 * so that the expected values are exact. The keeper tests cover units, stopping and resetting; the
 * clock tests cover how a base date advances and when a synchronisation replaces it.
 */
#include "usercenter/sdk/UCClock.h"

#include <gtest/gtest.h>

#include "support/ManualClockFixture.h"
#include "usercenter/sdk/UCTimeKeeper.h"

namespace {

using namespace std::chrono_literals;

class UCClockTest : public ManualClockTest {};

TEST_F(UCClockTest, TimeKeeperCountsBootSecondsInItsFormat) {
  UCTimeKeeper keeper;
  EXPECT_EQ(keeper.startTime(), 5000u);  // the manual clock's boot time
  time.advance(2500ms);
  // 2500 ms have passed, but the half second is dropped before the unit factor is applied, so
  // format 1 gives 2000 and not 2500.
  EXPECT_DOUBLE_EQ(keeper.timeElapsed(), 2);  // whole seconds since boot

  struct Case {
    // Format 7 lies outside the known 0 to 3 and falls back to plain seconds.
    std::uint16_t format;
    double factor;
  } const cases[] = {{0, 1}, {1, 1e3}, {2, 1e6}, {3, 1e9}, {7, 1}};
  for (const auto& c : cases) {
    keeper.setConvertFormat(c.format);
    EXPECT_DOUBLE_EQ(keeper.timeElapsed(), 2 * c.factor) << c.format;
  }

  // A stopped keeper reads zero; resetting starts a new count, so the earlier 2.5 seconds are not
  // included.
  keeper.stopKeeper();
  EXPECT_DOUBLE_EQ(keeper.timeElapsed(), 0);
  keeper.resetKeeper();
  time.advance(1s);
  keeper.setConvertFormat(0);
  EXPECT_DOUBLE_EQ(keeper.timeElapsed(), 1);
}

TEST_F(UCClockTest, ServerTimeMovesOnWithBootTimeNotTheDeviceDate) {
  UCClock clock;
  const plat::Date server{1'800'000'000};
  clock.setCurrentTime(server);
  time.advance(5s);
  ASSERT_TRUE(clock.currentTime());
  EXPECT_DOUBLE_EQ(clock.currentTime()->secondsSince1970, server.secondsSince1970 + 5);

  // The same date again keeps the running watch.
  clock.setCurrentTime(server);
  // A restarted watch would give the bare server date here, without the 5 seconds.
  EXPECT_DOUBLE_EQ(clock.currentTime()->secondsSince1970, server.secondsSince1970 + 5);

  clock.setCurrentTime(std::nullopt);
  EXPECT_FALSE(clock.currentTime());
  clock.setCurrentTime(server);  // differs from a cleared base: the watch restarts
  EXPECT_DOUBLE_EQ(clock.currentTime()->secondsSince1970, server.secondsSince1970);
}

TEST_F(UCClockTest, SynchronisationTakesTheServerTimeOrKeepsTheBase) {
  UCClock clock;
  const auto before = clock.currentTime();
  plat::Error error;
  // Without a time source, synchronising fails and sets an error.
  EXPECT_FALSE(clock.synchronousServerTime(&error));
  EXPECT_TRUE(error);

  clock.setServerTimeSource([](plat::Error* e) -> std::optional<plat::Date> {
    plat::setError(e, plat::Error("NSURLErrorDomain", -1004));
    return std::nullopt;
  });
  error = {};
  EXPECT_FALSE(clock.synchronousServerTime(&error));
  EXPECT_EQ(error.code, -1004);
  EXPECT_EQ(clock.currentTime(), before);

  // No date and no error counts as success, but leaves the base as it was.
  clock.setServerTimeSource([](plat::Error*) -> std::optional<plat::Date> { return std::nullopt; });
  EXPECT_TRUE(clock.synchronousServerTime());
  EXPECT_EQ(clock.currentTime(), before);

  clock.setServerTimeSource([](plat::Error*) -> std::optional<plat::Date> { return plat::Date{42}; });
  EXPECT_TRUE(clock.synchronousServerTime());
  EXPECT_EQ(clock.currentTime(), plat::Date{42});
}

}  // namespace
