#pragma once
// Everything around the post editor's text: the tool bar at the bottom of the page (camera,
// pictures, smileys, mention) with the panel below it, the post's pictures (at most 9, from the
// camera or the album), smileys typed into the text and the smiley panel's delete and send
// keys, the choice of a person to mention, and handing text and pictures to the page. The page
// keeps the mentions and sends. Main thread only.
//
//   component = PostEditorComponent::create(textView, page);
//   component->setSectionId(sectionId);
//   component->setDelegate(page);

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Object.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "social/forum/common/ForumPanelPicturesView.h"
#include "social/forum/common/ForumSelectAtPersonMethods.h"
#include "social/forum/editor/ForumInputPanel.h"
#include "social/forum/editor/ForumInputPictures.h"
#include "social/forum/editor/ForumMentionPicker.h"
#include "social/forum/editor/InputForumPostEditorPanel.h"
#include "social/forum/editor/SelectAtMemberDelegate.h"
#include "uikit/input/QYVInputSmileyMainPanel.h"
#include "uikit/media/picker/QYVImagePickerController.h"

// The editor page. A call is made only when the page answers it.
class PostEditorComponentDelegate {
 public:
  enum class Method {
    ChangeViewWithOffset,
    SendPost,
    RefreshCount,
    DidSelectAt,
    IsHaveImage,
    PreparePastString
  };
  virtual ~PostEditorComponentDelegate() = default;
  virtual bool answers(Method /*method*/) const { return true; }
  virtual void changeViewWithOffset(double /*offset*/) {}
  virtual void sendPost(const std::string& /*text*/, const std::vector<plat::Image>& /*images*/,
                        const std::vector<std::uint64_t>& /*atUids*/) {}
  virtual void refreshCountLabelAndSendButton(plat::TextView& /*textView*/) {}
  virtual void didSelectedAtCompleteWithUserId(std::uint64_t /*uid*/, const std::string& /*userName*/) {}
  virtual void isHaveImage(const std::vector<plat::Image>& /*images*/) {}
  virtual std::string preparePastString(const std::string& text) { return text; }
};

class PostEditorComponent : public plat::Object,
                            public ForumChatInputViewDelegate,
                            public QYVInputSmileyDelegate,
                            public ForumPanelPicturesViewDelegate,
                            public QYVImagePickerControllerDelegate,
                            public plat::ImagePickerControllerDelegate,
                            public plat::TextViewDelegate,
                            public SelectAtMemberDelegate,
                            public ForumSelectAtPersonDelegate {
 public:
  static constexpr double kToolBarHeight = 44;
  static constexpr double kLimitHudDelay = 1.0;
  static constexpr double kFailureHudDelay = 1.5;
  static constexpr const char* kImageCountKey = "ForumCommon.ImageCount.OutOfLimit";

  // initWithInputAreaView:withController: — builds the tool bar and the input panel in the page.
  static std::shared_ptr<PostEditorComponent> create(std::shared_ptr<plat::TextView> inputAreaView,
                                                     const plat::ViewControllerPtr& controller);
  PostEditorComponent() = default;
  std::string className() const override { return "PostEditorComponent"; }

  std::shared_ptr<PostEditorComponentDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<PostEditorComponentDelegate> d) { delegate_ = std::move(d); }
  const std::string& sectionId() const { return sectionId_; }
  void setSectionId(std::string id) { sectionId_ = std::move(id); }
  const std::shared_ptr<plat::TextView>& inputAreaView() const { return inputAreaView_; }
  const std::shared_ptr<InputForumPostEditorPanel>& postEditorToolPanel() const {
    return postEditorToolPanel_;
  }
  const std::shared_ptr<ForumInputPanel>& inputPanel() const { return inputPanel_; }
  std::vector<plat::Image> photoArray() const { return pictures_->pictures(); }
  QYVAssetList selectedAsset() const { return pictures_->assets(); }
  const std::shared_ptr<ForumInputPictures>& pictures() const { return pictures_; }
  const std::shared_ptr<ForumSelectAtPersonMethods>& seletedMethods() const {
    return mentions_.seletedMethods();
  }

  void addObserverForUIKeyboard();
  void removeObserverForUIKeyboard();
  // The keyboard comes up on the text unless a panel is open.
  void showMainPanel();
  void hideInputPanel();
  void setSmileySendButtonEnable(bool enabled);

  // ForumChatInputViewDelegate
  bool answers(ForumChatInputViewDelegate::Method) const override { return true; }
  void chatInputViewTopChange(double offset) override;
  void chatInputViewSendMsg(const std::string& text) override;
  void chatInputViewTakePic() override;
  void chatInputViewPickPic() override;
  void chatInputViewSmiley() override;
  void chatInputViewAtFriend() override;
  // QYVInputSmileyDelegate
  void systemSmileyDidSelectedStrId(const std::string& code) override;
  void emojiSmileyDidSelectedWithMsg(const std::string& emoji) override;
  void smileyDidReturn() override;
  void smileyViewOnSendMsg() override;
  // ForumPanelPicturesViewDelegate
  bool pickPhotoButtonClicked() override;
  void showPhotoAtIndex(long index) override;
  void deletePhotoAtIndex(long index) override;
  // QYVImagePickerControllerDelegate (only the selection with the taking-photo flag is answered)
  bool answers(QYVImagePickerControllerDelegate::Method method) const override;
  void didSelectAssets(QYVImagePickerController* picker, QYVAssetList& assets, bool isTakingPhoto) override;
  void imagePickerControllerDidCancelPick(QYVImagePickerController& picker) override;
  void failedSelectAssetWithError(QYVImagePickerController* picker, const plat::Error& error) override;
  // The camera picker
  void didFinishPickingMediaWithInfo(plat::ImagePickerController& picker, const plat::Value& info) override;
  void imagePickerControllerDidCancel(plat::ImagePickerController& picker) override;
  // The text view
  void textViewDidChange(plat::TextView& view) override;
  // The person pickers
  void didSelectAtUserID(std::uint64_t uid, const std::string& userName) override;
  void finishSeletAtPersonWith(std::uint64_t uid, const std::string& userName) override;

  void pickPictureFromAlbum();
  void sendImageToEditor(const plat::Image& photo);

 private:
  void build();
  bool pageAnswers(PostEditorComponentDelegate::Method method) const;
  void refreshPage();
  void changeEnablesReturnKeyAutomatically();
  void picturesChanged();
  void replaceSelection(const std::string& inserted);
  void popPicker(bool animated);

  std::weak_ptr<plat::ViewController> controller_;
  std::weak_ptr<PostEditorComponentDelegate> delegate_;
  std::shared_ptr<plat::TextView> inputAreaView_;
  std::shared_ptr<InputForumPostEditorPanel> postEditorToolPanel_;
  std::shared_ptr<ForumInputPanel> inputPanel_;
  std::shared_ptr<ForumInputPictures> pictures_ = std::make_shared<ForumInputPictures>();
  ForumMentionPicker mentions_;
  std::string sectionId_;
};
