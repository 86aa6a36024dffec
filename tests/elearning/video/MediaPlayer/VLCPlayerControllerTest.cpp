/*
 * Drives VLCPlayerController against a fake player kit that is found by class name and called by
 * selector. The fakes read their answers from one KitScript and write down there what they were
 * told, so a test sets an answer, calls the controller and then looks at the record. Notices run
 * the other way: the tests send selectors to the delegate the controller handed over, or post the
 * kit's notification, and count what comes out. A test must call registerKit() before it makes a
 * back-end.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "elearning/video/MediaPlayer/VLCPlayerController.h"
#include "platform/base/ClassFactory.h"
#include "platform/base/SelectorTable.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "support/RunMainUntil.h"
#include "support/ui/UIDriver.h"

namespace {

// What the fake kit answers and what it was told, shared by every instance of a test.
struct KitScript {
  plat::Value state = plat::Value(5);
  // The fractions matter: the controller is expected to give 600 and 12, so it cuts the decimals.
  // Rounding would give 601 and 13.
  plat::Value duration = plat::Value(600.7);
  plat::Value position = plat::Value(12.9);
  bool answersSeek = true;
  // params and onMain grow together in record(), so the same index in both belongs to one call.
  std::vector<plat::Value> params;
  std::vector<bool> onMain;
  // Kept apart from params, so setDelegate: does not count among the recorded calls and tests can
  // send notices through it.
  plat::Value delegate;
};
// Points at the running fixture's kit and is null between tests, so a FakeKitPlayer may be called
// only while a fixture is alive.
KitScript* script = nullptr;

class FakeMedia : public plat::Object {
 public:
  explicit FakeMedia(std::string url) : url(std::move(url)) {}
  std::string className() const override { return "VLCMediaDouble"; }
  std::string url;
};

// Plays the class object itself: mediaWithURL: is sent to it and answers with a new FakeMedia.
class FakeMediaClass : public plat::Object {
 public:
  static const plat::SelectorTable& classSelectors() {
    static const auto table =
        plat::SelectorTable::of<FakeMediaClass>(nullptr, {{"mediaWithURL:", &FakeMediaClass::make}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  plat::Value make(const plat::Value&, const plat::Value& url) {
    return plat::Value(std::make_shared<FakeMedia>(url.stringValue()));
  }
};

class FakeKitPlayer : public plat::Object {
 public:
  static const plat::SelectorTable& classSelectors() {
    static const auto table = plat::SelectorTable::of<FakeKitPlayer>(
        nullptr, {{"setDrawable:", &FakeKitPlayer::record},
                  {"setDelegate:", &FakeKitPlayer::keepDelegate},
                  {"setMedia:", &FakeKitPlayer::record},
                  {"play", &FakeKitPlayer::record},
                  {"pause", &FakeKitPlayer::record},
                  {"stop", &FakeKitPlayer::record},
                  {"state_VlcMobileKit", &FakeKitPlayer::state},
                  {"duration_VlcMobileKit", &FakeKitPlayer::duration},
                  {"currentTime_VlcMobileKit", &FakeKitPlayer::position},
                  {"contentMode_VlcMobileKit", &FakeKitPlayer::contentMode},
                  {"setContentMode_VlcMobileKit:defaultMode:", &FakeKitPlayer::record},
                  {"isPlaying_VlcMobileKit:", &FakeKitPlayer::playing}});
    return table;
  }
  // A kit without the seek selector is a second class.
  const plat::SelectorTable* selectorTable() const override {
    // Builds on classSelectors(), adding only the seek selector. The table is chosen at each
    // lookup, so changing answersSeek also changes a player that already exists.
    static const auto withSeek = plat::SelectorTable::of<FakeKitPlayer>(
        &classSelectors(), {{"setTime_VlcMobileKit:", &FakeKitPlayer::record}});
    return script->answersSeek ? &withSeek : &classSelectors();
  }
  plat::Value record(const plat::Value&, const plat::Value& param) {
    script->params.push_back(param);
    script->onMain.push_back(plat::isMainThread());
    return {};
  }
  plat::Value keepDelegate(const plat::Value&, const plat::Value& param) {
    script->delegate = param;
    return {};
  }
  plat::Value state(const plat::Value&, const plat::Value&) { return script->state; }
  plat::Value duration(const plat::Value&, const plat::Value&) { return script->duration; }
  plat::Value position(const plat::Value&, const plat::Value&) { return script->position; }
  // Text where a number is expected, to exercise the controller's fallback.
  plat::Value contentMode(const plat::Value&, const plat::Value&) { return plat::Value("fill"); }
  // Answers the number 1 rather than a boolean; the controller has to read it as true.
  plat::Value playing(const plat::Value&, const plat::Value&) { return plat::Value(1); }
};

class VLCPlayerControllerTest : public ScreenTest {
 protected:
  VLCPlayerControllerTest() {
    script = &kit;
    // Folds address, id and message into one string and drops the second argument, so one
    // comparison checks three values: id 77 with no message ends in "|77|".
    MediaPlayerController::setErrorReporter(
        [this](const std::string& url, const std::string&, const std::string& id,
               const std::string& message) { reports.push_back(url + "|" + id + "|" + message); });
    plat::NotificationCenter::defaultCenter()->addObserver(MediaPlayerController::kTimeChanged,
                                                           [this](const plat::Notification&) { ++ticks; });
    plat::NotificationCenter::defaultCenter()->addObserver(
        MediaPlayerController::kStateChanged, [this](const plat::Notification&) { ++stateNotices; });
  }
  ~VLCPlayerControllerTest() override {
    // The factory is shared between tests, so the fakes are taken out again; left in, they would
    // give WithoutTheKitThereIsNoBackEnd a kit to find.
    plat::ClassFactory::shared().unregisterClass(VLCPlayerController::kPlayerClass);
    plat::ClassFactory::shared().unregisterClass(VLCPlayerController::kMediaClass);
    script = nullptr;
  }
  // Left to each test instead of the constructor, because one test needs the kit to be absent.
  void registerKit() {
    auto& classes = plat::ClassFactory::shared();
    classes.registerClass(VLCPlayerController::kPlayerClass, [] {
      return std::static_pointer_cast<plat::Object>(std::make_shared<FakeKitPlayer>());
    });
    classes.registerClass<FakeMediaClass>(VLCPlayerController::kMediaClass);
  }

  KitScript kit;
  std::vector<std::string> reports;
  int ticks = 0;
  int stateNotices = 0;
};

// The fake records what each call carried, in order.
TEST_F(VLCPlayerControllerTest, WithoutTheKitThereIsNoBackEnd) {
  EXPECT_EQ(VLCPlayerController::initWithMediaURL("http://127.0.0.1:9/a.mp4"), nullptr);
}

TEST_F(VLCPlayerControllerTest, DrivesTheKitBySelector) {
  registerKit();
  auto backEnd = VLCPlayerController::initWithMediaURL("http://127.0.0.1:9/a.mp4");
  ASSERT_TRUE(backEnd);
  EXPECT_EQ(backEnd->mediaView()->frame(), (plat::Rect{{0, 0}, {100, 100}}));
  // setDrawable:, setMedia:
  ASSERT_EQ(kit.params.size(), 2u);
  EXPECT_EQ(kit.params[0].as<plat::View>(), backEnd->mediaView());
  const auto media = kit.params[1].as<FakeMedia>();
  ASSERT_TRUE(media);
  EXPECT_EQ(media->url, "http://127.0.0.1:9/a.mp4");

  EXPECT_EQ(backEnd->state(), 5);
  EXPECT_DOUBLE_EQ(backEnd->duration(), 600);
  EXPECT_DOUBLE_EQ(backEnd->currentTime(), 12);
  EXPECT_EQ(backEnd->contentMode(), 0) << "a non-number answer counts as 0";
  EXPECT_TRUE(backEnd->isPlaying());
  kit.state = plat::Value("playing");
  EXPECT_EQ(backEnd->state(), 0);

  backEnd->pause();
  // 6 is the controller's own note of the pause. The kit still answers with the text "playing"
  // here, which state() reads as 0.
  EXPECT_EQ(backEnd->recordedState(), 6);
  backEnd->seekToTime(42.25);
  EXPECT_DOUBLE_EQ(kit.params.back().doubleValue(), 42.25);
  backEnd->setContentMode(1);
  EXPECT_EQ(kit.params.back().integerValue(), 1);
  const auto sent = kit.params.size();
  kit.answersSeek = false;
  backEnd->seekToTime(10);
  EXPECT_EQ(kit.params.size(), sent) << "a kit that cannot seek is not asked to";
  for (const bool main : kit.onMain)
    EXPECT_TRUE(main);
}

TEST_F(VLCPlayerControllerTest, TransportFromAnotherThreadRunsOnTheMainThread) {
  registerKit();
  auto backEnd = VLCPlayerController::initWithMediaURL("");
  // Making the back-end has already recorded calls, so the wait below looks for growth past this
  // count.
  const auto before = kit.onMain.size();
  std::thread worker([&] { backEnd->play(); });
  // The main thread must keep running its queue until the call arrives. Joining the worker first
  // would block it, and a play() that waits for the main thread would then never return.
  ASSERT_TRUE(support::runMainUntil([&] { return kit.onMain.size() > before; }));
  worker.join();
  EXPECT_TRUE(kit.onMain.back());
  EXPECT_EQ(backEnd->recordedState(), 5);
}

TEST_F(VLCPlayerControllerTest, ForwardsTheKitsNoticesAndReportsItsErrors) {
  registerKit();
  auto backEnd = VLCPlayerController::initWithMediaURL("http://127.0.0.1:9/a.mp4");
  backEnd->setMediaId("77");
  ASSERT_TRUE(kit.delegate.asObject());
  kit.delegate.asObject()->performSelector("mediaPlayerTimeChanged:", {}, {});
  EXPECT_EQ(ticks, 1);
  kit.delegate.asObject()->performSelector("mediaPlayerStateChanged:", {}, {});
  EXPECT_TRUE(reports.empty()) << "state 5 is no error";
  // State 4 is the one that gets reported. It is announced by the kit's notification this time,
  // not through the delegate, so both routes together make two state notices but only one report.
  kit.state = plat::Value(4);
  plat::NotificationCenter::defaultCenter()->post(VLCPlayerController::kKitStateNotification);
  EXPECT_EQ(reports, (std::vector<std::string>{"http://127.0.0.1:9/a.mp4|77|"}));
  EXPECT_EQ(stateNotices, 2) << "every state change of the kit is announced";

  // The kit's delegate does not keep the back-end alive.
  std::weak_ptr<VLCPlayerController> weak = backEnd;
  backEnd.reset();
  EXPECT_TRUE(weak.expired());
  // The delegate object is still held by the kit script. With the back-end gone its notice must
  // lead nowhere, so ticks stays at 1.
  kit.delegate.asObject()->performSelector("mediaPlayerTimeChanged:", {}, {});
  EXPECT_EQ(ticks, 1);
}

}  // namespace
