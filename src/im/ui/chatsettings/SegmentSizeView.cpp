#include "im/ui/chatsettings/SegmentSizeView.h"

#include <algorithm>
#include <cmath>

#include "im/ui/shell/IMBundleManager.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TextMetrics.h"

std::shared_ptr<SegmentSizeView> SegmentSizeView::create(plat::Rect frame) {
  auto view = std::make_shared<SegmentSizeView>(frame);
  view->build();
  return view;
}

SegmentSizeView::SegmentSizeView(plat::Rect frame)
    : plat::View(plat::Rect{frame.origin.x, frame.origin.y, frame.size.width, kHeight}) {}

void SegmentSizeView::build() {
  setBackgroundColor(plat::Color::clearColor());
  setClipsToBounds(false);
  const auto stored = plat::UserDefaults::standard()->integerForKey(IMBundleManager::kFontSizeDefaultsKey);
  stop_ = static_cast<int>(std::clamp<std::int64_t>(stored, 0, kStops - 1));
  line_ = std::make_shared<plat::View>();
  line_->setBackgroundColor(plat::Color::lightGrayColor());
  addSubview(line_);
  for (int i = 0; i < kStops; ++i) {
    auto tick = std::make_shared<plat::View>();
    tick->setBackgroundColor(plat::Color::lightGrayColor());
    addSubview(tick);
    ticks_.push_back(tick);
  }
  const std::vector<std::pair<std::string, double>> marks = {
      {"A", 15}, {IMBundleManager::localizedText("Chat_Setting_Standard"), 17}, {"A", 21}};
  for (const auto& [text, size] : marks) {
    auto label = std::make_shared<plat::Label>();
    label->setText(text);
    label->setFont(plat::Font::systemFont(size));
    label->setBackgroundColor(plat::Color::clearColor());
    addSubview(label);
    marks_.push_back(label);
  }
  ball = std::make_shared<plat::ImageView>();
  ball->setImage(IMBundleManager::imageNamed("font_size_ball.png"));
  addSubview(ball);
  std::weak_ptr<SegmentSizeView> weak = std::static_pointer_cast<SegmentSizeView>(shared_from_this());
  addGestureRecognizer(std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer& tap) {
    auto self = weak.lock();
    if (!self) return;
    const int stop = self->stopForX(tap.locationInView(self.get()).x);
    if (stop != self->stop_) {
      self->moveToStop(stop);
      notificationFontChange(stop);
    }
  }));
  addGestureRecognizer(std::make_shared<plat::PanGestureRecognizer>([weak](plat::GestureRecognizer& pan) {
    auto self = weak.lock();
    if (!self) return;
    const auto stop = self->stopForPanX(pan.locationInView(self.get()).x);
    if (stop && *stop != self->stop_) {
      self->moveToStop(*stop);
      notificationFontChange(*stop);
    }
  }));
  placeViews();
}

std::optional<int> SegmentSizeView::stopForPanX(double x) const {
  if (x < xOfStop(0)) return 0;
  if (x > xOfStop(kStops - 1)) return kStops - 1;
  const double spacing = (bounds().size.width - 2 * kSideMargin) / (kStops - 1);
  for (int stop = 0; stop < kStops; ++stop)
    if (std::abs(x - xOfStop(stop)) <= spacing / 4) return stop;
  return std::nullopt;
}

double SegmentSizeView::xOfStop(int stop) const {
  const double spacing = (bounds().size.width - 2 * kSideMargin) / (kStops - 1);
  return kSideMargin + spacing * stop;
}

int SegmentSizeView::stopForX(double x) const {
  const double spacing = (bounds().size.width - 2 * kSideMargin) / (kStops - 1);
  if (spacing <= 0) return 0;
  const double position = (x - kSideMargin) / spacing;
  // Half-way between two stops goes to the lower one.
  const int stop = static_cast<int>(std::ceil(position - 0.5));
  return std::clamp(stop, 0, kStops - 1);
}

void SegmentSizeView::moveToStop(int stop) {
  stop_ = stop;
  placeViews();
}

void SegmentSizeView::placeViews() {
  const double width = bounds().size.width;
  const double lineY = kHeight - 25;
  line_->setFrame({kSideMargin, lineY, std::max(0.0, width - 2 * kSideMargin), 1});
  for (int i = 0; i < kStops; ++i)
    ticks_[static_cast<std::size_t>(i)]->setFrame({xOfStop(i) - 0.5, lineY - 7, 1, 14});
  const int markStops[] = {0, 1, kStops - 1};
  for (std::size_t i = 0; i < marks_.size(); ++i) {
    const auto& label = marks_[i];
    const double w = plat::TextMetrics::width(label->text(), label->font());
    const double h = plat::TextMetrics::lineHeight(label->font());
    label->setFrame({xOfStop(markStops[i]) - w / 2, lineY - 14 - h, w, h});
  }
  ball->setFrame({xOfStop(stop_) - 17.5, lineY - 17.5, 35, 35});
}

void SegmentSizeView::notificationFontChange(std::int64_t step) {
  auto defaults = plat::UserDefaults::standard();
  defaults->setObject(plat::Value(static_cast<long long>(step)), IMBundleManager::kFontSizeDefaultsKey);
  defaults->synchronize();
  plat::NotificationCenter::defaultCenter()->post(kNotificationName,
                                                  plat::Value(static_cast<long long>(step)));
}
