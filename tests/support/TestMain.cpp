// The entry of every test executable: the tests run on the process's main thread, which is the
// thread that runs the main queue. Every process-wide reset runs before and after each test, and a
// manual clock that gives up waiting for background work fails the running test. The loopback
// servers of the tests speak plain http, so credentials may go to them; a test of the refusal
// turns that off for itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/ManualClock.h"
#include "platform/net/CredentialPolicy.h"
#include "platform/net/NetworkPolicy.h"
#include "platform/net/URLSession.h"

// Fontconfig keeps its font caches for the life of the process (the screen's text drawing loads
// them once); they are not leaks of ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

namespace {

class FreshProcessState : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { plat::ResetRegistry::runAll(); }
  // After the fixture is gone: what it left behind does not reach the next test.
  void OnTestEnd(const ::testing::TestInfo&) override { plat::ResetRegistry::runAll(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The listener list owns what it is given.
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState);
  plat::ManualClock::setGiveUpHandler([](const std::string& message) { ADD_FAILURE() << message; });
  plat::CredentialPolicy::setAllowsPlainLoopback(true);
  // Nothing a test starts may reach beyond the machine, placeholder hosts and public resolvers
  // included; programs a test runs (the app in the system tests) inherit the rule.
  plat::NetworkPolicy::setLoopbackOnly(true);
  ::setenv("CAMPUS_LOOPBACK_ONLY", "1", 1);
  const int result = RUN_ALL_TESTS();
  // As the app does before its statics go: a load a test left running (a picture still on its
  // way) must not be answered on the network thread while the process ends.
  plat::URLSession::endAllLoading();
  return result;
}
