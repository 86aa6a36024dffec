#pragma once
// The pop-up page on which the user gives one backpack item to another person: how many, a wish
// with smileys (at most 140 UTF-16 units; a smiley stands as its bracketed tip) and an optional
// voice message. A dimmed backdrop covers the screen below; the panel rests 140 points above the
// bottom (room for the record panel) and rises above the smiley panel or the keyboard.
//
// Sending converts the voice to AMR, uploads it and gives the item off the main thread, with a
// HUD over the whole page. After a success the page closes with code 1; after a failure it stays
// open with the count, the wish and the voice, so the user can try again (only that attempt's AMR
// file is removed). Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/audio/ZXUAudioPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "social/backpack/sdk/BackpackModels.h"
#include "social/backpack/ui/BPBaseViewController.h"
#include "social/backpack/ui/BPSendGiftRecordView.h"
#include "uikit/input/QYVInputSmileyMainPanel.h"

class UCECircleAvatarView;

class BPSendGiftViewControllerDelegate {
 public:
  virtual ~BPSendGiftViewControllerDelegate() = default;
  // 0: the user closed the page on the backdrop; 1: the page closed after a successful send.
  virtual void onCloseSendGiftViewController(long code) { (void)code; }
};

class BPSendGiftViewController : public BPBaseViewController,
                                 public plat::TextViewDelegate,
                                 public plat::TextFieldDelegate,
                                 public plat::GestureRecognizerDelegate,
                                 public QYVInputSmileyDelegate,
                                 public BPSendGiftRecordViewDelegate,
                                 public ZXUAudioPlayerDelegate {
 public:
  static constexpr double kContentHeight = 249.5;
  static constexpr double kRecordPanelHeight = 140;
  static constexpr double kSmileyPanelHeight = 216;
  static constexpr double kPanelAnimation = 0.3;
  static constexpr std::uint64_t kWordLimit = 140;
  static constexpr double kToastDelay = 1.5;
  static constexpr double kMessageDelay = 2;
  static constexpr const char* kSendSuccessNotification = "GiftNotify_sendGiftSuccess";
  static constexpr const char* kImageFailureLine = "组件名: 背包, 图片url: {}, code: {}";

  BPSendGiftViewController();
  ~BPSendGiftViewController() override;
  std::string className() const override { return "BPSendGiftViewController"; }
  // The dialog darkens the whole window, the status bar too: the clock is drawn light.
  plat::StatusBarStyle preferredStatusBarStyle() const override { return plat::StatusBarStyle::LightContent; }

  void setDelegate(std::weak_ptr<BPSendGiftViewControllerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  std::uint64_t sendToId() const { return sendToId_; }
  void setSendToId(std::uint64_t uid) { sendToId_ = uid; }
  const std::string& sendToName() const { return sendToName_; }
  void setSendToName(std::string name) { sendToName_ = std::move(name); }
  const BPItem& gift() const { return gift_; }
  void setGift(BPItem gift) { gift_ = std::move(gift); }

  // The page's views, for its host and tests.
  const plat::ViewPtr& modalView() const { return modalView_; }
  const plat::ViewPtr& contentView() const { return contentView_; }
  const plat::ViewPtr& centerView() const { return centerView_; }
  const std::shared_ptr<UCECircleAvatarView>& avatarImageView() const { return avatarImageView_; }
  const std::shared_ptr<plat::ImageView>& giftImageView() const { return giftImageView_; }
  const std::shared_ptr<plat::Label>& giftNameLabel() const { return giftNameLabel_; }
  const std::shared_ptr<plat::Label>& personNameLabel() const { return personNameLabel_; }
  const std::shared_ptr<plat::TextField>& numberTextField() const { return numberTextField_; }
  const std::shared_ptr<plat::ImageView>& wishInputBgView() const { return wishInputBgView_; }
  const std::shared_ptr<plat::TextView>& wishTextView() const { return wishTextView_; }
  const std::shared_ptr<plat::Label>& wishWordCountLabel() const { return wishWordCountLabel_; }
  const std::shared_ptr<plat::Button>& recordButton() const { return recordButton_; }
  const std::shared_ptr<plat::Button>& smileyButton() const { return smileyButton_; }
  const std::shared_ptr<plat::Button>& sendButton() const { return sendButton_; }
  const std::shared_ptr<BPSendGiftRecordView>& recordView() const { return recordView_; }
  const std::shared_ptr<QYVInputSmileyMainPanel>& smileyView() const { return smileyView_; }
  const plat::ViewPtr& voiceView() const { return voiceView_; }
  const std::shared_ptr<plat::ImageView>& voiceImageView() const { return voiceImageView_; }
  const std::shared_ptr<plat::Label>& timeLabel() const { return timeLabel_; }
  const std::shared_ptr<plat::Button>& deleteVoiceButton() const { return deleteVoiceButton_; }
  const std::optional<std::string>& wavFilePath() const { return wavFilePath_; }
  double initContentViewY() const { return initContentViewY_; }
  bool bOtherBordShow() const { return bOtherBordShow_; }
  std::uint64_t wishWordCount() const { return wishWordCount_; }
  bool isSending() const { return sending_; }

  void viewDidLoad() override;
  // The wish takes the focus once the page is on screen (a view outside a window cannot).
  void viewDidAppear(bool animated) override;

  void onShowRecordView();
  void onShowSmileyView();
  void showView(const plat::ViewPtr& panel);
  void dismissKeyBoard();
  void textFieldDidChange();
  void refreshMessageWordCount();
  // Removes the whole bracketed tip whose "]" was just deleted; see the page's rules.
  void processDeleteSmilelyToTextView(plat::TextView& view, const std::string& backup);
  void onClose(long code);

  // Send button and the smiley panel's send key.
  void onSend();
  void showVoiceImageView(const std::string& durationText);
  void hideVoiceImageView();
  void onDeleteVoice();
  void setOtherViewEnabledForRecordView(bool enabled);
  void playAudio(const std::string& path);
  void stopPlayAudio();
  // Leading blanks, an optional sign, then the leading digits (0 without any); saturates at
  // the 64-bit bounds.
  static std::int64_t integerValue(std::string_view text);
  // "mm:ss" of whole seconds.
  static std::string durationText(double seconds);

  // Delegates.
  bool textViewShouldBeginEditing(plat::TextView& view) override;
  void textViewDidChange(plat::TextView& view) override;
  bool textFieldShouldBeginEditing(plat::TextField& field) override;
  bool shouldReceiveTouch(plat::GestureRecognizer& recognizer, const plat::Touch& touch) override;
  void systemSmileyDidSelectedStrId(const std::string& code) override;
  void emojiSmileyDidSelectedWithMsg(const std::string& emoji) override;
  void smileyDidReturn() override;
  void smileyViewOnSendMsg() override;
  void sendGiftRecordViewDidEndRecord(const std::string& path) override;
  void sendGiftRecordViewDidBeginRecord() override;
  void sendGiftRecordViewFailRecord(const plat::Error& error) override;
  void sendGiftRecordViewBeginInterruption() override;
  void audioPlayerDidFinishPlaying(ZXUAudioPlayer& player, bool success) override;
  void audioPlayerDidEndInterruption(ZXUAudioPlayer& player) override;

 private:
  struct SendJob {
    std::uint64_t itemId = 0;
    std::uint64_t targetUid = 0;
    std::uint64_t count = 0;
    std::string wavPath;
    std::optional<std::string> amrPath;
    std::optional<std::string> text;
  };

  void drawHeadView();
  void drawGiftView();
  void drawBottomView();
  void addObserverForUIKeyboard();
  void removeObserverForUIKeyboard();
  void addTapGestureRecognizerForView(const plat::ViewPtr& view);
  void handleSingleFingerEvent(plat::GestureRecognizer& recognizer);
  void keybordWillShow();
  void keyboardWillChangeFrame(const plat::Value& userInfo);
  void hideInputPanels();
  void moveContentTo(double top, bool animated);
  void layoutWishTextView();
  void replaceSelection(const std::string& text);
  void netRequestSendGift();
  void sendFinished(const plat::Error& error, const SendJob& job);
  std::shared_ptr<BPSendGiftViewController> self();

  std::weak_ptr<BPSendGiftViewControllerDelegate> delegate_;
  std::uint64_t sendToId_ = 0;
  std::string sendToName_;
  BPItem gift_;
  plat::ViewPtr modalView_;
  plat::ViewPtr contentView_;
  std::shared_ptr<UCECircleAvatarView> avatarImageView_;
  std::shared_ptr<plat::ImageView> giftImageView_;
  std::shared_ptr<plat::Label> giftNameLabel_;
  std::shared_ptr<plat::Label> personNameLabel_;
  plat::ViewPtr centerView_;
  std::shared_ptr<plat::TextField> numberTextField_;
  std::shared_ptr<plat::ImageView> wishInputBgView_;
  std::shared_ptr<plat::TextView> wishTextView_;
  plat::ViewPtr voiceView_;
  std::shared_ptr<plat::ImageView> voiceImageView_;
  std::shared_ptr<plat::Label> timeLabel_;
  std::shared_ptr<plat::Button> deleteVoiceButton_;
  std::shared_ptr<BPSendGiftRecordView> recordView_;
  std::shared_ptr<QYVInputSmileyMainPanel> smileyView_;
  std::shared_ptr<plat::Label> wishWordCountLabel_;
  std::optional<std::string> wavFilePath_;
  std::shared_ptr<plat::Button> recordButton_;
  std::shared_ptr<plat::Button> smileyButton_;
  std::shared_ptr<plat::Button> sendButton_;
  double initContentViewY_ = 0;
  bool bOtherBordShow_ = false;
  std::optional<std::string> backupInputStr_;
  std::uint64_t wishWordCount_ = 0;
  bool observingKeyboard_ = false;
  bool sending_ = false;
  bool appeared_ = false;
};
