/*
 * Shows a dimmed confirmation card that takes itself away. initWithFrame builds the views and
 * starts the timer, show puts the popup on the key window, and both the timer and the maker end it
 * through dismiss. dismiss may put the removal off until the title has had its reading time,
 * counted from show, so the popup can outlast the timer.
 */
#include "elearning/qa/views/RZFAQGetExpView.h"

#include <chrono>

#include "elearning/shell/ui/ElearningResources.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ReadingTime.h"
#include "platform/ui/Window.h"

std::shared_ptr<RZFAQGetExpView> RZFAQGetExpView::initWithFrame(plat::Rect frame, const std::string& title) {
  auto popup = std::make_shared<RZFAQGetExpView>(frame);
  popup->title_ = title;
  // Comes after the title is stored, because build copies the title into its label.
  popup->build();
  // The popup owns the timer's handle, so a strong capture would keep the popup alive; if it is
  // already gone, the tick does nothing.
  const std::weak_ptr<RZFAQGetExpView> weak = popup;
  popup->timer_ = plat::DispatchQueue::main()->scheduleRepeating(
      std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(kLifetimeSeconds)),
      std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(kLifetimeSeconds)), [weak] {
        if (const auto me = weak.lock()) {
          // Cancelled on its first tick, so the repeating schedule runs once.
          me->timer_.cancel();
          me->dismiss();
        }
      });
  return popup;
}

void RZFAQGetExpView::build() {
  const double width = frame().size.width;
  setBackgroundColor(plat::Color::blackColor().withAlpha(0.5));

  card_ = std::make_shared<plat::View>(plat::Rect{{20, 150}, {width - 40, 220}});
  card_->setBackgroundColor(plat::Color::whiteColor());
  card_->layer().setCornerRadius(10);
  card_->setClipsToBounds(true);
  addSubview(card_);

  // Centred in the card, which is 40 points narrower than the popup: at width 320 that is (320 -
  // 108 - 40) / 2 = 86.
  tick_ = std::make_shared<plat::ImageView>(plat::Rect{{(width - 108 - 40) / 2, 18}, {108, 108}});
  tick_->setImage(imageFrombundle("faq_commit_OK"));
  card_->addSubview(tick_);

  titleLabel_ = std::make_shared<plat::Label>(plat::Rect{{0, 150}, {width - 40, 20}});
  titleLabel_->setBackgroundColor(plat::Color::clearColor());
  titleLabel_->setText(title_);
  titleLabel_->setTextColor(plat::Color::rgb255(75, 75, 75));
  titleLabel_->setFont(plat::Font::systemFont(18));
  titleLabel_->setTextAlignment(plat::TextAlignment::Center);
  card_->addSubview(titleLabel_);
}

void RZFAQGetExpView::show() {
  // The start of the reading time. It is noted even when there is no key window to hold the popup.
  shownAt_ = plat::Clock::current().monotonic();
  if (const auto window = plat::Window::keyWindow())
    window->addSubview(std::static_pointer_cast<plat::View>(shared_from_this()));
}

void RZFAQGetExpView::dismiss() {
  // A maker that closes its screen at once (an evaluation saved) must not take the confirmation
  // away before it can be read: it stays its title's reading time from when it was shown.
  if (shownAt_) {
    const auto shown = std::chrono::duration<double>(plat::Clock::current().monotonic() - *shownAt_).count();
    // With a reading time of 3 seconds and the popup shown 2 seconds ago, 1 second is left and the
    // removal waits that long. A popup that was never shown skips this and is removed at once.
    const double left = plat::ReadingTime::seconds(title_) - shown;
    if (left > 0) {
      // The window holds it meanwhile.
      const std::weak_ptr<RZFAQGetExpView> weak =
          std::static_pointer_cast<RZFAQGetExpView>(shared_from_this());
      plat::DispatchQueue::main()->after(
          std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(left)), [weak] {
            // Removes the view directly instead of calling dismiss again, so the wait is not
            // worked out a second time.
            if (const auto me = weak.lock()) me->removeFromSuperview();
          });
      return;
    }
  }
  removeFromSuperview();
}
