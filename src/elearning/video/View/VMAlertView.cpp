/*
 * Shows a modal message box whose height is computed from its text, its buttons and an optional
 * progress area. initWithTitle only stores the content; show measures the message, creates the
 * views and stacks title, message, progress and buttons from the heights it has just worked out.
 * Setters that act on a label or the slider therefore have an effect only after show, and the
 * progress ones only for style 1. Presses come through pressed and outside touches through
 * touchesBegan, and both report to a weakly held delegate.
 */
#include "elearning/video/View/VMAlertView.h"

#include <algorithm>

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/JWImgServer.h"
#include "elearning/video/View/VMDialogSupport.h"
#include "elearning/video/View/VMRichText.h"
#include "platform/app/Application.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Touch.h"

namespace {

const plat::Color kOrange = plat::Color::rgb255(0xF6, 0x71, 0x0F);
const plat::Color kMessageColor = plat::Color::rgb255(0x98, 0x98, 0x98);
// Used both to measure the message and to size its label; if the two differed, lines would wrap
// differently from what was measured.
constexpr double kMessageWidth = 208;  // the message label's

std::shared_ptr<plat::View> hairline(plat::Rect frame) {
  auto line = std::make_shared<plat::View>(frame);
  line->setBackgroundColor(plat::Color::rgb255(255, 255, 255, 0.14));
  return line;
}

}  // namespace

VMAlertView::VMAlertView(plat::Rect frame) : plat::View(frame) {}

std::shared_ptr<VMAlertView> VMAlertView::initWithTitle(std::string title, std::string titleImgName,
                                                        std::string message,
                                                        const std::shared_ptr<VMAlertViewDelegate>& delegate,
                                                        std::string cancelButtonTitle,
                                                        std::vector<std::string> otherBthTitles,
                                                        long long style) {
  auto alert = std::make_shared<VMAlertView>();
  alert->title_ = std::move(title);
  alert->titleImgName_ = std::move(titleImgName);
  alert->message_ = std::move(message);
  // Held weakly, so the caller must keep the delegate alive; once it is gone, presses still close
  // the dialog but nobody is told.
  alert->delegate_ = delegate;
  alert->cancelButtonTitle_ = std::move(cancelButtonTitle);
  alert->otherBthTitles_ = std::move(otherBthTitles);
  alert->style_ = style;
  // The background picture's own height is the smallest box, so show stretches it vertically but
  // does not squash it.
  alert->minHeight_ = imageFrombundle("video_answer_bg.png").height();
  return alert;
}

// Meant to be called once per dialog, with the frame size already set: each call creates and adds
// a new set of views.
void VMAlertView::show() {
  setBackgroundColor(plat::Color::rgb255(0, 0, 0, 0.3));
  // Keeps the size but moves the shade to its parent's top left corner.
  setFrame({{0, 0}, frame().size});
  setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);

  // T, K, A and S are the heights of the title, the buttons, the message and the progress area; H
  // is the whole box.
  const double T = title_.empty() ? 0 : 50;
  const std::size_t others = otherBthTitles_.size();
  // No or one other button needs a single row, 56. Two others give 56 + 80 = 136, and three or
  // more give 176, because buildButtons stacks at most three.
  const double K =
      others >= 2 ? 56 + kButtonHeight * static_cast<double>(std::min<std::size_t>(others, 3)) : 56;
  const double S = style_ == 1 ? 50 : 0;
  // Measured as it is drawn (its own font sizes and line spacing, in the label's width): a
  // message measured plainer comes out taller than its room and loses its last line.
  const auto message = VMRichText::attributedText(message_, plat::Font::systemFont(16), kMessageColor, 10);
  const double t = plat::TextMetrics::boundingSize(message, plat::Font::systemFont(16), kMessageWidth).height;
  // A titled box with one other button, style 0 and a text 40 high gets A = 50 and H = 50 + 56 +
  // 50 + 0 + 20 = 176. If minHeight_ is 200, A grows to 200 - 50 - 56 - 0 - 20 = 74, so the
  // message area takes up the spare height and the parts still add up to H.
  double A = t + 10;
  double H = T + K + A + S + 20;
  if (minHeight_ > H) {
    A = minHeight_ - T - K - S - 20;
    H = minHeight_;
  }

  const auto size = frame().size;
  bgView_ = std::make_shared<plat::ImageView>(
      plat::Rect{{(size.width - kBoxWidth) / 2, (size.height - H) / 2}, {kBoxWidth, H}});
  bgView_->setImage(VMDialogSupport::stretchedAtCentre(imageFrombundle("video_answer_bg.png")));
  // The buttons sit inside this image view, so interaction is turned on for presses to reach them.
  bgView_->setUserInteractionEnabled(true);
  addSubview(bgView_);
  contentView_ = std::make_shared<plat::View>(plat::Rect{{0, 0}, {kBoxWidth, H}});
  bgView_->addSubview(contentView_);

  if (T > 0) buildTitle(T);
  infoLab_ = std::make_shared<plat::Label>(plat::Rect{{32, T + (A - t) / 2}, {kMessageWidth, A}});
  infoLab_->setNumberOfLines(0);
  infoLab_->setTextAlignment(plat::TextAlignment::Center);
  infoLab_->setAttributedText(message);
  contentView_->addSubview(infoLab_);
  if (style_ == 1) buildProgress(T + A);
  buildButtons(H);
  // Pans on the dialog stay away from the player's gestures beneath.
  addGestureRecognizer(std::make_shared<plat::PanGestureRecognizer>([](plat::GestureRecognizer&) {}));
}

void VMAlertView::buildTitle(double titleHeight) {
  titleView_ = std::make_shared<plat::View>(plat::Rect{{0, 0}, {kBoxWidth, titleHeight}});
  contentView_->addSubview(titleView_);
  // Without an icon the title starts at 21. An icon 24 wide moves it to 16 + 24 + 5 = 45, and the
  // label is then 272 - 12 - 45 = 215 wide, so it ends at 260 in either case.
  double labelX = 21;
  if (!titleImgName_.empty()) {
    const auto icon = imageFrombundle(titleImgName_);
    iconView_ = std::make_shared<plat::ImageView>(
        plat::Rect{{16, 25 - icon.height() / 2}, {icon.width(), icon.height()}});
    iconView_->setImage(icon);
    titleView_->addSubview(iconView_);
    labelX = iconView_->frame().maxX() + 5;
  }
  titleLab_ = std::make_shared<plat::Label>(plat::Rect{{labelX, 0}, {kBoxWidth - 12 - labelX, 50}}, title_);
  titleLab_->setTextColor(kOrange);
  titleLab_->setFont(plat::Font::systemFont(20));
  titleLab_->setTextAlignment(plat::TextAlignment::Center);
  titleView_->addSubview(titleLab_);
  auto line = std::make_shared<plat::View>(plat::Rect{{0, 48}, {kBoxWidth, 2}});
  line->setBackgroundColor(kOrange);
  titleView_->addSubview(line);
}

// The bar and the texts under it reach from y to y + 34, within the 50 points that show reserves
// for style 1.
void VMAlertView::buildProgress(double y) {
  // Set while show runs, so for style 1 it overrides a false given earlier through
  // setIsOnlyBtnCancel.
  isOnlyBtnCancel_ = true;
  progressSlider_ = std::make_shared<plat::Slider>(plat::Rect{{16, y}, {240, 10}});
  progressSlider_->setValue(0);
  progressSlider_->setContinuous(false);
  progressSlider_->setAutoresizingMask(plat::kFlexibleWidth);
  progressSlider_->setMinimumTrackImage(imageFrombundle("theme_progress.png").stretchableImage(2, 0));
  progressSlider_->setMaximumTrackImage(imageFrombundle("train_progress_gray.png").stretchableImage(2, 0));
  // A clear thumb and disabled interaction turn the slider into a plain progress bar that the user
  // cannot drag.
  progressSlider_->setThumbImage(
      JWImgServer::shareInstance()->createImageWithColor(plat::Color::clearColor()));
  progressSlider_->setUserInteractionEnabled(false);
  contentView_->addSubview(progressSlider_);
  statusLabel_ = std::make_shared<plat::Label>(plat::Rect{{16, y + 18}, {120, 16}},
                                               localStringByKey("ls_download_waiting"));
  statusLabel_->setFont(plat::Font::systemFont(12));
  statusLabel_->setTextAlignment(plat::TextAlignment::Left);
  contentView_->addSubview(statusLabel_);
  sizeLabel_ = std::make_shared<plat::Label>(plat::Rect{{136, y + 18}, {120, 16}}, "0.00K/0K");
  sizeLabel_->setFont(plat::Font::systemFont(12));
  sizeLabel_->setTextAlignment(plat::TextAlignment::Right);
  contentView_->addSubview(sizeLabel_);
}

std::shared_ptr<plat::Button> VMAlertView::makeButton(const std::string& title, long long index,
                                                      plat::Rect frame) {
  auto button = std::make_shared<plat::Button>(frame);
  button->setTitle(title);
  button->setTitleColor(kOrange);
  button->setTitleColor(plat::Color::whiteColor(), plat::kStateHighlighted);
  button->setBackgroundImage(
      JWImgServer::shareInstance()->createImageWithColor(plat::Color::rgb255(255, 255, 255, 0.08)),
      plat::kStateHighlighted);
  button->titleLabel()->setFont(plat::Font::systemFont(16));
  button->setTag(static_cast<long>(index));
  // The dialog owns the button and the button owns this handler, so a strong pointer here would
  // form a cycle and keep the dialog alive.
  std::weak_ptr<VMAlertView> weakMe = std::static_pointer_cast<VMAlertView>(shared_from_this());
  button->addTarget(
      [weakMe, index](plat::Control&) {
        if (const auto me = weakMe.lock()) me->pressed(index);
      },
      plat::kTouchUpInside);
  contentView_->addSubview(button);
  return button;
}

// Places rows from the bottom edge upwards. In a box 300 high with three others, cancel is at y
// 260 and the others at 220, 180 and 140, so index 1 is directly above cancel and index 3 on top.
void VMAlertView::buildButtons(double boxHeight) {
  double y = boxHeight - kButtonHeight;
  contentView_->addSubview(hairline({{0, y - 1}, {kBoxWidth, 0.5}}));
  buttons_.clear();
  // A single other button shares the bottom row, with cancel on the left.
  if (otherBthTitles_.size() == 1) {
    contentView_->addSubview(hairline({{136, y}, {0.5, kButtonHeight}}));
    buttons_.push_back(makeButton(cancelButtonTitle_, 0, {{0, y}, {135, kButtonHeight}}));
    buttons_.push_back(makeButton(otherBthTitles_[0], 1, {{135, y}, {135, kButtonHeight}}));
    return;
  }
  buttons_.push_back(makeButton(cancelButtonTitle_, 0, {{0, y}, {kBoxWidth, kButtonHeight}}));
  if (otherBthTitles_.size() < 2) return;
  // The limit of three must match the one in show, which reserves the height; more rows here would
  // run into the message.
  for (std::size_t i = 0; i < std::min<std::size_t>(otherBthTitles_.size(), 3); ++i) {
    y -= kButtonHeight;
    buttons_.push_back(
        makeButton(otherBthTitles_[i], static_cast<long long>(i + 1), {{0, y}, {kBoxWidth, kButtonHeight}}));
    contentView_->addSubview(hairline({{0, y}, {kBoxWidth, 0.5}}));
  }
}

void VMAlertView::layoutSubviews() {
  // There is no box before show. Afterwards only its position changes: a box 272 by 200 in bounds
  // of 568 by 320 goes to (148, 60).
  if (!bgView_) return;
  const auto size = bounds().size;
  const auto box = bgView_->frame().size;
  bgView_->setFrame({{(size.width - box.width) / 2, (size.height - box.height) / 2}, box});
}

// Removes the view at once whatever the flag says, and without a call to the delegate.
void VMAlertView::dismissAnimated(bool /*animated*/) {
  removeFromSuperview();
}

void VMAlertView::setAlertHidden(bool hidden) {
  // Alpha is set together with the hidden flag, so showing the dialog again also makes it opaque.
  setAlpha(hidden ? 0 : 1);
  plat::View::setHidden(hidden);
}

void VMAlertView::setHiddenWithAnimated(bool hidden, bool animated) {
  VMDialogSupport::setHiddenWithAnimated(std::static_pointer_cast<plat::View>(shared_from_this()), hidden,
                                         animated);
}

// Before show this just replaces the stored text, which show will measure. Afterwards the label is
// measured again with the same font and spacing and given 30 extra points, while the box and the
// buttons keep the sizes and places they got from show.
void VMAlertView::setMessageText(const std::string& message) {
  message_ = message;
  if (!infoLab_) return;
  const auto text = VMRichText::attributedText(message_, plat::Font::systemFont(16), kMessageColor, 10);
  infoLab_->setAttributedText(text);
  auto frame = infoLab_->frame();
  frame.size.height =
      plat::TextMetrics::boundingSize(text, plat::Font::systemFont(16), frame.size.width).height + 30;
  infoLab_->setFrame(frame);
}

// Call it after show: there is no label earlier, and show itself sets centred text.
void VMAlertView::setMessageAlignment(plat::TextAlignment alignment) {
  if (infoLab_) infoLab_->setTextAlignment(alignment);
}

void VMAlertView::setProgressStatus(long long status) {
  if (!statusLabel_) return;
  const char* key = status == 0    ? "ls_download_waiting"
                    : status == 1  ? "ls_downloading"
                    : status == 2  ? "ls_download_paused"
                    : status == 3  ? "ls_download_failed"
                    : status == -1 ? "lk_NO_Downloaded"
                                   : nullptr;
  // A status outside -1 to 3 clears the text; the null key must not reach localStringByKey.
  statusLabel_->setText(key ? localStringByKey(key) : std::string());
}

void VMAlertView::setProgressSliderValue(double value) {
  if (progressSlider_) progressSlider_->setValue(static_cast<float>(value));
}

void VMAlertView::setprogressText(const std::string& text) {
  if (sizeLabel_) sizeLabel_->setText(text);
}

bool VMAlertView::deviceOrientationIsPortrait() {
  const auto orientation = plat::Application::shared().statusBarOrientation();
  return orientation == plat::StatusBarOrientation::Portrait ||
         orientation == plat::StatusBarOrientation::PortraitUpsideDown;
}

void VMAlertView::touchesBegan(const plat::TouchSet& touches, const plat::Event& event) {
  // Returns before the base class is called, so these touches are not passed on either.
  if (isOnlyBtnCancel_) return;
  for (const auto& touch : touches) {
    // The touch is converted to this view's coordinates, the ones bgView_'s frame is given in. The
    // first touch outside the box hides the dialog and ends the loop; touches inside go on to the
    // base class.
    if (bgView_ && !bgView_->frame().contains(touch->locationInView(this))) {
      // The delegate may drop the last reference to the dialog during its callback; this one keeps
      // it alive until the method returns.
      const auto keep = shared_from_this();
      setHiddenWithAnimated(true, true);
      if (const auto delegate = delegate_.lock()) delegate->VMAlertViewDidHide(*this);
      return;
    }
  }
  plat::View::touchesBegan(touches, event);
}

void VMAlertView::pressed(long long index) {
  // Holds the dialog through the delegate call, as removeFromSuperview still needs it afterwards.
  // The delegate is told before the removal, so during the callback the dialog has not yet been
  // taken out by this method.
  const auto keep = shared_from_this();
  if (index == 0) setHiddenWithAnimated(true, true);
  if (const auto delegate = delegate_.lock()) delegate->VMAlertViewClickedButtonAtIndex(*this, index);
  removeFromSuperview();
}
