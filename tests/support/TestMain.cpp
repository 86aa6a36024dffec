// The entry of every test executable: the tests run on the process's main thread, which is the
// thread that runs the main queue. Every process-wide reset runs before and after each test; a
// manual clock that gives up waiting for background work, and a queued task that lets an
// exception out, fail the running test. The loopback
// servers of the tests speak plain http, so credentials may go to them; a test of the refusal
// turns that off for itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/BackgroundWork.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/ManualClock.h"
#include "platform/dispatch/TaskEscape.h"
#include "platform/net/CredentialPolicy.h"
#include "platform/net/NetworkPolicy.h"
#include "platform/net/URLSession.h"
#include "support/Gate.h"

// Fontconfig keeps its font caches for the life of the process (the screen's text drawing loads
// them once); they are not leaks of ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

// Each tree's sanitizer settings, carried by the test programs themselves, so that a test runs
// alike from scripts/test, a plain ctest or by hand; settings in the environment still win. The
// thread sanitizer's name tests/tsan.supp, the reports of uninstrumented system libraries it
// ignores.
namespace {
constexpr const char* kAsanOptions = "detect_leaks=1:abort_on_error=0";
constexpr const char* kUbsanOptions = "print_stacktrace=1:halt_on_error=1";
constexpr const char* kTsanOptions =
    "suppressions=" CAMPUS_TSAN_SUPPRESSIONS ":second_deadlock_stack=1:history_size=4";
}  // namespace

extern "C" const char* __asan_default_options() {
  return kAsanOptions;
}
extern "C" const char* __ubsan_default_options() {
  return kUbsanOptions;
}
extern "C" const char* __tsan_default_options() {
  return kTsanOptions;
}

namespace {

// Exceptions escaped from tasks on other threads, waiting to fail the test on the main thread.
std::mutex escapedMutex;
std::vector<std::string> escaped;

std::vector<std::string> takeEscaped() {
  std::lock_guard lock(escapedMutex);
  return std::exchange(escaped, {});
}

void failForEscapes() {
  for (const auto& message : takeEscaped())
    ADD_FAILURE() << message;
}

void recordEscape(const std::string& queue, const std::string& what) {
  const std::string message = "a task on queue \"" + queue + "\" threw: " + what;
  if (plat::isMainThread()) {
    ADD_FAILURE() << message;
    return;
  }
  std::lock_guard lock(escapedMutex);
  escaped.push_back(message);
}

class FreshProcessState : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { plat::ResetRegistry::runAll(); }
  // After the fixture is gone: what it left behind does not reach the next test. A task that threw
  // on a background queue during the test fails it here, before its result is printed.
  void OnTestEnd(const ::testing::TestInfo&) override {
    support::Gate::openAll();
    plat::ResetRegistry::runAll();
    failForEscapes();
  }
  // A test that has failed opens every gate it holds: what it waited on will not come, and its
  // teardown (a server that waits for its handlers) must not hang on a gate left closed.
  void OnTestPartResult(const ::testing::TestPartResult& result) override {
    if (result.failed()) support::Gate::openAll();
  }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The listener list owns what it is given.
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState);
  plat::ManualClock::setGiveUpHandler([](const std::string& message) { ADD_FAILURE() << message; });
  plat::TaskEscape::setHandler(recordEscape);
  plat::CredentialPolicy::setAllowsPlainLoopback(true);
  // Nothing a test starts may reach beyond the machine, placeholder hosts and public resolvers
  // included; programs a test runs (the app in the system tests) inherit the rule.
  plat::NetworkPolicy::setLoopbackOnly(true);
  ::setenv("CAMPUS_LOOPBACK_ONLY", "1", 1);
  // The programs a test runs (the app, a child case) start with the same sanitizer settings.
  ::setenv("ASAN_OPTIONS", kAsanOptions, 0);
  ::setenv("UBSAN_OPTIONS", kUbsanOptions, 0);
  ::setenv("TSAN_OPTIONS", kTsanOptions, 0);
  const int result = RUN_ALL_TESTS();
  // As the app does before its statics go: no job a test started is still running (and holding
  // what it reports to) when the process ends.
  plat::BackgroundWork::finish();
  // As the app does before its statics go: a load a test left running (a picture still on its
  // way) must not be answered on the network thread while the process ends.
  plat::URLSession::endAllLoading();
  const auto late = takeEscaped();
  for (const auto& message : late)
    std::fprintf(stderr, "after the last test, %s\n", message.c_str());
  return late.empty() ? result : 1;
}
