#pragma once
// An alert or action sheet presented like any controller: a title, a message, actions with
// styles and handlers, and text fields (alerts only). It does not hide what presents it.
// Pressing an action (pressAction, what the test driver calls) dismisses the alert without
// animation and then runs the action's handler; a disabled action does nothing.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

namespace plat {

class AlertController;

struct AlertAction {
  enum class Style { Default, Cancel, Destructive };
  std::string title;
  Style style = Style::Default;
  std::function<void(const AlertAction& action)> handler;
  bool enabled = true;
};

class AlertController : public ViewController {
 public:
  enum class Style { ActionSheet, Alert };

  AlertController(std::string title, std::string message, Style style = Style::Alert);
  std::string className() const override { return "AlertController"; }

  const std::string& message() const { return message_; }
  void setMessage(std::string message) { message_ = std::move(message); }
  Style preferredStyle() const { return style_; }
  const std::vector<AlertAction>& actions() const { return actions_; }
  void addAction(AlertAction action);
  void setActionEnabled(std::size_t index, bool enabled);
  // The action a return key picks (index; -1 none).
  long preferredAction() const { return preferred_; }
  void setPreferredAction(long index) { preferred_ = index; }
  // Alerts only; the configuration runs on the new field.
  void addTextField(const std::function<void(TextField&)>& configure = nullptr);
  const std::vector<TextFieldPtr>& textFields() const { return fields_; }

  // Dismisses, then runs the action's handler. False when there is no such enabled action.
  bool pressAction(std::size_t index);
  bool pressAction(const std::string& title);

  bool hidesPresenter() const override { return false; }
  // The keyboard of a field on the page under it goes as it comes (its own fields keep theirs).
  void viewWillAppear(bool animated) override;
  // Fields added before the view loaded join it then.
  void viewDidLoad() override;
  std::string description() const override;

 private:
  std::string message_;
  Style style_;
  std::vector<AlertAction> actions_;
  std::vector<TextFieldPtr> fields_;
  long preferred_ = -1;
};

using AlertControllerPtr = std::shared_ptr<AlertController>;

}  // namespace plat
