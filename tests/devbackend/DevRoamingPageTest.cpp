#include "devbackend/DevRoamingPage.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

constexpr std::uint64_t kNoon = 1767182400ULL << 32;

// What a person reads: the writer and the words, a picture as an image of the service's
// address; the header lines, typing notices and system notices never reach the page.
TEST(DevRoamingPageTest, ShowsWhoWroteWhatAndPicturesAndLeavesTheRestOut) {
  const std::vector<DevRoamingPage::Line> lines = {
      {"Alice", kNoon, "Content-Type:text/plain\r\n\r\nSee you <at> the library"},
      {"Bob", kNoon, "Content-Type:ctl/json\r\n\r\n{\"cmd\":\"TYPING\"}"},
      {"Bob", kNoon, "Content-Type:img/xml\r\n\r\n<img src=\"dentry://d 7\" mime=\"jpg\" width=\"4\"/>"},
      {"Group", kNoon, "Content-Type:ntf/json\r\n\r\n{\"cmd\":\"GRP_MB_ADDED\"}"},
      {"Bob", kNoon, "Content-Type:audio/xml\r\n\r\n<audio src=\"dentry://a\"/>"},
  };
  const auto page = DevRoamingPage::render(lines, "http://127.0.0.1:9/v0.1/download?dentryId=");
  EXPECT_NE(page.find("Alice"), std::string::npos);
  EXPECT_NE(page.find("See you &lt;at&gt; the library"), std::string::npos) << page;
  EXPECT_NE(page.find("<img src=\"http://127.0.0.1:9/v0.1/download?dentryId=d%207\""), std::string::npos)
      << page;
  EXPECT_NE(page.find("[语音]"), std::string::npos);
  for (const char* absent : {"Content-Type", "TYPING", "GRP_MB_ADDED", "Group", "dentry://"})
    EXPECT_EQ(page.find(absent), std::string::npos) << absent << "\n" << page;
  EXPECT_NE(page.find("background-color:#ffffff"), std::string::npos);
  // The writer, with the date and time beside him, heads each message, apart from its words.
  EXPECT_TRUE(std::regex_search(
      page, std::regex("<h4[^>]*>Alice 20[0-9]{2}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}</h4><p>See you")))
      << page;

  EXPECT_NE(DevRoamingPage::render({}, "x").find("没有聊天记录"), std::string::npos);
}

// Faces sent from the panel travel as their codes; the page names them as the chat's field does,
// in the page's language, and leaves a bracket that names no face as it was written.
TEST(DevRoamingPageTest, ASmileysCodeReadsAsItsNameInThePagesLanguage) {
  const std::vector<DevRoamingPage::Line> lines = {
      {"Alice", kNoon, "Content-Type:text/plain\r\n\r\n[sys:0][sys:1] ok [sys:999] [note] [a:b"},
  };
  const auto chinese = DevRoamingPage::render(lines, "x", "zh-Hans");
  EXPECT_NE(chinese.find("<p>[微笑][撇嘴] ok [sys:999] [note] [a:b</p>"), std::string::npos) << chinese;
  const auto english = DevRoamingPage::render(lines, "x", "en");
  EXPECT_NE(english.find("<p>[smile][pout] ok"), std::string::npos) << english;
}

}  // namespace
