#pragma once
// The input logic of the microblog composer. The page creates one when its view loads, over its
// own text view: the decorator builds the input panel into the page's view and answers every
// input action (pictures from the library or the camera, mentions, topics, smileys, sending from
// the smiley panel, voice, video and vote). It keeps the post's pending pictures, recordings and
// vote and reports every change to the page through MicroBlogEditDecoratorDelegate; the page
// draws the attachments and sends. Pictures and recordings together never number more than 9.
// Main thread only.
//
//   decorator = MicroBlogEditDecorator::initWithInputAreaView(textView, page, 54);
//   decorator->setDelegate(page);
//   decorator->addObserverForUIKeyboard();

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "platform/image/Image.h"
#include "platform/photos/AssetsLibrary.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/TextView.h"
#include "social/microblog/common/MicroblogAudio.h"
#include "social/microblog/common/MicroblogBaseViewController.h"
#include "social/microblog/common/MicroblogSelectAtPersonMethods.h"
#include "social/microblog/common/MicroblogVideo.h"
#include "social/microblog/composeinput/ChatInputViewDelegate.h"
#include "social/microblog/composeinput/MicroblogEditAudioRecordView.h"
#include "social/microblog/composeinput/MicroblogInputPanel.h"
#include "social/microblog/composeinput/MicroblogInputToolPanel.h"
#include "social/microblog/composeinput/MicroblogThemeSelectViewControllerDelegate.h"
#include "social/microblog/service/MicroblogVoteInfo.h"
#include "uikit/input/QYVInputSmileyMainPanel.h"
#include "uikit/media/picker/QYVAssetsLibrary.h"
#include "uikit/media/picker/QYVImagePickerController.h"
#include "uikit/media/video/QYVVideoRecordViewController.h"

// The page's side. Every method is optional: the decorator sends one only when answers() says so.
class MicroBlogEditDecoratorDelegate {
 public:
  enum class Method {
    ChangeViewWithOffset,
    EditComponentDidSendMicroBlog,
    RefreshCountLabelAndSendButton,
    DidSelectedAtComplete,
    PreparePastString,
    IsHaveImage,
    EndRecordAudio,
    EndRecordVideo,
    EndVote
  };
  virtual ~MicroBlogEditDecoratorDelegate() = default;
  virtual bool answers(Method /*method*/) const { return true; }
  virtual void changeViewWithOffset(double offset) { (void)offset; }
  virtual void editComponentDidSendMicroBlog(const std::string& text) { (void)text; }
  virtual void refreshCountLabelAndSendButton(plat::TextView& textView) { (void)textView; }
  virtual void didSelectedAtComplete(std::uint64_t uid, const std::string& userName) {
    (void)uid, (void)userName;
  }
  // The text to show instead of the whole text.
  virtual std::string preparePastString(const std::string& text) { return text; }
  virtual void isHaveImage(const std::vector<plat::Image>& pictures) { (void)pictures; }
  virtual void endRecordAudio(const std::shared_ptr<MicroblogAudio>& audio) { (void)audio; }
  virtual void endRecordVideo(const std::shared_ptr<MicroblogVideo>& video) { (void)video; }
  virtual void endVote(const MicroblogVoteInfo& vote) { (void)vote; }
};

class MicroBlogEditDecorator : public plat::Object,
                               public ChatInputViewDelegate,
                               public plat::ImagePickerControllerDelegate,
                               public QYVImagePickerControllerDelegate,
                               public plat::TextViewDelegate,
                               public QYVInputSmileyDelegate,
                               public MicroblogThemeSelectViewControllerDelegate,
                               public MicroblogSelectAtPersonDelegate,
                               public MicroblogInputMoreFunctionDelegate,
                               public MicroblogEditAudioRecordViewDelegate,
                               public QYVVideoRecordViewControllerDelegate {
 public:
  static constexpr std::size_t kMaxAttachments = 9;
  static constexpr int kPictureScene = 2;
  static constexpr double kToolBarHeight = 44;
  static constexpr double kVideoMaximumSeconds = 30;
  static constexpr double kFailureToastDelay = 0.5;
  static constexpr const char* kAudioKey = "audio";
  static constexpr const char* kVideoKey = "video";
  // The photo library refused the app.
  static constexpr long long kLibraryAccessDenied = -3311;
  // The console line of an asset that gave no picture.
  static constexpr const char* kNoPictureLine = "😄😳😜😜😜😙😣😍😘😘😣😣";

  // initWithInputAreaView:withController:withNodeType:
  static std::shared_ptr<MicroBlogEditDecorator> initWithInputAreaView(
      std::shared_ptr<plat::TextView> inputAreaView,
      const std::shared_ptr<MicroblogBaseViewController>& controller, std::uint64_t nodeType);
  MicroBlogEditDecorator() = default;
  ~MicroBlogEditDecorator() override;
  std::string className() const override { return "MicroBlogEditDecorator"; }

  // The topic picker's maker (process-wide; tests and the component install one).
  static void setThemeSelectMaker(MicroblogThemeSelectMaker maker);

  std::shared_ptr<MicroBlogEditDecoratorDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<MicroBlogEditDecoratorDelegate> d) { delegate_ = std::move(d); }

  // State the page reads.
  const std::vector<plat::Image>& photoArray() const { return photoArray_; }
  // Keys "audio" (a MicroblogAudio) and "video" (a MicroblogVideo) only; the page may remove them.
  std::map<std::string, plat::Value>& attachDic() { return attachDic_; }
  std::shared_ptr<MicroblogAudio> attachedAudio() const;
  std::shared_ptr<MicroblogVideo> attachedVideo() const;
  // 9 less the recordings.
  std::uint64_t maxPhotoCount() const { return kMaxAttachments - attachDic_.size(); }
  const std::optional<MicroblogVoteInfo>& voteInfo() const { return voteInfo_; }
  void setVoteInfo(std::optional<MicroblogVoteInfo> vote) { voteInfo_ = std::move(vote); }
  const std::vector<std::shared_ptr<plat::Asset>>& selectedAsset() const { return selectedAsset_; }
  std::uint64_t editNodeType() const { return editNodeType_; }
  const std::shared_ptr<MicroblogEditorInputToolPanel>& editorInputToolPanel() const {
    return editorInputToolPanel_;
  }
  const std::shared_ptr<MicroblogInputPanel>& inputPanel() const { return inputPanel_; }
  const std::shared_ptr<plat::TextView>& inputAreaView() const { return inputAreaView_; }
  const std::shared_ptr<MicroblogEditAudioRecordView>& audioRecordView() const { return audioRecordView_; }
  const std::shared_ptr<plat::ImagePickerController>& picker() const { return picker_; }
  std::shared_ptr<MicroblogBaseViewController> controller() const { return controller_.lock(); }

  // What the page calls.
  std::shared_ptr<MicroblogInputPanel> getToolPanel() const { return inputPanel_; }
  void showMainPanel();
  void hideInputPanel();
  bool isEditModel() const { return inputPanel_->keyBoardIsShow(); }
  void addObserverForUIKeyboard();
  void removeObserverForUIKeyboard();
  void setSmileySendButtonEnable(bool enable);
  void removePictureAtIndex(std::size_t index) { deletePhotoAtIndex(index); }
  void deletePhotoAtIndex(std::size_t index);
  void pickPictureFromAlbum();
  void pickPhotoButtonClicked() { pickPictureFromAlbum(); }
  void openAudioRecordView();
  void openVideoRecordController();
  void openStartVoteController();
  bool addAttachEnable() const { return photoArray_.size() + attachDic_.size() != kMaxAttachments; }
  void showPhotoAtIndex(std::size_t index) { (void)index; }

  // Tool bar.
  void chatInputViewTopChange(double offset) override;
  void chatInputViewSendMsg(const std::string& text) override;
  void chatInputViewShowKeyboard() override;
  void chatInputViewTakePic() override;
  void chatInputViewPickPic() override;
  void chatInputViewAtFriend() override;
  void chatInputViewSmiley() override;
  void chatInputViewTopic() override;
  void chatInputViewMore() override;
  // Text view.
  void textViewDidChange(plat::TextView& view) override;
  void scrollViewWillBeginDragging(plat::ScrollView& view) override;
  // Photo picker.
  bool answers(QYVImagePickerControllerDelegate::Method method) const override {
    return method == QYVImagePickerControllerDelegate::Method::DidSelectAssetsTakingPhoto;
  }
  using ChatInputViewDelegate::answers;
  using MicroblogEditAudioRecordViewDelegate::answers;
  void didSelectAssets(QYVImagePickerController* picker, QYVAssetList& assets, bool isTakingPhoto) override;
  void failedSelectAssetWithError(QYVImagePickerController* picker, const plat::Error& error) override;
  void imagePickerControllerDidCancelPick(QYVImagePickerController& picker) override;
  // System camera.
  void didFinishPickingMediaWithInfo(plat::ImagePickerController& picker, const plat::Value& info) override;
  void imagePickerControllerDidCancel(plat::ImagePickerController& picker) override;
  // Smiley panel.
  void systemSmileyDidSelectedStrId(const std::string& code) override;
  void emojiSmileyDidSelectedWithMsg(const std::string& emoji) override;
  void smileyDidReturn() override;
  void smileyViewOnSendMsg() override;
  // Topic and person pickers.
  void didSelectTheTheme(const std::string& theme) override;
  void finishSeletAtPersonWith(std::uint64_t uid, const std::string& userName) override;
  // More functions.
  void onClickMoreFunctionButtonWithType(std::uint64_t type) override;
  // Voice recording view.
  void microblogEditRecordViewDidEndRecord(const std::shared_ptr<MicroblogAudio>& audio) override;
  void microblogEditRecordViewDidRerecord() override;
  // Video recorder.
  void videoRecordViewControllerDidFinishRecording(QYVVideoRecordViewController& page,
                                                   const ZXUVideo& video) override;
  void videoRecordViewControllerDidRerecord(QYVVideoRecordViewController& page) override;

  // changeEnablesReturnKeyAutomatically: the return key waits for text only while there are no pictures.
  void changeEnablesReturnKeyAutomatically();

 private:
  void buildPanels(std::uint64_t nodeType);
  void resignInput();
  void closeAudioRecordView();
  // Replaces the selection with the text, keeps the cursor after it and shows it.
  void replaceSelection(const std::string& text);
  void refresh();
  void reportPictures();
  void toast(const std::string& key);
  void setRecording(const char* key, plat::Value value);
  std::shared_ptr<MicroBlogEditDecorator> self();
  template <class F>
  void tell(MicroBlogEditDecoratorDelegate::Method method, F&& call) {
    if (auto d = delegate(); d && d->answers(method)) call(*d);
  }

  std::weak_ptr<MicroBlogEditDecoratorDelegate> delegate_;
  std::vector<plat::Image> photoArray_;
  std::map<std::string, plat::Value> attachDic_;
  std::optional<MicroblogVoteInfo> voteInfo_;
  std::shared_ptr<MicroblogEditorInputToolPanel> editorInputToolPanel_;
  std::weak_ptr<MicroblogBaseViewController> controller_;
  std::shared_ptr<MicroblogInputPanel> inputPanel_;
  std::shared_ptr<plat::TextView> inputAreaView_;
  std::shared_ptr<plat::ImagePickerController> picker_;
  std::vector<std::shared_ptr<plat::Asset>> selectedAsset_;
  std::shared_ptr<QYVAssetsLibrary> assetsLibrary_;
  std::uint64_t editNodeType_ = 0;
  std::shared_ptr<MicroblogSelectAtPersonMethods> seletedMethods_;
  std::shared_ptr<MicroblogEditAudioRecordView> audioRecordView_;
};
