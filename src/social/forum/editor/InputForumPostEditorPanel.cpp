/*
 * Lays out a row of four buttons and routes the taps on them. Camera, pictures and smileys ask the
 * bar's holder to show the button's main panel and then tell the host, if it answers that call;
 * the mention button only tells the host. Camera and pictures share one strip panel, so a new set
 * of photos is handed over once. The setters and panel getters read the nodes that initToolPanel
 * fills, so they need that setup to have run.
 */
#include "social/forum/editor/InputForumPostEditorPanel.h"

#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/editor/ForumCurrentUser.h"
#include "social/forum/editor/ForumInputBadge.h"
#include "uikit/smiley/QYVSmileyManager.h"

std::shared_ptr<InputForumPostEditorPanel> InputForumPostEditorPanel::create(plat::Rect frame) {
  auto bar = std::make_shared<InputForumPostEditorPanel>(frame);
  // Setup waits until a shared pointer owns the bar, because initToolPanel calls
  // shared_from_this() to make the bar the target of its buttons.
  bar->setUpToolPanel();
  return bar;
}

void InputForumPostEditorPanel::initToolPanel() {
  const double w = bounds().width();
  const double h = bounds().height();
  auto self = std::static_pointer_cast<InputForumPostEditorPanel>(shared_from_this());

  cameraNode_ = std::make_shared<ForumInputToolCameraNode>();
  const auto& camera = cameraNode_->cameraButton;
  camera->setFrame({10, 10, 24, 20});
  camera->addTarget(self, &InputForumPostEditorPanel::onClickCameraButton, plat::kTouchUpInside);
  const auto photoPanel = InputForumPhotoPickerMainPanel::create({0, 0, w, 216});
  cameraNode_->mainPanel = photoPanel;
  addSubview(camera);

  pictureNode_ = std::make_shared<ForumInputToolPictureNode>();
  const auto& picture = pictureNode_->pictureButton;
  // Each button starts 35 past the right edge of the one before it. The camera spans 10 to 34, so
  // pictures start at 69, smileys at 128 and mention at 187; changing one width or gap moves all
  // buttons after it.
  picture->setFrame({camera->frame().maxX() + 35, 10, 24, 20});
  picture->addTarget(self, &InputForumPostEditorPanel::onClickPictureButton, plat::kTouchUpInside);
  // This is the same panel object as the camera's. photoPanel() reads it from the camera node, so
  // giving only one node another panel would leave the picture button showing a strip that no
  // setter updates.
  pictureNode_->mainPanel = photoPanel;
  addSubview(picture);
  selectedPhotoBadgeView_ = makeForumInputBadge(picture, {-3, 3});

  smileyNode_ = std::make_shared<ForumInputToolSmileyNode>();
  const auto& smiley = smileyNode_->smileyButton;
  smiley->setImage(ForumComponentHelper::imageNamed("post_tool_face_select.png"), plat::kStateHighlighted);
  smiley->setFrame({picture->frame().maxX() + 35, 10, 24, 20});
  smiley->addTarget(self, &InputForumPostEditorPanel::onClickSmileyButton, plat::kTouchUpInside);
  smileyNode_->mainPanel = QYVInputSmileyMainPanel::initWithFrame({0, h, w, 216}, kSmileyPanelType);
  QYVSmileyManager::instance()->loadRecentSmileyForLoginUser(forumCurrentUid());
  addSubview(smiley);

  atFriendNode_ = std::make_shared<ForumInputToolAtFriendNode>();
  const auto& at = atFriendNode_->atFriendButton;
  at->setFrame({smiley->frame().maxX() + 35, 10, 24, 20});
  at->addTarget(self, &InputForumPostEditorPanel::onClickAtButton, plat::kTouchUpInside);
  addSubview(at);
}

std::shared_ptr<InputForumPhotoPickerMainPanel> InputForumPostEditorPanel::photoPanel() const {
  return std::static_pointer_cast<InputForumPhotoPickerMainPanel>(cameraNode_->mainPanel);
}

std::shared_ptr<QYVInputSmileyMainPanel> InputForumPostEditorPanel::smileyPanel() const {
  return std::static_pointer_cast<QYVInputSmileyMainPanel>(smileyNode_->mainPanel);
}

void InputForumPostEditorPanel::setSelectedPhoto(const std::vector<plat::Image>& photos) {
  setSelectedPhotoCount(static_cast<long>(photos.size()));
  photoPanel()->panelPicturesView()->setPicturesArray(photos);
}

// Changes the badge alone and leaves the strip as it is: 3 gives the text 3, while 0 or a negative
// count gives an empty text.
void InputForumPostEditorPanel::setSelectedPhotoCount(long count) {
  setForumInputBadgeText(*selectedPhotoBadgeView_, count > 0 ? std::to_string(count) : std::string());
}

void InputForumPostEditorPanel::setPostEditorToolPanelDelegate(
    std::weak_ptr<QYVInputSmileyDelegate> smileyHost,
    std::weak_ptr<ForumPanelPicturesViewDelegate> picturesHost) {
  smileyPanel()->setDelegate(std::move(smileyHost));
  photoPanel()->panelPicturesView()->setPicDelegate(std::move(picturesHost));
}

void InputForumPostEditorPanel::setSmileyMainlPanelSendButtonEnable(bool enabled) {
  smileyPanel()->sendButton()->setEnabled(enabled);
}

void InputForumPostEditorPanel::showAllButtons() {
  for (const auto& button : {cameraNode_->cameraButton, pictureNode_->pictureButton,
                             smileyNode_->smileyButton, atFriendNode_->atFriendButton})
    button->setHidden(false);
}

void InputForumPostEditorPanel::openPanel(const std::shared_ptr<QYVInputMainPanel>& panel) {
  if (auto holder = inputToolPanelDelegate()) holder->changeMainPanel(panel);
}

void InputForumPostEditorPanel::onClickCameraButton(plat::Control&) {
  showAllButtons();
  openPanel(cameraNode_->mainPanel);
  auto host = delegate();
  // The panel change above does not depend on the host: with no host, or one that does not answer
  // this call, the strip is still requested.
  if (host && host->answers(ForumChatInputViewDelegate::Method::TakePic)) host->chatInputViewTakePic();
}

void InputForumPostEditorPanel::onClickPictureButton(plat::Control&) {
  showAllButtons();
  openPanel(pictureNode_->mainPanel);
  auto host = delegate();
  if (host && host->answers(ForumChatInputViewDelegate::Method::PickPic)) host->chatInputViewPickPic();
}

void InputForumPostEditorPanel::onClickSmileyButton(plat::Control&) {
  showAllButtons();
  openPanel(smileyNode_->mainPanel);
  auto host = delegate();
  if (host && host->answers(ForumChatInputViewDelegate::Method::Smiley)) host->chatInputViewSmiley();
}

// The mention node gets no main panel in initToolPanel, so no panel change is asked for here.
void InputForumPostEditorPanel::onClickAtButton(plat::Control&) {
  showAllButtons();
  auto host = delegate();
  if (host && host->answers(ForumChatInputViewDelegate::Method::AtFriend)) host->chatInputViewAtFriend();
}
