// The forum's helpers as the screens use them: error texts and the gone tests, forbidden
// operations, relative times and count texts, the width cut, the rich-text parser, the smiley
// backspace, and the placeholders of web addresses.

#include <gtest/gtest.h>

#include "ForumTextFixture.h"
#include "net/ZXUHTTPRequestHandlePool.h"
#include "platform/ui/TextView.h"
#include "rest/VXRExtraErrorInfo.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumLogic.h"
#include "social/forum/common/ForumPostProgress.h"
#include "support/LogCapture.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCDelegateObject.h"

namespace {

using plat::Value;

// Makes an error shaped like a refused request: the status is the error's own code, while the
// server's code and message travel in the user info. Tests can therefore vary the two codes
// independently.
plat::Error serverError(const std::string& code, const std::string& message = "server says",
                        long long status = 400) {
  auto info = std::make_shared<VXRExtraErrorInfo>();
  info->code = code;
  info->message = message;
  return plat::Error("com.jw.vqj.oqx.error.url.domain", status,
                     Value::dictionary({{VXRURLStatusCodeNo2xxErrorKey, Value(info)}}));
}

// What the parser gave, one line per element: "text:..", "face:<key>", "at:<uid>/<name>",
// "link:<shown>/<address>".
std::vector<std::string> describe(const std::optional<ForumPostProgress::Elements>& elements) {
  std::vector<std::string> out;
  // Keeps "no result" apart from an empty list, which would give no lines at all.
  if (!elements) return {"<none>"};
  for (const auto& element : *elements) {
    // The specific kinds are tried first and the rest is written as text, so an element of a kind
    // not listed here shows up as "text:".
    if (auto at = std::dynamic_pointer_cast<QYVAtFriendElement>(element))
      out.push_back("at:" + at->friendId + "/" + at->friendName);
    else if (auto link = std::dynamic_pointer_cast<QYVLinkElement>(element))
      out.push_back("link:" + link->text() + "/" + link->linkText);
    else if (auto face = std::dynamic_pointer_cast<QYVFaceElement>(element))
      out.push_back("face:" + face->key);
    else
      out.push_back("text:" + element->text());
  }
  return out;
}

using ForumErrorTextTest = ForumTextTest;

// The cases run in order of precedence: connection codes, codes that show the server's message,
// codes with a text of their own, then the rest. The blank message expects a bare key because the
// fixture bundle has no text under it.
TEST_F(ForumErrorTextTest, ParseErrorFollowsItsTable) {
  for (long long code : {-1009, -1005, -1004, -1003}) {
    // The error also carries a server code that has its own text, "post gone". Getting "no
    // network" shows that the connection code wins.
    plat::Error error = serverError("FORUM/POST_NOT_FOUND");
    error.code = code;
    EXPECT_EQ(ForumComponentHelper::parseError(error), "no network") << code;
  }
  for (const char* code :
       {"FORUM/OUT_OF_SERVICE", "INTERACTION/OUT_OF_SERVICE", "WAF/OUT_OF_SERVICE", "CS/OUT_OF_SERVICE"})
    EXPECT_EQ(ForumComponentHelper::parseError(serverError(code, "closed tonight")), "closed tonight")
        << code;
  // The server's code is itself the key of the text. When the bundle has none, as for "FORUM/XYZ",
  // the code is filled into the unknown-error text.
  EXPECT_EQ(ForumComponentHelper::parseError(serverError("FORUM/POST_NOT_FOUND")), "post gone");
  EXPECT_EQ(ForumComponentHelper::parseError(serverError("FORUM/XYZ")), "unknown(FORUM/XYZ)");
  // A blank answer never reaches the user as a blank.
  EXPECT_EQ(ForumComponentHelper::parseError(serverError("FORUM/OUT_OF_SERVICE", "")),
            "MicroBlogEditComponent.networkError");
  // An error without server information falls back to its own description.
  EXPECT_EQ(ForumComponentHelper::parseError(plat::Error::withDescription("any", 7, "boom")), "boom");
}

TEST_F(ForumErrorTextTest, GoneTestsReadTheServerCodeOnly) {
  struct Case {
    const char* code;
    bool postExists;
    bool threadExists;
  };
  // The invalid-argument code counts as a missing thread but not as a missing post; an unlisted
  // code leaves both standing.
  for (const Case& c : {Case{"FORUM/POST_NOT_FOUND", false, true}, Case{"FORUM/POST_DEL", false, true},
                        Case{"FORUM/THREAD_NOT_FOUND", true, false}, Case{"FORUM/THREAD_DEL", true, false},
                        Case{"FORUM/INVALID_ARGUMENT", true, false}, Case{"FORUM/OTHER", true, true}}) {
    // Both tests read the same error, so each row also checks that a code meant for one does not
    // trip the other.
    EXPECT_EQ(ForumPostProgress::postExistsWithError(serverError(c.code)), c.postExists) << c.code;
    EXPECT_EQ(ForumPostProgress::threadExistsWithError(serverError(c.code)), c.threadExists) << c.code;
  }
  // A network failure does not mean the post is gone.
  const auto offline = plat::Error::withDescription("NSURLErrorDomain", -1009, "offline");
  EXPECT_TRUE(ForumPostProgress::postExistsWithError(offline));
  EXPECT_TRUE(ForumPostProgress::threadExistsWithError(offline));
}

TEST(ForumForbiddenOperations, EntriesMatchByTheirFirstTwoParts) {
  using H = ForumComponentHelper;
  EXPECT_FALSE(H::isPostAddForbid({}));
  // Blank entries are passed over and do not end the search. A third part, here "x", does not
  // matter.
  EXPECT_TRUE(H::isPostAddForbid({"", "  ", "post_add_x"}));
  // None of these match: no separator, one part only, the parts reversed, and another operation on
  // the same object.
  EXPECT_FALSE(H::isPostAddForbid({"postadd", "post", "add_post", "post_del"}));
  EXPECT_TRUE(H::isPostDeleteForbid({"post_del"}));
  EXPECT_TRUE(H::isThreadAddForbid({"thread_add"}));
  EXPECT_TRUE(H::isThreadDeleteForbid({"x", "thread_del"}));
  EXPECT_TRUE(H::isCommentAddForbid({"comment_add"}));
  EXPECT_TRUE(H::isCommentDeleteForbid({"comment_del"}));
  // One entry shares the first part with "comment_del" and the other shares the second. Both parts
  // must match within a single entry.
  EXPECT_FALSE(H::isCommentDeleteForbid({"comment_add", "thread_del"}));
}

using ForumTimeTextTest = ForumTextTest;

TEST_F(ForumTimeTextTest, RelativeTimesFollowTheCalendar) {
  setNow(2026, 3, 10, 14, 30);
  const auto text = [](const std::string& at) {
    return ForumPostProgress::convertToTimeStringFromTimeInterval(at);
  };
  // A missing time gives one space, not an empty text.
  EXPECT_EQ(ForumPostProgress::convertToTimeStringFromTimeInterval(std::nullopt), " ");
  // A time slightly ahead of the clock still reads as now. At two minutes ahead it is no longer
  // treated as recent, and the full date appears although the day is today.
  EXPECT_EQ(text(iso(2026, 3, 10, 14, 30, 10)), "now");     // 10 s ahead
  EXPECT_EQ(text(iso(2026, 3, 10, 14, 32)), "2026-03-10");  // 2 min ahead
  EXPECT_EQ(text(iso(2026, 3, 10, 14, 29, 30)), "now");
  EXPECT_EQ(text(iso(2026, 3, 10, 14, 25)), "5 m");
  EXPECT_EQ(text(iso(2026, 3, 10, 11, 30)), "3 h");
  // 23 hours back is still hours, though the calendar day differs.
  EXPECT_EQ(text(iso(2026, 3, 9, 15, 30)), "23 h");
  // 25 hours back: yesterday, with the 12-hour time.
  EXPECT_EQ(text(iso(2026, 3, 9, 13, 30)), "Y 01:30");
  // Older than the day before yesterday but in the same year: month and day only. The year appears
  // once it differs from the current one, as in the last case of this group.
  EXPECT_EQ(text(iso(2026, 3, 7, 9, 0)), "03-07");
  EXPECT_EQ(text(iso(2026, 1, 10, 9, 0)), "01-10");
  EXPECT_EQ(text(iso(2025, 12, 31, 23, 0)), "2025-12-31");
  // One day and some hours back across two calendar days: the day before yesterday.
  setNow(2026, 3, 10, 0, 30);
  // This is 25.5 hours back, about as long as the "Y 01:30" case, yet the text differs because two
  // midnights lie between. 23:00 reads as 11:00 on the 12-hour clock.
  EXPECT_EQ(text(iso(2026, 3, 8, 23, 0)), "B 11:00");
}

// Fractions are cut, not rounded: 12999 is 1.2999万 and shows 1.2万. A tenth that comes out as zero
// is dropped, so 10500 shows 1万 and 109999999 shows 1亿. Zero gives an empty text, and numbers
// below 10000 appear as they are.
TEST_F(ForumTimeTextTest, CountsInChineseAndOtherLanguages) {
  const std::vector<std::pair<std::uint64_t, std::string>> chinese = {
      {0, ""},        {9999, "9999"},         {10500, "1万"},     {11000, "1.1万"},     {12999, "1.2万"},
      {20000, "2万"}, {99999999, "9999.9万"}, {109999999, "1亿"}, {110000000, "1.1亿"}, {300000000, "3亿"}};
  for (const auto& [count, expected] : chinese)
    EXPECT_EQ(ForumPostProgress::countConversion(count), expected) << count;
  // The language is read at each call, so the switch takes effect without any reset. Here 12345 is
  // cut to 12k, with no fraction.
  setLanguage("en");
  const std::vector<std::pair<std::uint64_t, std::string>> other = {
      {0, ""}, {9999, "9999"}, {12345, "12k"}, {150000000, "1b"}};
  for (const auto& [count, expected] : other)
    EXPECT_EQ(ForumPostProgress::countConversion(count), expected) << count;
}

// A Chinese character counts two and a Latin letter one. Characters are added until the width
// reaches the limit, and the one that crosses it is kept: with limit 3, "ab" makes 2 and "中"
// brings it to 4. The first character therefore stays even at limit 0.
TEST(ForumTextCut, CutsByComposedCharactersAndWidth) {
  EXPECT_EQ(ForumPostProgress::cutOutContent("ab中文", 4), "ab中");
  EXPECT_EQ(ForumPostProgress::cutOutContent("ab中文", 3), "ab中");
  EXPECT_EQ(ForumPostProgress::cutOutContent("abc", 0), "a");
  EXPECT_EQ(ForumPostProgress::cutOutContent("", 3), "");
  // A letter with its combining mark, and an emoji of two units, stay whole.
  EXPECT_EQ(ForumPostProgress::cutOutContent("e\xCC\x81xyz", 2), "e\xCC\x81x");
  // The emoji is wider than the limit of 1 but is kept whole, and the letters after it are
  // dropped.
  EXPECT_EQ(ForumPostProgress::cutOutContent("\xF0\x9F\x98\x80zz", 1), "\xF0\x9F\x98\x80");
}

using ForumParserTest = ForumTextTest;

TEST_F(ForumParserTest, SmileysMentionsAndLinksBecomeTheirElements) {
  // An empty comment gives no list, so callers must test the result before they walk it.
  EXPECT_EQ(describe(ForumPostProgress::parsePostComment("")), std::vector<std::string>{"<none>"});
  EXPECT_EQ(describe(ForumPostProgress::parsePostComment("[微笑]abc[微笑]")),
            (std::vector<std::string>{"face:QYVSmileyBundle.bundle/smile.png", "text:abc",
                                      "face:QYVSmileyBundle.bundle/smile.png"}));
  // The stored token form reads the same.
  EXPECT_EQ(describe(ForumPostProgress::parsePostComment("[sys:1][大哭]")),
            (std::vector<std::string>{"face:QYVSmileyBundle.bundle/smile.png",
                                      "face:QYVSmileyBundle.bundle/cry.png"}));
  // A bracketed word outside the smiley catalogue stays in the text and does not split it into
  // several elements.
  EXPECT_EQ(describe(ForumPostProgress::parsePostComment("a [unknown] b")),
            std::vector<std::string>{"text:a [unknown] b"});
  // The scheme is recognised in capitals too. The link shows the bundle's tip but keeps the
  // address exactly as typed, and the spaces around the mention and the link stay in the
  // neighbouring texts.
  EXPECT_EQ(
      describe(ForumPostProgress::parsePostComment("hi <M 1002>@Ann</M> see HTTP://Example.COM/A?b=C end")),
      (std::vector<std::string>{"text:hi ", "at:1002/@Ann", "text: see ",
                                "link:网页链接/HTTP://Example.COM/A?b=C", "text: end"}));
  const auto elements = ForumPostProgress::parsePostComment("<M 7>x</M>");
  // Stops here if the list is missing or has another size, since the next lines read element 0.
  ASSERT_TRUE(elements && elements->size() == 1);
  ASSERT_TRUE(elements->at(0)->attribute);
  EXPECT_EQ(elements->at(0)->attribute->maximunLineSpacing, 6);
}

TEST_F(ForumParserTest, BackspaceOverASmileyRemovesTheWholeCode) {
  plat::TextView view;
  // The user deleted the "]" of a known code: the whole code goes, the caret where "[" stood.
  view.setText("ab[微笑");
  // The view already holds the text after the ordinary deletion, with the caret at its end: "a",
  // "b", "[" and two characters make 5. The call's last argument is the text as it was before.
  view.setSelectedRange({5, 0});
  ForumPostProgress::processDeleteSmilelyToTextView(view, "ab[微笑]");
  EXPECT_EQ(view.text(), "ab");
  EXPECT_EQ(view.selectedRange(), (plat::Range{2, 0}));
  // An unknown word keeps the ordinary one-character deletion.
  view.setText("ab[word");
  view.setSelectedRange({7, 0});
  ForumPostProgress::processDeleteSmilelyToTextView(view, "ab[word]");
  EXPECT_EQ(view.text(), "ab[word");
  EXPECT_EQ(view.selectedRange(), (plat::Range{7, 0}));

  // The search goes backwards from the caret: of the brackets at 1 and 3, the one nearest before 4
  // is found. Without a match the location is `notFound` and the length 0.
  EXPECT_EQ(ForumPostProgress::findChar('[', "a[b[c", {4, 0}), (plat::Range{3, 1}));
  EXPECT_EQ(ForumPostProgress::findChar('[', "abc", {2, 0}), (plat::Range{plat::Range::notFound, 0}));
}

// Signs every request it sees, whatever its host: the address rule alone must keep the header
// away from other hosts.
class SigningEverything : public ZXUHTTPRequestHandleDelegate {
 public:
  void HandleBeforeRequest(plat::URLRequest& request) override {
    // The space, quotes, comma, slash, plus and equals signs all have to be percent-encoded before
    // this value can stand in a query.
    request.setValue("MAC id=\"tok\",nonce=\"n\",mac=\"m/+=\"", "Authorization");
  }
};

class ForumAuthURLTest : public ForumTextTest {
 protected:
  ForumAuthURLTest() {
    auto user = std::make_shared<UCUser>();
    user->setUid(1001);
    // Unencoded, the "&" and "=" would break the query into further parameters.
    user->setNickName("a&b=c");
    auto current = std::make_shared<UCCurrentUser>();
    current->setUser(user);
    UCManager::setCurrentUser(current);
    ZXUHTTPRequestHandlePool::sharedPool().addHandler(signer);
    UCDelegateObject::singleton()->addServiceHostSource(
        "forum-test", [] { return std::vector<std::string>{"forum.service.test"}; });
  }
  // The pool and the delegate object are shared and outlive the test, so both registrations are
  // undone here. The base fixture then clears the current user.
  ~ForumAuthURLTest() override {
    ZXUHTTPRequestHandlePool::sharedPool().removeHandler(signer);
    UCDelegateObject::singleton()->addServiceHostSource("forum-test", nullptr);
  }
  std::shared_ptr<SigningEverything> signer = std::make_shared<SigningEverything>();
};

TEST_F(ForumAuthURLTest, PlaceholdersAreEncodedAndTheSignatureStaysWithServiceHosts) {
  // Set up before the first call, so that the lines logged by every call below are captured.
  LogCapture logs;
  // A blank address comes back unchanged, without being trimmed.
  EXPECT_EQ(ForumLogic::getZXUAuthURL("  "), "  ");
  // The user id and the nickname are filled in for any host; only the signature depends on where
  // the address leads.
  EXPECT_EQ(ForumLogic::getZXUAuthURL("https://other.test/p?u=${uid}&n=${nickname}"),
            "https://other.test/p?u=1001&n=a%26b%3Dc");
  // Both conditions hold here, https and a registered service host, so the encoded signature is
  // put in and the other placeholder is still filled.
  EXPECT_EQ(ForumLogic::getZXUAuthURL("https://forum.service.test/p?a=${auth}&u=${uid}"),
            "https://forum.service.test/"
            "p?a=MAC%20id%3D%22tok%22%2Cnonce%3D%22n%22%2Cmac%3D%22m%2F%2B%3D%22&u=1001");
  // Another host, or plain http to the service host, gets no signature.
  EXPECT_EQ(ForumLogic::getZXUAuthURL("https://evil.test/p?a=${auth}"), "https://evil.test/p?a=");
  EXPECT_EQ(ForumLogic::getZXUAuthURL("http://forum.service.test/p?a=${auth}"),
            "http://forum.service.test/p?a=");
  // The addresses can carry a signature or user data, so not even their hosts may appear in the
  // log.
  EXPECT_EQ(logs.all().find("evil.test"), std::string::npos);
  EXPECT_EQ(logs.all().find("forum.service.test"), std::string::npos);
}

}  // namespace
