// Two copies of the app chat through the development backend: alice and bob each sign in with
// their own sandbox, alice opens her chat with bob from the recent list and sends a line, bob's
// open copy shows it, bob answers, and alice's open chat page shows the answer; started again, alice's
// copy keeps the chat's history, each line once. A new user also finds the square and the forum
// by tapping, and an avatar alice changes on her Me page reaches bob. The programs run as
// they ship; the test reads and uses their screens only through the screen page (state, taps,
// typing). Separate processes keep their own clocks, so waits here are bounded real waits.
#include <gtest/gtest.h>

#include <httplib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <string>

#include "platform/image/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "support/ChildProcess.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"
#include "tour/OutstandingList.h"

namespace {

using json = nlohmann::json;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Generous: the programs start under the sanitizers on a loaded machine.
constexpr auto kStartBound = 90s;
constexpr auto kStepBound = 60s;
// How long a person's finger rests for a long press: the long-press recogniser's own duration,
// and a margin for the copy's timer to fire before the finger lifts.
std::chrono::milliseconds longPress() {
  const double seconds = std::make_shared<plat::LongPressGestureRecognizer>()->minimumPressDuration();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(seconds)) +
         500ms;
}
// One swipe of a scroll step: under half the window, so no row goes by unseen.
constexpr double kScrollStep = 300;

bool eventually(const std::function<bool()>& done, std::chrono::milliseconds bound) {
  return support::runMainUntil(support::Pump::OtherProgram, done, bound);
}

// One app copy's screen page.
class Screen {
 public:
  explicit Screen(int port) : client_(std::make_unique<httplib::Client>("127.0.0.1", port)) {
    client_->set_read_timeout(30, 0);
  }

  json state() {
    const auto answer = client_->Get("/state");
    if (!answer || answer->status != 200) return json::object();
    return json::parse(answer->body, nullptr, false);
  }
  // The frame of the first visible view whose text contains `text`, found on the last state.
  std::optional<json> find(const std::string& text) {
    std::optional<json> found;
    std::function<void(const json&)> walk = [&](const json& view) {
      if (found) return;
      if (view.contains("text") && view["text"].get<std::string>().find(text) != std::string::npos) {
        found = view["frame"];
        return;
      }
      if (view.contains("children"))
        for (const auto& child : view["children"])
          walk(child);
    };
    const auto s = state();
    if (s.contains("views")) walk(s["views"]);
    return found;
  }
  bool shows(const std::string& text) { return find(text).has_value(); }
  // The frames of the visible views for which `match` holds, in tree order.
  std::vector<json> framesWhere(const std::function<bool(const json& view)>& match) {
    std::vector<json> frames;
    std::function<void(const json&)> walk = [&](const json& view) {
      if (match(view)) frames.push_back(view["frame"]);
      if (view.contains("children"))
        for (const auto& child : view["children"])
          walk(child);
    };
    const auto s = state();
    if (s.contains("views")) walk(s["views"]);
    return frames;
  }
  // The frame of the first view whose accessibility label is `label`.
  std::optional<json> findLabel(const std::string& label) {
    const auto frames = framesWhere([&](const json& view) { return view.value("label", "") == label; });
    if (frames.empty()) return std::nullopt;
    return frames.front();
  }
  // How many visible views' texts contain `text`.
  int count(const std::string& text) {
    int n = 0;
    std::function<void(const json&)> walk = [&](const json& view) {
      if (view.contains("text") && view["text"].get<std::string>().find(text) != std::string::npos) ++n;
      if (view.contains("children"))
        for (const auto& child : view["children"])
          walk(child);
    };
    const auto s = state();
    if (s.contains("views")) walk(s["views"]);
    return n;
  }
  // Whether a controller of that class is on show: the top of the selected tab's stack, or of the
  // window's own stack.
  bool topIs(const std::string& controllerClass) {
    const auto s = state();
    if (!s.contains("controllers")) return false;
    std::function<std::string(const json&)> top = [&](const json& controller) -> std::string {
      const auto& children = controller["children"];
      if (children.empty()) return controller.value("class", "");
      const std::size_t shown =
          controller.contains("selected") ? controller["selected"].get<std::size_t>() : children.size() - 1;
      return top(children.at(std::min(shown, children.size() - 1)));
    };
    return top(s["controllers"]) == controllerClass;
  }
  // Whether a controller of that class is on the shown path: the selected tab, the top of each
  // stack, and what a shown page holds inside it.
  bool showsController(const std::string& controllerClass) {
    const auto s = state();
    if (!s.contains("controllers")) return false;
    std::function<bool(const json&)> on = [&](const json& controller) {
      if (controller.value("class", "") == controllerClass) return true;
      const auto& children = controller["children"];
      if (children.empty()) return false;
      if (controller.contains("selected"))
        return on(children.at(std::min(controller["selected"].get<std::size_t>(), children.size() - 1)));
      return on(children.back());
    };
    return on(s["controllers"]);
  }
  bool tap(const std::string& text) { return tapFrame(find(text)); }
  // Whether the middle of `frame`, where a tap lands, lies in the window.
  bool inWindow(const json& frame) {
    const auto size = state().value("size", json::array({0, 0}));
    const double x = frame[0].get<double>() + frame[2].get<double>() / 2;
    const double y = frame[1].get<double>() + frame[3].get<double>() / 2;
    return x >= 0 && y >= 0 && x < size[0].get<double>() && y < size[1].get<double>();
  }
  bool tapFrame(const std::optional<json>& frame) {
    if (!frame) return false;
    const double x = (*frame)[0].get<double>() + (*frame)[2].get<double>() / 2;
    const double y = (*frame)[1].get<double>() + (*frame)[3].get<double>() / 2;
    return post("/tap", {{"x", x}, {"y", y}});
  }
  // Taps the button of the alert or sheet on show that is titled `title`.
  bool tapAlertButton(const std::string& title) {
    const auto alert = state().value("alert", json::object());
    const auto buttons = alert.value("buttons", json::array()), frames = alert.value("frames", json::array());
    for (std::size_t i = 0; i < buttons.size() && i < frames.size(); ++i)
      if (buttons[i] == title) return tapFrame(frames[i]);
    return false;
  }
  // A finger put down on the view in `frame` ("began") or lifted there ("ended").
  bool touchFrame(const std::optional<json>& frame, const std::string& phase) {
    if (!frame) return false;
    return post("/touch", {{"x", (*frame)[0].get<double>() + (*frame)[2].get<double>() / 2},
                           {"y", (*frame)[1].get<double>() + (*frame)[3].get<double>() / 2},
                           {"phase", phase}});
  }
  // A finger put down on the view showing `text` for as long as a person's long press lasts (the
  // long-press recogniser's own duration and a little more), then lifted; what the press brings
  // then shows within one bounded wait. A press the copy would need held longer brings nothing.
  ::testing::AssertionResult hold(const std::string& text, const std::function<bool()>& brings) {
    const auto frame = find(text);
    if (!touchFrame(frame, "began")) return ::testing::AssertionFailure() << "nothing shows " << text;
    // The finger's own time, not a wait for the copy: the copy's recogniser decides on its clock.
    const auto press = longPress();
    const auto lift = std::chrono::steady_clock::now() + press;
    eventually([&] { return std::chrono::steady_clock::now() >= lift; }, press + 1s);
    if (!touchFrame(frame, "ended"))
      return ::testing::AssertionFailure() << "the finger on " << text << " cannot lift";
    if (!eventually(brings, kStepBound))
      return ::testing::AssertionFailure() << "a long press on " << text << " brings nothing";
    return ::testing::AssertionSuccess();
  }
  // Whether the alert or sheet on show has a button titled `title`.
  bool offers(const std::string& title) {
    const auto buttons = state().value("alert", json::object()).value("buttons", json::array());
    return std::find(buttons.begin(), buttons.end(), title) != buttons.end();
  }
  // The tab titled `title`: the last view whose text is exactly the title, not a text holding it.
  std::optional<json> tab(const std::string& title) {
    const auto frames = framesWhere([&](const json& view) { return view.value("text", "") == title; });
    if (frames.empty()) return std::nullopt;
    return frames.back();
  }
  // Back, a page at a time, to where the tabs show; each back waits for the page it brings.
  ::testing::AssertionResult backToTabs() {
    for (int backs = 0; !tab("消息"); ++backs) {
      if (backs == 8) return ::testing::AssertionFailure() << "no tabs after " << backs << " pages back";
      const auto before = state().value("controllers", json());
      if (!back()) return ::testing::AssertionFailure() << "the back action was refused";
      if (!eventually(
              [&] {
                const auto now = state();
                return now.value("controllers", json()) != before && !now.value("animating", true);
              },
              kStepBound))
        return ::testing::AssertionFailure() << "a back leads nowhere: " << texts();
    }
    return ::testing::AssertionSuccess();
  }
  // One back from a page at rest, and the page it must bring (a controller of that class on the
  // shown path, at rest) within one bounded wait: a back the copy answers and does nothing with
  // fails here.
  ::testing::AssertionResult backTo(const std::string& controllerClass) {
    if (!eventually([&] { return !state().value("animating", true); }, kStepBound))
      return ::testing::AssertionFailure() << "the page never comes to rest: " << texts();
    if (!back()) return ::testing::AssertionFailure() << "the back action was refused";
    if (!eventually([&] { return showsController(controllerClass) && !state().value("animating", true); },
                    kStepBound))
      return ::testing::AssertionFailure() << "a back does not bring " << controllerClass << ": " << texts();
    return ::testing::AssertionSuccess();
  }
  // Back to where the tabs show, and to the chat list's tab.
  ::testing::AssertionResult showChats() {
    if (auto back = backToTabs(); !back) return back;
    if (!tapFrame(tab("消息"))) return ::testing::AssertionFailure() << "the chats tab takes no tap";
    if (!eventually([&] { return topIs("RecentViewController"); }, kStepBound))
      return ::testing::AssertionFailure() << "the chats tab does not show the chat list: " << texts();
    return ::testing::AssertionSuccess();
  }
  // Every text on show, joined by " | ": what a failure message shows of the screen.
  std::string texts() {
    std::string all;
    std::function<void(const json&)> walk = [&](const json& view) {
      if (view.contains("text")) all += view["text"].get<std::string>() + " | ";
      if (view.contains("children"))
        for (const auto& child : view["children"])
          walk(child);
    };
    const auto s = state();
    if (s.contains("views")) walk(s["views"]);
    return all;
  }
  // The texts the copy asked for and did not find, one line each.
  std::vector<std::string> missingTexts() {
    const auto answer = client_->Get("/missing?format=json");
    std::vector<std::string> names;
    if (!answer || answer->status != 200) return names;
    for (const auto& miss : json::parse(answer->body, nullptr, false))
      if (miss.value("kind", "") == "text") names.push_back(miss.value("name", ""));
    return names;
  }
  // Taps the item of the edit menu on show that is titled `title`.
  bool tapMenuItem(const std::string& title) {
    const auto menu = state().value("menu", json::object());
    const auto items = menu.value("items", json::array()), frames = menu.value("frames", json::array());
    for (std::size_t i = 0; i < items.size() && i < frames.size(); ++i)
      if (items[i] == title) return tapFrame(frames[i]);
    return false;
  }
  // Typing without the return key (a search field searches as it is typed into).
  bool typeOnly(const std::string& text) { return post("/key", {{"text", text}}); }
  bool back() { return post("/action", {{"name", "back"}}); }
  // A swipe of the page's middle upwards by `dy` points: the list below comes into view. It answers
  // nothing: a step that looks for a view scrolls through scrollUntil, which fails naming what it
  // did not find, never through "found or scrolled".
  void scrollUp(double dy) { post("/scroll", {{"x", 160}, {"y", 300}, {"dx", 0}, {"dy", dy}}); }
  // The page scrolled up a step at a time until `look` finds its view with its middle in the window
  // (a row past the window's edge is in the view tree too), whose frame it answers; nothing once
  // the step's bound ran out. At the page's end it keeps looking (rows may still come).
  std::optional<json> scrollUntil(const std::function<std::optional<json>()>& look) {
    std::optional<json> found;
    eventually(
        [&] {
          if ((found = look()) && inWindow(*found)) return true;
          found.reset();
          scrollUp(kScrollStep);
          return false;
        },
        kStepBound);
    return found;
  }
  // Scrolls until a view whose text contains `text` shows, then taps it; else fails here, naming it.
  ::testing::AssertionResult scrollToTap(const std::string& text) {
    const auto frame = scrollUntil([&] { return find(text); });
    if (!frame) return ::testing::AssertionFailure() << "no " << text << " to tap, scrolled to: " << texts();
    if (!tapFrame(frame)) return ::testing::AssertionFailure() << text << " takes no tap";
    return ::testing::AssertionSuccess();
  }
  // Scrolls until a view whose text contains `text` shows; else fails here, naming it.
  ::testing::AssertionResult scrollToShow(const std::string& text) {
    if (!scrollUntil([&] { return find(text); }))
      return ::testing::AssertionFailure() << "no " << text << " shows, scrolled to: " << texts();
    return ::testing::AssertionSuccess();
  }
  bool action(const std::string& name) { return post("/action", {{"name", name}}); }
  bool type(const std::string& text) {
    return post("/key", {{"text", text}}) && post("/key", {{"key", "Enter"}});
  }
  // Types into the focused field without ending the line.
  bool write(const std::string& text) { return post("/key", {{"text", text}}); }
  // The window as drawn, one pixel a point.
  plat::Image picture() {
    const auto answer = client_->Get("/frame.png?scale=1");
    if (!answer || answer->status != 200) return {};
    return plat::Image::decode(plat::Data(answer->body.begin(), answer->body.end()));
  }
  // Within the frame of the view showing `text`: the share of pixels in the colour (give or take
  // 40 a channel) and the share of the others that are light (luminance over 200) or dark
  // (under 110): a line drawn on its bubble shows both the bubble and the ink of its letters.
  struct Look {
    double colour = 0, light = 0, dark = 0;
  };
  std::optional<Look> look(const std::string& text, std::array<int, 3> colour) {
    const auto frame = find(text);
    const plat::Image image = picture();
    if (!frame || image.isEmpty()) return std::nullopt;
    const int x0 = static_cast<int>((*frame)[0].get<double>()),
              y0 = static_cast<int>((*frame)[1].get<double>());
    const int w = static_cast<int>((*frame)[2].get<double>()),
              h = static_cast<int>((*frame)[3].get<double>());
    Look look;
    int all = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        const auto px = image.pixelAt(x, y);
        ++all;
        if (std::abs(px[0] - colour[0]) <= 40 && std::abs(px[1] - colour[1]) <= 40 &&
            std::abs(px[2] - colour[2]) <= 40)
          look.colour += 1;
        const int lum = (px[0] * 3 + px[1] * 6 + px[2]) / 10;
        if (lum > 200) look.light += 1;
        if (lum < 110) look.dark += 1;
      }
    if (all == 0) return std::nullopt;
    look.colour /= all;
    look.light /= all;
    look.dark /= all;
    return look;
  }

 private:
  bool post(const std::string& path, const json& body) {
    const auto answer = client_->Post(path, body.dump(), "application/json");
    return answer && answer->status == 200;
  }
  std::unique_ptr<httplib::Client> client_;
};

class TwoCopiesChatTest : public ::testing::Test {
 protected:
  TwoCopiesChatTest() {
    backend.emplace(
        CAMPUS_DEVBACKEND_BINARY,
        std::vector<std::string>{"--endpoints", endpoints.string(), "--data", (root / "data").string()},
        std::map<std::string, std::string>{}, (root / "backend.log").string());
  }

  // Every call the copies made was served: the backend logs each one it could not serve. One
  // the tour's list of findings not yet mended holds for these walks is printed, not failed.
  void TearDown() override {
    std::set<std::string> listed;
    std::ifstream list(CAMPUS_TOUR_OUTSTANDING);
    for (std::string line; std::getline(list, line);)
      listed.insert(line);
    std::ifstream in(root / "backend.log");
    const std::string said = "campus-devbackend: unserved ";
    for (std::string line; std::getline(in, line);) {
      const auto at = line.find(said);
      if (at == std::string::npos) continue;
      const std::string finding = std::string(kTwoCopyWalks) + ": asks the backend for " +
                                  line.substr(at + said.size()) + ", which it does not serve";
      met().insert(finding);
      if (listed.contains(finding))
        std::printf("outstanding (tests/tour/outstanding.txt): %s\n", finding.c_str());
      else
        ADD_FAILURE() << "the backend did not serve a call: " << finding;
    }
  }

  // A line of the list for these walks that none of them met any longer is stale: it must go,
  // as a tour's stale line must. Judged only when every walk ran to its end.
  static void TearDownTestSuite() {
    const auto* suite = ::testing::UnitTest::GetInstance()->current_test_suite();
    if (!suite || suite->test_to_run_count() != suite->total_test_count() || suite->skipped_test_count() > 0)
      return;
    std::ifstream list(CAMPUS_TOUR_OUTSTANDING);
    for (std::string line; std::getline(list, line);)
      if (line.starts_with(std::string(kTwoCopyWalks) + ": ") && !met().contains(line))
        ADD_FAILURE() << "take it off tests/tour/outstanding.txt, no walk meets it any longer: " << line;
  }

  static std::set<std::string>& met() {
    static std::set<std::string> lines;
    return lines;
  }

  ~TwoCopiesChatTest() override {
    // A failure shows what the programs said, before the sandbox with their logs goes.
    if (!HasFailure()) return;
    alice.reset();
    bob.reset();
    frank.reset();
    carol.reset();
    backend.reset();
    for (const char* name : {"backend", "alice", "bob", "frank", "carol"}) {
      std::ifstream in(root / (std::string(name) + ".log"));
      std::vector<std::string> lines;
      for (std::string line; std::getline(in, line);)
        lines.push_back(line);
      std::string tail;
      for (std::size_t i = lines.size() > 60 ? lines.size() - 60 : 0; i < lines.size(); ++i)
        tail += lines[i] + "\n";
      std::printf("--- %s.log (last lines)\n%s", name, tail.c_str());
    }
  }

  // Starts a copy signed in as `user`; its screen page, or nothing when it did not come up or
  // could not sign in.
  std::optional<Screen> start(std::optional<ChildProcess>& app, const std::string& user) {
    if (!backend->waitForLine("\"user_center\"", kStartBound)) return std::nullopt;
    app.emplace(CAMPUS_APP_BINARY,
                std::vector<std::string>{"--sandbox", (root / user).string(), "--endpoints",
                                         endpoints.string(), "--user", user, "--screen", "127.0.0.1:0"},
                std::map<std::string, std::string>{{"CAMPUS_RESOURCES", CAMPUS_SHIPPED_RESOURCES},
                                                   {"CAMPUS_ALLOW_PLAIN_LOOPBACK", "1"},
                                                   {"CAMPUS_PASSWORD", user + "-pass"}},
                (root / (user + ".log")).string());
    const auto line = app->waitForLine("open http://", kStartBound);
    std::smatch port;
    if (!line || !std::regex_search(*line, port, std::regex(":(\\d+)/"))) return std::nullopt;
    // The copy first shows the launch shell and puts a new one in its place once signed in: a tap
    // before that lands on the shell that goes.
    if (!eventually([&] { return logged(user, "campus: signed in as " + user); }, kStartBound))
      return std::nullopt;
    return Screen(std::stoi(port[1]));
  }

  // Both copies up and connected to the IM server: alice's screen page and bob's.
  std::optional<std::pair<Screen, Screen>> startBoth() {
    auto a = start(alice, "alice");
    auto b = a ? start(bob, "bob") : std::nullopt;
    if (!a || !b) return std::nullopt;
    for (const char* user : {"alice", "bob"})
      if (!eventually([&] { return logged(user, "-> IMCoreStatusConnected"); }, kStartBound))
        return std::nullopt;
    return std::pair<Screen, Screen>(std::move(*a), std::move(*b));
  }

  // From alice's chat list to her chat with bob, by tapping its row.
  // The people picker lists the people of the recent chats as they are when it opens, so a walk
  // that picks bob waits for his chat to be in alice's list first.
  static ::testing::AssertionResult chatWithBobListed(Screen& a) {
    if (!eventually([&] { return a.shows("Yes, in ten minutes."); }, kStepBound))
      return ::testing::AssertionFailure() << "alice's chat list shows no chat with bob";
    return ::testing::AssertionSuccess();
  }

  static ::testing::AssertionResult openChatWithBob(Screen& a) {
    if (auto listed = chatWithBobListed(a); !listed) return listed;
    if (!a.tap("Yes, in ten minutes.")) return ::testing::AssertionFailure() << "the row takes no tap";
    if (!eventually([&] { return a.topIs("MessageViewController"); }, kStepBound))
      return ::testing::AssertionFailure() << "the chat did not open";
    return ::testing::AssertionSuccess();
  }

  // Whether the copy's log holds `text` (its IM connection is only seen there).
  bool logged(const std::string& user, const std::string& text) const {
    std::ifstream in(root / (user + ".log"));
    for (std::string line; std::getline(in, line);)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  TempSandbox sandbox;
  const fs::path root = sandbox.root();
  const fs::path endpoints = root / "endpoints.json";
  std::optional<ChildProcess> backend;
  std::optional<ChildProcess> alice;
  std::optional<ChildProcess> bob;
  std::optional<ChildProcess> frank;
  std::optional<ChildProcess> carol;
};

TEST_F(TwoCopiesChatTest, AliceAndBobChatThroughTheirChatPages) {
  auto a = start(alice, "alice");
  ASSERT_TRUE(a) << "alice's copy did not come up";
  auto b = start(bob, "bob");
  ASSERT_TRUE(b) << "bob's copy did not come up";
  // Both are online before anything is sent: the line reaches bob as it is sent.
  for (const char* user : {"alice", "bob"})
    ASSERT_TRUE(eventually([&] { return logged(user, "-> IMCoreStatusConnected"); }, kStartBound)) << user;

  // The seeded history reaches a fresh install, both sides of it: alice's own answer is the chat's
  // newest line and opens it, and bob's greeting is above it.
  ASSERT_TRUE(openChatWithBob(*a));
  ASSERT_TRUE(eventually([&] { return a->shows("Hi Alice, are you coming to"); }, kStepBound));
  ASSERT_TRUE(a->tap("chat_public_input_bg"));
  ASSERT_TRUE(a->type("On my way, Bob!"));
  EXPECT_TRUE(eventually([&] { return a->shows("On my way, Bob!"); }, kStepBound));

  // Alice's own line is seen: its text in light letters on the blue bubble; the input bar shows
  // its voice, smiley and more buttons.
  const std::array<int, 3> blue{25, 115, 197}, white{255, 255, 255};
  EXPECT_TRUE(eventually(
      [&] {
        const auto own = a->look("On my way, Bob!", blue);
        return own && own->colour > 0.3 && own->light > 0.03;
      },
      kStepBound))
      << "alice's own line is not drawn on its bubble";
  for (const std::string button : {"bottom_icon_mic_normal", "bottom_face_normal", "bottom_more_normal"}) {
    const auto face = a->look(button, white);
    ASSERT_TRUE(face) << button;
    EXPECT_GT(face->dark, 0.003) << button << " shows nothing";
  }
  ASSERT_TRUE(eventually([&] { return b->shows("On my way, Bob!"); }, kStepBound));
  ASSERT_TRUE(b->tap("On my way, Bob!"));
  ASSERT_TRUE(eventually([&] { return b->topIs("MessageViewController"); }, kStepBound));
  ASSERT_TRUE(b->tap("chat_public_input_bg"));
  ASSERT_TRUE(b->type("See you there."));

  // Alice's chat page, still open, shows the answer as it arrives.
  EXPECT_TRUE(eventually([&] { return a->shows("See you there."); }, kStepBound));
  EXPECT_TRUE(a->topIs("MessageViewController"));
  // Bob's answer is seen on alice's side: dark letters on a white bubble.
  EXPECT_TRUE(eventually(
      [&] {
        const auto other = a->look("See you there.", white);
        return other && other->colour > 0.3 && other->dark > 0.03;
      },
      kStepBound))
      << "bob's answer is not drawn on its bubble";

  // Alice's copy starts again from the same sandbox: the chat keeps its history, once each.
  alice.reset();
  a = start(alice, "alice");
  ASSERT_TRUE(a) << "alice's copy did not come up again";
  ASSERT_TRUE(eventually([&] { return a->shows("See you there."); }, kStepBound));
  ASSERT_TRUE(a->tap("See you there."));
  ASSERT_TRUE(eventually([&] { return a->topIs("MessageViewController"); }, kStepBound));
  // (A bubble wraps its text: the greeting is found by its start.)
  ASSERT_TRUE(eventually([&] { return a->shows("Hi Alice, are you coming to"); }, kStepBound));
  EXPECT_EQ(a->count("Hi Alice, are you coming to"), 1);
  EXPECT_EQ(a->count("Yes, in ten minutes."), 1);
  EXPECT_EQ(a->count("On my way, Bob!"), 1);
  EXPECT_EQ(a->count("See you there."), 1);
}

// A new user finds the square and the forum by tapping: the square's tab, then its forum entry.
TEST_F(TwoCopiesChatTest, AliceFindsTheSquareAndTheForumByTapping) {
  auto a = start(alice, "alice");
  ASSERT_TRUE(a) << "alice's copy did not come up";
  ASSERT_TRUE(eventually([&] { return a->topIs("RecentViewController"); }, kStartBound));
  ASSERT_TRUE(eventually([&] { return a->tap("广场"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->showsController("MicroBlogViewController"); }, kStepBound));
  // The square's posts and its entries come from the backend. Only the rows on screen are in
  // the view tree, and how many fit depends on when the vote's details came: the newest post is
  // the one always there.
  ASSERT_TRUE(eventually([&] { return a->shows("Football after school on Thursday"); }, kStepBound));
  // Until the square's entries come, its strip shows default titles ("论坛" among them) that
  // open nothing; the served strip is the one with the flowers entry.
  ASSERT_TRUE(eventually([&] { return a->shows("鲜花"); }, kStepBound));
  ASSERT_TRUE(a->tap("论坛"));
  EXPECT_TRUE(eventually([&] { return a->showsController("BXWDNavigationController"); }, kStepBound));
}

// The e-learning road: from the app list to the study home, an open course's home and its
// catalogue, and the course video playing from the backend's media host.
TEST_F(TwoCopiesChatTest, AliceWatchesAnOpenCourseVideoFromTheAppList) {
  auto a = start(alice, "alice");
  ASSERT_TRUE(a) << "alice's copy did not come up";
  ASSERT_TRUE(eventually([&] { return a->topIs("RecentViewController"); }, kStartBound));
  ASSERT_TRUE(eventually([&] { return a->tap("应用"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->shows("在线学习"); }, kStepBound));
  ASSERT_TRUE(a->tap("在线学习"));
  ASSERT_TRUE(eventually([&] { return a->showsController("ZUQStudyVC"); }, kStepBound));
  // The recommendations list the seeded open courses.
  ASSERT_TRUE(eventually([&] { return a->shows("Classroom basics"); }, kStepBound));
  ASSERT_TRUE(a->tap("Classroom basics"));
  ASSERT_TRUE(eventually([&] { return a->showsController("CourseMainViewController"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->shows("Welcome to the classroom"); }, kStepBound));
  ASSERT_TRUE(a->tap("Welcome to the classroom"));
  ASSERT_TRUE(eventually([&] { return a->showsController("MovieViewCtrl"); }, kStepBound));
  // The player knows the movie's length once it fetched it, and its clock runs.
  EXPECT_TRUE(eventually([&] { return a->shows("/02:00") && !a->shows("00:00/"); }, kStepBound));
}

}  // namespace

// A line sent while bob's copy is not running is there when he starts it: in his chat list and,
// once, on the chat page it opens.
TEST_F(TwoCopiesChatTest, BobSeesALineSentWhileHisCopyWasNotRunning) {
  auto a = start(alice, "alice");
  ASSERT_TRUE(a) << "alice's copy did not come up";
  ASSERT_TRUE(eventually([&] { return logged("alice", "-> IMCoreStatusConnected"); }, kStartBound));
  ASSERT_TRUE(openChatWithBob(*a));
  ASSERT_TRUE(a->tap("chat_public_input_bg"));
  ASSERT_TRUE(a->type("Saved you a seat."));
  ASSERT_TRUE(eventually([&] { return a->shows("Saved you a seat."); }, kStepBound));
  // The server has taken it before bob's copy starts.
  ASSERT_TRUE(eventually([&] { return logged("alice", "[success] send conv msg"); }, kStepBound));

  auto b = start(bob, "bob");
  ASSERT_TRUE(b) << "bob's copy did not come up";
  ASSERT_TRUE(eventually([&] { return b->shows("Saved you a seat."); }, kStepBound));
  ASSERT_TRUE(b->tap("Saved you a seat."));
  ASSERT_TRUE(eventually([&] { return b->topIs("MessageViewController"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return b->shows("Saved you a seat."); }, kStepBound));
  EXPECT_EQ(b->count("Saved you a seat."), 1);
}

// What a person tries next: alice taps bob's avatar on her chat list and sees his personal page,
// then sends him a big smiley from the smiley panel, which bob's copy shows as a picture.
TEST_F(TwoCopiesChatTest, AnAvatarOpensThePersonsPageAndABigSmileyArrivesAsAPicture) {
  auto copies = startBoth();
  ASSERT_TRUE(copies) << "the two copies did not come up and connect";
  auto a = &copies->first;
  auto b = &copies->second;

  ASSERT_TRUE(eventually([&] { return a->findLabel("uid:1002").has_value(); }, kStepBound));
  ASSERT_TRUE(a->tapFrame(a->findLabel("uid:1002")));
  ASSERT_TRUE(eventually([&] { return a->topIs("MeViewController"); }, kStepBound));
  EXPECT_TRUE(eventually([&] { return a->shows("Bob"); }, kStepBound));
  ASSERT_TRUE(a->back());
  ASSERT_TRUE(eventually([&] { return a->topIs("RecentViewController"); }, kStepBound));

  ASSERT_TRUE(openChatWithBob(*a));
  ASSERT_TRUE(a->tap("chat_chatinterface_bottom_face_normal"));
  // The panel's group tabs show their groups' pictures; the bunnies' is the last.
  ASSERT_TRUE(eventually([&] { return a->tap("qyv_smiley_cos_normal"); }, kStepBound)) << a->texts();
  ASSERT_TRUE(eventually([&] { return a->shows("qyv_cos_01.png"); }, kStepBound));
  ASSERT_TRUE(a->tap("qyv_cos_01.png"));
  ASSERT_TRUE(eventually([&] { return logged("alice", "[success] send conv msg"); }, kStepBound));

  // Bob's chat with alice shows the smiley as a picture of its own size, not a placeholder.
  ASSERT_TRUE(eventually([&] { return b->shows("[图片]"); }, kStepBound));
  ASSERT_TRUE(b->tap("[图片]"));
  ASSERT_TRUE(eventually([&] { return b->topIs("MessageViewController"); }, kStepBound));
  const auto picture = [&] {
    return !b->framesWhere([](const json& view) {
               const auto& frame = view["frame"];
               // Window coordinates: a frame deep in a scrolled list carries rounding.
               return view.value("class", "") == "ImageView" &&
                      std::abs(frame[2].get<double>() - 60) < 1e-6 &&
                      std::abs(frame[3].get<double>() - 60) < 1e-6;
             }).empty();
  };
  EXPECT_TRUE(eventually(picture, kStepBound));
}

// A line alice sends while her network is off reaches bob once it is back, and reads as sent.
TEST_F(TwoCopiesChatTest, ALineSentWhileTheNetworkIsOffGoesOutWhenItReturns) {
  auto copies = startBoth();
  ASSERT_TRUE(copies) << "the two copies did not come up and connect";
  auto a = &copies->first;
  auto b = &copies->second;
  ASSERT_TRUE(openChatWithBob(*a));
  ASSERT_TRUE(a->action("network"));
  ASSERT_TRUE(a->tap("chat_public_input_bg"));
  ASSERT_TRUE(a->type("Sent on the train."));
  ASSERT_TRUE(eventually([&] { return a->shows("Sent on the train."); }, kStepBound));
  EXPECT_FALSE(logged("alice", "conv:c-alice-bob class:1 time:"));
  // Back on the network the copy connects and signs in again; the line waits for the sign-in.
  ASSERT_TRUE(a->action("network"));
  EXPECT_TRUE(eventually([&] { return b->shows("Sent on the train."); }, kStepBound));
  EXPECT_TRUE(eventually([&] { return logged("alice", "conv:c-alice-bob class:1 time:"); }, kStepBound));
}

namespace {

// How many pixels of the window are within 40 a channel of `colour`.
int pixelsOf(const plat::Image& image, std::array<int, 3> colour) {
  int n = 0;
  for (int y = 0; y < image.pixelHeight(); ++y)
    for (int x = 0; x < image.pixelWidth(); ++x) {
      const auto px = image.pixelAt(x, y);
      if (std::abs(px[0] - colour[0]) <= 40 && std::abs(px[1] - colour[1]) <= 40 &&
          std::abs(px[2] - colour[2]) <= 40)
        ++n;
    }
  return n;
}

// The frame around the window's pixels within 40 a channel of `colour`, or nothing when none is.
std::optional<json> boundsOf(const plat::Image& image, std::array<int, 3> colour) {
  int left = image.pixelWidth(), top = image.pixelHeight(), right = -1, bottom = -1;
  for (int y = 0; y < image.pixelHeight(); ++y)
    for (int x = 0; x < image.pixelWidth(); ++x) {
      const auto px = image.pixelAt(x, y);
      if (std::abs(px[0] - colour[0]) > 40 || std::abs(px[1] - colour[1]) > 40 ||
          std::abs(px[2] - colour[2]) > 40)
        continue;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x);
      bottom = std::max(bottom, y);
    }
  if (right < 0) return std::nullopt;
  return json::array({left, top, right - left + 1, bottom - top + 1});
}

// A photo of one colour in the copy's camera roll, as a phone's album holds one.
void putPhotoInTheAlbum(const fs::path& sandbox, std::array<int, 3> colour) {
  constexpr int kWidth = 320, kHeight = 240;
  plat::Data rgba(static_cast<std::size_t>(kWidth) * kHeight * 4);
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = static_cast<std::uint8_t>(colour[0]);
    rgba[i + 1] = static_cast<std::uint8_t>(colour[1]);
    rgba[i + 2] = static_cast<std::uint8_t>(colour[2]);
    rgba[i + 3] = 255;
  }
  const auto folder = sandbox / "Library" / "PhotoLibrary" / "Camera Roll";
  fs::create_directories(folder);
  const plat::Data png = plat::Image::fromPixels(kWidth, kHeight, rgba).encodePNG();
  std::ofstream(folder / "photo.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

}  // namespace

// Alice sends bob a photo from her album: bob's chat shows its pixels, and so does alice's own
// chat once her copy starts again.
TEST_F(TwoCopiesChatTest, APhotoFromTheAlbumArrivesAsItsPicture) {
  const std::array<int, 3> orange{240, 120, 20};
  putPhotoInTheAlbum(root / "alice", orange);
  auto copies = startBoth();
  ASSERT_TRUE(copies) << "the two copies did not come up and connect";
  auto a = &copies->first;
  auto b = &copies->second;

  ASSERT_TRUE(openChatWithBob(*a));
  ASSERT_TRUE(a->tap("chat_chatinterface_bottom_more_normal"));
  ASSERT_TRUE(eventually([&] { return a->shows("照片"); }, kStepBound));
  ASSERT_TRUE(a->tap("照片"));
  ASSERT_TRUE(eventually([&] { return a->topIs("QYVImagePickerController"); }, kStepBound));
  // The photo's mark chooses it; the send button then counts it.
  ASSERT_TRUE(eventually([&] { return a->shows("QYV_PictureUnselected"); }, kStepBound));
  ASSERT_TRUE(a->tap("QYV_PictureUnselected"));
  ASSERT_TRUE(eventually([&] { return a->shows("完成(1)"); }, kStepBound));
  ASSERT_TRUE(a->tap("完成(1)"));
  ASSERT_TRUE(eventually([&] { return a->topIs("MessageViewController"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return logged("alice", "[success] send conv msg"); }, kStepBound));

  // Bob's chat with alice shows the photo itself, not an empty bubble.
  ASSERT_TRUE(eventually([&] { return b->shows("[图片]"); }, kStepBound));
  ASSERT_TRUE(b->tap("[图片]"));
  ASSERT_TRUE(eventually([&] { return b->topIs("MessageViewController"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return pixelsOf(b->picture(), orange) > 3000; }, kStepBound))
      << "bob's chat does not show the photo";
  // A tap on the photo opens it whole: the browser shows it across the window's width.
  const auto bubble = boundsOf(b->picture(), orange);
  ASSERT_TRUE(bubble);
  ASSERT_TRUE(b->tapFrame(*bubble));
  ASSERT_TRUE(eventually([&] { return b->topIs("QYVMultiPhotoController"); }, kStepBound))
      << "a tap on the photo opens no browser";
  EXPECT_TRUE(eventually([&] { return pixelsOf(b->picture(), orange) > 40000; }, kStepBound))
      << "the browser does not show the photo";
  // Another tap closes it: the chat is back with its bar, titled, to leave it by.
  ASSERT_TRUE(b->tapFrame(json::array({100, 300, 100, 100})));
  ASSERT_TRUE(eventually([&] { return b->topIs("MessageViewController"); }, kStepBound));
  EXPECT_TRUE(eventually(
      [&] {
        return !b->framesWhere([](const json& view) {
                   return view.value("class", "") == "NavigationBar";
                 }).empty() &&
               b->shows("Alice");
      },
      kStepBound))
      << "the chat is left without its bar";

  // Started again, alice's copy shows her own photo in the chat.
  alice.reset();
  auto again = start(alice, "alice");
  ASSERT_TRUE(again) << "alice's copy did not come up again";
  a = &*again;
  ASSERT_TRUE(eventually([&] { return a->shows("[图片]"); }, kStepBound));
  ASSERT_TRUE(a->tap("[图片]"));
  ASSERT_TRUE(eventually([&] { return a->topIs("MessageViewController"); }, kStepBound));
  EXPECT_TRUE(eventually([&] { return pixelsOf(a->picture(), orange) > 3000; }, kStepBound))
      << "alice's chat does not show her photo after a restart";
}

namespace {

// The share of pixels within the frame that are within 40 a channel of `colour`.
double shareIn(const plat::Image& image, const json& frame, std::array<int, 3> colour) {
  const int x0 = static_cast<int>(frame[0].get<double>()), y0 = static_cast<int>(frame[1].get<double>());
  const int w = static_cast<int>(frame[2].get<double>()), h = static_cast<int>(frame[3].get<double>());
  if (w <= 0 || h <= 0) return 0;
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const auto px = image.pixelAt(x, y);
      if (std::abs(px[0] - colour[0]) <= 40 && std::abs(px[1] - colour[1]) <= 40 &&
          std::abs(px[2] - colour[2]) <= 40)
        ++n;
    }
  return static_cast<double>(n) / (w * h);
}

}  // namespace

// Alice's chat list shows each conversation's own avatar, the picture the backend holds for it:
// bob's (a figure on his blue), the class group's and the campus news account's.
TEST_F(TwoCopiesChatTest, TheChatListShowsEachConversationsAvatar) {
  auto a = start(alice, "alice");
  ASSERT_TRUE(a) << "alice's copy did not come up";
  struct Row {
    const char* avatar;
    std::array<int, 3> colour;
  };
  const Row rows[] = {
      {"uid:1002", {58, 123, 213}}, {"group:5001", {23, 162, 184}}, {"account:7001", {240, 98, 146}}};
  for (const auto& row : rows) {
    ASSERT_TRUE(eventually([&] { return a->findLabel(row.avatar).has_value(); }, kStepBound)) << row.avatar;
    EXPECT_TRUE(eventually(
        [&] {
          const auto frame = a->findLabel(row.avatar);
          return frame && shareIn(a->picture(), *frame, row.colour) > 0.3;
        },
        kStepBound))
        << row.avatar << "'s row does not show its avatar";
  }
}

// The more button opens the more panel alone; the quick replies are one of its items.
TEST_F(TwoCopiesChatTest, TheMoreButtonOpensOnePanel) {
  auto a = start(alice, "alice");
  ASSERT_TRUE(a) << "alice's copy did not come up";
  ASSERT_TRUE(openChatWithBob(*a));
  ASSERT_TRUE(a->tap("chat_chatinterface_bottom_more_normal"));
  // The list would come with the panel if it came at all: once the panel's animation has ended,
  // it would be there.
  ASSERT_TRUE(
      eventually([&] { return a->shows("照片") && !a->state().value("animating", true); }, kStepBound));
  EXPECT_FALSE(a->shows("在吗？")) << "the quick-reply list covers the more panel";
  ASSERT_TRUE(a->tap("快捷回复"));
  EXPECT_TRUE(eventually([&] { return a->shows("在吗？"); }, kStepBound));
}

// Alice gives bob a flower from her backpack: the backpack names its items, the sheet asks her
// whom it is for, and bob's gift box shows it from her.
TEST_F(TwoCopiesChatTest, AGiftFromTheBackpackReachesTheOneChosen) {
  auto a = start(alice, "alice");
  ASSERT_TRUE(a) << "alice's copy did not come up";
  auto b = start(bob, "bob");
  ASSERT_TRUE(b) << "bob's copy did not come up";
  ASSERT_TRUE(eventually([&] { return a->topIs("RecentViewController"); }, kStartBound));
  ASSERT_TRUE(chatWithBobListed(*a));
  ASSERT_TRUE(a->tap("我"));
  ASSERT_TRUE(eventually([&] { return a->tap("我的背包"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->showsController("BackpackViewController"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->shows("Flower"); }, kStepBound)) << "the backpack shows no names";
  EXPECT_FALSE(a->shows("401"));
  // The item's detail sends it, and asks for the receiver first.
  ASSERT_TRUE(a->tap("Flower"));
  ASSERT_TRUE(eventually([&] { return a->tap("赠送"); }, kStepBound))
      << "the item's detail has no send button";
  ASSERT_TRUE(eventually([&] { return a->topIs("IMCommonSelectViewController"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->tap("Bob"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->shows("送给") && a->count("Bob") >= 2; }, kStepBound));
  const auto sends = a->framesWhere([](const json& view) {
    return view.value("class", "") == "Button" && view.value("text", "") == "赠送";
  });
  ASSERT_FALSE(sends.empty());
  ASSERT_TRUE(a->tapFrame(sends.back()));
  ASSERT_TRUE(eventually([&] { return !a->showsController("IMCommonSelectViewController"); }, kStepBound));

  ASSERT_TRUE(eventually([&] { return b->topIs("RecentViewController"); }, kStartBound));
  ASSERT_TRUE(b->tap("我"));
  // Me's 礼物盒 opens the backpack on its gift box.
  ASSERT_TRUE(eventually([&] { return b->tap("礼物盒"); }, kStepBound));
  EXPECT_TRUE(eventually([&] { return b->shows("Alice") && b->shows("Flower"); }, kStepBound))
      << "bob's gift box has no flower from alice";
  EXPECT_FALSE(b->shows("401")) << "bob's gift box names the gift by its id";
}

// From the backpack's own page: alice taps an item, sends it from its detail, picks bob, and the
// sheet is for bob; once sent the picker has gone and the item's count is one less.
TEST_F(TwoCopiesChatTest, AGiftSentFromTheBackpacksItemDetailIsForThePersonPicked) {
  auto a = start(alice, "alice");
  ASSERT_TRUE(a) << "alice's copy did not come up";
  ASSERT_TRUE(eventually([&] { return a->topIs("RecentViewController"); }, kStartBound));
  ASSERT_TRUE(chatWithBobListed(*a));
  ASSERT_TRUE(a->tap("我"));
  ASSERT_TRUE(eventually([&] { return a->tap("我的背包"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->showsController("BackpackViewController"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->tap("Library coupon"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->tap("赠送"); }, kStepBound))
      << "the item's detail has no send button";
  ASSERT_TRUE(eventually([&] { return a->topIs("IMCommonSelectViewController"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->tap("Bob"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->shows("送给") && a->count("Bob") >= 2; }, kStepBound))
      << "the sheet is not for bob";
  EXPECT_FALSE(a->shows("送给 0"));
  const auto sends = a->framesWhere([](const json& view) {
    return view.value("class", "") == "Button" && view.value("text", "") == "赠送";
  });
  ASSERT_FALSE(sends.empty());
  ASSERT_TRUE(a->tapFrame(sends.back()));
  EXPECT_TRUE(eventually([&] { return !a->showsController("IMCommonSelectViewController"); }, kStepBound))
      << "the picker stays after the send";
  EXPECT_FALSE(a->shows("PACK/"));
  // Alice held two coupons; one is left.
  EXPECT_TRUE(eventually(
      [&] {
        return !a->framesWhere([](const json& view) {
                   return view.value("class", "") == "Label" && view.value("text", "") == "1";
                 }).empty();
      },
      kStepBound));
}

// With the network switched off the gift cannot go out: the sheet says so and stays, and once the
// network is back the same tap sends it.
TEST_F(TwoCopiesChatTest, AGiftSentWithTheNetworkOffFailsAndGoesOutOnceItIsBack) {
  auto a = start(alice, "alice");
  ASSERT_TRUE(a) << "alice's copy did not come up";
  ASSERT_TRUE(eventually([&] { return a->topIs("RecentViewController"); }, kStartBound));
  ASSERT_TRUE(chatWithBobListed(*a));
  ASSERT_TRUE(a->tap("我"));
  ASSERT_TRUE(eventually([&] { return a->tap("我的背包"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->showsController("BackpackViewController"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->tap("Library coupon"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->tap("赠送"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->topIs("IMCommonSelectViewController"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->tap("Bob"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->shows("送给") && a->count("Bob") >= 2; }, kStepBound));
  const auto send = [&] {
    const auto sends = a->framesWhere([](const json& view) {
      return view.value("class", "") == "Button" && view.value("text", "") == "赠送";
    });
    return !sends.empty() && a->tapFrame(sends.back());
  };

  ASSERT_TRUE(a->action("network"));
  ASSERT_TRUE(send());
  EXPECT_TRUE(eventually([&] { return a->shows("网络不给力，请稍后再试"); }, kStepBound))
      << "the sheet does not say the gift failed";
  EXPECT_FALSE(a->shows("赠送成功"));
  EXPECT_TRUE(a->shows("送给"));

  // A person taps again once the notice has gone.
  ASSERT_TRUE(eventually([&] { return !a->shows("网络不给力，请稍后再试"); }, kStepBound));
  ASSERT_TRUE(a->action("network"));
  ASSERT_TRUE(send());
  EXPECT_TRUE(eventually([&] { return a->shows("赠送成功"); }, kStepBound))
      << "the gift did not go out once the network was back";
}

// The photo picker's grid starts below its bar, whose left button takes alice back to her chat.
TEST_F(TwoCopiesChatTest, ThePhotoPickerShowsItsFirstRowAndGoesBack) {
  putPhotoInTheAlbum(root / "alice", {240, 120, 20});
  auto a = start(alice, "alice");
  ASSERT_TRUE(a) << "alice's copy did not come up";
  ASSERT_TRUE(openChatWithBob(*a));
  ASSERT_TRUE(a->tap("chat_chatinterface_bottom_more_normal"));
  ASSERT_TRUE(eventually([&] { return a->tap("照片"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->topIs("QYVImagePickerController"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->shows("QYV_camera_normal"); }, kStepBound));
  const auto bar =
      a->framesWhere([](const json& view) { return view.value("class", "") == "NavigationBar"; });
  ASSERT_FALSE(bar.empty());
  const double barBottom = bar.front()[1].get<double>() + bar.front()[3].get<double>();
  for (const std::string first : {"QYV_camera_normal", "QYV_PictureUnselected"}) {
    const auto frame = a->find(first);
    ASSERT_TRUE(frame) << first;
    EXPECT_GE((*frame)[1].get<double>(), barBottom) << first << " lies under the bar";
  }
  // The cancel is seen on the bar: its chevron is drawn in the bar's blue, not white on white.
  const auto cancel = a->look("pick_navigationbar_backitem_image_normal", {30, 140, 240});
  ASSERT_TRUE(cancel);
  EXPECT_GT(cancel->colour, 0.01) << "the picker's cancel does not show on its bar";
  ASSERT_TRUE(a->tap("pick_navigationbar_backitem_image_normal"));
  EXPECT_TRUE(eventually([&] { return a->topIs("MessageViewController"); }, kStepBound));
}

// Alice takes a photo with the screen page's camera from her chat's more panel: it reaches bob
// as the picture the camera saw. Cancelled, the camera leaves the chat as it was, still answering.
TEST_F(TwoCopiesChatTest, APhotoTakenWithTheCameraReachesBob) {
  auto copies = startBoth();
  ASSERT_TRUE(copies) << "the two copies did not come up and connect";
  auto a = &copies->first;
  auto b = &copies->second;
  ASSERT_TRUE(openChatWithBob(*a));
  ASSERT_TRUE(a->tap("chat_chatinterface_bottom_more_normal"));
  ASSERT_TRUE(eventually([&] { return a->tap("拍照"); }, kStepBound));
  // The camera's page is presented over the window.
  const auto viewfinder = [&] { return a->state().dump().find("\"CameraViewfinder\"") != std::string::npos; };
  ASSERT_TRUE(eventually(viewfinder, kStepBound));
  const auto topmost = [&](const std::string& text) {
    const auto frames = a->framesWhere([&](const json& view) { return view.value("text", "") == text; });
    return frames.empty() ? std::nullopt : std::optional<json>(frames.back());
  };
  ASSERT_TRUE(a->tapFrame(topmost("取消")));
  ASSERT_TRUE(eventually([&] { return !viewfinder(); }, kStepBound)) << "the camera does not go";
  ASSERT_TRUE(a->tap("chat_public_input_bg"));
  ASSERT_TRUE(a->type("Taking one now."));
  EXPECT_TRUE(eventually([&] { return b->shows("Taking one now."); }, kStepBound))
      << "the chat does not answer after the camera";
  // Bob has the chat open when the photo comes: his bubble fills in as its thumbnail arrives.
  ASSERT_TRUE(b->tap("Taking one now."));
  ASSERT_TRUE(eventually([&] { return b->topIs("MessageViewController"); }, kStepBound));
  ASSERT_TRUE(a->tap("chat_chatinterface_bottom_more_normal"));
  ASSERT_TRUE(eventually([&] { return a->tap("拍照"); }, kStepBound));
  ASSERT_TRUE(eventually(viewfinder, kStepBound));
  // The shutter is the topmost "拍照": the panel's item lies under the viewfinder.
  const auto shutters = a->framesWhere([](const json& view) { return view.value("text", "") == "拍照"; });
  ASSERT_FALSE(shutters.empty());
  ASSERT_TRUE(a->tapFrame(shutters.back()));
  EXPECT_TRUE(eventually([&] { return !viewfinder(); }, kStepBound));

  const std::array<int, 3> teal{20, 160, 160};
  EXPECT_TRUE(eventually([&] { return pixelsOf(b->picture(), teal) > 3000; }, kStepBound))
      << "bob's open chat does not show the photo taken";
  EXPECT_TRUE(b->topIs("MessageViewController"));
}

// The official account opens from the contacts as its agent, and from its row on the chat list:
// the chat carries the account's name, the messages it sent and its menu.
TEST_F(TwoCopiesChatTest, TheOfficialAccountOpensFromTheContactsAndTheChatListWithItsNameMessagesAndMenu) {
  auto a = start(alice, "alice");
  ASSERT_TRUE(a) << "alice's copy did not come up";
  ASSERT_TRUE(eventually([&] { return a->topIs("RecentViewController"); }, kStartBound));
  ASSERT_TRUE(eventually([&] { return a->tap("通讯录"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->tap("公众号"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->tap("Campus News"); }, kStepBound)) << "the account is not listed";
  ASSERT_TRUE(eventually([&] { return a->topIs("MessageViewController"); }, kStepBound));
  EXPECT_TRUE(eventually([&] { return a->shows("Campus News"); }, kStepBound)) << "the chat is not titled";
  EXPECT_FALSE(a->shows("281474976720100"));
  EXPECT_TRUE(eventually([&] { return a->shows("Welcome to Campus News!"); }, kStepBound));
  EXPECT_TRUE(eventually([&] { return a->shows("The sports day is on Saturday."); }, kStepBound));
  EXPECT_TRUE(eventually([&] { return a->shows("This week") && a->shows("Timetable"); }, kStepBound))
      << "the account's menu does not show";
  // Its two messages carry its own picture (the backend's pink), not the default one.
  const std::array<int, 3> accountsPink{240, 98, 146};
  EXPECT_TRUE(eventually([&] { return pixelsOf(a->picture(), accountsPink) > 1500; }, kStepBound))
      << "the account's messages do not show its avatar";

  // The account's row on the chat list opens the same chat.
  // Back to the contacts, whose tab bar leads to the chat list: a page a back.
  ASSERT_TRUE(a->backTo("PublicAccountListViewController"));
  ASSERT_TRUE(a->backTo("AddressBookViewController"));
  ASSERT_TRUE(eventually([&] { return a->tap("消息"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->topIs("RecentViewController"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->tap("The sports day is on Saturday."); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->topIs("MessageViewController"); }, kStepBound));
  EXPECT_TRUE(eventually(
      [&] { return a->shows("Campus News") && a->shows("Welcome to Campus News!") && a->shows("Timetable"); },
      kStepBound))
      << "the chat opened from the list lacks the account's name, messages or menu";
}

// What a follower writes to an official account, and the account's answer to that follower's menu
// tap, stay between the two: bob's running copy shows neither in the account's chat, its row or
// its history page, while the account's own messages reach him.
TEST_F(TwoCopiesChatTest, AFollowersWordsToAnAccountAndItsAnswerStayBetweenThem) {
  auto copies = startBoth();
  ASSERT_TRUE(copies) << "the two copies did not come up and connect";
  auto a = &copies->first;
  auto b = &copies->second;

  ASSERT_TRUE(eventually([&] { return a->tap("Campus News"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->topIs("MessageViewController"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->tap("This week"); }, kStepBound))
      << "the account's menu does not show";
  ASSERT_TRUE(eventually([&] { return a->shows("This week: the science fair"); }, kStepBound))
      << "the account does not answer the menu";
  ASSERT_TRUE(a->tap("chat_public_switch_keyboard"));
  ASSERT_TRUE(eventually([&] { return a->tap("chat_public_input_bg"); }, kStepBound));
  ASSERT_TRUE(a->type("When is sports day?"));
  ASSERT_TRUE(eventually([&] { return a->shows("When is sports day?"); }, kStepBound));
  // Then a line to bob: the backend pushes in order, so what reached bob of the account's chat
  // reached him before it.
  ASSERT_TRUE(a->backTo("RecentViewController"));
  ASSERT_TRUE(openChatWithBob(*a));
  ASSERT_TRUE(a->tap("chat_public_input_bg"));
  ASSERT_TRUE(a->type("After my question."));
  ASSERT_TRUE(eventually([&] { return b->shows("After my question."); }, kStepBound));
  EXPECT_FALSE(b->shows("When is sports day?")) << "alice's words to the account reached bob's chat list";

  ASSERT_TRUE(b->tap("Campus News"));
  ASSERT_TRUE(eventually([&] { return b->shows("The sports day is on Saturday."); }, kStepBound));
  EXPECT_FALSE(b->shows("When is sports day?"));
  EXPECT_FALSE(b->shows("This week: the science fair")) << "the answer to alice's tap reached bob";
  ASSERT_TRUE(b->tap("查看更多历史消息"));
  ASSERT_TRUE(
      eventually([&] { return b->topIs("RoamMsgWebViewController") && b->shows("Welcome to Campus News!"); },
                 kStepBound))
      << "bob's history page of the account does not show";
  EXPECT_FALSE(b->shows("When is sports day?"));
  EXPECT_FALSE(b->shows("This week: the science fair"))
      << "bob's history page shows the answer to alice's tap";
}

// The avatar of the Me page on show: the square picture in its header.
std::optional<json> ownAvatar(Screen& screen) {
  std::optional<json> found;
  std::function<void(const json&, bool)> walk = [&](const json& view, bool inHeader) {
    inHeader = inHeader || view.value("class", "") == "MeHeaderView";
    const auto& frame = view["frame"];
    if (inHeader && !found && view.value("class", "") == "ImageView" && frame[2].get<double>() > 0 &&
        frame[2] == frame[3])
      found = frame;
    if (view.contains("children"))
      for (const auto& child : view["children"])
        walk(child, inHeader);
  };
  const auto s = screen.state();
  if (s.contains("views")) walk(s["views"], false);
  return found;
}

bool colourIn(Screen& screen, const std::vector<json>& frames, std::array<int, 3> colour) {
  const auto image = screen.picture();
  for (const auto& frame : frames)
    if (shareIn(image, frame, colour) > 0.3) return true;
  return false;
}

// The round avatars on show, beside lines and on rows.
std::vector<json> avatarsOnShow(Screen& screen) {
  return screen.framesWhere([](const json& view) { return view.value("class", "") == "CircleAvatarView"; });
}

// The Me tab's title, not a text that holds the word.
std::optional<json> meTab(Screen& screen) {
  return screen.tab("我");
}

// From the Me page, as a person changes her avatar: the photo of her album, cropped to a square;
// her page shows it once the backend has it.
::testing::AssertionResult changeAvatarOnTheMePage(Screen& screen, std::array<int, 3> photo) {
  const auto shown = [&] {
    const auto frame = ownAvatar(screen);
    return frame && colourIn(screen, {*frame}, photo);
  };
  if (!screen.tapFrame(meTab(screen))) return ::testing::AssertionFailure() << "no Me tab on show";
  if (!eventually([&] { return screen.topIs("MeViewController"); }, kStepBound))
    return ::testing::AssertionFailure() << "the Me page did not open";
  if (!eventually([&] { return ownAvatar(screen).has_value(); }, kStepBound))
    return ::testing::AssertionFailure() << "the Me page shows no avatar";
  if (shown()) return ::testing::AssertionFailure() << "the Me page shows the photo before it is chosen";
  if (!screen.tapFrame(ownAvatar(screen))) return ::testing::AssertionFailure() << "the avatar takes no tap";
  for (const char* button : {"更换头像", "从相册选择"})
    if (!eventually([&] { return screen.tapAlertButton(button); }, kStepBound))
      return ::testing::AssertionFailure() << "no " << button;
  if (!eventually([&] { return screen.topIs("QYVImagePickerController"); }, kStepBound))
    return ::testing::AssertionFailure() << "no photo picker";
  for (const char* text : {"QYV_PictureUnselected", "完成(1)", "选取"})
    if (!eventually([&] { return screen.tap(text); }, kStepBound))
      return ::testing::AssertionFailure() << "no " << text << " to tap";
  if (!eventually([&] { return screen.topIs("MeViewController"); }, kStepBound))
    return ::testing::AssertionFailure() << "the Me page did not come back";
  if (!eventually(shown, kStepBound))
    return ::testing::AssertionFailure() << "the Me page does not show the new avatar";
  return ::testing::AssertionSuccess();
}

// From the chat list to the chat of the group, through the contacts' list of all groups.
::testing::AssertionResult openGroupChat(Screen& screen, const std::string& group) {
  const std::vector<std::string> steps{"通讯录", "群组", "我的所有群", group};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const auto next = [&] {
      return i + 1 < steps.size() ? screen.shows(steps[i + 1]) : screen.topIs("MessageViewController");
    };
    if (!eventually([&] { return screen.tap(steps[i]); }, kStepBound))
      return ::testing::AssertionFailure() << "no " << steps[i] << " to tap";
    if (!eventually(next, kStepBound))
      return ::testing::AssertionFailure() << "a tap on " << steps[i] << " leads nowhere";
  }
  return ::testing::AssertionSuccess();
}

// A changed avatar reaches every running copy that shows its owner, on the page on show, with
// nobody reopening anything: alice changes hers while bob's chat list shows her row; frank, who
// has none yet, takes his first while alice's copy shows his line in their group's chat.
TEST_F(TwoCopiesChatTest, AnAvatarChangedOnTheMePageShowsInTheOtherRunningCopies) {
  const std::array<int, 3> green{40, 170, 60}, orange{230, 120, 20};
  putPhotoInTheAlbum(root / "alice", green);
  putPhotoInTheAlbum(root / "frank", orange);
  auto copies = startBoth();
  ASSERT_TRUE(copies) << "the two copies did not come up and connect";
  auto a = &copies->first;
  auto b = &copies->second;
  const auto rowIsGreen = [&] {
    const auto row = b->findLabel("uid:1001");
    return row && shareIn(b->picture(), *row, green) > 0.3;
  };
  ASSERT_TRUE(
      eventually([&] { return b->shows("Yes, in ten minutes.") && b->findLabel("uid:1001"); }, kStepBound));
  EXPECT_FALSE(rowIsGreen());
  ASSERT_TRUE(eventually([&] { return a->topIs("RecentViewController"); }, kStartBound));
  ASSERT_TRUE(changeAvatarOnTheMePage(*a, green));
  EXPECT_TRUE(eventually(rowIsGreen, kStepBound)) << "bob's chat list on show keeps alice's old avatar";
  EXPECT_TRUE(b->topIs("RecentViewController"));
  ASSERT_TRUE(b->tap("Yes, in ten minutes."));
  ASSERT_TRUE(eventually([&] { return b->topIs("MessageViewController"); }, kStepBound));
  EXPECT_TRUE(eventually([&] { return colourIn(*b, avatarsOnShow(*b), green); }, kStepBound))
      << "bob's chat does not show alice's new avatar beside her lines";

  auto f = start(frank, "frank");
  ASSERT_TRUE(f) << "frank's copy did not come up";
  ASSERT_TRUE(eventually([&] { return logged("frank", "-> IMCoreStatusConnected"); }, kStartBound));
  ASSERT_TRUE(openGroupChat(*a, "Teachers' room"));
  ASSERT_TRUE(eventually([&] { return f->topIs("RecentViewController"); }, kStartBound));
  ASSERT_TRUE(openGroupChat(*f, "Teachers' room"));
  ASSERT_TRUE(f->tap("chat_public_input_bg"));
  ASSERT_TRUE(f->type("The staff meeting is at four."));
  ASSERT_TRUE(eventually([&] { return a->shows("The staff meeting is at four."); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return !avatarsOnShow(*a).empty(); }, kStepBound));
  EXPECT_FALSE(colourIn(*a, avatarsOnShow(*a), orange));
  ASSERT_TRUE(f->backToTabs());
  ASSERT_TRUE(changeAvatarOnTheMePage(*f, orange));
  EXPECT_TRUE(eventually([&] { return colourIn(*a, avatarsOnShow(*a), orange); }, kStepBound))
      << "alice's running chat does not show frank's first avatar beside his line";
  EXPECT_TRUE(a->topIs("MessageViewController"));
}

// A person long-presses her own line for its menu and takes the line back.
::testing::AssertionResult recallLine(Screen& screen, const std::string& line) {
  if (auto held = screen.hold(line,
                              [&] {
                                return screen.state().value("menu", json::object()).dump().find("撤回") !=
                                       std::string::npos;
                              });
      !held)
    return held << "; the line's menu offers no 撤回: "
                << screen.state().value("menu", json::object()).dump();
  if (!screen.tapMenuItem("撤回")) return ::testing::AssertionFailure() << "the menu's 撤回 takes no tap";
  if (!eventually([&] { return !screen.shows(line); }, kStepBound))
    return ::testing::AssertionFailure() << "the line stays after 撤回";
  return ::testing::AssertionSuccess();
}

// What alice takes back is gone on bob's side too: from his open chat, his chat list's row and
// the chat's history page, each saying that she took a line back.
TEST_F(TwoCopiesChatTest, ALineAliceRecallsIsGoneFromBobsChatItsRowAndTheHistoryPage) {
  auto copies = startBoth();
  ASSERT_TRUE(copies) << "the two copies did not come up and connect";
  auto a = &copies->first;
  auto b = &copies->second;
  ASSERT_TRUE(openChatWithBob(*a));
  ASSERT_TRUE(a->tap("chat_public_input_bg"));
  ASSERT_TRUE(a->type("Wrong chat, sorry."));
  ASSERT_TRUE(eventually([&] { return b->shows("Wrong chat, sorry."); }, kStepBound));
  ASSERT_TRUE(b->tap("Wrong chat, sorry."));
  ASSERT_TRUE(eventually([&] { return b->topIs("MessageViewController"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return b->shows("Wrong chat, sorry."); }, kStepBound));
  // The keyboard goes first (a tap on the list puts it away), so the line is where the finger
  // lands.
  ASSERT_TRUE(a->tap("Wrong chat, sorry."));
  ASSERT_TRUE(recallLine(*a, "Wrong chat, sorry."));
  EXPECT_TRUE(eventually([&] { return a->shows("你撤回了一条消息"); }, kStepBound));

  EXPECT_TRUE(eventually([&] { return !b->shows("Wrong chat, sorry.") && b->shows("Alice撤回了一条消息"); },
                         kStepBound))
      << "bob's open chat keeps the line alice took back";
  ASSERT_TRUE(b->back());
  EXPECT_TRUE(eventually([&] { return b->topIs("RecentViewController") && b->shows("Alice撤回了一条消息"); },
                         kStepBound))
      << "bob's chat list row keeps the line";
  EXPECT_FALSE(b->shows("Wrong chat, sorry."));
  ASSERT_TRUE(b->tap("Alice撤回了一条消息"));
  ASSERT_TRUE(eventually([&] { return b->topIs("MessageViewController"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return b->tap("查看更多历史消息"); }, kStepBound));
  ASSERT_TRUE(
      eventually([&] { return b->topIs("RoamMsgWebViewController") && b->shows("Hi Alice, are you coming"); },
                 kStepBound));
  EXPECT_FALSE(b->shows("Wrong chat, sorry.")) << "the history page lists the line alice took back";
}

// The rightmost control on the navigation bar (the + of a list).
std::optional<json> barRight(Screen& screen) {
  auto frames = screen.framesWhere([](const json& view) {
    const auto& f = view["frame"];
    const std::string kind = view.value("class", "");
    return kind.find("Button") != std::string::npos && f[1].get<double>() >= 20 &&
           f[1].get<double>() + f[3].get<double>() <= 66 && f[0].get<double>() > 220;
  });
  if (frames.empty()) return std::nullopt;
  std::sort(frames.begin(), frames.end(), [](const json& l, const json& r) { return l[0] < r[0]; });
  return frames.back();
}

// From a chat to its settings (a page of the class `settings`), by the bar's right button.
::testing::AssertionResult openChatSettings(Screen& screen, const std::string& settings) {
  if (!eventually([&] { return screen.tapFrame(barRight(screen)); }, kStepBound))
    return ::testing::AssertionFailure() << "the chat's bar has no right button";
  if (!eventually([&] { return screen.topIs(settings); }, kStepBound))
    return ::testing::AssertionFailure() << "the chat's settings do not open: " << screen.texts();
  return ::testing::AssertionSuccess();
}

// Alice finds a group she is not in and joins it: its chat opens for her and bob, a member, reads
// that she came. The group's settings then read in words, every text the pages asked for found.
TEST_F(TwoCopiesChatTest, AliceJoinsAGroupSheFindsAndItsMembersReadThatSheCame) {
  auto copies = startBoth();
  ASSERT_TRUE(copies) << "the two copies did not come up and connect";
  auto a = &copies->first;
  auto b = &copies->second;
  ASSERT_TRUE(openGroupChat(*b, "Chess club"));
  ASSERT_TRUE(eventually([&] { return a->tap("通讯录"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->tap("群组"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->shows("我的所有群") && a->tapFrame(barRight(*a)); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->tap("查找群组"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->tap("Chess club"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->topIs("GroupDetailInfoViewController"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->tap("加入群组"); }, kStepBound));
  EXPECT_TRUE(eventually([&] { return a->topIs("MessageViewController"); }, kStepBound))
      << "the join did not open the group's chat";
  EXPECT_FALSE(a->shows("请求失败"));
  EXPECT_TRUE(eventually([&] { return b->shows("\"Alice\"加入了群"); }, kStepBound))
      << "bob's chat of the group does not say that alice came: " << b->texts();

  // Her settings of the group, and the question of leaving it, read in words.
  ASSERT_TRUE(openChatSettings(*a, "GroupChatManageViewController"));
  // The button is below the settings' rows.
  ASSERT_TRUE(a->scrollToTap("退出群"));
  const auto question = [&] { return a->state().value("alert", json::object()).dump(); };
  EXPECT_TRUE(eventually(
      [&] { return question().find("确定退出该群「Chess club」吗？") != std::string::npos; }, kStepBound))
      << question();
  ASSERT_TRUE(a->tapAlertButton("取消"));
  EXPECT_EQ(a->missingTexts(), std::vector<std::string>{});
}

// The owner's 群头像 row shows the group's picture and opens the photo picker on a tap on its
// title; the photo chosen becomes the group's picture, said in words, on the settings page still
// on show.
TEST_F(TwoCopiesChatTest, TheOwnerChangesTheGroupsPictureFromItsRow) {
  const std::array<int, 3> group{0x17, 0xa2, 0xb8}, purple{130, 40, 170};
  putPhotoInTheAlbum(root / "alice", purple);
  auto a = start(alice, "alice");
  ASSERT_TRUE(a) << "alice's copy did not come up";
  ASSERT_TRUE(eventually([&] { return a->topIs("RecentViewController"); }, kStartBound));
  ASSERT_TRUE(openGroupChat(*a, "Class 1A"));
  ASSERT_TRUE(openChatSettings(*a, "GroupChatManageViewController"));
  const auto rowAvatar = [&] {
    const auto title = a->find("群头像");
    std::optional<json> found;
    if (!title) return found;
    for (const auto& frame : avatarsOnShow(*a))
      if (std::abs(frame[1].get<double>() + frame[3].get<double>() / 2 -
                   ((*title)[1].get<double>() + (*title)[3].get<double>() / 2)) < 8)
        found = frame;
    return found;
  };
  EXPECT_TRUE(eventually(
      [&] {
        const auto frame = rowAvatar();
        return frame && colourIn(*a, {*frame}, group);
      },
      kStepBound))
      << "the 群头像 row shows no picture: " << [&] {
           std::string frames;
           for (const auto& f : avatarsOnShow(*a))
             frames += f.dump() + " ";
           return frames + " title " + a->find("群头像").value_or(json()).dump();
         }();
  ASSERT_TRUE(a->tap("群头像"));
  ASSERT_TRUE(eventually([&] { return a->topIs("QYVImagePickerController"); }, kStepBound))
      << "a tap on the row's title opens no picker";
  for (const char* text : {"QYV_PictureUnselected", "完成(1)"})
    ASSERT_TRUE(eventually([&] { return a->tap(text); }, kStepBound)) << text;
  EXPECT_TRUE(eventually([&] { return a->shows("头像修改成功"); }, kStepBound)) << a->texts();
  EXPECT_TRUE(a->topIs("GroupChatManageViewController"));
  EXPECT_TRUE(eventually(
      [&] {
        const auto frame = rowAvatar();
        return frame && colourIn(*a, {*frame}, purple);
      },
      kStepBound))
      << "the row does not show the new picture";
}

// Alice writes to Dave, whom she finds in the organisation, then adds him as a friend: they keep
// the one chat, on her list and on his, with the lines before and after the add in it.
// Alice asks Dave, whom she found in the organisation, to be her friend: the school wants every
// friendship approved, so she writes a note and Dave answers it from the friend assistant's chat.
// Once he agrees they are friends on both sides and keep the one chat they had.
TEST_F(TwoCopiesChatTest, APersonHasOneChatWithAnotherAfterAddingHim) {
  auto a = start(alice, "alice");
  ASSERT_TRUE(a) << "alice's copy did not come up";
  auto d = start(frank, "dave");
  ASSERT_TRUE(d) << "dave's copy did not come up";
  for (const char* user : {"alice", "dave"})
    ASSERT_TRUE(eventually([&] { return logged(user, "-> IMCoreStatusConnected"); }, kStartBound)) << user;
  ASSERT_TRUE(eventually([&] { return a->topIs("RecentViewController"); }, kStartBound));
  ASSERT_TRUE(eventually([&] { return a->tap("通讯录"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->tap("组织架构"); }, kStepBound));
  ASSERT_TRUE(
      eventually([&] { return a->topIs("IMOrgViewController") && a->shows("Demo School"); }, kStepBound));
  ASSERT_TRUE(a->tap("[搜索组织]"));
  ASSERT_TRUE(a->typeOnly("Dave"));
  // The search field holds the name too: the row found is the name below it.
  const auto found = [&] {
    const auto frames = a->framesWhere([](const json& view) { return view.value("text", "") == "Dave"; });
    return frames.size() < 2 ? std::nullopt : std::optional<json>(frames.back());
  };
  ASSERT_TRUE(eventually([&] { return a->tapFrame(found()); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->topIs("MessageViewController"); }, kStepBound));
  ASSERT_TRUE(a->tap("chat_public_input_bg"));
  ASSERT_TRUE(a->type("Hello Dave, from the org chart."));
  ASSERT_TRUE(eventually([&] { return logged("alice", "[success] send conv msg"); }, kStepBound));
  ASSERT_TRUE(openChatSettings(*a, "PersonChatManageViewController"));
  ASSERT_TRUE(a->scrollToTap("添加好友"));
  ASSERT_TRUE(eventually(
      [&] {
        return a->offers("确定") &&
               a->state().value("alert", json::object()).value("title", "") == "好友验证";
      },
      kStepBound))
      << "no note is asked for: " << a->texts();
  const auto field = a->state()["alert"]["fields"];
  ASSERT_EQ(field.size(), 1u);
  ASSERT_TRUE(a->tapFrame(field[0]));
  ASSERT_TRUE(a->typeOnly("Alice from 1A"));
  ASSERT_TRUE(a->tapAlertButton("确定"));
  EXPECT_TRUE(eventually([&] { return a->shows("好友请求已发送"); }, kStepBound)) << a->texts();
  EXPECT_FALSE(a->shows("删除好友")) << "dave is her friend before he agreed";

  // Dave reads the request, with her note, in the friend assistant's chat and agrees.
  ASSERT_TRUE(eventually([&] { return d->shows("好友消息助手"); }, kStepBound)) << d->texts();
  ASSERT_TRUE(d->tap("好友消息助手"));
  ASSERT_TRUE(eventually(
      [&] { return d->topIs("MessageViewController") && d->shows("Alice请求添加你为好友"); }, kStepBound))
      << d->texts();
  EXPECT_TRUE(d->shows("Alice from 1A")) << d->texts();
  ASSERT_TRUE(d->tap("Alice请求添加你为好友"));
  ASSERT_TRUE(eventually([&] { return d->offers("同意"); }, kStepBound)) << "the request opens no sheet";
  ASSERT_TRUE(d->tapAlertButton("同意"));
  ASSERT_TRUE(d->showChats());
  EXPECT_TRUE(eventually([&] { return d->shows("你和Alice已成为好友"); }, kStepBound)) << d->texts();
  // Answered, the request offers no second answer.
  ASSERT_TRUE(d->tap("好友消息助手"));
  ASSERT_TRUE(eventually([&] { return d->tap("Alice请求添加你为好友"); }, kStepBound)) << d->texts();
  EXPECT_FALSE(eventually([&] { return d->offers("同意"); }, 2s)) << "an answered request asks again";

  // Alice's settings of the chat now offer to end the friendship.
  ASSERT_TRUE(a->back());
  ASSERT_TRUE(eventually([&] { return a->topIs("MessageViewController"); }, kStepBound));
  ASSERT_TRUE(openChatSettings(*a, "PersonChatManageViewController"));
  ASSERT_TRUE(a->scrollToShow("删除好友")) << "dave is not her friend now";

  // The chat goes on after the add: the same page, the line before it and the one after.
  ASSERT_TRUE(a->back());
  ASSERT_TRUE(eventually([&] { return a->topIs("MessageViewController"); }, kStepBound));
  ASSERT_TRUE(a->tap("chat_public_input_bg"));
  ASSERT_TRUE(a->type("Now we are friends."));
  ASSERT_TRUE(eventually([&] { return a->shows("Now we are friends."); }, kStepBound));
  ASSERT_TRUE(a->showChats());
  ASSERT_TRUE(eventually([&] { return a->shows("Now we are friends."); }, kStepBound));
  EXPECT_EQ(a->count("Dave"), 1) << "alice's list has more than one chat with dave: " << a->texts();
  EXPECT_FALSE(a->shows("Hello Dave, from the org chart."));

  // Dave's copy has the one chat with her too, both lines in it (a bubble wraps: found by its start).
  ASSERT_TRUE(d->showChats());
  ASSERT_TRUE(eventually([&] { return d->shows("Now we are friends."); }, kStepBound)) << d->texts();
  // The friend assistant's row names her too: her chats are the rows named exactly so.
  EXPECT_EQ(d->framesWhere([](const json& view) { return view.value("text", "") == "Alice"; }).size(), 1u)
      << "dave's list has more than one chat with alice: " << d->texts();
  ASSERT_TRUE(d->tap("Now we are friends."));
  ASSERT_TRUE(eventually([&] { return d->topIs("MessageViewController"); }, kStepBound));
  EXPECT_TRUE(eventually(
      [&] { return d->shows("Hello Dave, from the org") && d->shows("Now we are friends."); }, kStepBound))
      << d->texts();
}

// The view whose text is exactly `text` ("群成员", not "添加群成员"), on the last state.
std::optional<json> exactly(Screen& screen, const std::string& text) {
  const auto frames = screen.framesWhere([&](const json& view) { return view.value("text", "") == text; });
  if (frames.empty()) return std::nullopt;
  return frames.front();
}

// From a group's chat to its settings.
::testing::AssertionResult openSettings(Screen& screen) {
  return openChatSettings(screen, "GroupChatManageViewController");
}

// The settings row titled `title` brought into view (the table scrolls down to its last rows).
std::optional<json> settingsRow(Screen& screen, const std::string& title) {
  return screen.scrollUntil([&] { return exactly(screen, title); });
}

// Whether the switch on the row whose title frame is `row` shows on.
bool switchOn(Screen& screen, const json& row) {
  const double middle = row[1].get<double>() + row[3].get<double>() / 2;
  return !screen
              .framesWhere([&](const json& view) {
                const auto& f = view["frame"];
                return view.value("text", "") == "image general_button_switch_open.png" &&
                       f[2].get<double>() > 0 &&
                       std::abs(f[1].get<double>() + f[3].get<double>() / 2 - middle) < 8;
              })
              .empty();
}

// Alice's group asks for approval once she sets it so, and keeps each setting she changes (its
// introduction, its join verification, its invitation switch), as frank's search reads them from
// the service. Frank asks to join; alice reads his request with the group agent, agrees there,
// and frank is let in.
TEST_F(TwoCopiesChatTest, AliceKeepsHerGroupsSettingsAndLetsInFranksJoinRequestFromTheGroupAgent) {
  auto a = start(alice, "alice");
  auto f = a ? start(frank, "frank") : std::nullopt;
  ASSERT_TRUE(a && f) << "the copies did not come up";
  for (const char* user : {"alice", "frank"})
    ASSERT_TRUE(eventually([&] { return logged(user, "-> IMCoreStatusConnected"); }, kStartBound)) << user;
  ASSERT_TRUE(openGroupChat(*a, "Class 1A"));
  ASSERT_TRUE(openSettings(*a));

  // The introduction: the editor opens for reading, its bar button edits, the same button keeps.
  ASSERT_TRUE(eventually([&] { return a->tapFrame(exactly(*a, "群介绍")); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->topIs("EditInfoViewController"); }, kStepBound));
  ASSERT_TRUE(a->tapFrame(barRight(*a)));
  ASSERT_TRUE(eventually([&] { return a->state().value("keyboard", false); }, kStepBound));
  ASSERT_TRUE(a->typeOnly(" Books on Fridays."));
  ASSERT_TRUE(a->tapFrame(barRight(*a)));
  ASSERT_TRUE(eventually([&] { return a->topIs("GroupChatManageViewController"); }, kStepBound));
  EXPECT_FALSE(a->shows("信息无效")) << a->texts();

  // Join verification, then the invitation switch at the end of the page.
  auto row = settingsRow(*a, "加群验证");
  ASSERT_TRUE(row) << a->texts();
  ASSERT_TRUE(a->tapFrame(row));
  ASSERT_TRUE(eventually([&] { return a->tapAlertButton("需要验证"); }, kStepBound));
  EXPECT_TRUE(eventually([&] { return a->shows("需要验证"); }, kStepBound)) << a->texts();
  row = settingsRow(*a, "邀请设置");
  ASSERT_TRUE(row);
  ASSERT_FALSE(switchOn(*a, *row));
  ASSERT_TRUE(a->tapFrame(json::array({340, (*row)[1].get<double>() + (*row)[3].get<double>() / 2, 0, 0})));
  EXPECT_TRUE(eventually([&] { return (row = exactly(*a, "邀请设置")) && switchOn(*a, *row); }, kStepBound));

  // Opened again, the page shows what the service keeps.
  ASSERT_TRUE(a->back());
  ASSERT_TRUE(eventually([&] { return a->topIs("MessageViewController"); }, kStepBound));
  ASSERT_TRUE(openSettings(*a));
  row = settingsRow(*a, "邀请设置");
  ASSERT_TRUE(row);
  EXPECT_TRUE(eventually([&] { return (row = exactly(*a, "邀请设置")) && switchOn(*a, *row); }, kStepBound))
      << "the invitation switch snapped back";
  EXPECT_TRUE(a->shows("需要验证")) << a->texts();

  // Frank finds the group with its new introduction and asks to join it, with a note.
  ASSERT_TRUE(eventually([&] { return f->tap("通讯录"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return f->tap("群组"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return f->shows("我的所有群") && f->tapFrame(barRight(*f)); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return f->tap("查找群组"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return f->tap("Class 1A"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return f->topIs("GroupDetailInfoViewController"); }, kStepBound));
  EXPECT_TRUE(eventually([&] { return f->shows("Books on Fridays."); }, kStepBound)) << f->texts();
  ASSERT_TRUE(eventually([&] { return f->tap("申请加入"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return f->topIs("EditInfoViewController"); }, kStepBound));
  ASSERT_TRUE(f->typeOnly("I teach maths"));
  ASSERT_TRUE(f->tapFrame(barRight(*f)));
  EXPECT_TRUE(eventually([&] { return f->shows("申请已发送"); }, kStepBound)) << f->texts();

  // Alice reads it with the group agent and agrees from the request's sheet.
  ASSERT_TRUE(a->showChats());
  ASSERT_TRUE(eventually([&] { return a->shows("群消息助手"); }, kStepBound)) << a->texts();
  ASSERT_TRUE(a->tap("群消息助手"));
  ASSERT_TRUE(
      eventually([&] { return a->topIs("MessageViewController") && a->shows("Frank申请加入"); }, kStepBound));
  ASSERT_TRUE(a->tap("Frank申请加入"));
  ASSERT_TRUE(eventually([&] { return a->offers("同意"); }, kStepBound)) << "the request opens no sheet";
  ASSERT_TRUE(a->tapAlertButton("同意"));
  EXPECT_TRUE(eventually([&] { return f->shows("进入群聊"); }, kStepBound))
      << "frank's page of the group does not let him in: " << f->texts();
  EXPECT_EQ(a->missingTexts(), std::vector<std::string>{});
  EXPECT_EQ(f->missingTexts(), std::vector<std::string>{});
}

// Alice makes bob an administrator from her group's member list, and both lists say so; then she
// hands the group to him: her settings offer her to leave it, his to dismiss it.
TEST_F(TwoCopiesChatTest, AliceMakesBobAnAdministratorAndThenHandsHimTheGroup) {
  auto copies = startBoth();
  ASSERT_TRUE(copies) << "the two copies did not come up and connect";
  auto a = &copies->first;
  auto b = &copies->second;
  ASSERT_TRUE(openGroupChat(*a, "Class 1A"));
  ASSERT_TRUE(openSettings(*a));
  ASSERT_TRUE(eventually([&] { return a->tapFrame(exactly(*a, "群成员")); }, kStepBound));
  ASSERT_TRUE(
      eventually([&] { return a->topIs("SelectGroupMemberViewController") && a->shows("Bob"); }, kStepBound));
  ASSERT_TRUE(a->hold("Bob", [&] { return a->offers("设为管理员"); }));
  ASSERT_TRUE(a->tapAlertButton("设为管理员"));
  EXPECT_TRUE(eventually([&] { return a->shows("管理员"); }, kStepBound)) << a->texts();
  EXPECT_FALSE(a->shows("请求失败"));

  ASSERT_TRUE(openGroupChat(*b, "Class 1A"));
  ASSERT_TRUE(openSettings(*b));
  ASSERT_TRUE(eventually([&] { return b->tapFrame(exactly(*b, "群成员")); }, kStepBound));
  EXPECT_TRUE(eventually([&] { return b->topIs("SelectGroupMemberViewController") && b->shows("管理员"); },
                         kStepBound))
      << b->texts();
  ASSERT_TRUE(b->back());
  ASSERT_TRUE(eventually([&] { return b->topIs("GroupChatManageViewController"); }, kStepBound));

  // The hand-over, from alice's settings.
  ASSERT_TRUE(a->back());
  ASSERT_TRUE(eventually([&] { return a->topIs("GroupChatManageViewController"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->tapFrame(exactly(*a, "转让群")); }, kStepBound));
  ASSERT_TRUE(
      eventually([&] { return a->topIs("SelectGroupMemberViewController") && a->shows("Bob"); }, kStepBound));
  ASSERT_TRUE(a->tapFrame(exactly(*a, "Bob")));
  ASSERT_TRUE(eventually([&] { return a->offers("确定"); }, kStepBound)) << "the hand-over asks nothing";
  ASSERT_TRUE(a->tapAlertButton("确定"));
  EXPECT_TRUE(eventually([&] { return a->shows("群转让成功"); }, kStepBound)) << a->texts();
  ASSERT_TRUE(a->back());
  ASSERT_TRUE(eventually([&] { return a->topIs("GroupChatManageViewController"); }, kStepBound));
  EXPECT_TRUE(settingsRow(*a, "退出群").has_value()) << a->texts();
  a->scrollUp(-2000);
  EXPECT_TRUE(eventually([&] { return a->shows("群成员"); }, kStepBound));
  EXPECT_FALSE(a->shows("转让群")) << "her settings still offer the hand-over: " << a->texts();
  EXPECT_TRUE(settingsRow(*b, "解散群").has_value()) << b->texts();
}

// Alice joins bob's open group, leaves it and joins it again; her copy started again still lists
// it among her groups, by its name, and bob's next line reaches her there.
TEST_F(TwoCopiesChatTest, AGroupLeftAndJoinedAgainIsStillOnesAfterARestart) {
  auto copies = startBoth();
  ASSERT_TRUE(copies) << "the two copies did not come up and connect";
  auto a = &copies->first;
  auto b = &copies->second;
  // Back to where the tabs show, then through the contacts to the group's page and its join.
  const auto join = [&]() -> ::testing::AssertionResult {
    if (auto tabs = a->backToTabs(); !tabs) return tabs;
    if (!a->tapFrame(a->tab("通讯录")))
      return ::testing::AssertionFailure() << "the contacts tab takes no tap";
    if (!eventually([&] { return a->shows("群组"); }, kStepBound))
      return ::testing::AssertionFailure() << "the contacts do not open: " << a->texts();
    for (const auto& step : std::vector<std::function<bool()>>{
             [&] { return a->tap("群组"); },
             [&] { return a->shows("我的所有群") && a->tapFrame(barRight(*a)); },
             [&] { return a->tap("查找群组"); }, [&] { return a->tap("Chess club"); },
             [&] { return a->topIs("GroupDetailInfoViewController") && a->tap("加入群组"); },
             [&] { return a->topIs("MessageViewController"); }})
      if (!eventually(step, kStepBound)) return ::testing::AssertionFailure() << a->texts();
    return ::testing::AssertionSuccess();
  };
  ASSERT_TRUE(join());
  ASSERT_TRUE(openSettings(*a));
  ASSERT_TRUE(a->scrollToTap("退出群"));
  ASSERT_TRUE(eventually([&] { return a->tapAlertButton("确定"); }, kStepBound));
  ASSERT_TRUE(eventually(
      [&] { return !a->topIs("GroupChatManageViewController") && !a->topIs("MessageViewController"); },
      kStepBound))
      << a->texts();
  ASSERT_TRUE(join()) << "the group she left does not take her again";

  alice.reset();
  auto again = start(alice, "alice");
  ASSERT_TRUE(again) << "alice's copy did not come up again";
  a = &*again;
  ASSERT_TRUE(eventually([&] { return logged("alice", "群组增量更新结束"); }, kStartBound));
  ASSERT_TRUE(openGroupChat(*a, "Chess club")) << "her groups no longer list it: " << a->texts();

  ASSERT_TRUE(openGroupChat(*b, "Chess club"));
  ASSERT_TRUE(b->tap("chat_public_input_bg"));
  ASSERT_TRUE(b->type("Welcome back to the club."));
  EXPECT_TRUE(eventually([&] { return a->shows("Welcome back to the club."); }, kStepBound)) << a->texts();
  ASSERT_TRUE(a->back());
  ASSERT_TRUE(eventually([&] { return a->shows("我的所有群"); }, kStepBound)) << a->texts();
  EXPECT_FALSE(a->shows("5003")) << "the group is listed by its number: " << a->texts();
}

// Frank asks to join alice's group, which bob helps her manage: alice lets him in, and the group's
// chat says that he joined; bob's answer to the same request, come too late, says so.
TEST_F(TwoCopiesChatTest, AJoinRequestAnsweredByOneManagerIsAnsweredForTheOther) {
  auto copies = startBoth();
  auto f = copies ? start(frank, "frank") : std::nullopt;
  ASSERT_TRUE(copies && f) << "the copies did not come up";
  ASSERT_TRUE(eventually([&] { return logged("frank", "-> IMCoreStatusConnected"); }, kStartBound));
  auto a = &copies->first;
  auto b = &copies->second;
  ASSERT_TRUE(openGroupChat(*a, "Class 1A"));
  ASSERT_TRUE(openSettings(*a));
  auto row = settingsRow(*a, "加群验证");
  ASSERT_TRUE(row) << a->texts();
  ASSERT_TRUE(a->tapFrame(row));
  ASSERT_TRUE(eventually([&] { return a->tapAlertButton("需要验证"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->shows("需要验证"); }, kStepBound)) << a->texts();
  a->scrollUp(-2000);
  ASSERT_TRUE(eventually([&] { return a->tapFrame(exactly(*a, "群成员")); }, kStepBound));
  ASSERT_TRUE(
      eventually([&] { return a->topIs("SelectGroupMemberViewController") && a->shows("Bob"); }, kStepBound));
  ASSERT_TRUE(a->hold("Bob", [&] { return a->offers("设为管理员"); }));
  ASSERT_TRUE(a->tapAlertButton("设为管理员"));
  ASSERT_TRUE(eventually([&] { return a->shows("管理员"); }, kStepBound)) << a->texts();

  ASSERT_TRUE(eventually([&] { return f->tap("通讯录"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return f->tap("群组"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return f->shows("我的所有群") && f->tapFrame(barRight(*f)); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return f->tap("查找群组"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return f->tap("Class 1A"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return f->tap("申请加入"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return f->topIs("EditInfoViewController"); }, kStepBound));
  ASSERT_TRUE(f->typeOnly("I teach maths"));
  ASSERT_TRUE(f->tapFrame(barRight(*f)));
  ASSERT_TRUE(eventually([&] { return f->shows("申请已发送"); }, kStepBound)) << f->texts();

  // Each manager reads the request with the group agent, from the chat list's tab.
  const auto openRequest = [&](Screen& s) -> ::testing::AssertionResult {
    if (auto chats = s.showChats(); !chats) return chats;
    if (!eventually([&] { return s.tap("群消息助手"); }, kStepBound))
      return ::testing::AssertionFailure() << "no 群消息助手: " << s.texts();
    if (!eventually([&] { return s.topIs("MessageViewController") && s.shows("Frank申请加入"); }, kStepBound))
      return ::testing::AssertionFailure() << "the request is not there: " << s.texts();
    if (!s.tap("Frank申请加入")) return ::testing::AssertionFailure() << "the request takes no tap";
    if (!eventually([&] { return s.offers("同意"); }, kStepBound))
      return ::testing::AssertionFailure() << "the request offers no 同意: " << s.texts();
    if (!s.tapAlertButton("同意")) return ::testing::AssertionFailure() << "同意 takes no tap";
    return ::testing::AssertionSuccess();
  };
  ASSERT_TRUE(openRequest(*a));
  EXPECT_TRUE(eventually([&] { return f->shows("进入群聊"); }, kStepBound)) << f->texts();
  ASSERT_TRUE(openRequest(*b));
  EXPECT_TRUE(eventually([&] { return b->shows("该入群申请已不存在"); }, kStepBound)) << b->texts();

  ASSERT_TRUE(a->back());
  ASSERT_TRUE(eventually([&] { return a->topIs("RecentViewController"); }, kStepBound));
  ASSERT_TRUE(openGroupChat(*a, "Class 1A"));
  EXPECT_TRUE(eventually([&] { return a->shows("\"Frank\"加入了群"); }, kStepBound)) << a->texts();
  EXPECT_FALSE(a->shows("邀请\"Frank\"")) << a->texts();
}

// Whether a visible view's text is exactly `text` (a longer name holding it is another name).
bool showsExactly(Screen& screen, const std::string& text) {
  return !screen.framesWhere([&](const json& view) { return view.value("text", "") == text; }).empty();
}

// Alice renames herself on her Me page: her page shows the new name as the page closes, and
// bob's copy, running with her among his friends on show, shows it too without reopening it.
TEST_F(TwoCopiesChatTest, ANicknameChangedOnTheMePageShowsAtOnceThereAndInTheOtherRunningCopy) {
  auto copies = startBoth();
  ASSERT_TRUE(copies) << "the two copies did not come up and connect";
  auto a = &copies->first;
  auto b = &copies->second;
  ASSERT_TRUE(eventually([&] { return b->topIs("RecentViewController"); }, kStartBound));
  ASSERT_TRUE(eventually([&] { return b->tap("通讯录"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return b->shows("我的好友"); }, kStepBound)) << b->texts();
  ASSERT_TRUE(
      eventually([&] { return showsExactly(*b, "Alice") || (b->tap("我的好友"), false); }, kStepBound))
      << "bob's friends do not list alice: " << b->texts();

  ASSERT_TRUE(eventually([&] { return a->topIs("RecentViewController"); }, kStartBound));
  ASSERT_TRUE(a->tapFrame(meTab(*a)));
  ASSERT_TRUE(
      eventually([&] { return a->topIs("MeViewController") && showsExactly(*a, "Alice"); }, kStepBound))
      << a->texts();
  ASSERT_TRUE(a->scrollToTap("修改昵称"));
  ASSERT_TRUE(eventually([&] { return a->topIs("UCCRegisterForInfoViewController"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->tap("请输入昵称"); }, kStepBound))
      << "no nickname field: " << a->texts();
  ASSERT_TRUE(a->typeOnly("Alice W"));
  ASSERT_TRUE(a->tap("完成"));
  EXPECT_TRUE(eventually([&] { return a->shows("昵称已保存"); }, kStepBound)) << a->texts();
  ASSERT_TRUE(eventually([&] { return a->topIs("MeViewController"); }, kStepBound));
  EXPECT_TRUE(eventually([&] { return showsExactly(*a, "Alice W"); }, kStepBound))
      << "her Me page keeps the old name: " << a->texts();
  EXPECT_TRUE(eventually([&] { return showsExactly(*b, "Alice W"); }, kStepBound))
      << "bob's friends on show keep her old name: " << b->texts();
}

// Alice removes bob from Class 1A while he reads its chat: his chat closes to the list, and he
// reads who removed him from which group with the group agent, 群消息助手, on the list and in its
// chat.
TEST_F(TwoCopiesChatTest, AMemberRemovedFromAGroupIsToldSoWithTheGroupAgent) {
  auto copies = startBoth();
  ASSERT_TRUE(copies) << "the two copies did not come up and connect";
  auto a = &copies->first;
  auto b = &copies->second;
  ASSERT_TRUE(openGroupChat(*b, "Class 1A"));
  ASSERT_TRUE(openGroupChat(*a, "Class 1A"));
  ASSERT_TRUE(openSettings(*a));
  ASSERT_TRUE(eventually([&] { return a->tapFrame(exactly(*a, "群成员")); }, kStepBound));
  ASSERT_TRUE(
      eventually([&] { return a->topIs("SelectGroupMemberViewController") && a->shows("Bob"); }, kStepBound));
  ASSERT_TRUE(a->hold("Bob", [&] { return a->offers("移出本群"); }));
  ASSERT_TRUE(a->tapAlertButton("移出本群"));
  ASSERT_TRUE(eventually([&] { return a->offers("确定"); }, kStepBound)) << "the removal asks nothing";
  ASSERT_TRUE(a->tapAlertButton("确定"));

  const std::string removed = "\"Alice\"将你移出了群“Class 1A”";
  EXPECT_TRUE(
      eventually([&] { return !b->topIs("MessageViewController") && !b->shows("Class 1A"); }, kStepBound))
      << "bob's chat of the group stays open: " << b->texts();
  ASSERT_TRUE(b->showChats());
  EXPECT_TRUE(eventually([&] { return b->shows(removed); }, kStepBound))
      << "bob's chat list does not say he was removed: " << b->texts();
  ASSERT_TRUE(eventually([&] { return b->tap("群消息助手"); }, kStepBound)) << b->texts();
  EXPECT_TRUE(eventually([&] { return b->topIs("MessageViewController") && b->shows(removed); }, kStepBound))
      << "the group agent's chat does not hold the line: " << b->texts();
}

namespace {

// The vote card of the square on show brought between the bars and tapped: the vote's page opens.
// The square's rows may still move while the card is looked for: the card may stand above the top
// bar (on a page an earlier step scrolled until its text showed anywhere in the window, whose rows
// above it settled since), and is brought down then, as it is brought up from below the bottom
// bar; it is tapped once two looks at a page at rest find it in the same place; and a tap that a
// row arriving meanwhile took to another page goes back and taps again, as a person would.
::testing::AssertionResult openTheSquaresVote(Screen& screen) {
  std::optional<json> icon, before;
  bool tapped = false;
  int restingSinceTap = 0;
  const bool opened = eventually(
      [&] {
        // The page at rest: a choice tapped while it still slides in is lost.
        if (screen.state().value("animating", true)) return false;
        if (screen.topIs("MicroBlogVoteDetailViewController")) return true;
        if (!screen.showsController("MicroBlogViewController")) {
          if (tapped) screen.back();
          tapped = false;
          return false;
        }
        // A tap the copy has not yet answered with a page is waited for (a second would push twice).
        if (tapped && ++restingSinceTap < 20) return false;
        tapped = false;
        icon = screen.find("social_weibo_icon_vote.png");
        if (!icon) {
          screen.scrollUp(kScrollStep);
          before.reset();
          return false;
        }
        const double top = (*icon)[1].get<double>(), bottom = top + (*icon)[3].get<double>();
        if (top <= 64 || bottom >= 560) {
          screen.scrollUp(top <= 64 ? top - 200 : kScrollStep);
          before.reset();
          return false;
        }
        if (icon != before) {
          before = icon;
          return false;
        }
        tapped = screen.tapFrame(icon);
        restingSinceTap = 0;
        before.reset();
        return false;
      },
      kStepBound);
  if (!opened)
    return ::testing::AssertionFailure() << "the square's vote card opens no vote page: " << screen.texts();
  return ::testing::AssertionSuccess();
}

// Chooses `option` on the vote page on show and casts the vote.
::testing::AssertionResult castVote(Screen& screen, const std::string& option) {
  if (!eventually([&] { return screen.tapFrame(exactly(screen, option)); }, kStepBound))
    return ::testing::AssertionFailure() << "no option " << option << ": " << screen.texts();
  const auto button = screen.framesWhere([](const json& view) {
    return view.value("text", "") == "投票" && view["frame"][2].get<double>() > 200 &&
           view["frame"][1].get<double>() > 64;
  });
  if (button.empty() || !screen.tapFrame(button.front()))
    return ::testing::AssertionFailure() << "no vote button: " << screen.texts();
  if (!eventually([&] { return screen.shows("单选·结果"); }, kStepBound))
    return ::testing::AssertionFailure() << "the vote shows no results: " << screen.texts();
  return ::testing::AssertionSuccess();
}

// The vote page's people and votes as it shows them.
bool showsCounts(Screen& screen, const std::string& people, const std::string& votes) {
  return exactly(screen, people).has_value() && exactly(screen, votes).has_value();
}

}  // namespace

// A vote's people as the service counts them: frank's square loads carol's spring trip while
// three have voted; carol then votes; the page frank opens from his card shows her vote, and
// after his own the page and his card count one person a vote (a single choice).
TEST_F(TwoCopiesChatTest, AVoteOpenedFromACardLoadedBeforeOthersVotedCountsAsTheServiceDoes) {
  auto f = start(frank, "frank");
  ASSERT_TRUE(f) << "frank's copy did not come up";
  ASSERT_TRUE(eventually([&] { return f->topIs("RecentViewController"); }, kStartBound));
  ASSERT_TRUE(f->tapFrame(f->tab("广场")));
  ASSERT_TRUE(f->scrollToShow("3人参与"));
  auto c = start(carol, "carol");
  ASSERT_TRUE(c) << "carol's copy did not come up";
  ASSERT_TRUE(eventually([&] { return c->topIs("RecentViewController"); }, kStartBound));
  ASSERT_TRUE(c->tapFrame(c->tab("广场")));
  ASSERT_TRUE(openTheSquaresVote(*c));
  ASSERT_TRUE(castVote(*c, "The botanical garden"));
  EXPECT_TRUE(eventually([&] { return showsCounts(*c, "4", "4票"); }, kStepBound)) << c->texts();

  // Frank's card still says three; the page it opens says what the service says.
  ASSERT_TRUE(f->shows("3人参与"));
  ASSERT_TRUE(openTheSquaresVote(*f));
  EXPECT_TRUE(eventually([&] { return showsCounts(*f, "4", "4票"); }, kStepBound)) << f->texts();
  ASSERT_TRUE(castVote(*f, "The science museum"));
  EXPECT_TRUE(eventually([&] { return showsCounts(*f, "5", "5票"); }, kStepBound)) << f->texts();
  ASSERT_TRUE(f->action("back"));
  EXPECT_TRUE(eventually([&] { return f->shows("5人参与"); }, kStepBound)) << f->texts();
}

// A forum mention arrives: frank writes a post in Campus life naming alice, picked from the
// section's members, and alice's forum message box lists it under @我.
TEST_F(TwoCopiesChatTest, AMentionInAForumPostReachesThePersonNamed) {
  auto f = start(frank, "frank");
  ASSERT_TRUE(f) << "frank's copy did not come up";
  ASSERT_TRUE(eventually([&] { return f->topIs("RecentViewController"); }, kStartBound));
  ASSERT_TRUE(f->tapFrame(f->tab("应用")));
  ASSERT_TRUE(eventually([&] { return f->tapFrame(exactly(*f, "论坛")); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return f->tapFrame(exactly(*f, "Campus life")); }, kStepBound)) << f->texts();
  ASSERT_TRUE(eventually([&] { return f->topIs("TeamHomeWithAttentionViewController"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return f->tap("pencle_normal.png"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return f->topIs("PostEditorViewController"); }, kStepBound));
  ASSERT_TRUE(f->tap("[分享新鲜事…]"));
  ASSERT_TRUE(f->write("Sports day: who brings the ribbons? "));
  ASSERT_TRUE(f->tap("post_tool_at.png"));
  ASSERT_TRUE(eventually([&] { return f->topIs("SectionMemberListViewController"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return f->tapFrame(exactly(*f, "Alice")); }, kStepBound)) << f->texts();
  ASSERT_TRUE(eventually([&] { return f->shows("ribbons? @Alice"); }, kStepBound)) << f->texts();
  ASSERT_TRUE(f->tap("post_nav_send"));
  ASSERT_TRUE(eventually([&] { return f->topIs("TeamHomeWithAttentionViewController"); }, kStepBound))
      << f->texts();

  auto a = start(alice, "alice");
  ASSERT_TRUE(a) << "alice's copy did not come up";
  ASSERT_TRUE(eventually([&] { return a->topIs("RecentViewController"); }, kStartBound));
  ASSERT_TRUE(a->tapFrame(a->tab("应用")));
  ASSERT_TRUE(eventually([&] { return a->tapFrame(exactly(*a, "论坛")); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->showsController("HotSectionViewController"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->tap("communityhome_rightbutton.png"); }, kStepBound));
  ASSERT_TRUE(eventually([&] { return a->tapFrame(exactly(*a, "消息盒子")); }, kStepBound)) << a->texts();
  ASSERT_TRUE(eventually([&] { return a->tapFrame(exactly(*a, "@我")); }, kStepBound)) << a->texts();
  EXPECT_TRUE(eventually([&] { return a->shows("Sports day: who brings the ribbons?"); }, kStepBound))
      << a->texts();
  EXPECT_FALSE(a->shows("还没有人@过你"));
}

// A video bob downloaded and watched with the network off, on the real clock, is credited once the
// network is back: its row in the course's catalogue shows it begun. He leaves the course by its
// back, so the player goes with the course rather than by its own close.
TEST_F(TwoCopiesChatTest, AVideoWatchedOfflineIsBegunInTheCatalogueOnceTheNetworkIsBack) {
  auto b = start(bob, "bob");
  ASSERT_TRUE(b) << "bob's copy did not come up";
  ASSERT_TRUE(eventually([&] { return b->topIs("RecentViewController"); }, kStartBound));
  const auto openCatalogue = [&]() -> ::testing::AssertionResult {
    // The study home lays out each of its lists as it comes: on a loaded machine a tap on the
    // course's name can land as a list arrives and open the train laid out there instead, which
    // is left for another try.
    bool opened = false;
    for (int tries = 0; tries < 3 && !opened; ++tries) {
      if (tries > 0 && !b->backToTabs())
        return ::testing::AssertionFailure() << "no way back: " << b->texts();
      if (!b->tapFrame(b->tab("应用"))) return ::testing::AssertionFailure() << "no 应用 tab";
      if (!eventually([&] { return b->tap("在线学习"); }, kStepBound))
        return ::testing::AssertionFailure() << "no 在线学习: " << b->texts();
      opened = eventually([&] { return b->tap("Classroom basics"); }, kStepBound) &&
               eventually([&] { return b->topIs("CourseDetailViewController"); }, kStepBound);
    }
    if (!opened) return ::testing::AssertionFailure() << "the course does not open: " << b->texts();
    if (!eventually([&] { return b->tapFrame(b->tab("目录")); }, kStepBound) ||
        !eventually([&] { return b->shows("Welcome to the classroom"); }, kStepBound))
      return ::testing::AssertionFailure() << "no catalogue: " << b->texts();
    return ::testing::AssertionSuccess();
  };
  ASSERT_TRUE(openCatalogue());
  if (b->shows("报名课程")) {
    ASSERT_TRUE(b->tapFrame(b->tab("报名课程")));
    ASSERT_TRUE(eventually([&] { return !b->shows("报名课程"); }, kStepBound)) << "the enrolment did not go";
  }
  // The download button of the row, without a tap on the row first.
  const auto welcome = b->find("Welcome to the classroom");
  ASSERT_TRUE(welcome);
  const auto buttons = b->framesWhere([&](const json& view) {
    const auto& f = view["frame"];
    return view.value("text", "") == "image course_main_download_normal" && f[2].get<double>() == 44 &&
           std::abs(f[1].get<double>() + 22 -
                    ((*welcome)[1].get<double>() + (*welcome)[3].get<double>() / 2)) < 20;
  });
  ASSERT_FALSE(buttons.empty()) << b->texts();
  ASSERT_TRUE(b->tapFrame(buttons.front()));
  ASSERT_TRUE(eventually([&] { return b->shows("image course_download_finish"); }, kStepBound))
      << "the download did not finish: " << b->texts();

  ASSERT_TRUE(b->action("network"));
  ASSERT_TRUE(b->tap("Welcome to the classroom"));
  ASSERT_TRUE(eventually([&] { return b->shows("image video_portrait_close"); }, kStepBound))
      << "the player did not open offline: " << b->texts();
  // Forty seconds of watching, as a person watches: the copy's own clock runs meanwhile.
  const auto watched = std::chrono::steady_clock::now() + 40s;
  eventually([&] { return std::chrono::steady_clock::now() >= watched; }, 41s);
  ASSERT_TRUE(b->backTo("JobListViewController"));
  ASSERT_TRUE(b->action("network"));

  // Back online the kept record goes by itself; the catalogue, opened again, has the video begun.
  ASSERT_TRUE(b->backToTabs());
  const auto begun = [&] {
    const auto learning = b->find("image course_main_time_learning");
    return learning && std::abs((*learning)[1].get<double>() -
                                (*b->find("Welcome to the classroom"))[1].get<double>()) < 20;
  };
  bool credited = false;
  for (int tries = 0; tries < 5 && !credited; ++tries) {
    ASSERT_TRUE(openCatalogue());
    credited = eventually(begun, 5s);
    if (!credited) {
      ASSERT_TRUE(b->backToTabs());
    }
  }
  EXPECT_TRUE(credited) << "the catalogue does not show the video begun: " << b->texts();
}
