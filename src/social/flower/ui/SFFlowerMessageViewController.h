#pragma once
// The ask and thank message settings (the manager's third tab): one cell per message, text or
// recorded voice, and the user's flower balance. Saves and deletes go to the flower service on
// the global queue; a recording is converted to AMR and uploaded through the backpack's file
// service first. A recording whose conversion fails is not saved: the bubble shows it failed,
// so it can be sent again. Only one cell plays at a time.

#include <cstdint>
#include <memory>
#include <set>

#include "platform/ui/Label.h"
#include "social/flower/ui/SFFlowerMessageCellView.h"
#include "social/flower/ui/SFUtil.h"
#include "uikit/input/QYVAudioRecordingView.h"

class SFFlowerMessageViewController : public SFBaseViewController,
                                      public SFFlowerMessageCellViewDelegate,
                                      public QYVAudioRecordingViewDelegate {
 public:
  static constexpr std::uint64_t kBalanceItems = 100;
  static constexpr double kKeyboardLift = 130;

  ~SFFlowerMessageViewController() override;
  std::string className() const override { return "SFFlowerMessageViewController"; }

  const std::shared_ptr<SFFlowerMessageCellView>& askFlowerMessageCellView() const { return ask_; }
  const std::shared_ptr<SFFlowerMessageCellView>& thankFlowerMessageCellView() const { return thank_; }
  const std::shared_ptr<QYVAudioRecordingView>& audioRecordingView() const { return recorder_; }
  const std::shared_ptr<plat::Label>& flowerLeftCountLabel() const { return leftLabel_; }
  std::int64_t recordMessageType() const { return recordMessageType_; }
  // The cell of a type: the ask cell for 1, the thank cell otherwise.
  std::shared_ptr<SFFlowerMessageCellView> messageSetView(std::int64_t type) const;

  void viewDidLoad() override;
  void requestFlowerLeftCount();
  void netRequestSetFlowerMessage(const std::shared_ptr<SFFlowerMessage>& message);
  void deleteFlowerMessage(std::int64_t type);
  void stopPlayAudioMessage(std::int64_t type);
  void dismissKeyBoard();

  void flowerMessageCellViewBeginRecordAudio(std::int64_t type) override;
  void flowerMessageCellViewDragOutsideRecordAudio() override;
  void flowerMessageCellViewDragInsideRecordAudio() override;
  void flowerMessageCellViewUpOutsideRecordAudio() override;
  void flowerMessageCellViewEndRecordAudio() override;
  void flowerMessageCellViewDeleteMessage(std::int64_t type) override;
  void flowerMessageCellViewSetTextMessage(const std::string& text, std::int64_t type) override;
  void flowerMessageCellViewResubmitFlowerMessage(const std::shared_ptr<SFFlowerMessage>& message) override;
  void flowerMessageCellViewWillBeginPlayAudioMessage(std::int64_t type) override;

  void audioRecordingViewDidBeginRecord(QYVAudioRecordingView& view) override;
  void audioRecordingViewDidEndRecord(QYVAudioRecordingView& view, const std::string& audioFilePath) override;
  void audioRecordingViewFailed(const plat::Error& error) override;

 private:
  std::weak_ptr<SFFlowerMessageViewController> weakSelf();
  void setFlowerLeftCount(std::int64_t count);
  void loadMessage(std::int64_t type);
  // A message that could not load: the page says why over both message cells, so it is not
  // taken for a message never set, with a button that loads again each one that failed; the
  // view goes once none is left failed.
  void showLoadFailure(const plat::Error& error);
  void confirm(const std::string& messageKey, std::function<void()> then);

  std::shared_ptr<SFFlowerMessageCellView> ask_;
  std::shared_ptr<SFFlowerMessageCellView> thank_;
  std::shared_ptr<QYVAudioRecordingView> recorder_;
  std::shared_ptr<plat::Label> leftLabel_;
  std::int64_t recordMessageType_ = 0;
  bool isMoveupForView_ = false;
  std::set<std::int64_t> failedMessages_;
};
