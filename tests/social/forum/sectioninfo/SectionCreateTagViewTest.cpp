// The tag choice as a person uses it: the board of offered tags with its change button walking
// the tag list, the strip of chosen tags, the limit of five and dropping tags.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/base/TextFormat.h"
#include "social/forum/sectioninfo/SectionCreateTagView.h"
#include "social/forum/sectioninfo/SectionInfoFixture.h"

namespace {

// Tests drive the tag view by taps and read the outcome from board titles, background image names,
// the saved tags and the tag list requests. The answers have to be queued before open(), because
// the view starts loading its first page once it is on the window.
class SectionCreateTagViewTest : public SectionInfoTest {
 protected:
  using TagView = SectionCreateTagView;

  // The view on a page of the window, with its first page of tags loaded.
  std::shared_ptr<TagView> open(const std::vector<ForumTagInfo>& chosen = {}, bool expectBoard = true) {
    // The view needs a shown page around it, since taps and layout go through the window.
    host = std::make_shared<OpenedPage>("Host", plat::Value());
    ui.show(host);
    auto view = TagView::create({0, 64, kWidth, TagView::kViewHeight}, chosen);
    host->view()->addSubview(view);
    ui.settle();
    // A test whose first load fails passes false, because waiting for a board that does not come
    // would end in a failed expectation.
    if (expectBoard) {
      EXPECT_TRUE(until([&] { return view->waitTagsImageView() != nullptr; }));
    }
    return view;
  }
  // Presses the change button and waits for the answer to land.
  void change(const std::shared_ptr<TagView>& view) {
    // Both values are taken before the tap. The request may already be recorded when tap()
    // returns, so a count taken later could miss it.
    const auto before = server.requests().size();
    const auto board = view->waitTagsImageView();
    ASSERT_TRUE(ui.tap(view->changeButton())) << ui.lastFailure();
    // Waits for a request if the tap has not produced one yet. When none comes, the helper returns
    // early and leaves the caller's own check of the board to notice.
    if (server.requests().size() == before && !until([&] { return server.requests().size() > before; }))
      return;
    // A different board object, not different titles, tells that the answer has landed, so a page
    // with the same tags would count as well.
    EXPECT_TRUE(until([&] { return view->waitTagsImageView() != board; }));
  }
  static std::vector<std::string> boardNames(const std::shared_ptr<TagView>& view) {
    std::vector<std::string> out;
    for (const auto& button : view->waitButtons())
      out.push_back(button->titleForState(plat::kStateNormal));
    return out;
  }
  // The range is half open: names("t", 0, 12) gives t0 to t11, the same names that tagsJSON(12, 0)
  // puts in an answer.
  static std::vector<std::string> names(const char* prefix, std::size_t from, std::size_t to) {
    std::vector<std::string> out;
    for (std::size_t i = from; i < to; ++i)
      out.push_back(prefix + std::to_string(i));
    return out;
  }
  // Whether a tag is chosen is read from the name of its normal background, compared with
  // kWaitImage or kSelectedImage.
  static std::string background(const std::shared_ptr<plat::Button>& button) {
    return button->backgroundImageForState(plat::kStateNormal).name();
  }
  std::shared_ptr<plat::Button> boardButton(const std::shared_ptr<TagView>& view, const std::string& name) {
    for (const auto& button : view->waitButtons())
      if (button->titleForState(plat::kStateNormal) == name) return button;
    ADD_FAILURE() << "no board button " << name;
    return nullptr;
  }
  // Alerts already dismissed are left out by the visibility check.
  std::vector<std::string> shownAlertMessages() const {
    std::vector<std::string> out;
    for (const auto& alert : window->shownAlerts())
      if (alert->isVisible()) out.push_back(alert->message());
    return out;
  }

  std::shared_ptr<OpenedPage> host;
};

// The third page brings 6 tags where 12 are asked for, so the board is topped up with 6 tags drawn
// from those seen before, and the cycle starts over.
TEST_F(SectionCreateTagViewTest, ThirtyTagsCycleThroughTwoFullPagesAndAShortOneFilledFromTheCycle) {
  answer(kTags,
         {{200, tagsJSON(12, 0)}, {200, tagsJSON(12, 12)}, {200, tagsJSON(6, 24)}, {200, tagsJSON(12, 0)}});
  plat::RandomSource::install([] { return 0u; });  // always the first tag left to draw
  const auto view = open();
  EXPECT_EQ(boardNames(view), names("t", 0, 12));

  change(view);
  EXPECT_EQ(boardNames(view), names("t", 12, 24));
  change(view);
  // 6 tags of the short page, t24 to t29, come first; the 6 drawn ones, t0 to t5, follow to make
  // 12.
  auto expected = names("t", 24, 30);
  for (const auto& n : names("t", 0, 6))
    expected.push_back(n);
  EXPECT_EQ(boardNames(view), expected);
  // The total is 12 + 12 + 6. Page 0 and an empty waiting list show that the view is ready to
  // begin again from the start of the list.
  EXPECT_EQ(view->tagsTotal(), 30u);
  EXPECT_EQ(view->page(), 0u);
  EXPECT_TRUE(view->allWaitTags().empty());

  change(view);
  EXPECT_EQ(boardNames(view), names("t", 0, 12));
  // The count is asked for with the very first request and not again, even when the cycle comes
  // back to page 0.
  EXPECT_EQ(tagPages(), (std::vector<std::string>{"0/12/true", "1/12/false", "2/12/false", "0/12/false"}));
}

// A full first page does not tell whether more tags follow, so the view asks for page 1. That page
// is empty, and the whole board is drawn from the 12 tags already seen. With 11 tags the first
// page is short, so there is nothing to change to.
TEST_F(SectionCreateTagViewTest, TwelveTagsShowAgainInRandomOrderThenInListOrderAndElevenNeverChange) {
  answer(kTags, {{200, tagsJSON(12)}, {200, R"({"items": []})"}, {200, tagsJSON(12)}});
  // The index falls with the number of tags left: 11 of 12, then 10 of 11, down to 0 of 1. That
  // draws t11 first and t0 last, the reverse of the list.
  std::uint32_t next = 11;
  plat::RandomSource::install([&next] { return next--; });  // the last tag left each time
  const auto view = open();
  change(view);
  auto reversed = names("t", 0, 12);
  std::reverse(reversed.begin(), reversed.end());
  EXPECT_EQ(boardNames(view), reversed);
  change(view);
  EXPECT_EQ(boardNames(view), names("t", 0, 12));
  EXPECT_EQ(tagPages(), (std::vector<std::string>{"0/12/true", "1/12/false", "0/12/false"}));

  // The log is emptied so that tagPages() below covers just the second view.
  server.clearRequests();
  answer(kTags, tagsJSON(11));
  const auto small = open();
  // A plain tap and settle stand in for change(), which would wait for a request that is not meant
  // to come.
  ASSERT_TRUE(ui.tap(small->changeButton()));
  ui.settle();
  EXPECT_EQ(tagPages(), (std::vector<std::string>{"0/12/true"}));
  EXPECT_EQ(boardNames(small), names("t", 0, 11));
}

TEST_F(SectionCreateTagViewTest, ASixthChoiceShowsTheLimitAndKeepsTheWaitingImage) {
  answer(kTags, tagsJSON(12));
  // The starting tags have names and ids that do not occur on the board, so t3 really is a sixth
  // choice.
  std::vector<ForumTagInfo> five;
  for (std::uint64_t i = 0; i < 5; ++i)
    five.push_back(tag(100 + i, "x" + std::to_string(i)));
  const auto view = open(five);
  ASSERT_EQ(view->selectedButtons().size(), 5u);
  // The chips lie in one row, (W - 44) / 5 wide, 6 apart from x 12.
  const double w = (kWidth - 44) / 5;
  // The 44 is made of 12 on the left, four gaps of 6 and 8 left over on the right. The fifth chip
  // therefore starts after four steps of w + 6.
  EXPECT_EQ(view->selectedButtons()[4]->frame(), (plat::Rect{4 * (w + 6) + 12, 15, w, 24}));
  EXPECT_EQ(background(view->selectedButtons()[1]), "tag_fashion.png");

  const auto button = boardButton(view, "t3");
  ASSERT_TRUE(ui.tap(button));
  EXPECT_EQ(shownAlertMessages(), (std::vector<std::string>{text(TagView::kSelectedLimitKey)}));
  // The refused tap must not leave the board button looking chosen while the saved tags stay at
  // five.
  EXPECT_EQ(background(button), TagView::kWaitImage);
  EXPECT_EQ(namesOf(view->saveTagArray()), (std::vector<std::string>{"x0", "x1", "x2", "x3", "x4"}));
}

// Tapping a chosen board button drops the tag at once, while tapping its chip asks first and waits
// for the answer.
TEST_F(SectionCreateTagViewTest, BoardTapsChooseAndDropAndAConfirmedChipDropRedrawsTheBoard) {
  answer(kTags, tagsJSON(12));
  const auto view = open();
  // The board is W - 10 wide and holds four columns: margins of 10 on both sides and three gaps of
  // 15 take 65, which leaves W - 75 for the buttons.
  const double e = (kWidth - 75) / 4;
  // Button 5 is in column 1 (5 % 4) and row 1 (5 / 4), hence one step of e + 15 across and one
  // step of 31 down.
  EXPECT_EQ(view->waitButtons()[5]->frame(), (plat::Rect{(e + 15) * 1 + 10, 12 + 31, e, 24}));
  EXPECT_EQ(view->waitTagsImageView()->frame(), (plat::Rect{5, 52, kWidth - 10, 124}));

  const auto t2 = boardButton(view, "t2");
  ASSERT_TRUE(ui.tap(t2));
  EXPECT_EQ(background(t2), TagView::kSelectedImage);
  ASSERT_TRUE(ui.tap(t2));
  EXPECT_EQ(background(t2), TagView::kWaitImage);
  EXPECT_TRUE(view->saveTagArray().empty());
  EXPECT_TRUE(view->selectedButtons().empty());

  // Chips follow the order of choosing, not that of the board, so chip 0 is t7 although t1 stands
  // earlier in the list.
  ASSERT_TRUE(ui.tap(boardButton(view, "t7")));
  ASSERT_TRUE(ui.tap(boardButton(view, "t1")));
  ASSERT_EQ(view->selectedButtons().size(), 2u);
  ASSERT_TRUE(ui.tap(view->selectedButtons()[0]));
  EXPECT_EQ(alertMessage(), plat::formatText(text(TagView::kDeleteTagTipKey), {"t7"}));
  ASSERT_TRUE(ui.pressAlertButton(text(TagView::kCancelKey)));
  EXPECT_EQ(namesOf(view->saveTagArray()), (std::vector<std::string>{"t7", "t1"}));

  ASSERT_TRUE(ui.tap(view->selectedButtons()[0]));
  ASSERT_TRUE(ui.pressAlertButton(text(TagView::kYesKey)));
  EXPECT_EQ(namesOf(view->saveTagArray()), (std::vector<std::string>{"t1"}));
  // The buttons are looked up again because the confirmed drop redraws the board; t1, still
  // chosen, has to keep its mark through that.
  EXPECT_EQ(background(boardButton(view, "t7")), TagView::kWaitImage);
  EXPECT_EQ(background(boardButton(view, "t1")), TagView::kSelectedImage);
}

// A starting tag is marked on the board when it equals the list's record as a whole. Here id and
// name agree, but the list's t0 also carries a heat of 5, so it stays unmarked.
TEST_F(SectionCreateTagViewTest, StartingTagsNotEqualToTheListsAreShownButNotMarkedAndLongNamesAreCut) {
  const std::string longName = "a-very-long-tag-name-indeed";
  answer(kTags, itemsJSON({R"({"tid": 1, "name": "t0", "heat": 5})",
                           R"({"tid": 2, "name": ")" + longName + R"("})"}));
  const auto view = open({tag(1, "t0")});
  ASSERT_EQ(view->selectedButtons().size(), 1u);
  EXPECT_EQ(background(boardButton(view, "t0")), TagView::kWaitImage);
  EXPECT_EQ(boardButton(view, longName)->titleLabel()->lineBreakMode(), plat::LineBreakMode::TruncateTail);
  // The button's tag carries the tid of its forum tag, here 2.
  EXPECT_EQ(boardButton(view, longName)->tag(), 2);

  // The chip made from a long name has to cut it at the tail too, not just the board button.
  ASSERT_TRUE(ui.tap(boardButton(view, longName)));
  ASSERT_EQ(view->selectedButtons().size(), 2u);
  EXPECT_EQ(view->selectedButtons()[1]->titleLabel()->lineBreakMode(), plat::LineBreakMode::TruncateTail);
}

TEST_F(SectionCreateTagViewTest, AFailedFirstLoadLeavesNoBoardAndAsksNothingMore) {
  answer(kTags, R"({"code": "FORUM/INTERNAL"})", 500);
  const auto view = open({}, false);
  // The failure is told in the window's HUD, not in a toast on the view.
  EXPECT_TRUE(until([&] { return windowHudText() == text(TagView::kGetTagFailureKey); }));
  EXPECT_EQ(view->waitTagsImageView(), nullptr);
  // The handler is called directly with a button that belongs to no view, to show that it sends no
  // request when the first load has failed.
  plat::Button nowhere;
  view->onclickchangeTagButton(nowhere);
  ui.settle();
  EXPECT_EQ(tagPages(), (std::vector<std::string>{"0/12/true"}));
}

}  // namespace
