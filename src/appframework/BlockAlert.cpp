/*
 * Builds an alert whose one handler finds the pressed button's action by index in a list the
 * handler itself owns.
 */
#include "appframework/BlockAlert.h"

namespace appfw {

std::shared_ptr<plat::AlertView> BlockAlert::make(std::string title, std::string message, Button cancel,
                                                  std::vector<Button> others) {
  std::vector<std::string> titles;
  std::vector<Action> actions;
  // Actions are numbered as the buttons are: with a cancel title and others A and B, index 2 runs
  // B's action; without one, index 1 does.
  if (!cancel.title.empty()) actions.push_back(std::move(cancel.action));
  for (auto& button : others) {
    titles.push_back(button.title);
    actions.push_back(std::move(button.action));
  }
  auto alert = std::make_shared<plat::AlertView>(std::move(title), std::move(message), cancel.title, titles);
  alert->setHandler([actions = std::move(actions)](plat::AlertView&, long index) {
    if (index >= 0 && static_cast<std::size_t>(index) < actions.size() &&
        actions[static_cast<std::size_t>(index)])
      actions[static_cast<std::size_t>(index)]();
  });
  return alert;
}

}  // namespace appfw
