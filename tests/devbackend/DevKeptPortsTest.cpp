#include "devbackend/DevKeptPorts.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "devbackend/DevBackend.h"
#include "support/TempSandbox.h"

namespace {

// A listener on 127.0.0.1:`port` for as long as it lives, with port reuse set as the backend's
// HTTP servers set it.
class Holder {
 public:
  explicit Holder(std::uint16_t port) : sock_(::socket(AF_INET, SOCK_STREAM, 0)) {
    const int yes = 1;
    ::setsockopt(sock_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    ::setsockopt(sock_, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    held_ = ::bind(sock_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(sock_, 4) == 0;
  }
  ~Holder() { ::close(sock_); }
  bool held() const { return held_; }

 private:
  int sock_;
  bool held_ = false;
};

// The endpoints but the account service's key, which each start makes anew.
nlohmann::json withoutKey(const std::string& endpoints) {
  auto json = nlohmann::json::parse(endpoints);
  json["elearning_services"].erase("account_public_key");
  return json;
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

class DevKeptPortsTest : public ::testing::Test {
 protected:
  DevKeptPortsTest() {
    options.dataFolder = sandbox.path("data");
    options.portsPath = sandbox.path("data") + "/ports.json";
    options.endpointsPath = sandbox.path("endpoints.json");
    std::filesystem::create_directories(options.dataFolder);
  }
  // The kept ports free now: another test of the machine may have taken one since it was let go,
  // and the backend then takes a new one for it, as it must.
  static DevKeptPorts::Ports freeOf(const DevKeptPorts::Ports& kept) {
    DevKeptPorts::Ports free;
    for (const auto& [name, port] : kept)
      if (DevKeptPorts::isFree(port)) free.emplace(name, port);
    return free;
  }
  // Each port free before the start is the one taken.
  static void expectTaken(const DevKeptPorts::Ports& taken, const DevKeptPorts::Ports& freeBefore) {
    for (const auto& [name, port] : freeBefore)
      EXPECT_EQ(taken.at(name), port) << name;
  }
  // Starts the backend on the kept ports `kept` (written back before each start) until a start
  // takes each of them that was free just before it, but those `except`: the machine's own
  // traffic may hold a port for a moment while the servers come up one by one (a slow start
  // under a sanitizer takes seconds), so a start may rightly take a new one. At most three starts:
  // a backend that keeps no port fails every one.
  std::unique_ptr<DevBackend> startOnKept(const DevKeptPorts::Ports& kept,
                                          const std::set<std::string>& except = {}) {
    std::unique_ptr<DevBackend> backend;
    DevKeptPorts::Ports freeBefore;
    const auto tookThem = [&] {
      for (const auto& [name, port] : freeBefore)
        if (!except.contains(name) && backend->ports().at(name) != port) return false;
      return true;
    };
    for (int start = 0; start < 3; ++start) {
      backend.reset();
      if (!DevKeptPorts::write(options.portsPath, kept)) break;
      freeBefore = freeOf(kept);
      backend = std::make_unique<DevBackend>(seed, options);
      if (tookThem()) return backend;
    }
    for (const auto& name : except)
      freeBefore.erase(name);
    expectTaken(backend->ports(), freeBefore);
    return backend;
  }

  TempSandbox sandbox;
  DevSeed seed = *DevSeed::load(DevSeed::defaultPath());
  DevBackend::Options options;
};

}  // namespace

// A restart on the same data takes every port it had, so its endpoints (and every address the
// app cached against them) are the same; a port something else listens on by then is not shared
// but replaced, and the file keeps the replacement.
TEST_F(DevKeptPortsTest, ARestartTakesThePortsItHadWhileTheyAreFree) {
  std::string endpoints;
  DevKeptPorts::Ports first;
  {
    DevBackend backend(seed, options);
    endpoints = backend.endpoints();
    first = backend.ports();
    EXPECT_EQ(DevKeptPorts::read(options.portsPath), first);
    // Answered connections the servers closed are still closing on their ports when they stop.
    for (const char* service : {"microblog", "content", "user_center"})
      for (int i = 0; i < 3; ++i)
        httplib::Client("127.0.0.1", first.at(service)).Get("/");
  }
  ASSERT_EQ(first.size(), 19u);
  for (const auto& [name, port] : first)
    EXPECT_NE(port, 0) << name;
  {
    EXPECT_GE(freeOf(first).size(), first.size() / 2) << "the machine took most kept ports meanwhile";
    const auto backend = startOnKept(first);
    if (backend->ports() == first) {
      EXPECT_EQ(withoutKey(backend->endpoints()), withoutKey(endpoints));
    }
  }

  const Holder taken(first.at("microblog"));
  ASSERT_TRUE(taken.held());
  EXPECT_FALSE(DevKeptPorts::isFree(first.at("microblog")));
  const auto backend = startOnKept(first);
  const auto now = backend->ports();
  EXPECT_NE(now.at("microblog"), first.at("microblog")) << "two servers on one port";
  EXPECT_EQ(DevKeptPorts::read(options.portsPath), now);
}

// A port given for a service wins over the kept one.
TEST_F(DevKeptPortsTest, APortGivenWinsOverTheKeptOne) {
  DevKeptPorts::Ports first;
  {
    DevBackend backend(seed, options);
    first = backend.ports();
  }
  // A port that was free a moment ago, and is none of the kept ones.
  std::uint16_t given = 0;
  {
    DevBackend::Options plain;
    DevBackend other(seed, plain);
    given = other.ports().at("forum");
  }
  options.forumPort = given;
  const auto backend = startOnKept(first, {"forum"});
  EXPECT_EQ(backend->ports().at("forum"), given);
}

// A file that is damaged, of another form or holding what is no port keeps nothing (or only its
// ports), and the backend starts on any free ports and keeps them.
TEST_F(DevKeptPortsTest, AFileThatIsNoKeptPortsAnswersNone) {
  const struct {
    const char* name;
    const char* text;
    DevKeptPorts::Ports kept;
  } cases[] = {
      {"not JSON", "{\"ports\": {\"im\": 4", {}},
      {"a list", "[1, 2]", {}},
      {"no ports", R"({"im": 4000})", {}},
      {"ports a list", R"({"ports": [4000]})", {}},
      {"entries that are no port",
       R"({"ports": {"im": "4000", "user_center": 70000, "forum": 0, "album": -3, "me": 1.5, "lottery": 1023,
                    "appbox": 1024, "content": 65535}})",
       {{"appbox", 1024}, {"content", 65535}}},
      {"empty", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(options.portsPath, c.text);
    ASSERT_TRUE(std::filesystem::exists(options.portsPath));
    EXPECT_EQ(DevKeptPorts::read(options.portsPath), c.kept);
  }
  EXPECT_TRUE(DevKeptPorts::read(sandbox.path("none.json")).empty());
  writeFile(options.portsPath, "{\"ports\": ");
  DevBackend backend(seed, options);
  EXPECT_EQ(DevKeptPorts::read(options.portsPath), backend.ports());
}

TEST(DevKeptPorts, APortIsReadFromABaseAddressOnly) {
  EXPECT_EQ(DevKeptPorts::portOf("http://127.0.0.1:4100"), 4100);
  EXPECT_EQ(DevKeptPorts::portOf("http://127.0.0.1:4100/uc"), 4100);
  EXPECT_EQ(DevKeptPorts::portOf("http://127.0.0.1"), 0);
  EXPECT_EQ(DevKeptPorts::portOf("http://127.0.0.1:70000/"), 0);
  EXPECT_EQ(DevKeptPorts::portOf("http://127.0.0.1:41x/"), 0);
  EXPECT_EQ(DevKeptPorts::portOf("127.0.0.1:4100"), 0);
}

// A failed write leaves the file that was there.
TEST(DevKeptPorts, AFailedWriteLeavesWhatWasThere) {
  TempSandbox sandbox;
  const std::string path = sandbox.path("ports.json");
  ASSERT_TRUE(DevKeptPorts::write(path, {{"im", 4000}}));
  // The partial file's place is a folder: nothing can be written beside.
  std::filesystem::create_directories(path + ".partial");
  EXPECT_FALSE(DevKeptPorts::write(path, {{"im", 5000}}));
  EXPECT_EQ(DevKeptPorts::read(path), (DevKeptPorts::Ports{{"im", 4000}}));
}
