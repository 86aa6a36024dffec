/*
 * Checks what the question model hands to the page: HTML wrapped in a style, the loaded question
 * data, the display data for each mode, and the events that mark options. Tests of display data go
 * through the fixture's show(), which loads a question with its record, sets the mode, writes
 * option tags and then forgets earlier events. Other tests call the model directly. Tags are 100
 * times the sub-question number plus the option position, and the expected marks are given in
 * those numbers. Many expected texts are built with the model's own HTML methods, whose exact
 * output is pinned down first.
 */
#include <optional>
#include <string>

#include "EngineFixture.h"
#include "platform/files/Sandbox.h"

namespace {

const std::string kHead = "<html> \n<head> \n<style type=\"text/css\"> \n";
// The style block that option and explanation pages share; colour and font size are its only
// variable parts. The comparisons are exact, so the spaces before the line breaks count.
std::string rule(const std::string& color, int size = 15) {
  return "body,p,span {font-family: \"Helvetica\"; font-size: " + std::to_string(size) + "; color: " + color +
         ";margin:0;padding:0;line-height:26px;} \nimg {display:inline-block;max-width:200%} \np "
         "{background-color:rgba(255,255,255,0)!important;}\n</style> \n</head> \n";
}

using DisplayTest = EngineTest;

TEST_F(DisplayTest, PagesWrapTheTextInTheirStyleAndColour) {
  // The colour written into the markup gives way to the requested one, so #000000 in the span
  // comes out as #555. Option pages get no body element, explanation pages do.
  EXPECT_EQ(model->getHtmlOptionAndSubject("#555", "<span style=\"color:#000000\">A</span>"),
            kHead + rule("#555") + "<span style=\"color:#555\">A</span> \n</html>");
  EXPECT_EQ(model->getHtmlExplain("#333", "<p>why</p>"),
            kHead + rule("#333") + "<body><p>why</p></body> \n</html>");
  EXPECT_EQ(model->getHtmlAnswer("#333", "B"), "<font size=3px color=#333>B</font>");
  // Given a background, the answer becomes a whole page with its own style; without one it is just
  // a font element.
  EXPECT_EQ(
      model->getHtmlAnswer("#333", std::optional<std::string_view>("#fff"), "B"),
      kHead +
          "body,p,span {font-family: \"Helvetica\"; font-size: 18.000000; color: #333;margin:0;padding:0;"
          "background:#fff;}\n</style> \n</head> \n<body>B</body> \n</html>");
  model->setFontSize(18);
  // The font element has a coarse size of its own, 3 at the starting size and 4 at 18, whereas the
  // page style takes the 18 as it is.
  EXPECT_EQ(model->getHtmlAnswer("#333", "B"), "<font size=4px color=#333>B</font>");
  EXPECT_EQ(model->getHtmlOptionAndSubject("#555", "x"), kHead + rule("#555", 18) + "x \n</html>");
}

TEST_F(DisplayTest, ServerMarkupLosesEverythingThatRunsOrLoads) {
  struct Case {
    const char* given;
    const char* kept;
  };
  // A script or iframe goes together with its content, while a link or form loses its tags and
  // keeps its text. An image with a refused source stays as a bare tag. Entities pass through
  // untouched: decoding "&amp;lt;" once would turn it into markup at a later pass.
  const Case cases[] = {
      {"<p>H<sub>2</sub>O <b>DNA</b></p>", "<p>H<sub>2</sub>O <b>DNA</b></p>"},
      {"a<script>alert(1)</script>b", "ab"},
      {"<img src=\"http://img/x.png\" onerror=\"steal()\" width=\"20\">",
       "<img src=\"http://img/x.png\" width=\"20\">"},
      {"<img src=\"javascript:steal()\">", "<img>"},
      {"<a href=\"http://elsewhere\" onclick=\"x()\">link</a>", "link"},
      {"<iframe src=\"http://x\">in</iframe><form action=\"http://x\">q<input name=a></form>", "q"},
      {"<meta http-equiv=\"refresh\" content=\"0;url=http://x\"><base href=\"http://x\">t", "t"},
      {"<span style=\"background:url(http://track)\">s</span>", "<span>s</span>"},
      {"1 &lt; 2 &amp;&nbsp&nbsp3", "1 &lt; 2 &amp;&nbsp&nbsp3"},
      {"<img src=\"file:///etc/passwd\">", "<img>"},
      {"&amp;lt;b&amp;gt; &amp;", "&amp;lt;b&amp;gt; &amp;"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(model->getHtmlAnswer("#333", c.given),
              std::string("<font size=3px color=#333>") + c.kept + "</font>")
        << c.given;
  // Pictures of downloaded question packs stay; a way out of their folder does not.
  const std::string cached = "file://" + plat::Sandbox::caches() + "/questionImg/q1.png";
  EXPECT_EQ(model->getHtmlAnswer("#333", "<img src=\"" + cached + "\">"),
            "<font size=3px color=#333><img src=\"" + cached + "\"></font>");
  // The path begins with the permitted folder but climbs out through its "..", so comparing the
  // start of the string is not enough.
  EXPECT_EQ(model->getHtmlAnswer("#333", "<img src=\"" + cached + "/../../../x\">"),
            "<font size=3px color=#333><img></font>");
}

TEST_F(DisplayTest, TheQuestionDataCarriesTheLoadedAnswer) {
  // The learner's A and the right answer B differ on purpose, so the two fields cannot be mixed up
  // unnoticed.
  model->loadQuestionData(plain(10, R"(["x","y"])", "B"),
                          answers(R"({"Answers":[{"Answer":"A","Result":2}]})"));
  const plat::Value& data = model->questionData();
  EXPECT_EQ(data["typeTitle"].stringValue(), localStringByKey("ls_single-choice"));
  EXPECT_EQ(data["subject"].stringValue(), "<p>body</p>");
  EXPECT_EQ(data["answerResult"].intValue(), 2);
  EXPECT_EQ(data["currentAnswer"].stringValue(), "A");
  EXPECT_EQ(data["realrightAnswer"].stringValue(), "B");
  EXPECT_EQ(data["option"], list({"x", "y"}));

  model->loadQuestionData(question(R"({"BaseQuestionType":99})"), nullptr);
  // For an unknown type the title key is present with a null value, hence the two separate checks.
  // A title sent with the question replaces the one derived from the type.
  EXPECT_TRUE(model->questionData().contains("typeTitle"));
  EXPECT_TRUE(model->questionData()["typeTitle"].isNull());
  model->loadQuestionData(question(R"({"BaseQuestionType":10,"SubjectQuestionTypeTitle":"自定义"})"),
                          nullptr);
  EXPECT_EQ(model->questionData()["typeTitle"].stringValue(), "自定义");
}

TEST_F(DisplayTest, TheModeDecidesWhatIsRevealedAndWhatMayBeTapped) {
  const auto multiple = plain(15, R"(["x","y"])", "AB");
  const auto answered = answers(R"({"Answers":[{"Answer":"A","Result":2}]})");
  struct Case {
    std::int64_t mode;
    bool wasAnswered;
    bool tappable;
    bool answerLine;
    bool explain;
    bool commit;
  };
  // Mode 1 depends on the record: once answered the options are locked and the commit button goes,
  // before that both are available. Modes 4 and 5 reveal neither answer nor explanation, while 9
  // and 11 give the explanation without the answer line.
  const Case cases[] = {
      {1, true, false, true, true, false},  {1, false, true, false, true, true},
      {2, false, false, true, true, false}, {6, false, false, true, true, true},
      {4, true, true, false, false, true},  {5, false, true, false, false, true},
      {9, true, true, false, true, true},   {11, true, true, false, true, false},
  };
  for (const auto& c : cases) {
    show(multiple, c.wasAnswered ? answered : unanswered(), c.mode);
    const plat::Value& display = model->questionDisplayData();
    EXPECT_EQ(display["optionIsSelect"].boolValue(), c.tappable) << c.mode;
    // What is not revealed is missing from the data altogether, not there as an empty text, so the
    // key itself is tested.
    EXPECT_EQ(display.contains("disPlayAnswer"), c.answerLine) << c.mode;
    EXPECT_EQ(display.contains("explain"), c.explain) << c.mode;
    EXPECT_EQ(display["commitBtnDisplay"].boolValue(), c.commit) << c.mode;
    EXPECT_EQ(display["disPlayMode"].intValue(), c.mode);
  }
  // A single choice never shows a commit button; a set in an exam mode always does.
  show(plain(10, R"(["x"])", "A"), unanswered(), 1);
  EXPECT_FALSE(model->questionDisplayData()["commitBtnDisplay"].boolValue());
  show(set({subJson(10, R"(["x"])", "A")}), answers(R"({"Result":1,"Answers":[{"Answer":"A","Result":1}]})"),
       4);
  EXPECT_TRUE(model->questionDisplayData()["commitBtnDisplay"].boolValue());
  // Mode 0 keeps what was built.
  const plat::Value before = model->questionDisplayData();
  model->setQuestionDisplayMode(0);
  EXPECT_EQ(model->questionDisplayData(), before);
}

TEST_F(DisplayTest, ASetShowsEachSubQuestionWithItsOwnPages) {
  // An exam paper's short answer keeps the options it was sent; the learner sees the
  // self-assessment in their place.
  const auto paper = set({subJson(25, "[]", "x", ""), subJson(10, R"(["#000000 text"])", "A")});
  // Set on the object directly, since the question is built from an empty option list. The two
  // given options must not turn up in the display data.
  paper->subQquestions[0]->options = std::vector<std::string>{"a", "b"};
  show(paper, answers(R"({"Answers":[{"Answer":"1","Result":1}]})"), 2);
  const plat::Value first = model->getQuestionDisplayData(0);
  EXPECT_EQ(first["option"],
            list({model->getHtmlOptionAndSubject("#555", localStringByKey("ls_i_know_answer")),
                  model->getHtmlOptionAndSubject("#555", localStringByKey("ls_i_not_know_answer"))}));
  const std::string right = model->getHtmlAnswer("#333", "Right answer: x");
  EXPECT_EQ(first["rightAnswer"].stringValue(), right);
  // The first part has an empty explanation and gets the stock sentence without a prefix; the
  // second has one and gets "Explanation: " in front.
  EXPECT_EQ(first["explain"].stringValue(),
            model->getHtmlExplain("#333", localStringByKey("ls_no_answer_parsing")));
  // The answer line is the right answer, four spaces and the learner's own answer. The second part
  // has no record, so its line ends after the spaces.
  EXPECT_EQ(first["disPlayAnswer"].stringValue(), right + "    1");
  const plat::Value second = model->getQuestionDisplayData(1);
  // The colour is replaced wherever it stands in the text, not just inside a style attribute.
  EXPECT_EQ(second["option"], list({model->getHtmlOptionAndSubject("#555", "#555 text")}));
  EXPECT_EQ(second["explain"].stringValue(), model->getHtmlExplain("#333", "Explanation: why"));
  EXPECT_EQ(second["disPlayAnswer"].stringValue(), model->getHtmlAnswer("#333", "Right answer: A") + "    ");
  EXPECT_EQ(model->questionDisplayData()["subject"].stringValue(),
            model->getHtmlOptionAndSubject("#333", "set stem"));
  EXPECT_EQ(model->subQuestionSum(), 2);
}

TEST_F(DisplayTest, AWrittenExamAnswerIsShownAsText) {
  show(plain(25, R"(["",""])", ""), answers(R"({"Answers":[{"Answer":"a<b & \"c\"","Result":0}]})"), 5);
  const plat::Value& display = model->questionDisplayData();
  // The learner's text is escaped for the page, so its "<" cannot open a tag. The raw text stays
  // in currentAnswer, as the form to work with.
  EXPECT_EQ(display["disPlayAnswer"].stringValue(), "a&lt;b &amp; &quot;c&quot;");
  EXPECT_EQ(display["currentAnswer"].stringValue(), "a<b & \"c\"");
}

// The records keep no options for a written or blank-filling question: an exercise offers the
// self-assessment to choose from, the exam screen (where the text is the answer) nothing.
TEST_F(DisplayTest, AWrittenQuestionWithoutOptionsOffersTheSelfAssessmentOutsideTheExam) {
  const plat::Value selfAssessment =
      list({model->getHtmlOptionAndSubject("#555", localStringByKey("ls_i_know_answer")),
            model->getHtmlOptionAndSubject("#555", localStringByKey("ls_i_not_know_answer"))});
  for (const int type : {20, 25}) {
    SCOPED_TRACE(type);
    // Mode 4 hides the answer and mode 2 reveals it, yet both offer the two options. The mode
    // makes the difference just in the exam case below.
    for (const long long mode : {4, 2}) {
      show(plain(type, "[]", ""), answers(R"({"Answers":[]})"), mode);
      EXPECT_EQ(model->questionDisplayData()["option"], selfAssessment) << mode;
    }
    show(plain(type, "[]", ""), answers(R"({"Answers":[]})"), 5);
    EXPECT_EQ(model->questionDisplayData()["option"], list({}));
  }
}

TEST_F(DisplayTest, RefreshesMarkTheLoadedAndTheRightOptions) {
  const auto paper = set({subJson(30, R"(["对","错"])", "对"), subJson(15, R"(["x","y","z"])", "AC")});
  const auto record =
      answers(R"({"Result":2,"Answers":[{"Answer":"错","Result":2},{"Answer":"CA","Result":1}]})");
  show(paper, record, 1);
  model->AllViewControllerViewRefresh();
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"allViewUpdate", "currentAnswerUpdate",
                                                    "trueOrFlaseImageUpdate", "selectAnswerUpdate"}));
  EXPECT_EQ(parameter("allViewUpdate"), plat::Value(false));
  // The second option of the first part is 101. "CA" gives 202 and then 200: marks follow the
  // order in which the answer was written, not that of the options.
  EXPECT_EQ(parameter("currentAnswerUpdate"), list({101, 202, 200}));
  // One entry for each sub-question, taken from its recorded result: 2 becomes false, 1 becomes
  // true.
  EXPECT_EQ(parameter("trueOrFlaseImageUpdate"), list({false, true}));
  // A true/false right answer is no option letter: it marks nothing.
  EXPECT_EQ(parameter("selectAnswerUpdate"), list({200, 202}));

  show(paper, record, 2);
  model->AllLookEcplainViewControllerVoewRefresh();
  EXPECT_EQ(eventNames().back(), "allExplainUpdate");

  show(paper, unanswered(), 5);
  model->EXAMAllViewControllerViewRefresh();
  // Nothing loaded: no marks to post.
  EXPECT_EQ(eventNames(), std::vector<std::string>{"allViewUpdate"});
  // The flag agrees with whether options may be tapped: false above for an answered question in
  // mode 1, true here in mode 5.
  EXPECT_EQ(parameter("allViewUpdate"), plat::Value(true));

  // The exam's own marks leave out self-assessments.
  show(plain(20, R"(["",""])", "x"), answers(R"({"Answers":[{"Answer":"1","Result":1}]})"), 5);
  model->loadCurrentAnswerSelectView_exam();
  EXPECT_FALSE(model->questionDisplayData().contains("currentAnserOfTag"));
  model->loadCurrentAnswerSelectView();
  // The recorded "1" stands for the first self-assessment option, position 0, so its tag is 100.
  // The exam variant before it wrote no key, which shows the mark comes from this call.
  EXPECT_EQ(model->questionDisplayData()["currentAnserOfTag"], list({100}));
}

TEST_F(DisplayTest, ExplainDataStopsAtTheFirstMissingPart) {
  show(plain(10, R"(["x"])", "A"), unanswered(), 2);
  const plat::Value display = model->questionDisplayData();
  // One inner list for each sub-question, holding the answer line and then the explanation. In
  // mode 4 neither exists, so the inner list is empty but still present, and the outer list keeps
  // its length.
  EXPECT_EQ(model->getExplainData(), list({list({display["disPlayAnswer"], display["explain"]})}));
  show(plain(10, R"(["x"])", "A"), unanswered(), 4);
  EXPECT_EQ(model->getExplainData(), list({list({})}));
}

}  // namespace
