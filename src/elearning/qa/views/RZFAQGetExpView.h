#pragma once
// The popup that confirms a submitted question or answer: a half-dimmed black background over
// the frame with a white card (20, 150, W - 40, 220; corners 10) holding the tick picture
// "faq_commit_OK" and the title. It removes itself 2 seconds after it was made, whether or not it
// was shown, also when its maker keeps no reference to it.

#include <memory>
#include <optional>
#include <string>

#include "platform/dispatch/Clock.h"
#include "platform/dispatch/TimerHandle.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class RZFAQGetExpView : public plat::View {
 public:
  static constexpr double kLifetimeSeconds = 2.0;

  // Callers pass the main screen's bounds; the timer starts at once.
  static std::shared_ptr<RZFAQGetExpView> initWithFrame(plat::Rect frame, const std::string& title);
  explicit RZFAQGetExpView(plat::Rect frame) : plat::View(frame) {}
  std::string className() const override { return "RZFAQGetExpView"; }

  // On the key window. A dismissal comes no earlier than the title's reading time after show.
  void show();
  void dismiss();

  const std::string& title() const { return title_; }
  const std::shared_ptr<plat::View>& card() const { return card_; }
  const std::shared_ptr<plat::ImageView>& tickView() const { return tick_; }
  const std::shared_ptr<plat::Label>& titleLabel() const { return titleLabel_; }

 private:
  void build();

  std::string title_;
  std::shared_ptr<plat::View> card_;
  std::shared_ptr<plat::ImageView> tick_;
  std::shared_ptr<plat::Label> titleLabel_;
  plat::TimerHandle timer_;
  std::optional<plat::Duration> shownAt_;
};
