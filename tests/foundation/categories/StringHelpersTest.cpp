#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/categories/ZXUStringCreated.h"
#include "foundation/categories/ZXUStringEncrypt.h"
#include "foundation/categories/ZXUStringHTML.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/base/Text.h"

namespace {

struct StringCase {
  const char* name;
  std::string (*operation)(std::string_view);
  std::string input;
  std::string expected;
};

std::string trim(std::string_view s) {
  return zxu_trimString(s);
}
std::string gloss(std::string_view s) {
  return zxu_stringByGlossTelephone(s);
}
std::string encoded(std::string_view s) {
  return zxu_URLEncodedString(s);
}
std::string escaped(std::string_view s) {
  return zxu_escapeHTML(s);
}
std::string unescaped(std::string_view s) {
  return zxu_unescapeHTML(s);
}
std::string linked(std::string_view s) {
  return zxu_stringByAddHTMLUrlLinkTag(s);
}
std::string host(std::string_view s) {
  return zxu_hostString(s);
}
std::string md5(std::string_view s) {
  return zxu_md5String32(s);
}
std::string md5Short(std::string_view s) {
  return zxu_md5String16(s);
}
std::string pinyin(std::string_view s) {
  return zxu_pinyinString(s);
}
std::string pinyinKey(std::string_view s) {
  return zxu_pinyinKey(s);
}
std::string initials(std::string_view s) {
  return zxu_pinyinFirstLetter(s);
}

const StringCase kStringCases[] = {
    {"trim blanks, tabs and line ends", trim, " \t a b \r\n", "a b"},
    {"trim ideographic space", trim, "\u3000x\u3000", "x"},
    {"gloss 11 digits", gloss, "12345678901", "123*****901"},
    {"gloss 10 digits", gloss, "1234567890", ""},
    {"gloss letter inside", gloss, "1234567890a", ""},
    {"url keeps unreserved", encoded, "aZ09-_.", "aZ09-_."},
    {"url escapes reserved", encoded, ":/?#[]@!$ &'()*+,;=\"<>%{}|\\^~`",
     "%3A%2F%3F%23%5B%5D%40%21%24%20%26%27%28%29%2A%2B%2C%3B%3D%22%3C%3E%25%7B%7D%7C%5C%5E%7E%60"},
    {"url escapes utf-8 bytes", encoded, "中", "%E4%B8%AD"},
    {"escape html", escaped, "a <b> & \"c\" 'd'",
     "a&nbsp;&lt;b&gt;&nbsp;&amp;&nbsp;&quot;c&quot;&nbsp;&#39;d&#39;"},
    {"unescape entities", unescaped, "&lt;&gt;&quot;&#39;&amp;&hellip;&nbsp;", "<>\"'&\u2026 "},
    {"unescape reads once", unescaped, "&amp;lt;", "&lt;"},
    {"unescape lone ampersand", unescaped, "a & b &x", "a & b &x"},
    {"link with scheme", linked, "see http://a.com/x?y=1.",
     "see <a href=\"http://a.com/x?y=1\">http://a.com/x?y=1</a>."},
    {"link without scheme", linked, "www.b.cn ok", "<a href=\"www.b.cn\">www.b.cn</a> ok"},
    {"two links", linked, "https://a.b tel:123",
     "<a href=\"https://a.b\">https://a.b</a> <a href=\"tel:123\">tel:123</a>"},
    {"link escapes its text", linked, "http://a.com/?q=1&r='x'y",
     "<a href=\"http://a.com/?q=1&amp;r=&#39;x&#39;y\">http://a.com/?q=1&amp;r=&#39;x&#39;y</a>"},
    {"link leaves other schemes", linked, "javascript:alert(1) ftp://x", "javascript:alert(1) ftp://x"},
    {"link none", linked, "no links here", "no links here"},
    {"host plain", host, "http://user:pw@Host.com:8080/p?q#f", "Host.com"},
    {"host ipv6", host, "https://[::1]:443/", "::1"},
    {"host without authority", host, "www.baidu.com/x", ""},
    {"host malformed", host, "http://a b.com/", ""},
    {"md5 32", md5, "abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"md5 16 is the middle", md5Short, "abc", "3cd24fb0d6963f7d"},
    {"md5 empty", md5, "", ""},
    {"pinyin", pinyin, "中国人民", "zhong guo ren min"},
    {"pinyin initials", initials, "中国人民", "zgrm"},
    {"pinyin initials empty", initials, "", ""},
    {"pinyin key joins syllables", pinyinKey, "张三", "zhangsan"},
    {"pinyin key keeps digits", pinyinKey, "2班", "2ban"},
    {"pinyin key keeps latin case", pinyinKey, "Zhang", "Zhang"},
    {"pinyin key writes u-umlaut as v", pinyinKey, "女略", "nvlve"},
    {"pinyin key leaves other letters", pinyinKey, "Müller", "Müller"},
    {"pinyin key of nothing", pinyinKey, "", ""},
};

class StringCaseTest : public ::testing::TestWithParam<StringCase> {};

TEST_P(StringCaseTest, GivesExpectedText) {
  const auto& c = GetParam();
  EXPECT_EQ(c.operation(c.input), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, StringCaseTest, ::testing::ValuesIn(kStringCases), [](const auto& info) {
  std::string name = info.param.name;
  for (auto& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
});

TEST(StringHelpers, EmptinessWithAndWithoutTrimming) {
  EXPECT_TRUE(zxu_isEmpty(""));
  EXPECT_TRUE(zxu_isEmpty(" \n\t"));
  EXPECT_FALSE(zxu_isEmptyShouldTrimBlankCharacter("   ", false));
  EXPECT_TRUE(zxu_isEmptyShouldTrimBlankCharacter("   ", true));
  EXPECT_TRUE(zxu_stringIsEmpty(plat::Value()));
  EXPECT_TRUE(zxu_stringIsEmpty(static_cast<const char*>(nullptr)));
  EXPECT_TRUE(zxu_stringIsEmpty(plat::Value("  ")));
  EXPECT_FALSE(zxu_stringIsEmpty(plat::Value("  "), false));
  EXPECT_FALSE(zxu_stringIsEmpty(plat::Value(0)));
  EXPECT_FALSE(zxu_stringIsEmpty(std::string("x")));
}

TEST(StringHelpers, DigitsAndNumbers) {
  EXPECT_TRUE(zxu_stringIsInteger(""));
  EXPECT_TRUE(zxu_stringIsInteger("0123"));
  EXPECT_TRUE(zxu_stringIsInteger("\u0661\u0662"));  // Arabic-Indic digits
  EXPECT_FALSE(zxu_stringIsInteger("12a"));
  EXPECT_FALSE(zxu_stringIsInteger("-1"));
  EXPECT_EQ(zxu_unsignedLongLongValue("18446744073709551615"), 18446744073709551615ull);
  EXPECT_EQ(zxu_unsignedIntValue("12,345"), 12345u);  // grouping of the device locale
  EXPECT_EQ(zxu_unsignedIntValue("99999999999"), 4294967295u);
  EXPECT_EQ(zxu_unsignedIntValue("abc"), 0u);
  EXPECT_EQ(zxu_unsignedIntValue("-5"), 0u);
  EXPECT_EQ(zxu_unsignedIntValue("12.9"), 12u);
}

TEST(StringHelpers, CharactersAsReadersCountThem) {
  // Flag, family and a letter with a combining accent each count once, though they take 4, 11
  // and 2 UTF-16 units.
  EXPECT_EQ(zxu_characterCount(""), 0u);
  EXPECT_EQ(zxu_characterCount("a\U0001F1E8\U0001F1F3"), 2u);
  EXPECT_EQ(plat::text::utf16Length("\U0001F468\u200D\U0001F469\u200D\U0001F467"), 8u);
  EXPECT_EQ(zxu_characterCount("\U0001F468\u200D\U0001F469\u200D\U0001F467e\u0301"), 2u);
  EXPECT_EQ(zxu_characterCount("\U0001F600"), 1u);
}

TEST(StringHelpers, InternalIPv4Ranges) {
  struct Case {
    const char* text;
    bool ipv4;
    bool internal;
  };
  const Case cases[] = {
      {"10.1.2.3", true, true},    {"172.16.0.0", true, true},  {"172.31.255.255", true, true},
      {"172.32.0.1", true, false}, {"192.168.1.1", true, true}, {"192.169.0.1", true, false},
      {"8.8.8.8", true, false},    {"256.1.1.1", false, false}, {"abc", false, false},
      {"", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zxu_stringIsIPV4(c.text), c.ipv4) << c.text;
    EXPECT_EQ(zxu_stringIsInternalIPV4(c.text), c.internal) << c.text;
  }
}

TEST(StringHelpers, RandomCodesUseTheAlphabetAndTheRequestedLength) {
  EXPECT_EQ(zxu_randomCodeWithLenghtInterval({0, 10}), "");
  EXPECT_EQ(zxu_randomCodeWithLenghtInterval({8, 0}).size(), 8u);
  EXPECT_EQ(zxu_blowFishString().size(), 16u);
  std::set<char> seen;
  std::set<std::string> codes;
  for (int i = 0; i < 200; ++i) {
    const auto code = zxu_randomCodeWithLenghtInterval({32, 0});
    codes.insert(code);
    for (const char c : code) {
      ASSERT_NE(kZXURandomCodeAlphabet.find(c), std::string_view::npos);
      seen.insert(c);
    }
  }
  EXPECT_EQ(codes.size(), 200u);
  EXPECT_EQ(seen.size(), kZXURandomCodeAlphabet.size());  // 6400 draws reach all 62 characters
}

TEST(StringHelpers, CallerNames) {
  EXPECT_EQ(zxu_stringByCallstackSymbols({"2", "app", "0x1", "ZXUFoo", "bar", "52"}), "[ZXUFoo bar]:52");
  EXPECT_EQ(zxu_stringByCallstackSymbols({"2", "app", "0x1", "ZXUFoo", "bar"}), "");
  const auto here = std::source_location::current();
  EXPECT_THAT(zxu_stringByCallerLocation(here),
              ::testing::EndsWith("StringHelpers_CallerNames_Test TestBody]:" + std::to_string(here.line())));
  const auto parts = zxu_parentCallerSymbolArray();
  ASSERT_EQ(parts.size(), 6u);
  EXPECT_EQ(parts[0], "2");
}

}  // namespace
