#include "tour/RandomWalk.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/KQPSettingViewController.h"
#include "devbackend/RawImClient.h"

#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/dispatch/TaskEscape.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/Sandbox.h"
#include "platform/net/NetworkPolicy.h"
#include "platform/screen/AlertLayout.h"
#include "platform/screen/ScreenRenderer.h"
#include "platform/screenpage/ScreenCamera.h"
#include "platform/ui/Control.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextInput.h"

#include <execinfo.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define CAMPUS_WALK_DEATH_CALLBACK 1
#endif

RandomWalk* RandomWalk::current_ = nullptr;

namespace {

// What a person types: words of every day, and what an attacker or a clumsy paste puts in a field.
const std::vector<std::string>& ordinaryTexts() {
  static const std::vector<std::string> texts = {"hello", "你好，明天见", "Alice", "1234",
                                                 "frank@example.com", "ok", "上课", "Hi Alice", "  ",
                                                 "测试一下",
                                                 // names that find people and groups of the seed
                                                 "Bob", "Carol", "Da", "e"};
  return texts;
}

const std::vector<std::string>& hostileTexts() {
  static const std::vector<std::string> texts = {
      std::string(3000, 'a'),
      "😀👍🏽👨‍👩‍👧‍👦🇨🇳",
      "\u202Egnp.exe",
      "\u200B\u200C\u200D\uFEFF",
      "e\u0301\u0301\u0301\u0301\u0301\u0301",
      "'; DROP TABLE message; --",
      "\" OR 1=1 --",
      "%s%s%s%n%x%d",
      "<img src=x onerror=alert(1)>",
      "<script>alert('x')</script>",
      "javascript:alert(1)",
      "../../../../etc/passwd",
      "\\\\\"\\'\\n",
      "${7*7}{{7*7}}",
      std::string("a\0b", 3),
      "\r\n\t\v\f",
      "-1",
      "99999999999999999999999999",
      "NaN",
      "http://127.0.0.1:1/x?y=%00",
      "@@@@",
      "#话题##",
      "[微笑][大哭][",
      std::string(400, '\n'),
      "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
  };
  return texts;
}

// At most n characters of the text, cut between characters.
std::string shortly(const std::string& text, std::size_t n = 24) {
  std::string out;
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) != 0x80 && chars++ == n) return out + "…";
    out += c == '\n' ? ' ' : static_cast<char>(c);
  }
  return out;
}

std::string at(plat::Point p) {
  std::ostringstream out;
  out << static_cast<long>(p.x) << "," << static_cast<long>(p.y);
  return out.str();
}

bool wayOutText(const std::string& text) {
  static const std::vector<std::string> words = {"取消",   "关闭",  "返回", "完成", "确定",
                                                 "知道了", "跳过",  "好",   "暂不", "以后再说",
                                                 "Cancel", "Close", "Done", "OK",   "Back"};
  return std::find(words.begin(), words.end(), text) != words.end();
}

// A picture's name (or the address it came from) that says back or close.
bool wayOutPicture(const std::string& name) {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  lower = lower.substr(lower.find_last_of('/') == std::string::npos ? 0 : lower.find_last_of('/') + 1);
  if (lower.find("backpack") != std::string::npos || lower.find("background") != std::string::npos)
    return false;
  for (const char* part : {"back", "bak", "close", "cancel", "return", "nav_left", "fanhui", "guanbi"})
    if (lower.find(part) != std::string::npos) return true;
  return false;
}

constexpr const char* kDrawnPicture = "picture drawn by ";

// The class of the control a picture is drawn in (a button draws its picture in an image view of
// its own), or of its view when no control holds it.
std::string controlClassOf(const std::shared_ptr<plat::View>& view) {
  for (const plat::View* up = view.get(); up; up = up->superviewPtr())
    if (dynamic_cast<const plat::Control*>(up)) return up->className();
  return view ? view->className() : std::string();
}

// A picture the code drew itself (no name, no address) has only its control to say what it is: a
// cross a dismiss or close button draws is the page's way out as much as a named close picture.
bool wayOutControl(const std::string& viewClass) {
  std::string lower = viewClass;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.ends_with("button") &&
         (lower.find("dismiss") != std::string::npos || lower.find("close") != std::string::npos);
}

// The people of the seed who sign in ("<name>-pass"), by their ids.
struct Person {
  const char* name;
  std::uint64_t uid;
};
constexpr Person kPeople[] = {{"alice", kAliceUid}, {"bob", 1002},  {"carol", 1003},
                              {"dave", 1004},       {"erin", 1005}, {"frank", 1006}};

std::uint64_t uidOf(const std::string& name) {
  for (const auto& person : kPeople)
    if (name == person.name) return person.uid;
  return 0;
}

// The main thread's frames, taken by the thread itself in a signal the watch sends it.
constexpr int kSampleSignal = SIGUSR2;
void* sampledFrames[64];
std::atomic<int> sampledDepth{-1};

void takeSample(int) {
  sampledDepth = ::backtrace(sampledFrames, 64);
}

// What a person makes, as a person makes it (the taps of the tour's stops, from the first screen;
// the photos from the phone's album and the screen page's camera), and the places that then show
// it, each opened in turn from the first screen.
struct Making {
  const char* what;
  std::vector<std::string> taps;
  std::vector<std::vector<std::string>> opens;
};

const std::vector<Making>& makings() {
  static const std::vector<Making> all = {
      {"a picture vote",
       {"tab:2", "bar:0", "pic:general_input_bottom_more_normal.png", "投票", "[投票标题（最多50字）]",
        "type:Trip", "图片", "pic:social_publish_button_add_normal", "pic:QYV_PictureUnselected.png",
        "~完成(", "pic:social_publish_button_add_normal", "item:0", "拍照", "[选项1]", "type:Lake", "[选项2]",
        "type:Hills", "完成", "bar:0"},
       // Its photo from the card on the square, from its vote page, and from the person's page.
       {{"tab:2", "~Lake"},
        {"tab:2", "pic:social_weibo_icon_vote.png", "~Lake"},
        {"tab:4", "我的微博", "~Lake"}}},
      {"a post with photos",
       {"tab:2", "bar:0", "pic:general_input_bottom_picture_normal.png", "pic:QYV_PictureUnselected.png",
        "~完成(", "type:Photos from the lake", "bar:0"},
       {{"tab:2", "~Photos from the lake"}, {"tab:4", "我的微博", "~Photos from the lake"}}},
      {"a post with a voice recorded",
       {"tab:2", "bar:0", "type:Listen to the lake", "pic:general_input_bottom_more_normal.png",
        "pic:social_publish_icon_voice_normal.png", "hold:3s:pic:social_publish_button_voice_normal.png",
        "完成", "bar:0"},
       {{"tab:2", "~Listen to the lake"}, {"tab:4", "我的微博", "~Listen to the lake"}}},
      {"a group made and renamed",
       {"tab:0", "bar:0", "发起群聊", "Bob", "~完成", "[群名称]", "type:Lake club", "bar:0", "bar:0",
        "群名称", "type:Lake club 2", "bar:0"},
       {{"tab:1", "群组", "~Lake club"}, {"tab:0", "~Lake club"}}},
      {"a question asked",
       {"tab:3", "在线学习", "Classroom basics", "问答", "我要提问", "~请输入您的问题",
        "type:How loud should I speak?", "提交"},
       {{"tab:3", "在线学习", "Classroom basics", "问答", "~How loud should I speak?"}}},
      {"a nickname changed", {"tab:4", "~修改昵称", "[请输入昵称]", "type:Lakeside", "完成"}, {{"tab:4"}}},
      {"a post with a video recorded",
       {"tab:2", "bar:0", "type:A video of the lake", "pic:general_input_bottom_more_normal.png", "视频",
        "pic:social_publish_button_video_normal.png", "wait:4", "pic:social_publish_button_stop_normal.png",
        "使用视频", "bar:0"},
       {{"tab:2", "~A video of the lake"},
        {"tab:2", "~A video of the lake", "pic:social_weibo_button_video_normal.png"},
        {"tab:4", "我的微博", "~A video of the lake", "pic:social_weibo_button_video_normal.png"}}},
      // Replied to Erin's hot post from its page's menu; seen on the post and from the person's
      // replies. The post is found by its own words: every hot post shows the same heat, and what a
      // walk praises or comments on reorders the list.
      {"a forum reply with a photo",
       {"tab:3", "论坛", "热门帖子", "~The science fair opens", "pic:post_detail_more.png", "alert:回复",
        "type:Seen from the lake", "pic:chat_public_more.png", "相册", "pic:QYV_PictureUnselected.png",
        "~完成(", "pic:post_tool_face.png", "发送"},
       {{"tab:3", "论坛", "热门帖子", "~The science fair opens", "~Seen from the lake"},
        {"tab:3", "论坛", "pic:communityhome_rightbutton.png", "我的版块和帖子", "我的帖子", "我的回帖",
         "~The science fair opens", "~Seen from the lake"}}},
      {"a note written from a video player",
       {"tab:3", "在线学习", "Classroom basics", "目录", "Welcome to the classroom", "pic:video_switch2.png",
        "心得", "type:Speak to the back row", "提交"},
       // The notes list draws a note's words under a cover that takes the tap: seen there.
       {{"tab:3", "我的学习", "笔记", "shown:Speak to the back row"}}},
      {"a download then played",
       {"tab:3", "在线学习", "Classroom basics", "目录", "pic:course_main_download_normal", "wait:10"},
       // Played from the downloads and from its course: the player counts the lesson's length.
       {{"tab:3", "我的学习", "我的", "下载管理", "Keeping attention", "shown:/03:00"},
        {"tab:3", "在线学习", "Classroom basics", "目录", "Keeping attention", "shown:/03:00"}}},
  };
  return all;
}

bool imUp() {
  const auto status = IMSManager::currentManager().imstatus();
  return UCManager::getCurrentUser() && (status == 1 || status == 4);
}

void onAbort(int) {
  std::signal(SIGABRT, SIG_DFL);
  std::abort();
}

}  // namespace

std::vector<std::uint64_t> RandomWalk::seeds() {
  std::vector<std::uint64_t> found;
  const char* listed = std::getenv("CAMPUS_WALK_SEEDS");
  const char* drawn = std::getenv("CAMPUS_WALK_DRAW");
  if ((!listed || !*listed) && drawn && *drawn) {
    // A run that walks the same seeds every time finds only what those paths meet.
    std::random_device device;
    std::uniform_int_distribution<std::uint64_t> any(1, kDrawnBelow - 2);
    std::string pin;
    for (std::size_t i = 0, count = std::stoul(drawn); i < count; ++i) {
      std::uint64_t seed = any(device);
      if (i < 2 && seed % 2 != i) ++seed;
      found.push_back(seed);
      pin += (pin.empty() ? "" : ",") + std::to_string(seed);
    }
    std::printf("random walk: seeds drawn for this run: %s (CAMPUS_WALK_SEEDS=%s walks them again)\n",
                pin.c_str(), pin.c_str());
    std::fflush(stdout);
    return found;
  }
  std::istringstream in(listed && *listed ? listed : "1");
  for (std::string part; std::getline(in, part, ',');)
    if (!part.empty()) found.push_back(std::stoull(part));
  return found;
}

std::size_t RandomWalk::events() {
  const char* count = std::getenv("CAMPUS_WALK_EVENTS");
  return count && *count ? std::stoul(count) : kShortWalk;
}

std::string RandomWalk::userFor(std::uint64_t seed) {
  if (const char* user = std::getenv("CAMPUS_WALK_USER"); user && *user) return user;
  return seed % 2 == 0 ? "alice" : "frank";
}

RandomWalk::RandomWalk() = default;
RandomWalk::~RandomWalk() = default;

void RandomWalk::signIn() {
  seed_ = GetParam();
  user_ = userFor(seed_);
  person_ = user_;
  if (user_ == "alice") {
    signInAsAlice();
  } else {
    ASSERT_EQ(user_, "frank") << "CAMPUS_WALK_USER takes alice or frank";
    signInAs("frank", "frank-pass", 1006);
  }
}

void RandomWalk::printOnDeath() {
  if (RandomWalk* walk = current_) {
    const std::string text =
        walk->replay("the process is ending: a crash, an abort or a sanitizer report (above)");
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
  }
}

void RandomWalk::SetUp() {
  ScreenTour::SetUp();
  if (HasFatalFailure()) return;
  // The camera a person meets through the screen page.
  plat::ScreenCamera::install();
  input_.emplace([this] { return delegate->window(); });
  rng_.seed(seed_);
  escapeBefore_ = plat::TaskEscape::setHandler([this](const std::string& queue, const std::string& what) {
    std::lock_guard lock(logMutex_);
    escapes_.push_back("queue \"" + queue + "\": " + what);
  });
  current_ = this;
#ifdef CAMPUS_WALK_DEATH_CALLBACK
  __sanitizer_set_death_callback(&RandomWalk::printOnDeath);
#endif
  std::signal(SIGABRT, [](int signal) {
    printOnDeath();
    onAbort(signal);
  });
  mainThread_ = pthread_self();
  mainTid_ = ::gettid();
  measure_ = std::make_unique<HoldMeasure>(mainTid_);
  // backtrace loads what it needs on its first call: not in the signal handler.
  void* prime[1];
  ::backtrace(prime, 1);
  std::signal(kSampleSignal, takeSample);
  // On the real clock: a task that holds the main thread is seen while it holds it, and one that
  // never lets go ends the process with the replay (nothing on the main thread could say it).
  watching_ = true;
  watch_ = std::thread([this] {
    // The watch's own looks are the walk's work, not the app's.
    measure_->leaveOut(::gettid());
    while (watching_) {
      support::runMainUntil(
          support::Pump::OtherProgram,
          [this] {
            if (!watching_) return true;
            const auto since = plat::RunLoop::taskRunningSince();
            if (!since) {
              ++looks_;
              return false;
            }
            const auto [held, forgiven] = measure_->look(*since);
            if (held > kHangBound) {
              const std::string text = replay("the main thread has been held by one task for over " +
                                              std::to_string(kHangBound.count()) + " s");
              std::fputs(text.c_str(), stderr);
              std::fflush(stderr);
              std::_Exit(EXIT_FAILURE);
            }
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(held).count();
            if (ms > longestMs_) longestMs_ = ms;
            if (held > kHeldBound && ms > heldMs_) {
              // Where it waits is taken before the hold is told (a test's hold ends when told).
              if (sampled_ != since) {
                sampled_ = since;
                sampleMainThread();
              }
              heldMs_ = ms;
              heldForgivenMs_ = std::chrono::duration_cast<std::chrono::milliseconds>(forgiven).count();
            }
            ++looks_;
            return false;
          },
          std::chrono::seconds(60));
    }
  });
}

void RandomWalk::sampleMainThread() {
  sampledDepth = -1;
  if (pthread_kill(mainThread_, kSampleSignal) != 0) return;
  support::runMainUntil(
      support::Pump::OtherProgram, [] { return sampledDepth >= 0; }, std::chrono::seconds(1));
  const int depth = sampledDepth;
  if (depth < 0) return;
  std::string stack;
  for (int i = 0; i < depth; ++i) {
    char line[512] = "";
#ifdef CAMPUS_WALK_DEATH_CALLBACK
    __sanitizer_symbolize_pc(sampledFrames[i], "%p %F %L", line, sizeof line);
#else
    std::snprintf(line, sizeof line, "%p", sampledFrames[i]);
#endif
    stack += std::string("    #") + std::to_string(i) + " " + line + "\n";
  }
  std::lock_guard lock(logMutex_);
  heldStack_ = std::move(stack);
}

void RandomWalk::TearDown() {
  watching_ = false;
  if (watch_.joinable()) watch_.join();
  std::signal(kSampleSignal, SIG_DFL);
  current_ = nullptr;
#ifdef CAMPUS_WALK_DEATH_CALLBACK
  __sanitizer_set_death_callback(nullptr);
#endif
  std::signal(SIGABRT, SIG_DFL);
  plat::TaskEscape::setHandler(std::move(escapeBefore_));
  backend.answerFaults().letGo();
  friendsPhone_.reset();
  liftRefusal();
  // A walk may end with the network off or the app in the background: the next test's app
  // starts as a phone's does.
  if (!networkOn_) onMain([](plat::ScreenInput& input) { input.action("network", 0); });
  ScreenTour::TearDown();
}

std::string RandomWalk::replay(const std::string& why) const {
  std::unique_lock lock(logMutex_, std::try_to_lock);
  std::ostringstream out;
  out << "random walk: seed " << seed_ << " (" << user_ << ") failed after " << log_.size()
      << " events: " << why << "\n";
  // The walk's own events (the lines below hold the ways out tried as well) and what ended it.
  out << "replay: scripts/random-walk --seed " << seed_ << " --events " << made_
      << (std::getenv("CAMPUS_WALK_USER") ? " --user " + user_ : std::string()) << "\n";
  out << "events:\n";
  for (std::size_t i = 0; i < log_.size(); ++i)
    out << "  " << i + 1 << " " << log_[i] << "\n";
  return out.str();
}

void RandomWalk::note(const std::string& event) {
  const std::string line = event + "   on " + pageKey();
  // CAMPUS_WALK_DESCRIBE_AT=K: the screen as the Kth event finds it, for a replay that looks
  // closer at a failure.
  static const char* describeAt = std::getenv("CAMPUS_WALK_DESCRIBE_AT");
  if (describeAt && *describeAt && std::to_string(log_.size() + 1) == describeAt)
    std::printf("the screen before event %s:\n%s\n", describeAt, driver().describe().c_str());
  std::lock_guard lock(logMutex_);
  log_.push_back(line);
  // CAMPUS_WALK_TRACE=1: every event as it is made, for watching a walk go.
  if (static const bool trace = std::getenv("CAMPUS_WALK_TRACE") != nullptr; trace)
    std::printf("%zu %s\n", log_.size(), line.c_str());
}

void RandomWalk::onMain(const std::function<void(plat::ScreenInput&)>& call) {
  plat::DispatchQueue::main()->async([this, call] { call(*input_); });
  plat::RunLoop::runUntilIdle();
}

// What the first of two quick actions sent off the main thread is handed back to the main queue
// before the second is queued behind it (none of it run yet): the second so meets the same state in
// every run of the seed, however fast the answers came.
void RandomWalk::answersQueued() {
  support::runMainUntil(
      support::Pump::None, [] { return support::sentOffMain() == 0; }, std::chrono::seconds(5));
}

void RandomWalk::afterEvent() {
  driver().runAnimations();
  letSettle();
}

std::vector<RandomWalk::Target> RandomWalk::targets() {
  const auto window = shownWindow();
  timedPass("layout pass", [&] { window->layoutPass(); });
  plat::FrameRecord frame;
  timedPass("record pass", [&] { frame = plat::ScreenRenderer::record(*window); });
  const plat::Rect bounds = window->bounds();
  std::vector<Target> found;
  const auto add = [&](const plat::Rect& rect, double alpha, plat::DrawnBy by, std::string what) {
    if (by == plat::DrawnBy::StatusBar || by == plat::DrawnBy::Keyboard || alpha < 0.05) return;
    const plat::Rect r = rect.intersection(bounds);
    if (r.isNull() || r.isEmpty()) return;
    found.push_back({r.center(), std::move(what), by, r.size});
  };
  for (const auto& text : frame.texts)
    add(text.rect, text.alpha, text.by,
        (text.by == plat::DrawnBy::Placeholder || text.viewClass.find("Text") != std::string::npos ? "field "
                                                                                                   : "") +
            std::string("«") + shortly(text.text) + "»");
  for (const auto& picture : frame.pictures) {
    const bool drawn = picture.name.empty() && picture.address.empty();
    add(picture.rect, picture.alpha, picture.by,
        drawn ? kDrawnPicture + controlClassOf(picture.view.lock())
              : "picture " + shortly(picture.name.empty() ? picture.address : picture.name, 40));
  }
  return found;
}

void RandomWalk::tapAt(plat::Point p, const std::string& what) {
  note("tap " + at(p) + " " + what);
  onMain([p](plat::ScreenInput& input) { input.tap(p.x, p.y); });
  afterEvent();
}

void RandomWalk::longPressAt(plat::Point p, const std::string& what) {
  note("hold " + at(p) + " " + what);
  onMain([p](plat::ScreenInput& input) { input.touch("began", p.x, p.y); });
  plat::RunLoop::runFor(std::chrono::milliseconds(800));
  onMain([p](plat::ScreenInput& input) { input.touch("ended", p.x, p.y); });
  afterEvent();
}

void RandomWalk::drag(plat::Point from, plat::Point by, int steps, const std::string& what) {
  note("drag " + at(from) + " by " + at(by) + " in " + std::to_string(steps) + " " + what);
  const plat::Rect bounds = shownWindow()->bounds();
  onMain([from](plat::ScreenInput& input) { input.touch("began", from.x, from.y); });
  plat::Point to = from;
  for (int i = 1; i <= steps; ++i) {
    plat::RunLoop::runFor(std::chrono::milliseconds(16));
    to = {std::clamp(from.x + by.x * i / steps, 0.0, bounds.width() - 1),
          std::clamp(from.y + by.y * i / steps, 0.0, bounds.height() - 1)};
    onMain([to](plat::ScreenInput& input) { input.touch("moved", to.x, to.y); });
  }
  onMain([to](plat::ScreenInput& input) { input.touch("ended", to.x, to.y); });
  afterEvent();
}

void RandomWalk::typeSomething() {
  const auto window = shownWindow();
  if (!std::dynamic_pointer_cast<plat::TextInput>(window->firstResponder())) {
    // Nothing has the focus: a person taps a field first (one a tap on its middle reaches).
    std::vector<plat::ViewPtr> fields;
    std::function<void(const plat::ViewPtr&)> look = [&](const plat::ViewPtr& view) {
      if (view->isHidden() || view->alpha() < 0.05) return;
      if (std::dynamic_pointer_cast<plat::TextInput>(view)) {
        const plat::Rect r = view->convertRectTo(view->bounds(), nullptr).intersection(window->bounds());
        const auto hit = r.isNull() || r.isEmpty() ? nullptr : window->hitTest(r.center());
        if (hit && (hit == view || hit->isDescendantOf(view.get()))) fields.push_back(view);
      }
      for (const auto& child : view->subviews())
        look(child);
    };
    look(window);
    if (fields.empty()) return tapAt(window->bounds().center(), "the middle (no field to type in)");
    const auto& field = fields[draw(fields.size())];
    return tapAt(field->convertRectTo(field->bounds(), nullptr).intersection(window->bounds()).center(),
                 "the field " + field->className());
  }
  const auto keyboard = plat::KeyboardLayout::forWindow(*window);
  const auto roll = draw(100);
  if (keyboard && roll >= 30 && roll < 55) return tapKeys(*keyboard);
  if (roll < 15) {
    note("key Enter");
    onMain([](plat::ScreenInput& input) { input.key("", "Enter"); });
  } else if (roll < 30) {
    const auto times = 1 + draw(6);
    note("key Backspace x" + std::to_string(times));
    onMain([times](plat::ScreenInput& input) {
      for (std::uint64_t i = 0; i < times; ++i)
        input.key("", "Backspace");
    });
  } else {
    const bool hostile = chance(50);
    const auto& texts = hostile ? hostileTexts() : ordinaryTexts();
    const std::size_t which = draw(texts.size());
    const bool enter = chance(25);
    note(std::string("type ") + (hostile ? "hostile " : "") + "#" + std::to_string(which) + " «" +
         shortly(texts[which]) + "»" + (enter ? " then Enter" : ""));
    // A key at a time, each its own request, as the keyboard types.
    const std::string& text = texts[which];
    for (std::size_t i = 0; i < text.size();) {
      std::size_t n = 1;
      while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
        ++n;
      onMain([key = text.substr(i, n)](plat::ScreenInput& input) { input.key(key, ""); });
      i += n;
    }
    if (enter) onMain([](plat::ScreenInput& input) { input.key("", "Enter"); });
  }
  afterEvent();
}

void RandomWalk::tapKeys(const plat::KeyboardLayout& keyboard) {
  std::string keys;
  std::vector<plat::Point> places;
  for (std::uint64_t i = 0, count = keyboard.keys.empty() ? 0 : 1 + draw(8); i < count; ++i) {
    const auto& key = keyboard.keys[draw(keyboard.keys.size())];
    keys += key.key.empty() ? key.label : "[" + key.key + "]";
    places.push_back(key.rect.center());
  }
  note("keys «" + keys + "» on the drawn keyboard");
  // One after the other, as a thumb types: a key that puts the keyboard away (return) lets the
  // next land on what was under it.
  for (const auto& p : places)
    onMain([p](plat::ScreenInput& input) { input.tap(p.x, p.y); });
  afterEvent();
}

void RandomWalk::timedPass(const char* what, const std::function<void()>& pass) {
  const HeldStretch stretch(*measure_);
  pass();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(stretch.held()).count();
  if (ms > longestMs_) longestMs_ = ms;
  if (ms > std::chrono::duration_cast<std::chrono::milliseconds>(kHeldBound).count() && ms > passMs_) {
    passMs_ = ms;
    passWhat_ = std::string(what) + " on " + pageKey();
  }
}

std::size_t RandomWalk::kindsMade() {
  return makings().size();
}

std::size_t RandomWalk::kindNamed(const std::string& what) {
  const auto& all = makings();
  const auto found = std::find_if(all.begin(), all.end(), [&](const Making& m) { return what == m.what; });
  if (found == all.end()) throw std::invalid_argument("no making is named " + what);
  return static_cast<std::size_t>(found - all.begin());
}

bool RandomWalk::playTaps(const std::string& what, const std::vector<std::string>& taps) {
  for (std::size_t i = 0; i < taps.size(); ++i) {
    note(what + ": " + taps[i]);
    if (!tap(taps[i], i + 1 < taps.size() ? taps[i + 1] : std::string())) {
      note("(" + what + ": «" + taps[i] + "» is not on show)");
      return false;
    }
  }
  return true;
}

void RandomWalk::makeSomething(std::size_t kind) {
  const auto& making = makings().at(kind);
  // Made from the first screen, as a person starts it from a tab.
  if (auto why = backToFirstScreen()) {
    madeFailure_ = *why;
    return;
  }
  if (!playTaps(std::string("make ") + making.what, making.taps)) return;
  note(std::string("made ") + making.what);
  ++made_things_;
  for (const auto& open : making.opens) {
    if (auto why = backToFirstScreen()) {
      madeFailure_ = *why;
      return;
    }
    if (!playTaps(std::string("open ") + making.what, open)) continue;
    // A look at it, as a person looks at what they made: the walk's judge sees the page now.
    if (auto why = judge()) {
      madeFailure_ = *why;
      return;
    }
  }
}

void RandomWalk::aroundTheApp(std::uint64_t roll) {
  if (roll < kLateAnswers) return refuseAStoreWrite();
  if (roll < kFailedAnswers) return answersLate();
  if (roll < kRestart) return answersFail();
  if (roll < kFriendsPhone) return restartTheApp();
  if (roll < kAnotherSignsIn) return aFriendOnASecondPhone();
  signOutAndInAsAnother();
}

void RandomWalk::refuseAStoreWrite() {
  if (!refusedPath_.empty()) return liftRefusal();
  // The stores written whole (a database keeps its file open, so a folder put in its place
  // would not refuse it anything).
  std::vector<std::string> stores;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(plat::Sandbox::library(), ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    const auto extension = it->path().extension();
    if (it->is_regular_file(ec) && (extension == ".plist" || extension == ".json"))
      stores.push_back(it->path().string());
  }
  std::sort(stores.begin(), stores.end());
  if (stores.empty()) {
    note("(no store to refuse a write)");
    return afterEvent();
  }
  refusedPath_ = stores[draw(stores.size())];
  refusedFor_ = 1 + draw(5);
  note("the store refuses writes to " + refusedPath_.substr(plat::Sandbox::root().size()) + " for " +
       std::to_string(refusedFor_) + " events");
  // What a refused write leaves is what the file held: it is put back when the store takes writes
  // again.
  refusedHeld_ = plat::AtomicFile::read(refusedPath_).optional();
  std::filesystem::remove(refusedPath_, ec);
  std::filesystem::create_directories(std::filesystem::path(refusedPath_) / "blocker", ec);
  afterEvent();
}

void RandomWalk::liftRefusal() {
  if (refusedPath_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(refusedPath_, ec);
  if (refusedHeld_) std::ofstream(refusedPath_, std::ios::binary) << *refusedHeld_;
  note("the store takes writes again: " + refusedPath_.substr(plat::Sandbox::root().size()));
  refusedPath_.clear();
  refusedHeld_.reset();
  refusedFor_ = 0;
}

void RandomWalk::answersLate() {
  // What a person does while the server is slow lands before any answer came: a tap or two, or
  // back from what the first opened. The clock stands still meanwhile (no answer is due).
  note("the server holds its answers");
  backend.answerFaults().hold();
  for (std::uint64_t i = 0, taps = 1 + draw(3); i < taps; ++i) {
    const auto back = i > 0 && chance(40) ? placeOf("back") : std::nullopt;
    if (back) {
      note("back before the answers came");
      onMain([p = *back](plat::ScreenInput& input) { input.tap(p.x, p.y); });
      continue;
    }
    const auto all = targets();
    if (all.empty()) break;
    const auto& t = all[draw(all.size())];
    note("tap before the answers came " + at(t.at) + " " + t.what);
    onMain([p = t.at](plat::ScreenInput& input) { input.tap(p.x, p.y); });
  }
  note("the server answers (" + std::to_string(backend.answerFaults().held()) + " held)");
  backend.answerFaults().letGo();
  afterEvent();
}

void RandomWalk::answersFail() {
  note("the server refuses every request for an event");
  backend.answerFaults().fail();
  const auto all = targets();
  if (all.empty()) {
    EXPECT_TRUE(letTimePass(driver(), std::chrono::seconds(1 + draw(10))));
  } else {
    const auto& t = all[draw(all.size())];
    tapAt(t.at, t.what);
  }
  backend.answerFaults().letGo();
  afterEvent();
}

void RandomWalk::restartTheApp() {
  // Quit, the app writes what it keeps in memory first; killed, it writes nothing more.
  const bool quits = chance(50);
  note(quits ? "the app quits and starts again on the same sandbox"
             : "the app's process is killed and starts again on the same sandbox");
  friendsPhone_.reset();
  ScreenTour::restartTheApp(quits, false);
  if (HasFatalFailure()) return;
  afterEvent();
}

void RandomWalk::appStartedAgain() {
  plat::ScreenCamera::install();
  // The walk's switch reads what the new process was started with.
  networkOn_ = !plat::NetworkPolicy::networkOff();
  input_.emplace([this] { return delegate->window(); });
}

void RandomWalk::aFriendOnASecondPhone() {
  const std::uint64_t me = uidOf(person_);
  if (!imUp() || me == 0) {
    note("(a friend's phone: no one is signed in)");
    return afterEvent();
  }
  auto& directory = backend.directory();
  const auto friendships = directory.friendshipsOf(me);
  const auto befriended = [&](std::uint64_t uid) {
    return std::any_of(friendships.begin(), friendships.end(),
                       [&](const DevFriendship& f) { return f.first == uid || f.second == uid; });
  };
  const auto acknowledged = backend.im().acknowledged(me);
  // Whatever the app is told, it has taken in before the person taps on (when it can hear).
  const auto heard = [&] {
    if (networkOn_)
      support::runMainUntil(
          support::Pump::Settle, [&] { return backend.im().acknowledged(me) > acknowledged; },
          std::chrono::seconds(5));
    afterEvent();
  };
  if (friendships.empty() || chance(20)) {
    std::vector<std::uint64_t> strangers;
    for (const auto& person : kPeople)
      if (person.uid != me && !befriended(person.uid)) strangers.push_back(person.uid);
    if (strangers.empty()) return afterEvent();
    const auto from = strangers[draw(strangers.size())];
    const auto refused = directory.requestFriend(from, me, 0, "你好，加个好友", false);
    note(std::to_string(from) + " asks to be a friend" +
         (refused ? " (refused: " + refused->code + ")" : ""));
    return heard();
  }
  const auto& friendship = friendships[draw(friendships.size())];
  const auto other = friendship.first == me ? friendship.second : friendship.first;
  if (!friendsPhone_ || friend_ != other) {
    friendsPhone_ = std::make_unique<RawImClient>(backend.im().port());
    friend_ = other;
    friendsChat_ = friendship.conversationId;
    friendsLines_.clear();
    const auto signedIn = friendsPhone_->answer(friendsPhone_->signIn(
        other, RawImClient::credentials(backend.sessions().issue(other), backend.sessions().now())));
    if (!signedIn || signedIn->errCode != 0) {
      friendsPhone_.reset();
      note("(a friend's phone could not sign in)");
      return afterEvent();
    }
  }
  const bool recall = !friendsLines_.empty() && chance(30);
  if (recall) {
    std::string payload;
    DevImWire::appendNumber(payload, 1, friendsLines_.back());
    friendsLines_.pop_back();
    const auto answer = friendsPhone_->answer(friendsPhone_->request(
        DevImWire::kRecallMethod, payload, DevImWire::conversationAddress(friendsChat_)));
    note(std::to_string(other) + " takes back the line sent last" +
         (answer && answer->errCode == 0 ? "" : " (refused)"));
    return heard();
  }
  const bool hostile = chance(30);
  const auto& texts = hostile ? hostileTexts() : ordinaryTexts();
  const std::size_t which = draw(texts.size());
  const auto answer =
      friendsPhone_->answer(friendsPhone_->send(friendsChat_, texts[which], ++friendsSequence_));
  if (answer && answer->errCode == 0)
    friendsLines_.push_back(DevImWire::numberField(answer->payload, 2).value_or(0));
  note(std::to_string(other) + " sends a line from a second phone: " + (hostile ? "hostile " : "") + "#" +
       std::to_string(which) + " «" + shortly(texts[which]) + "»" +
       (answer && answer->errCode == 0 ? "" : " (refused)"));
  heard();
}

void RandomWalk::signOutAndInAsAnother() {
  if (!UCManager::getCurrentUser()) return afterEvent();
  std::vector<std::string> others;
  for (const auto& person : kPeople)
    if (person.name != person_) others.emplace_back(person.name);
  const std::string other = others[draw(others.size())];
  note("sign out, then sign in as " + other);
  KQPWendel::instance()->goPage(
      plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(frontController())}}),
      KQPSettingViewController::kLogoutUrl);
  afterEvent();
  signInAsPerson(other);
}

void RandomWalk::signInAsPerson(const std::string& name) {
  if (!networkOn_) {
    networkOn_ = true;
    onMain([](plat::ScreenInput& input) { input.action("network", 0); });
  }
  signInAs(name, name + "-pass", uidOf(name));
  person_ = name;
  friendsPhone_.reset();
  KQPAppStartup::showMainPage();
  ui = std::make_unique<UIDriver>(delegate->window());
  afterEvent();
}

void RandomWalk::makeEvent() {
  if (const auto around = draw(1000); around < kAroundShare) return aroundTheApp(around);
  // Drawn from a stream of its own: a seed walks the way it walked before the walk made things,
  // up to its first making.
  if (makeRng_() % 1000 < kMakeShare) return makeSomething(makeRng_() % makings().size());
  const auto window = shownWindow();
  screensSeen_.insert(KQPApplication::frontScreen(*window));
  const plat::Rect bounds = window->bounds();
  const auto all = targets();
  const auto anyPoint = [&] {
    return plat::Point{static_cast<double>(draw(static_cast<std::uint64_t>(bounds.width()))),
                       static_cast<double>(20 + draw(static_cast<std::uint64_t>(bounds.height() - 20)))};
  };
  const auto target = [&]() -> Target {
    if (all.empty()) return {anyPoint(), "a point", plat::DrawnBy::View, {}};
    return all[draw(all.size())];
  };
  // Deep down a chain of pages (a post's mention's post's mention...) a person heads back more
  // often than not: the walk so sees more of the app than one rabbit hole.
  const bool deep = level() > 12;
  const auto roll = deep && chance(40) ? 76 + draw(7) : draw(100);
  if (roll < 44) {
    const auto t = target();
    if (chance(8)) {
      // An impatient person: the page the tap opens is left by its back button before what it
      // asked for has come, which then answers a page that has gone.
      note("tap, then back at once " + at(t.at) + " " + t.what);
      onMain([p = t.at](plat::ScreenInput& input) { input.tap(p.x, p.y); });
      answersQueued();
      driver().runAnimations();
      if (const auto back = placeOf("back")) {
        note("back at once");
        onMain([p = *back](plat::ScreenInput& input) { input.tap(p.x, p.y); });
      }
      return afterEvent();
    }
    if (chance(12)) {
      // Twice in quick succession, as an impatient person taps: the second lands before what the
      // first started (a push, a request) has finished.
      note("tap twice quickly " + at(t.at) + " " + t.what);
      onMain([p = t.at](plat::ScreenInput& input) { input.tap(p.x, p.y); });
      answersQueued();
      plat::RunLoop::runFor(std::chrono::milliseconds(120));
      onMain([p = t.at](plat::ScreenInput& input) { input.tap(p.x, p.y); });
      return afterEvent();
    }
    return tapAt(t.at, t.what);
  }
  if (roll < 51) {
    const auto t = target();
    return longPressAt(t.at, t.what);
  }
  if (roll < 61) {
    // A swipe is short and quick, a pan long and slow; either way from what is drawn.
    const auto t = chance(70) ? target() : Target{anyPoint(), "a point", plat::DrawnBy::View, {}};
    const double length = 40 + static_cast<double>(draw(260));
    static const plat::Point directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    const auto d = directions[draw(4)];
    return drag(t.at, {d.x * length, d.y * length}, 2 + static_cast<int>(draw(11)), t.what);
  }
  if (roll < 66) {
    const auto t = target();
    const double dy = (chance(70) ? 1 : -1) * static_cast<double>(100 + draw(700));
    note("scroll " + at(t.at) + " by " + std::to_string(static_cast<long>(dy)) + " " + t.what);
    onMain([p = t.at, dy](plat::ScreenInput& input) { input.scroll(p.x, p.y, 0, dy); });
    return afterEvent();
  }
  if (roll < 76) return typeSomething();
  if (roll < 83) {
    // Back as a person goes back: the bar's button, an alert's, a close button, the swipe from the
    // edge. A page none of them leaves is a fault; the screen page's own back (which dismisses
    // whatever is in front) would hide it.
    if (atFirstScreen()) {
      note("back");
      onMain([](plat::ScreenInput& input) { input.action("back", 0); });
      return afterEvent();
    }
    note("back, as a person goes back");
    if (!leavePage()) cannotLeave_ = pageKey();
    return;
  }
  if (roll < 86) {
    networkOn_ = !networkOn_;
    note(networkOn_ ? "network on" : "network off");
    onMain([](plat::ScreenInput& input) { input.action("network", 0); });
    return afterEvent();
  }
  if (roll < 89) {
    const auto seconds = 1 + draw(120);
    note("background for " + std::to_string(seconds) + " s, then back");
    onMain([](plat::ScreenInput& input) { input.action("home", 0); });
    EXPECT_TRUE(letTimePass(driver(), std::chrono::seconds(seconds)));
    onMain([](plat::ScreenInput& input) { input.action("home", 0); });
    return afterEvent();
  }
  if (roll < 95) {
    const auto seconds = 1 + draw(40);
    note("wait " + std::to_string(seconds) + " s");
    EXPECT_TRUE(letTimePass(driver(), std::chrono::seconds(seconds)));
    return afterEvent();
  }
  tapAt(anyPoint(), "a point");
}

std::string RandomWalk::pageKey() {
  const auto window = shownWindow();
  std::string key = window == delegate->window() ? "" : "a window in front: ";
  key += KQPApplication::frontScreen(*window);
  // How deep: every page pushed on every navigation on show, and every page presented over them.
  std::size_t depth = 0;
  for (auto level = window->rootViewController(); level; level = level->presentedViewController()) {
    if (level != window->rootViewController()) ++depth;
    for (auto c = level; c;) {
      if (const auto tabs = std::dynamic_pointer_cast<plat::TabBarController>(c)) {
        if (!level->presentedViewController()) key += " tab " + std::to_string(tabs->selectedIndex());
        c = tabs->selectedViewController();
      } else if (const auto nav = std::dynamic_pointer_cast<plat::NavigationController>(c)) {
        depth += nav->viewControllers().size() - 1;
        c = nav->topViewController();
      } else {
        break;
      }
    }
  }
  if (depth > 0) key += " (" + std::to_string(depth) + " deep)";
  if (const auto alert = driver().currentAlert())
    key += " under an alert «" + shortly(alert->title.empty() ? alert->message : alert->title) + "»";
  if (const auto layer = coveringLayer(); !layer.empty()) key += " under a layer «" + layer + "»";
  return key;
}

std::string RandomWalk::coveringLayer() {
  const auto window = shownWindow();
  const plat::Rect bounds = window->bounds();
  // What a tap on the middle of the window reaches, and the view laid on the window that holds it.
  auto top = window->hitTest(bounds.center());
  while (top && top->superviewPtr() && top->superviewPtr() != window.get())
    top = top->superview();
  if (!top || top == window || top->superviewPtr() != window.get()) return "";
  // A page's own view (the root's, or one presented over it) is where the person is.
  const auto controller = top->viewController();
  if (controller && controller->isViewLoaded() && controller->view() == top &&
      (controller == window->rootViewController() || controller->presentingViewController()))
    return "";
  // Only a layer over the whole window hides every page: a bar or a panel beside them does not.
  const plat::Rect covered = top->frame().intersection(bounds);
  if (covered.isNull() || covered.width() < bounds.width() * 0.9 || covered.height() < bounds.height() * 0.9)
    return "";
  return controller && controller->isViewLoaded() && controller->view() == top ? controller->className()
                                                                               : top->className();
}

bool RandomWalk::atFirstScreen() {
  const auto key = pageKey();
  return key.find(" deep)") == std::string::npos && key.find("under an alert") == std::string::npos &&
         key.find("under a layer") == std::string::npos && !key.starts_with("a window in front");
}

int RandomWalk::level() {
  const auto key = pageKey();
  int depth = 0;
  if (const auto open = key.rfind(" deep)"); open != std::string::npos) {
    const auto start = key.rfind('(', open);
    depth = std::stoi(key.substr(start + 1, open - start - 1));
  }
  // A layer over the whole window lies above every page and alert under it.
  return (key.starts_with("a window in front") ? 1000 : 0) + 2 * depth +
         (key.find("under an alert") != std::string::npos ? 1 : 0) +
         (key.find("under a layer") != std::string::npos ? 500 : 0);
}

// A person's ways out of the page, the surest first; one that leads somewhere else (a button that
// opens a page) is followed by the ways out of where it led, until the person is above where they
// started or a page offers no way that moves them.
bool RandomWalk::leavePage() {
  const int from = level();
  struct Way {
    std::string name;
    std::function<void()> take;
  };
  // The ways each page was tried by (a page met again goes on with the ways not yet tried), and
  // the way that led below it (its back button), taken at once when the page is met again.
  std::map<std::string, std::set<std::string>> tried;
  std::map<std::string, std::string> wayDown;
  // The way that brought an alert up over a page (a back that asks whether to leave), the alert
  // it brought, the buttons each alert offered, and those pressed (kept when a page is looked at
  // anew).
  std::map<std::string, std::pair<std::string, std::string>> upToAlert;
  std::map<std::string, std::set<std::string>> alertButtons;
  std::map<std::string, std::set<std::string>> pressed;
  std::set<std::string> lookedAgain;
  for (int tries = 0; tries < kLeaveTries; ++tries) {
    const std::string here = pageKey();
    const auto window = shownWindow();
    const plat::Rect bounds = window->bounds();
    const auto all = targets();
    std::vector<Way> ways;
    const auto tap = [&](plat::Point p, const std::string& what) {
      ways.push_back({what + " at " + at(p), [this, p, what] { tapAt(p, "(leaving) " + what); }});
    };
    // An alert or a sheet first: its buttons, the last drawn first (a cancel button).
    const auto alert = plat::AlertLayout::forWindow(*window);
    for (auto it = all.rbegin(); it != all.rend(); ++it)
      if (it->by == plat::DrawnBy::Alert || it->by == plat::DrawnBy::ActionSheet) {
        tap(it->at, it->what);
        if (alert && alert->buttonAt(it->at) >= 0) alertButtons[here].insert(ways.back().name);
      }
    if (const auto back = placeOf("back")) tap(*back, "the bar's back button");
    ways.push_back({"the left edge's swipe", [this, bounds] {
                      drag({2, bounds.midY()}, {bounds.width() * 0.7, 0}, 10, "(leaving) from the left edge");
                    }});
    // A side drawer open over the page closes as the page beside it is tapped or swiped back.
    tap({bounds.width() - 20, bounds.midY()}, "beside a drawer, at the right edge");
    ways.push_back({"the right edge's swipe", [this, bounds] {
                      drag({bounds.width() - 20, bounds.midY()}, {-bounds.width() * 0.7, 0}, 10,
                           "(leaving) from the right edge");
                    }});
    tap({20, bounds.midY()}, "beside a drawer, at the left edge");
    for (const auto& t : all)
      if (t.what.starts_with("«") &&
          wayOutText(t.what.substr(std::string("«").size(), t.what.size() - 2 * std::string("«").size())))
        tap(t.at, t.what);
    for (const auto& t : all)
      if (t.what.starts_with("picture ") && t.size.width <= 64 && t.size.height <= 64 &&
          (t.what.starts_with(kDrawnPicture) ? wayOutControl(t.what.substr(std::string(kDrawnPicture).size()))
                                             : wayOutPicture(t.what)))
        tap(t.at, t.what);
    tap(bounds.center(), "the middle");
    ways.push_back(
        {"a swipe down", [this, bounds] {
           drag({bounds.midX(), bounds.height() * 0.3}, {0, bounds.height() * 0.6}, 10, "(leaving) down");
         }});
    const Way* chosen = nullptr;
    if (const auto down = wayDown.find(here); down != wayDown.end())
      for (const auto& way : ways)
        if (way.name == down->second) chosen = &way;
    // The way up to an alert is taken again at once while the alert has a button not yet tried:
    // its "stay", tried first, must not spend the way to its "leave", which the page may offer only
    // a moment longer (bars that fade once the person reads on).
    if (const auto up = upToAlert.find(here); !chosen && up != upToAlert.end()) {
      const auto& [way, over] = up->second;
      const auto& buttons = alertButtons[over];
      const auto& done = pressed[over];
      if (std::any_of(buttons.begin(), buttons.end(),
                      [&](const std::string& b) { return !done.contains(b); }))
        for (const auto& w : ways)
          if (w.name == way) chosen = &w;
    }
    auto& triedHere = tried[here];
    const auto untried = [&]() -> const Way* {
      for (const auto& way : ways)
        if (!triedHere.contains(way.name)) return &way;
      return nullptr;
    };
    if (!chosen) chosen = untried();
    if (!chosen && !lookedAgain.contains(here)) {
      // What a way did may have changed the page without leaving it (a photo's tap brings its
      // bars back): the page is looked at once more, every way anew.
      lookedAgain.insert(here);
      triedHere.clear();
      chosen = untried();
    }
    if (!chosen) {
      note("(no way out of " + here + ")");
      return false;
    }
    triedHere.insert(chosen->name);
    if (alertButtons[here].contains(chosen->name)) pressed[here].insert(chosen->name);
    const int before = level();
    const std::string name = chosen->name;
    chosen->take();
    if (level() < from) return true;
    if (const auto now = pageKey();
        here.find("under an alert") == std::string::npos && now.starts_with(here + " under an alert"))
      upToAlert[here] = {name, now};
    // An alert's button that put it away led below it too, but not always out (its "stay"
    // button): its other buttons are tried when it comes again.
    if (level() < before && here.find("under an alert") == std::string::npos)
      wayDown[here] = name;
    else if (wayDown.contains(here) && wayDown[here] == name && pageKey() == here)
      wayDown.erase(here);
  }
  note("(" + std::to_string(kLeaveTries) + " ways did not lead out)");
  return false;
}

void RandomWalk::signInAgainIfSignedOut() {
  // Signing out is a way a person goes too: the sign-in page is then the first screen. After a
  // while on it the person signs in again, as they would, to walk on.
  signedOutFor_ = shell() ? 0 : signedOutFor_ + 1;
  if (signedOutFor_ < 10) return;
  signedOutFor_ = 0;
  note("sign in again as " + person_);
  signInAsPerson(person_);
}

std::optional<std::string> RandomWalk::judge() {
  {
    std::lock_guard lock(logMutex_);
    if (!escapes_.empty()) return "an exception escaped a task: " + escapes_.front();
  }
  if (heldMs_ > 0) {
    std::lock_guard lock(logMutex_);
    return "a main-queue task held the main thread for " + std::to_string(heldMs_.load()) + " ms (over " +
           std::to_string(kHeldBound.count()) + " s; of " +
           std::to_string(heldMs_.load() + heldForgivenMs_.load()) + " ms of real time, " +
           std::to_string(heldForgivenMs_.load()) +
           " ms forgiven as the wait for a CPU the machine's other programs caused)" +
           (heldStack_.empty() ? std::string() : "; the main thread, as the task held it:\n" + heldStack_);
  }
  if (passMs_ > 0)
    return "the walk's own " + passWhat_ + " held the main thread for " + std::to_string(passMs_) +
           " ms (over " + std::to_string(kHeldBound.count()) + " s)";
  if (!madeFailure_.empty()) return madeFailure_;
  if (HasFailure()) return std::string("a wait for the app never ended (the failure above)");
  if (!cannotLeave_.empty()) return "a page a person cannot leave: " + cannotLeave_;
  const std::string key = pageKey();
  samePage_ = key == lastKey_ && !atFirstScreen() ? samePage_ + 1 : 0;
  lastKey_ = key;
  if (samePage_ >= kStuckEvents) {
    samePage_ = 0;
    if (!leavePage()) return "a page a person cannot leave: " + key;
  }
  return std::nullopt;
}

std::optional<std::string> RandomWalk::backToFirstScreen() {
  for (int leave = 0; leave < 100 && !atFirstScreen(); ++leave) {
    const std::string key = pageKey();
    if (!leavePage()) return "a page a person cannot leave: " + key;
    if (auto why = judge()) return why;
  }
  if (!atFirstScreen()) return "a hundred ways out never reached the first screen: " + pageKey();
  return std::nullopt;
}

std::optional<std::string> RandomWalk::walk(std::uint64_t seed, std::size_t count) {
  rng_.seed(seed);
  makeRng_.seed(seed ^ 0x6d616b6573ULL);
  std::printf(
      "random walk: seed %llu (%s), %zu events; walked again by: scripts/random-walk --seed %llu "
      "--events %zu%s\n",
      static_cast<unsigned long long>(seed), user_.c_str(), count, static_cast<unsigned long long>(seed),
      count, std::getenv("CAMPUS_WALK_USER") ? (" --user " + user_).c_str() : "");
  std::fflush(stdout);
  for (std::size_t i = 0; i < count; ++i) {
    signInAgainIfSignedOut();
    ++made_;
    try {
      makeEvent();
    } catch (const std::exception& error) {
      return std::string("an exception escaped an event: ") + error.what();
    }
    if (refusedFor_ > 0 && --refusedFor_ == 0) liftRefusal();
    if (afterEachEvent) afterEachEvent(i);
    if (auto why = judge()) return why;
    // Now and then the person goes back to the first screen and starts something else from another
    // tab: the walk so sees more of the app than the screens one tab leads to.
    if ((i + 1) % kFreshStart == 0 && i + 1 < count) {
      if (auto why = backToFirstScreen()) return why;
      if (const auto tab = placeOf("tab:" + std::to_string(draw(5)))) tapAt(*tab, "(a fresh start) a tab");
      if (auto why = judge()) return why;
    }
  }
  // The walk ends where a person must still be able to leave for the first screen.
  if (auto why = backToFirstScreen()) return why;
  std::printf(
      "random walk: seed %llu (%s): %zu events clean (%zu of the walk's own, the rest ways out) over "
      "%zu screens, %zu things made (the longest main-queue task seen: about %lld ms)\n",
      static_cast<unsigned long long>(seed), user_.c_str(), log_.size(), made_, screensSeen_.size(),
      made_things_, longestMs_.load());
  return std::nullopt;
}
