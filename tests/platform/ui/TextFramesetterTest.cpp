/*
 * Checks pattern matching, the typesetting of attributed text into lines and frames, and the
 * merging of text attributes. The framesetter tests use one 10-point font with simple advances, so
 * expected positions can be worked out by hand and compared exactly. One test lays the same
 * samples out through both the framesetter and the text measure, which ties the two together: a
 * change to the break rules of one has to be made in the other.
 */
#include <gtest/gtest.h>

#include "platform/ui/RegularExpression.h"
#include "platform/ui/TextFramesetter.h"
#include "platform/ui/TextMetrics.h"

namespace {

using plat::AttributedString;
using plat::Font;
using plat::LineBreakMode;
using plat::Range;
using plat::RegularExpression;
using plat::TextAttributes;
using plat::TextFramesetter;
using plat::TextMetrics;

// Ranges are {location, length}. In the first sample "[x]" is found at 3 and "[z]" at 11, while
// "[<y]" is passed over because the pattern allows no "<" between the brackets.
TEST(RegularExpression, FindsEveryMatchInUTF16Units) {
  // The emoji takes two units, so the match after it starts at 3.
  EXPECT_EQ(RegularExpression::matchesOfPattern("😀a[x]b[<y][z]", "\\[[^<]*?\\]"),
            (std::vector<Range>{{3, 3}, {11, 3}}));
  // As a literal the dot stands for itself, so "abc" does not match; adding the case flag brings
  // in "A.C" at 8 but still not "abc".
  EXPECT_EQ(RegularExpression::matchesOfPattern("a.c abc A.C", "a.c", RegularExpression::kLiteral),
            (std::vector<Range>{{0, 3}}));
  EXPECT_EQ(RegularExpression::matchesOfPattern(
                "a.c abc A.C", "a.c", RegularExpression::kLiteral | RegularExpression::kCaseInsensitive),
            (std::vector<Range>{{0, 3}, {8, 3}}));
  const auto groups = RegularExpression::matchGroupsOfPattern(u"k=v;x", u"(\\w)=(\\w)|(;)");
  // The matches are "k=v" and ";". Index 0 of the groups is the whole match, so index 2 is the "v"
  // at location 2, and index 3, from the alternative not taken, is marked notFound.
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].groups[2], (Range{2, 1}));
  EXPECT_EQ(groups[0].groups[3].location, Range::notFound);

  plat::Error error;
  // A bad pattern gives the same empty list as no match at all; only the error code tells them
  // apart.
  EXPECT_TRUE(RegularExpression::matchesOfPattern("abc", "(", 0, &error).empty());
  EXPECT_EQ(error.code, RegularExpression::kInvalidPattern);
  // A pattern that backtracks without end stops instead of hanging.
  plat::Error timeout;
  // With no "b" in the text, the nested repeats can split the forty letters in exponentially many
  // ways before failing, so the search needs its time limit to end.
  EXPECT_TRUE(RegularExpression::matchesOfPattern(std::string(40, 'a') + "!", "(a+)+b", 0, &timeout).empty());
  EXPECT_EQ(timeout.code, RegularExpression::kTimeLimit);
}

// Stands in for an inline object with set sizes. The members are public so that a test can resize
// the object after it has been put into a string.
class FixedObject : public plat::RunDelegate {
 public:
  FixedObject(double ascent, double width) : ascent_(ascent), width_(width) {}
  double ascent() const override { return ascent_; }
  double descent() const override { return 0; }
  double width() const override { return width_; }
  double ascent_, width_;
};

TextAttributes tenPoint() {
  TextAttributes a;
  a.font = plat::Font::systemFont(10);  // narrow units 5 wide, lines 12 high
  return a;
}

// Joins the runs, because one line can be split into several where attributes change.
std::string textOf(const plat::TypesetLine& line) {
  std::string out;
  for (const auto& run : line.runs)
    out += run.text();
  return out;
}

TEST(TextFramesetter, WrapsWordsAndPlacesLinesFromTheTop) {
  AttributedString text("aaaa bbbb cccccccccccccccccccccc\n\nd", tenPoint());
  const auto frame = TextFramesetter::createFrame(text, {{0, 0}, {50, 100}});
  // A width of 50 holds ten units. The first line is nine units plus the hanging blank, the 22
  // letters split into 10, 10 and 2, and the empty paragraph keeps a line of its own.
  ASSERT_EQ(frame.lines.size(), 6u);
  std::vector<std::string> lines;
  for (const auto& line : frame.lines)
    lines.push_back(textOf(line));
  EXPECT_EQ(lines, (std::vector<std::string>{"aaaa bbbb ", "cccccccccc", "cccccccccc", "cc", "", "d"}));
  EXPECT_EQ(frame.lines[0].width, 45);  // the trailing blank hangs
  // Origins are baselines with y growing upwards: the first lies one ascent, 9.5, below the top at
  // 100, and the next a line height of 12 lower.
  EXPECT_EQ(frame.lineOrigins[0].y, 100 - 9.5);
  EXPECT_EQ(frame.lineOrigins[1].y, 100 - 12 - 9.5);
  EXPECT_FALSE(frame.clipped);

  // Two lines take 24 of the 30 points and a third would need 36, so the rest is left out and the
  // frame says so.
  const auto low = TextFramesetter::createFrame(text, {{0, 0}, {50, 30}});
  EXPECT_EQ(low.lines.size(), 2u);
  EXPECT_TRUE(low.clipped);
}

TEST(TextFramesetter, BreaksLinesWhereTheTextMeasureDoesUnderEveryWrapMode) {
  for (const LineBreakMode mode : {LineBreakMode::WordWrap, LineBreakMode::CharWrap}) {
    TextAttributes attributes = tenPoint();
    attributes.paragraphStyle = plat::ParagraphStyle{};
    attributes.paragraphStyle->lineBreakMode = mode;
    for (const std::string sample :
         {"open until nine tonight", "好的，明天见。See you there", "well-known 中文。中",
          "share what happens here. #Campus life#", "8/12 + 9/12.", "\"Alice\"邀请\"Frank\",\"Bob\"加入了群",
          "Frank.\"Erin\"", "👍🏽👍🏽👍🏽👍🏽👍🏽",
          "👨\u200d👩\u200d👧👨\u200d👩\u200d👧👨\u200d👩\u200d👧👨\u200d👩\u200d👧👨\u200d👩\u200d👧"}) {
      const auto frame =
          TextFramesetter::createFrame(AttributedString(sample, attributes), {{0, 0}, {40, 400}});
      std::vector<std::string> typeset, measured;
      for (const auto& line : frame.lines)
        typeset.push_back(textOf(line));
      // The measure uses WordWrap in both rounds, so the CharWrap frame is also held to the
      // word-wrap breaks.
      for (const auto& line :
           TextMetrics::layout(sample, Font::systemFont(10), 40, 0, LineBreakMode::WordWrap))
        measured.push_back(line.text);
      EXPECT_EQ(typeset, measured) << sample;
    }
  }
}

TEST(TextFramesetter, InlineObjectsTakeTheSizesTheirDelegateGivesNow) {
  AttributedString text("ab", tenPoint());
  auto object = std::make_shared<FixedObject>(30, 40);
  TextAttributes inline_ = tenPoint();
  inline_.runDelegate = object;
  text.append("\xEF\xBF\xBC", inline_);
  text.append("c", tenPoint());
  auto line = TextFramesetter::createFrame(text, {{0, 0}, {300, 100}}).lines.at(0);
  // The runs are "ab", the object and "c". Their widths 10, 40 and 5 give the offsets and the
  // total of 55; the object sets the ascent, and the text around it the descent, as its own is 0.
  ASSERT_EQ(line.runs.size(), 3u);
  EXPECT_EQ(line.runs[1].x, 10);
  EXPECT_EQ(line.runs[1].width, 40);
  EXPECT_EQ(line.runs[2].x, 50);
  EXPECT_EQ(line.ascent, 30);
  EXPECT_EQ(line.descent, 2.5);
  EXPECT_EQ(line.width, 55);
  // Only the object changes, not the string. The next frame is 10 + 10 + 5 wide, which shows that
  // sizes are asked for at layout and not stored when the text is built.
  object->width_ = 10;
  EXPECT_EQ(TextFramesetter::createFrame(text, {{0, 0}, {300, 100}}).lines.at(0).width, 25);

  // Centred and right-aligned paragraphs; line spacing from the paragraph style.
  TextAttributes centred = tenPoint();
  centred.paragraphStyle = plat::ParagraphStyle{};
  centred.paragraphStyle->alignment = plat::TextAlignment::Center;
  centred.paragraphStyle->minimumLineSpacing = 6;
  const auto frame = TextFramesetter::createFrame(AttributedString("ab\ncd", centred), {{0, 0}, {100, 100}});
  // "ab" is 10 wide in a frame of 100, leaving 45 on either side.
  EXPECT_EQ(frame.lineOrigins[0].x, 45);
  EXPECT_EQ(frame.lineOrigins[0].y - frame.lineOrigins[1].y, 12 + 6);
}

TEST(TextFramesetter, TruncatesALineWithATokenThatFits) {
  const auto line = TextFramesetter::createLine(AttributedString("abcdefgh", tenPoint()));
  const auto token = TextFramesetter::createLine(AttributedString("…", tenPoint()));
  EXPECT_EQ(TextFramesetter::imageBounds(token).width(), 5);
  // The token's 5 points come off first: 22 - 5 leaves 17, room for three letters, and the result
  // is 15 + 5 wide.
  const auto cut = TextFramesetter::truncateLine(line, 22, token);
  ASSERT_TRUE(cut);
  EXPECT_EQ(textOf(*cut), "abc…");
  EXPECT_EQ(cut->width, 20);
  EXPECT_TRUE(cut->truncated);
  // The token alone needs 5 points, so a width of 4 gives no line at all; callers have to test the
  // result before using it.
  EXPECT_FALSE(TextFramesetter::truncateLine(line, 4, token));
  // Surrogate pairs are kept whole.
  const auto emoji = TextFramesetter::createLine(AttributedString("😀😀", tenPoint()));
  // 19 - 5 leaves 14, enough for one emoji of 10 but not for two.
  EXPECT_EQ(textOf(*TextFramesetter::truncateLine(emoji, 19, token)), "😀…");
  // So are clusters, each as wide as one emoji.
  const auto toned = TextFramesetter::createLine(AttributedString("👍🏽👍🏽👍🏽", tenPoint()));
  EXPECT_EQ(toned.width, 30);
  EXPECT_EQ(textOf(*TextFramesetter::truncateLine(toned, 26, token)), "👍🏽👍🏽…");
}

TEST(AttributedString, LaysTypesetterAttributesOverByName) {
  TextAttributes a;
  a.custom["one"] = plat::Value(1);
  a.custom["two"] = plat::Value(2);
  TextAttributes b;
  b.custom["two"] = plat::Value(3);
  b.paragraphStyle = plat::ParagraphStyle{};
  // The argument wins where both sides have a name, and names found only in the receiver stay.
  const auto merged = a.merged(b);
  EXPECT_EQ(merged.custom.at("one"), plat::Value(1));
  EXPECT_EQ(merged.custom.at("two"), plat::Value(3));
  EXPECT_TRUE(merged.paragraphStyle);
  AttributedString s("abc", a);
  // Changing the middle letter splits the single run into three; the last letter keeps its old
  // value for "two".
  s.addAttributes({1, 1}, b);
  EXPECT_EQ(s.runs().size(), 3u);
  EXPECT_EQ(s.attributesAt(2).custom.at("two"), plat::Value(2));
}

}  // namespace
