/*
 * Checks what the quiz model prepares for the pages: the raw question data, the HTML around
 * subject, options and explanation, the answer lines, and the events that ask for a refresh.
 * Expected pages come from the string helpers below and are compared exactly, so every blank and
 * line break in them counts. Tests of the raw data call loadQuestionData() alone; those that need
 * display data go through show(), which also builds it, and then read questionDisplayData() or the
 * recorded events.
 */
#include <optional>
#include <string>

#include "QuizModelFixture.h"

namespace {

// The blank before each line break is part of the expected text.
const std::string kStyleHead = "<html> \n<head> \n<style type=\"text/css\"> \n";
const std::string kPageTail =
    "\np{background-color:rgba(255,255,255,0)!important;} \n</style> \n</head> \n<body>";

// Only the option and subject page sets a line height. The size is written as a whole number,
// "16", unlike the answer page with a background, which prints "18.000000".
std::string optionPage(const std::string& color, const std::string& body, int size = 16) {
  return kStyleHead + "body,p,span {font-family: \"Helvetica\"; font-size: " + std::to_string(size) +
         "; color: " + color +
         ";margin:0;padding:0;line-height:26px;} img {display:inline-block;max-width:200%}" + kPageTail +
         body + "</body> \n</html>";
}

// Same frame as optionPage, but without the line height and with the size fixed at 16.
std::string explainPage(const std::string& color, const std::string& body) {
  return kStyleHead + "body,p,span {font-family: \"Helvetica\"; font-size: 16; color: " + color +
         ";margin:0;padding:0;} img {display:inline-block;max-width:200%}" + kPageTail + body +
         "</body> \n</html>";
}

std::string font(const std::string& color, const std::string& text) {
  return "<font size=4px color=" + color + ">" + text + "</font>";
}

// The label and the letter sit in separate font elements, and the trailing spaces belong to the
// line even when nothing follows it.
const std::string kRightB =
    "<font color=#fff>正确答案:</font> " + font("#fff", "B") + " &nbsp&nbsp&nbsp&nbsp";
// A wrong answer is written in #f15959 and names the chosen letter; a right one uses #fff and
// names none.
const std::string kWrongA = font("#f15959", "您错答为:A");

using QuizDisplayTest = QuizModelTest;

TEST_F(QuizDisplayTest, QuestionDataOfASimpleQuestionCarriesItsSubQuestion) {
  const auto q = simple(10, R"(["x","y"])", "B");
  // The record has no overall Result, so the answerResult of 2 checked below comes from its single
  // answer item.
  model->loadQuestionData(q, answers(R"({"Answers":[{"Answer":"A","Result":2}]})"));
  const plat::Value& data = model->questionData();
  EXPECT_EQ(data["questionType"].intValue(), 10);
  EXPECT_EQ(data["typeTitle"].stringValue(), "单选题");
  EXPECT_EQ(data["questionTypeFontSize"].intValue(), 15);
  EXPECT_EQ(data["fontSize"].intValue(), 16);
  EXPECT_EQ(data["subject"].stringValue(), "<p>body</p>");
  EXPECT_EQ(data["answerResult"].intValue(), 2);
  EXPECT_EQ(data["currentAnswer"].stringValue(), "A");
  EXPECT_EQ(data["explain"].stringValue(), "why");
  EXPECT_EQ(data["rightAnswer"].stringValue(), "B");
  // The raw data keeps the options as the servers sent them; the HTML pages are added only in the
  // display data.
  EXPECT_EQ(data["option"], plat::Value::array({"x", "y"}));
  EXPECT_EQ(model->curQuestion(), q);
  // Any index gives the whole data of a simple question.
  EXPECT_EQ(model->getQuestionData(5), data);

  // Loading the same question again with no earlier answer must leave nothing behind: the result
  // returns to 0 and the currentAnswer key is absent, not merely empty.
  model->loadQuestionData(q, unanswered());
  EXPECT_EQ(model->questionData()["answerResult"].intValue(), 0);
  EXPECT_FALSE(model->questionData().contains("currentAnswer"));
}

TEST_F(QuizDisplayTest, TypeTitleIsTheServersOrTheDefaultName) {
  struct Case {
    const char* title;  // JSON
    int type;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"null", 10, "单选题"},        {"null", 18, "不定项选择题"}, {"null", 50, "套题"},
      {"null", 99, std::nullopt},  // a type the system does not know has no name
      {R"("自定义")", 10, "自定义"},
  };
  for (const auto& c : cases) {
    // These questions have no sub-questions at all, so the title has to come from the question
    // itself, and loading must cope with the missing list.
    model->loadQuestionData(question(R"({"BaseQuestionType":)" + std::to_string(c.type) +
                                     R"(,"SubjectQuestionTypeTitle":)" + c.title + "}"),
                            unanswered());
    const plat::Value& title = model->questionData()["typeTitle"];
    // A null title is mapped to nullopt, which keeps "no name" apart from an empty name.
    EXPECT_EQ(title.isNull() ? std::nullopt : std::optional(title.stringValue()), c.expected) << c.type;
  }
}

TEST_F(QuizDisplayTest, HtmlBuildersWriteThePagesOfTheQuestionViews) {
  // The text #000000 inside the body is replaced by the page's colour. The explanation case below
  // shows that this also happens in plain text, not only in style attributes.
  EXPECT_EQ(model->getHtmlOptionAndSubject("#c3c3c3", "<span style=\"color:#000000\">A</span>"),
            optionPage("#c3c3c3", "<span style=\"color:#c3c3c3\">A</span>"));
  EXPECT_EQ(model->getHtmlExplain("#b3b3b3", "#000000 why"), explainPage("#b3b3b3", "#b3b3b3 why"));
  // With two arguments the result is a bare font element; with three it is a whole page whose
  // background is optional, and nullopt leaves the background rule out.
  EXPECT_EQ(model->getHtmlAnswer("#fff", "ok"), "<font size=4px color=#fff>ok</font>");
  EXPECT_EQ(model->getHtmlAnswer("#fff", std::string_view("#333"), "t"),
            kStyleHead +
                "body,p,span {font-family: \"Helvetica\"; font-size: 18.000000; color: "
                "#fff;margin:0;padding:0;background:#333;}\n</style> \n</head> \n<body>t</body> \n</html>");
  EXPECT_EQ(model->getHtmlAnswer("#fff", std::nullopt, "t"),
            kStyleHead +
                "body,p,span {font-family: \"Helvetica\"; font-size: 18.000000; color: "
                "#fff;margin:0;padding:0;}\n</style> \n</head> \n<body>t</body> \n</html>");

  // The answer's font element is a quarter of the base size, rounded down.
  model->setFontSize(18);
  // 18 / 4 is 4.5 and gives 4, the same as the default 16; 11 / 4 is 2.75 and gives 2.
  EXPECT_EQ(model->getHtmlAnswer("#fff", "ok"), "<font size=4px color=#fff>ok</font>");
  model->setFontSize(11);
  EXPECT_EQ(model->getHtmlAnswer("#fff", "ok"), "<font size=2px color=#fff>ok</font>");
  // The option page takes the base size as it is, without the division by four.
  EXPECT_EQ(model->getHtmlOptionAndSubject("#fff", "x"), optionPage("#fff", "x", 11));
}

TEST_F(QuizDisplayTest, ModesOrderTheRightAndTheEarlierAnswer) {
  struct Case {
    std::int64_t mode;
    const char* earlier;  // JSON answer record
    std::optional<std::string> disPlayAnswer;
    bool optionIsSelect;
  };
  // Mode 1 puts the earlier answer first and the right answer after it; mode 2 turns this round.
  // Four blanks join the two, and in mode 2 they stay even when there is no earlier answer to
  // follow. Options can be selected only in mode 1 with no earlier answer.
  const Case cases[] = {
      {1, "{}", std::nullopt, true},  // open: the answer lines wait for the learner
      {1, R"({"Answers":[{"Answer":"A","Result":2}]})", kWrongA + "    " + kRightB, false},
      {1, R"({"Answers":[{"Answer":"B","Result":1}]})", font("#fff", "您答对了") + "    " + kRightB, false},
      {2, R"({"Answers":[{"Answer":"A","Result":2}]})", kRightB + "    " + kWrongA, false},
      {2, "{}", kRightB + "    ", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + c.earlier);
    // No tags are written, since this test compares only what the model itself builds.
    show(simple(10, R"(["x","y"])", "B"), answers(c.earlier), c.mode, false);
    const plat::Value& display = model->questionDisplayData();
    EXPECT_EQ(display["disPlayMode"].intValue(), c.mode);
    EXPECT_EQ(model->getDisplayMode(), c.mode);
    EXPECT_EQ(display["typeTitle"].stringValue(), "单选题");
    EXPECT_EQ(display["subject"].stringValue(), optionPage("#ffffff", "<p>body</p>"));
    EXPECT_EQ(display["option"],
              plat::Value::array({optionPage("#c3c3c3", "x"), optionPage("#c3c3c3", "y")}));
    // The right answer line is built in each case, even for the open question whose disPlayAnswer
    // is still missing.
    EXPECT_EQ(display["rightAnswer"].stringValue(), kRightB);
    // A heading and two line breaks come before a real explanation; the placeholder used for an
    // empty one, checked below, has no heading.
    EXPECT_EQ(display["explain"].stringValue(),
              explainPage("#b3b3b3", "<font size=4px color=#666>答案解析</font><br/><br/>why"));
    EXPECT_EQ(display["disPlayAnswer"].isNull() ? std::nullopt
                                                : std::optional(display["disPlayAnswer"].stringValue()),
              c.disPlayAnswer);
    EXPECT_EQ(display["optionIsSelect"], plat::Value(c.optionIsSelect));
    // Type 10 takes a single answer, so it shows no commit button in either mode.
    EXPECT_EQ(display["commitBtnDisplay"], plat::Value(false));
  }

  // Mode 0 keeps what was built; an empty explanation reads "暂无解析".
  show(simple(10, R"(["x"])", "A", ""), unanswered());
  // Held by value: a reference would follow the model, and the comparison after the mode change
  // would only compare the data with itself.
  const plat::Value before = model->questionDisplayData();
  EXPECT_EQ(before["explain"].stringValue(), explainPage("#b3b3b3", "暂无解析"));
  model->setQuestionDisplayMode(0);
  EXPECT_EQ(model->questionDisplayData(), before);
}

TEST_F(QuizDisplayTest, CommitButtonShowsForOpenMultipleAnswerAndCompoundQuestions) {
  // The only part is a single-answer one, so if the button shows, it is because of the outer type
  // 50 and not because of the part.
  const char* compoundOpen =
      R"({"BaseQuestionType":50,"SubQuestions":[{"BaseQuestionType":10,"Options":["x"],"Answer":"A"}]})";
  struct Case {
    std::shared_ptr<CQuestion> q;
    const char* earlier;
    std::int64_t mode;
    bool shown;
  };
  // Three things must hold together for the button: type 15, 18 or 50, mode 1, and no earlier
  // answer. Each false row breaks just one of them: the third and last have an earlier answer, the
  // fourth is in mode 2, the fifth is of type 10.
  const Case cases[] = {
      {simple(15, R"(["x","y"])", "AB"), "{}", 1, true},
      {simple(18, R"(["x","y"])", "A"), "{}", 1, true},
      {simple(15, R"(["x","y"])", "AB"), R"({"Answers":[{"Answer":"A","Result":2}]})", 1, false},
      {simple(15, R"(["x","y"])", "AB"), "{}", 2, false},
      {simple(10, R"(["x","y"])", "A"), "{}", 1, false},
      {question(compoundOpen), "{}", 1, true},
      {question(compoundOpen), R"({"Answers":[{"Answer":"B","Result":2}]})", 1, false},
  };
  for (const auto& c : cases) {
    show(c.q, answers(c.earlier), c.mode, false);
    EXPECT_EQ(model->questionDisplayData()["commitBtnDisplay"], plat::Value(c.shown))
        << c.q->questionType << " " << c.earlier << " mode " << c.mode;
  }
}

TEST_F(QuizDisplayTest, SelfAssessmentLabelsStandInOnlyForListedOptions) {
  EXPECT_EQ(VMQuestionModel::getComPletionOption(), plat::Value::array({"这题我会", "这题不会"}));
  // The argument has no influence on the result; both calls give the same two labels.
  EXPECT_EQ(VMQuestionModel::getShortAnswerOption(plat::Value("ignored")),
            VMQuestionModel::getComPletionOption());

  // The servers' fill-in parts come without options: none are shown.
  show(simple(20, R"(["ignored"])", "text"), unanswered());
  EXPECT_EQ(model->questionDisplayData()["option"], plat::Value::array());

  // A short-answer part with three options: the first two become the labels.
  auto q = std::make_shared<CQuestion>();
  // Built by hand instead of from JSON, so that the option list is set directly on the part.
  q->questionType = 25;
  auto sub = std::make_shared<CSubQuestion>();
  sub->questionType = 25;
  sub->options = std::vector<std::string>{"one", "two", "three"};
  sub->answer = "essay";
  q->subQquestions.push_back(sub);
  show(q, answers(R"({"Answers":[{"Answer":"1","Result":1}]})"), VMQuestionModel::kAnswerMode, false);
  const plat::Value& display = model->questionDisplayData();
  // Labels replace options by position: "one" and "two" give way to them, while "three" has no
  // label and keeps its text. An empty list has no positions to replace, which is why the fill-in
  // question above shows nothing.
  EXPECT_EQ(display["option"],
            plat::Value::array({optionPage("#c3c3c3", "这题我会"), optionPage("#c3c3c3", "这题不会"),
                                optionPage("#c3c3c3", "three")}));
  // A written answer appears in #c3c3c3, where a letter or a judgement word appears in #fff.
  EXPECT_EQ(display["rightAnswer"].stringValue(),
            "<font color=#fff>正确答案:</font> " + font("#c3c3c3", "essay") + " &nbsp&nbsp&nbsp&nbsp");
  // A self-assessment is not shown as an answer of its own.
  EXPECT_FALSE(display.contains("currentAnswer"));
}

TEST_F(QuizDisplayTest, CompoundQuestionGivesEachPartItsOwnDictionaries) {
  // The second part is a judgement without an option list and with an empty explanation, so both
  // fallbacks are tested inside a compound question.
  const auto q = question(R"({"BaseQuestionType":50,"ComplexBody":"stem","SubQuestions":[
      {"Body":"p1","BaseQuestionType":10,"Options":["x","y"],"Answer":"B","Explanation":"e1"},
      {"Body":"p2","BaseQuestionType":30,"Answer":"对","Explanation":""}]})");
  const auto earlier =
      answers(R"({"Result":2,"Answers":[{"Answer":"A","Result":2},{"Answer":"对","Result":1}]})");
  show(q, earlier, VMQuestionModel::kReviewMode);

  const plat::Value& data = model->questionData();
  EXPECT_EQ(data["subject"].stringValue(), "stem");
  EXPECT_EQ(data["answerResult"].intValue(), 2);
  // For a compound question "option" holds one dictionary per part instead of option texts.
  ASSERT_EQ(data["option"].size(), 2u);
  const plat::Value second = model->getQuestionData(1);
  EXPECT_EQ(second["questionType"].intValue(), 30);
  // The two words stand in for the missing list, and their order fixes the numbering: 对 is option
  // 1 and 错 is option 2.
  EXPECT_EQ(second["option"], plat::Value::array({"对", "错"}));
  EXPECT_EQ(second["currentAnswer"].stringValue(), "对");
  // Each part keeps its own result: this one is 1 although the question as a whole is 2.
  EXPECT_EQ(second["answerResult"].intValue(), 1);
  // Part indexes count from 0 here, unlike the numbers in pair(). With two parts, 2 is just past
  // the end; both bad indexes give an empty dictionary, not null.
  for (const std::int64_t outside : {2, -1}) {
    EXPECT_EQ(model->getQuestionData(outside), plat::Value::dictionary());
    EXPECT_EQ(model->getQuestionDisplayData(outside), plat::Value::dictionary());
  }

  EXPECT_EQ(model->subQuestionSum(), 2);
  const plat::Value& display = model->questionDisplayData();
  EXPECT_EQ(display["subject"].stringValue(), optionPage("#ffffff", "stem"));
  EXPECT_EQ(display["commitBtnDisplay"], plat::Value(false));
  // Each part shows its own right answer, then its own earlier answer.
  EXPECT_EQ(model->getQuestionDisplayData(0)["disPlayAnswer"].stringValue(), kRightB + "    " + kWrongA);
  EXPECT_EQ(model->getQuestionDisplayData(1)["disPlayAnswer"].stringValue(),
            "<font color=#fff>正确答案:</font> " + font("#fff", "对") + " &nbsp&nbsp&nbsp&nbsp    " +
                font("#fff", "您答对了"));
  EXPECT_EQ(model->getQuestionDisplayData(1)["explain"].stringValue(), explainPage("#b3b3b3", "暂无解析"));
  // One entry per part in part order, each holding the answer line first and the explanation
  // second.
  EXPECT_EQ(model->getExplainData(),
            plat::Value::array({plat::Value::array({model->getQuestionDisplayData(0)["disPlayAnswer"],
                                                    model->getQuestionDisplayData(0)["explain"]}),
                                plat::Value::array({model->getQuestionDisplayData(1)["disPlayAnswer"],
                                                    model->getQuestionDisplayData(1)["explain"]})}));
}

TEST_F(QuizDisplayTest, AnswerModeRefreshMarksTheEarlierAndTheRightOptions) {
  // The tags are 100 to 103. The earlier answer AB therefore marks 100 and 101, and the right
  // answer AC marks 100 and 102.
  show(simple(15, R"(["a","b","c","d"])", "AC"), answers(R"({"Answers":[{"Answer":"AB","Result":2}]})"));
  model->AllViewControllerViewRefresh();
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"allViewUpdate", "currentAnswerUpdate",
                                                    "trueOrFlaseImageUpdate", "selectAnswerUpdate"}));
  // False because the question already has an answer; the open question below sends true.
  EXPECT_EQ(parameter("allViewUpdate"), plat::Value(false));
  EXPECT_EQ(parameter("currentAnswerUpdate"), ints({100, 101}));
  // The list has one verdict per part, and Result 2 becomes false.
  EXPECT_EQ(parameter("trueOrFlaseImageUpdate"), plat::Value::array({false}));
  EXPECT_EQ(parameter("selectAnswerUpdate"), ints({100, 102}));

  // An open question only asks for a reload; there is nothing to mark.
  show(simple(15, R"(["a","b","c","d"])", "AC"), unanswered());
  model->AllViewControllerViewRefresh();
  EXPECT_EQ(eventNames(), std::vector<std::string>{"allViewUpdate"});
  EXPECT_EQ(parameter("allViewUpdate"), plat::Value(true));
}

TEST_F(QuizDisplayTest, ReviewRefreshShowsTheExplanations) {
  show(simple(10, R"(["x","y"])", "B"), answers(R"({"Answers":[{"Answer":"A","Result":2}]})"),
       VMQuestionModel::kReviewMode);
  // Unlike the answer mode refresh, this one posts no allViewUpdate and ends with the
  // explanations.
  model->AllLookEcplainViewControllerVoewRefresh();
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"currentAnswerUpdate", "trueOrFlaseImageUpdate",
                                                    "selectAnswerUpdate", "allExplainUpdate"}));
  EXPECT_EQ(parameter("currentAnswerUpdate"), ints({100}));
  EXPECT_EQ(parameter("selectAnswerUpdate"), ints({101}));
  EXPECT_EQ(parameter("allExplainUpdate"), plat::Value(true));

  show(simple(10, R"(["x","y"])", "B"), unanswered(), VMQuestionModel::kReviewMode);
  model->AllLookEcplainViewControllerVoewRefresh();
  // Without an earlier answer there is no choice to mark and no verdict to show, but the right
  // option and the explanation are still announced.
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"selectAnswerUpdate", "allExplainUpdate"}));
}

TEST_F(QuizDisplayTest, MarksOnlyOptionsThatHaveATag) {
  struct Case {
    int type;
    const char* right;
    plat::Value marks;  // null: no list stored
  };
  // The position of a letter in the alphabet picks the tag: A is 0 and gives 100, D is 3 and falls
  // outside a list of three. Characters that name no option are skipped without moving the others,
  // so " A" still gives 100.
  const Case cases[] = {
      {15, "AD", ints({100})},  // D is beyond the three options
      {15, "ac", {}},           // letters are exact: lower case names no option
      {15, " A", ints({100})},  // a blank before the letter names no option either
      {30, "对", {}},           // judgement answers are words, not letters
  };
  for (const auto& c : cases) {
    show(simple(c.type, R"(["x","y","z"])", c.right), unanswered());
    // Reads the tags that show() wrote and leaves the marks in rightAnserOfTag. When no character
    // names an option the key stays null instead of holding an empty list.
    model->loadRightAnswerSelectView();
    EXPECT_EQ(model->questionDisplayData()["rightAnserOfTag"], c.marks) << c.right;
  }
  // Pages that wrote no tags get no marks at all, and nothing is posted for them.
  show(simple(15, R"(["x","y"])", "AB"), answers(R"({"Answers":[{"Answer":"A","Result":2}]})"),
       VMQuestionModel::kAnswerMode, false);
  model->AllViewControllerViewRefresh();
  // The two events that remain carry booleans and need no tags; both lists of marks are left out.
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"allViewUpdate", "trueOrFlaseImageUpdate"}));
}

TEST_F(QuizDisplayTest, EventsCarryTheirNameAndNumberedParameters) {
  // This test loads no question: the methods only post, and the record starts empty because each
  // test gets a new fixture object.
  model->viewControllerUploadAnswer(plat::Value::array({"AC"}), 12);
  model->viewControllerUploadAnswer(plat::Value(), 12);  // no list: nothing to announce
  model->viewControllerUpdateRightAnswer(plat::Value::array());
  model->viewControllerShowWiatView();
  model->viewControllerShowTextWiatView("保存中");
  model->viewControllerShowTextWiatView("");
  model->viewControllerUpdateTime();
  // Seven calls give five events: the null answer list and the empty wait text are dropped. The
  // empty array passed to viewControllerUpdateRightAnswer is still announced, so null and empty
  // are not the same.
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0], plat::Value::dictionary({{"eventName", "updateAnswer"},
                                                {"eventParameter1", plat::Value::array({"AC"})},
                                                {"eventParameter2", 12}}));
  EXPECT_EQ(events[1], plat::Value::dictionary(
                           {{"eventName", "selectAnswerUpdate"}, {"eventParameter1", plat::Value::array()}}));
  // The wait view event carries false when called without a text, and true followed by the text
  // otherwise.
  EXPECT_EQ(events[2], plat::Value::dictionary({{"eventName", "showWaitView"}, {"eventParameter1", false}}));
  EXPECT_EQ(events[3],
            plat::Value::dictionary(
                {{"eventName", "showWaitView"}, {"eventParameter1", true}, {"eventParameter2", "保存中"}}));
  // An event without arguments has no parameter keys at all.
  EXPECT_EQ(events[4], plat::Value::dictionary({{"eventName", "updateTime"}}));
}

}  // namespace
