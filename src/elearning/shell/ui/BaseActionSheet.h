#pragma once
// An action sheet that closes itself, as if its button 1 had been chosen and without animation,
// when "MSG_Release_BaseActionSheet_msgCenter" is posted (a screen going away posts it so that no
// sheet outlives it).

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/AlertView.h"

class BaseActionSheet : public plat::ActionSheet {
 public:
  static constexpr const char* kReleaseNotification = "MSG_Release_BaseActionSheet_msgCenter";

  // A sheet as the platform makes it, observing the release notice.
  static std::shared_ptr<BaseActionSheet> create(std::string title,
                                                 std::weak_ptr<plat::AlertViewDelegate> delegate,
                                                 std::string cancelButtonTitle,
                                                 std::string destructiveButtonTitle = "",
                                                 std::vector<std::string> otherButtonTitles = {});
  BaseActionSheet(std::string title, std::string cancelButtonTitle, std::string destructiveButtonTitle,
                  std::vector<std::string> otherButtonTitles);
  ~BaseActionSheet() override;

  void releaseSelf();
};
