/*
 * Checks the shared keyword table: which words link to a component's page, and which effect entry
 * of msg_check.plist applies to a text at the current time. Tests write the property list with
 * entry() and writeEffects() and ask through match(), while the manual clock decides which entries
 * are in force. The table reads its file once, so the file has to be written before the first
 * lookup or preload.
 */
#include <atomic>
#include <thread>

#include "ChatTestSupport.h"

namespace {

class KeywordTableTest : public ChatTest {
 protected:
  void writeEffects(const std::string& entries) {
    write("zad.av.uvariz.ed_skin.bundle/msg_check.plist",
          R"(<?xml version="1.0"?><plist version="1.0"><array>)" + entries + "</array></plist>");
  }
  // An empty begin or end leaves the key out altogether, which makes that side open; it does not
  // write an empty date.
  static std::string entry(const std::string& name, const std::string& begin, const std::string& end,
                           const std::string& keyword) {
    std::string dates;
    if (!begin.empty()) dates += "<key>begin</key><string>" + begin + "</string>";
    if (!end.empty()) dates += "<key>end</key><string>" + end + "</string>";
    return "<dict><key>name</key><string>" + name + "</string>" + dates +
           "<key>keywords</key><array><string>" + keyword + "</string></array></dict>";
  }
  // No effect comes back as an empty string, so the expectations can compare names alone.
  static std::string match(const std::string& text) {
    const auto found = IMSKeywordDetectionDataSource::sharedDataSource()->isEffective(text);
    return found ? (*found)["name"].stringValue() : "";
  }
};

TEST_F(KeywordTableTest, KeywordsExistOnlyWithTheirComponentAndMatchExactly) {
  start();
  auto table = IMSKeywordDetectionDataSource::sharedDataSource();
  EXPECT_TRUE(table->keywords().empty());
  EXPECT_FALSE(table->isKeyword("请假"));
  EXPECT_FALSE(table->getKeyWordLinkURL("请假"));

  KQPWendel::resetInstance();
  // The table made before the component was configured has no keywords, so it is dropped and
  // fetched again after the second start.
  IMSKeywordDetectionDataSource::resetSharedDataSource();
  startWith(R"({"namespace": "com.jw.erp", "name": "atnd"})", "TestEventListener");
  table = IMSKeywordDetectionDataSource::sharedDataSource();
  EXPECT_EQ(table->keywords().size(), 4u);
  EXPECT_TRUE(table->isKeyword("请假"));
  EXPECT_EQ(table->getKeyWordLinkURL("请假"), "cmp://com.jw.erp.atnd/atndForm?type=59");
  EXPECT_FALSE(table->isKeyword("请假 "));
  EXPECT_FALSE(table->isKeyword("无聊"));  // the activity component is absent
}

TEST_F(KeywordTableTest, LastEntryInForceWithTheKeywordAnywhereWins) {
  start();
  // The clock stands at 2026-12-20 10:00 device time.
  writeEffects(entry("past", "2026-12-07", "2026-12-14", "snow") +
               entry("now", "2026-12-14", "2026-12-21", "Xmas") + entry("always", "", "", "merry") +
               entry("open end", "2026-12-01", "", "MERRY") + entry("bad dates", "soon", "later", "bells") +
               entry("future", "2026-12-21", "2026-12-30", "bells"));
  EXPECT_EQ(match("snowing"), "");
  EXPECT_EQ(match("happy XMAS!"), "now");
  EXPECT_EQ(match("Merry Xmas"), "open end");  // all three match; the last one counts
  // Dates that cannot be read do not put an entry out of force. The later "future" entry has the
  // same keyword but begins on the 21st, so it does not win yet.
  EXPECT_EQ(match("jingle bells"), "bad dates");
  EXPECT_EQ(match("rain"), "");

  // The entry ends at the start of its end day.
  time.clock().setWallTime(at(2026, 12, 20, 23, 59, 59));
  EXPECT_EQ(match("xmas"), "now");
  time.clock().setWallTime(at(2026, 12, 21, 0, 0));
  EXPECT_EQ(match("xmas"), "");
  EXPECT_EQ(match("bells"), "future");
}

TEST_F(KeywordTableTest, MissingFileGivesNoEffect) {
  start();
  EXPECT_FALSE(IMSKeywordDetectionDataSource::sharedDataSource()->isEffective("merry xmas"));
}

TEST_F(KeywordTableTest, ConcurrentLookupsAgree) {
  start();
  // The expired entry comes last on purpose: a lookup that skipped the date check would answer
  // "past".
  writeEffects(entry("now", "2026-12-14", "2026-12-21", "xmas") +
               entry("past", "2026-11-01", "2026-11-02", "xmas"));
  const auto table = IMSKeywordDetectionDataSource::sharedDataSource();
  std::atomic<int> wrong = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 200; ++i) {
        const auto found = table->isEffective("XMAS");
        if (!found || (*found)["name"].stringValue() != "now") ++wrong;
      }
    });
  for (auto& thread : threads)
    thread.join();
  // Four threads make 200 lookups each; a miss or a wrong name among the 800 raises the count,
  // which is read after all have joined.
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace

namespace {

// The order matters: the file is written before the preload and removed before the first match. A
// table built only at that match would find no file and give an empty name.
TEST_F(KeywordTableTest, TheComponentBuildsTheTableAheadOfTheFirstChat) {
  start();
  MessageViewController::registerScreens();
  writeEffects(entry("now", "", "", "xmas"));
  IMScreens::shared().preloadKeywordDetection();
  // Read once: later changes to the file do not reach the built table.
  std::filesystem::remove(resources + "/zad.av.uvariz.ed_skin.bundle/msg_check.plist");
  EXPECT_EQ(match("xmas"), "now");
}

}  // namespace
