/*
 * Checks UTF-8 strings handled as if they were indexed in UTF-16 units, as well as the Unicode
 * case, trimming, search and escaping helpers beside them. Offsets and lengths count units, so a
 * character outside the basic plane takes two and a cut could fall between its halves; several
 * tests prove that it doesn't. Ill-formed input isn't rejected on conversion but comes out as
 * U+FFFD. Many tests are tables whose failure messages print the offending row, and two strings,
 * one mixed and one with combining sequences, serve more than one test.
 */
#include "platform/base/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace text = plat::text;

namespace {

// "a", "é" (2 bytes, 1 unit), "😀" (4 bytes, 2 units), "中" (3 bytes, 1 unit).
const std::string kMixed = "a\xC3\xA9\xF0\x9F\x98\x80\xE4\xB8\xAD";

}  // namespace

TEST(Text, CountsInUTF16Units) {
  EXPECT_EQ(text::utf16Length(""), 0u);
  EXPECT_EQ(text::utf16Length("abc"), 3u);
  EXPECT_EQ(text::utf16Length(kMixed), 5u);
  EXPECT_EQ(text::toUTF16(kMixed), u"a\u00E9\U0001F600\u4E2D");
  EXPECT_EQ(text::fromUTF16(u"a\u00E9\U0001F600\u4E2D"), kMixed);
  // Reading a single unit may return half of a pair: units 2 and 3 are the emoji's high and low
  // surrogates. Index 5 equals the length and yields 0 instead of failing.
  EXPECT_EQ(text::characterAt(kMixed, 2), char16_t{0xD83D});
  EXPECT_EQ(text::characterAt(kMixed, 3), char16_t{0xDE00});
  EXPECT_EQ(text::characterAt(kMixed, 5), char16_t{0});
}

TEST(Text, IllFormedBytesCountAsReplacementCharacters) {
  // The literal is split because "b" is a hex digit and would otherwise be read as part of the
  // \xFF escape.
  EXPECT_EQ(text::utf16Length("a\xFF"
                              "b"),
            3u);
  EXPECT_EQ(text::substring("a\xFF"
                            "b",
                            1, 1),
            "\xEF\xBF\xBD");
  // A lone high surrogate has no UTF-8 form, so it is replaced too.
  EXPECT_EQ(text::fromUTF16(std::u16string(1, char16_t{0xD800})), "\xEF\xBF\xBD");
}

TEST(Text, CutsOnUnitsAndNeverSplitsAPair) {
  struct Case {
    std::size_t start, length;
    std::string expected;
  };
  // The end is worked out from the start as given, before that start is moved: {3, 2} ends at 3 +
  // 2 = 5 and still includes the last character, though the start drops to 2.
  const Case cases[] = {
      {0, 1, "a"},
      {1, 1, "\xC3\xA9"},
      {2, 2, "\xF0\x9F\x98\x80"},
      {2, 1, ""},                              // the end splits the pair: moved down
      {3, 2, "\xF0\x9F\x98\x80\xE4\xB8\xAD"},  // the start splits the pair: moved down
      {4, 100, "\xE4\xB8\xAD"},                // length clamped
      {9, 1, ""},                              // start past the end
      {0, text::npos, kMixed},                 // no overflow on a huge length
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text::substring(kMixed, c.start, c.length), c.expected) << c.start << "+" << c.length;
  }
  EXPECT_EQ(text::substringFrom(kMixed, 4), "\xE4\xB8\xAD");
  EXPECT_EQ(text::substringTo(kMixed, 2), "a\xC3\xA9");
  EXPECT_EQ(text::substringTo(kMixed, 3), "a\xC3\xA9");
}

TEST(Text, FindsInUnits) {
  // The result is 4 units, whereas the byte offset would be 1 + 2 + 4 = 7.
  EXPECT_EQ(text::find(kMixed, "\xE4\xB8\xAD"), 4u);
  // A search from 3 passes over the "c" at 2, and its result still counts from the beginning of
  // the text.
  EXPECT_EQ(text::find("abcabc", "c", 3), 5u);
  EXPECT_EQ(text::find("abc", "d"), text::npos);
  // An empty needle is not found, unlike std::string::find, which would return 0.
  EXPECT_EQ(text::find("abc", ""), text::npos);
  EXPECT_EQ(text::find("abc", "a", 7), text::npos);
}

TEST(Text, MapsAndFoldsCaseOverUnicode) {
  // Case mapping can change the length: "İ" becomes "i" plus a combining dot, and "ß" becomes
  // "SS", so offsets taken before a mapping may not fit its result.
  EXPECT_EQ(text::lowercase("ÀÉÎ Straße İ"), "àéî straße i̇");
  EXPECT_EQ(text::uppercase("straße ǆ"), "STRASSE Ǆ");
  EXPECT_EQ(text::foldCase("Straße"), "strasse");
  EXPECT_TRUE(text::equalsIgnoringCase("STRASSE", "straße"));
  // The final "ς" and the inner "σ" both have to match "Σ", which comparing folded text achieves
  // and plain lowercasing might not.
  EXPECT_TRUE(text::equalsIgnoringCase("ΣΊΣΥΦΟΣ", "σίσυφος"));
  EXPECT_FALSE(text::equalsIgnoringCase("abc", "abd"));
}

TEST(Text, TrimsBlanksAndOptionallyLineEnds) {
  struct Case {
    std::string in, blanks, blanksAndNewlines;
  };
  const Case cases[] = {
      {"  a b\t", "a b", "a b"},
      {"\n a \n", "\n a \n", "a"},
      {"\xE3\x80\x80x\xC2\xA0", "x", "x"},              // ideographic and no-break spaces
      {"\xE2\x80\xA8y\r\n", "\xE2\x80\xA8y\r\n", "y"},  // line separator
      {" \xFF ", "\xFF", "\xFF"},                       // ill-formed bytes inside are kept as they are
      {" \t ", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text::trimWhitespace(c.in), c.blanks) << c.in;
    EXPECT_EQ(text::trimWhitespaceAndNewlines(c.in), c.blanksAndNewlines) << c.in;
  }
}

TEST(Text, TellsWellFormedUTF8) {
  EXPECT_TRUE(text::isValidUTF8(kMixed));
  // The explicit length keeps the NUL inside the string; without it the text would end after "a".
  EXPECT_TRUE(text::isValidUTF8(std::string("a\0b", 3)));
  // In order: an overlong form, an encoded surrogate, a truncated sequence, a stray continuation
  // byte and a code point above U+10FFFF.
  for (const char* bad : {"\xC0\xAF", "\xED\xA0\x80", "\xF0\x9F\x98", "\x80", "\xF4\x90\x80\x80"}) {
    EXPECT_FALSE(text::isValidUTF8(bad)) << bad;
  }
  EXPECT_EQ(text::validUTF8(kMixed), kMixed);
  // C0 and AF are replaced separately, while the truncated F0 9F 98 gives a single replacement:
  // three before "b", one after it.
  EXPECT_EQ(text::validUTF8("a\xC0\xAF\xF0\x9F\x98"
                            "b\x80"),
            "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
}

TEST(Text, FindsTheStartOfAComposedCharacter) {
  // "a", an emoji (a pair), "e" with a combining acute accent, a flag (two pairs), "z".
  const std::u16string units = plat::text::toUTF16("a\U0001F600e\u0301\U0001F1E8\U0001F1F3z");
  struct Case {
    std::size_t index, start;
  };
  // The units are "a" at 0, the emoji at 1-2, the accented "e" at 3-4, the flag at 5-8 and "z" at
  // 9. Index 10 is the length and stays; 99 is clamped to it.
  for (const Case& c : std::vector<Case>{{0, 0},
                                         {1, 1},
                                         {2, 1},
                                         {3, 3},
                                         {4, 3},
                                         {5, 5},
                                         {6, 5},
                                         {7, 5},
                                         {8, 5},
                                         {9, 9},
                                         {10, 10},
                                         {99, 10}}) {
    EXPECT_EQ(plat::text::composedSequenceStart(units, c.index), c.start) << c.index;
  }
}

// A message cut into pieces: a composed character travels whole into the next piece, and one
// longer than a piece (a thumb with 1,500 skin tones) is cut between its pairs, never inside one.
TEST(Text, APieceEndsBeforeAComposedCharacterAndNeverInsideASurrogatePair) {
  std::string text = "ab\U0001F44D";
  for (int i = 0; i < 1500; ++i)
    text += "\U0001F3FD";
  text += "c";
  const std::u16string units = plat::text::toUTF16(text);
  // 2 for "ab", 2 for the thumb, 1500 × 2 for the tones and 1 for "c".
  ASSERT_EQ(units.size(), 3005u);
  struct Case {
    std::size_t from, limit, end;
  };
  // From 2, a limit of 11 reaches 13, inside a pair, and drops to 12. A limit of 1 reaches 3,
  // where dropping back would give 2 and no progress, so the end moves up to 4 and exceeds the
  // limit.
  for (const Case& c : std::vector<Case>{{0, 10, 2},   // the thumb and its tones go whole to the next
                                         {2, 10, 12},  // a cut between two pairs of the long one
                                         {2, 11, 12},  // moved back off the middle of a pair
                                         {2, 1, 4},    // a limit too short for a pair keeps it whole
                                         {2, 0, 2},
                                         {0, 3005, 3005},
                                         {3000, 10, 3005},
                                         {3005, 10, 3005}}) {
    EXPECT_EQ(plat::text::pieceEnd(units, c.from, c.limit), c.end) << c.from << " + " << c.limit;
  }
  for (const std::size_t limit : {2560u, 256u, 7u}) {
    std::string joined;
    for (std::size_t start = 0; start < units.size();) {
      const std::size_t end = plat::text::pieceEnd(units, start, limit);
      // An end equal to the start would keep this loop from ever finishing, hence the fatal
      // assertion.
      ASSERT_GT(end, start);
      EXPECT_LE(end - start, limit);
      const std::string piece = plat::text::fromUTF16(units.substr(start, end - start));
      EXPECT_EQ(piece.find("\xEF\xBF\xBD"), std::string::npos) << "a pair cut at " << end;
      joined += piece;
      start = end;
    }
    EXPECT_EQ(joined, text) << limit;
  }
}

TEST(Text, FindsTheLastWordBoundaryAtOrBeforeAnOffset) {
  struct Case {
    std::string text;
    std::size_t index, boundary;
  };
  // An index already on a boundary is returned as it is, and one past the end is clamped to the
  // length. In the last row no blanks mark the words, yet index 4, inside 学校, goes back to 3.
  for (const auto& c : std::vector<Case>{{"hello world", 8, 6},
                                         {"hello world", 5, 5},
                                         {"hello world", 0, 0},
                                         {"hello world", 99, 11},
                                         {"longword020 longword021", 15, 12},
                                         {"one word", 2, 0},
                                         {"End. Next", 7, 5},
                                         {"e\u0301e\u0301e\u0301", 3, 0},  // one word of composed letters
                                         {"我们的学校很大", 4, 3}}) {      // 我们|的|学校|很|大
    EXPECT_EQ(plat::text::wordBoundaryBefore(plat::text::toUTF16(c.text), c.index), c.boundary)
        << c.text << " at " << c.index;
  }
}

TEST(Text, CutsATextIntoItsComposedCharacters) {
  const auto units = plat::text::toUTF16("a\U0001F600e\u0301\U0001F1E8\U0001F1F3z");
  std::vector<std::string> pieces;
  for (const auto& sequence : plat::text::composedSequences(units))
    pieces.push_back(plat::text::fromUTF16(sequence));
  EXPECT_EQ(pieces, (std::vector<std::string>{"a", "\U0001F600", "e\u0301", "\U0001F1E8\U0001F1F3", "z"}));
  // Empty text gives no pieces at all, not one empty piece.
  EXPECT_TRUE(plat::text::composedSequences(u"").empty());
}

TEST(Text, ReplacesEveryOccurrenceLeftToRightButNeverInsideWhatItPutIn) {
  struct Case {
    std::string text, what, with, expected;
  };
  const Case cases[] = {
      {"a&nbsp;b&nbsp;&nbsp;c", "&nbsp;", " ", "a b  c"},
      {"50%_off", "%", "\\%", "50\\%_off"},
      {"aaa", "a", "aa", "aaaaaa"},  // the inserted text is not searched again
      {"abc", "", "x", "abc"},       // nothing to look for: nothing changes
      {"abc", "d", "x", "abc"},
      {"#uid#/#uid#", "#uid#", "", "/"},
  };
  for (const auto& c : cases) {
    // The replacement edits its argument in place, so the constant row is copied first.
    std::string text = c.text;
    plat::text::replaceAll(text, c.what, c.with);
    EXPECT_EQ(text, c.expected) << c.text << " " << c.what;
  }
}

TEST(Text, EscapesTheFiveCharactersHtmlGivesMeaning) {
  // An entity already in the input is escaped again, "&amp;" to "&amp;amp;", so escaping twice is
  // not the same as escaping once.
  EXPECT_EQ(plat::text::escapeHTML(R"(<b a="1" c='2'>&amp;</b>)"),
            "&lt;b a=&quot;1&quot; c=&#39;2&#39;&gt;&amp;amp;&lt;/b&gt;");
  EXPECT_EQ(plat::text::escapeHTML("plain 文字\n"), "plain 文字\n");
  EXPECT_EQ(plat::text::escapeHTML(""), "");
}
