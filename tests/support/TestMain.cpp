// The entry of every test executable: the tests run on the process's main thread, which is the
// thread that runs the main queue.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
