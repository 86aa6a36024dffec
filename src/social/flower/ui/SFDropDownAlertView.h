#pragma once
// A notice that slides down from the top of a view, stays 4 s and slides back up (0.25 s each
// way, on the clock), then removes itself; it outlives the page that showed it. With an action,
// a button (a text button with a title, else an arrow) runs it; running it does not close the
// notice.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class SFDropDownAlertView : public plat::View {
 public:
  static constexpr double kContentHeight = 85;
  static constexpr double kSlideDuration = 0.25;
  static constexpr double kStaySeconds = 4;

  using Action = std::function<void()>;

  static std::shared_ptr<SFDropDownAlertView> make(
      const std::optional<std::string>& title, const std::string& message, double originY,
      const std::optional<std::string>& buttonTitle = std::nullopt, Action action = nullptr);
  SFDropDownAlertView(const std::optional<std::string>& title, const std::string& message, double originY,
                      const std::optional<std::string>& buttonTitle, Action action);
  std::string className() const override { return "SFDropDownAlertView"; }

  const plat::ViewPtr& contentView() const { return contentView_; }
  const std::shared_ptr<plat::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<plat::Label>& messageLabel() const { return messageLabel_; }
  const std::shared_ptr<plat::Button>& actionButton() const { return button_; }

  void showInView(const plat::ViewPtr& view);
  // In the application's key window.
  void show();
  void arrowClick();

 private:
  plat::ViewPtr contentView_;
  std::shared_ptr<plat::Label> titleLabel_;
  std::shared_ptr<plat::Label> messageLabel_;
  std::shared_ptr<plat::Button> button_;
  Action action_;
};
