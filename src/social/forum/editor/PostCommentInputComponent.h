#pragma once
// A comment input for a page: the forum input panel with the comment bar inside the host page's
// view, and everything between typing and a finished comment — the prefilled reply text,
// mentions, pictures from the camera or the album, the checks before sending, the stored form of
// the text, clearing, showing and hiding, and closing the input on a tap elsewhere. Level 0
// comments on a post (5000 units; camera, album and mention), level 1 replies to a comment (140
// units; mention only). Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Object.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/ViewController.h"
#include "social/forum/common/ForumPanelPicturesView.h"
#include "social/forum/common/ForumSelectAtPersonMethods.h"
#include "social/forum/editor/ForumInputPanel.h"
#include "social/forum/editor/ForumInputPictures.h"
#include "social/forum/editor/ForumMentionPicker.h"
#include "social/forum/editor/InputForumCommentToolPanel.h"
#include "social/forum/editor/InputForumPhotoPickerMainPanel.h"
#include "social/forum/editor/SelectAtMemberDelegate.h"
#include "uikit/media/picker/QYVImagePickerController.h"

class PostCommentInputComponent;

// The host. The optional calls are made only when the host answers them. The lists are the
// host's own copies.
class PostCommentInputDelegate {
 public:
  enum class Method { ChangeViewWithOffset, WillShow, WillHide };
  virtual ~PostCommentInputDelegate() = default;
  virtual void sendComment(const std::string& text, std::vector<plat::Image> images,
                           std::vector<std::uint64_t> atUids) = 0;
  virtual bool answers(Method /*method*/) const { return true; }
  virtual void changeViewWithOffset(double /*offset*/) {}
  virtual void commentInputPanelWillShow(PostCommentInputComponent& /*component*/) {}
  virtual void commentInputPanelWillHide(PostCommentInputComponent& /*component*/) {}
};

class PostCommentInputComponent : public plat::Object,
                                  public ForumChatInputViewDelegate,
                                  public InputForumCommentToolPanelDelegate,
                                  public ForumPanelPicturesViewDelegate,
                                  public QYVImagePickerControllerDelegate,
                                  public plat::ImagePickerControllerDelegate,
                                  public plat::GestureRecognizerDelegate,
                                  public SelectAtMemberDelegate,
                                  public ForumSelectAtPersonDelegate {
 public:
  static constexpr double kToolBarHeight = 44;
  static constexpr std::size_t kFirstLevelLimit = 5000;
  static constexpr std::size_t kSecondLevelLimit = 140;
  static constexpr double kFirstLevelHudDelay = 1.5;
  static constexpr double kSecondLevelHudDelay = 1.0;
  static constexpr double kNoNetworkHudDelay = 1.5;

  // One mention: its visible text mapped to its markup.
  using MentionRecord = std::map<std::string, std::string>;

  // initWithPlaceholder:needHideToolPanel:withController:lifeSquareCommentLevel:
  static std::shared_ptr<PostCommentInputComponent> create(const std::optional<std::string>& placeholder,
                                                           bool needHideToolPanel,
                                                           const plat::ViewControllerPtr& controller,
                                                           std::uint64_t level);
  PostCommentInputComponent() = default;
  std::string className() const override { return "PostCommentInputComponent"; }

  std::shared_ptr<PostCommentInputDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<PostCommentInputDelegate> d) { delegate_ = std::move(d); }
  const std::string& sectionID() const { return sectionID_; }
  void setSectionID(std::string id) { sectionID_ = std::move(id); }
  std::uint64_t commentLevel() const { return commentLevel_; }
  bool needHideToolPanel() const { return needHideToolPanel_; }
  const std::shared_ptr<ForumInputPanel>& inputPanel() const { return inputPanel_; }
  const std::shared_ptr<InputForumCommentToolPanel>& squareCommentToolPanel() const {
    return squareCommentToolPanel_;
  }
  const std::shared_ptr<InputForumPhotoPickerMainPanel>& photoPickerMainPanel() const {
    return photoPickerMainPanel_;
  }
  const std::shared_ptr<plat::TapGestureRecognizer>& singleFingerOne() const { return singleFingerOne_; }
  const std::shared_ptr<ForumInputPictures>& pictures() const { return pictures_; }
  std::vector<plat::Image> photoArray() const { return pictures_->pictures(); }
  // Pictures without library items; the count and the return key follow.
  void setPhotoArray(const std::vector<plat::Image>& photos);
  QYVAssetList selectedAsset() const { return pictures_->assets(); }
  const std::vector<std::uint64_t>& selectedAtFriends() const { return selectedAtFriends_; }
  const std::vector<MentionRecord>& selectedAtNamesValues() const { return selectedAtNamesValues_; }
  const std::string& replyPlaceholderString() const { return replyPlaceholderString_; }

  void setPlaceholder(const std::string& placeholder);
  // Prefills the input; the user id (decimal text) and the record are the only mention then.
  void setText(const std::string& text, const std::string& atUid, const MentionRecord& atNameValueDic);
  void clearInputContent();
  void showInputPanel();
  void hideInputPanel();
  void addObserverForUIKeyboard();
  void removeObserverForUIKeyboard();

  // The text in its stored form: smiley names turned into codes, then each record's visible text
  // replaced once by its markup, searching on behind the last replacement. Nothing for "".
  std::optional<std::string> convertedText(const std::string& text) const;

  // ForumChatInputViewDelegate
  bool answers(ForumChatInputViewDelegate::Method method) const override;
  void chatInputViewTopChange(double offset) override;
  void chatInputViewSendMsg(const std::string& text) override;
  void chatInputViewTakePic() override;
  void chatInputViewPickPic() override;
  void chatInputViewAtFriend() override;
  // InputForumCommentToolPanelDelegate: a backspace right after the last mention deletes it whole.
  bool growingTextViewShouldChangeText(plat::GrowingTextView& view, plat::Range range,
                                       const std::string& replacement) override;
  // ForumPanelPicturesViewDelegate
  bool pickPhotoButtonClicked() override;
  void showPhotoAtIndex(long index) override;
  void deletePhotoAtIndex(long index) override;
  // QYVImagePickerControllerDelegate
  bool answers(QYVImagePickerControllerDelegate::Method method) const override;
  void didSelectAssets(QYVImagePickerController* picker, QYVAssetList& assets, bool isTakingPhoto) override;
  void imagePickerControllerDidCancelPick(QYVImagePickerController& picker) override;
  void failedSelectAssetWithError(QYVImagePickerController* picker, const plat::Error& error) override;
  // The camera picker
  void didFinishPickingMediaWithInfo(plat::ImagePickerController& picker, const plat::Value& info) override;
  void imagePickerControllerDidCancel(plat::ImagePickerController& picker) override;
  // The tap outside
  bool gestureRecognizerShouldBegin(plat::GestureRecognizer& recognizer) override;
  bool shouldReceiveTouch(plat::GestureRecognizer& recognizer, const plat::Touch& touch) override;
  bool shouldRecognizeSimultaneously(plat::GestureRecognizer& recognizer,
                                     plat::GestureRecognizer& other) override;
  bool shouldRequireFailureOf(plat::GestureRecognizer& recognizer, plat::GestureRecognizer& other) override;
  bool shouldBeRequiredToFailBy(plat::GestureRecognizer& recognizer, plat::GestureRecognizer& other) override;
  // The person pickers
  void didSelectAtUserID(std::uint64_t uid, const std::string& userName) override;
  void finishSeletAtPersonWith(std::uint64_t uid, const std::string& userName) override;

  void openAlbum();

 private:
  void build(const std::optional<std::string>& placeholder);
  bool hostAnswers(PostCommentInputDelegate::Method method) const;
  void refreshReturnKey();
  void picturesChanged();
  void popPicker(bool animated);
  plat::ViewPtr hostView() const;

  std::weak_ptr<PostCommentInputDelegate> delegate_;
  std::weak_ptr<plat::ViewController> controller_;
  std::uint64_t commentLevel_ = 0;
  bool needHideToolPanel_ = false;
  std::string sectionID_;
  std::shared_ptr<ForumInputPanel> inputPanel_;
  std::shared_ptr<InputForumCommentToolPanel> squareCommentToolPanel_;
  std::shared_ptr<InputForumPhotoPickerMainPanel> photoPickerMainPanel_;
  std::shared_ptr<plat::TapGestureRecognizer> singleFingerOne_;
  std::shared_ptr<ForumInputPictures> pictures_ = std::make_shared<ForumInputPictures>();
  ForumMentionPicker mentions_;
  std::vector<std::uint64_t> selectedAtFriends_;
  std::vector<MentionRecord> selectedAtNamesValues_;
  std::string replyPlaceholderString_;
};
