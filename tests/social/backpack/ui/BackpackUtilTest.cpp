#include <gtest/gtest.h>

#include <filesystem>

#include "rest/VXRExtraErrorInfo.h"
#include "social/backpack/ui/BackpackUtil.h"
#include "support/LogCapture.h"
#include "support/TempSandbox.h"
#include "usercenter/sdk/UCManager.h"

namespace {

plat::Error serverError(const std::string& code, const std::string& message, long long number = 400) {
  auto info = std::make_shared<VXRExtraErrorInfo>();
  info->code = code;
  info->message = message;
  return plat::Error("com.jw.vqj.oqx.error.url.domain", number,
                     plat::Value::dictionary({{VXRURLStatusCodeNo2xxErrorKey, plat::Value(info)}}));
}

std::size_t unknownCodeLines(LogCapture& log) {
  std::size_t count = 0;
  for (const auto& line : log.lines())
    count += line.message.find("组件名: 背包, 未知错误code:") != std::string::npos ? 1 : 0;
  return count;
}

TEST(BackpackUtilTest, ErrorTextsFollowTheirOrder) {
  const std::string noNetwork = "网络不给力，请稍后再试";
  struct Case {
    plat::Error error;
    std::string text;
    std::size_t loggedLines;
  } const cases[] = {
      {plat::Error("NSURLErrorDomain", -1009), noNetwork, 0},
      {plat::Error("AnyDomain", -1005), noNetwork, 0},
      {plat::Error("NSURLErrorDomain", -1004), noNetwork, 0},
      {serverError("PACK/USER_ITEM_NOT_FOUND", "gone", -1003), noNetwork, 0},
      {serverError("PACK/OUT_OF_SERVICE", "背包维护中"), "背包维护中", 0},
      {serverError("PACK/USER_ITEM_NOT_FOUND", "gone"), "物品不存在或已用完", 0},
      {serverError("PACK/NEW_%@_%d", "?"), "操作失败（PACK/NEW_%@_%d）", 1},
      {plat::Error::withDescription("NSURLErrorDomain", -1001, "The request timed out."),
       "The request timed out.", 0},
      {serverError("PACK/OUT_OF_SERVICE", " \n"), noNetwork, 0},
  };
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_EQ(BackpackUtil::parseError(c.error), c.text) << c.error;
    EXPECT_EQ(unknownCodeLines(log), c.loggedLines) << c.error;
  }
}

TEST(BackpackUtilTest, TheAudioFolderIsPerUserAndMadeWhenAsked) {
  TempSandbox sandbox;
  UCManager::setCurrentUser(nullptr);
  const std::string folder = BackpackUtil::audioDirectoryPath();
  EXPECT_TRUE(folder.ends_with("/rar.od.irodov.backpack/0/audio")) << folder;
  EXPECT_TRUE(std::filesystem::is_directory(folder));

  EXPECT_EQ(BackpackUtil::wavFilePathByName("d-12"), folder + "/d-12.wav");
  EXPECT_EQ(BackpackUtil::amrFilePathByName("d-12"), folder + "/d-12.amr");
  for (const std::string& name :
       std::vector<std::string>{"", ".", "..", "../../Library/x", "a/b", "a\\b", std::string("a\0b", 3)}) {
    EXPECT_FALSE(BackpackUtil::wavFilePathByName(name)) << name;
    EXPECT_FALSE(BackpackUtil::amrFilePathByName(name)) << name;
  }
}

}  // namespace
