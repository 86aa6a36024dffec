// The post cell: its height against what it draws, the location and view-count line, the hot
// look by praise count, and the action bar's taps.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/app/Device.h"
#include "platform/ui/LocalizedStrings.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "social/microblog/common/MicroBlogBaseCellHandler.h"
#include "social/microblog/common/MicroBlogComponentSettings.h"
#include "social/microblog/common/MicroblogBaseWeiboCell.h"
#include "social/microblog/common/MicroblogCommonFixture.h"
#include "social/microblog/common/UIMicroblogInfo.h"
#include "support/ShippedTexts.h"
#include "support/ui/UIDriver.h"

namespace {

// Records what the cell hands to its handler.
class RecordingCellDelegate : public MicroblogBaseWeiboCellDelegate {
 public:
  void origionalInfoClick(const std::shared_ptr<UIMicroblogInfo>& root) override {
    calls.push_back("root " + id(root));
  }
  void forwardMicroblog(const std::shared_ptr<UIMicroblogInfo>& post, const std::string& name) override {
    calls.push_back("forward " + id(post) + " " + name);
  }
  void commentMicroblog(const std::shared_ptr<UIMicroblogInfo>& post) override {
    calls.push_back("comment " + id(post));
  }
  void favoriteMicroBlog(const std::shared_ptr<UIMicroblogInfo>& post, const std::string& name,
                         std::int64_t) override {
    calls.push_back("favorite " + id(post) + " " + name);
  }
  void praiseMicroblog(const std::shared_ptr<UIMicroblogInfo>& post) override {
    calls.push_back("praise " + id(post));
  }
  void onClickLBSAddressBtn(const std::shared_ptr<UIMicroblogInfo>& post) override {
    calls.push_back("location " + id(post));
  }
  // A null post is recorded as "none" instead of being dereferenced, so a wrong call shows up as a
  // readable mismatch in the list.
  static std::string id(const std::shared_ptr<UIMicroblogInfo>& post) {
    return post ? post->microblog.microBlogID : "none";
  }
  // Grows in call order across every cell of one test, since they share one delegate; a test that
  // wants to check a later step alone clears it first or looks at the last entry.
  std::vector<std::string> calls;
};

class MicroblogPostCellTest : public MicroblogCommonTest {
 protected:
  MicroblogPostCellTest() { window->makeKeyAndVisible(); }

  // Each call builds a fresh cell on the shared delegate. Page type 3 is the variant that has no
  // action bar, so bottomView() is null there and must not be used.
  std::shared_ptr<MicroblogBaseWeiboCell> cell(std::uint64_t pageType = 0) {
    return std::make_shared<MicroblogBaseWeiboCell>(plat::TableViewCell::Style::Default, "WeiboCell",
                                                    pageType, delegate);
  }
  // The id is what the recorded calls print, and "Ann" is the name that ends the forward and
  // favorite entries. Everything else keeps its default, so a test sets only the fields it is
  // about.
  static std::shared_ptr<UIMicroblogInfo> post(const std::string& id, const std::string& content) {
    auto p = UIMicroblogInfo::create();
    p->microblog.microBlogID = id;
    p->microblog.content = content;
    p->userName = "Ann";
    return p;
  }
  // Measures rather than hard-codes the text height, at 15 points and wrapped to the screen width
  // less 20, so the expected card height holds for whatever screen the test runs on. Empty text
  // takes no height at all.
  static double bodyHeight(const std::string& text) {
    if (text.empty()) return 0;
    return plat::TextMetrics::boundingSize(text, plat::Font::systemFont(15),
                                           plat::Screen::main().bounds().size.width - 20)
        .height;
  }
  // Sends the event straight to the button, so a test need not lay the cell out or put it in the
  // window first.
  static void press(const std::shared_ptr<plat::Button>& button) {
    button->sendActionsForControlEvents(plat::kTouchUpInside);
  }

  std::shared_ptr<RecordingCellDelegate> delegate = std::make_shared<RecordingCellDelegate>();
  std::shared_ptr<plat::Window> window = std::make_shared<plat::Window>();
  // Built from the window, so it has to stay declared after it: members are initialised in the
  // order they are declared.
  UIDriver ui{window};
};

TEST_F(MicroblogPostCellTest, TheHeightFollowsTheFormulaAndEqualsTheDrawnCard) {
  const std::string text =
      "a post long enough to wrap over more than one line of the card, and then some more";
  const double author = 40, count = 12 + 2;  // the count font falls back to 12 points
  struct Case {
    std::uint64_t pageType;
    bool forward;
  };
  for (const Case c : {Case{0, false}, Case{0, true}, Case{3, false}, Case{3, true}}) {
    SCOPED_TRACE(testing::Message() << "page type " << c.pageType << (c.forward ? " forward" : ""));
    auto shown = post("p1", text);
    // With a body of height h, page type 0 gives 56 + (h + 15) + 29 + 36 + 10 = h + 146. Page type
    // 3 has 8 points in place of the 36 for the bar, which gives h + 118.
    double expected =
        (author + 16) + (bodyHeight(text) + 15) + (count + 15) + (c.pageType == 3 ? 8 : 36) + 10;
    if (c.forward) {
      // The forwarded block needs both the status and the root post. It adds the root's text
      // height and 30 points of spacing.
      shown->microblog.rootMicroBlogStatus = 1;
      shown->uiRootMicroblog = post("root", "the root");
      expected += bodyHeight("the root") + 15 + 15;
    }
    auto drawn = cell(c.pageType);
    // Asked before anything is drawn, so the height cannot lean on a layout left behind by an
    // earlier draw.
    EXPECT_DOUBLE_EQ(drawn->calculateCellHeightWithUIMicroblog(*shown), expected);
    drawn->drawCellWithUIMicroblog(shown);
    // The card ends 10 points short of the cell; that is the last term of the sum above.
    EXPECT_DOUBLE_EQ(drawn->microBlogBbView()->frame().size.height + 10, expected);
    EXPECT_EQ(drawn->originalContentView()->isHidden(), !c.forward);
    EXPECT_EQ(drawn->bottomView() != nullptr, c.pageType != 3);
    EXPECT_EQ(drawn->weiboContentView()->textLabel()->text(), text);
  }
}

TEST_F(MicroblogPostCellTest, TheLocationSharesTheCountLine) {
  const double c = plat::Screen::main().bounds().size.width;
  struct Case {
    std::string address;
    bool narrowed;
  };
  // Sixty characters are meant to be wider than the line, which forces the button to give way to
  // the count.
  const std::string longName(60, 'x');
  for (const auto& [address, narrowed] :
       {Case{R"({"addname": "Library"})", false}, Case{R"({"addname": ")" + longName + R"("})", true}}) {
    SCOPED_TRACE(address);
    auto shown = post("p", "text");
    shown->microblog.geoInfo = MicroblogGeographyInfo{};
    shown->microblog.geoInfo->address = address;
    shown->microblog.glanceNumber = 7;
    auto drawn = cell();
    drawn->drawCellWithUIMicroblog(shown);
    const auto button = drawn->lbsAddressButton()->frame();
    const auto label = drawn->glanceNumLabel()->frame();
    // Measured from the text the label really shows, so the check does not depend on how the count
    // is worded.
    const double w = plat::TextMetrics::width(drawn->glanceNumLabel()->text(), plat::Font::systemFont(12));
    EXPECT_EQ(button.origin.x, 10);
    EXPECT_EQ(button.size.height, 14);
    EXPECT_DOUBLE_EQ(label.size.width, w);
    if (narrowed) {
      // The count keeps its full width and the button takes what is left. On a 320 point screen
      // with a count 40 wide, the button is 320 - 20 - 40 - 25 = 235 and ends at 245; the count
      // starts at 270 and ends at 310, 10 points from the edge.
      EXPECT_DOUBLE_EQ(button.size.width, c - 20 - w - 25);
      EXPECT_DOUBLE_EQ(label.origin.x, c - 10 - w);
    } else {
      // A short name gets its own width plus 30, and the count follows 25 points after the button,
      // the same gap as in the narrowed case.
      EXPECT_DOUBLE_EQ(button.size.width,
                       plat::TextMetrics::width("Library", plat::Font::systemFont(12)) + 30);
      EXPECT_DOUBLE_EQ(label.origin.x, button.size.width + 10 + 25);
    }
  }
  // An address that yields no name leaves the button without a frame, and the count moves to the
  // left margin where the button would have started.
  for (const std::string address : {"", "not json"}) {
    auto shown = post("p", "text");
    shown->microblog.geoInfo = MicroblogGeographyInfo{};
    shown->microblog.geoInfo->address = address;
    auto drawn = cell();
    drawn->drawCellWithUIMicroblog(shown);
    EXPECT_EQ(drawn->lbsAddressButton()->frame(), plat::Rect{}) << address;
    EXPECT_EQ(drawn->glanceNumLabel()->frame().origin.x, 10) << address;
  }
}

TEST_F(MicroblogPostCellTest, PraiseCountsGiveTheHotCardAndMedal) {
  struct Case {
    std::uint32_t praises;
    std::string card;
    plat::Image::EdgeInsets insets;
    std::string medal;
  };
  const plat::Image::EdgeInsets plain{26, 5, 50, 5};
  // The counts sit on both sides of each limit: 19 and 20, 49 and 50, 89 and 90. Each limit
  // belongs to the higher level. Copper keeps the plain card's insets, while silver and gold bring
  // their own.
  for (const auto& c :
       {Case{19, "social_weibo_bg_picture_normal", plain, ""},
        Case{20, "social_weibo_bg_picture_copper", plain, "social_weibo_bg_medals_copper"},
        Case{49, "social_weibo_bg_picture_copper", plain, "social_weibo_bg_medals_copper"},
        Case{50, "social_weibo_bg_picture_silver", {62, 5, 24, 5}, "social_weibo_bg_medals_silver"},
        Case{89, "social_weibo_bg_picture_silver", {62, 5, 24, 5}, "social_weibo_bg_medals_silver"},
        Case{90, "social_weibo_bg_picture_gold", {58, 5, 32, 5}, "social_weibo_icon_medals_gold"}}) {
    SCOPED_TRACE(c.praises);
    auto shown = post("p", "text");
    shown->microblog.praiseNumber = c.praises;
    auto drawn = cell();
    drawn->drawCellWithUIMicroblog(shown);
    const auto card = drawn->microBlogBbView();
    EXPECT_EQ(card->image().name(), c.card);
    EXPECT_EQ(card->image().capInsets(), c.insets);
    EXPECT_EQ(drawn->honorImageView()->image().name(), c.medal);
    if (c.medal.empty()) {
      EXPECT_EQ(drawn->honorImageView()->frame(), plat::Rect{});
    } else {
      // The medal image covers the card less 3 points at each side and 1 at top and bottom, so a
      // card of 300 by 200 gives 294 by 198.
      EXPECT_EQ(drawn->honorImageView()->frame(),
                (plat::Rect{3, 1, card->frame().size.width - 6, card->frame().size.height - 2}));
    }
  }
}

TEST_F(MicroblogPostCellTest, AFailedPostShowsTheWrongCardWithoutMedalAlsoInAReusedCell) {
  auto drawn = cell();
  auto gold = post("gold", "text");
  gold->microblog.praiseNumber = 200;
  drawn->drawCellWithUIMicroblog(gold);
  // Without a medal in place first, the checks for its absence below would prove nothing about
  // reuse.
  ASSERT_EQ(drawn->honorImageView()->image().name(), "social_weibo_icon_medals_gold");

  auto failed = post("", "unsent");
  failed->type = 2;
  // Enough praise for gold, so the failed state has to win over the count.
  failed->microblog.praiseNumber = 200;
  drawn->drawCellWithUIMicroblog(failed);
  EXPECT_EQ(drawn->microBlogBbView()->image().name(), "social_weibo_bg_picture_wrong");
  EXPECT_EQ(drawn->microBlogBbView()->image().capInsets(), (plat::Image::EdgeInsets{9, 5, 9, 5}));
  EXPECT_EQ(drawn->honorImageView()->frame(), plat::Rect{});
  EXPECT_TRUE(drawn->honorImageView()->image().isEmpty());
  EXPECT_TRUE(drawn->honorImageView()->image().name().empty());

  // None of its buttons reacts, nor those of a post still sending.
  for (const std::int64_t type : {1, 2}) {
    // The same post is drawn again for each type, and the calls are checked once after both
    // rounds: eight presses must leave the list empty.
    failed->type = type;
    drawn->drawCellWithUIMicroblog(failed);
    for (const auto& button : {drawn->bottomView()->forwardButton(), drawn->bottomView()->commentButton(),
                               drawn->bottomView()->praiseButton(), drawn->bottomView()->favoriteButton()})
      press(button);
  }
  EXPECT_TRUE(delegate->calls.empty());
  // The cell changes the count itself on a praise, so a silent delegate alone would not show that
  // the tap was ignored.
  EXPECT_EQ(failed->microblog.praiseNumber, 200u);
}

TEST_F(MicroblogPostCellTest, APraiseAcrossALevelChangesTheCardAtOnceAndNeverCountsBelowZero) {
  auto shown = post("p", "text");
  // One below the copper limit, so a single praise crosses it.
  shown->microblog.praiseNumber = 19;
  auto drawn = cell();
  drawn->drawCellWithUIMicroblog(shown);
  ASSERT_EQ(drawn->microBlogBbView()->image().name(), "social_weibo_bg_picture_normal");

  press(drawn->bottomView()->praiseButton());
  // The test does not draw again after the press: the count, the card and the medal must all
  // change within the tap.
  EXPECT_EQ(shown->microblog.praiseNumber, 20u);
  EXPECT_TRUE(drawn->bottomView()->praised());
  EXPECT_EQ(drawn->microBlogBbView()->image().name(), "social_weibo_bg_picture_copper");
  EXPECT_EQ(drawn->honorImageView()->image().name(), "social_weibo_bg_medals_copper");
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"praise p"}));

  // The handler flips the flag; withdrawing turns the card back.
  shown->microblog.isPraised = true;
  // The delegate here only records, which is why the flag was set by hand. With it set the same
  // button counts down, 20 to 19, and the card drops below the copper limit.
  press(drawn->bottomView()->praiseButton());
  EXPECT_EQ(shown->microblog.praiseNumber, 19u);
  EXPECT_EQ(drawn->microBlogBbView()->image().name(), "social_weibo_bg_picture_normal");
  EXPECT_EQ(drawn->honorImageView()->frame(), plat::Rect{});

  // A praised post whose count says 0 stays at 0.
  auto odd = post("q", "text");
  odd->microblog.isPraised = true;
  // The favorite count is not set either, so both withdrawals start from 0.
  odd->microblogFavorite->isFavorited = true;
  drawn->drawCellWithUIMicroblog(odd);
  press(drawn->bottomView()->praiseButton());
  press(drawn->bottomView()->favoriteButton());
  EXPECT_EQ(odd->microblog.praiseNumber, 0u);
  EXPECT_EQ(odd->microblogFavorite->favoriteNum, 0u);
  // Only the last entry is compared, as the list still holds the praises from above. A withdrawn
  // favorite is reported through the same call as a new one.
  EXPECT_EQ(delegate->calls.back(), "favorite q Ann");
}

TEST_F(MicroblogPostCellTest, TapsGoToTheHandlerAndADeletedPostAnswersForwardWithTheAlert) {
  auto shown = post("p", "text");
  shown->microblog.rootMicroBlogStatus = 1;
  shown->uiRootMicroblog = post("root", "root text");
  auto drawn = cell();
  drawn->drawCellWithUIMicroblog(shown);
  press(drawn->bottomView()->forwardButton());
  press(drawn->bottomView()->commentButton());
  drawn->onOrigionalInfoClick();
  press(drawn->lbsAddressButton());
  EXPECT_EQ(delegate->calls,
            (std::vector<std::string>{"forward p Ann", "comment p", "root root", "location p"}));

  // A root that is gone is shown but does not open.
  delegate->calls.clear();
  // Changed on the post without drawing again, so the cell has to look at the post's state at the
  // moment of the tap.
  shown->microblog.rootMicroBlogStatus = 2;
  drawn->onOrigionalInfoClick();
  EXPECT_TRUE(delegate->calls.empty());

  // This is the status of the post itself, not of its root. The cell answers the forward tap with
  // an alert and the handler hears nothing.
  shown->microblog.status = 2;
  press(drawn->bottomView()->forwardButton());
  EXPECT_TRUE(delegate->calls.empty());
  const auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "");
  EXPECT_EQ(alert->message, "post deleted");
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{"MicroBlogEditDecorator.chatInputViewTakePic4"}));
}

// Under the shipped English words each action of the bar shows its whole name beside its icon.
TEST_F(MicroblogPostCellTest, TheBarsNamesShowWholeInEnglish) {
  // The texts, the language and the cleared cache all come before the cell is built, so its
  // buttons are named from the English words and not from strings looked up earlier.
  campus::test::copyShippedTexts(f.resources());
  // The bar's icons as shipped: each takes its 14 points of the button beside the name.
  const std::filesystem::path skin = "rar.od.irodov.weibo_skin.bundle";
  for (const char* icon : {"social_weibo_icon_collect_normal", "social_view_icon_forword_normal",
                           "social_weibo_icon_comments", "social_weibo_icon_praise_normal"})
    for (const char* scale : {"", "@2x"}) {
      const auto file = skin / (std::string(icon) + scale + ".png");
      std::filesystem::copy_file(std::filesystem::path(campus::test::shippedResources()) / file,
                                 std::filesystem::path(f.resources()) / file,
                                 std::filesystem::copy_options::overwrite_existing);
    }
  // Starts from the current facts and changes the language alone, leaving the rest of the device
  // as the fixture has it.
  auto facts = plat::Device::current();
  facts.preferredLanguages = {"en"};
  plat::Device::set(facts);
  setLanguage("en");
  plat::LocalizedStrings::clearCache();
  auto drawn = cell();
  const double width = plat::Screen::main().bounds().size.width;
  drawn->setFrame(plat::Rect{0, 0, width, 300});
  window->addSubview(drawn);
  drawn->drawCellWithUIMicroblog(post("p", "text"));
  // Layout runs from the outside in: the cell, then the bar, then each button in the loop, so the
  // label frames are read only after their containers have their sizes.
  drawn->layoutIfNeeded();
  const auto& bar = drawn->bottomView();
  bar->layoutIfNeeded();
  const std::vector<std::pair<std::shared_ptr<plat::Button>, std::string>> named = {
      {bar->favoriteButton(), "Favourite"},
      {bar->forwardButton(), "Repost"},
      {bar->commentButton(), "Comments"},
      {bar->praiseButton(), "Likes"}};
  for (const auto& [button, name] : named) {
    button->layoutIfNeeded();
    // A missing icon would leave the name more room, and the width check below could then pass for
    // the wrong reason.
    ASSERT_FALSE(button->imageView()->frame().isEmpty()) << name << " has no icon";
    const auto& label = button->titleLabel();
    EXPECT_EQ(label->text(), name);
    // The label's frame must be at least as wide as its text wants to be; the 0.01 absorbs
    // rounding. A name that needs 52.3 points passes at 52.295 and fails at 52.2.
    EXPECT_GE(label->frame().size.width + 0.01, label->sizeThatFits({0, 0}).width) << name << " is cut";
  }
}

}  // namespace
