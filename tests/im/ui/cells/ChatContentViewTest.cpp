#include "CellsTestSupport.h"

#include <algorithm>

#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/ui/cells/ChatAudioContentView.h"
#include "im/ui/cells/ChatContentView.h"
#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicsContext.h"
#include "support/ShippedTexts.h"

namespace {

::testing::AssertionResult near(const plat::Rect& a, const plat::Rect& b) {
  const auto close = [](double x, double y) { return std::abs(x - y) < 1e-9; };
  if (close(a.origin.x, b.origin.x) && close(a.origin.y, b.origin.y) && close(a.size.width, b.size.width) &&
      close(a.size.height, b.size.height))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << plat::toValue(a).toJSON() << " is not " << plat::toValue(b).toJSON();
}

// A cell whose content is a bubble of a fixed size.
class BubbleCell : public MessageCell {
 public:
  using MessageCell::MessageCell;
  void willShowMessage(const IMSMessage::Ptr& /*message*/) override {
    chatContentView()->longPressView()->setSize(bubble);
  }
  plat::Size bubble{120, 60};
};

class ChatContentViewTest : public CellsTest {
 protected:
  std::shared_ptr<BubbleCell> shown(std::uint64_t sender, unsigned long contentType,
                                    std::int64_t status = IMSMessageStatusDone) {
    auto cell = std::make_shared<BubbleCell>(plat::TableViewCell::Style::Subtitle, "bubble");
    cell->setDelegate(delegate);
    cell->setContentType(contentType);
    auto message = from(sender, std::make_shared<IMSTextMessage>());
    message->status = status;
    cell->showMessage(message);
    return cell;
  }
  std::shared_ptr<RecordingCellDelegate> delegate = std::make_shared<RecordingCellDelegate>();
};

TEST_F(ChatContentViewTest, LaysOutBothSidesInPersonAndGroupChatsWithAndWithoutAChatBackground) {
  for (const auto* name : {"chat_dialog_bg_me_normal.png", "chat_dialog_bg_me_pressed.png",
                           "chat_dialog_bg_other_normal.png", "chat_dialog_bg_other_pressed.png"})
    addSkinImage(name, 64);
  const double width = 375;
  const double nameLine = ChatContentView::nameFont().lineHeight();
  struct Case {
    bool own;
    unsigned long contentType;
    bool background;
    plat::EdgeInsets caps;
  };
  const std::vector<Case> cases = {
      {true, 0, false, {19, 20, 20, 24}}, {false, 0, false, {19, 20, 20, 24}},
      {true, 1, false, {19, 20, 20, 24}}, {false, 1, false, {19, 20, 20, 24}},
      {true, 0, true, {18, 25, 22, 25}},  {false, 0, true, {23, 20, 17, 38}},
      {true, 1, true, {18, 25, 22, 25}},  {false, 1, true, {23, 20, 17, 38}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.own ? "own" : "incoming") + " type " + std::to_string(c.contentType) +
                 (c.background ? " with background" : ""));
    if (c.background) addSkinImage("config_chat_bg.png");
    const auto cell = shown(c.own ? kMe : kPeer, c.contentType);
    const auto& view = cell->chatContentView();
    const double top = c.contentType != 0 && !c.own ? 10 + 8.5 + 3 + nameLine / 2 : 10;

    EXPECT_TRUE(
        near(view->avatarImageView()->frame(), plat::Rect{{c.own ? width - 10 - 40 : 10, 10}, {40, 40}}));
    const bool nameShown = c.contentType != 0 && !c.own;
    const plat::Rect nameRow{{56.5, 10}, {200, 17}};
    EXPECT_EQ(!view->nameLabel()->isHidden() && view->nameLabel()->frame() == nameRow, nameShown);
    const plat::Rect bubble = view->longPressView()->frame();
    EXPECT_TRUE(near(bubble, plat::Rect{{c.own ? width - 53.5 - 120 : 53.5, top}, {120, 60}}));
    EXPECT_TRUE(near(view->contentBackgroundView()->frame(), plat::Rect{{0, 0}, {120, 60}}));
    EXPECT_EQ(view->contentBackgroundView()->image().capInsets(),
              (plat::Image::EdgeInsets{c.caps.top, c.caps.left, c.caps.bottom, c.caps.right}));
    EXPECT_EQ(view->contentBackgroundView()->image().name(),
              c.own ? "chat_dialog_bg_me_normal.png" : "chat_dialog_bg_other_normal.png");
    EXPECT_EQ(view->contentBackgroundView()->highlightedImage().name(),
              c.own ? "chat_dialog_bg_me_pressed.png" : "chat_dialog_bg_other_pressed.png");
    // The resend button sits beside the bubble on its middle; the spinner takes the icon's place.
    const plat::Rect resend = view->resendButton()->frame();
    EXPECT_TRUE(near(
        resend, plat::Rect{{c.own ? bubble.origin.x - 40 : bubble.origin.x + 120, top + 30 - 20}, {40, 40}}));
    EXPECT_TRUE(near(view->resendImageView()->frame(), plat::Rect{{10, 10}, {20, 20}}));
    EXPECT_TRUE(near(view->sendingView()->frame(),
                     plat::Rect{{resend.origin.x + 10, resend.origin.y + 10}, {20, 20}}));
    // The content view spans the screen: the bubble and its margins, plus the name row.
    EXPECT_TRUE(near(view->frame(), plat::Rect{{0, 0}, {width, 60.0 + 20 + (nameShown ? 22 : 0)}}));

    // The dot exists only once asked for, and is placed from the next layout on.
    EXPECT_FALSE(view->hasUnreadView());
    const auto dot = view->unreadView();
    EXPECT_EQ(dot, view->unreadView());
    view->customLayout();
    EXPECT_TRUE(near(dot->frame(),
                     plat::Rect{{c.own ? width - (120 + 53.5 + 5) - 8 : 120 + 53.5 + 5, top + 5}, {8, 8}}));
    if (c.background) {
      std::filesystem::remove(resources + "/zad.av.uvariz.ed_skin.bundle/config_chat_bg.png");
      resetResources();
    }
  }
}

TEST_F(ChatContentViewTest, TheBaseCellClampsTheBubbleAndShowsTheSendingState) {
  auto cell = std::make_shared<BubbleCell>(plat::TableViewCell::Style::Subtitle, "bubble");
  struct Case {
    plat::Size set;
    plat::Size shown;
  };
  for (const Case& c :
       std::vector<Case>{{{20, 10}, {50, 40}}, {{400, 300}, {265, 300}}, {{120, 60}, {120, 60}}}) {
    cell->bubble = c.set;
    cell->showMessage(from(kPeer, std::make_shared<IMSTextMessage>()));
    EXPECT_EQ(cell->chatContentView()->longPressView()->bounds().size, c.shown);
  }
  struct Status {
    std::uint64_t sender;
    std::int64_t status;
    bool spinning;
    bool resend;
  };
  for (const Status& s : std::vector<Status>{{kMe, IMSMessageStatusSending, true, false},
                                             {kMe, IMSMessageStatusNew, true, false},
                                             {kMe, IMSMessageStatusFailed, false, true},
                                             {kMe, IMSMessageStatusDone, false, false},
                                             {kPeer, IMSMessageStatusFailed, false, false}}) {
    SCOPED_TRACE(std::to_string(s.sender) + " status " + std::to_string(s.status));
    const auto view = shown(s.sender, 0, s.status)->chatContentView();
    EXPECT_EQ(view->sendingView()->isAnimating(), s.spinning);
    EXPECT_EQ(!view->resendButton()->isHidden(), s.resend);
  }
}

TEST_F(ChatContentViewTest, GesturesReachTheirCallbacksInTheRightOrder) {
  const auto cell = place(shown(kPeer, 0, IMSMessageStatusDone));
  const auto& view = cell->chatContentView();
  auto& journal = delegate->journal;

  // A tap on the bubble fires only once the long press has failed, when the finger lifts.
  ASSERT_TRUE(ui->press(view->longPressView()));
  ui->hold(0.3);
  EXPECT_TRUE(journal.empty());
  ui->lift();
  EXPECT_EQ(journal, (std::vector<std::string>{"bubble tap"}));
  journal.clear();

  // A long press fires once, when it begins, and never a tap.
  int pressed = 0;
  view->setLongPressAction([&] { ++pressed; });
  ASSERT_TRUE(ui->press(view->longPressView()));
  ui->hold(0.6);
  EXPECT_EQ(pressed, 1);
  ui->hold(1);
  ui->lift();
  EXPECT_EQ(pressed, 1);
  EXPECT_TRUE(journal.empty());

  // The avatar: a tap, and a long press that fires only when the finger lifts.
  ASSERT_TRUE(ui->tap(view->avatarImageView())) << ui->lastFailure();
  EXPECT_EQ(journal, (std::vector<std::string>{"avatar tap"}));
  journal.clear();
  ASSERT_TRUE(ui->press(view->avatarImageView()));
  ui->hold(0.8);
  EXPECT_TRUE(journal.empty());
  ui->lift();
  EXPECT_EQ(journal, (std::vector<std::string>{"avatar press"}));
}

TEST_F(ChatContentViewTest, ButtonsInsideTheBubbleKeepTheirTaps) {
  const auto cell = place(shown(kPeer, 0));
  const auto& view = cell->chatContentView();
  auto button = std::make_shared<plat::Button>(plat::Rect{{10, 10}, {40, 30}});
  int buttonTaps = 0;
  button->addTarget([&](plat::Control&) { ++buttonTaps; }, plat::kTouchUpInside);
  view->longPressView()->addSubview(button);
  int pressed = 0;
  view->setLongPressAction([&] { ++pressed; });
  ui->settle();

  ASSERT_TRUE(ui->tap(button)) << ui->lastFailure();
  EXPECT_EQ(buttonTaps, 1);
  EXPECT_TRUE(delegate->journal.empty());
  // A long press on the button still opens the menu.
  ASSERT_TRUE(ui->longPress(button));
  EXPECT_EQ(pressed, 1);
}

TEST_F(ChatContentViewTest, AnyTapClosesTheMenuAndReturnsEveryBubbleToNormal) {
  const auto first = place(shown(kPeer, 0));
  const auto second = place(shown(kMe, 0), 200);
  auto& menu = plat::MenuController::sharedMenuController();
  const auto press = [&] {
    first->chatContentView()->setContentBackgroundHighlighted(true);
    second->chatContentView()->setContentBackgroundHighlighted(true);
    menu.setMenuVisible(true);
  };
  const auto normal = [&] {
    return !first->chatContentView()->contentBackgroundView()->isHighlighted() &&
           !second->chatContentView()->contentBackgroundView()->isHighlighted();
  };
  press();
  ASSERT_TRUE(ui->tap(first->chatContentView()->longPressView()));
  EXPECT_FALSE(menu.isMenuVisible());
  EXPECT_TRUE(normal());

  press();
  ASSERT_TRUE(ui->tap(second->chatContentView()->avatarImageView()));
  EXPECT_FALSE(menu.isMenuVisible());
  EXPECT_TRUE(normal());

  // The menu hiding for any other reason does the same.
  press();
  menu.setMenuVisible(false);
  EXPECT_TRUE(normal());
}

TEST_F(ChatContentViewTest, ResendButtonReportsTheFailedMessage) {
  const auto cell = place(shown(kMe, 0, IMSMessageStatusFailed));
  // Its mark, as shipped, says the line failed, as a phone's red "!" does, not that it is on its
  // way: mostly red, with white in its middle.
  const std::string name = cell->chatContentView()->resendImageView()->image().name();
  ASSERT_FALSE(name.empty());
  const auto image =
      plat::Image::fromFile(campus::test::shippedResources() + "/zad.av.uvariz.ed_skin.bundle/" + name);
  ASSERT_FALSE(image.isEmpty()) << name;
  int red = 0, opaque = 0;
  for (int y = 0; y < image.pixelHeight(); ++y)
    for (int x = 0; x < image.pixelWidth(); ++x) {
      const auto [r, g, b, a] = image.pixelAt(x, y);
      if (a < 128) continue;
      ++opaque;
      if (r > 180 && g < 110 && b < 110) ++red;
    }
  EXPECT_GT(red, opaque * 6 / 10) << red << " of " << opaque;
  const auto middle = image.pixelAt(image.pixelWidth() / 2, image.pixelHeight() / 2 - 1);
  EXPECT_GT(std::min({middle[0], middle[1], middle[2]}), 200);
  ASSERT_TRUE(ui->tap(cell->chatContentView()->resendButton())) << ui->lastFailure();
  EXPECT_EQ(delegate->journal, (std::vector<std::string>{"resend"}));
}

// Records the images and the arc of a drawing.
class RingRecorder : public plat::GraphicsContext {
 public:
  void drawImage(const plat::Image& image, const plat::Rect& rect, bool) override {
    images.push_back(image.name() + " " + std::to_string(static_cast<int>(rect.size.width)));
  }
  void arc(plat::Point centre, double radius, double start, double end, bool clockwise) override {
    arcs.push_back({centre.x, centre.y, radius, start, end, clockwise ? 1.0 : 0.0});
  }
  std::vector<std::string> images;
  std::vector<std::vector<double>> arcs;
};

TEST_F(ChatContentViewTest, PlayRingGrowsClockwiseFromTheTopAndEndsInTheFinishedImage) {
  ChatAudioContentView ring(plat::Rect{{0, 0}, {44, 44}});
  const auto draw = [&](double fraction) {
    ring.updatePlayerPercent(fraction);
    RingRecorder recorder;
    plat::GraphicsContext::Scope scope(recorder);
    ring.drawRect(ring.bounds());
    return recorder;
  };
  const auto almost = draw(0.999);
  EXPECT_EQ(ring.percent(), 99);
  EXPECT_EQ(almost.images, (std::vector<std::string>{"play.png 40", "play_inside.png 40"}));
  ASSERT_EQ(almost.arcs.size(), 1u);
  EXPECT_EQ(almost.arcs[0], (std::vector<double>{22, 22, 18, -1.57, 99 * 6.28 / 100 - 1.57, 1}));
  const auto none = draw(0);
  ASSERT_EQ(none.arcs.size(), 1u);
  EXPECT_DOUBLE_EQ(none.arcs[0][3], none.arcs[0][4]);
  const auto done = draw(1.0);
  EXPECT_EQ(done.images, (std::vector<std::string>{"chat_bg_normal.png 34"}));
  EXPECT_TRUE(done.arcs.empty());
}

}  // namespace
