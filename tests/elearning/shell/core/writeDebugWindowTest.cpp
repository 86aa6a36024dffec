/*
 * Catches the debug log's lines through a sink set on ZXUSystemLog and checks their time, filled
 * text and source position.
 */
#include "elearning/shell/core/writeDebugWindow.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "foundation/orm/ZXUSystemLog.h"

namespace {

class DebugLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZXUSystemLog::setSinkForTesting([this](const std::string& line) { lines.push_back(line); });
  }
  // The sink holds a pointer to this fixture, so it must go before the fixture does.
  void TearDown() override { ZXUSystemLog::setSinkForTesting({}); }
  std::vector<std::string> lines;
};

TEST_F(DebugLogTest, LineIsTimeThenFilledFormatAndPercentSignsStayLiteral) {
  writeDebugWindow(3, "%@ got %d%%", {"100% done %@", "7"});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(\d\d:\d\d:\d\d\.\d\d\d 100% done %@ got 7%)")))
      << lines[0];
}

TEST_F(DebugLogTest, NullFormatWritesNothing) {
  writeDebugWindow(1, nullptr, {"x"});
  EXPECT_TRUE(lines.empty());
}

TEST_F(DebugLogTest, TraceNamesTheCallersFileAndLine) {
  // The number must be that of the writeDebugTrace call, so nothing may come between this line and
  // the call.
  const int line = __LINE__ + 1;
  writeDebugTrace("loaded 3 rows");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("[writeDebugWindowTest.cpp " + std::to_string(line) + "]\tloaded 3 rows "),
            std::string::npos)
      << lines[0];
}

}  // namespace
