// The SDK's small text utilities.
#include <gtest/gtest.h>

#include <cstdlib>

#include "im/sdk/core/util/NSStringUtilities.h"
#include "support/ManualClockFixture.h"

namespace {

TEST(NSStringUtilities, RepeatsAndLabelsCallSites) {
  EXPECT_EQ(stringByRepeatCompent("ab", "-", 3), "ab-ab-ab");
  EXPECT_EQ(stringByRepeatCompent("ab", "-", 1), "ab");
  EXPECT_EQ(stringByRepeatCompent("ab", "-", 0), "");

  plat::Value stack =
      plat::Value::array({"0 campus", "1 campus", "2 campus", "IMSManager", "startIM", "+42"});
  EXPECT_EQ(jw_stringByCallstackSymbols(stack), "[IMSManager startIM]:+42");
  stack.mutableArray().pop_back();
  EXPECT_EQ(jw_stringByCallstackSymbols(stack), "");
  EXPECT_EQ(jw_stringByCallstackSymbols(plat::Value("not an array")), "");
}

TEST(NSStringUtilities, DigestsTextAndBytes) {
  EXPECT_EQ(md5String32("abc"), "900150983cd24fb0d6963f7d28e17f72");  // RFC 1321
  EXPECT_EQ(md5String16("abc"), "3CD24FB0D6963F7D");
  EXPECT_EQ(md5String32(""), std::nullopt);
  EXPECT_EQ(md5String16(""), std::nullopt);
  // Text is digested as the platform's C string: up to its first zero byte.
  EXPECT_EQ(md5String32(std::string("abc\0def", 7)), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_NE(getMd5ValueFromData(std::string("abc\0def", 7)), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(getMd5ValueFromData(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(NSStringUtilities, FindsTheHostOfAURL) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"http://im.example.com:8080/path?q=1", "im.example.com"},
      {"https://user:pw@files.example.com/", "files.example.com"},
      {"http://[2001:db8::1]:80/", "2001:db8::1"},
      {"//cdn.example.com/a.png", "cdn.example.com"},
      {"mailto:someone@example.com", std::nullopt},
      {"example.com/path", std::nullopt},
      {"http://has space.com/", std::nullopt},
      {"http://bad%zz.com/", std::nullopt},
      {"http:///path", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [url, host] : cases)
    EXPECT_EQ(hostForURLString(url), host) << url;
}

TEST(NSStringUtilities, EscapesAndUnescapesHTML) {
  EXPECT_EQ(escapeHTML("a b"), "a&nbsp;b");
  EXPECT_EQ(unescapeHTML(escapeHTML("a b")), "a b");
  EXPECT_EQ(escapeHTML("<a href=\"x\">'&'</a>"),
            "&lt;a&nbsp;href=&quot;x&quot;&gt;&#39;&amp;&#39;&lt;/a&gt;");
  const std::pair<const char*, const char*> cases[] = {
      {"&lt;b&gt; &quot;q&quot; &#39;s&#39; &amp;amp; &hellip;&nbsp;", "<b> \"q\" 's' &amp; \u2026 "},
      {"&euro; and &", "&euro; and &"},  // unknown entities keep their ampersand
      {"&LT;", "&LT;"},                  // case-sensitive
      {"&#60;", "&#60;"},                // numeric entities other than &#39; stay
      {"&&lt;", "&<"},
  };
  for (const auto& [text, plain] : cases)
    EXPECT_EQ(unescapeHTML(text), plain) << text;
}

TEST(NSStringUtilities, PercentEncodesEverythingButLettersDigitsAndThreeMarks) {
  EXPECT_EQ(URLEncodedString("aZ09-._"), "aZ09-._");
  EXPECT_EQ(URLEncodedString(":/?#[]@!$ &'()*+,;=\"<>%{}|\\^~`"),
            "%3A%2F%3F%23%5B%5D%40%21%24%20%26%27%28%29%2A%2B%2C%3B%3D%22%3C%3E%25%7B%7D%7C%5C%5E%7E%60");
  EXPECT_EQ(URLEncodedString("校"), "%E6%A0%A1");
  EXPECT_EQ(URLEncodedString("\xff"), "");
}

TEST(NSStringUtilities, MasksTelephoneNumbers) {
  EXPECT_EQ(stringByGlossTelephone("13812345678"), "138*****678");
  EXPECT_EQ(stringByGlossTelephone("+8613812345678"), "+86138*****678");
  EXPECT_EQ(stringByGlossTelephone("1381234567"), std::nullopt);
  EXPECT_EQ(stringByGlossTelephone("1"), std::nullopt);
  EXPECT_EQ(stringByGlossTelephone(""), "");
}

TEST(NSStringUtilities, CountsTheCharactersAReaderSees) {
  const std::pair<const char*, std::uint64_t> cases[] = {
      {"", 0},
      {"abc", 3},
      {"校园", 2},
      {"e\u0301", 1},                                     // a letter and its combining accent
      {"\U0001F600", 1},                                  // one emoji of two UTF-16 units
      {"\U0001F468\u200D\U0001F469\u200D\U0001F467", 1},  // a family joined into one
      {"\U0001F1E8\U0001F1F3!", 2},                       // a flag and a mark
  };
  for (const auto& [text, count] : cases)
    EXPECT_EQ(characterCount(text), count) << text;
}

TEST(NSStringUtilities, RandomLetterStringsFollowTheSecondAndLeaveTheProcessGeneratorAlone) {
  ManualClockScope time;
  time.clock().setWallTime(std::chrono::system_clock::time_point(std::chrono::milliseconds(1700000000100)));
  std::srand(77);
  const int expectedNext = std::rand();
  std::srand(77);

  const std::string first = blowFishString();
  EXPECT_GE(first.size(), 16u);
  EXPECT_LE(first.size(), 62u);
  EXPECT_EQ(first.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos);
  time.advance(std::chrono::milliseconds(800));
  EXPECT_EQ(blowFishString(), first);  // the same second
  time.advance(std::chrono::seconds(1));
  EXPECT_NE(blowFishString(), first);

  EXPECT_EQ(std::rand(), expectedNext);
}

}  // namespace
