/*
 * Lays out a dimmed overlay with a message card and passes the user's choice to a weakly held
 * delegate. loadUI adds up the heights of the parts, raises the card to a minimum, then places the
 * views from the top down and the buttons from the bottom up. Each button carries its index as
 * tag, which btnPress hands to the delegate before dismiss clears the delegate and removes the
 * overlay. The overlay must be owned by a shared_ptr before a press or an animated hide, since
 * both call shared_from_this.
 */
#include "elearning/questions/engine/AnswerAlertView.h"

#include <algorithm>

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/JWImgServer.h"
#include "platform/app/Application.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"

namespace {

constexpr double kTitleHeight = 60;
constexpr double kButtonRow = 56;
// Distance between the tops of stacked buttons: 44 of button and a gap of 5.
constexpr double kButtonStep = 49;
constexpr double kButtonHeight = 44;
constexpr int kMaxOtherButtons = 3;

// Half the size as caps, rounded down, keeps the corners unscaled when the image is stretched: an
// image of 31 by 44 gets caps of 15 and 22.
plat::Image centreStretched(const std::string& name) {
  const plat::Image image = imageFrombundle(name);
  return image.stretchableImage(static_cast<int>(image.width() / 2), static_cast<int>(image.height() / 2));
}

std::shared_ptr<plat::View> separator(double y, int grey) {
  auto view = std::make_shared<plat::View>(plat::Rect{{0, y}, {AnswerAlertView::kContentWidth, 1}});
  view->setBackgroundColor(plat::Color::white(grey / 255.0));
  return view;
}

// Swaps the sides in landscape, so the screen bounds are taken as the portrait ones: 320 by 480
// becomes an overlay of 480 by 320.
plat::Rect overlayFrame() {
  plat::Size size = plat::Screen::main().bounds().size;
  if (AnswerAlertView::deviceOrientationIsLandscape()) std::swap(size.width, size.height);
  return {{0, 0}, size};
}

}  // namespace

AnswerAlertView::AnswerAlertView(const plat::Rect& frame) : plat::View(frame) {}

AnswerAlertView::AnswerAlertView(const std::optional<std::string>& title,
                                 const std::optional<std::string>& titleImgName,
                                 const std::optional<std::string>& message,
                                 const std::shared_ptr<AnswerAlertViewDelegate>& delegate,
                                 const std::string& cancelButtonTitle,
                                 const std::vector<std::string>& otherButtonTitles)
    : plat::View(overlayFrame()) {
  // The delegate can be set after the layout because loadUI never calls it. The flag makes
  // touchesBegan ignore touches beside the card.
  loadUI(title, titleImgName, message, cancelButtonTitle, otherButtonTitles, kStylePlain);
  delegate_ = delegate;
  isOnlyBtnCancel_ = true;
}

bool AnswerAlertView::deviceOrientationIsLandscape() {
  const auto orientation = plat::Application::shared().statusBarOrientation();
  return orientation == plat::StatusBarOrientation::LandscapeLeft ||
         orientation == plat::StatusBarOrientation::LandscapeRight;
}

// Tags are removed first because they would otherwise be measured as visible text. loadUI and
// setMessageText both size the message label from this value.
double AnswerAlertView::measureMessage(const std::string& message) {
  const std::string shown = appfw::RichTextLabel::stripTags(message);
  return std::min(plat::TextMetrics::boundingSize(shown, plat::Font::systemFont(16), kMessageWidth).height,
                  1000.0);
}

// Expects an overlay without a card: views are added and buttons_ is appended to, with nothing
// from an earlier call removed. A plain card built by calling this directly keeps isOnlyBtnCancel_
// as it was, false by default, so a touch beside the card hides it.
void AnswerAlertView::loadUI(const std::optional<std::string>& title,
                             const std::optional<std::string>& titleImgName,
                             const std::optional<std::string>& message, const std::string& cancelButtonTitle,
                             const std::vector<std::string>& otherButtonTitles, long long style) {
  style_ = style;
  otherBthTitles_ = otherButtonTitles;
  // Can change the size while bgView_ is still null, which is why boundsSizeDidChange checks for
  // it.
  setFrame(overlayFrame());
  setBackgroundColor(plat::Color(0, 0, 0, 0.7));
  setAutoresizingMask(plat::kFlexibleSize);

  const plat::Image background = imageFrombundle("alter_bg.png");
  minimumHeight_ = background.isEmpty() ? 250 : background.height();
  const int others = static_cast<int>(otherBthTitles_.size());
  const int stacked = std::min(others, kMaxOtherButtons);
  const double titleArea = title ? kTitleHeight : 0;
  // A single further button shares the row of the cancel button, so extra height is needed only
  // from two on: two need 56 + 49 * 2 = 154.
  const double buttonArea = others >= 2 ? kButtonRow + kButtonStep * stacked : kButtonRow;
  const double textHeight = measureMessage(message.value_or(""));
  double messageArea = textHeight + 30;
  const double progressArea = style_ == kStyleProgress ? 50 : 0;
  double cardHeight = progressArea + titleArea + buttonArea + messageArea + 20;
  // The message area takes up the slack, so the title and the buttons keep their sizes. With a
  // title, no further buttons, a text 20 high and a minimum of 250, the parts sum to 60 + 56 + 50
  // + 20 = 186; the message area grows from 50 to 114 and the card to 250.
  if (minimumHeight_ > cardHeight) {
    messageArea = minimumHeight_ - titleArea - buttonArea - progressArea - 20;
    cardHeight = minimumHeight_;
  }

  const plat::Size overlay = bounds().size;
  bgView_ = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {kCardWidth, cardHeight}});
  bgView_->setCenter({overlay.width / 2, overlay.height / 2});
  bgView_->setImage(centreStretched("alter_bg.png"));
  bgView_->setUserInteractionEnabled(true);
  addSubview(bgView_);

  // Insets of 6 at the sides and 10 at top and bottom leave the card's border image visible; they
  // are the 290 - 278 in width and the 20 counted in cardHeight.
  contentView_ = std::make_shared<plat::View>(plat::Rect{{6, 10}, {kContentWidth, cardHeight - 20}});
  contentView_->setBackgroundColor(plat::Color::whiteColor());
  bgView_->addSubview(contentView_);

  // Without a title the whole row is left out, including the icon and the close button, so
  // closeBtnPress is then not reachable by touch.
  if (title) {
    titleView_ = std::make_shared<plat::View>(plat::Rect{{0, 0}, {kContentWidth, kTitleHeight}});
    double labelX = 21;
    if (titleImgName) {
      const plat::Image icon = imageFrombundle(*titleImgName);
      iconView_ = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {icon.width(), icon.height()}});
      iconView_->setImage(icon);
      // Puts the left edge of the icon at 16, so the title, starting at icon width + 21, follows
      // after a gap of 5.
      iconView_->setCenter({icon.width() / 2 + 16, 30});
      titleView_->addSubview(iconView_);
      labelX = icon.width() + 21;
    }
    titleLab_ = std::make_shared<plat::Label>(
        plat::Rect{{labelX, 0}, {kContentWidth - labelX - 12, kTitleHeight}}, *title);
    titleLab_->setTextColor(plat::Color::white(51 / 255.0));
    titleLab_->setFont(plat::Font::systemFont(22));
    titleLab_->setBackgroundColor(plat::Color::clearColor());
    titleView_->addSubview(titleLab_);
    if (const plat::Image close = imageFrombundle("pratice_alter_close"); !close.isEmpty()) {
      closeButton_ = std::make_shared<plat::Button>(plat::Rect{{266 - close.width(), 0}, {60, 60}});
      closeButton_->setImage(close, plat::kStateNormal);
      // Captures a raw pointer: a shared one would let the overlay own itself through its own
      // button and never be freed.
      closeButton_->addTarget([this](plat::Control&) { closeBtnPress(); }, plat::kTouchUpInside);
      titleView_->addSubview(closeButton_);
    }
    titleView_->addSubview(separator(58, 0xC1));
    titleView_->addSubview(separator(59, 0xFD));
    contentView_->addSubview(titleView_);
  }

  // Half the spare height goes above the text. In the example of a 114 high area and a 20 high
  // text below a title, the label starts at 60 + 47 = 107.
  infoLab_ = std::make_shared<appfw::RichTextLabel>(
      plat::Rect{{16, titleArea + (messageArea - textHeight) / 2}, {kMessageWidth, messageArea}});
  infoLab_->setAlignment(2);
  infoLab_->setMarkup(message.value_or(""));
  contentView_->addSubview(infoLab_);

  if (style_ == kStyleProgress) {
    isOnlyBtnCancel_ = true;
    // The section starts right below the message area and fits the 50 reserved for it: the bar
    // takes 0 to 10, the two texts 18 to 34.
    const double top = titleArea + messageArea;
    progressSlider_ = std::make_shared<plat::Slider>(plat::Rect{{16, top}, {kMessageWidth, 10}});
    progressSlider_->setValue(0);
    progressSlider_->setContinuous(false);
    progressSlider_->setAutoresizingMask(plat::kFlexibleWidth);
    progressSlider_->setMinimumTrackImage(imageFrombundle("theme_progress.png").stretchableImage(2, 0));
    progressSlider_->setMaximumTrackImage(imageFrombundle("train_progress_gray.png").stretchableImage(2, 0));
    // A transparent thumb and disabled interaction turn the slider into a plain progress bar that
    // the user cannot drag.
    const plat::Image clear = JWImgServer::shareInstance()->createImageWithColor(plat::Color::clearColor());
    progressSlider_->setThumbImage(clear, plat::kStateNormal);
    progressSlider_->setThumbImage(clear, plat::kStateHighlighted);
    progressSlider_->setUserInteractionEnabled(false);
    progressSlider_->setBackgroundColor(plat::Color::clearColor());
    contentView_->addSubview(progressSlider_);

    const auto smallLabel = [&](double x, plat::TextAlignment alignment, std::string text) {
      auto label = std::make_shared<plat::Label>(plat::Rect{{x, top + 18}, {123, 16}}, std::move(text));
      label->setFont(plat::Font::systemFont(12));
      label->setBackgroundColor(plat::Color::clearColor());
      label->setTextAlignment(alignment);
      contentView_->addSubview(label);
      return label;
    };
    statusLabel_ = smallLabel(16, plat::TextAlignment::Left, localStringByKey("ls_loading"));
    sizeLabel_ = smallLabel(139, plat::TextAlignment::Right, "0.00K/0K");
  }

  // Content height less a bottom margin of 16 and the button height; a card of 250 gives 230 - 16
  // - 44 = 170.
  const double rowY = (cardHeight - 20) - 16 - kButtonHeight;
  // Two buttons of 115 with 16 between them fill the 246 of the message width. Otherwise cancel
  // takes the bottom row and the further buttons stack upwards from it, index 1 directly above
  // cancel and the highest index on top.
  if (others == 1) {
    createBotton({{16, rowY}, {115, kButtonHeight}}, cancelButtonTitle, 0);
    createBotton({{147, rowY}, {115, kButtonHeight}}, otherBthTitles_[0], 1);
  } else {
    createBotton({{16, rowY}, {kMessageWidth, kButtonHeight}}, cancelButtonTitle, 0);
    for (int i = 1; i <= stacked; ++i)
      createBotton({{16, rowY - kButtonStep * i}, {kMessageWidth, kButtonHeight}}, otherBthTitles_[i - 1], i);
  }

  // Drags end here: the card cannot be moved and the screen below does not scroll.
  addGestureRecognizer(std::make_shared<plat::PanGestureRecognizer>([](plat::GestureRecognizer&) {}));
}

// Needs contentView_ to exist already. The tag is what btnPress later reports, so it has to match
// the position of the title: 0 for cancel, i for otherBthTitles_[i - 1].
std::shared_ptr<plat::Button> AnswerAlertView::createBotton(plat::Rect frame, const std::string& title,
                                                            long long index) {
  auto button = std::make_shared<plat::Button>(frame);
  button->setBackgroundImage(centreStretched("btn_orange"), plat::kStateNormal);
  button->setBackgroundImage(centreStretched("btn_orange_hover.png"), plat::kStateHighlighted);
  button->setTitle(title, plat::kStateNormal);
  button->setTitle(title, plat::kStateHighlighted);
  button->setTitleColor(plat::Color::whiteColor(), plat::kStateNormal);
  button->setTitleColor(plat::Color::whiteColor(), plat::kStateHighlighted);
  button->titleLabel()->setFont(plat::Font::systemFont(16));
  button->setTag(static_cast<long>(index));
  button->addTarget([this](plat::Control& sender) { btnPress(static_cast<plat::Button&>(sender)); },
                    plat::kTouchUpInside);
  contentView_->addSubview(button);
  buttons_.push_back(button);
  return button;
}

// Changes only the label; the card and the buttons stay where loadUI put them for the first
// message.
void AnswerAlertView::setMessageText(const std::string& text) {
  if (!infoLab_) return;
  infoLab_->setMarkup(text);
  plat::Rect frame = infoLab_->frame();
  frame.size.height = measureMessage(text) + 30;
  infoLab_->setFrame(frame);
}

void AnswerAlertView::setMessageAlignment(int alignment) {
  if (infoLab_) infoLab_->setAlignment(alignment);
}

void AnswerAlertView::setHidden(bool hidden, bool animated) {
  const double alpha = hidden ? 0 : 1;
  if (!animated) {
    setAlpha(alpha);
    // The call is qualified because the one-argument overload of this class leads back here and
    // would recurse without end.
    plat::View::setHidden(hidden);
    return;
  }
  // The overlay may be released before the fade ends, as after dismiss, so the completion holds it
  // weakly. The hidden flag waits for the end, since setting it at once would cut a fade-out
  // short.
  std::weak_ptr<plat::View> weakSelf = std::static_pointer_cast<plat::View>(shared_from_this());
  plat::View::animate(
      0.3, [this, alpha] { setAlpha(alpha); },
      [weakSelf, hidden](bool) {
        if (auto self = weakSelf.lock()) self->plat::View::setHidden(hidden);
      });
}

void AnswerAlertView::setHidden(bool hidden) {
  setHidden(hidden, false);
}

// Clearing the delegate first means that a further press on this overlay reports to nobody.
void AnswerAlertView::dismiss() {
  delegate_.reset();
  removeFromSuperview();
}

void AnswerAlertView::btnPress(plat::Button& button) {
  // The superview may hold the last reference: keep the overlay alive for this call.
  const auto keep = shared_from_this();
  const long long index = button.tag();
  // Only cancel starts a fade. The delegate is told while the overlay is still in its superview,
  // and it must come before dismiss, which drops the delegate.
  if (index == 0) setHidden(true, true);
  if (const auto target = delegate_.lock()) target->answerAlertView(*this, index);
  dismiss();
}

// Uses its own delegate callback, so a delegate can tell closing from pressing the cancel button
// with index 0.
void AnswerAlertView::closeBtnPress() {
  const auto keep = shared_from_this();
  setHidden(true, true);
  if (const auto target = delegate_.lock()) target->answerAlertViewCloseBtnPress(*this);
  dismiss();
}

void AnswerAlertView::touchesBegan(const plat::TouchSet& touches, const plat::Event& event) {
  if (isOnlyBtnCancel_) return;
  if (bgView_ && !touches.empty() && touches.front()) {
    // Both the touch and the card's frame are in the overlay's coordinates, because bgView_ is its
    // direct subview. Edges count as inside: in an overlay of 320 by 480 a card of 290 by 250
    // covers x 15 to 305 and y 115 to 365, so a touch at (10, 200) is outside.
    const plat::Point at = touches.front()->locationInView(this);
    const plat::Rect card = bgView_->frame();
    const bool inside = at.x >= card.x() && at.x <= card.x() + card.size.width && at.y >= card.y() &&
                        at.y <= card.y() + card.size.height;
    if (!inside) {
      // The delegate is neither told nor cleared, and the overlay stays in its superview, so it
      // can be shown again.
      setHidden(true, true);
      return;
    }
  }
  plat::View::touchesBegan(touches, event);
}

void AnswerAlertView::boundsSizeDidChange(plat::Size oldSize) {
  plat::View::boundsSizeDidChange(oldSize);
  // Only the position is adjusted; the card keeps the size that loadUI calculated.
  if (bgView_) bgView_->setCenter({bounds().size.width / 2, bounds().size.height / 2});
}
