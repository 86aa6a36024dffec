// The text measure is a contract: each case states the expected size from the documented rules.
#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"

using namespace plat;

namespace {

// One text in one font with the advance expected for it, in points.
struct WidthCase {
  const char* text;
  Font font;
  double width;
};

// Units add up without kerning: "a中" at 20 points is 10 + 20 = 30. A change to how clusters are
// found shows here first, as a skin tone or joiner counted by itself would widen its row.
TEST(TextMetrics, SingleLineWidthFollowsTheAdvanceRules) {
  const WidthCase cases[] = {
      {"abc", Font::systemFont(10), 15},   // narrow: 0.5 em each
      {"中文", Font::systemFont(10), 20},  // CJK: 1 em each
      {"a中", Font::systemFont(20), 30},   //
      {"😀", Font::systemFont(10), 10},     // an emoji: one wide glyph
      // A cluster is drawn as one glyph and advances once.
      {"👍🏽", Font::systemFont(10), 10},            // with a skin tone
      {"👨‍👩‍👧", Font::systemFont(10), 10},  // a family joined by U+200D
      {"🇨🇳🇫🇷", Font::systemFont(10), 20},                // two flags of two regional indicators
      {"❤️1️⃣", Font::systemFont(10), 20},       // emoji looks of a symbol and a keycap
      {"éa", Font::systemFont(10), 10},                  // a letter with its combining accent
      {"👍🏽", Font::boldSystemFont(10), 11},
      {"ab", Font::boldSystemFont(10), 11},  // bold: 1.1 times
      {"a\nb", Font::systemFont(10), 10},    // line ends advance nothing
      {"…", Font::systemFont(12), 6},        // the ellipsis is narrow
      {"", Font::systemFont(12), 0},
      {"9\u2060分\u2060钟", Font::systemFont(10), 25},  // word joiners take no room
  };
  for (const auto& c : cases) {
    // Compares with a tolerance of a few rounding steps, since the bold factor 1.1 has no exact
    // binary form. The text is printed on failure to tell which row broke.
    EXPECT_DOUBLE_EQ(TextMetrics::width(c.text, c.font), c.width) << c.text;
  }
  // A line is 1.2 times the point size high: 15 gives 18, and 20 gives 24.
  EXPECT_DOUBLE_EQ(Font::systemFont(15).lineHeight(), 18);
  // The descender is negative, being below the baseline, so subtracting it adds its depth and the
  // two together make up the whole line height.
  EXPECT_DOUBLE_EQ(Font::systemFont(20).ascender() - Font::systemFont(20).descender(), 24);
}

// One layout: the text and its limits, with the exact strings expected on each line.
struct LayoutCase {
  const char* name;
  const char* text;
  double width;
  // 0 sets no limit. With a positive limit, text that remains after the last line allowed is cut
  // there in the way the mode says.
  int maxLines;
  LineBreakMode mode;
  // A blank at a break stays at the end of its line, so "hello " and "hello" are different
  // results.
  std::vector<std::string> lines;
};

// Some rows traced: in 40 points, tail truncation keeps seven units and the ellipsis, 35 + 5. In
// the middle truncation five letters fit beside the ellipsis and the odd one goes to the front.
// "中文" would fill 20 points, but "。" may not start a line, so "文" moves down with it. "ok.  9分"
// would just fit 40, yet the word joiners forbid a break inside the time, and all of it moves to
// the next line. In the clip at 22 points the thumb ends at 20 and "c" would reach 25.
TEST(TextMetrics, WrapsAndTruncatesByTheDocumentedRules) {
  // Font of 10 points: a narrow unit is 5 points wide, a line 12 points high.
  const LayoutCase cases[] = {
      {"fits", "hello", 100, 0, LineBreakMode::WordWrap, {"hello"}},
      {"word wrap at blank", "hello world", 40, 0, LineBreakMode::WordWrap, {"hello ", "world"}},
      {"long word is cut", "abcdefghij", 20, 0, LineBreakMode::WordWrap, {"abcd", "efgh", "ij"}},
      {"char wrap keeps words whole", "hello world", 40, 0, LineBreakMode::CharWrap, {"hello ", "world"}},
      {"char wrap cuts a word longer than the line",
       "abcdefghij",
       20,
       0,
       LineBreakMode::CharWrap,
       {"abcd", "efgh", "ij"}},
      {"a topic stays whole",
       "what happens #Campus life#",
       55,
       0,
       LineBreakMode::CharWrap,
       {"what ", "happens ", "#Campus ", "life#"}},
      {"numbers and fractions stay whole",
       "8/12 + 9/12.",
       50,
       0,
       LineBreakMode::CharWrap,
       {"8/12 + ", "9/12."}},
      {"a sentence's mark stays on its word",
       "a puzzle! every",
       40,
       0,
       LineBreakMode::CharWrap,
       {"a ", "puzzle! ", "every"}},
      {"Chinese breaks anywhere, Latin at words",
       "明天见See you",
       40,
       0,
       LineBreakMode::CharWrap,
       {"明天见", "See you"}},
      {"wide units break anywhere", "中文中文中", 30, 0, LineBreakMode::WordWrap, {"中文中", "文中"}},
      {"paragraphs", "a\n\nb", 100, 0, LineBreakMode::WordWrap, {"a", "", "b"}},
      {"tail truncation", "hello world", 40, 1, LineBreakMode::TruncateTail, {"hello w…"}},
      {"head truncation", "hello world", 40, 1, LineBreakMode::TruncateHead, {"…o world"}},
      {"middle truncation", "abcdefghij", 30, 1, LineBreakMode::TruncateMiddle, {"abc…ij"}},
      {"last line holds the rest", "aa bb cc dd", 20, 2, LineBreakMode::TruncateTail, {"aa ", "bb…"}},
      {"hidden paragraph truncates", "ab\ncd", 100, 1, LineBreakMode::TruncateTail, {"ab…"}},
      {"clip", "hello world", 40, 1, LineBreakMode::Clip, {"hello wo"}},
      {"Latin words stay whole",
       "open until nine tonight",
       40,
       0,
       LineBreakMode::WordWrap,
       {"open ", "until ", "nine ", "tonight"}},
      {"a break after a hyphen", "well-known", 30, 0, LineBreakMode::WordWrap, {"well-", "known"}},
      {"no line starts with a closing mark",
       "中文。中",
       20,
       0,
       LineBreakMode::WordWrap,
       {"中", "文。", "中"}},
      {"surrogate pair kept whole", "a😀b", 10, 0, LineBreakMode::CharWrap, {"a", "😀", "b"}},
      {"ten skin-toned thumbs fill the width ten plain ones do",
       "👍🏽👍🏽👍🏽👍🏽👍🏽👍🏽👍🏽👍🏽👍🏽👍🏽",
       100,
       0,
       LineBreakMode::WordWrap,
       {"👍🏽👍🏽👍🏽👍🏽👍🏽👍🏽👍🏽👍🏽👍🏽👍🏽"}},
      {"a cluster is never split by a line",
       "👨‍👩‍👧👨‍👩‍👧",
       15,
       0,
       LineBreakMode::CharWrap,
       {"👨‍👩‍👧", "👨‍👩‍👧"}},
      {"nor by a truncation", "ab👍🏽cd", 25, 1, LineBreakMode::TruncateTail, {"ab👍🏽…"}},
      {"nor by a head truncation", "ab👍🏽cd", 25, 1, LineBreakMode::TruncateHead, {"…👍🏽cd"}},
      {"nor by a clip", "ab👍🏽cd", 22, 1, LineBreakMode::Clip, {"ab👍🏽"}},
      {"a quoted name breaks from the Han characters around it",
       "\"Alice Wong\"邀请\"Frank\"",
       90,
       0,
       LineBreakMode::WordWrap,
       {"\"Alice Wong\"邀请", "\"Frank\""}},
      {"a list of quoted names breaks after its commas, never inside a name",
       "\"Carol\",\"Bob\"加入了群",
       60,
       0,
       LineBreakMode::WordWrap,
       {"\"Carol\",", "\"Bob\"加入了", "群"}},
      {"a run the rules never break ends after its last whole word",
       "Frank.\"Erin\"",
       40,
       0,
       LineBreakMode::WordWrap,
       {"Frank.\"", "Erin\""}},
      {"word joiners keep a time whole",
       "ok.  9\u2060分\u2060钟\u2060前",
       40,
       0,
       LineBreakMode::CharWrap,
       {"ok.  ", "9\u2060分\u2060钟\u2060前"}},
  };
  const Font font = Font::systemFont(10);
  for (const auto& c : cases) {
    std::vector<std::string> got;
    // Only the text of each line is compared here; widths and the truncated flag are covered by
    // other tests.
    for (const auto& line : TextMetrics::layout(c.text, font, c.width, c.maxLines, c.mode))
      got.push_back(line.text);
    // The name picks out the failing row, and EXPECT lets the remaining rows run.
    EXPECT_EQ(got, c.lines) << c.name;
  }
}

TEST(TextMetrics, BoundingSizeIsWidestLineByTotalHeight) {
  const Font font = Font::systemFont(10);
  // The lines are "hello " and "world", 25 points each once the blank is left out, and two lines
  // of 12 make 24.
  EXPECT_EQ(TextMetrics::boundingSize("hello world", font, 40),
            (Size{25, 24}));  // trailing blank not counted
  // A width of 0 means unlimited, not a box with no room: all eleven units stay on one line, 55
  // wide.
  EXPECT_EQ(TextMetrics::boundingSize("hello world", font, 0), (Size{55, 12}));
  // An empty text has no height either, although an empty paragraph inside a longer text does take
  // a line.
  EXPECT_EQ(TextMetrics::boundingSize("", font, 40), (Size{0, 0}));
  AttributedString mixed("ab");
  mixed.addFont({1, 1}, Font::systemFont(20));
  // "a" has no font of its own and takes the one passed in, 5 wide; "b" at 20 points is 10 wide.
  // The taller font sets the line's height, 24.
  EXPECT_EQ(TextMetrics::boundingSize(mixed, font, 0), (Size{15, 24}));
}

TEST(Label, SizeToFitRoundsTheMeasureUp) {
  Label one(Rect{{5, 6}, {10, 10}}, "abc");
  one.setFont(Font::systemFont(15));  // 3 × 7.5 = 22.5 wide, 18 high
  // The width goes up to 23 because 22 would be too narrow for the text and cut it. The origin
  // stays where it was.
  one.sizeToFit();
  EXPECT_EQ(one.frame(), (Rect{{5, 6}, {23, 18}}));

  // The frame's width of 40 is the wrapping limit, while its height of 0 does not hold the result
  // back. The label then shrinks to its widest line, 25.
  Label many(Rect{{0, 0}, {40, 0}}, "hello world");
  many.setFont(Font::systemFont(10));
  many.setNumberOfLines(0);
  many.sizeToFit();
  EXPECT_EQ(many.frame().size, (Size{25, 24}));

  // With no text, the old size of 40 by 40 is dropped rather than kept as a minimum.
  Label empty(Rect{{0, 0}, {40, 40}});
  empty.sizeToFit();
  EXPECT_EQ(empty.frame().size, (Size{0, 0}));
}

TEST(Label, ShowsAsManyLinesAsFitTruncatingTheLast) {
  // 30 points hold two lines of 12, and a third would need 36. Though the line count is unlimited,
  // the height makes the second line the last, and it takes the ellipsis for the rest.
  Label label(Rect{{0, 0}, {20, 30}}, "aa bb cc dd");
  label.setFont(Font::systemFont(10));
  label.setNumberOfLines(0);
  std::vector<std::string> shown;
  for (const auto& l : label.displayedLines())
    shown.push_back(l.text);
  EXPECT_EQ(shown, (std::vector<std::string>{"aa ", "bb…"}));
}

// Lines in a smaller run are lower: a label as high as its measure shows every line, uncut, and
// one a line too low cuts the last that fits.
TEST(Label, AnAttributedTextShowsTheLinesItsRunsHeightsFit) {
  AttributedString text;
  TextAttributes small;
  small.font = Font::boldSystemFont(10);
  for (const char* words : {"head one\n", "words\n", "head two\n", "words\n", "head three"})
    text.append(words, words[0] == 'h' ? small : TextAttributes{});
  Label label(Rect{{0, 0}, {200, 0}});
  label.setFont(Font::systemFont(20));
  label.setNumberOfLines(0);
  label.setAttributedText(text);
  // The huge height leaves the measure bounded by width alone.
  const Size measured = label.sizeThatFits({200, 1e9});
  // The three heads give 36 and the two others 48, 84 in all. Counting every line at the label's
  // own 24 would give 120.
  EXPECT_EQ(measured.height, 3 * 12 + 2 * 24);
  // Exactly the measured height must be enough; rounding it down anywhere would lose the last
  // line.
  label.setFrame({{0, 0}, measured});
  const auto all = label.displayedLines();
  // Stops the test here if the count is wrong, since back() on an empty list is undefined.
  ASSERT_EQ(all.size(), 5u);
  EXPECT_FALSE(all.back().truncated);
  EXPECT_EQ(all.back().text, "head three");
  // At 83 points the first four lines, 12 + 24 + 12 + 24 = 72, still fit, and the fifth would end
  // at 84. The fourth becomes the last and is marked truncated for the paragraph it hides.
  label.setFrame({{0, 0}, {200, measured.height - 1}});
  const auto cut = label.displayedLines();
  ASSERT_EQ(cut.size(), 4u);
  EXPECT_TRUE(cut.back().truncated);
}

TEST(Label, ShrinksAOneLineTextToItsWidthDownToTheMinimumScale) {
  // "abcde fghij" in system 20 is 110 wide.
  struct Case {
    double width;
    // The smallest share of the font's size that shrinking may reach; 0 turns shrinking off.
    double minimumScale;
    int lines;
    // The point size expected after shrinking. At 88 points wide the scale is 88 / 110 = 0.8, so
    // 20 becomes 16. At 44 it would be 0.4, so the minimum of 0.5 holds it at 10, where the text
    // is 55 wide and still has to be cut.
    double shownSize;
    bool truncated;
  };
  const Case cases[] = {
      {120, 0.5, 1, 20, false},  // fits as it is
      {88, 0.5, 1, 16, false},   // shrinks just enough
      {44, 0.5, 1, 10, true},    // no smaller than the minimum, then cut
      {88, 0, 1, 20, true},      // no minimum: never shrinks
      {88, 0.5, 2, 20, false},   // more lines wrap instead
  };
  for (const auto& c : cases) {
    // The height of 50 leaves room for two lines of 24, which the case with two lines needs to
    // wrap without being cut.
    Label label(Rect{{0, 0}, {c.width, 50}}, "abcde fghij");
    label.setFont(Font::systemFont(20));
    label.setAdjustsFontSizeToFitWidth(true);
    label.setMinimumScaleFactor(c.minimumScale);
    label.setNumberOfLines(c.lines);
    EXPECT_DOUBLE_EQ(label.displayedFont().pointSize(), c.shownSize) << c.width << " " << c.minimumScale;
    const auto lines = label.displayedLines();
    // Guards the back() below, which needs at least one line.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().truncated, c.truncated) << c.width << " " << c.minimumScale;
  }
  // The text is wider than the label and a minimum is set, but without the switch for adjusting
  // the font the size stays at 20.
  Label plain(Rect{{0, 0}, {80, 50}}, "abcde fghij");
  plain.setFont(Font::systemFont(20));
  plain.setMinimumScaleFactor(0.5);
  EXPECT_DOUBLE_EQ(plain.displayedFont().pointSize(), 20);
}

}  // namespace
