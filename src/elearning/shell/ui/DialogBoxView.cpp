/*
 * Shows a modal dialog: a dimmed view as large as the screen with a centred panel holding an
 * optional title, a marked-up message, an optional progress band and the buttons. The constructor
 * lays everything out once through loadUI, and the setters later change the contents of those
 * views. A button press reaches btnPress, which passes the button's index to the delegate and
 * takes the dialog off its superview. A touch beside the panel merely hides the dialog, and in the
 * progress style it does nothing.
 */
#include "elearning/shell/ui/DialogBoxView.h"

#include <fmt/format.h>
#include <algorithm>

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/JWImgServer.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"

namespace {

// The rows are 40 high: kRowHeight reserves 56 for the bottom one, and kStackStep leaves a gap of
// 5 between stacked ones.
constexpr double kRowHeight = 56;
constexpr double kStackStep = 45;
constexpr int kMaxOtherButtons = 3;

// Puts the stretch point at the image's middle, so corners and borders keep their shape at any
// size. Halves are cut to whole numbers: a width of 25 gives a cap of 12.
plat::Image centreStretched(const std::string& name) {
  const plat::Image image = imageFrombundle(name);
  return image.stretchableImage(static_cast<int>(image.width() / 2), static_cast<int>(image.height() / 2));
}

std::shared_ptr<plat::View> line(double y, int grey) {
  auto view = std::make_shared<plat::View>(plat::Rect{{0, y}, {260, 1}});
  view->setBackgroundColor(plat::Color::white(grey / 255.0));
  return view;
}

}  // namespace

// The delegate is held weakly, so the caller has to keep it alive. loadUI runs inside the
// constructor, where shared_from_this can't be used yet.
DialogBoxView::DialogBoxView(const std::optional<std::string>& title,
                             const std::optional<std::string>& titleImgName,
                             const std::optional<std::string>& message,
                             const std::shared_ptr<DialogBoxViewDelegate>& delegate,
                             const std::string& cancelButtonTitle,
                             const std::vector<std::string>& otherButtonTitles, long long style)
    : plat::View(plat::Screen::main().bounds()), style_(style), otherTitles_(otherButtonTitles) {
  loadUI(title, titleImgName, message, cancelButtonTitle);
  delegate_ = delegate;
}

// Tags are stripped first so that markup doesn't add to the measured height. The cap of 1000
// bounds the panel for very long messages.
double DialogBoxView::measureMessage(const std::string& message) {
  const std::string shown = appfw::RichTextLabel::stripTags(message);
  const double height =
      plat::TextMetrics::boundingSize(shown, plat::Font::systemFont(16), kMessageWidth).height;
  return std::min(height, 1000.0);
}

void DialogBoxView::loadUI(const std::optional<std::string>& title,
                           const std::optional<std::string>& titleImgName,
                           const std::optional<std::string>& message, const std::string& cancelButtonTitle) {
  setBackgroundColor(plat::Color(0, 0, 0, 0.7));
  const double minimumHeight = imageFrombundle("alter_bg.png").height();
  const int k = static_cast<int>(otherTitles_.size());
  const int shown = std::min(k, kMaxOtherButtons);
  // With one other button it shares the cancel button's row, so 56 is enough. From two on they
  // stack: two need 56 + 2 * 45 = 146, and three or more need 191, as at most three are shown.
  const double o = k < 2 ? kRowHeight : kRowHeight + kStackStep * shown;
  const double t = measureMessage(message.value_or(""));
  double a = t + 30;
  const double h = title ? 50 : 0;
  const double p = style_ == kStyleProgress ? 50 : 0;
  double dialogHeight = h + p + o + a + 20;
  // The panel is never lower than its background image, and the spare height goes to the message
  // area. With a title, one other button and a text 40 high, a is 70 and the panel 50 + 56 + 70 +
  // 20 = 196; an image 220 high would raise a to 94.
  if (minimumHeight > dialogHeight) {
    dialogHeight = minimumHeight;
    a = minimumHeight - h - o - p - 20;
  }

  const plat::Size screen = bounds().size;
  bgView_ = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {kWidth, dialogHeight}});
  bgView_->setCenter({screen.width / 2, screen.height / 2});
  bgView_->setImage(centreStretched("alter_bg.png"));
  bgView_->setUserInteractionEnabled(true);
  addSubview(bgView_);

  contentView_ = std::make_shared<plat::View>(plat::Rect{{6, 10}, {260, dialogHeight - 20}});
  bgView_->addSubview(contentView_);

  if (title) {
    titleView_ = std::make_shared<plat::View>(plat::Rect{{0, 0}, {260, 50}});
    double labelX = 21;
    if (titleImgName) {
      const plat::Image icon = imageFrombundle(*titleImgName);
      iconView_ = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {icon.width(), icon.height()}});
      iconView_->setImage(icon);
      // The icon starts at x 16, centred in the 50-high title, and the label follows 5 after it.
      // An icon 24 wide spans 16 to 40, so the label starts at 45 and is 260 - 12 - 45 = 203 wide.
      iconView_->setCenter({icon.width() / 2 + 16, 25});
      titleView_->addSubview(iconView_);
      labelX = icon.width() + 21;
    }
    titleLab_ = std::make_shared<plat::Label>(plat::Rect{{labelX, 0}, {260 - 12 - labelX, 50}}, *title);
    titleLab_->setTextColor(plat::Color::white(51 / 255.0));
    titleLab_->setFont(plat::Font::systemFont(22));
    titleLab_->setBackgroundColor(plat::Color::clearColor());
    titleView_->addSubview(titleLab_);
    // A darker line directly above a nearly white one gives the title an engraved lower edge.
    titleView_->addSubview(line(48, 193));
    titleView_->addSubview(line(49, 253));
    contentView_->addSubview(titleView_);
  }

  infoLab_ = std::make_shared<appfw::RichTextLabel>(plat::Rect{{16, h + (a - t) / 2}, {kMessageWidth, a}});
  infoLab_->setAlignment(2);
  infoLab_->setMarkup(message.value_or(""));
  contentView_->addSubview(infoLab_);

  if (style_ == kStyleProgress) {
    onlyButtonsClose_ = true;
    progressSlider_ = std::make_shared<plat::Slider>(plat::Rect{{16, h + a}, {kMessageWidth, 10}});
    progressSlider_->setValue(0);
    progressSlider_->setContinuous(false);
    progressSlider_->setMinimumTrackImage(imageFrombundle("theme_progress.png").stretchableImage(2, 0));
    progressSlider_->setMaximumTrackImage(imageFrombundle("train_progress_gray.png").stretchableImage(2, 0));
    // A clear thumb and disabled touches turn the slider into a plain progress bar.
    const plat::Image clear = JWImgServer::shareInstance()->createImageWithColor(plat::Color::clearColor());
    progressSlider_->setThumbImage(clear, plat::kStateNormal);
    progressSlider_->setThumbImage(clear, plat::kStateHighlighted);
    progressSlider_->setUserInteractionEnabled(false);
    contentView_->addSubview(progressSlider_);

    auto smallLabel = [&](double x, plat::TextAlignment alignment, std::string text) {
      auto label = std::make_shared<plat::Label>(plat::Rect{{x, h + a + 18}, {114, 16}}, std::move(text));
      label->setFont(plat::Font::systemFont(12));
      label->setBackgroundColor(plat::Color::clearColor());
      label->setTextAlignment(alignment);
      contentView_->addSubview(label);
      return label;
    };
    statusLabel_ = smallLabel(16, plat::TextAlignment::Left, localStringByKey("ls_download_waiting"));
    sizeLabel_ = smallLabel(130, plat::TextAlignment::Right, fmt::format("{:0.2f}K/{:0.0f}K", 0.0, 0.0));
  }

  const double rowY = contentView_->bounds().size.height - kRowHeight;
  if (k == 1) {
    createBotton({{16, rowY}, {106, 40}}, cancelButtonTitle, 0);
    createBotton({{138, rowY}, {106, 40}}, otherTitles_[0], 1);
  } else {
    // Cancel stays at the bottom and the others stack upwards, the first title nearest to it. The
    // topmost begins where the message and progress areas end, because o reserved the same steps.
    createBotton({{16, rowY}, {kMessageWidth, 40}}, cancelButtonTitle, 0);
    for (int i = 1; i <= shown; ++i) {
      createBotton({{16, rowY - kStackStep * i}, {kMessageWidth, 40}}, otherTitles_[i - 1], i);
    }
  }

  // Drags stop here, so the screen below never scrolls under the dialog.
  addGestureRecognizer(std::make_shared<plat::PanGestureRecognizer>([](plat::GestureRecognizer&) {}));
}

// The index picks the artwork (0 is cancel) and becomes the tag that btnPress reports.
// contentView_ must exist by now. The handler holds a bare this because the dialog owns its
// buttons; a shared pointer would make a cycle that keeps both alive.
std::shared_ptr<plat::Button> DialogBoxView::createBotton(plat::Rect frame, const std::string& title,
                                                          long long index) {
  auto button = std::make_shared<plat::Button>(frame);
  const bool cancel = index == 0;
  button->setBackgroundImage(centreStretched(cancel ? "alter_btn1.png" : "alter_btn2.png"),
                             plat::kStateNormal);
  button->setBackgroundImage(centreStretched(cancel ? "alter_btn1_hover.png" : "alter_btn2_hover.png"),
                             plat::kStateHighlighted);
  button->setTitle(title, plat::kStateNormal);
  button->setTitleColor(cancel ? plat::Color::whiteColor() : plat::Color::white(44 / 255.0),
                        plat::kStateNormal);
  button->setTitleColor(plat::Color::whiteColor(), plat::kStateHighlighted);
  button->titleLabel()->setFont(plat::Font::systemFont(16));
  button->setTag(static_cast<long>(index));
  button->addTarget([this](plat::Control& sender) { btnPress(static_cast<plat::Button&>(sender)); },
                    plat::kTouchUpInside);
  contentView_->addSubview(button);
  buttons_.push_back(button);
  return button;
}

// Resizes the label alone: the panel and buttons keep the places worked out for the first message.
void DialogBoxView::setMessageText(const std::string& text) {
  infoLab_->setMarkup(text);
  auto frame = infoLab_->frame();
  frame.size.height = measureMessage(text) + 30;
  infoLab_->setFrame(frame);
}

void DialogBoxView::setMessageAlignment(int alignment) {
  infoLab_->setAlignment(alignment);
}

// The progress views exist only in the progress style, so this setter and the next two do nothing
// in other styles.
void DialogBoxView::setProgressSliderValue(double value) {
  if (progressSlider_) progressSlider_->setValue(value);
}

void DialogBoxView::setprogressText(const std::string& text) {
  if (sizeLabel_) sizeLabel_->setText(text);
}

void DialogBoxView::setProgressStatus(long long status) {
  if (!statusLabel_) return;
  static const char* const kKeys[] = {"ls_download_waiting", "ls_downloading", "lk_Download_Pause",
                                      "ls_finished", "ls_download_dialog_failed"};
  // The status is used directly as an index, so the keys must stay in the order of the status
  // constants. A value outside their range shows the waiting text.
  statusLabel_->setText(
      localStringByKey(status >= kStatusWaiting && status <= kStatusFailed ? kKeys[status] : kKeys[0]));
}

void DialogBoxView::setHidden(bool hidden, bool animated) {
  const double alpha = hidden ? 0 : 1;
  if (!animated) {
    setAlpha(alpha);
    // The qualified call is needed: a plain setHidden(hidden) would reach the override below,
    // which calls back into this method without end.
    plat::View::setHidden(hidden);
    return;
  }
  std::weak_ptr<plat::View> weakSelf = std::static_pointer_cast<plat::View>(shared_from_this());
  plat::View::animate(
      0.3, [this, alpha] { setAlpha(alpha); },
      [weakSelf, hidden](bool) {
        // The hidden flag waits for the end of the fade, since a view hidden at once would show
        // none. The weak pointer covers a dialog released in the meantime.
        if (auto self = weakSelf.lock()) self->plat::View::setHidden(hidden);
      });
}

void DialogBoxView::setHidden(bool hidden) {
  setHidden(hidden, false);
}

void DialogBoxView::btnPress(plat::Button& button) {
  // The dialog may go with its superview's last reference below: keep it for this call.
  auto keep = shared_from_this();
  const long long index = button.tag();
  if (index == 0) setHidden(true, true);
  if (auto target = delegate_.lock()) target->dialogBoxView(*this, index);
  removeFromSuperview();
  // With the delegate dropped, a later press reports to no one.
  delegate_.reset();
}

void DialogBoxView::touchesBegan(const plat::TouchSet& touches, const plat::Event& event) {
  if (style_ == kStyleProgress) return;
  if (!touches.empty() && touches.front()) {
    const plat::Point at = touches.front()->locationInView(this);
    const plat::Rect frame = bgView_->frame();
    // Both points are in the dialog's own coordinates, and the panel's edges count as inside. A
    // touch outside hides the dialog without telling the delegate or leaving the superview.
    const bool inside = at.x >= frame.x() && at.x <= frame.x() + frame.size.width && at.y >= frame.y() &&
                        at.y <= frame.y() + frame.size.height;
    if (!inside) {
      setHidden(true, true);
      return;
    }
  }
  plat::View::touchesBegan(touches, event);
}

void DialogBoxView::boundsSizeDidChange(plat::Size oldSize) {
  plat::View::boundsSizeDidChange(oldSize);
  // Recentres the panel when the bounds change, for example on rotation; its size stays as laid
  // out.
  if (bgView_) bgView_->setCenter({bounds().size.width / 2, bounds().size.height / 2});
}
