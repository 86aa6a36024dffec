// The random walk over every screen (see RandomWalk): CI walks a few seeds a short way
// (CAMPUS_WALK_SEEDS, CAMPUS_WALK_EVENTS from the test's environment); scripts/random-walk walks
// one seed a long way, or again the way a failure printed.

#include "tour/RandomWalk.h"

TEST_P(RandomWalk, MeetsNoCrashNoHoldAndNoPageAPersonCannotLeave) {
  if (const auto failure = walk(GetParam(), events()))
    FAIL() << replay(*failure) << "the screen at the end:\n" << driver().describe();
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomWalk, ::testing::ValuesIn(RandomWalk::seeds()),
                         [](const auto& info) { return "seed" + std::to_string(info.param); });

// What the walk must find, planted after its first event: each kind of fault ends the walk with
// the replay's reason.
class RandomWalkRules : public RandomWalk {};

TEST_P(RandomWalkRules, FindsAPageAPersonCannotLeave) {
  // A page with nothing on it but its colour, presented over everything.
  afterEachEvent = [this](std::size_t event) {
    if (event != 0) return;
    auto page = std::make_shared<plat::ViewController>();
    page->view()->setBackgroundColor(plat::Color::whiteColor());
    delegate->window()->rootViewController()->presentViewController(page, false);
    driver().settle();
  };
  const auto failure = walk(GetParam(), RandomWalk::kStuckEvents + 5);
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->find("a page a person cannot leave"), std::string::npos) << *failure;
}

TEST_P(RandomWalkRules, FindsATaskThatHoldsTheMainThread) {
  afterEachEvent = [this](std::size_t event) {
    if (event != 0) return;
    // Held until the watch, on the real clock, has seen it held.
    plat::DispatchQueue::main()->async([this] {
      EXPECT_TRUE(support::runMainUntil(
          support::Pump::None, [this] { return heldMs() > 0; }, std::chrono::seconds(30)));
    });
    plat::RunLoop::runUntilIdle();
  };
  const auto failure = walk(GetParam(), 3);
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->find("held the main thread"), std::string::npos) << *failure;
}

TEST_P(RandomWalkRules, FindsAnExceptionThatEscapedATask) {
  afterEachEvent = [](std::size_t event) {
    if (event != 0) return;
    plat::DispatchQueue::global()->async([] { throw std::runtime_error("a planted throw"); });
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [] { return support::sentOffMain() == 0; }));
  };
  const auto failure = walk(GetParam(), 3);
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->find("a planted throw"), std::string::npos) << *failure;
}

TEST_P(RandomWalkRules, PrintsTheSeedAndEveryEventToWalkAgain) {
  ASSERT_FALSE(walk(GetParam(), 5));
  const std::string text = replay("why");
  EXPECT_NE(text.find("scripts/random-walk --seed " + std::to_string(GetParam()) + " --events 5\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("  1 "), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Rules, RandomWalkRules, ::testing::Values(2));
