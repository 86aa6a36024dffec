#pragma once
// The bubble content view every message cell owns: the sender's round avatar, the sender's name
// above other people's bubbles in group chats, the bubble (a stretchable image with a normal and
// a pressed look, over the cell's own content), the spinner of an own message being sent, the
// resend button of a failed one and, once asked for, a red unread dot beside the bubble.
//
// Incoming messages (contentAlignment 0) put the avatar on the left and the bubble right of it;
// own messages the other way round. Touches become four callbacks the owning cell installs: a
// tap on the bubble (only after the long press failed, never on a button inside the bubble), a
// long press on the bubble (once, when it begins), a tap on the avatar and a long press on the
// avatar (when the finger lifts). Any of these taps first closes the edit menu and returns the
// bubble to its normal look; so does the menu hiding from anywhere.

#include <functional>
#include <memory>
#include <string>

#include "im/ui/common/CircleAvatarView.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class ChatContentView : public plat::View, public plat::GestureRecognizerDelegate {
 public:
  using Callback = std::function<void()>;

  // Builds the subviews; the gesture targets hold the view weakly.
  static std::shared_ptr<ChatContentView> initWithFrame(const plat::Rect& frame);
  explicit ChatContentView(plat::Rect frame = {});
  ~ChatContentView() override;
  std::string className() const override { return "ChatContentView"; }

  // Places avatar, name, bubble, its images, the dot, the resend button and the spinner for the
  // alignment, content type and bubble size now set.
  void customLayout();

  void setContentBackgroundImage(const plat::Image& image);
  void setContentBackgroundHighlightImage(const plat::Image& image);
  void setContentBackgroundHighlighted(bool highlighted);
  // The dot, made and added on the first call.
  const std::shared_ptr<plat::ImageView>& unreadView();
  bool hasUnreadView() const { return unreadView_ != nullptr; }
  void clickTest(const plat::Value& /*any*/) {}

  long contentAlignment() const { return contentAlignment_; }
  void setContentAlignment(long alignment) { contentAlignment_ = alignment; }
  unsigned long contentType() const { return contentType_; }
  void setContentType(unsigned long type) { contentType_ = type; }

  const plat::ViewPtr& longPressView() const { return longPressView_; }
  const std::shared_ptr<CircleAvatarView>& avatarImageView() const { return avatarImageView_; }
  const std::shared_ptr<plat::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<plat::ActivityIndicatorView>& sendingView() const { return sendingView_; }
  const std::shared_ptr<plat::Button>& resendButton() const { return resendButton_; }
  const std::shared_ptr<plat::ImageView>& resendImageView() const { return resendImageView_; }
  const std::shared_ptr<plat::ImageView>& contentBackgroundView() const { return contentBackgroundView_; }
  plat::EdgeInsets imageInsets() const { return imageInsets_; }
  void setImageInsets(plat::EdgeInsets insets) { imageInsets_ = insets; }

  void setTapAction(Callback action) { tapAction_ = std::move(action); }
  void setLongPressAction(Callback action) { longPressAction_ = std::move(action); }
  void setAvatarClickAction(Callback action) { avatarClickAction_ = std::move(action); }
  void setAvatarLongPressAction(Callback action) { avatarLongPressAction_ = std::move(action); }

  // Gesture targets.
  void avatarDidClick(plat::GestureRecognizer& recognizer);
  void avatarLongPress(plat::GestureRecognizer& recognizer);
  void handleSingleFingerEvent(plat::GestureRecognizer& recognizer);
  void longPressDidTriger(plat::GestureRecognizer& recognizer);
  void menuWillHide(const plat::Notification& notification);

  // The bubble's recognisers.
  const std::shared_ptr<plat::LongPressGestureRecognizer>& bubbleLongPress() const {
    return bubbleLongPress_;
  }
  const std::shared_ptr<plat::TapGestureRecognizer>& bubbleTap() const { return bubbleTap_; }

  // GestureRecognizerDelegate
  bool gestureRecognizerShouldBegin(plat::GestureRecognizer& /*recognizer*/) override { return true; }
  bool shouldRecognizeSimultaneously(plat::GestureRecognizer& /*recognizer*/,
                                     plat::GestureRecognizer& /*other*/) override {
    return true;
  }
  bool shouldReceiveTouch(plat::GestureRecognizer& recognizer, const plat::Touch& touch) override;

  // The name font: the skin's "character_6" size - 1 plus the user's font offset.
  static plat::Font nameFont();
  // The bubble top of incoming rows in group chats: 10 + 8.5 + 3 + half the name font's line.
  static double incomingGroupBubbleTop();

 private:
  void build();
  void setMenuStateAndVisible();
  static void call(const Callback& callback);

  long contentAlignment_ = 0;
  unsigned long contentType_ = 0;
  plat::ViewPtr longPressView_;
  std::shared_ptr<CircleAvatarView> avatarImageView_;
  std::shared_ptr<plat::Label> nameLabel_;
  std::shared_ptr<plat::ActivityIndicatorView> sendingView_;
  std::shared_ptr<plat::Button> resendButton_;
  std::shared_ptr<plat::ImageView> resendImageView_;
  std::shared_ptr<plat::ImageView> unreadView_;
  Callback tapAction_;
  Callback longPressAction_;
  Callback avatarClickAction_;
  Callback avatarLongPressAction_;
  std::shared_ptr<plat::ImageView> contentBackgroundView_;
  plat::EdgeInsets imageInsets_{10, 10, 10, 10};
  std::shared_ptr<plat::LongPressGestureRecognizer> bubbleLongPress_;
  std::shared_ptr<plat::TapGestureRecognizer> bubbleTap_;
  plat::NotificationCenter::Token menuObservation_;
  std::weak_ptr<plat::NotificationCenter> observedCenter_;
};
