// The random walk over every screen (see RandomWalk): CI walks a few seeds a short way
// (CAMPUS_WALK_SEEDS, CAMPUS_WALK_EVENTS from the test's environment); scripts/random-walk walks
// one seed a long way, or again the way a failure printed.

#include "tour/RandomWalk.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressHUD.h"
#include "usercenter/ui/UCCDismissButton.h"

TEST_P(RandomWalk, MeetsNoCrashNoHoldAndNoPageAPersonCannotLeave) {
  if (const auto failure = walk(GetParam(), events()))
    FAIL() << replay(*failure) << "the screen at the end:\n" << driver().describe();
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomWalk, ::testing::ValuesIn(RandomWalk::seeds()),
                         [](const auto& info) { return "seed" + std::to_string(info.param); });

// What the walk must find, planted after its first event: each kind of fault ends the walk with
// the replay's reason.
class RandomWalkRules : public RandomWalk {
 protected:
  // A walk of one event from a reader page presented at its start whose back asks first, its
  // "下次再看" leaving or staying: what the walk found, and its events.
  std::pair<std::optional<std::string>, std::string> walkOverAReaderWhoseBackAsks(bool laterLeaves);
  // Walks on with a layer laid on the window after the first event (a progress HUD, else a white
  // view), over the first screen or a page presented over it: the walk must find the person stranded.
  void expectStrandedUnderALayer(bool hud, bool aPageDeep);
  // Walks on with a task (or a pass of the walk's own) kept from a CPU past the bound while the
  // app's other threads run: the walk must find it held.
  void expectHeldWhileTheAppsThreadsKeepItFromACpu(bool pass);
};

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

// A layer laid straight on the window over the whole of it, which takes every tap and offers no
// way out (a white view, a progress HUD left behind), strands the person whatever page lies under
// it: the first screen as much as a page deep.
void RandomWalkRules::expectStrandedUnderALayer(bool hud, bool aPageDeep) {
  afterEachEvent = [this, hud, aPageDeep](std::size_t event) {
    if (event != 0) return;
    const auto window = delegate->window();
    if (aPageDeep)
      window->rootViewController()->presentViewController(std::make_shared<plat::ViewController>(), false);
    if (hud) {
      auto left = std::make_shared<plat::ProgressHUD>(*window);
      window->addSubview(left);
      left->show(false);
    } else {
      auto cover = std::make_shared<plat::View>(window->bounds());
      cover->setBackgroundColor(plat::Color::whiteColor());
      window->addSubview(cover);
    }
    driver().settle();
  };
  const auto failure = walk(GetParam(), RandomWalk::kStuckEvents + 5);
  ASSERT_TRUE(failure) << replay("");
  EXPECT_NE(failure->find("a page a person cannot leave"), std::string::npos) << *failure;
  EXPECT_NE(failure->find(hud ? "under a layer «ProgressHUD»" : "under a layer «View»"), std::string::npos)
      << *failure;
}

TEST_P(RandomWalkRules, FindsAWhiteViewOverTheFirstScreen) {
  expectStrandedUnderALayer(false, false);
}
TEST_P(RandomWalkRules, FindsAProgressHUDLeftOverTheFirstScreen) {
  expectStrandedUnderALayer(true, false);
}
TEST_P(RandomWalkRules, FindsAWhiteViewOverAPage) {
  expectStrandedUnderALayer(false, true);
}

// The sign-in page presented over the app closes only by the cross its dismiss button draws (a
// picture of no name): a person sees and taps it, and so does the walk on its way back.
TEST_P(RandomWalkRules, LeavesAPageByTheCrossItsDismissButtonDraws) {
  afterEachEvent = [this](std::size_t event) {
    if (event != 0) return;
    auto page = std::make_shared<plat::ViewController>();
    page->view()->setBackgroundColor(plat::Color::whiteColor());
    // Away from where a bar's back button and the other ways out land.
    auto cross = std::make_shared<UCCDismissButton>(
        plat::Rect{280, 120, UCCDismissButton::kSide, UCCDismissButton::kSide});
    cross->addTarget(
        [weak = std::weak_ptr<plat::ViewController>(page)](plat::Control&) {
          if (const auto shown = weak.lock()) shown->dismissViewController(false, nullptr);
        },
        plat::kTouchUpInside);
    page->view()->addSubview(cross);
    delegate->window()->rootViewController()->presentViewController(page, false);
    driver().settle();
  };
  // The walk ends on its way back to the first screen, through the page.
  const auto failure = walk(GetParam(), 1);
  EXPECT_FALSE(failure) << *failure;
  EXPECT_NE(replay("").find("(leaving) picture drawn by UCCDismissButton"), std::string::npos) << replay("");
}

namespace {

// A reader's page whose one way out is its back button, which asks first: "继续阅读" (drawn last,
// tried first) stays, "下次再看" leaves (or stays too, when `laterLeaves` is false). Its bars
// fade: once the person reads on they go six seconds later (more than a look at the page takes),
// and a tap on the page brings them back for half a second (less than a look). What it answers
// holds the page's bars: the caller keeps it while the page is on show.
struct FadingBars : std::enable_shared_from_this<FadingBars> {
  std::shared_ptr<plat::Button> back;
  std::shared_ptr<plat::AlertView> asking;
  int shown = 0;

  void showFor(plat::Duration seconds) {
    back->setHidden(false);
    plat::DispatchQueue::main()->after(seconds, [weak = weak_from_this(), at = ++shown] {
      if (const auto bars = weak.lock(); bars && bars->shown == at) bars->back->setHidden(true);
    });
  }
};

std::shared_ptr<FadingBars> presentAReaderWhoseBackAsks(plat::ViewController& over, bool laterLeaves) {
  auto page = std::make_shared<plat::ViewController>();
  page->view()->setBackgroundColor(plat::Color::whiteColor());
  auto bars = std::make_shared<FadingBars>();
  bars->back = std::make_shared<plat::Button>(plat::Rect{150, 560, 70, 30});
  bars->back->setTitle("返回");
  bars->back->setTitleColor(plat::Color::blackColor());
  bars->back->addTarget(
      [weak = std::weak_ptr(bars), weakPage = std::weak_ptr(page), laterLeaves](plat::Control&) {
        const auto bars = weak.lock();
        if (!bars) return;
        bars->asking = std::make_shared<plat::AlertView>("还没读完", "", "下次再看",
                                                         std::vector<std::string>{"继续阅读"});
        bars->asking->setHandler([weak, weakPage, laterLeaves](plat::AlertView&, long index) {
          const auto page = weakPage.lock();
          if (index == 0 && laterLeaves && page) return page->dismissViewController(false, nullptr);
          if (const auto bars = weak.lock()) bars->showFor(std::chrono::seconds(6));
        });
        bars->asking->show();
      },
      plat::kTouchUpInside);
  auto document = std::make_shared<plat::Button>(plat::Rect{127.5, 273.5, 120, 120});
  document->addTarget(
      [weak = std::weak_ptr(bars)](plat::Control&) {
        if (const auto bars = weak.lock()) bars->showFor(std::chrono::milliseconds(500));
      },
      plat::kTouchUpInside);
  page->view()->addSubview(document);
  page->view()->addSubview(bars->back);
  over.presentViewController(page, false);
  return bars;
}

std::size_t timesIn(const std::string& text, const std::string& part) {
  std::size_t times = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
    ++times;
  return times;
}

}  // namespace

std::pair<std::optional<std::string>, std::string> RandomWalkRules::walkOverAReaderWhoseBackAsks(
    bool laterLeaves) {
  std::shared_ptr<FadingBars> reader;
  afterEachEvent = [&](std::size_t event) {
    if (event != 0) return;
    reader = presentAReaderWhoseBackAsks(*delegate->window()->rootViewController(), laterLeaves);
    driver().settle();
  };
  auto failure = walk(GetParam(), 1);
  afterEachEvent = nullptr;
  return {std::move(failure), replay("")};
}

// The back of a page that asks whether to leave is taken again while its question has a button
// not yet tried, before the page's other ways (which may fade its bars): its "stay", tried first,
// does not strand the walk.
TEST_P(RandomWalkRules, AsksAgainUntilTheBackQuestionsLeaveIsTried) {
  const auto [failure, walked] = walkOverAReaderWhoseBackAsks(true);
  EXPECT_FALSE(failure) << *failure;
  EXPECT_EQ(timesIn(walked, "(leaving) «返回»"), 2u) << walked;
  EXPECT_EQ(timesIn(walked, "(leaving) «下次再看»"), 1u) << walked;
}

// The edge: a question whose every button stays is asked once for each, and the page is then
// one a person cannot leave.
TEST_P(RandomWalkRules, AsksABackQuestionOnceForEachButtonThatStays) {
  const auto [failure, walked] = walkOverAReaderWhoseBackAsks(false);
  ASSERT_TRUE(failure) << walked;
  EXPECT_NE(failure->find("a page a person cannot leave"), std::string::npos) << *failure;
  EXPECT_EQ(timesIn(walked, "(leaving) «返回»"), 2u) << walked;
  EXPECT_EQ(timesIn(walked, "(leaving) «下次再看»"), 1u) << walked;
}

TEST_P(RandomWalkRules, FindsATaskThatHoldsTheMainThread) {
  afterEachEvent = [this](std::size_t event) {
    if (event != 0) return;
    // Held until the watch, on the real clock, has seen it held: blocked between looks, as a
    // task that waits on a call is, so the hold is the task's own however busy the machine.
    plat::DispatchQueue::main()->async([this] {
      EXPECT_TRUE(support::runMainUntil(
          support::Pump::OtherProgram, [this] { return heldMs() > 0; }, std::chrono::seconds(30)));
    });
    plat::RunLoop::runUntilIdle();
  };
  const auto failure = walk(GetParam(), 3);
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->find("held the main thread"), std::string::npos) << *failure;
  // And where the main thread waited while held: a hold seldom comes again on a replay. Only the
  // sanitizers' symbolizer names the frames; elsewhere they are their addresses.
  EXPECT_NE(failure->find("the main thread, as the task held it:\n    #0 "), std::string::npos) << *failure;
#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/common_interface_defs.h>)
  EXPECT_NE(failure->find("FindsATaskThatHoldsTheMainThread"), std::string::npos) << *failure;
#endif
}

TEST_P(RandomWalkRules, FindsALayoutPassOfItsOwnThatHoldsTheMainThread) {
  // Slow once, in a pass the walk runs itself (outside any main-queue task the watch sees).
  class SlowOutsideTasks : public plat::View {
   public:
    void layoutSubviews() override {
      if (plat::RunLoop::taskRunningSince() || slowed_) return;
      slowed_ = true;
      // Blocked past the bound, as a pass that waits on something is: the time is the pass's own
      // however busy the machine (a pass that only ran would share it with the machine's waits).
      std::promise<void> never;
      never.get_future().wait_for(RandomWalk::kHeldBound + std::chrono::milliseconds(200));
    }

   private:
    bool slowed_ = false;
  };
  afterEachEvent = [this](std::size_t event) {
    if (event != 0) return;
    auto slow = std::make_shared<SlowOutsideTasks>();
    delegate->window()->addSubview(slow);
    slow->setNeedsLayout();
  };
  const auto failure = walk(GetParam(), 3);
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->find("the walk's own "), std::string::npos) << *failure;
  EXPECT_NE(failure->find(" pass on "), std::string::npos) << *failure;
}

namespace {

// Runs past the bound on the real clock with all of that time spent waiting for a CPU, as a busy
// machine keeps a thread waiting (told to the walk in `madeWait`, its count of the main thread's
// wait), and on until `seen` holds. With `madeOthersRan`, the app's own other threads ran all that
// time too (told in the walk's count of their run): they may have been what kept it off.
void runKeptFromACpu(std::atomic<std::int64_t>& madeWait, const std::function<bool()>& seen,
                     std::atomic<std::int64_t>* madeOthersRan = nullptr) {
  const auto began = std::chrono::steady_clock::now();
  const auto before = madeWait.load();
  const auto othersBefore = madeOthersRan ? madeOthersRan->load() : 0;
  const auto kept = [&] {
    const auto now = std::chrono::steady_clock::now();
    const auto spent = std::chrono::duration_cast<std::chrono::nanoseconds>(now - began).count();
    madeWait = before + spent;
    if (madeOthersRan) *madeOthersRan = othersBefore + spent;
    return now;
  };
  const auto until = began + RandomWalk::kHeldBound + std::chrono::seconds(1);
  EXPECT_TRUE(support::runMainUntil(
      support::Pump::None, [&] { return kept() >= until && seen(); }, std::chrono::seconds(30)));
}

}  // namespace

// A busy machine, made: all the time one task runs, and one layout pass of the walk's own, the
// main thread waits for a CPU. Each runs past the bound on the real clock, yet none of that is a
// hold of its own: the walk goes on clean.
TEST_P(RandomWalkRules, TimeTheMachineKeepsTheMainThreadFromACpuIsNoHold) {
  class KeptOutsideTasks : public plat::View {
   public:
    explicit KeptOutsideTasks(std::atomic<std::int64_t>& madeWait) : madeWait_(madeWait) {}
    void layoutSubviews() override {
      if (plat::RunLoop::taskRunningSince() || kept_) return;
      kept_ = true;
      runKeptFromACpu(madeWait_, [] { return true; });
    }

   private:
    std::atomic<std::int64_t>& madeWait_;
    bool kept_ = false;
  };
  afterEachEvent = [this](std::size_t event) {
    if (event != 0) return;
    plat::DispatchQueue::main()->async([this] {
      // On until the watch has ended a look begun after the bound passed.
      std::optional<std::uint64_t> looksThen;
      runKeptFromACpu(holdMeasure().madeReadyNs, [&] {
        if (!looksThen) looksThen = watchLooks();
        return watchLooks() > *looksThen + 1;
      });
    });
    plat::RunLoop::runUntilIdle();
    auto kept = std::make_shared<KeptOutsideTasks>(holdMeasure().madeReadyNs);
    delegate->window()->addSubview(kept);
    kept->setNeedsLayout();
  };
  const auto failure = walk(GetParam(), 3);
  EXPECT_FALSE(failure) << *failure;
}

// The app's own threads busy, made: all the time one task runs (or one pass of the walk's own),
// the main thread waits for a CPU while the app's other threads run. The person waits through
// that as through the task's own work: a hold, with both times told.
void RandomWalkRules::expectHeldWhileTheAppsThreadsKeepItFromACpu(bool pass) {
  class KeptByTheApp : public plat::View {
   public:
    explicit KeptByTheApp(HoldMeasure& measure) : measure_(measure) {}
    void layoutSubviews() override {
      if (plat::RunLoop::taskRunningSince() || kept_) return;
      kept_ = true;
      runKeptFromACpu(
          measure_.madeReadyNs, [] { return true; }, &measure_.madeOthersRanNs);
    }

   private:
    HoldMeasure& measure_;
    bool kept_ = false;
  };
  afterEachEvent = [this, pass](std::size_t event) {
    if (event != 0) return;
    if (pass) {
      auto kept = std::make_shared<KeptByTheApp>(holdMeasure());
      delegate->window()->addSubview(kept);
      kept->setNeedsLayout();
      return;
    }
    plat::DispatchQueue::main()->async([this] {
      runKeptFromACpu(
          holdMeasure().madeReadyNs, [this] { return heldMs() > 0; }, &holdMeasure().madeOthersRanNs);
    });
    plat::RunLoop::runUntilIdle();
  };
  const auto failure = walk(GetParam(), 3);
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->find(pass ? "the walk's own " : "a main-queue task held the main thread"),
            std::string::npos)
      << *failure;
  if (!pass) {
    EXPECT_NE(failure->find(" ms of real time, "), std::string::npos) << *failure;
  }
}

TEST_P(RandomWalkRules, TimeTheAppsOwnThreadsKeepATaskFromACpuIsAHold) {
  expectHeldWhileTheAppsThreadsKeepItFromACpu(false);
}
TEST_P(RandomWalkRules, TimeTheAppsOwnThreadsKeepAPassFromACpuIsAHold) {
  expectHeldWhileTheAppsThreadsKeepItFromACpu(true);
}

// Each kind of event around the app, one after the other, and the walk goes on clean after them
// all: the app started again on its sandbox, signed in as another, and back to its first screen.
TEST_P(RandomWalkRules, MakesEveryKindOfEventAroundTheAppAndWalksOnClean) {
  afterEachEvent = [this](std::size_t event) {
    if (event != 0) return;
    for (const auto kind : {kRefusedWrite, kLateAnswers, kFailedAnswers, kFriendsPhone, kFriendsPhone,
                            kRestart, kFriendsPhone, kAnotherSignsIn, kRefusedWrite})
      aroundTheApp(kind);
  };
  const auto failure = walk(GetParam(), 10);
  EXPECT_FALSE(failure) << *failure;
  const std::string text = replay("what it made");
  for (const char* made :
       {"the store refuses writes to", "the store takes writes again", "the server holds its answers",
        "the server refuses every request", "sends a line from a second phone",
        "starts again on the same sandbox", "sign out, then sign in as"})
    EXPECT_NE(text.find(made), std::string::npos) << made << "\n" << text;
  EXPECT_NE(shell(), nullptr) << stack();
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

// CI's run draws its seeds afresh (alice's, then frank's), and named seeds pin them.
TEST(RandomWalkSeeds, AreDrawnAfreshUnlessNamed) {
  const auto put = [](const char* name, const char* value) {
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  };
  const std::string listedBefore = std::getenv("CAMPUS_WALK_SEEDS") ? std::getenv("CAMPUS_WALK_SEEDS") : "";
  const std::string drawBefore = std::getenv("CAMPUS_WALK_DRAW") ? std::getenv("CAMPUS_WALK_DRAW") : "";
  put("CAMPUS_WALK_SEEDS", nullptr);
  put("CAMPUS_WALK_DRAW", "3");
  std::set<std::uint64_t> seen;
  for (int run = 0; run < 4; ++run) {
    const auto seeds = RandomWalk::seeds();
    ASSERT_EQ(seeds.size(), 3u);
    EXPECT_EQ(seeds[0] % 2, 0u);
    EXPECT_EQ(seeds[1] % 2, 1u);
    for (const auto seed : seeds) {
      EXPECT_GT(seed, 0u);
      EXPECT_LT(seed, RandomWalk::kDrawnBelow);
      seen.insert(seed);
    }
  }
  EXPECT_GT(seen.size(), 6u) << "runs drew the same seeds";
  put("CAMPUS_WALK_SEEDS", "4,7");
  EXPECT_EQ(RandomWalk::seeds(), (std::vector<std::uint64_t>{4, 7}));
  put("CAMPUS_WALK_DRAW", nullptr);
  EXPECT_EQ(RandomWalk::seeds(), (std::vector<std::uint64_t>{4, 7}));
  put("CAMPUS_WALK_SEEDS", nullptr);
  EXPECT_EQ(RandomWalk::seeds(), (std::vector<std::uint64_t>{1}));
  put("CAMPUS_WALK_SEEDS", listedBefore.empty() ? nullptr : listedBefore.c_str());
  put("CAMPUS_WALK_DRAW", drawBefore.empty() ? nullptr : drawBefore.c_str());
}

// scripts/random-walk --backend-seed FILE: the walk's backend holds that file's seed, the shipped
// one without it; a file it cannot read stops the walk before it starts, saying which.
TEST(RandomWalkSeeds, TheBackendHoldsTheSeedFileNamedOrTheShippedOne) {
  const char* before = std::getenv("CAMPUS_WALK_SEED_FILE");
  const std::string kept = before ? before : "";
  const auto shipped = MainShell::backendSeed();
  std::ifstream in(DevSeed::defaultPath());
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string users = "\"users\": [";
  ASSERT_NE(text.find(users), std::string::npos);
  text.insert(text.find(users) + users.size(),
              R"({"user_id": 2001, "login_name": "zoe", "password": "zoe-pass", "mobile": "13900002001",)"
              R"( "nick_name": "Zoe", "node_id": 3},)");
  const auto file =
      std::filesystem::temp_directory_path() / ("walk-seed-" + std::to_string(::getpid()) + ".json");
  std::ofstream(file) << text;
  ::setenv("CAMPUS_WALK_SEED_FILE", file.c_str(), 1);
  const auto larger = MainShell::backendSeed();
  EXPECT_EQ(larger.users.size(), shipped.users.size() + 1);
  EXPECT_TRUE(larger.userByLogin("zoe"));
  EXPECT_FALSE(shipped.userByLogin("zoe"));
  std::filesystem::remove(file);
  try {
    MainShell::backendSeed();
    ADD_FAILURE() << "a seed file that is gone was taken";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
  }
  if (before)
    ::setenv("CAMPUS_WALK_SEED_FILE", kept.c_str(), 1);
  else
    ::unsetenv("CAMPUS_WALK_SEED_FILE");
}

// The walk's backend on the shipped seed with Alice's fractions question praised as often as
// Erin's science fair, and more lately: the hot list shows it first, with the same heat.
struct AForumWhoseHotListLeadsWithAnotherPost {
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("walk-forum-seed-" + std::to_string(::getpid()) + ".json");
  std::optional<std::string> before;
  AForumWhoseHotListLeadsWithAnotherPost() {
    std::ifstream in(DevSeed::defaultPath());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string question = "\"title\": \"Question 4 of the fractions sheet\"";
    // Erin's last praise: the praises after it are the newer.
    const std::string lastPraise = R"("object_owner": "erin", "from": "frank"})";
    if (text.find(question) == std::string::npos || text.find(lastPraise) == std::string::npos)
      throw std::runtime_error("the shipped seed has no fractions question or no praise of the science fair");
    text.insert(text.find(question), R"("id": "seed-fp-q4", )");
    for (const char* from : {"bob", "carol"})
      text.insert(text.find(lastPraise) + lastPraise.size(),
                  std::string(R"(, {"type": "PRAISE", "biz_type": "FORUM", "object_type": "OBJECT", )") +
                      R"("object_id": "seed-fp-q4", "object_owner": "alice", "from": ")" + from + "\"}");
    std::ofstream(file) << text;
    if (const char* named = std::getenv("CAMPUS_WALK_SEED_FILE")) before = named;
    ::setenv("CAMPUS_WALK_SEED_FILE", file.c_str(), 1);
  }
  ~AForumWhoseHotListLeadsWithAnotherPost() {
    if (before)
      ::setenv("CAMPUS_WALK_SEED_FILE", before->c_str(), 1);
    else
      ::unsetenv("CAMPUS_WALK_SEED_FILE");
    std::filesystem::remove(file);
  }
};

// The seed file is written before the walk's backend starts on it.
class RandomWalkOnAReorderedForum : private AForumWhoseHotListLeadsWithAnotherPost, public RandomWalkRules {};

// The forum reply goes to the post it names whichever post leads the hot list, and the person's
// replies then show that post.
TEST_P(RandomWalkOnAReorderedForum, RepliesToThePostItNames) {
  afterEachEvent = [this](std::size_t event) {
    if (event == 0) makeSomething(kindNamed("a forum reply with a photo"));
  };
  const auto failure = walk(GetParam(), 1);
  EXPECT_FALSE(failure) << *failure;
  const std::string text = replay("the forum reply");
  EXPECT_EQ(thingsMade(), 1u) << text;
  EXPECT_EQ(text.find("is not on show)"), std::string::npos) << text;
}
INSTANTIATE_TEST_SUITE_P(Rules, RandomWalkOnAReorderedForum, ::testing::Values(2));

// Each thing a person makes, made as a person makes it and then opened from every place that
// shows it (a picture vote's photo from its card, its vote page and the person's page, each left
// again on the way to the next): every tap is on show, and the walk goes on clean.
TEST_P(RandomWalkRules, MakesWhatAPersonMakesAndOpensItFromEachPlace) {
  afterEachEvent = [this](std::size_t event) {
    if (event != 0) return;
    for (std::size_t kind = 0; kind < kindsMade(); ++kind)
      makeSomething(kind);
  };
  const auto failure = walk(GetParam(), 1);
  EXPECT_FALSE(failure) << *failure;
  const std::string text = replay("what it made");
  EXPECT_EQ(thingsMade(), kindsMade()) << text;
  EXPECT_EQ(text.find("is not on show)"), std::string::npos) << text;
  for (const char* made :
       {"made a picture vote", "made a post with photos", "made a post with a voice recorded",
        "made a group made and renamed", "made a question asked", "made a nickname changed",
        "made a post with a video recorded", "made a forum reply with a photo",
        "made a note written from a video player", "made a download then played"})
    EXPECT_NE(text.find(made), std::string::npos) << made << "\n" << text;
}
