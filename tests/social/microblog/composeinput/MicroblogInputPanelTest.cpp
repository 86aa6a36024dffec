/*
 * Checks the composer's tool bar and the panel that carries it above the keyboard or above a
 * smiley or more panel. Button taps go from the bar to the host, but only for calls the host says
 * it answers, while the panel changes its own position on taps and keyboard notifications and
 * reports each shift as an offset. The bar is 44 points high and the slot below it 220, so the
 * panel's top is at H - 44 when closed, H - 264 with a panel open, and H - 44 less the keyboard
 * height above the keyboard.
 */
#include <gtest/gtest.h>

#include "ComposeInputFixture.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "social/microblog/composeinput/MicroblogInputPanel.h"

namespace {

using M = ChatInputViewDelegate::Method;

// Answers only what it is told to; records every call it gets.
class Host : public ChatInputViewDelegate {
 public:
  std::vector<M> answered = {M::ShowKeyboard, M::PickPic, M::TakePic, M::AtFriend,
                             M::Smiley,       M::Topic,   M::More};
  std::vector<std::string> calls;
  // Offsets are new top minus old top, so a rise is negative. They have no entry in the answered
  // list, yet the panel reports them.
  std::vector<double> moves;

  bool answers(M m) const override {
    return std::find(answered.begin(), answered.end(), m) != answered.end();
  }
  void chatInputViewTopChange(double offset) override { moves.push_back(offset); }
  void chatInputViewSendMsg(const std::string& text) override { calls.push_back("send " + text); }
  void chatInputViewShowKeyboard() override { calls.push_back("keyboard"); }
  void chatInputViewPickPic() override { calls.push_back("pick"); }
  void chatInputViewTakePic() override { calls.push_back("camera"); }
  void chatInputViewAtFriend() override { calls.push_back("at"); }
  void chatInputViewSmiley() override { calls.push_back("smiley"); }
  void chatInputViewTopic() override { calls.push_back("topic"); }
  void chatInputViewMore() override { calls.push_back("more"); }
};

class InputPanelTest : public ComposeInputTest {
 protected:
  void open(std::uint64_t mask) {
    page = ui.show(std::make_shared<plat::ViewController>());
    ui.settle();
    // Read after settling, because every expected position is worked out from the height of the
    // laid out page.
    H = page->view()->bounds().height();
    bar = MicroblogEditorInputToolPanel::initWithFrame({0, 0, 375, 44}, mask);
    panel = MicroblogInputPanel::initWithFrame({0, H - 44, 375, H}, bar);
    panel->setDelegate(host);
    page->view()->addSubview(panel);
    // The text view is there to become first responder, which is how the tests raise and lower the
    // keyboard.
    text = std::make_shared<plat::TextView>(plat::Rect{0, 0, 375, 100});
    page->view()->addSubview(text);
    panel->addObserverForUIKeyboard();
    ui.settle();
  }
  double top() const { return panel->frame().y(); }
  void tapSmiley() {
    ASSERT_TRUE(ui.tap(bar->smileyNode->smileyButton)) << ui.lastFailure();
    // The panel moves with an animation, so its frame is compared only after the animations have
    // run.
    ui.runAnimations();
  }
  void keyboardUp() {
    ASSERT_TRUE(text->becomeFirstResponder());
    ui.settle();
    ui.runAnimations();
  }
  void keyboardDown() {
    text->resignFirstResponder();
    ui.settle();
    ui.runAnimations();
  }

  std::shared_ptr<plat::ViewController> page;
  std::shared_ptr<Host> host = std::make_shared<Host>();
  std::shared_ptr<MicroblogEditorInputToolPanel> bar;
  std::shared_ptr<MicroblogInputPanel> panel;
  std::shared_ptr<plat::TextView> text;
  double H = 0;
};

TEST_F(InputPanelTest, TheNodeMaskPlacesTheButtonsThirtyFivePointsApart) {
  struct Case {
    std::uint64_t mask;
    // Each list holds one x or none, so its size also counts as one or zero in the subview check.
    std::vector<double> picture, mention, topic, smiley, more;  // x, or empty when not built
  };
  const std::vector<Case> cases = {
      {54, {35}, {}, {94}, {153}, {212}},
      {62, {35}, {94}, {153}, {212}, {271}},
      {20, {}, {}, {35}, {94}, {}},
      {28, {}, {35}, {94}, {153}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mask);
    auto toolBar = MicroblogEditorInputToolPanel::initWithFrame({0, 0, 375, 44}, c.mask);
    const auto check = [](const auto& node, const std::vector<double>& x) {
      if (x.empty()) {
        EXPECT_EQ(node, nullptr);
        return;
      }
      ASSERT_NE(node, nullptr);
      EXPECT_EQ(node->button()->frame(), (plat::Rect{x[0], 10, 24, 24}));
    };
    check(toolBar->pictureNode, c.picture);
    check(toolBar->atFriendNode, c.mention);
    check(toolBar->topicNode, c.topic);
    check(toolBar->smileyNode, c.smiley);
    check(toolBar->moreNode, c.more);
    EXPECT_EQ(toolBar->subviews().size(),
              c.picture.size() + c.mention.size() + c.topic.size() + c.smiley.size() + c.more.size());
  }
}

TEST_F(InputPanelTest, TheMorePanelShowsVideoAudioAndVoteInARow) {
  // The mask 7 is 1 + 2 + 4, so all three functions are built. They stand in display order, video
  // (2) before audio (1), not in the order of their values.
  auto more = MicroblogInputMoreFunctionMainPanel::initWithFrame({0, 44, 375, 220}, 7);
  const auto& nodes = more->moreFunctionArray();
  ASSERT_EQ(nodes.size(), 3u);
  const std::vector<std::uint64_t> types = {2, 1, 4};
  const std::vector<plat::Point> centres = {{50, 55}, {130, 55}, {210, 55}};
  const std::vector<std::string> titles = {"MicroBlogEditDecorator_Video", "MicroBlogEditDecorator_Audio",
                                           "MicroBlogEditDecorator_Vote"};
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    EXPECT_EQ(nodes[i]->moreFunctionType(), types[i]);
    const auto& button = nodes[i]->moreFunctionNodeButton();
    EXPECT_EQ(button->center(), centres[i]);
    EXPECT_EQ(button->frame().size, (plat::Size{60, 80}));
    EXPECT_EQ(button->titleForState(plat::kStateNormal), titles[i]);
    // No picture in the skin: w is 0.
    EXPECT_EQ(button->imageEdgeInsets(), (plat::EdgeInsets{-10, 30, 10, -30}));
    EXPECT_EQ(button->titleEdgeInsets(), (plat::EdgeInsets{25, -100, -25, -100}));
  }
  // Lookup goes by type value; 8 is not part of the mask, so it gives null.
  EXPECT_EQ(more->getMoreFunctionNodeWithType(4), nodes[2]);
  EXPECT_EQ(more->getMoreFunctionNodeWithType(8), nullptr);

  struct Recorder : MicroblogInputMoreFunctionDelegate {
    std::vector<std::uint64_t> types;
    void onClickMoreFunctionButtonWithType(std::uint64_t type) override { types.push_back(type); }
  };
  auto recorder = std::make_shared<Recorder>();
  more->setDelegate(recorder);
  // This panel is in no window, so the touch events are sent to the buttons directly.
  for (const auto& node : nodes)
    node->moreFunctionNodeButton()->sendActionsForControlEvents(plat::kTouchUpInside);
  EXPECT_EQ(recorder->types, types);
}

TEST_F(InputPanelTest, ButtonsSendOnlyTheCallsTheHostAnswers) {
  open(62);
  // With only Topic answered, the picture, mention, camera and smiley actions must be dropped
  // without a call.
  host->answered = {M::Topic};
  for (const auto& button :
       {bar->pictureNode->pictureButton, bar->atFriendNode->atFriendButton, bar->topicNode->topicButton})
    ASSERT_TRUE(ui.tap(button)) << ui.lastFailure();
  bar->onClickCameraButton();
  tapSmiley();
  EXPECT_EQ(host->calls, (std::vector<std::string>{"topic"}));
  // The smiley panel still went up: that is the panel's own work.
  EXPECT_EQ(panel->mainPanel(), bar->smileyMainPanel());

  host->answered = {M::PickPic, M::TakePic, M::More};
  ASSERT_TRUE(ui.tap(bar->pictureNode->pictureButton));
  bar->onClickCameraButton();
  ASSERT_TRUE(ui.tap(bar->moreNode->moreButton));
  EXPECT_EQ(host->calls, (std::vector<std::string>{"topic", "pick", "camera", "more"}));
}

TEST_F(InputPanelTest, SmileyOverTheKeyboardRisesToItsSlotAndStaysWhenTheKeyboardGoes) {
  open(54);
  EXPECT_EQ(top(), H - 44);
  // The height is 44 + 220 even when closed, so the open slot then hangs below the page.
  EXPECT_EQ(panel->frame().height(), 264);
  keyboardUp();
  const double kb = plat::Keyboard::shared().height();
  EXPECT_EQ(top(), H - 44 - kb);
  EXPECT_TRUE(panel->isShowKeyBord());
  host->moves.clear();

  tapSmiley();
  EXPECT_EQ(top(), H - 264);
  // The shift equals the keyboard height minus 220, so its sign depends on which of the two is
  // taller.
  EXPECT_EQ(host->moves, (std::vector<double>{(H - 264) - (H - 44 - kb)}));
  EXPECT_TRUE(panel->isShowMainPanel());
  EXPECT_EQ(bar->smileyMainPanel()->frame(), (plat::Rect{0, 44, 375, 220}));
  // The keyboard's leaving must not pull the panel down while the smileys need the slot.
  keyboardDown();
  EXPECT_EQ(top(), H - 264);
  EXPECT_FALSE(panel->isShowKeyBord());
  // keyBoardIsShow() stays true for an open smiley or more panel; isShowKeyBord() follows the
  // keyboard alone.
  EXPECT_TRUE(panel->keyBoardIsShow());
}

TEST_F(InputPanelTest, TappingIntoTheTextReplacesThePanelByTheKeyboard) {
  // One height on each side of the 220 slot: 216 lets the bar sink by 4, and 258 lifts it by 38.
  for (const double kb : {216.0, 258.0}) {
    SCOPED_TRACE(kb);
    plat::Keyboard::shared().setHeight(kb);
    open(54);
    tapSmiley();
    ASSERT_EQ(top(), H - 264);
    host->moves.clear();
    host->calls.clear();
    keyboardUp();
    EXPECT_EQ(host->moves, (std::vector<double>{220 - kb}));
    EXPECT_EQ(top(), H - 44 - kb);
    EXPECT_EQ(panel->mainPanel(), nullptr);
    EXPECT_FALSE(panel->isShowMainPanel());
    EXPECT_EQ(host->calls, (std::vector<std::string>{"keyboard"}));
    keyboardDown();
    // The next round calls open() again, so the old page is taken down and the keyboard height is
    // put back first.
    page->view()->removeFromSuperview();
    window->setRootViewController(nullptr);
    plat::Keyboard::reset();
  }
}

TEST_F(InputPanelTest, SmileyThenMoreSwapsThePanelsWithoutAMove) {
  open(54);
  tapSmiley();
  host->moves.clear();
  ASSERT_TRUE(ui.tap(bar->moreNode->moreButton));
  ui.runAnimations();
  // Both panels use the same 220 slot, so swapping them changes the content but not the position.
  EXPECT_TRUE(host->moves.empty());
  EXPECT_EQ(top(), H - 264);
  EXPECT_EQ(panel->mainPanel(), bar->moreFunctionMainPanel());
  EXPECT_EQ(bar->smileyMainPanel()->superview(), nullptr);
  // The same button again puts the same panel back: no toggle.
  ASSERT_TRUE(ui.tap(bar->moreNode->moreButton));
  ui.runAnimations();
  EXPECT_EQ(panel->mainPanel(), bar->moreFunctionMainPanel());
  EXPECT_TRUE(host->moves.empty());

  // Null means no panel: the bar sinks by 220 to its closed place.
  panel->changeMainPanel(nullptr);
  ui.runAnimations();
  EXPECT_EQ(top(), H - 44);
  EXPECT_EQ(host->moves, (std::vector<double>{220}));
  EXPECT_EQ(panel->mainPanel(), nullptr);
  EXPECT_FALSE(panel->keyBoardIsShow());
}

TEST_F(InputPanelTest, AtTop559AShortReportedRiseMovesByTheWholeKeyboard) {
  open(54);
  panel->setOrigin({0, 559});
  host->moves.clear();
  // The keyboard reports a rise of 49 points but is 216 tall.
  postKeyboardChange({0, 500, 375, 216}, {0, 451, 375, 216});
  ui.runAnimations();
  // The shift is the keyboard height of 216 and not the reported 49, which gives 559 - 216 = 343.
  EXPECT_EQ(host->moves, (std::vector<double>{-216}));
  EXPECT_EQ(top(), 343);

  // Ending at 343 moves only while the panel is taller than the keyboard.
  panel->setOrigin({0, 559});
  host->moves.clear();
  // The rise from 667 to 451 is 216 and would end at 343 as well, but this keyboard is 300 tall
  // and the panel only 264, so nothing moves.
  postKeyboardChange({0, 667, 375, 300}, {0, 451, 375, 300});
  ui.runAnimations();
  EXPECT_TRUE(host->moves.empty());
  EXPECT_EQ(top(), 559);
}

TEST_F(InputPanelTest, AKeyboardEndingAtTheBottomClearsTheFlagWithoutShowKeyboard) {
  open(54);
  // Start and end are the same, yet the end lies above the bottom, which is enough to set the flag
  // and tell the host.
  postKeyboardChange({0, 451, 375, 216}, {0, 451, 375, 216});
  EXPECT_TRUE(panel->isShowKeyBord());
  EXPECT_EQ(host->calls, (std::vector<std::string>{"keyboard"}));
  host->calls.clear();
  postKeyboardChange({0, 451, 375, 216}, {0, 667, 375, 216});
  EXPECT_FALSE(panel->isShowKeyBord());
  EXPECT_TRUE(host->calls.empty());
}

TEST_F(InputPanelTest, KeyboardObserversAreRegisteredOnce) {
  open(54);
  auto center = plat::NotificationCenter::defaultCenter();
  // Counted after open(), which has already registered the observers, so the two repeated calls
  // must add none.
  const std::size_t registered = center->observerCount();
  panel->addObserverForUIKeyboard();
  panel->addObserverForUIKeyboard();
  EXPECT_EQ(center->observerCount(), registered);
  host->moves.clear();
  keyboardUp();
  // A keyboard observer registered twice would handle the same notification twice and report more
  // than one move.
  EXPECT_EQ(host->moves.size(), 1u);
  panel->removeObserverForUIKeyboard();
  // Removing takes away exactly the three observers that the panel had registered.
  EXPECT_EQ(center->observerCount(), registered - 3);
}

}  // namespace
