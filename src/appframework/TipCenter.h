#pragma once
// Transient tips over a view: a loading tip (spinner, optional text) that stays until dismissed,
// and success, failure and message tips (text only; success with the default success icon) that
// vanish by themselves after kAutoDismissSeconds on plat::Clock, or their text's longer
// plat::ReadingTime. One tip shows at a time: a new one replaces the old. Each tip is a
// plat::ProgressHUD added to the view; a test reads the current tip's kind, text and visibility.

#include <memory>
#include <optional>
#include <string>

#include "platform/dispatch/TimerHandle.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/View.h"

namespace appfw {

enum class TipKind { Loading, Success, Failure, Message };

struct Tip {
  TipKind kind = TipKind::Message;
  std::string text;
  std::weak_ptr<plat::View> view;
  std::string icon;  // the success icon's image name; "" otherwise
  bool visible = false;
};

class TipCenter {
 public:
  static constexpr double kAutoDismissSeconds = 1.5;

  static TipCenter& shared();

  void presentLoadingTips(const std::string& text, const plat::ViewPtr& view);
  void presentSuccessTips(const std::string& text, const plat::ViewPtr& view);
  void presentFailureTips(const std::string& text, const plat::ViewPtr& view);
  void presentMessageTips(const std::string& text, const plat::ViewPtr& view);
  void dismissTips();

  // The last tip shown (visible false once it went); nothing before the first.
  const std::optional<Tip>& currentTip() const { return tip_; }
  bool isShowingTip() const { return tip_ && tip_->visible; }
  std::shared_ptr<plat::ProgressHUD> hud() const { return hud_; }

  const std::string& defaultSuccessIcon() const { return successIcon_; }
  void setDefaultSuccessIcon(std::string imageName) { successIcon_ = std::move(imageName); }

 private:
  static void reset();
  void present(TipKind kind, const std::string& text, const plat::ViewPtr& view);

  std::optional<Tip> tip_;
  std::shared_ptr<plat::ProgressHUD> hud_;
  plat::TimerHandle autoDismiss_;
  std::string successIcon_;
};

}  // namespace appfw
