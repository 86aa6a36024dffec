#include "platform/ui/NavigationBar.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/ui/Appearance.h"
#include "platform/ui/SystemStrings.h"

namespace plat {

namespace {

// The system's back chevron, 13 x 21 points at twice the scale, in the colour: what a back
// button shows before its title when the application gives no back indicator of its own.
Image backChevron(const Color& colour) {
  constexpr int kWidth = 26, kHeight = 42;
  constexpr double kHalfStroke = 2.6;
  // The two strokes: from the upper right to the point at the left middle, and down again.
  const double tipX = 5, tipY = kHeight / 2.0, endX = 21, upY = 5, downY = kHeight - 5;
  const auto distance = [](double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
  };
  Data rgba(static_cast<std::size_t>(kWidth) * kHeight * 4, 0);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const double cx = x + 0.5, cy = y + 0.5;
      const double d =
          std::min(distance(cx, cy, endX, upY, tipX, tipY), distance(cx, cy, tipX, tipY, endX, downY));
      const double cover = std::clamp(kHalfStroke + 0.5 - d, 0.0, 1.0);
      if (cover <= 0) continue;
      std::uint8_t* px = &rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
      px[0] = static_cast<std::uint8_t>(std::lround(colour.red() * 255));
      px[1] = static_cast<std::uint8_t>(std::lround(colour.green() * 255));
      px[2] = static_cast<std::uint8_t>(std::lround(colour.blue() * 255));
      px[3] = static_cast<std::uint8_t>(std::lround(colour.alpha() * cover * 255));
    }
  return Image::fromPixels(kWidth, kHeight, std::move(rgba), 2);
}

}  // namespace

NavigationBar::NavigationBar(Rect frame)
    : View(frame),
      titleLabel_(std::make_shared<Label>()),
      backButton_(std::make_shared<Button>(Rect{}, Button::Type::System)) {
  titleLabel_->setTextAlignment(TextAlignment::Center);
  const auto& look = Appearance::navigationBar();
  background_ = Appearance::imageFor(look.backgroundImages, BarMetrics::Default);
  barTint_ = look.barTintColor;
  if (look.tintColor) setTintColor(look.tintColor);
  titleColor_ = look.titleTextAttributes.foregroundColor;
  titleFont_ = look.titleTextAttributes.font;
  backButton_->addTarget(
      [this](Control&) {
        if (back_) {
          auto back = back_;
          back();
        }
      },
      kTouchUpInside);
}

std::shared_ptr<Button> NavigationBar::backButton() const {
  return showsBack_ ? backButton_ : nullptr;
}

void NavigationBar::show(NavigationItem* top, NavigationItem* previous, std::function<void()> back) {
  top_ = top;
  previous_ = previous;
  back_ = std::move(back);
  setNeedsLayout();
  layoutIfNeeded();
}

void NavigationBar::layoutSubviews() {
  std::vector<ViewPtr> wanted;
  const Rect b = bounds();
  showsBack_ = false;
  double left = kMargin;
  double right = b.maxX() - kMargin;
  auto place = [&](const ViewPtr& v, bool fromLeft) {
    Rect f = v->frame();
    const double h = std::min(f.height() > 0 ? f.height() : kHeight, b.height());
    if (fromLeft) {
      f = {{left, b.midY() - h / 2}, {f.width(), h}};
      left += f.width() + kMargin;
    } else {
      f = {{right - f.width(), b.midY() - h / 2}, {f.width(), h}};
      right -= f.width() + kMargin;
    }
    v->setFrame(f);
    wanted.push_back(v);
  };
  if (top_) {
    const bool hasLeft = !top_->leftBarButtonItems().empty();
    if (previous_ && !top_->hidesBackButton() && (!hasLeft || top_->leftItemsSupplementBackButton())) {
      std::string title = SystemStrings::text("Back");
      if (previous_->backBarButtonItem() && !previous_->backBarButtonItem()->title().empty()) {
        title = previous_->backBarButtonItem()->title();
      } else if (!previous_->title().empty()) {
        title = previous_->title();
      }
      backButton_->setTitle(title);
      // A back indicator set by the application after the bar was made counts too; without one
      // the button shows the system's chevron.
      const auto& indicator = Appearance::navigationBar().backIndicatorImage;
      if (!indicator.isEmpty()) {
        backButton_->setImage(indicator);
        chevronTint_.reset();
      } else if (const Color tint = backButton_->tintColor(); !chevronTint_ || !(*chevronTint_ == tint)) {
        backButton_->setImage(backChevron(tint));
        chevronTint_ = tint;
      }
      backButton_->sizeToFit();
      backButton_->setSize({std::max(44.0, backButton_->frame().width()), kHeight});
      showsBack_ = true;
      place(backButton_, true);
    }
    for (const auto& item : top_->leftBarButtonItems())
      place(item->barView(), true);
    for (const auto& item : top_->rightBarButtonItems())
      place(item->barView(), false);
    if (auto tv = top_->titleView()) {
      // As on the phone: centred, but kept between the bar items, narrowed when wider than the room.
      const Rect f = tv->frame();
      const double room = std::max(0.0, right - left);
      const double width = std::min(f.width(), room);
      const double x = std::clamp(b.midX() - width / 2, left, std::max(left, right - width));
      tv->setFrame({{x, b.midY() - f.height() / 2}, {width, f.height()}});
      wanted.push_back(tv);
    } else if (!top_->title().empty()) {
      titleLabel_->setFont(titleFont_.value_or(Font::boldSystemFont(17)));
      titleLabel_->setTextColor(titleColor_.value_or(Color::blackColor()));
      titleLabel_->setText(top_->title());
      Size s = titleLabel_->sizeThatFits({});
      s.width = std::min(s.width, std::max(0.0, b.width() - 2 * std::max(left, b.maxX() - right)));
      titleLabel_->setFrame({{b.midX() - s.width / 2, b.midY() - s.height / 2}, s});
      wanted.push_back(titleLabel_);
    }
  }
  const std::set<View*> keep = [&] {
    std::set<View*> k;
    for (const auto& v : wanted)
      k.insert(v.get());
    return k;
  }();
  for (const auto& v : std::vector<ViewPtr>(subviews())) {
    if (!keep.count(v.get())) v->removeFromSuperview();
  }
  for (const auto& v : wanted) {
    if (v->superviewPtr() != this) addSubview(v);
  }
}

std::string NavigationBar::displayText() const {
  return top_ ? top_->title() : "";
}

}  // namespace plat
