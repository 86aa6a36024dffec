#pragma once
// The random walk: the app as the tour starts it (main's start, the development backend, a person
// signed in), then seeded random events on what the frame draws, each made through the screen
// page's own input (ScreenInput, the code that turns a browser's clicks and keys into touches and
// typing), queued on the main queue as the page queues them: taps on the texts and pictures drawn
// (controls, rows, alert buttons; now and then twice in quick succession, or left by the back
// button of the page it opened before that page's answers came), long presses, pans and
// swipes, scrolling, ordinary and hostile texts typed into the field in focus or on the drawn
// keyboard's keys, back, the network off and on, the app sent to the background and back, and
// time let pass. Now and then the world around the app moves too: a store's file refuses its
// writes for a few events, the server holds its answers while a person taps on (then answers) or
// refuses them for an event, the app's process ends and starts again on the same sandbox, a
// friend on a second phone sends a line, takes one back or someone asks to be a friend, and the
// person signs out and another signs in. And now and then the person makes what a person makes (a
// picture vote, a post with photos, a voice or a video, a group, a new nickname, a forum reply with
// a photo, a note from a player, a download: the photos from the phone's album and the screen
// page's camera) and opens it from every place that shows it.
//
// A walk fails on a crash or a sanitizer report (the process ends: a death callback prints the
// replay first), an exception that escaped a task, a main-queue task that held the main thread
// over kHeldBound of real time less its waits for a CPU that the machine's other programs caused
// (HoldMeasure; a watch thread sees it, and ends the
// process when it never lets go), a layout or record pass of the walk's own that took as long, a
// wait for the app that never ends, and a page a person cannot leave (a layer laid straight on the
// window over the whole of it counts as a page, over the first screen too; one that a person's ways
// back do not leave when the walk goes back, or kept for kStuckEvents events, or one on the way
// back to the first screen, which the walk takes every kFreshStart events and at its end). A
// failure prints the seed and every event made, so `scripts/random-walk --seed S --events N`
// walks the same way again.
//
// Even seeds walk as alice (who has chats, posts and courses), odd ones as frank (who has
// nothing); CAMPUS_WALK_USER=alice|frank chooses for every seed.

#include <pthread.h>
#include <sys/types.h>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/dispatch/TaskEscape.h"
#include "platform/screen/FrameRecord.h"
#include "platform/screen/KeyboardLayout.h"
#include "platform/screenpage/ScreenInput.h"
#include "tour/HoldMeasure.h"
#include "tour/ScreenTour.h"

class RawImClient;

class RandomWalk : public ScreenTour, public ::testing::WithParamInterface<std::uint64_t> {
 public:
  static constexpr auto kHeldBound = std::chrono::seconds(2);
  // A task held this long is a hang: nothing on the main thread could report it.
  static constexpr auto kHangBound = std::chrono::seconds(120);
  static constexpr std::size_t kStuckEvents = 30;
  // The ways out tried before a page counts as one a person cannot leave.
  static constexpr int kLeaveTries = 40;
  // Every so many events the person leaves for the first screen and starts again from a tab.
  static constexpr std::size_t kFreshStart = 150;

  // The seeds CAMPUS_WALK_SEEDS lists ("1,2,3"); else, with CAMPUS_WALK_DRAW=N, N seeds drawn
  // afresh for this run (the first even, the second odd: alice and frank both walk), each printed
  // with the command that walks it again; else 1.
  static std::vector<std::uint64_t> seeds();
  static constexpr std::uint64_t kDrawnBelow = 1'000'000'000;
  // CAMPUS_WALK_EVENTS, or kShortWalk.
  static std::size_t events();
  static constexpr std::size_t kShortWalk = 40;
  // Who walks for the seed: CAMPUS_WALK_USER, else alice for even seeds and frank for odd ones.
  static std::string userFor(std::uint64_t seed);

 protected:
  // The world around the app, made in kAroundShare of 1000 events: a roll below it picks what,
  // each kind from its first roll on.
  static constexpr std::uint64_t kAroundShare = 70;
  enum Around : std::uint64_t {
    kRefusedWrite = 0,
    kLateAnswers = 10,
    kFailedAnswers = 28,
    kRestart = 40,
    kFriendsPhone = 44,
    kAnotherSignsIn = 64,
  };
  void aroundTheApp(std::uint64_t roll);
  // What a person makes, made in kMakeShare of 1000 events (a picture vote, a post with photos, a
  // voice recorded, a group made and renamed, a question asked, a nickname changed, a post with a
  // video recorded, a forum reply with a photo, a note written from a video player, a download
  // then played: kindsMade() kinds), each then
  // opened from every place that shows it.
  static constexpr std::uint64_t kMakeShare = 12;
  static std::size_t kindsMade();
  // The kind whose making is named so ("a forum reply with a photo").
  static std::size_t kindNamed(const std::string& what);
  void makeSomething(std::size_t kind);
  // How many things the walk made whole.
  std::size_t thingsMade() const { return made_things_; }

  RandomWalk();
  ~RandomWalk() override;
  void signIn() override;
  void SetUp() override;
  void TearDown() override;

  // Walks `count` events from the screen on show; the failure, or none when the walk was clean.
  std::optional<std::string> walk(std::uint64_t seed, std::size_t count);
  // The replay of what was walked so far, with why it failed.
  std::string replay(const std::string& why) const;

  // A test of the walker plants a fault here: run after every event, before it is judged.
  std::function<void(std::size_t event)> afterEachEvent;
  // The longest hold of the main thread over kHeldBound the watch saw, in ms (0: none).
  long long heldMs() const { return heldMs_; }
  // How many looks the watch has ended (a hold it saw is told by the end of that look).
  std::uint64_t watchLooks() const { return looks_; }
  // A task's hold is the time it kept the main thread, less the time the main thread spent ready
  // to run while the machine's other programs had every CPU and no other thread of the app ran
  // (HoldMeasure): on a busy machine the same task waits longer for its turns, and that wait is
  // the machine's, not the task's; a wait the app's own threads cause is the person's as much as
  // the task's work. A blocked wait (a lock, a call answered late) is the task's and counts whole.
  // A test of the walker makes a busy machine, or busy threads of the app's own, here.
  HoldMeasure& holdMeasure() { return *measure_; }

 private:
  struct Target {
    plat::Point at;
    std::string what;
    plat::DrawnBy by = plat::DrawnBy::View;
    plat::Size size;
  };
  std::vector<Target> targets();
  std::uint64_t draw(std::uint64_t n) { return n == 0 ? 0 : rng_() % n; }
  bool chance(unsigned percent) { return draw(100) < percent; }

  void makeEvent();
  void note(const std::string& event);
  // Runs the screen page's input call as the page does: queued on the main queue, run there.
  void onMain(const std::function<void(plat::ScreenInput&)>& call);
  void afterEvent();
  void answersQueued();
  void tapAt(plat::Point at, const std::string& what);
  void longPressAt(plat::Point at, const std::string& what);
  void drag(plat::Point from, plat::Point by, int steps, const std::string& what);
  void typeSomething();
  // Taps a few keys of the drawn keyboard, as a thumb types.
  void tapKeys(const plat::KeyboardLayout& keyboard);
  void refuseAStoreWrite();
  void liftRefusal();
  void answersLate();
  void answersFail();
  void restartTheApp();
  void appStartedAgain() override;
  void aFriendOnASecondPhone();
  void signOutAndInAsAnother();
  void signInAsPerson(const std::string& name);
  // Runs a layout or record pass of the walk's own on the main thread, timed as a task's hold is.
  void timedPass(const char* what, const std::function<void()>& pass);
  // What a person sees as "where they are": the screen in front, how deep, and an alert over it.
  std::string pageKey();
  bool atFirstScreen();
  // The layer laid straight on the window over the whole of it, outside any page or alert, that
  // takes a tap on its middle (its class), or none: whatever page lies under it, the person is on it.
  std::string coveringLayer();
  // How far above the first screen the person is: pages deep, an alert over them, a window in front.
  int level();
  // Tries a person's ways out of the page on show; whether one left it.
  bool leavePage();
  std::optional<std::string> judge();
  // Leaves page after page as a person does until the first screen shows; the failure, if any.
  std::optional<std::string> backToFirstScreen();
  void signInAgainIfSignedOut();
  // Plays the tour's taps, each noted as `what`'s; whether all were on show.
  bool playTaps(const std::string& what, const std::vector<std::string>& taps);
  std::string madeFailure_;  // what a making met on its way to the first screen or on a look
  std::size_t made_things_ = 0;

  std::mt19937_64 rng_;
  std::mt19937_64 makeRng_;  // whether and what to make
  std::uint64_t seed_ = 0;
  std::string user_;    // who the seed walks as
  std::string person_;  // who is signed in now (another after a sign-out and sign-in)
  // A friend of the person on a second phone, and the times of the lines it sent (to take back).
  std::unique_ptr<RawImClient> friendsPhone_;
  std::uint64_t friend_ = 0;
  std::string friendsChat_;
  std::vector<std::uint64_t> friendsLines_;
  std::uint64_t friendsSequence_ = 0;
  // A store's file that refuses writes: where, what it held, and for how many more events.
  std::string refusedPath_;
  std::optional<std::string> refusedHeld_;
  std::size_t refusedFor_ = 0;
  // The longest layout or record pass of the walk's own over kHeldBound, and what it was.
  long long passMs_ = 0;
  std::string passWhat_;
  std::optional<plat::ScreenInput> input_;
  bool networkOn_ = true;
  std::string lastKey_;
  std::size_t samePage_ = 0;
  std::string cannotLeave_;  // the page a person's ways back did not leave
  std::size_t signedOutFor_ = 0;
  std::set<std::string> screensSeen_;

  mutable std::mutex logMutex_;
  std::vector<std::string> log_;  // every event made, in order
  std::size_t made_ = 0;          // the walk's own events (not the ways out it tried)
  std::vector<std::string> escapes_;
  plat::TaskEscape::Handler escapeBefore_;  // the test harness's, put back when the walk ends

  // The watch on the main thread, on the real clock.
  std::thread watch_;
  std::atomic<bool> watching_{false};
  std::atomic<long long> heldMs_{0};  // the longest hold seen over the bound
  std::atomic<std::uint64_t> looks_{0};
  std::atomic<long long> longestMs_{0};  // the longest hold seen (to the watch's 50 ms)
  // Where the main thread was while a task held it over the bound: taken once in every hold, the
  // longest hold's kept (a hold seldom comes again on a replay, so the walk says where it waited).
  pthread_t mainThread_{};
  pid_t mainTid_ = 0;
  std::unique_ptr<HoldMeasure> measure_;
  // What the measure forgave of the longest hold over the bound, in ms.
  std::atomic<long long> heldForgivenMs_{0};
  std::optional<std::chrono::steady_clock::time_point> sampled_;
  std::string heldStack_;  // under logMutex_
  void sampleMainThread();
  static RandomWalk* current_;  // the walk a dying process prints
  static void printOnDeath();
};
