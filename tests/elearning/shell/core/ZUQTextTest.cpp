/*
 * Checks the ZUQText helpers with fixed inputs and results: version order, splitting of update
 * messages, URL and file name tests, hashing, Base64 and file size. The cases are independent of
 * one another. Only the file size test touches the disk, in a sandbox it makes for itself.
 */
#include "elearning/shell/core/ZUQText.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempSandbox.h"

namespace {

TEST(ZUQText, VersionsCompareNumberByNumber) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  // Parts compare as numbers: in "1.2" against "1.10", 2 is below 10 and gives -1, where comparing
  // text would put "1.10" first.
  for (const auto& c : std::vector<Case>{{"1.2", "1.10", -1},
                                         {"2.0", "1.9.9", 1},
                                         {"1.2", "1.2.0", -1},  // equal parts: the plain comparison
                                         {"1.2.0", "1.2.0", 0},
                                         {"10", "9", 1}})
    EXPECT_EQ(ZUQText::compareWithVersions(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(ZUQText, SplittersAndSmallTransforms) {
  EXPECT_EQ(ZUQText::getUpdateConfigType("force@@fix it@@x"), "force");
  // Only the first "@@" splits, so a message may contain the separator itself.
  EXPECT_EQ(ZUQText::getUpdateConfigMessage("force@@fix it@@x"), "fix it@@x");
  EXPECT_FALSE(ZUQText::getUpdateConfigType("plain"));
  EXPECT_EQ(ZUQText::forceUpdateMessage("update----next"), "update");
  EXPECT_EQ(ZUQText::forceUpdateMessage("update"), "update");
  EXPECT_EQ(ZUQText::forceUpdateNextInfo("update----next"), "next");
  EXPECT_FALSE(ZUQText::forceUpdateNextInfo("update"));
  // Slashes become 0, while colons and blanks are dropped.
  EXPECT_EQ(ZUQText::urlToCacheName("http://a b/c:d"), "http00ab0cd");
  EXPECT_EQ(ZUQText::clearBlank(" a b "), "ab");
  EXPECT_TRUE(ZUQText::isHttpUrl("http://x"));
  EXPECT_FALSE(ZUQText::isHttpUrl("https://x"));
  EXPECT_TRUE(ZUQText::isPDF("/d/Notes.PdF"));
  EXPECT_FALSE(ZUQText::isPDF("/d/pdf"));
  EXPECT_EQ(ZUQText::sha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(ZUQText::stringBytransferStudyTimeHour(1, 2, 3), "要求学满1小时2分钟3秒才可以获得学时");
  // Leading zero units are left out of the sentence.
  EXPECT_EQ(ZUQText::stringBytransferStudyTimeHour(0, 0, 3), "要求学满3秒才可以获得学时");
  EXPECT_EQ(ZUQText::base64EncodedString("hello"), "aGVsbG8=");
  EXPECT_EQ(ZUQText::base64DecodedString("aGV s\nbG8="), "hello");
  EXPECT_FALSE(ZUQText::base64EncodedString(""));
  EXPECT_FALSE(ZUQText::base64DecodedData(""));
  // The width is cut to whole groups of four characters: 6 gives lines of 4, with no line break
  // after the last.
  EXPECT_EQ(ZUQText::base64EncodedStringWithWrapWidth("hello world!", 6), "aGVs\r\nbG8g\r\nd29y\r\nbGQh");
}

TEST(ZUQText, FileSizeIsZeroForWhatCannotBeRead) {
  TempSandbox sandbox;
  std::ofstream(sandbox.path("f")) << "12345";
  EXPECT_EQ(ZUQText::getFileSizeFromPath(sandbox.path("f")), 5u);
  EXPECT_EQ(ZUQText::getFileSizeFromPath(sandbox.path("missing")), 0u);
}

}  // namespace
