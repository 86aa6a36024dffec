// The random walk over every screen (see RandomWalk): CI walks a few seeds a short way
// (CAMPUS_WALK_SEEDS, CAMPUS_WALK_EVENTS from the test's environment); scripts/random-walk walks
// one seed a long way, or again the way a failure printed.

#include "tour/RandomWalk.h"

TEST_P(RandomWalk, MeetsNoCrashNoHoldAndNoPageAPersonCannotLeave) {
  if (const auto failure = walk(GetParam(), events())) FAIL() << replay(*failure);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomWalk, ::testing::ValuesIn(RandomWalk::seeds()),
                         [](const auto& info) { return "seed" + std::to_string(info.param); });
