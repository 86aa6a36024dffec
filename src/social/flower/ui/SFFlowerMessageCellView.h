#pragma once
// One message cell of the settings page (ask or thank): a title, a text box with a word counter
// and a confirm button, a hold-to-record button behind a mode switch, the bubble of the stored
// message with a delete button, and a remark. The length rule counts UTF-16 units below 128 as
// half a word: at most 20 words (20 CJK characters or 40 ASCII letters). Return submits and
// never enters the text.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "social/flower/ui/SFSetMessageView.h"

class SFFlowerMessageCellViewDelegate {
 public:
  virtual ~SFFlowerMessageCellViewDelegate() = default;
  virtual void flowerMessageCellViewBeginRecordAudio(std::int64_t type) = 0;
  virtual void flowerMessageCellViewDragOutsideRecordAudio() = 0;
  virtual void flowerMessageCellViewDragInsideRecordAudio() = 0;
  virtual void flowerMessageCellViewUpOutsideRecordAudio() = 0;
  virtual void flowerMessageCellViewEndRecordAudio() = 0;
  virtual void flowerMessageCellViewDeleteMessage(std::int64_t type) = 0;
  virtual void flowerMessageCellViewSetTextMessage(const std::string& text, std::int64_t type) = 0;
  virtual void flowerMessageCellViewResubmitFlowerMessage(
      const std::shared_ptr<SFFlowerMessage>& message) = 0;
  virtual void flowerMessageCellViewWillBeginPlayAudioMessage(std::int64_t type) { (void)type; }
};

class SFFlowerMessageCellView : public plat::View,
                                public plat::TextViewDelegate,
                                public SFBaseMessageViewDelegate {
 public:
  static constexpr std::uint64_t kMaxWords = 20;
  static constexpr double kHeight = 115;

  static std::shared_ptr<SFFlowerMessageCellView> make(std::int64_t messageType);
  explicit SFFlowerMessageCellView(std::int64_t messageType);
  ~SFFlowerMessageCellView() override;
  std::string className() const override { return "SFFlowerMessageCellView"; }

  // Half a word per UTF-16 unit below 128, a word per other unit, rounded up.
  static std::uint64_t lengthOfWishesText(const std::string& text);

  std::int64_t messageType() const { return messageType_; }
  void setDelegate(std::weak_ptr<SFFlowerMessageCellViewDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  void setFlowerMessageViewWithMessage(const std::shared_ptr<SFFlowerMessage>& message);
  void deleteMessageSuccessLayoutView();
  void actionSwitch();
  void onSetMessage();

  const std::shared_ptr<plat::ImageView>& textBgView() const { return textBgView_; }
  const std::shared_ptr<plat::TextView>& textView() const { return textView_; }
  const std::shared_ptr<plat::Label>& wordCountLabel() const { return wordCountLabel_; }
  const std::shared_ptr<plat::Button>& switchButton() const { return switchButton_; }
  const std::shared_ptr<plat::Button>& recordButton() const { return recordButton_; }
  const std::shared_ptr<plat::Button>& deleteButton() const { return deleteButton_; }
  const std::shared_ptr<plat::Button>& confirmButton() const { return confirmButton_; }
  const std::shared_ptr<SFSetMessageView>& messageView() const { return messageView_; }

  bool shouldChangeText(plat::TextView& view, plat::Range range, const std::string& replacement) override;
  void textViewDidChange(plat::TextView& view) override;
  void resubmitFlowerMessage(const std::shared_ptr<SFFlowerMessage>& message) override;
  void flowerMessageViewWillBeginPlayAudioMessage(std::int64_t type) override;

 private:
  void wire();
  std::shared_ptr<SFFlowerMessageCellViewDelegate> delegate() const { return delegate_.lock(); }

  std::int64_t messageType_;
  std::weak_ptr<SFFlowerMessageCellViewDelegate> delegate_;
  std::shared_ptr<plat::Label> titleLabel_;
  std::shared_ptr<plat::Label> wordCountLabel_;
  std::shared_ptr<plat::ImageView> textBgView_;
  std::shared_ptr<plat::TextView> textView_;
  std::shared_ptr<plat::Button> recordButton_;
  std::shared_ptr<plat::Button> switchButton_;
  std::shared_ptr<plat::Button> deleteButton_;
  std::shared_ptr<plat::Button> confirmButton_;
  std::shared_ptr<plat::Label> remarkLabel_;
  std::shared_ptr<SFSetMessageView> messageView_;
};
