/*
 * Checks how message times become text and how a list of messages becomes chat rows. The rows are
 * a variant of stamp, message and time line, which describe() flattens into short strings so that
 * a whole chat can be compared at once. Expected values hang on the fixture's fixed clock, so
 * changing that moment changes the results here.
 */
#include <variant>

#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/ui/shell/IMTimeText.h"
#include "im/ui/shell/ShellTestSupport.h"

namespace {

class TimeTextTest : public ShellTest {
 protected:
  // `low` fills the lower half of the time value, below the seconds. It lets two messages share a
  // second and still have an order.
  IMSMessage::Ptr message(plat::Date d, std::uint32_t low = 0) {
    auto m = std::make_shared<IMSTextMessage>();
    m->time = messageTime(d, low);
    return m;
  }
  // The rows as short texts: "T:<stamp>", "M<n>" (message by its position in `all`), "L:<key>".
  static std::vector<std::string> describe(const IMChatRows& rows, const std::vector<IMSMessage::Ptr>& all) {
    std::vector<std::string> out;
    for (const auto& row : rows) {
      if (const auto* text = std::get_if<std::string>(&row))
        out.push_back("T:" + *text);
      else if (const auto* m = std::get_if<IMSMessage::Ptr>(&row)) {
        // Messages are found by pointer and not by content, so one that is missing from `all`
        // leaves no entry in the result.
        for (std::size_t i = 0; i < all.size(); ++i)
          if (all[i] == *m) out.push_back("M" + std::to_string(i));
      } else {
        // The third kind of row is what remains here. A time line without a key is written as "?".
        out.push_back("L:" + std::get<std::shared_ptr<IMTimeLine>>(row)->key.value_or("?"));
      }
    }
    return out;
  }
};

TEST_F(TimeTextTest, ChatAndRecentTextsFollowTheDistanceFromNow) {
  struct Case {
    plat::Date when;
    const char* chat;
    const char* recent;
  };
  // Calendar days count, not hours: 23:59 on the 19th is just 10 hours and 1 minute before now,
  // yet it reads as yesterday. The recent text is the chat text without its clock part, except for
  // today, where the clock is all there is.
  const Case cases[] = {
      {date(2026, 12, 20, 9, 5), "09:05", "09:05"},
      {date(2026, 12, 19, 23, 59), "Y 23:59", "Y"},
      {date(2026, 12, 15, 8, 0), "Tue 08:00", "Tue"},
      // Within seven days but on today's weekday: the date, two blanks.
      {date(2026, 12, 13, 11, 0), "12-13  11:00", "12-13"},
      {date(2025, 3, 4, 5, 6), "2025-03-04  05:06", "2025-03-04"},
      // The future: one blank.
      {date(2026, 12, 25, 8, 0), "12-25 08:00", "12-25"},
      {date(2026, 12, 20, 11, 0), "11:00", "11:00"},
      {date(2027, 1, 2, 3, 4), "2027-01-02 03:04", "2027-01-02"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(chatTimeStamp(c.when), c.chat) << c.chat;
    EXPECT_EQ(recentTime(c.when), c.recent) << c.recent;
  }
}

TEST_F(TimeTextTest, StampsMarkTheFirstMessageAndGapsOverAMinute) {
  const auto a = message(date(2026, 12, 20, 10, 0, 0));
  const auto b = message(date(2026, 12, 20, 10, 1, 0));
  const auto c = message(date(2026, 12, 20, 10, 1, 1));
  // Newest first in, oldest first out; 60 s is no gap, 61 s is.
  EXPECT_EQ(describe(splitChatArray({c, b, a}), {a, b, c}),
            (std::vector<std::string>{"T:10:00", "M0", "M1", "M2"}));
  // Without b the gap is 61 s and c gets a stamp. Above, c was also 61 s after the last stamp but
  // 1 s after b, so the gap is measured from the message before and not from the stamp.
  EXPECT_EQ(describe(splitChatArray({c, a}), {a, b, c}),
            (std::vector<std::string>{"T:10:00", "M0", "T:10:01", "M2"}));
  // A message older than the one before it gets a stamp of its own.
  EXPECT_EQ(describe(splitChatArray({a, c}), {a, b, c}),
            (std::vector<std::string>{"T:10:01", "M2", "T:10:00", "M0"}));
  EXPECT_TRUE(splitChatArray({}).empty());
  EXPECT_TRUE(splitChatArrayWithNewTimeline({}).empty());
}

TEST_F(TimeTextTest, SortMessagesPutsTheNewestFirstByTheWholeTime) {
  const auto a = message(date(2026, 12, 20, 9, 0), 1);
  const auto b = message(date(2026, 12, 20, 9, 0), 2);
  const auto c = message(date(2026, 12, 19, 9, 0));
  // a and b share the same second and differ in the lower bits, 1 and 2. Comparing seconds alone
  // would leave their order open.
  std::vector<IMSMessage::Ptr> list{c, a, b};
  sortMessages(list);
  EXPECT_EQ(list, (std::vector<IMSMessage::Ptr>{b, a, c}));
}

TEST_F(TimeTextTest, TimeLineRowsFollowTheNewestMessageOfEachPeriod) {
  // Now is Sunday 20 December, week 3 of the month when weeks begin on Monday (1-6, 7-13, 14-20).
  const auto lastYear1 = message(date(2025, 6, 1, 8, 0));
  const auto lastYear2 = message(date(2025, 7, 1, 8, 0));
  const auto october = message(date(2026, 10, 5, 8, 0));
  const auto week1 = message(date(2026, 12, 2, 8, 0));
  const auto week2 = message(date(2026, 12, 8, 8, 0));
  const auto thisWeek = message(date(2026, 12, 14, 8, 0));
  const std::vector<IMSMessage::Ptr> all{lastYear1, lastYear2, october, week1, week2, thisWeek};
  const IMChatRows rows =
      splitChatArrayWithNewTimeline({thisWeek, week2, week1, october, lastYear2, lastYear1});
  // A time line follows the last message of its period: 2 December lies in week 1 and now is week
  // 3, hence week_2. The current week closes without a line.
  EXPECT_EQ(describe(rows, all),
            (std::vector<std::string>{"T:2025-06-01  08:00", "M0", "T:2025-07-01  08:00", "M1", "L:year_1",
                                      "T:10-05  08:00", "M2", "L:month_2", "T:12-02  08:00", "M3", "L:week_2",
                                      "T:12-08  08:00", "M4", "L:week_1", "T:Mon 08:00", "M5"}));
  // Index 4 is the first time line, after two pairs of stamp and message.
  const auto& line = std::get<std::shared_ptr<IMTimeLine>>(rows[4]);
  EXPECT_EQ(line->content, "1 years ago");
  EXPECT_EQ(line->description(), "content:1 years ago key:year_1");
  // For a unit it has no text for, the factory still returns an object, but with content and key
  // unset, so callers must check both.
  const auto unknown = IMTimeLine::timeLineWith(3, 16);
  EXPECT_FALSE(unknown->content);
  EXPECT_FALSE(unknown->key);
}

TEST_F(TimeTextTest, PrependingAPageDropsOnlyRepeatedTimeLineKeys) {
  const auto older = message(date(2026, 11, 1, 8, 0));
  const auto old = message(date(2026, 11, 2, 8, 0));
  const auto current = message(date(2026, 11, 2, 8, 0, 30));
  IMChatRows list{std::string("stamp"), current, IMTimeLine::timeLineWith(1, IMTimeLine::kUnitMonth)};
  const IMChatRows earlier{std::string("earlier stamp"), older,
                           IMTimeLine::timeLineWith(1, IMTimeLine::kUnitMonth), old,
                           IMTimeLine::timeLineWith(2, IMTimeLine::kUnitMonth)};
  // The list is changed in place and returned by reference. month_1 is in both, so the earlier
  // page's copy goes and the one already in the list stays, while month_2 is new and is kept.
  // "stamp" remains although its message now follows another by 30 s: stamps are not worked out
  // again.
  IMChatRows& answer = reduceRepeatTimeLine(list, earlier);
  EXPECT_EQ(&answer, &list);
  EXPECT_EQ(
      describe(list, {older, old, current}),
      (std::vector<std::string>{"T:earlier stamp", "M0", "M1", "L:month_2", "T:stamp", "M2", "L:month_1"}));
}

}  // namespace
