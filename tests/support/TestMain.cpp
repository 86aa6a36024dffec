// The entry of every test executable: the tests run on the process's main thread, which is the
// thread that runs the main queue. The loopback servers of the tests speak plain http, so
// credentials may go to them; a test of the refusal turns that off for itself.
#include <gtest/gtest.h>

#include "platform/net/CredentialPolicy.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  plat::CredentialPolicy::setAllowsPlainLoopback(true);
  return RUN_ALL_TESTS();
}
