// The shared fixtures other suites build on.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "platform/files/Keychain.h"
#include "platform/files/Sandbox.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "support/ChildCase.h"
#include "support/Gate.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"
#include "support/StopOnExit.h"
#include "support/TempSandbox.h"

namespace fs = std::filesystem;

TEST(TempSandbox, GivesEachTestFreshStateAndRemovesItsFolder) {
  const auto outside = plat::Sandbox::root();
  std::string root;
  {
    TempSandbox sandbox;
    root = sandbox.root();
    EXPECT_EQ(plat::Sandbox::root(), root);
    EXPECT_TRUE(plat::UserDefaults::standard()->setObject(1, "k"));
    EXPECT_TRUE(plat::Keychain::shared()->setString("s", "a", "x"));
    plat::Reachability::shared()->startMonitoring();
    plat::NotificationCenter::defaultCenter()->addObserver("n", [](const plat::Notification&) {});
    {
      TempSandbox inner;  // nested: starts empty, and gives the outer root back
      EXPECT_NE(inner.root(), root);
      EXPECT_TRUE(plat::UserDefaults::standard()->objectForKey("k").isNull());
      EXPECT_FALSE(plat::Keychain::shared()->get("s", "a"));
      EXPECT_FALSE(plat::Reachability::shared()->isMonitoring());
      EXPECT_EQ(plat::NotificationCenter::defaultCenter()->observerCount(), 0u);
    }
    EXPECT_EQ(plat::Sandbox::root(), root);
    EXPECT_TRUE(fs::exists(root));
  }
  EXPECT_FALSE(fs::exists(root));
  EXPECT_EQ(plat::Sandbox::root(), outside);
}

TEST(LoopbackHttpServer, ServesRoutesOnLoopbackAndRecordsRequests) {
  LoopbackHttpServer server;
  EXPECT_EQ(server.baseUrl(), "http://127.0.0.1:" + std::to_string(server.port()));
  server.get(R"(/users/(\d+))", [](const LoopbackHttpRequest& req, LoopbackHttpResponse& res) {
    res.body = "{\"id\":" + req.matches.at(1) + ",\"q\":\"" + req.param("q") + "\"}";
    res.contentType = "application/json";
    res.headers.emplace("X-Trace", "t1");
  });
  server.respond("POST", "/items", 201, R"({"ok":true})");
  server.get("/boom",
             [](const LoopbackHttpRequest&, LoopbackHttpResponse&) { throw std::runtime_error("kaput"); });

  httplib::Client client("127.0.0.1", server.port());
  auto user = client.Get("/users/42?q=a%20b", {{"Authorization", "MAC id=\"x\""}});
  ASSERT_TRUE(user);
  EXPECT_EQ(user->status, 200);
  EXPECT_EQ(user->body, R"({"id":42,"q":"a b"})");
  EXPECT_EQ(user->get_header_value("X-Trace"), "t1");
  auto created = client.Post("/items", "{\"n\":1}", "application/json");
  ASSERT_TRUE(created);
  EXPECT_EQ(created->status, 201);
  auto missing = client.Get("/nothing");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);
  auto failing = client.Get("/boom");
  ASSERT_TRUE(failing);
  EXPECT_EQ(failing->status, 500);
  EXPECT_EQ(failing->body, "kaput");

  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0].target, "/users/42?q=a%20b");
  EXPECT_EQ(requests[0].path, "/users/42");
  EXPECT_EQ(requests[0].header("authorization"), "MAC id=\"x\"");
  EXPECT_EQ(requests[1].method, "POST");
  EXPECT_EQ(requests[1].body, "{\"n\":1}");
  EXPECT_EQ(requests[1].header("Content-Type"), "application/json");
  EXPECT_EQ(requests[2].path, "/nothing");
}

TEST(LoopbackHttpServer, RoutesAddedWhileServingAndLaterRoutesWin) {
  LoopbackHttpServer server;
  server.respond("GET", "/v", 200, "first", "text/plain");
  httplib::Client client("127.0.0.1", server.port());
  EXPECT_EQ(client.Get("/v")->body, "first");
  server.respond("GET", "/v", 200, "second", "text/plain");
  EXPECT_EQ(client.Get("/v")->body, "second");
}

// A handler that reads a scope's locals, its request still running as the scope ends: the server
// stopped there waits for it before the locals go, and takes no request after.
TEST(LoopbackHttpServer, AServerStoppedAsAScopeEndsWaitsForItsHandlerAndTakesNoneAfter) {
  LoopbackHttpServer server;
  const int port = server.port();
  std::promise<void> entered;
  std::string answered;
  std::thread client;
  {
    const std::string local(64, 'x');  // on the heap: a read after the scope is caught
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    server.get("/read", [&, released](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
      entered.set_value();
      released.wait_for(std::chrono::seconds(5));
      response.body = local;
    });
    const support::StopOnExit stopFirst(server);
    client = std::thread([&answered, port] {
      httplib::Client reader("127.0.0.1", port);
      if (const auto result = reader.Get("/read")) answered = result->body;
    });
    ASSERT_EQ(entered.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);
    // Let go as the scope ends, before the server stops: the handler still reads `local`.
    struct LetGo {
      std::promise<void>& release;
      ~LetGo() { release.set_value(); }
    } const letGo{release};
  }
  client.join();
  EXPECT_EQ(answered, std::string(64, 'x'));
  httplib::Client late("127.0.0.1", port);
  EXPECT_FALSE(late.Get("/read"));
  EXPECT_EQ(server.requestCount(), 1u);
}

TEST(LoopbackHttpServer, WaitsBoundedForRequestsFromOtherThreads) {
  LoopbackHttpServer server;
  server.respond("PUT", "/x", 204, "");
  std::thread sender([port = server.port()] {
    httplib::Client client("127.0.0.1", port);
    client.Put("/x", "body", "text/plain");
  });
  EXPECT_TRUE(server.waitForRequests(1));
  sender.join();
  EXPECT_FALSE(server.waitForRequests(2, std::chrono::milliseconds(1)));
  server.clearRequests();
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST(LoopbackHttpServer, HttpsServerSpeaksTlsWithACertificateNobodyTrusts) {
  LoopbackHttpServer server(LoopbackHttpServer::Transport::Https);
  server.respond("GET", "/ping", 200, "pong", "text/plain");
  EXPECT_EQ(server.baseUrl(), "https://127.0.0.1:" + std::to_string(server.port()));

  httplib::SSLClient trusting("127.0.0.1", server.port());
  trusting.enable_server_certificate_verification(false);
  const auto answer = trusting.Get("/ping");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->body, "pong");

  httplib::SSLClient verifying("127.0.0.1", server.port());
  verifying.enable_server_certificate_verification(true);
  EXPECT_FALSE(verifying.Get("/ping"));
  httplib::Client plain("127.0.0.1", server.port());
  plain.set_read_timeout(2, 0);
  const auto refused = plain.Get("/ping");
  EXPECT_TRUE(!refused || refused->status != 200);
}

// A gate has no time of its own: its waiter is held for as long as the test holds it, however
// slow the test, past the five seconds after which a gate once let a waiter through.
TEST(Gate, HoldsItsWaiterUntilOpenedHoweverLongTheTestTakes) {
  const support::Gate gate;
  std::atomic<bool> through{false};
  std::thread waiter([gate, &through] {
    gate.wait();
    through = true;
  });
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(6);
  EXPECT_TRUE(support::runMainUntil(support::Pump::OtherProgram,
                                    [&] { return through || std::chrono::steady_clock::now() >= until; }));
  EXPECT_FALSE(through);
  gate.open();
  waiter.join();
  EXPECT_TRUE(through);
}

// The child of ATestThatFailsOpensEveryGate, this program run again: it fails with a thread at a
// closed gate, then waits for that thread, and says so once the thread is through.
constexpr const char* kFailingGateChildVariable = "CAMPUS_GATE_FAILING_CHILD";

TEST(GateChild, FailsWithAThreadAtAClosedGate) {
  if (!std::getenv(kFailingGateChildVariable))
    GTEST_SKIP() << "runs only as the child of ATestThatFailsOpensEveryGate";
  const support::Gate gate;
  std::thread waiter([gate] { gate.wait(); });
  ADD_FAILURE() << "failed on purpose";
  waiter.join();  // as a server's teardown waits for its handler
  std::printf("through the gate\n");
  std::fflush(stdout);
}

// A test that has failed opens every gate: its teardown, waiting for a handler held at one, ends.
TEST(Gate, ATestThatFailsOpensEveryGate) {
  const auto run = support::runChildCase("GateChild.FailsWithAThreadAtAClosedGate", kFailingGateChildVariable,
                                         {"through the gate"});
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.line(0), "through the gate") << run.log;
  EXPECT_EQ(run.status, 1) << "the child's test failed";
}

// The child of AGateLeftClosedUnderAServerFailsTheTestAtItsStop: it passes with one of its
// server's handlers held at a gate it never opens, and its server stops as the test ends.
constexpr const char* kForgottenGateChildVariable = "CAMPUS_GATE_FORGOTTEN_CHILD";

TEST(GateChild, PassesWithAHandlerHeldAtAGateItNeverOpens) {
  if (!std::getenv(kForgottenGateChildVariable))
    GTEST_SKIP() << "runs only as the child of AGateLeftClosedUnderAServerFailsTheTestAtItsStop";
  LoopbackHttpServer server;
  const support::Gate held;
  server.get("/held", [held](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
    held.wait();
    response.body = "late";
  });
  std::thread client([port = server.port()] {
    httplib::Client reader("127.0.0.1", port);
    reader.Get("/held");
  });
  ASSERT_TRUE(server.waitForRequests(1));
  server.stop();  // as a fixture's teardown does
  client.join();
  std::printf("the server stopped\n");
  std::fflush(stdout);
}

// A passing test that forgot to open a gate its server's handler waits at ends at once, failed,
// with the gate named: never a wait in the server's stop until the test program's time limit.
TEST(Gate, AGateLeftClosedUnderAServerFailsTheTestAtItsStop) {
  const auto run = support::runChildCase("GateChild.PassesWithAHandlerHeldAtAGateItNeverOpens",
                                         kForgottenGateChildVariable, {"the server stopped"});
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.line(0), "the server stopped") << run.log;
  EXPECT_EQ(run.status, 1) << "the child's test failed";
  EXPECT_NE(run.said.find("TestSupportTest.cpp"), std::string::npos) << "names where the gate was made:\n"
                                                                     << run.said;
  EXPECT_NE(run.said.find("the test never opened it"), std::string::npos) << run.said;
}
