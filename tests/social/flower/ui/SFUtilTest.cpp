/*
 * Checks the flower helpers that turn errors into texts, build file paths for the signed-in user,
 * look up the flower type and remember who was sent flowers today. The type and the day's record
 * outlive a call, one in SFFlowerItemTypeId and the other in a property list on disk, so the order
 * of calls within a test matters. Fake services and a clock the tests can move stand behind the
 * lookups and the day change.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/app/Device.h"
#include "rest/VXRExtraErrorInfo.h"
#include "social/backpack/sdk/BackpackManager.h"
#include "social/flower/ui/FlowerUiFixture.h"
#include "social/flower/ui/SFUtil.h"
#include "support/LogCapture.h"

namespace {

// Puts the server's code and message into the error's user info, under the key that marks a reply
// with a status outside 2xx.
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
    count += line.message.find("组件名: 送花, 未知错误code: ") != std::string::npos ? 1 : 0;
  return count;
}

class SFUtilTest : public FlowerUiTest {};

// A maintenance message from the server is shown as it is, unless it is blank, which gives the
// network text. A shortage has its own fixed text and ignores the message "x". An unknown code
// appears in the text and is logged once.
TEST_F(SFUtilTest, ErrorTextsFollowTheirOrder) {
  const std::string noNetwork = "网络不给力，请稍后再试";
  struct Case {
    plat::Error error;
    std::string text;
    std::size_t loggedLines;
  } const cases[] = {
      {plat::Error("NSURLErrorDomain", -1004), noNetwork, 0},
      {plat::Error("NSURLErrorDomain", -1009), noNetwork, 0},
      {serverError("PACK/OUT_OF_SERVICE", "送花维护中"), "送花维护中", 0},
      {serverError("PACK/ITEM_NOT_ENOUGH", "x"), "鲜花数量不足", 0},
      {serverError("FLOWER/NEW_CODE", "?"), "操作失败（FLOWER/NEW_CODE）", 1},
      {plat::Error::withDescription("NSURLErrorDomain", -1001, "The request timed out."),
       "The request timed out.", 0},
      {serverError("PACK/OUT_OF_SERVICE", " \n"), noNetwork, 0},
  };
  for (const auto& c : cases) {
    // A fresh capture for each case keeps the count of log lines from adding up.
    LogCapture log;
    EXPECT_EQ(SFUtil::parseError(c.error), c.text) << c.error;
    EXPECT_EQ(unknownCodeLines(log), c.loggedLines) << c.error;
  }
}

TEST_F(SFUtilTest, TheFoldersArePerUserAndRefuseNamesThatAreNotOneComponent) {
  const std::string folder = SFUtil::audioDirectoryPath();
  EXPECT_TRUE(folder.ends_with("/rar.od.irodov.flower/20001/audio")) << folder;
  // The folder exists as soon as its path has been returned, so a caller can write into it
  // directly.
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(SFUtil::wavFilePathByName("d-12"), folder + "/d-12.wav");
  EXPECT_EQ(SFUtil::amrFilePathByName("d-12"), folder + "/d-12.amr");
  EXPECT_TRUE(SFUtil::sendFlowerRecordFilePath().ends_with(
      "/rar.od.irodov.flower/20001/plist/SendFlowerRecord.plist"));
  // The last name is built with an explicit length, because the string would otherwise end at the
  // null character and become a plain "a".
  for (const std::string& name :
       std::vector<std::string>{"", ".", "..", "../../Library/x", "a/b", "a\\b", std::string("a\0b", 3)}) {
    EXPECT_FALSE(SFUtil::wavFilePathByName(name)) << name;
    EXPECT_FALSE(SFUtil::amrFilePathByName(name)) << name;
    EXPECT_FALSE(SFUtil::directoryPath(name)) << name;
  }
}

TEST_F(SFUtilTest, TheFlowerTypeIsTheFirstOfGroupFourAskedAgainUntilFound) {
  auto types = std::make_shared<FakeItemTypes>();
  BackpackManager::currentManager()->setItemTypeService(types);
  EXPECT_EQ(SFUtil::flowerItemTypeId(), 0u);
  // A result of 0 is not kept, so the second call asks the service again.
  EXPECT_EQ(SFUtil::flowerItemTypeId(), 0u);
  EXPECT_EQ(types->groupsAsked, (std::vector<std::int64_t>{4, 4}));

  types->groupFour = {itemType(77), itemType(78)};
  EXPECT_EQ(SFUtil::flowerItemTypeId(), 77u);
  EXPECT_EQ(SFUtil::flowerItemTypeId(), 77u);
  // Two failed lookups and one successful one make three. The fourth call is answered from the
  // stored 77.
  EXPECT_EQ(types->groupsAsked.size(), 3u);
  EXPECT_EQ(SFFlowerItemTypeId.load(), 77u);
}

TEST_F(SFUtilTest, ASendMarksTheDayUntilLocalMidnight) {
  // 23:30 in Shanghai.
  setWallTime("2026-03-01T15:30:00Z");
  EXPECT_FALSE(SFUtil::isSendFlowerCurrentDayWithUid(1001));
  SFUtil::saveSendFlowerStatusWithUid(1001);
  EXPECT_TRUE(SFUtil::isSendFlowerCurrentDayWithUid(1001));
  EXPECT_FALSE(SFUtil::isSendFlowerCurrentDayWithUid(1002));

  // The same day again writes nothing.
  const auto path = SFUtil::sendFlowerRecordFilePath();
  const auto written = std::filesystem::last_write_time(path);
  // The file's time is set back an hour, so that any new write would show as a later time.
  std::filesystem::last_write_time(path, written - std::chrono::hours(1));
  SFUtil::saveSendFlowerStatusWithUid(1001);
  EXPECT_EQ(std::filesystem::last_write_time(path), written - std::chrono::hours(1));

  // 29 minutes on it is 23:59 and the mark still holds. One more minute brings midnight and clears
  // it.
  time.advance(std::chrono::minutes(29));
  EXPECT_TRUE(SFUtil::isSendFlowerCurrentDayWithUid(1001));
  time.advance(std::chrono::minutes(1));
  EXPECT_FALSE(SFUtil::isSendFlowerCurrentDayWithUid(1001));
}

TEST_F(SFUtilTest, TheOwnUidIsNeverMarked) {
  // 20001 is the signed-in user, the same number that appears in the folder paths.
  SFUtil::saveSendFlowerStatusWithUid(20001);
  EXPECT_FALSE(SFUtil::isSendFlowerCurrentDayWithUid(20001));
}

TEST_F(SFUtilTest, AnUnreadableRecordMarksNobodyAndIsReplacedByTheNextSend) {
  const auto path = SFUtil::sendFlowerRecordFilePath();
  std::ofstream(path) << "not a property list";
  EXPECT_FALSE(SFUtil::isSendFlowerCurrentDayWithUid(1001));
  SFUtil::saveSendFlowerStatusWithUid(1002);
  std::ifstream in(path);
  const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto record = plat::Value::fromPropertyList(xml);
  ASSERT_TRUE(record.isDictionary());
  // Only the new entry is there, so nothing of the unreadable text was carried over.
  EXPECT_EQ(record.dictionaryItems().size(), 1u);
  EXPECT_TRUE(SFUtil::isSendFlowerCurrentDayWithUid(1002));
}

}  // namespace
