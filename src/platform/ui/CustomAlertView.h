#pragma once
// A dialog around a content view of the caller's, with a row of buttons below it. It covers the
// key window while shown; a tap on a button closes the dialog first, then tells the handler the
// button's index. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/View.h"

namespace plat {

class CustomAlertView : public View {
 public:
  static constexpr double kButtonHeight = 50;
  using Handler = std::function<void(CustomAlertView& alert, long index)>;

  CustomAlertView();
  std::string className() const override { return "CustomAlertView"; }

  const ViewPtr& containerView() const { return container_; }
  void setContainerView(ViewPtr view);
  const std::vector<std::string>& buttonTitles() const { return titles_; }
  void setButtonTitles(std::vector<std::string> titles);
  const std::vector<std::shared_ptr<Button>>& buttons() const { return buttons_; }
  void setOnButtonTouchUpInside(Handler handler) { handler_ = std::move(handler); }

  // Covers the key window (nothing without one).
  void show();
  void close();
  bool isShown() const { return superview() != nullptr; }

  void layoutSubviews() override;
  // The dialog shown on the window, or null.
  static std::shared_ptr<CustomAlertView> shownOn(const View& window);

 private:
  void tapped(long index);

  ViewPtr dialog_;
  ViewPtr container_;
  std::vector<std::string> titles_;
  std::vector<std::shared_ptr<Button>> buttons_;
  Handler handler_;
};

}  // namespace plat
