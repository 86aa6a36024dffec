/*
 * Declares one object that is both a MessageDecorator layer and the delegate of the views it
 * creates, which is why it inherits so many callback interfaces. Page events come in through the
 * overridden life-cycle methods, user actions through the delegate methods, and both work on the
 * members at the end of the class. Those view members are empty until viewDidLoad has run with a
 * page. Owners, players and listeners outside are held weakly, the strategy and the conversation
 * strongly. Subclasses can replace dismissal and draft handling and reach the panels and the typed
 * text.
 */
#pragma once
// The innermost layer of the person and group chat pages: everything below the message list.
// It builds the input bar with its smiley and more-function panels and the hold-to-talk overlay,
// turns what the user types, records, takes, picks or taps into calls of the conversation's
// sending strategy, keeps the conversation's draft, sends typing notices, inserts @-mentions in
// group chats and shows the quick-reply and recent-photo pop-ups above the bar. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/contacts/IMSAppMenuConfig.h"
#include "im/ui/chat/AudioControlDelegate.h"
#include "im/ui/chat/ChatInputDecoratorDelegate.h"
#include "im/ui/chat/MessageDecorator.h"
#include "platform/base/Value.h"
#include "platform/dispatch/Timer.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/PopTipView.h"
#include "platform/ui/TableView.h"
#include "uikit/input/QYVAudioRecordingView.h"
#include "uikit/input/QYVChatInputViewDelegate.h"
#include "uikit/input/QYVInputCustomToolPanel.h"
#include "uikit/input/QYVInputPanel.h"
#include "uikit/media/browser/QYVMultiPhotoController.h"
#include "uikit/media/picker/QYVImagePickerController.h"
#include "uikit/media/video/QYVVideoRecordViewController.h"

class IMSConversation;
class MessageStrategy;

// Instances have to be owned by a std::shared_ptr before viewDidLoad or viewDidAppear runs, since
// these register the object through shared_from_this.
class ChatInputDecorator : public MessageDecorator,
                           public QYVChatInputViewDelegate,
                           public QYVAudioRecordingViewDelegate,
                           public plat::TableViewDataSource,
                           public plat::TableViewDelegate,
                           public plat::GestureRecognizerDelegate,
                           public plat::PopTipViewDelegate,
                           public plat::ImagePickerControllerDelegate,
                           public QYVImagePickerControllerDelegate,
                           public QYVMultiPhotoControllerActionDelegate,
                           public QYVVideoRecordViewControllerDelegate,
                           public std::enable_shared_from_this<ChatInputDecorator> {
 public:
  // In UTF-16 units. A text of 300 without blanks or smileys goes out as 256 and 44.
  static constexpr std::size_t kMaxMessageLength = 256;
  // Serves as the height of the bar and as its distance from the bottom edge, so both change
  // together.
  static constexpr double kToolPanelHeight = 44;
  // In seconds. It is the repeat period of the typing timer, both when the page loads and when a
  // send restarts it.
  static constexpr double kTypingInterval = 2.0;
  static constexpr std::uint64_t kShakeInterval = 10;
  static constexpr std::uint64_t kShakeNoticeInterval = 2;
  // 2 * 1024 * 1024, the 2 MiB at which chatImageOfAsset changes to the screen size.
  static constexpr std::int64_t kFullResolutionLimit = 2097152;
  static constexpr double kRecentPhotoAge = 30;
  static constexpr int kPhotoOfferSeconds = 15;
  static constexpr double kQuickReplyRowHeight = 44;
  // Names the entry in the conversation's ext that holds the draft. Drafts already stored are
  // found by this name, so changing it would lose them.
  static constexpr const char* kDraftTextKey = "draft_text";
  // Written when the draft text changes and erased together with it.
  static constexpr const char* kDraftTimeKey = "draft_time";
  static constexpr const char* kDraftNotSavedTip = "存储空间不足，草稿未能保存";
  static constexpr const char* kQuickReplyFile = "quickreply.plist";
  // Posted when recording begins, ends or fails. It carries no state, so a listener has to find
  // out for itself which of these happened.
  static constexpr const char* kAudioActiveNotification = "IMAudioActive";
  static constexpr const char* kRecorderErrorDomain = "com.jw.ZXUAudioRecorderErrorDomain";
  static constexpr long kQuickReplyLineTag = 1001;

  ChatInputDecorator(std::shared_ptr<MessageStrategy> strategy,
                     std::shared_ptr<IMSConversation> conversation);
  ~ChatInputDecorator() override;
  std::string className() const override { return "ChatInputDecorator"; }

  const std::shared_ptr<MessageStrategy>& strategy() const { return messageStrategy_; }
  // Returns the same member as strategy().
  const std::shared_ptr<MessageStrategy>& messageStrategy() const { return messageStrategy_; }
  const std::shared_ptr<IMSConversation>& conversation() const { return conversation_; }

  // Set by the page's factory before the view loads.
  bool isQuickReply = false;
  bool sendFlowerEnable = false;
  bool erpTaskEnable = false;
  bool sendNetDiskFileEnable = false;
  bool isShakeWindowShow = false;
  bool isCustomQuickReply = false;
  plat::Value customQuickReplyList;
  // Asked to stop playback when a recording begins. Held weakly: if it is unset or gone, recording
  // starts without that step.
  std::weak_ptr<AudioControlDelegate> audioControlDelegate;
  // Told of each move of the bar, after the message table has been adjusted.
  std::weak_ptr<ChatInputDecoratorDelegate> delegate;

  // What the view shows and holds.
  const std::shared_ptr<QYVInputPanel>& inputPanel() const { return inputPanel_; }
  const std::shared_ptr<QYVInputCustomToolPanel>& customToolPanel() const { return customToolPanel_; }
  // Changes the pointer and nothing else: inputPanel_ is not informed, and the draft is not filled
  // in, as didEndLoadData does that.
  void setCustomToolPanel(std::shared_ptr<QYVInputCustomToolPanel> panel) {
    customToolPanel_ = std::move(panel);
  }
  const std::shared_ptr<QYVAudioRecordingView>& chatSoundRecordingView() const {
    return chatSoundRecordingView_;
  }
  const std::vector<std::string>& inputToolBarTitleArray() const { return inputToolBarTitleArray_; }
  const std::shared_ptr<plat::PopTipView>& popTipView() const { return popTipView_; }
  const std::vector<std::string>& quickReply() const { return quickReply_; }
  const std::string& sendMsgText() const { return sendMsgText_; }
  // Changes the copy that mentions and drafts read, not the text in the field. The next change
  // reported by the field overwrites it.
  void setSendMsgText(std::string text) { sendMsgText_ = std::move(text); }
  // True means that the next text change sends a typing notice.
  bool typingNoticeEnable() const { return typingNoticeEnable_; }
  const std::shared_ptr<plat::Timer>& typingTimer() const { return typingTimer_; }
  bool isNeddToolPanelBecomeFirstResponder() const { return isNeddToolPanelBecomeFirstResponder_; }
  const std::optional<plat::Image>& quickSendImage() const { return quickSendImage_; }
  const std::shared_ptr<QYVMultiPhotoController>& multiPhotoController() const {
    return multiPhotoController_;
  }
  const std::shared_ptr<plat::TableView>& quickReplyTable() const { return quickReplyTable_; }

  // The page's life cycle.
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  // Does nothing on purpose of leaving: the draft is stored in viewWillDisappear, which covers the
  // other ways out as well.
  void leftHeaderButtonClick() override {}
  void didEndLoadData() override;
  void scrollViewWillBeginDragging(plat::ScrollView& scrollView) override;
  void avatarLongPressOnMessage(const IMSMessage::Ptr& message) override;

  // Keyboard and dismissal.
  void keybordWillShow();
  void keybordWillHide();
  // Reached from both a tap on the message table and the start of a drag, so an override affects
  // the two alike.
  virtual void dismissKeyBoard();
  bool gestureRecognizerShouldBegin(plat::GestureRecognizer& recognizer) override;
  virtual void handleSingleFingerEvent();

  // Drafts.
  virtual void processDraft();
  // The overload without arguments passes sendMsgText_ on to this one. A subclass that overrides
  // just one of them hides the other name for callers using the subclass type.
  virtual void processDraft(const std::string& text);

  // The text path.
  void chatInputViewTopChange(double difference) override;
  void chatInputViewSendMsg(const std::string& message) override;
  // Keeps sendMsgText_ in step with the field. Mentions and the draft would work on old text if a
  // change did not arrive here.
  void chatInputMessageDidChanged(const std::string& text) override;
  // The result tells the field whether to apply the change; it is false only when a group mention
  // has taken it over.
  bool chatInputShouldChangeTextInRange(plat::Range range, const std::string& replacement) override;
  bool processAtInput(const std::string& text, plat::Range range);
  // Does nothing for an empty text. A longer text can lead to several messages, in order.
  void processSendMessage(const std::string& text);
  // The pieces a text leaves in: at most 256 UTF-16 units each, never cutting a known smiley
  // code or a character in two.
  static std::vector<std::string> cutMessage(const std::string& text);
  // The timer's tick. It arms typingNoticeEnable_, while chatInputViewTyping is what sends.
  void sendTypingNotice();
  void chatInputViewTyping();

  // Voice.
  void chatInputViewBeginRecordAudio() override;
  void chatInputViewDragOutsideRecordAudio() override;
  void chatInputViewDragInsideRecordAudio() override;
  // Drops the recording, where chatInputViewEndRecordAudio keeps it.
  void chatInputViewUpOutsideRecordAudio() override;
  void chatInputViewEndRecordAudio() override;
  void audioRecordingViewDidEndRecord(QYVAudioRecordingView& view, const std::string& audioFilePath) override;
  void audioRecordingViewFailed(const plat::Error& error) override;
  // The last argument is the time on screen in seconds. A null view shows nothing.
  void showHUDTips(const std::string& text, const plat::ViewPtr& view, double hide);

  // The more-function panel.
  bool onClickMoreFunctionButtonWithIndex(long index) override;
  // Also toggles the pop-up, but only where isQuickReply is set.
  void onClickMoreFunctionButtonExtraAction() override;
  void onClickAudioButtonExtraAction() override;
  void onClickSmileyButtonExtraAction() override;
  void chatInputViewSendFlower();
  void chatInputViewErpTask();
  void chatInputViewNetDisk();
  void chatInputViewShakingwindow();
  void goVideoConferencePage(const std::string& url);
  void goPageWithUid(std::uint64_t uid, const std::string& url);
  // The item images and titles the grid shows, in order.
  void moreFunctionItems(std::vector<std::string>& images, std::vector<std::string>& titles) const;

  // Pictures and video.
  void chatInputViewTakePic();
  void chatInputViewPickPic();
  void chatInputVideo();
  std::string getRandomVideoPath() const;
  static std::string convertByteToString(std::uint64_t bytes);
  void didFinishPickingMediaWithInfo(plat::ImagePickerController& picker, const plat::Value& info) override;
  void imagePickerControllerDidCancel(plat::ImagePickerController& picker) override;
  // The album answers through the two-argument completion and the picker's camera cell; the
  // browser's callbacks are all answered.
  bool answers(QYVImagePickerControllerDelegate::Method method) const override;
  bool answers(QYVMultiPhotoControllerActionDelegate::Method) const override { return true; }
  void didCompleteAssets(QYVImagePickerController* picker, QYVAssetList& assets) override;
  void didFinishTakingPhoto(QYVImagePickerController* picker, const plat::Image& image) override;
  void imagePickerControllerDidCancelPick(QYVImagePickerController& picker) override;
  void failedSelectAssetWithError(QYVImagePickerController* picker, const plat::Error& error) override;
  void videoRecordViewControllerDidFinishRecording(QYVVideoRecordViewController& page,
                                                   const ZXUVideo& video) override;
  bool videoRecordViewControllerDidCancel(QYVVideoRecordViewController& page) override;
  // The image of an asset a chat picture is made from (screen size from 2 MiB on).
  static plat::Image chatImageOfAsset(const plat::Asset& asset);

  // Quick replies and the recent-photo offer.
  void checkRecentAsset();
  void chatInputQuickReplayPopView();
  void chatInputQuickPhotoPopView(const plat::Image& image);
  // Called without a look at popTipView_ first, for example each time the keyboard is about to
  // show, so it has to cope with no pop-up being open.
  void dismissQuickReplayPopView();
  void popTipViewWasDismissedByUser(plat::PopTipView& view) override;
  void actionButton(plat::Control& sender);
  void updateQuickReplyMessage();
  void calculateSeccondCount();
  std::string quickReplyPath() const;
  void closeQYVMultiPhotoController(QYVMultiPhotoController& controller) override;
  void singleClickForQYVMultiPhotoController(long index) override;
  void longPressForQYVMultiPhotoController(long index) override;

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

 protected:
  // Gives callbacks a shared_ptr to turn into a weak one. It throws std::bad_weak_ptr if no
  // shared_ptr owns the object, so it cannot be used in the constructor or destructor.
  std::shared_ptr<ChatInputDecorator> self() { return shared_from_this(); }
  plat::ViewPtr pageView() const;
  std::shared_ptr<plat::TableView> messageTable() const;
  // True also guarantees that conversation_ is set.
  bool isGroupChat() const;
  // Moves the table's bottom inset by the change and keeps its last row in view.
  void adjustTableForTopChange(double difference);
  void scrollMessagesToBottom() const;
  void toast(const std::string& text) const;

  // Its mainPanel() tells whether the smiley or more panel is open, which decides what a dismissal
  // closes and whether a tap may begin.
  std::shared_ptr<QYVInputPanel> inputPanel_;
  // Holds the text field. It is created inside inputPanel_ but can be exchanged by
  // setCustomToolPanel.
  std::shared_ptr<QYVInputCustomToolPanel> customToolPanel_;
  // The field's text as last reported, in UTF-8, while the positions that come with changes count
  // UTF-16 units.
  std::string sendMsgText_;
  // Keeps later loads of the message list from adding the stored draft to the field a second time.
  bool draftShown_ = false;

 private:
  void presentPopTip(const plat::ViewPtr& content);
  std::vector<IMSAppMenuConfig> conversationMenus() const;
  std::uint64_t peerUid() const;
  void sendScaledImage(const plat::Image& image, bool onMain);

  std::shared_ptr<MessageStrategy> messageStrategy_;
  // May be null: group checks then say no, and drafts are neither shown nor stored.
  std::shared_ptr<IMSConversation> conversation_;
  std::shared_ptr<QYVAudioRecordingView> chatSoundRecordingView_;
  std::vector<std::string> inputToolBarTitleArray_;
  std::shared_ptr<plat::PopTipView> popTipView_;
  std::shared_ptr<plat::TableView> quickReplyTable_;
  std::vector<std::string> quickReply_;
  // Starts false, so the first notice waits for the timer's first tick or for a sent message.
  bool typingNoticeEnable_ = false;
  // Replaced by a new timer on each send, so a pointer taken earlier through typingTimer() may be
  // to a stopped one.
  std::shared_ptr<plat::Timer> typingTimer_;
  std::uint64_t lastShakingTime_ = 0;
  std::uint64_t lastNoticeTime_ = 0;
  std::shared_ptr<plat::ImagePickerController> picker_;
  // Stopped in the destructor like the typing timer.
  std::shared_ptr<plat::Timer> quickPhotoBtnTimer_;
  std::int32_t timeIntervalForQuickPhotoBtnTimer_ = 0;
  std::optional<plat::Image> quickSendImage_;
  std::shared_ptr<QYVMultiPhotoController> multiPhotoController_;
  std::optional<double> recentImageDate_;
  // Carries the wish for focus across the member picker: set before the push, used up in the next
  // viewDidAppear.
  bool isNeddToolPanelBecomeFirstResponder_ = false;
  std::shared_ptr<plat::TapGestureRecognizer> tableTap_;
  // Filled while the page is visible and emptied when it disappears. A token has to be removed
  // from the center before it is dropped here, or its observer could no longer be taken off.
  std::vector<plat::NotificationCenter::Token> keyboardObservers_;
};
