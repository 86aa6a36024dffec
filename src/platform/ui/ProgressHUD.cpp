#include "platform/ui/ProgressHUD.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/FailureSaidInPlace.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ReadingTime.h"
#include "platform/ui/Shared.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"

namespace plat {

namespace {
constexpr double kIndicatorSide = 37;
constexpr double kPadding = 4;  // between the indicator and the texts, and between the texts
}  // namespace

ProgressHUD::ProgressHUD(const View& view) : ProgressHUD(view.bounds()) {}

ProgressHUD::ProgressHUD(Rect frame) : View(frame) {
  setOpaque(false);
  setBackgroundColor(Color::clearColor());
  setAutoresizingMask(kFlexibleSize);
  setHidden(true);
  setAlpha(0);
  build();
}

void ProgressHUD::build() {
  box_ = std::make_shared<View>();
  // The dark grey a 0.8 black box shows on a white page, laid opaque: nothing of the page reads
  // through between its letters, whatever lies under it.
  box_->setBackgroundColor(Color::white(0.2, 1));
  box_->layer().setCornerRadius(10);
  box_->setUserInteractionEnabled(false);
  addSubview(box_);
  indicator_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorView::Style::WhiteLarge);
  indicator_->startAnimating();
  box_->addSubview(indicator_);
  label_ = std::make_shared<Label>();
  label_->setTextColor(Color::whiteColor());
  label_->setTextAlignment(TextAlignment::Center);
  label_->setFont(labelFont_);
  // A text too long for one line wraps: a toast that cuts its words short says less than it means.
  label_->setNumberOfLines(0);
  box_->addSubview(label_);
  details_ = std::make_shared<Label>();
  details_->setTextColor(Color::whiteColor());
  details_->setTextAlignment(TextAlignment::Center);
  details_->setNumberOfLines(0);
  details_->setFont(detailsFont_);
  box_->addSubview(details_);
}

ViewPtr ProgressHUD::hitTest(Point point, const Event* event) {
  if (isNotice()) return nullptr;
  return View::hitTest(point, event);
}

std::shared_ptr<ProgressHUD> ProgressHUD::showHUDAddedTo(const ViewPtr& view, bool animated) {
  if (!view) return nullptr;
  auto hud = std::make_shared<ProgressHUD>(*view);
  hud->setRemoveFromSuperViewOnHide(true);
  view->addSubview(hud);
  hud->show(animated);
  return hud;
}

std::vector<std::shared_ptr<ProgressHUD>> ProgressHUD::allHUDsForView(const ViewPtr& view) {
  std::vector<std::shared_ptr<ProgressHUD>> huds;
  if (!view) return huds;
  for (const auto& subview : view->subviews()) {
    if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(subview)) huds.push_back(hud);
  }
  return huds;
}

std::size_t ProgressHUD::hideAllHUDsForView(const ViewPtr& view, bool animated) {
  const auto huds = allHUDsForView(view);
  for (const auto& hud : huds) {
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(animated);
  }
  return huds.size();
}

void ProgressHUD::setMode(Mode mode) {
  mode_ = mode;
  setNeedsLayout();
}

void ProgressHUD::setLabelText(std::string text) {
  labelText_ = std::move(text);
  label_->setText(labelText_);
  setNeedsLayout();
}

void ProgressHUD::setDetailsLabelText(std::string text) {
  detailsText_ = std::move(text);
  details_->setText(detailsText_);
  setNeedsLayout();
}

void ProgressHUD::setLabelFont(Font font) {
  labelFont_ = std::move(font);
  label_->setFont(labelFont_);
  setNeedsLayout();
}

void ProgressHUD::setDetailsLabelFont(Font font) {
  detailsFont_ = std::move(font);
  details_->setFont(detailsFont_);
  setNeedsLayout();
}

void ProgressHUD::setMargin(double margin) {
  margin_ = margin;
  setNeedsLayout();
}

void ProgressHUD::setXOffset(double offset) {
  xOffset_ = offset;
  setNeedsLayout();
}

void ProgressHUD::setYOffset(double offset) {
  yOffset_ = offset;
  setNeedsLayout();
}

void ProgressHUD::setProgress(double progress) {
  progress_ = std::clamp(progress, 0.0, 1.0);
  setNeedsDisplay();
}

void ProgressHUD::show(bool animated) {
  hideTimer_.cancel();
  notice_ = false;
  ++generation_;
  shown_ = true;
  setHidden(false);
  layoutIfNeeded();
  if (animated && alpha() < 1) {
    View::animate(kAnimationDuration, [this] { setAlpha(1); });
  } else {
    setAlpha(1);
  }
}

void ProgressHUD::hide(bool animated) {
  hideTimer_.cancel();
  shown_ = false;
  const std::uint64_t generation = ++generation_;
  if (animated) {
    std::weak_ptr<View> weakSelf = plat::shared(static_cast<View*>(this));
    View::animate(
        kAnimationDuration, [this] { setAlpha(0); },
        [weakSelf, generation](bool) {
          if (auto self = std::static_pointer_cast<ProgressHUD>(weakSelf.lock()))
            self->finishHiding(generation);
        });
  } else {
    setAlpha(0);
    finishHiding(generation);
  }
}

void ProgressHUD::hide(bool animated, double afterDelay) {
  std::weak_ptr<View> weakSelf = plat::shared(static_cast<View*>(this));
  // A text stays until it can be read, however short the delay asked; a busy HUD's text says
  // what is waited for, and it goes when asked.
  double delay = std::max(0.0, afterDelay);
  notice_ = delay > 0 && delay <= kLongestNoticeSeconds;
  if (mode_ == Mode::Text && delay > 0)
    delay = ReadingTime::secondsToShow(labelText_ + "\n" + detailsText_, delay);
  hideTimer_ = DispatchQueue::main()->schedule(
      std::chrono::duration_cast<Duration>(std::chrono::duration<double>(delay)), [weakSelf, animated] {
        if (auto self = std::static_pointer_cast<ProgressHUD>(weakSelf.lock())) self->hide(animated);
      });
  if (notice_) goIfSaidInPlace(true);
}

void ProgressHUD::setNotice(bool on) {
  notice_ = on;
  if (on) goIfSaidInPlace(true);
}

void ProgressHUD::noticesGoWhereAFailureIsSaid(const View& window) {
  std::vector<std::shared_ptr<ProgressHUD>> going;
  std::function<void(const View&)> walk = [&](const View& view) {
    for (const auto& child : view.subviews()) {
      if (const auto hud = std::dynamic_pointer_cast<ProgressHUD>(child); hud && hud->saidInPlace())
        going.push_back(hud);
      walk(*child);
    }
  };
  walk(window);
  for (const auto& hud : going)
    hud->hide(false);
}

bool ProgressHUD::saidInPlace() const {
  const Window* shownIn = window();
  // Without a network as the phone's monitor knows it: one not started knows of none yet.
  const auto network = Reachability::shared();
  return isNotice() && shown_ && shownIn && network->isMonitoring() && !network->isReachable() &&
         FailureSaidInPlace::onShowIn(*shownIn);
}

void ProgressHUD::goIfSaidInPlace(bool now) {
  if (now && saidInPlace()) return hide(false);
  std::weak_ptr<View> weakSelf = plat::shared(static_cast<View*>(this));
  DispatchQueue::main()->async([weakSelf, generation = generation_] {
    const auto self = std::static_pointer_cast<ProgressHUD>(weakSelf.lock());
    if (self && self->generation_ == generation && self->saidInPlace()) self->hide(false);
  });
}

void ProgressHUD::finishHiding(std::uint64_t generation) {
  if (generation != generation_) return;  // shown again meanwhile
  auto keep = weak_from_this().lock();
  setHidden(true);
  if (removeOnHide_) removeFromSuperview();
  if (completionBlock_) {
    // Taken out first: the block may show this HUD again and set a new one.
    auto block = std::move(completionBlock_);
    completionBlock_ = nullptr;
    block();
  }
}

void ProgressHUD::willMoveToWindow(Window* newWindow) {
  Window* current = window();
  // Only a HUD that goes by itself moves: one its owner keeps in its view for later stays there.
  if (newWindow || !current || !shown_ || !isNotice() || !removeOnHide_) return;
  leftWindow_ = std::static_pointer_cast<View>(current->weak_from_this().lock());
}

void ProgressHUD::didMoveToWindow() {
  // A notice raised over a page not yet in its window (a page still being built) is judged as the
  // page comes on show, with what it says in place, once the move has run its course: the tree
  // must not change under it.
  if (window() && isNotice()) goIfSaidInPlace(false);
  if (leftWindow_.expired()) return;
  // Taken out itself (a hide, a newer HUD): it goes. Taken out with its view: it moves once the
  // removal has run its course, as the tree must not change under it.
  if (!superview() || window()) {
    leftWindow_.reset();
    return;
  }
  const std::weak_ptr<View> weakSelf = plat::shared(static_cast<View*>(this));
  DispatchQueue::main()->async([weakSelf] {
    if (auto self = std::static_pointer_cast<ProgressHUD>(weakSelf.lock())) self->stayOnWindow();
  });
}

void ProgressHUD::stayOnWindow() {
  const auto target = leftWindow_.lock();
  leftWindow_.reset();
  if (!target || window() || !shown_ || !isNotice()) return;
  const auto keep = plat::shared(static_cast<View*>(this));
  removeFromSuperview();
  setFrame(target->bounds());
  target->addSubview(keep);
  setNeedsLayout();
}

void ProgressHUD::layoutSubviews() {
  const Rect b = bounds();
  const double maxWidth = std::max(0.0, b.width() - 4 * margin_);
  const bool busy = mode_ != Mode::Text;
  indicator_->setHidden(!busy);
  const Size labelSize =
      labelText_.empty() ? Size{0, 0} : TextMetrics::boundingSize(labelText_, labelFont_, maxWidth, 0);
  const Size detailsSize =
      detailsText_.empty() ? Size{0, 0} : TextMetrics::boundingSize(detailsText_, detailsFont_, maxWidth, 0);
  double width = std::max({busy ? kIndicatorSide : 0.0, labelSize.width, detailsSize.width});
  double height = busy ? kIndicatorSide : 0;
  const auto addBlock = [&height](double h) {
    if (h <= 0) return;
    if (height > 0) height += kPadding;
    height += h;
  };
  addBlock(labelSize.height);
  addBlock(detailsSize.height);
  width = std::ceil(width + 2 * margin_);
  height = std::ceil(height + 2 * margin_);
  box_->setFrame(
      {{std::round((b.width() - width) / 2 + xOffset_), std::round((b.height() - height) / 2 + yOffset_)},
       {width, height}});
  double y = margin_;
  if (busy) {
    indicator_->setFrame({{(width - kIndicatorSide) / 2, y}, {kIndicatorSide, kIndicatorSide}});
    y += kIndicatorSide + kPadding;
  }
  label_->setFrame({{(width - labelSize.width) / 2, y}, labelSize});
  if (labelSize.height > 0) y += labelSize.height + kPadding;
  details_->setFrame({{(width - detailsSize.width) / 2, y}, detailsSize});
}

std::string ProgressHUD::displayText() const {
  if (labelText_.empty()) return detailsText_;
  if (detailsText_.empty()) return labelText_;
  return labelText_ + " / " + detailsText_;
}

}  // namespace plat
