#include "platform/base/Shortage.h"

#include <gtest/gtest.h>
#include <asio/error.hpp>

#include <cerrno>
#include <new>
#include <string>
#include <system_error>

namespace {

std::string told(const std::exception& error) {
  const char* shortage = plat::shortageOf(error);
  return shortage ? shortage : "(none)";
}

// A thread the system refused is a shortage; a socket that would block (asio's EAGAIN) is none,
// while asio's own descriptors running out still are.
TEST(Shortage, EagainTellsOfAThreadOnlyAsTheStandardLibraryThrowsIt) {
  const std::string thread = "No thread could be started on this device (too many threads or out of memory)";
  EXPECT_EQ(told(std::system_error(EAGAIN, std::generic_category(), "a worker thread")), thread);
  EXPECT_EQ(told(std::system_error(asio::error::would_block)), "(none)");
  EXPECT_EQ(told(std::system_error(EWOULDBLOCK, std::system_category(), "read")), "(none)");
  EXPECT_EQ(told(std::system_error(asio::error::no_descriptors)), "Too many open files on this device");
  EXPECT_EQ(told(std::bad_alloc()), "Out of memory on this device");
}

}  // namespace
