#include "platform/ui/NavigationBar.h"

#include <algorithm>
#include <set>

#include "platform/ui/Appearance.h"
#include "platform/ui/SystemStrings.h"

namespace plat {

NavigationBar::NavigationBar(Rect frame)
    : View(frame),
      titleLabel_(std::make_shared<Label>()),
      backButton_(std::make_shared<Button>(Rect{}, Button::Type::System)) {
  titleLabel_->setTextAlignment(TextAlignment::Center);
  const auto& look = Appearance::navigationBar();
  background_ = Appearance::imageFor(look.backgroundImages, BarMetrics::Default);
  barTint_ = look.barTintColor;
  if (look.tintColor) setTintColor(look.tintColor);
  if (!look.backIndicatorImage.isEmpty()) backButton_->setImage(look.backIndicatorImage);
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
