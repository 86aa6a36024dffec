// The entry of every test executable: the tests run on the process's main thread, which is the
// thread that runs the main queue. The loopback servers of the tests speak plain http, so
// credentials may go to them; a test of the refusal turns that off for itself.
#include <gtest/gtest.h>

#include "platform/net/CredentialPolicy.h"

// Fontconfig keeps its font caches for the life of the process (the screen's text drawing loads
// them once); they are not leaks of ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  plat::CredentialPolicy::setAllowsPlainLoopback(true);
  return RUN_ALL_TESTS();
}
