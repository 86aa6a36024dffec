/*
 * Lays out a row or column of tab buttons from the stored look and keeps one of them selected.
 * showJWSegment adds the views from back to front, so the titles lie above the slider, the slider
 * above its track and the track above the background. Taps and setBtnSelect both end in btnPress,
 * which updates the selection, moves the slider and then tells the delegate. Look and items must
 * be set before showJWSegment, as later changes to them do not reach the views already built.
 */
#include "elearning/shell/ui/JWSegmentView.h"

#include <cmath>

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/JWImgServer.h"
#include "platform/ui/Font.h"

JWSegmentView::JWSegmentView(plat::Rect frame, Config config)
    : plat::View(frame), config_(std::move(config)) {}

JWSegmentView::JWSegmentView(plat::Rect frame) : plat::View(frame) {}

void JWSegmentView::showJWSegment() {
  if (!items_) return;
  const auto& c = config_;
  const double n = static_cast<double>(items_->size());
  const double space = static_cast<double>(c.m_btnSpace);
  const plat::Size bar = bounds().size;
  const double buttonLength = horizontal() ? c.m_btnSize.width : c.m_btnSize.height;

  if (!c.m_bgName.empty() || c.m_bgColor) {
    // One space before, between and after the buttons, cut to whole points: 3 buttons of 80 with a
    // space of 10 give 20 + 240 + 20 = 280.
    const double length = std::trunc(2 * space + n * buttonLength + space * (n - 1));
    const plat::Size size = horizontal() ? plat::Size{length, bar.height} : plat::Size{bar.width, length};
    auto background = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, size});
    if (c.m_bgColor) background->setBackgroundColor(*c.m_bgColor);
    if (!c.m_bgName.empty()) {
      const plat::Image image = imageFrombundle(c.m_bgName);
      // The caps of 20 lie along the bar's direction, so its two ends keep their shape while the
      // middle stretches.
      background->setImage(horizontal() ? image.stretchableImage(20, 0) : image.stretchableImage(0, 20));
    }
    addSubview(background);
  }

  if (!c.m_btnSlideBgName.empty()) {
    const plat::Image image = imageFrombundle(c.m_btnSlideBgName);
    auto track =
        std::make_shared<plat::ImageView>(plat::Rect{c.m_btnBgPoint, {image.width(), image.height()}});
    track->setImage(image.stretchableImage(static_cast<int>(image.width() / 2), 0));
    addSubview(track);
  }

  plat::Image sliderImage;
  if (!c.m_btnSlideName.empty()) {
    sliderImage = imageFrombundle(c.m_btnSlideName);
  } else {
    // Without a picture a single pixel of the colour is stretched over the slider's size.
    sliderImage = JWImgServer::shareInstance()->createImageWithColor(
        c.m_btnSlideColor.value_or(plat::Color::rgb255(173, 0, 0)));
  }
  slider_ = std::make_shared<plat::ImageView>(
      plat::Rect{{c.m_btnBgPoint.x, c.m_btnBgPoint.y - 2}, c.m_btnSlideSize});
  slider_->setImage(sliderImage.stretchableImage(static_cast<int>(sliderImage.width() / 2), 0));
  addSubview(slider_);

  // Only the button widths enter here: in a horizontal bar 320 wide, 3 buttons of 80 start at 40,
  // and spaces or separators extend the row to the right from there.
  double x = (bar.width - n * c.m_btnSize.width) / 2;
  double y = (bar.height - c.m_btnSize.height) / 2;
  const double rowY = y;
  for (const CBank& item : *items_) {
    auto button = std::make_shared<plat::Button>(plat::Rect{{x, y}, c.m_btnSize});
    button->addTarget([this](plat::Control& sender) { btnPress(static_cast<plat::Button&>(sender)); },
                      plat::kTouchUpInside);
    button->setTitle(item.title, plat::kStateNormal);
    button->setTitle(item.title, plat::kStateSelected);
    button->setTitleColor(c.m_btnTitleColor, plat::kStateNormal);
    button->setTitleColor(c.m_btnTitleColor.withAlpha(0.5), plat::kStateHighlighted);
    button->setTitleColor(plat::Color::blackColor(), plat::kStateSelected);
    // Pressing the selected tab is a state of its own, so it gets its own colour.
    button->setTitleColor(plat::Color::lightGrayColor(), plat::kStateSelected | plat::kStateHighlighted);
    button->titleLabel()->setFont(plat::Font::systemFont(16));
    button->titleLabel()->setLineBreakMode(plat::LineBreakMode::WordWrap);
    // The offset keeps an id of 0 apart from the 0 that selectBtnTag_ uses for "nothing selected".
    // Ids should differ, since a lookup by tag stops at the first match.
    button->setTag(static_cast<long>(item.bankId + kTagOffset));
    button->setBackgroundColor(plat::Color::clearColor());
    addSubview(button);
    buttons_.push_back(button);

    if (horizontal()) {
      x += c.m_btnSize.width + space;
    } else {
      y += c.m_btnSize.height + space;
    }
    // Drawn after each button, the last one included. In a horizontal bar a button from 40 to 120
    // with a space of 10 puts the line at 130 and the next button at 131.
    if (c.m_btnSepline) {
      auto line = std::make_shared<plat::View>(horizontal() ? plat::Rect{{x, 1}, {1, bar.height}}
                                                            : plat::Rect{{x + 1, y}, {bar.width - 8, 1}});
      line->setBackgroundColor(*c.m_btnSepline);
      addSubview(line);
      if (horizontal()) {
        x += 1;
      } else {
        y -= 4;
      }
    }
    if (!c.m_btnSeplineName.empty()) {
      const plat::Image image = imageFrombundle(c.m_btnSeplineName);
      plat::Point at{x + 1, y};
      if (horizontal()) {
        // In a 44 point button a picture 20 high is placed at 12. One as high as the button or
        // higher would give 0 or less and starts at the buttons' own top instead.
        const double centred = (c.m_btnSize.height - image.height()) / 2;
        at = {x, centred > 0 ? centred : rowY};
      }
      auto separator = std::make_shared<plat::ImageView>(plat::Rect{at, {image.width(), image.height()}});
      separator->setImage(image);
      addSubview(separator);
      if (horizontal()) {
        x += image.width();
      } else {
        y += image.height() - 5;
      }
    }
  }
}

std::shared_ptr<plat::Button> JWSegmentView::buttonWithTag(long long tag) const {
  for (const auto& button : buttons_) {
    if (button->tag() == tag) return button;
  }
  return nullptr;
}

// Goes through the tap's own path, so the delegate is told of a selection made in code too.
bool JWSegmentView::setBtnSelect(long long bankId) {
  auto button = buttonWithTag(bankId + kTagOffset);
  if (!button) return false;
  btnPress(*button);
  return true;
}

void JWSegmentView::btnPress(plat::Button& button) {
  if (button.tag() == selectBtnTag_) {
    button.setSelected(true);
    slideTabBg(button);
  } else {
    slideTabBg(button);
    // A tag of 0 means no tab was selected yet, so there is nothing to deselect.
    if (selectBtnTag_ != 0) {
      if (auto previous = buttonWithTag(selectBtnTag_)) previous->setSelected(false);
    }
    button.setSelected(true);
    selectBtnTag_ = button.tag();
  }
  // Comes after the selection is updated, so a delegate that reads selectBtnTag sees the new tab.
  // A repeated tap is reported as well, so a delegate that answers every call with setBtnSelect
  // would never come to an end.
  if (auto delegate = delegate_.lock()) delegate->jwSegmentSelectBtn(button.tag() - kTagOffset);
}

void JWSegmentView::slideTabBg(const plat::Button& button) {
  // There is no slider until showJWSegment has run.
  if (!slider_) return;
  const auto target = button.frame().origin;
  const auto point = config_.m_btnBgPoint;
  // m_btnBgPoint is an offset from the button along the bar and a fixed position across it. With
  // (5, 40), a horizontal button at x 120 puts the slider at (125, 38).
  const plat::Point origin =
      horizontal() ? plat::Point{target.x + point.x, point.y - 2} : plat::Point{point.x, target.y + point.y};
  // The animation holds the slider itself rather than the bar, so it does not depend on the bar
  // still being there.
  auto slider = slider_;
  plat::View::animate(0.2, [slider, origin] { slider->setOrigin(origin); });
}

// Reaches only buttons already built, so it belongs after showJWSegment; the colour in the config
// stays as it was.
void JWSegmentView::setBtnTitleColor(const plat::Color& color, unsigned state) {
  for (const auto& button : buttons_)
    button->setTitleColor(color, state);
}
