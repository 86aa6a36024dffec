#pragma once
// The panel below the post editor's bar and the comment bar that shows the chosen pictures as a
// picture strip with an add tile, over the forum's panel background.

#include <memory>
#include <string>

#include "social/forum/common/ForumPanelPicturesView.h"
#include "uikit/input/QYVInputMainPanel.h"

class InputForumPhotoPickerMainPanel : public QYVInputMainPanel {
 public:
  static constexpr const char* kBackgroundImageKey = "social_forum_mainpanel_bgImage";
  static constexpr const char* kBackgroundColorKey = "forum_photopicker_mainpanel_bgColor";

  static std::shared_ptr<InputForumPhotoPickerMainPanel> create(plat::Rect frame);
  explicit InputForumPhotoPickerMainPanel(plat::Rect frame) : QYVInputMainPanel(frame) {}
  std::string className() const override { return "InputForumPhotoPickerMainPanel"; }

  const std::shared_ptr<ForumPanelPicturesView>& panelPicturesView() const { return panelPicturesView_; }

 protected:
  void initMainPanel() override;

 private:
  std::shared_ptr<ForumPanelPicturesView> panelPicturesView_;
};
