#include <gtest/gtest.h>

#include "ComposeFixture.h"
#include "platform/base/Text.h"

namespace {

using Page = MicroBlogEditViewController;

class TextRulesTest : public ComposeTest {
 protected:
  // A page of the kind whose rules are tried; it is never shown.
  std::shared_ptr<Page> page = Page::init();
};

TEST_F(TextRulesTest, PeoplePickedTwiceOrSharingANameStayApartAndStoreTheirOwnUid) {
  auto shown = open(Page::init());
  type(shown, "hi ");
  shown->didSelectedAtComplete(5, "Li");
  shown->didSelectedAtComplete(5, "Li");
  shown->didSelectedAtComplete(9, "Li");
  EXPECT_EQ(shown->inputAreaView()->text(), "hi @Li @Li(5) @Li(9) ");
  EXPECT_EQ(shown->atNamesDictionary(),
            (std::map<std::string, std::string>{
                {"@Li", "<M 5>@Li</M>"}, {"@Li(5)", "<M 5>@Li</M>"}, {"@Li(9)", "<M 9>@Li</M>"}}));
  EXPECT_EQ(shown->processAtMsg(shown->inputAreaView()->text()),
            "hi <M 5>@Li</M> <M 5>@Li</M> <M 9>@Li</M> ");
  // The pick replaces the selection and the counter follows.
  shown->inputAreaView()->setSelectedRange({0, 2});
  shown->didSelectedAtComplete(3, "Wu");
  EXPECT_EQ(shown->inputAreaView()->text(), "@Wu  @Li @Li(5) @Li(9) ");
  EXPECT_EQ(shown->countLabel()->text(),
            std::to_string(2000 - Page::lengthOfContentInMicroBlog(shown->inputAreaView()->text())));
}

TEST_F(TextRulesTest, TheStoredFormConvertsOnlyWholeDisplayNames) {
  page->preparePastString("<M 5>@Li</M><M 9>@Li</M>");  // "@Li" and "@Li(9)"
  struct Case {
    std::string typed, stored;
  };
  for (const Case& c : std::vector<Case>{
           // A digit or "(" behind a name belongs to a longer name: the shorter key leaves it.
           {"@Li(9) ok", "<M 9>@Li</M> ok"},
           {"@Li2 abc", "@Li2 abc"},
           // Fewer than three characters behind the name: always converted.
           {"@Li2", "<M 5>@Li</M>2"},
           // Typed text equal to a known name is converted wherever it stands.
           {"say @Li\nbye @Li", "say <M 5>@Li</M>\rbye <M 5>@Li</M>"},
           {"@Lu", "@Lu"},
       })
    EXPECT_EQ(page->processAtMsg(c.typed), c.stored) << c.typed;
}

TEST_F(TextRulesTest, ThePasteConversionShowsNamesAndKeepsTheTextAroundThem) {
  EXPECT_EQ(page->preparePastString(""), "");
  EXPECT_EQ(page->preparePastString("plain [微笑]"), "plain [微笑]");
  EXPECT_EQ(page->preparePastString("a <M 5>@Li</M> and <M 6>@Wu</M> b"), "a @Li and @Wu b");
  EXPECT_EQ(page->atNamesDictionary().at("@Wu"), "<M 6>@Wu</M>");
  // The same name again gets its uid; the uid comes from the tag, never from the name.
  EXPECT_EQ(page->preparePastString("<M 7>@Li</M>"), "@Li(7)");
  EXPECT_EQ(page->preparePastString("<M 3>@Ann5</M>"), "@Ann5");
  EXPECT_EQ(page->preparePastString("<M 0>@Ann5</M>"), "@Ann5");
  EXPECT_EQ(page->atNamesDictionary().at("@Ann5"), "<M 0>@Ann5</M>");
  // A known name without a uid stays the plain name, its entry replaced.
  EXPECT_EQ(page->preparePastString("<M>@Li</M>"), "@Li");
  EXPECT_EQ(page->atNamesDictionary().at("@Li"), "<M>@Li</M>");
  // What is stored comes back as it was.
  EXPECT_EQ(page->processAtMsg(page->preparePastString("x<M 8>@Bo</M>y\rz")), "x<M 8>@Bo</M>y\rz");
}

TEST_F(TextRulesTest, TheWeightedLengthCountsWideCharactersOnceAndNarrowOnesByHalves) {
  struct Case {
    std::string text;
    std::uint64_t length;
  };
  for (const Case& c : std::vector<Case>{{"abc", 2},
                                         {"微博的", 3},
                                         {"", 0},
                                         {"  \t\u3000", 0},
                                         {"a b", 2},
                                         {"\U0001F600", 2},
                                         {"\n\n", 1},
                                         {"微 a", 2}})
    EXPECT_EQ(Page::lengthOfContentInMicroBlog(c.text), c.length) << c.text;
}

TEST_F(TextRulesTest, OneBackspaceRemovesAWholeKnownSmiley) {
  plat::TextView view;
  struct Case {
    std::string before, after;
    std::size_t caret;
    std::string result;
    std::size_t resultCaret;
  };
  for (const Case& c : std::vector<Case>{
           {"a[微笑]b", "a[微笑b", 4, "ab", 1},
           {"a[word]b", "a[wordb", 6, "a[wordb", 6},  // no smiley: only the bracket goes
           {"a[微笑]b", "a[微]b", 3, "a[微]b", 3},    // not the closing bracket
           {"a[微笑]b", "ab", 1, "ab", 1},            // more than one unit went
       }) {
    view.setText(c.after);
    view.setSelectedRange({c.caret, 0});
    Page::processDeleteSmilelyToTextView(view, c.before);
    EXPECT_EQ(view.text(), c.result) << c.before;
    EXPECT_EQ(view.selectedRange().location, c.resultCaret) << c.before;
  }
}

TEST_F(TextRulesTest, ForwardAndReplyPrefixes) {
  auto plain = std::make_shared<UIMicroblogInfo>();
  plain->microblog.content = "hello";
  EXPECT_EQ(Page::initForForwardMicroblogNew(plain, 5, "Li")->forwordString(), "");

  auto forward = std::make_shared<UIMicroblogInfo>();
  forward->microblog.rootMicroBlogStatus = 1;
  forward->microblog.content = "look [sys:1] //<M 6>@Wu</M>:old";
  const auto page = Page::initForForwardMicroblogNew(forward, 5, "Li");
  EXPECT_EQ(page->forwordString(), "//@Li:look [微笑] //@Wu:old");
  EXPECT_EQ(page->processAtMsg(page->forwordString()), "//<M 5>@Li</M>:look [微笑] //<M 6>@Wu</M>:old");

  CmtIrtComment comment;
  const auto reply = Page::initForReplyWithMicroblog(post("p1", 1), comment, 8, "Bo");
  EXPECT_EQ(reply->replyComment(), "MicroBlogEditDecorator.showCommentMenu1:@Bo ");
}

TEST_F(TextRulesTest, Helpers) {
  EXPECT_EQ(Page::rangesOfString("aa", "aaaa ba"), (std::vector<plat::Range>{{0, 2}, {2, 2}}));
  EXPECT_TRUE(Page::rangesOfString("", "abc").empty());
  EXPECT_EQ(Page::rangesOfString("李", "a李b李"), (std::vector<plat::Range>{{1, 1}, {3, 1}}));
  for (const auto& [text, matches] : std::vector<std::pair<std::string, bool>>{
           {"", true}, {"5", true}, {"55", false}, {"a", false}, {"(", false}})
    EXPECT_EQ(Page::isMatchRegex(text), matches) << text;
  EXPECT_EQ(Page::findChar(u'[', "a[b[c", {3, 0}).location, 3u);
  EXPECT_EQ(Page::findChar(u'[', "a[b[c", {2, 0}).location, 1u);
  EXPECT_EQ(Page::findChar(u'[', "abc", {2, 0}).location, plat::Range::notFound);
}

}  // namespace
