/*
 * Builds the subview tree once, then places it by hand from three inputs: the alignment, the
 * content type and the size of longPressView_, which the owner has to set before customLayout()
 * runs. The setters for alignment, type and insets only store their value, so a change shows after
 * the next customLayout(). Touches reach the handlers, which filter the recogniser's state where
 * it matters, reset highlight and menu, and then run the owner's callback. Views have to come from
 * initWithFrame(), since the constructor alone leaves the subview pointers null.
 */
#include "im/ui/cells/ChatContentView.h"

#include "foundation/categories/ZXUImageColor.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/Screen.h"
#include "uikit/QYVHexColors.h"

namespace {

constexpr double kMargin = 10;
constexpr double kAvatarSide = 40;
// The margin of 10 and the avatar's 40 take up 50 of this, which leaves a gap of 3.5 between
// avatar and bubble.
constexpr double kBubbleInset = 53.5;
constexpr double kResendSide = 40;
constexpr double kDotSide = 8;

double screenWidth() {
  return plat::Screen::main().bounds().size.width;
}

}  // namespace

std::shared_ptr<ChatContentView> ChatContentView::initWithFrame(const plat::Rect& frame) {
  auto view = std::make_shared<ChatContentView>(frame);
  // build() calls shared_from_this(), which needs a shared_ptr that already owns the view, so this
  // step cannot move into the constructor.
  view->build();
  return view;
}

ChatContentView::ChatContentView(plat::Rect frame) : plat::View(frame) {}

ChatContentView::~ChatContentView() = default;

plat::Font ChatContentView::nameFont() {
  return plat::Font::systemFont(IMBundleManager::fontWithKey("character_6").pointSize() - 1 +
                                IMBundleManager::getSettingFontIndex());
}

double ChatContentView::incomingGroupBubbleTop() {
  return kMargin + 8.5 + 3 + nameFont().lineHeight() * 0.5;
}

void ChatContentView::build() {
  const auto self = std::static_pointer_cast<ChatContentView>(shared_from_this());
  setUserInteractionEnabled(true);
  setBackgroundColor(qyv_colorWithHexString("#ffffff"));

  avatarImageView_ = std::make_shared<CircleAvatarView>(plat::Rect{{0, kMargin}, {kAvatarSide, kAvatarSide}});
  avatarImageView_->setUserInteractionEnabled(true);
  auto avatarTap = std::make_shared<plat::TapGestureRecognizer>();
  avatarTap->addTarget(self, &ChatContentView::avatarDidClick);
  auto avatarPress = std::make_shared<plat::LongPressGestureRecognizer>();
  avatarPress->addTarget(self, &ChatContentView::avatarLongPress);
  // Without this a held finger could count as a click as well.
  avatarTap->requireGestureRecognizerToFail(avatarPress);
  avatarImageView_->addGestureRecognizer(avatarTap);
  avatarImageView_->addGestureRecognizer(avatarPress);

  contentBackgroundView_ = std::make_shared<plat::ImageView>();
  contentBackgroundView_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  contentBackgroundView_->setContentMode(plat::ContentMode::ScaleToFill);

  nameLabel_ = std::make_shared<plat::Label>();
  nameLabel_->setBackgroundColor(plat::Color::clearColor());
  nameLabel_->setTextColor(
      IMBundleManager::skinColor("chat_username_color").value_or(IMBundleManager::colorWithKey("color_2")));
  nameLabel_->setFont(nameFont());

  sendingView_ = std::make_shared<plat::ActivityIndicatorView>(plat::ActivityIndicatorView::Style::Gray);

  resendImageView_ =
      std::make_shared<plat::ImageView>(IMBundleManager::imageNamed("chat_chatinterface_icon_send.png"));
  resendButton_ = std::make_shared<plat::Button>();
  resendButton_->setBackgroundColor(plat::Color::clearColor());
  resendButton_->setSize({kResendSide, kResendSide});
  resendButton_->addSubview(resendImageView_);
  imageInsets_ = {10, 10, 10, 10};

  // The bubble starts without a size. customLayout() keeps whatever size the owner gives it and
  // changes only its origin.
  longPressView_ = std::make_shared<plat::View>(plat::Rect{{0, kMargin}, {0, 0}});
  longPressView_->setBackgroundColor(plat::Color::clearColor());
  longPressView_->setUserInteractionEnabled(true);
  bubbleLongPress_ = std::make_shared<plat::LongPressGestureRecognizer>();
  bubbleLongPress_->setMinimumPressDuration(0.5);
  bubbleLongPress_->setAllowableMovement(1);
  bubbleLongPress_->setDelegate(self);
  bubbleLongPress_->addTarget(self, &ChatContentView::longPressDidTriger);
  bubbleTap_ = std::make_shared<plat::TapGestureRecognizer>();
  bubbleTap_->setNumberOfTouchesRequired(1);
  bubbleTap_->setNumberOfTapsRequired(1);
  bubbleTap_->setDelaysTouchesBegan(true);
  bubbleTap_->setDelegate(self);
  bubbleTap_->addTarget(self, &ChatContentView::handleSingleFingerEvent);
  // The delegate methods let recognisers run together, so this dependency is what keeps one long
  // press from also firing the tap.
  bubbleTap_->requireGestureRecognizerToFail(bubbleLongPress_);
  longPressView_->addGestureRecognizer(bubbleLongPress_);
  longPressView_->addGestureRecognizer(bubbleTap_);

  // The menu may hide from any cell: every bubble returns to its normal look.
  plat::NotificationCenter::defaultCenter()->addObserver(
      self, plat::MenuController::kWillHideMenuNotification,
      [weak = std::weak_ptr<ChatContentView>(self)](const plat::Notification& notification) {
        // The closure holds the view weakly, so it does not keep the view alive, and a
        // notification that comes after the view is gone does nothing.
        if (const auto view = weak.lock()) view->menuWillHide(notification);
      });

  addSubview(avatarImageView_);
  addSubview(nameLabel_);
  addSubview(longPressView_);
  // The background goes in first, so content the owner adds to longPressView_ later is drawn over
  // it.
  longPressView_->addSubview(contentBackgroundView_);
  addSubview(resendButton_);
  addSubview(sendingView_);
}

void ChatContentView::customLayout() {
  // Positions are worked out from the screen's width, not from this view's own frame, so the
  // layout only fits a view that spans the screen.
  const double width = screenWidth();
  const bool own = contentAlignment_ != 0;

  avatarImageView_->setFrame(
      {{own ? width - kMargin - kAvatarSide : kMargin, kMargin}, {kAvatarSide, kAvatarSide}});

  // Only incoming rows with a nonzero content type move the bubble down to make room for a name;
  // the others keep it level with the avatar's top.
  double top = kMargin;
  if (contentType_ == 0) {
    nameLabel_->setHidden(true);
  } else {
    // The user's own bubble has no name row: its label shows nothing, not even cut off.
    nameLabel_->setHidden(own);
    if (own) {
      nameLabel_->setFrame({});
    } else {
      nameLabel_->setFrame({{56.5, 10}, {200, 17}});
      top = incomingGroupBubbleTop();
    }
  }

  const plat::Size bubble = longPressView_->bounds().size;
  // On a screen 320 wide, an own bubble of width 100 starts at 320 - 53.5 - 100 = 166.5 and ends
  // at 266.5, 3.5 before the avatar at 270. An incoming one runs from 53.5 to 153.5.
  longPressView_->setFrame({{own ? width - kBubbleInset - bubble.width : kBubbleInset, top}, bubble});
  contentBackgroundView_->setFrame({{0, 0}, bubble});

  // The presence of the skin's chat background selects the caps. The bubble images keep the same
  // names either way, but the borders that must not stretch differ, and with a skin background
  // they also differ by side.
  const bool skinBackground = !IMBundleManager::imageNamed("config_chat_bg.png").isEmpty();
  const plat::EdgeInsets caps = !skinBackground ? plat::EdgeInsets{19, 20, 20, 24}
                                : own           ? plat::EdgeInsets{18, 25, 22, 25}
                                                : plat::EdgeInsets{23, 20, 17, 38};
  const std::string side = own ? "me" : "other";
  // Both images are replaced on every layout, so an owner with its own bubble image has to set it
  // after customLayout().
  contentBackgroundView_->setImage(zxu_stretchableImageWithCapInsets(
      IMBundleManager::imageNamed("chat_dialog_bg_" + side + "_normal.png"), caps));
  contentBackgroundView_->setHighlightedImage(zxu_stretchableImageWithCapInsets(
      IMBundleManager::imageNamed("chat_dialog_bg_" + side + "_pressed.png"), caps));

  const plat::Rect bubbleFrame = longPressView_->frame();
  // Tests the member because unreadView() would create the dot. For the 100-point bubble above, an
  // own dot spans 153.5 to 161.5 and an incoming one starts at 158.5, both 5 points off the
  // bubble.
  if (unreadView_) {
    const double x =
        own ? width - (bubble.width + kBubbleInset + 5) - kDotSide : bubble.width + kBubbleInset + 5;
    unreadView_->setFrame({{x, top + 5}, {kDotSide, kDotSide}});
  }

  const double resendX =
      own ? bubbleFrame.origin.x - kResendSide : bubbleFrame.origin.x + bubbleFrame.size.width;
  const double middle = bubbleFrame.origin.y + bubbleFrame.size.height / 2;
  resendButton_->setFrame({{resendX, middle - kResendSide / 2}, {kResendSide, kResendSide}});
  const plat::Rect buttonBounds = resendButton_->bounds();
  const plat::Rect icon{{buttonBounds.origin.x + imageInsets_.left, buttonBounds.origin.y + imageInsets_.top},
                        {buttonBounds.size.width - imageInsets_.left - imageInsets_.right,
                         buttonBounds.size.height - imageInsets_.top - imageInsets_.bottom}};
  resendImageView_->setFrame(icon);
  // The icon's rectangle is in the button's coordinates, while the spinner is a child of this
  // view. Converting it puts the spinner exactly where the icon sits; the button must have its new
  // frame by then.
  sendingView_->setFrame(resendButton_->convertRectTo(icon, this));
}

void ChatContentView::setContentBackgroundImage(const plat::Image& image) {
  contentBackgroundView_->setImage(image);
}

void ChatContentView::setContentBackgroundHighlightImage(const plat::Image& image) {
  contentBackgroundView_->setHighlightedImage(image);
}

void ChatContentView::setContentBackgroundHighlighted(bool highlighted) {
  contentBackgroundView_->setHighlighted(highlighted);
}

// A new dot has a size but no position of its own, so customLayout() has to run after the first
// call.
const std::shared_ptr<plat::ImageView>& ChatContentView::unreadView() {
  if (!unreadView_) {
    unreadView_ = std::make_shared<plat::ImageView>(IMBundleManager::imageNamed("chat_view_red_dot.png"));
    unreadView_->setSize({kDotSide, kDotSide});
    addSubview(unreadView_);
  }
  return unreadView_;
}

// ---- gestures

void ChatContentView::call(const Callback& callback) {
  // A view whose cell installed nothing simply does nothing.
  if (callback) callback();
}

void ChatContentView::avatarDidClick(plat::GestureRecognizer& /*recognizer*/) {
  setMenuStateAndVisible();
  call(avatarClickAction_);
}

void ChatContentView::avatarLongPress(plat::GestureRecognizer& recognizer) {
  // The recogniser reports several states for one press. Acting on the end alone runs the callback
  // once, and a cancelled press does nothing.
  if (recognizer.state() != plat::GestureRecognizer::State::Ended) return;
  setMenuStateAndVisible();
  call(avatarLongPressAction_);
}

void ChatContentView::handleSingleFingerEvent(plat::GestureRecognizer& /*recognizer*/) {
  setMenuStateAndVisible();
  call(tapAction_);
}

// Unlike the other handlers, this one leaves highlight and menu alone, so the callback is free to
// set both for the bubble being pressed.
void ChatContentView::longPressDidTriger(plat::GestureRecognizer& recognizer) {
  if (recognizer.state() != plat::GestureRecognizer::State::Began) return;
  call(longPressAction_);
}

void ChatContentView::menuWillHide(const plat::Notification& /*notification*/) {
  setContentBackgroundHighlighted(false);
}

// Handlers call this before their callback, so a menu or highlight the callback sets up is not
// undone. The highlight is cleared directly and does not depend on a menu being open to send its
// notification.
void ChatContentView::setMenuStateAndVisible() {
  setContentBackgroundHighlighted(false);
  plat::MenuController::sharedMenuController().setMenuVisible(false, true);
}

// Only taps are filtered, so a long press still works when it starts on a link or button. The test
// looks at the touched view itself, not at its ancestors.
bool ChatContentView::shouldReceiveTouch(plat::GestureRecognizer& recognizer, const plat::Touch& touch) {
  if (dynamic_cast<plat::TapGestureRecognizer*>(&recognizer) == nullptr) return true;
  const auto touched = touch.view();
  if (!touched) return true;
  // Buttons inside the bubble (links, rich content) take their own taps.
  return touched->className() != "BCTextView" && dynamic_cast<plat::Button*>(touched.get()) == nullptr;
}
