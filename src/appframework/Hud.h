#pragma once
// The framework's HUD: the platform HUD with a spinner or text only, a main and a details text,
// shown over a view or the key window, 50 points above the centre when asked, hidden after a
// delay on plat::Clock (0: stays until hidden; text only: at least its plat::ReadingTime),
// removed from its view once hidden, and a was-hidden callback.

#include <functional>
#include <memory>
#include <string>

#include "platform/dispatch/TimerHandle.h"
#include "platform/ui/ProgressHUD.h"

namespace appfw {

class Hud : public plat::ProgressHUD {
 public:
  using HiddenCallback = std::function<void(Hud& hud)>;
  static constexpr double kAboveCentreOffset = -50;

  struct Options {
    std::string text;
    std::string details;
    bool spinner = false;
    double hideAfterSeconds = 0;
    bool aboveCentre = false;
  };

  // Shows on the view, or on the key window without one; nullptr when there is neither.
  static std::shared_ptr<Hud> show(const plat::ViewPtr& view, const Options& options);
  using plat::ProgressHUD::show;
  explicit Hud(const plat::View& view);
  std::string className() const override { return "Hud"; }

  double hideDelay() const { return hideDelay_; }
  void hideAfter(double seconds);
  void hideNow();
  void setHiddenCallback(HiddenCallback callback) { hidden_ = std::move(callback); }
  bool wasHidden() const { return wasHidden_; }

 private:
  double hideDelay_ = 0;
  bool wasHidden_ = false;
  plat::TimerHandle timer_;
  HiddenCallback hidden_;
};

}  // namespace appfw
