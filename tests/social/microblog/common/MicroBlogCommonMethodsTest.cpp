/*
 * Pins down how post text, post times, counts and errors turn into what a reader sees. Parsed
 * elements are flattened by describe into short strings, so a whole parse is compared as one list
 * and the order of its elements counts. The suites are aliases of one shared fixture, and a test
 * sets the font step, clock or language before the call whose result is expected to follow from
 * it. Errors are built locally and judged by the text handed back; a toast is looked for only
 * where a view is passed in.
 */
#include "platform/base/Text.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/ProgressHUD.h"
#include "rest/VXRExtraErrorInfo.h"
#include "social/microblog/common/MicroBlogCommonMethods.h"
#include "social/microblog/common/MicroblogCommonFixture.h"
#include "social/microblog/common/UIMicroblogInfo.h"
#include "uikit/QYVToastHud.h"
#include "uikit/richtext/QYVElement.h"

namespace {

using plat::Value;
using Methods = MicroBlogCommonMethods;

// Puts the server's code and message in a shared VXRExtraErrorInfo under the user-info key, while
// the domain and the 400 stay fixed. Two errors made here therefore differ only in code and
// message, and a differing result must come from those.
plat::Error serverError(const std::string& code, const std::string& message = "server says") {
  auto info = std::make_shared<VXRExtraErrorInfo>();
  info->code = code;
  info->message = message;
  return plat::Error("com.jw.vqj.oqx.error.url.domain", 400,
                     Value::dictionary({{VXRURLStatusCodeNo2xxErrorKey, Value(info)}}));
}

// One line per element: "text:..", "face:<key>/<side>", "topic:<text>/<guid>/<type>",
// "at:<uid>/<name>", "link:<shown>/<address>".
std::vector<std::string> describe(const std::optional<Methods::Elements>& elements) {
  // A missing result gets its own marker, so it can't be mistaken for a parse that returned an
  // empty list.
  if (!elements) return {"<none>"};
  std::vector<std::string> out;
  for (const auto& element : *elements) {
    // Whatever none of the four casts accepts is reported as text, so an element of an unexpected
    // type shows up in the comparison instead of being dropped.
    if (auto topic = std::dynamic_pointer_cast<QYVTopicElement>(element))
      out.push_back("topic:" + topic->text() + "/" + topic->GUID + "/" + topic->linkString);
    else if (auto at = std::dynamic_pointer_cast<QYVAtFriendElement>(element))
      out.push_back("at:" + at->friendId + "/" + at->text());
    else if (auto link = std::dynamic_pointer_cast<QYVLinkElement>(element))
      out.push_back("link:" + link->text() + "/" + link->linkText);
    else if (auto face = std::dynamic_pointer_cast<QYVFaceElement>(element))
      out.push_back("face:" + face->key + "/" + std::to_string(static_cast<int>(face->entitySize.width)));
    else
      out.push_back("text:" + element->text());
  }
  return out;
}

using Lines = std::vector<std::string>;
using MicroblogParserTest = MicroblogCommonTest;

TEST_F(MicroblogParserTest, EachTokenKindBecomesItsElement) {
  // Fixed before parsing, so the face side of 23 in the table doesn't depend on a step left over
  // from elsewhere.
  setFONT_LEVEL_INDEX(3);
  // The longest name that still makes a topic: 42 letters between the marks give a topic element,
  // and the row with one more "a", 43 in all, stays plain text.
  const std::string name42(42, 'a');
  const struct {
    std::string text;
    Lines elements;
  } cases[] = {
      {"[微笑]", {"face:smile.png/23"}},
      {"[sys:1]", {"face:smile.png/23"}},  // the stored code is shown by its tip
      {"a[不是]b", {"text:a[不是]b"}},
      {"#" + name42 + "#", {"topic:#" + name42 + "#/s9/2"}},
      {"#" + name42 + "a#", {"text:#" + name42 + "a#"}},
      {"#a.b#", {"text:#a.b#"}},
      {"#one##two#", {"topic:#one#/s9/2", "topic:#two#/s9/2"}},
      {"#one# between that is long #two#",
       {"topic:#one#/s9/2", "text: between that is long ", "topic:#two#/s9/2"}},
      {"hi <M 123>@Li</M>!", {"text:hi ", "at:123/@Li", "text:!"}},
      {"<M>@Li5</M>", {"at:/@Li5"}},  // the name's digits are no uid
      {"<M 0>@Li5</M>", {"at:/@Li5"}},
      {"go HTTP://Example.COM/Path now", {"text:go ", "link:网页链接/HTTP://Example.COM/Path", "text: now"}},
      {"[大哭]#t# <M 9>@B</M> https://a.cn/x",
       {"face:cry.png/23", "topic:#t#/s9/2", "text: ", "at:9/@B", "text: ", "link:网页链接/https://a.cn/x"}},
      {"", {"<none>"}},
  };
  // The last two arguments are the scope type and scope id. They come back swapped in the
  // described line: "2" and "s9" for "#t#" give "topic:#t#/s9/2", id first.
  for (const auto& c : cases)
    EXPECT_EQ(describe(Methods::parseWeiboTopicMessage(c.text, false, "2", "s9")), c.elements) << c.text;

  // Without a scope the topic carries "0" twice.
  EXPECT_EQ(describe(Methods::parseWeiboTopicMessage("#t#", false, "", "")), Lines{"topic:#t#/0/0"});
  // The long-article tail comes last, but an empty text stays empty.
  EXPECT_EQ(describe(Methods::parseWeiboTopicMessage("abc", true, "", "")), (Lines{"text:abc", "text:全文"}));
  EXPECT_EQ(describe(Methods::parseWeiboTopicMessage("", true, "", "")), Lines{"<none>"});
}

TEST_F(MicroblogParserTest, ElementsCarryTheMicroblogColourFontAndSpacing) {
  const auto elements = Methods::parseWeiboTopicMessage("<M 5>@Ann</M>#t#", false, "", "");
  ASSERT_TRUE(elements);
  ASSERT_EQ(elements->size(), 2u);
  // The range must cover the whole shown text in UTF-16 units, not bytes: 4 for "@Ann" and 3 for
  // "#t#". With characters outside ASCII a byte count would run past the end.
  for (const auto& element : *elements) {
    ASSERT_TRUE(element->subElementAttributes);
    ASSERT_EQ(element->subElementAttributes->size(), 1u);
    const auto& attribute = *element->subElementAttributes->front();
    EXPECT_EQ(attribute.textColor, MicroBlogComponentHelper::colorWithKey("color_3"));
    EXPECT_EQ(attribute.maximunLineSpacing, 6);
    EXPECT_EQ(attribute.minimunLineSpacing, 6);
    EXPECT_EQ(attribute.range.length, plat::text::utf16Length(element->text()));
  }
  // Index 0 is the mention and index 1 the topic, in the order they stand in the text.
  EXPECT_EQ((*elements)[0]->subElementAttributes->front()->font,
            MicroBlogComponentHelper::fontWithKey("character_13"));
  EXPECT_FALSE((*elements)[1]->subElementAttributes->front()->font) << "topics keep the document's font";
}

TEST_F(MicroblogParserTest, AListPostParsesItsContentAndASharePostItsOwnWords) {
  UIMicroblogInfo post;
  post.microblog.content = "#t#";
  post.microblog.scopeType = "2";
  post.microblog.scopeID = "c1";
  post.microblog.isTruncated = true;
  post.shareInputContent = "look";
  // With the default type the content is parsed with the post's own scope, so "c1" and "2" reach
  // the topic. Type 1 switches to shareInputContent. isTruncated stays set for both, hence the
  // tail in both results.
  EXPECT_EQ(describe(Methods::turnWeiboListContentToRichText(post)), (Lines{"topic:#t#/c1/2", "text:全文"}));
  post.microblogType = 1;
  EXPECT_EQ(describe(Methods::turnWeiboListContentToRichText(post)), (Lines{"text:look", "text:全文"}));
}

using MicroblogTimeTextTest = MicroblogCommonTest;

// The first rule that fits decides, so the rows sit close to the borders: a post 20 s ahead is
// "now", one 31 s ahead is a full date. Across midnight the calendar counts too. From 23:50 to
// 0:20 is "30 m" when the month changes but "Y 23:50" inside a month, and by 1:10, 80 minutes
// later, the first also reads "Y 23:50".
TEST_F(MicroblogTimeTextTest, RelativeTimesFollowTheirRulesInOrder) {
  const struct {
    int now[5];
    std::string post;
    std::string expected;
  } cases[] = {
      {{2026, 5, 10, 12, 0}, iso(2026, 5, 10, 12, 0, 20), "now"},               // 20 s ahead: rule 7
      {{2026, 5, 10, 12, 0}, iso(2026, 5, 10, 12, 0, 31), "2026-05-10 12:00"},  // 31 s ahead: rule 1
      {{2026, 1, 2, 12, 0}, iso(2025, 12, 31, 9, 5), "2025-12-31 09:05"},       // rule 2
      {{2026, 5, 10, 12, 0}, iso(2026, 4, 2, 9, 5), "04-02 09:05"},             // rule 3, months
      {{2026, 5, 10, 12, 0}, iso(2026, 5, 8, 13, 5), "05-08 13:05"},  // rule 3, two days on the calendar
      {{2026, 5, 10, 12, 0}, iso(2026, 5, 9, 13, 5), "Y 13:05"},      // rule 4
      {{2026, 5, 1, 12, 0}, iso(2026, 4, 30, 9, 5), "04-30 09:05"},   // rule 4 across a month
      {{2026, 5, 10, 12, 0}, iso(2026, 5, 10, 9, 5), "T 09:05"},      // rule 5
      {{2026, 5, 10, 12, 0}, iso(2026, 5, 10, 11, 15), "45 m"},       // rule 6
      {{2026, 5, 10, 12, 0}, iso(2026, 5, 10, 11, 59, 30), "now"},    // rule 7
      // The month ends.
      {{2026, 6, 1, 0, 20}, iso(2026, 5, 31, 23, 50), "30 m"},
      {{2026, 6, 1, 1, 10}, iso(2026, 5, 31, 23, 50), "Y 23:50"},
      {{2026, 5, 31, 0, 20}, iso(2026, 5, 30, 23, 50), "Y 23:50"},
  };
  for (const auto& c : cases) {
    // The conversion takes only the post's time and measures it against the current clock, so the
    // clock is set anew for each row.
    setNow(c.now[0], c.now[1], c.now[2], c.now[3], c.now[4]);
    EXPECT_EQ(Methods::convertToTimeStringFromTimeInterval(c.post), c.expected) << c.post;
  }
  // A missing time and one that can't be parsed both give an empty string, not an error.
  EXPECT_EQ(Methods::convertToTimeStringFromTimeInterval(std::nullopt), "");
  EXPECT_EQ(Methods::convertToTimeStringFromTimeInterval("yesterday"), "");
}

// Digits are cut, not rounded: 19,990 / 10,000 is 1.999 and shows as 1.9. A zero after the point
// is dropped, so 10,999 gives "1万" rather than "1.0万".
TEST_F(MicroblogTimeTextTest, CountsAreCutAtTheirUnits) {
  const std::pair<std::uint64_t, const char*> chinese[] = {
      {0, "0"},
      {9'999, "9999"},
      {10'000, "1万"},
      {10'999, "1万"},
      {11'000, "1.1万"},
      {19'990, "1.9万"},
      {20'000, "2万"},
      {99'999'999, "9999.9万"},
      {100'000'000, "1亿"},
      {109'999'999, "1亿"},
      {110'000'000, "1.1亿"},
      {300'000'000, "3亿"},
      {250'000'000, "2.5亿"},
  };
  for (const auto& [count, text] : chinese)
    EXPECT_EQ(Methods::countConversion(count), text) << count;

  setLanguage("en");
  // English shows whole units without a decimal: 10,500 is "10k", and 99,999,999 is still "99999k"
  // because the next unit starts at 100,000,000.
  const std::pair<std::uint64_t, const char*> english[] = {
      {9'999, "9999"}, {10'000, "10k"}, {10'500, "10k"}, {99'999'999, "99999k"}, {250'000'000, "2b"}};
  for (const auto& [count, text] : english)
    EXPECT_EQ(Methods::countConversion(count), text) << count;

  setLanguage("en-US");  // a regional English takes the other branch
  EXPECT_EQ(Methods::countConversion(10'500), "1万");
  EXPECT_EQ(Methods::getPreferredLanguage(), "en-US");
}

using MicroblogErrorHintTest = MicroblogCommonTest;

TEST_F(MicroblogErrorHintTest, ShowMicroblogErrorFollowsItsOwnRules) {
  EXPECT_EQ(Methods::showMicroblogError(plat::Error("NSURLErrorDomain", -1005), nullptr), "network error");
  EXPECT_EQ(Methods::showMicroblogError(serverError("MBLOG/OUT_OF_SERVICE", "busy"), nullptr), "busy");
  // Unlike parseError, the personal-page code is not the server's own message.
  EXPECT_EQ(Methods::showMicroblogError(serverError("MYPAGE/OUT_OF_SERVICE", "busy"), nullptr),
            "unknown(MYPAGE/OUT_OF_SERVICE)");
  EXPECT_EQ(Methods::showMicroblogError(serverError("MBLOG/MICROBLOG_NOT_FOUND"), nullptr), "post gone");
  // The system's description is returned as it stands here, whereas parseError replaces this same
  // text with "request failed".
  EXPECT_EQ(Methods::showMicroblogError(
                plat::Error("d", 1, Value::dictionary({{"NSLocalizedDescription", "请求失败"}})), nullptr),
            "请求失败");
  // A blank message is no use to a reader, so even a code whose own message is normally shown
  // falls back to the network text.
  EXPECT_EQ(Methods::showMicroblogError(serverError("CS/OUT_OF_SERVICE", " "), nullptr), "network error");

  // Only with a view is a toast shown.
  auto view = std::make_shared<plat::View>();
  // Checked before the call as well, so the single toast found afterwards must come from it.
  EXPECT_TRUE(plat::ProgressHUD::allHUDsForView(view).empty());
  Methods::showMicroblogError(serverError("MBLOG/MICROBLOG_NOT_FOUND"), view);
  const auto huds = plat::ProgressHUD::allHUDsForView(view);
  ASSERT_EQ(huds.size(), 1u);
  EXPECT_EQ(huds[0]->detailsLabelText(), "post gone");
}

// The code with "_X" appended shows that codes are compared whole, not by their beginning. An
// error that carries no server code says nothing about the post, so the post counts as existing.
TEST_F(MicroblogErrorHintTest, OnlyTheFourGoneCodesSayAPostIsGone) {
  for (const char* code : {"MBLOG/MICROBLOG_NOT_FOUND", "MBLOG/USER_DEL_MICROBLOG",
                           "MBLOG/MICROBLOG_STATUS_NOT_NORMAL", "MBLOG/MICROBLOG_NOT_EXIST"})
    EXPECT_FALSE(Methods::microblogExistsWithError(serverError(code))) << code;
  for (const char* code : {"MBLOG/OUT_OF_SERVICE", "FORUM/POST_NOT_FOUND", "MBLOG/MICROBLOG_NOT_FOUND_X"})
    EXPECT_TRUE(Methods::microblogExistsWithError(serverError(code))) << code;
  EXPECT_TRUE(Methods::microblogExistsWithError(plat::Error("NSURLErrorDomain", -1009)));
}

TEST_F(MicroblogErrorHintTest, TheIMComponentIsPresentOnlyWhenRegistered) {
  EXPECT_FALSE(Methods::isIMSComponentIn());
  // Compared with the live reachability state instead of a fixed value, since the machine running
  // the test may be online or offline.
  EXPECT_TRUE(Methods::isNetworkAvaible(false) == plat::Reachability::shared()->isReachable());
}

}  // namespace
