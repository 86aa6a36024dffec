/*
 * Checks a collection of static helpers with fixed inputs: reading and showing times, sizes and
 * durations, text handling, Chinese numerals, card numbers, JSON access, folders and colours.
 * Tests that depend on the time zone, the clock or the disk share a fixture that sets Shanghai
 * time and gives them a sandbox. The others need no such state and stand on their own. Many cases
 * sit directly on either side of a limit, so a changed comparison or rounding shows up.
 */
#include "elearning/shell/ui/RZPubFunction.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "elearning/shell/core/writeDebugWindow.h"
#include "foundation/orm/ZXUSystemLog.h"
#include "platform/app/Device.h"
#include "platform/files/UserDefaults.h"
#include "support/ManualClockFixture.h"
#include "support/TempSandbox.h"

namespace {

// Reads the current device facts, changes one field and sets them all back, so the other facts
// survive. The setting is global and lasts until it is set again.
void setTimeZone(const std::string& zone) {
  auto facts = plat::Device::current();
  facts.timeZone = zone;
  plat::Device::set(facts);
}

class RZPubFunctionTest : public TempSandboxTest {
 protected:
  // Runs before each test of this fixture, so a zone left behind by one of them does not affect
  // the next.
  void SetUp() override { setTimeZone("Asia/Shanghai"); }
  ManualClockScope time;
};

// 2015-03-01 10:00:00 in Beijing.
constexpr double kMorningInBeijing = 1425175200;

TEST_F(RZPubFunctionTest, ServerTimesAreReadWithTheirOwnOffsetWhereverTheDeviceIs) {
  for (const char* zone : {"Asia/Shanghai", "America/New_York", "UTC"}) {
    setTimeZone(zone);
    // The text carries its own offset, so 10:00 at +08:00 has to be the same instant as 02:00 UTC
    // in whichever zone the device is.
    const auto date = RZPubFunction::getLongTimeStr("2015-03-01T10:00:00+08:00");
    ASSERT_TRUE(date) << zone;
    EXPECT_EQ(date->secondsSince1970, kMorningInBeijing) << zone;
    EXPECT_EQ(RZPubFunction::getLongTimeStr("2015-03-01T02:00:00Z")->secondsSince1970, kMorningInBeijing);
    // The quarter second is dropped; the result equals the whole second exactly.
    EXPECT_EQ(RZPubFunction::getLongTimeStr("2015-03-01T10:00:00.250+08:00")->secondsSince1970,
              kMorningInBeijing);
  }
  setTimeZone("Asia/Shanghai");
  // A text without an offset is read in the device's zone, so Shanghai must be set again after the
  // loop, which ended on UTC.
  EXPECT_EQ(RZPubFunction::getLongTimeStr("2015-03-01 10:00:00")->secondsSince1970, kMorningInBeijing);
  EXPECT_FALSE(RZPubFunction::getLongTimeStr("yesterday"));
  // The result is the first time minus the second, in seconds: 10:01:05 less 10:00:00 is 65. If a
  // text cannot be read the result is 0, which looks the same as two equal times.
  EXPECT_EQ(RZPubFunction::getSecondFromCurDate("2015-03-01T10:01:05+08:00", "2015-03-01T10:00:00+08:00"),
            65);
  EXPECT_EQ(RZPubFunction::getSecondFromCurDate("garbage", "2015-03-01T10:00:00+08:00"), 0);
  EXPECT_EQ(RZPubFunction::getshortTimeStr("2015-03-01T10:00:00+08:00"), "2015-03-01");
  EXPECT_EQ(RZPubFunction::getshortTimeStr(std::nullopt), "");
}

// The same instant may come in seconds or in milliseconds, with or without the wrapper, and must
// give the same text. Digits that cannot be read count as 0, hence 1970.
TEST_F(RZPubFunctionTest, WrappedTimesReadSecondsAndMillisecondsAlike) {
  const std::string format = "yyyy-MM-dd HH:mm";
  EXPECT_EQ(RZPubFunction::getTimeStr("/Date(1425175200)/", format), "2015-03-01 10:00");
  EXPECT_EQ(RZPubFunction::getTimeStr("/Date(1425175200000)/", format), "2015-03-01 10:00");
  EXPECT_EQ(RZPubFunction::getTimeStr("1425175200000", format), "2015-03-01 10:00");
  EXPECT_EQ(RZPubFunction::getTimeStr("/Date(abc)/", std::nullopt), "1970-01-01");
  // Without a format the date is the one the device shows, like with one: 00:30 in Beijing is
  // still the previous day in UTC.
  EXPECT_EQ(RZPubFunction::getTimeStr("/Date(1425141000)/", std::nullopt), "2015-03-01");
  EXPECT_EQ(RZPubFunction::getTimeStr("/Date(1425141000)/", "yyyy-MM-dd"), "2015-03-01");
}

// Each unit is cut down, never rounded up: 3599 s is 59 minutes and 86399 s is 23 hours. From
// 864000 s, exactly ten days, the formatted date takes over.
TEST_F(RZPubFunctionTest, RelativeTimesStepFromSecondsToDaysThenTheDate) {
  const auto now = static_cast<long long>(plat::Date::now().secondsSince1970);
  // The text holds an absolute time computed from now. If the clock moved on by a second before
  // the call, the case of 59 would already read as one minute.
  auto ago = [&](long long seconds) {
    return RZPubFunction::getTimeStrAnother("/Date(" + std::to_string(now - seconds) + ")/", "yyyy-MM-dd");
  };
  EXPECT_EQ(ago(59), "59秒前");
  // A time in the future is not treated specially and shows a negative count of seconds.
  EXPECT_EQ(ago(-5), "-5秒前");
  EXPECT_EQ(ago(60), "1分钟前");
  EXPECT_EQ(ago(3599), "59分钟前");
  EXPECT_EQ(ago(86399), "23小时前");
  EXPECT_EQ(ago(863999), "9天前");
  EXPECT_EQ(ago(864000),
            RZPubFunction::DateGetstrFromNSDate(plat::Date{static_cast<double>(now - 864000)}, "yyyy-MM-dd"));
}

TEST_F(RZPubFunctionTest, CalendarArithmetic) {
  const plat::Date jan31 = *RZPubFunction::DateChangeFromString("2015-01-31 12:00:00", "yyyy-MM-dd HH:mm:ss");
  // February 2015 has no day 31, so the result falls back to the last day of the month instead of
  // spilling into March. Two months back does the same for November and crosses the year.
  EXPECT_EQ(RZPubFunction::DateGetstrFromNSDate(RZPubFunction::DateAddMonth(jan31, 1), "yyyy-MM-dd"),
            "2015-02-28");
  EXPECT_EQ(RZPubFunction::DateGetstrFromNSDate(RZPubFunction::DateAddMonth(jan31, -2), "yyyy-MM-dd"),
            "2014-11-30");
  const plat::Date mar2 = *RZPubFunction::getDateFromString("2015-03-02 11:59:59", "yyyy-MM-dd HH:mm:ss");
  // Counts full 24-hour spans, not calendar days: from noon on 31 January to one second before
  // noon on 2 March it is a second short of 30 days, so 29. The reverse is cut towards zero as
  // well, giving -29.
  EXPECT_EQ(RZPubFunction::getDayFromDate(jan31, mar2), 29);
  EXPECT_EQ(RZPubFunction::getDayFromDate(mar2, jan31), -29);
  // Gives whole minutes, so the 59 seconds are dropped. Both texts need a time of day; a bare date
  // cannot be read and gives 0.
  EXPECT_EQ(RZPubFunction::getTimedisFromDate("2015-03-01 10:00:00", "2015-03-01 11:30:59"), 90);
  EXPECT_EQ(RZPubFunction::getTimedisFromDate("2015-03-01", "2015-03-01 11:30:59"), 0);
  EXPECT_FALSE(RZPubFunction::DateChangeFromString("2015/03/01", "yyyy-MM-dd"));
  EXPECT_EQ(RZPubFunction::unixTimeToString(1425175200), "2015-03-01 10:00");
  // Moves the instant itself by the zone's offset, 8 × 3600 seconds. The result is meant for
  // showing and no longer denotes the same moment.
  EXPECT_EQ(RZPubFunction::convertDateToLocalTime(plat::Date{0}).secondsSince1970, 8 * 3600);
}

// Below 1024 the bytes are shown whole; from there each unit is 1024 of the last, with two
// decimals unless told otherwise. Zero and negative sizes share one text. With no decimals 1.5 is
// rounded up to 2.
TEST(RZPubFunctionFormats, SizesAndDurations) {
  const std::pair<long long, const char*> sizes[] = {
      {-3, "0K"},      {0, "0K"},          {512, "512B"},         {1023, "1023B"},       {1024, "1.00K"},
      {1536, "1.50K"}, {1048576, "1.00M"}, {1073741824, "1.00G"}, {5368709120, "5.00G"},
  };
  for (const auto& [bytes, text] : sizes)
    EXPECT_EQ(RZPubFunction::formatDataSize(bytes), text) << bytes;
  EXPECT_EQ(RZPubFunction::formatDataSize(1536, 1), "1.5K");
  EXPECT_EQ(RZPubFunction::formatDataSize(1536, 0), "2K");

  // 3725 s is 1 h 2 min 5 s. Without the hour field the hour goes into the minutes, 60 + 2 = 62,
  // instead of being lost. Negative times show as zero, and fractions are cut, so 59.9 does not
  // become a full minute.
  EXPECT_EQ(RZPubFunction::formatTimeInterval(3725, true), "01:02:05");
  EXPECT_EQ(RZPubFunction::formatTimeInterval(3725, false), "62:05");
  EXPECT_EQ(RZPubFunction::formatTimeInterval(-5, false), "00:00");
  EXPECT_EQ(RZPubFunction::formatTimeInterval(59.9, false), "00:59");
  EXPECT_EQ(RZPubFunction::formatChinaTextTimeInterval(3725, true), "01时02分05秒");
  EXPECT_EQ(RZPubFunction::formatChinaTextTimeInterval(3725, false), "62分05秒");
  EXPECT_DOUBLE_EQ(RZPubFunction::FontSizeWithPxSize(32), 24);
}

TEST(RZPubFunctionTexts, CountingFillingAndBlankness) {
  // A Chinese character counts as one and a Latin letter as a half, with the sum rounded up: two
  // characters and two letters make 3, and a single letter makes 1. Blanks alone give 0.
  EXPECT_EQ(RZPubFunction::strCountWord("ab c"), 2);
  EXPECT_EQ(RZPubFunction::strCountWord("   "), 0);
  EXPECT_EQ(RZPubFunction::strCountWord("中文ab"), 3);
  EXPECT_EQ(RZPubFunction::strCountWord("a"), 1);

  // The result has exactly the asked length: longer text is cut and shorter text is filled on the
  // right, repeating the filler from its start as in 7aba. Length counts characters, not UTF-8
  // bytes. A missing filler means blanks, and a missing source stays missing.
  EXPECT_EQ(RZPubFunction::strFill_SourceStr("7", "0", 3), "700");
  EXPECT_EQ(RZPubFunction::strFill_SourceStr("12345", "0", 3), "123");
  EXPECT_EQ(RZPubFunction::strFill_SourceStr("7", std::nullopt, 3), "7  ");
  EXPECT_EQ(RZPubFunction::strFill_SourceStr("7", "", 2), "7 ");
  EXPECT_EQ(RZPubFunction::strFill_SourceStr("7", "ab", 4), "7aba");
  EXPECT_EQ(RZPubFunction::strFill_SourceStr("中", "文", 3), "中文文");
  EXPECT_EQ(RZPubFunction::strFill_SourceStr("7", "0", -1), "");
  EXPECT_EQ(RZPubFunction::strFill_SourceStr(std::nullopt, "0", 3), std::nullopt);

  EXPECT_TRUE(RZPubFunction::stringIsNullOrEmpty(plat::Value()));
  // A value that is not text counts as empty here, and trimming one gives an empty text, so
  // callers can pass raw JSON values.
  EXPECT_TRUE(RZPubFunction::stringIsNullOrEmpty(plat::Value(5)));
  EXPECT_TRUE(RZPubFunction::stringIsNullOrEmpty(plat::Value(" \n\t")));
  EXPECT_FALSE(RZPubFunction::stringIsNullOrEmpty(plat::Value(" x ")));
  EXPECT_EQ(RZPubFunction::trimNSString(plat::Value(" x \n")), "x");
  EXPECT_EQ(RZPubFunction::trimNSString(plat::Value(7)), "");

  EXPECT_EQ(RZPubFunction::formatNSString4Sqlite(plat::Value("it's")), "it''s");
  EXPECT_EQ(RZPubFunction::formatNSString4Sqlite(plat::Value(3)), "");
  // Both the backslash and the quote get a backslash in front, so the one backslash before the
  // quote in the input becomes three.
  EXPECT_EQ(RZPubFunction::formatNSString4MySql("a\\'b"), "a\\\\\\'b");
}

// From 10 to 19 the leading one is dropped, but inside a larger number it stays, as in 110. A run
// of zeros between digits is read as a single zero, and zeros at the end are silent. Numbers from
// 100000 and negative ones come back as plain digits.
TEST(RZPubFunctionTexts, ChineseNumerals) {
  const std::pair<long long, const char*> cases[] = {
      {0, ""},
      {7, "七"},
      {10, "十"},
      {15, "十五"},
      {20, "二十"},
      {101, "一百零一"},
      {110, "一百一十"},
      {1000, "一千"},
      {1001, "一千零一"},
      {10010, "一万零一十"},
      {99999, "九万九千九百九十九"},
      {100000, "100000"},
      {-3, "-3"},
  };
  for (const auto& [n, text] : cases)
    EXPECT_EQ(RZPubFunction::intTOChinese(n), text) << n;
}

// Accepts the 15-digit form and the 18-character form, whose last place may be a digit or an X.
// The date part is checked, so day 41 fails. The last character is judged by its form alone: the
// same 17 leading digits pass with an X and with a 1.
TEST(RZPubFunctionTexts, IdentityCardsAcceptTheCheckLetterInEitherCase) {
  const std::pair<const char*, bool> full[] = {
      {"110105491231002", true},    {"11010519491231002X", true},  {"11010519491231002x", true},
      {"110105194912310021", true}, {"11010519491241002X", false},  // day 41
      {"1101051949123100", false},  {"11010519491231002Y", false}, {"abc", false},
  };
  for (const auto& [id, ok] : full)
    EXPECT_EQ(RZPubFunction::isIdCardNo(id), ok) << id;
  // This variant ignores the date, so a row of nines passes as long as length and ending fit.
  EXPECT_TRUE(RZPubFunction::isIdCardNoOlnyCheckLength("99999999999999999x"));
  EXPECT_TRUE(RZPubFunction::isIdCardNoOlnyCheckLength("99999999999999999X"));
  EXPECT_FALSE(RZPubFunction::isIdCardNoOlnyCheckLength("9999999999999999"));

  // Needs at least one letter and one digit with no blanks, and a length within limits: 3
  // characters are too few, 5 will do and 51 are too many.
  EXPECT_FALSE(RZPubFunction::isGroup("abcde"));
  EXPECT_FALSE(RZPubFunction::isGroup("12345"));
  EXPECT_TRUE(RZPubFunction::isGroup("abc12"));
  EXPECT_FALSE(RZPubFunction::isGroup("ab1"));
  EXPECT_FALSE(RZPubFunction::isGroup(std::string(50, 'a') + "1"));
  EXPECT_FALSE(RZPubFunction::isGroup("abc 12"));
}

// The default is returned for a missing key, for blank text and for a boolean, which is not taken
// as the number 1. Text access works the other way round as well, turning the number 12 into its
// digits and trimming blanks away.
TEST(RZPubFunctionJson, NumbersAndNumericTextsBothCount) {
  const plat::Value json = plat::Value::fromJSON(
      R"({"n": 5, "t": "5", "blank": "  ", "d": "2.5", "dn": 2.5, "flag": true, "name": "Li", "id": 12})");
  EXPECT_EQ(RZPubFunction::getIntFromJson(json, "n"), 5);
  EXPECT_EQ(RZPubFunction::getIntFromJson(json, "t"), 5);
  EXPECT_EQ(RZPubFunction::getIntFromJson(json, "blank", 9), 9);
  EXPECT_EQ(RZPubFunction::getIntFromJson(json, "missing", 9), 9);
  EXPECT_EQ(RZPubFunction::getIntFromJson(json, "flag", 9), 9);
  EXPECT_DOUBLE_EQ(RZPubFunction::getDoubleFromJson(json, "d"), 2.5);
  EXPECT_DOUBLE_EQ(RZPubFunction::getDoubleFromJson(json, "dn"), 2.5);
  EXPECT_EQ(RZPubFunction::getStringFromJson(json, "name"), "Li");
  EXPECT_EQ(RZPubFunction::getStringFromJson(json, "id"), "12");
  EXPECT_EQ(RZPubFunction::getStringFromJson(json, "blank"), "");
  EXPECT_EQ(RZPubFunction::getStringFromJson(plat::Value("not a dictionary"), "name"), "");
}

TEST_F(RZPubFunctionTest, FolderSizesAndRemoval) {
  namespace fs = std::filesystem;
  const std::string folder = sandbox.path("Documents/data");
  fs::create_directories(folder + "/sub");
  // The stream is a temporary, closed at the end of the statement, so the bytes are on disk before
  // the folder is measured.
  std::ofstream(folder + "/a.bin", std::ios::binary) << std::string(1048576, 'a');
  std::ofstream(folder + "/sub/b.bin", std::ios::binary) << std::string(1048576, 'b');
  // The result is in units of 1048576 bytes and includes subfolders: two files of one unit each
  // give 2. A folder that does not exist counts as 0.
  EXPECT_DOUBLE_EQ(RZPubFunction::fileSizeForDir(folder), 2.0);
  EXPECT_DOUBLE_EQ(RZPubFunction::fileSizeForDir(sandbox.path("nothing")), 0);

  EXPECT_EQ(RZPubFunction::getFullFileName("data"), folder);
  EXPECT_TRUE(RZPubFunction::isFileExisted(folder));
  EXPECT_TRUE(RZPubFunction::deleteFile(folder));
  EXPECT_FALSE(RZPubFunction::isFileExisted(folder));
  // Deleting reports whether something was removed, so the second attempt fails although the
  // folder is gone as wanted.
  EXPECT_FALSE(RZPubFunction::deleteFile(folder));
  EXPECT_FALSE(RZPubFunction::deleteFile(std::nullopt));
}

// Only the first preferred language decides, so Chinese in second place still gives digits. A
// region after the language code does not stop it from being recognised as Chinese.
TEST_F(RZPubFunctionTest, NumbersForDisplayFollowThePreferredLanguage) {
  auto defaults = plat::UserDefaults::standard();
  EXPECT_TRUE(defaults->setObject(plat::Value::array({"en-US", "zh-Hans"}), "AppleLanguages"));
  EXPECT_EQ(intToChineseIfChinesesEnv(12), "12");
  EXPECT_TRUE(defaults->setObject(plat::Value::array({"zh-Hans-CN"}), "AppleLanguages"));
  EXPECT_EQ(intToChineseIfChinesesEnv(12), "十二");
}

TEST(RZPubFunctionColours, HexTextWithAlphaOrGrey) {
  // Two hex digits make one channel, so 80 becomes 128 of 255. Text of three digits is not read as
  // shorthand for white; it yields the fixed grey of 100 in each channel.
  EXPECT_EQ(RZPubFunction::getColor("ff8000", 0.5), plat::Color(1, 128 / 255.0, 0, 0.5));
  EXPECT_EQ(RZPubFunction::getColor("fff", 1), plat::Color(100 / 255.0, 100 / 255.0, 100 / 255.0));
}

}  // namespace
