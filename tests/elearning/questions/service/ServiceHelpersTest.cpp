/*
 * Calls three helpers directly with literal inputs and compares what comes back, with no server or
 * account. The markup and path helpers are plain static calls whose result depends on the argument
 * alone. The paper test starts the question service, builds a start record from JSON and reads the
 * answering screen's inputs from it. Those inputs are worked out on each call, so a setter used
 * between two calls shows in the second.
 */
#include <gtest/gtest.h>

#include <string>

#include "elearning/questions/records/CQuestionCard.h"
#include "elearning/questions/service/ElearningQuestionService.h"
#include "elearning/questions/service/ExerciseStartData.h"
#include "elearning/questions/service/ZUQMarkupCase.h"
#include "elearning/questions/service/ZUQServicePath.h"

namespace {

TEST(ZUQMarkupCaseTest, OnlyElementAndAttributeNamesAreLowerCased) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Attribute values, comments, the doctype, text and a bare "<" keep their case. Input that ends
  // inside a tag or a quoted value is still handled up to its end.
  const Case cases[] = {
      {"<P Class=\"Big\">DNA and Na</P>", "<p class=\"Big\">DNA and Na</p>"},
      {"<IMG SRC='http://Host/A.PNG' WIDTH=20 ALT=Big>", "<img src='http://Host/A.PNG' width=20 alt=Big>"},
      {"<BR/><br />X<Br>", "<br/><br />X<br>"},
      {"a < B and 3<4 >", "a < B and 3<4 >"},
      {"<!-- KEEP <B> --><!DOCTYPE HTML>", "<!-- KEEP <B> --><!DOCTYPE HTML>"},
      {"<SPAN STYLE=\"COLOR:RED\" DATA-X>T</SPAN", "<span style=\"COLOR:RED\" data-x>T</span"},
      {"<P TITLE=\"unterminated", "<p title=\"unterminated"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ZUQMarkupCase::lowercaseNames(c.in), c.out) << c.in;
}

TEST(ZUQServicePathTest, IdsAreWholeDecimalsInOneSegment) {
  // This is 2^53 + 1, which a double cannot hold, so it passes only if the integer is never turned
  // into floating point.
  EXPECT_EQ(ZUQServicePath::text(plat::Value(9007199254740993LL)), "9007199254740993");
  EXPECT_EQ(ZUQServicePath::text(plat::Value(42.0)), "42");
  EXPECT_EQ(ZUQServicePath::text(plat::Value("7")), "7");
  EXPECT_EQ(ZUQServicePath::text(plat::Value()), "");
  EXPECT_EQ(ZUQServicePath::segment(plat::Value("../x/y?z")), "..%2Fx%2Fy%3Fz");
  // Dots alone need no escaping, but a segment that is just ".." would climb one level in the
  // path. In "../x/y?z" the escaped slashes already keep it one segment, so its dots stay.
  EXPECT_EQ(ZUQServicePath::segment(plat::Value("..")), "%2E%2E");
  EXPECT_EQ(ZUQServicePath::queryValue(plat::Value("a&b=c")), "a%26b%3Dc");
  EXPECT_EQ(ZUQServicePath::lowercase("AbC-9"), "abc-9");
}

plat::Value startAnswer(const char* json) {
  return plat::Value::fromJSON(json);
}

TEST(ExerciseStartDataTest, TheAnsweringScreensInputsComeFromThePaper) {
  ElearningQuestionService::start();
  auto data = appfw::ActiveObject::fromDictionaryAs<ExerciseStartData>(startAnswer(
      R"({"SerialId": "s1", "PaperPart": [{"Title": "A", "Summary": "first", "QuestionIds": [3, 1]},
                                           {"Title": "B", "QuestionIds": [2]}, "junk"]})"));
  ASSERT_TRUE(data);
  // Ids come as texts in the order of the paper, not sorted, and the "junk" entry that is no
  // dictionary is skipped.
  EXPECT_EQ(data->getQuestionIdArr(), (std::vector<std::string>{"3", "1", "2"}));

  const plat::Value cards = data->getQuestionCardArray();
  ASSERT_EQ(cards.size(), 2u);
  const auto first = cards[0].as<CPaperPart>();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Title(), plat::Value("A"));
  // The part's summary "first" is not carried into the card data.
  EXPECT_TRUE(first->Summary().isNull());
  ASSERT_EQ(first->QuestionIds().size(), 2u);
  const auto card = first->QuestionIds()[0].as<CQuestionCard>();
  ASSERT_TRUE(card);
  EXPECT_EQ(card->sub_id(), "3");
  EXPECT_EQ(card->value("status"), plat::Value(0));
  EXPECT_TRUE(card->value("hasMarked").isNull());
  EXPECT_EQ(cards[1].as<CPaperPart>()->QuestionIds().size(), 1u);

  // Without title or summary both still come as empty texts; absent ids are left out.
  data->setTargetId(5);
  const plat::Value viewing = data->getAnswerInfo();
  EXPECT_EQ(viewing["examTitle"], plat::Value(""));
  EXPECT_EQ(viewing["examInfo"], plat::Value(""));
  EXPECT_EQ(viewing["examId"], plat::Value("s1"));
  EXPECT_EQ(viewing["targetId"], plat::Value(5));
  EXPECT_FALSE(viewing.contains("courseId"));
  EXPECT_EQ(viewing["questionIds"], plat::Value::array({"3", "1", "2"}));
  EXPECT_EQ(viewing["questionCardArr"].size(), 2u);
  EXPECT_EQ(viewing["questionMode"], plat::Value(2));
  // The same record gives mode 2 until it is started and 4 afterwards.
  data->setIsStart(true);
  EXPECT_EQ(data->getAnswerInfo()["questionMode"], plat::Value(4));

  const auto empty = std::make_shared<ExerciseStartData>();
  EXPECT_TRUE(empty->getQuestionIdArr().empty());
  EXPECT_EQ(empty->getAnswerInfo()["questionIds"], plat::Value::array());
}

}  // namespace
