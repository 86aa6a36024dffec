#include "foundation/ZXUBackoff.h"

#include <gtest/gtest.h>

#include "platform/notify/Reachability.h"

namespace {

using namespace std::chrono_literals;

TEST(ZXUBackoff, DoublesWithJitterUpToTheCapAndStartsAgainAfterASuccessOrANetworkChange) {
  double share = 0.0;
  ZXUBackoff backoff(ZXUBackoff::Policy{}, [&] { return share; });
  const struct {
    double share;
    plat::Duration delay;
  } steps[] = {
      {0.9, 1s},                       // the first retry waits 1 s whatever the draw
      {0.0, 1s},   {1.0, 4s},          // bases 2 s and 4 s: from half the base to all of it
      {0.5, 6s},                       // base 8 s
      {0.25, 10s},                     // base 16 s
      {0.0, 16s},                      // base 32 s
      {0.0, 30s},  {0.999, 59'970ms},  // capped at 60 s
  };
  for (const auto& step : steps) {
    share = step.share;
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(backoff.nextDelay()), step.delay)
        << backoff.failures();
  }
  backoff.reset();
  EXPECT_EQ(backoff.nextDelay(), plat::Duration(1s));
  EXPECT_EQ(backoff.nextDelay(), plat::Duration(1'999ms));
  // What the reachability monitor posts on a change.
  plat::NotificationCenter::defaultCenter()->post(plat::Reachability::kDidChangeNotification);
  EXPECT_EQ(backoff.nextDelay(), plat::Duration(1s));
  EXPECT_EQ(backoff.failures(), 1u);
}

TEST(ZXUBackoff, ADefaultSourceCanBeInstalled) {
  ZXUBackoff::setDefaultRandomSource([] { return 1.0; });
  ZXUBackoff backoff(ZXUBackoff::Policy{2s, 5s});
  EXPECT_EQ(backoff.nextDelay(), plat::Duration(2s));
  EXPECT_EQ(backoff.nextDelay(), plat::Duration(4s));
  EXPECT_EQ(backoff.nextDelay(), plat::Duration(5s));
  ZXUBackoff::setDefaultRandomSource(nullptr);
}

}  // namespace
