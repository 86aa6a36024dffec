#pragma once
// The post editor's button bar above the keyboard: camera, pictures, smileys and mention, a
// badge with the number of pictures on the picture button, the picture strip panel (shared by
// the camera and picture buttons) and the smiley panel. The post editor component is its host.
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "social/forum/editor/ForumInputToolNodes.h"
#include "social/forum/editor/ForumInputToolPanel.h"
#include "social/forum/editor/InputForumPhotoPickerMainPanel.h"
#include "uikit/CountBubble.h"
#include "uikit/input/QYVInputSmileyMainPanel.h"

class InputForumPostEditorPanel : public ForumInputToolPanel {
 public:
  static constexpr unsigned kSmileyPanelType = 7;

  // initWithFrame:
  static std::shared_ptr<InputForumPostEditorPanel> create(plat::Rect frame);
  explicit InputForumPostEditorPanel(plat::Rect frame) : ForumInputToolPanel(frame) {}
  std::string className() const override { return "InputForumPostEditorPanel"; }

  const std::shared_ptr<ForumInputToolCameraNode>& cameraNode() const { return cameraNode_; }
  const std::shared_ptr<ForumInputToolPictureNode>& pictureNode() const { return pictureNode_; }
  const std::shared_ptr<ForumInputToolSmileyNode>& smileyNode() const { return smileyNode_; }
  const std::shared_ptr<ForumInputToolAtFriendNode>& atFriendNode() const { return atFriendNode_; }
  const std::shared_ptr<CountBubble>& selectedPhotoBadgeView() const { return selectedPhotoBadgeView_; }
  std::shared_ptr<InputForumPhotoPickerMainPanel> photoPanel() const;
  std::shared_ptr<QYVInputSmileyMainPanel> smileyPanel() const;

  // The badge shows the count and the strip the pictures.
  void setSelectedPhoto(const std::vector<plat::Image>& photos);
  // No badge text for 0 or less.
  void setSelectedPhotoCount(long count);
  // The host hears the smiley panel and the picture strip.
  void setPostEditorToolPanelDelegate(std::weak_ptr<QYVInputSmileyDelegate> smileyHost,
                                      std::weak_ptr<ForumPanelPicturesViewDelegate> picturesHost);
  void setSmileyMainlPanelSendButtonEnable(bool enabled);

  void onClickCameraButton(plat::Control& sender);
  void onClickPictureButton(plat::Control& sender);
  void onClickSmileyButton(plat::Control& sender);
  void onClickAtButton(plat::Control& sender);

 protected:
  void initToolPanel() override;

 private:
  void showAllButtons();
  void openPanel(const std::shared_ptr<QYVInputMainPanel>& panel);

  std::shared_ptr<ForumInputToolCameraNode> cameraNode_;
  std::shared_ptr<ForumInputToolPictureNode> pictureNode_;
  std::shared_ptr<ForumInputToolSmileyNode> smileyNode_;
  std::shared_ptr<ForumInputToolAtFriendNode> atFriendNode_;
  std::shared_ptr<CountBubble> selectedPhotoBadgeView_;
};
