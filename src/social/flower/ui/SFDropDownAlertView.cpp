/*
 * Builds a banner as wide as the screen, with a message, an optional title and an optional button,
 * and runs its whole appearance on its own. The outer view stays at the given height on the screen
 * and clips, while the content view inside it slides down into sight, waits, slides back up and
 * then the banner leaves its parent. The steps are chained through completion callbacks that own
 * the banner, so a caller need not keep it.
 */
#include "social/flower/ui/SFDropDownAlertView.h"

#include "foundation/ZXUOperationManager.h"
#include "foundation/categories/ZXUImageColor.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "social/flower/ui/SFUtil.h"

namespace {
// A key that yields no colour gives black, so the labels still get a text colour.
plat::Color skinColor(const std::string& key) {
  return SFUtil::colorWithKey(key).value_or(plat::Color::blackColor());
}
// Converts 0-255 channels to the 0-1 range; 152 becomes about 0.596. The parameters are doubles,
// so the division keeps its fraction.
plat::Color rgb(double r, double g, double b) {
  return plat::Color(r / 255, g / 255, b / 255);
}
}  // namespace

// The button's handler is attached here because it needs a weak pointer to a view already owned by
// a shared_ptr. The banner owns the button, so a strong capture would form a cycle and the banner
// would never be released.
std::shared_ptr<SFDropDownAlertView> SFDropDownAlertView::make(const std::optional<std::string>& title,
                                                               const std::string& message, double originY,
                                                               const std::optional<std::string>& buttonTitle,
                                                               Action action) {
  auto view = std::make_shared<SFDropDownAlertView>(title, message, originY, buttonTitle, std::move(action));
  if (view->button_) {
    std::weak_ptr<SFDropDownAlertView> weak = view;
    view->button_->addTarget(
        [weak](plat::Control&) {
          if (auto self = weak.lock()) self->arrowClick();
        },
        plat::kTouchUpInside);
  }
  return view;
}

SFDropDownAlertView::SFDropDownAlertView(const std::optional<std::string>& title, const std::string& message,
                                         double originY, const std::optional<std::string>& buttonTitle,
                                         Action action)
    : action_(std::move(action)) {
  // Clipping is what hides the content while it sits above the banner's top edge; without it the
  // content would be seen sliding over whatever lies above originY.
  setClipsToBounds(true);
  const double width = plat::Screen::main().bounds().size.width;
  contentView_ = std::make_shared<plat::View>(plat::Rect{0, 0, width, kContentHeight});
  auto background = std::make_shared<plat::ImageView>(contentView_->bounds());
  background->setImage(
      zxu_stretchableImageWithCapInsets(SFUtil::imageNamed("flower_drop_down_alert_bg.png"), {10, 2, 10, 2}));
  background->setAutoresizingMask(plat::kFlexibleSize);
  contentView_->addSubview(background);

  messageLabel_ = std::make_shared<plat::Label>();
  messageLabel_->setBackgroundColor(plat::Color::clearColor());
  messageLabel_->setTextAlignment(plat::TextAlignment::Center);
  messageLabel_->setNumberOfLines(0);
  messageLabel_->setTextColor(skinColor("drop_down_alert_text"));
  messageLabel_->setText(message);
  // With a title, the title takes the heights 2 to 27 and the message starts right below it at 27.
  // Without one, the message moves up to 2, uses the screen width less 29 on each side, and has a
  // slightly smaller font. On a screen 320 wide that is 262.
  if (title) {
    titleLabel_ = std::make_shared<plat::Label>(plat::Rect{30, 2, width - 60, 25});
    titleLabel_->setBackgroundColor(plat::Color::clearColor());
    titleLabel_->setTextAlignment(plat::TextAlignment::Center);
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setFont(plat::Font::systemFont(16));
    titleLabel_->setTextColor(skinColor("drop_down_alert_title"));
    titleLabel_->setText(*title);
    contentView_->addSubview(titleLabel_);
    messageLabel_->setFrame({65, 27, 190, 55});
    messageLabel_->setFont(plat::Font::systemFont(15));
  } else {
    messageLabel_->setFrame({29, 2, width - 58, 55});
    messageLabel_->setFont(plat::Font::systemFont(14));
  }
  contentView_->addSubview(messageLabel_);

  // Without an action there is no button, and a button title passed alone is ignored. With both,
  // the text button fills the lower right corner, 100 by 30. With an action only, an arrow of 31
  // by 31 ends 5 short of the right edge, and its insets leave 21 by 21 for the image.
  if (action_) {
    button_ = std::make_shared<plat::Button>();
    if (buttonTitle) {
      button_->setFrame({width - 100, kContentHeight - 30, 100, 30});
      button_->titleLabel()->setFont(plat::Font::systemFont(13));
      button_->setTitle(*buttonTitle);
      button_->setTitleColor(rgb(0, 112, 188));
      button_->setTitleColor(rgb(152, 103, 10), plat::kStateHighlighted);
    } else {
      button_->setFrame({width - 36, kContentHeight * 0.5 - 15, 31, 31});
      button_->setImageEdgeInsets({5, 5, 5, 5});
      button_->setImage(SFUtil::imageNamed("flower_drop_down_alert_arrow.png"));
      button_->setImage(SFUtil::imageNamed("flower_drop_down_alert_arrow_selected.png"),
                        plat::kStateHighlighted);
    }
    contentView_->addSubview(button_);
  }
  addSubview(contentView_);
  // Only the outer view gets originY. The content stays at 0 inside it, which is the resting place
  // the slide returns to.
  setFrame({contentView_->frame().origin.x, originY, width, kContentHeight});
}

// Runs the action and nothing else: the banner is not dismissed by the tap and leaves when its
// stay is over.
void SFDropDownAlertView::arrowClick() {
  if (action_) action_();
}

// Without a key window nothing is shown and nothing is scheduled.
void SFDropDownAlertView::show() {
  if (auto window = plat::Window::keyWindow()) showInView(window);
}

// The resting frame is saved before the content is moved up by its own height, since both slides
// are computed from it. The content must be out of sight before the banner is added, or it would
// appear in place before sliding. The banner must be owned by a shared_ptr.
void SFDropDownAlertView::showInView(const plat::ViewPtr& view) {
  if (!view) return;
  const plat::Rect shown = contentView_->frame();
  contentView_->setFrame({shown.origin.x, -shown.size.height, shown.size.width, shown.size.height});
  const auto self = std::static_pointer_cast<SFDropDownAlertView>(shared_from_this());
  view->addSubview(self);
  // Each callback holds the banner strongly, so it lives until the last slide has ended even if
  // its parent goes first. The completion flag is ignored, so an animation that is cut short still
  // leads on to the stay and the removal.
  plat::View::animate(
      kSlideDuration, [self, shown] { self->contentView_->setFrame(shown); },
      [self, shown](bool) {
        // The delay is passed in milliseconds, hence the factor 1000 on the stay in seconds.
        ZXUOperationManager::dispatchMainQueueAfterDelay(
            static_cast<std::uint64_t>(kStaySeconds * 1000), [self, shown] {
              plat::View::animate(
                  kSlideDuration,
                  [self, shown] {
                    self->contentView_->setFrame(
                        {shown.origin.x, -shown.size.height, shown.size.width, shown.size.height});
                  },
                  [self](bool) { self->removeFromSuperview(); });
            });
      });
}
