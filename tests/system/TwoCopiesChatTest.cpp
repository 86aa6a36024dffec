// Two copies of the app chat through the development backend: alice and bob each sign in with
// their own sandbox, alice opens her chat with bob from the recent list and sends a line, bob's
// open copy shows it, bob answers, and alice's open chat page shows the answer; started again, alice's
// copy keeps the chat's history, each line once. The programs run as
// they ship; the test reads and uses their screens only through the screen page (state, taps,
// typing). Separate processes keep their own clocks, so waits here are bounded real waits.
#include <gtest/gtest.h>

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <thread>

#include "support/ChildProcess.h"
#include "support/TempSandbox.h"

namespace {

using json = nlohmann::json;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Generous: the programs start under the sanitizers on a loaded machine.
constexpr auto kStartBound = 90s;
constexpr auto kStepBound = 60s;

bool eventually(const std::function<bool()>& done, std::chrono::milliseconds bound) {
  const auto end = std::chrono::steady_clock::now() + bound;
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(100ms);
  }
  return done();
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
  bool tap(const std::string& text) {
    const auto frame = find(text);
    if (!frame) return false;
    const double x = (*frame)[0].get<double>() + (*frame)[2].get<double>() / 2;
    const double y = (*frame)[1].get<double>() + (*frame)[3].get<double>() / 2;
    return post("/tap", {{"x", x}, {"y", y}});
  }
  bool type(const std::string& text) {
    return post("/key", {{"text", text}}) && post("/key", {{"key", "Enter"}});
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

  ~TwoCopiesChatTest() override {
    // A failure shows what the programs said, before the sandbox with their logs goes.
    if (!HasFailure()) return;
    alice.reset();
    bob.reset();
    backend.reset();
    for (const char* name : {"backend", "alice", "bob"}) {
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

  // Starts a copy signed in as `user`; its screen page, or nothing when it did not come up.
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
    return Screen(std::stoi(port[1]));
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
};

TEST_F(TwoCopiesChatTest, AliceAndBobChatThroughTheirChatPages) {
  auto a = start(alice, "alice");
  ASSERT_TRUE(a) << "alice's copy did not come up";
  auto b = start(bob, "bob");
  ASSERT_TRUE(b) << "bob's copy did not come up";
  // Both are online before anything is sent: the line reaches bob as it is sent.
  for (const char* user : {"alice", "bob"})
    ASSERT_TRUE(eventually([&] { return logged(user, "-> IMCoreStatusConnected"); }, kStartBound)) << user;

  // The seeded history reaches a fresh install: bob's greeting opens the chat.
  ASSERT_TRUE(eventually([&] { return a->shows("Hi Alice, are you coming to the library?"); }, kStepBound));
  ASSERT_TRUE(a->tap("Hi Alice, are you coming to the library?"));
  ASSERT_TRUE(eventually([&] { return a->topIs("MessageViewController"); }, kStepBound));
  ASSERT_TRUE(a->tap("chat_public_input_bg"));
  ASSERT_TRUE(a->type("On my way, Bob!"));
  EXPECT_TRUE(eventually([&] { return a->shows("On my way, Bob!"); }, kStepBound));

  ASSERT_TRUE(eventually([&] { return b->shows("On my way, Bob!"); }, kStepBound));
  ASSERT_TRUE(b->tap("On my way, Bob!"));
  ASSERT_TRUE(eventually([&] { return b->topIs("MessageViewController"); }, kStepBound));
  ASSERT_TRUE(b->tap("chat_public_input_bg"));
  ASSERT_TRUE(b->type("See you there."));

  // Alice's chat page, still open, shows the answer as it arrives.
  EXPECT_TRUE(eventually([&] { return a->shows("See you there."); }, kStepBound));
  EXPECT_TRUE(a->topIs("MessageViewController"));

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
  EXPECT_EQ(a->count("On my way, Bob!"), 1);
  EXPECT_EQ(a->count("See you there."), 1);
}

}  // namespace

// A line sent while bob's copy is not running is there when he starts it: in his chat list and,
// once, on the chat page it opens.
TEST_F(TwoCopiesChatTest, BobSeesALineSentWhileHisCopyWasNotRunning) {
  auto a = start(alice, "alice");
  ASSERT_TRUE(a) << "alice's copy did not come up";
  ASSERT_TRUE(eventually([&] { return logged("alice", "-> IMCoreStatusConnected"); }, kStartBound));
  ASSERT_TRUE(eventually([&] { return a->shows("Hi Alice, are you coming to the library?"); }, kStepBound));
  ASSERT_TRUE(a->tap("Hi Alice, are you coming to the library?"));
  ASSERT_TRUE(eventually([&] { return a->topIs("MessageViewController"); }, kStepBound));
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
