#pragma once
// The flower banner of a person chat: the flower component's view asking for flowers, shown just
// below the unread-messages bar, hidden after ten seconds and back whenever the user starts to
// drag the message list. SendFlowerDecoratorViewModel is its one-second timer.

#include <functional>
#include <memory>
#include <string>

#include "im/ui/chat/MessageDecorator.h"
#include "platform/dispatch/TimerHandle.h"
#include "platform/ui/View.h"

class IMSConversation;

class SendFlowerDecoratorViewModel {
 public:
  static constexpr int kTicksToHide = 10;

  ~SendFlowerDecoratorViewModel() { stopTimer(); }

  // A repeating 1 s tick on the main queue.
  void startTimer();
  // Drops the timer for good.
  void stopTimer();
  // Count 0 and the timer paused.
  void resetSendFlowerBtnTimer();
  // A paused timer resumes with an immediate tick.
  void goOnSendFlowerBtnTimer();
  void onSendFlowerTimerFired();

  bool isValid() const { return valid_; }
  bool isPaused() const { return valid_ && !ticking_; }
  int seccondCountForSendFlowerTimer = 0;
  std::function<void()> timeFiredBlock;

 private:
  void schedule();

  bool valid_ = false;
  bool ticking_ = false;
  plat::TimerHandle sendFlowerTimer_;
};

class SendFlowerDecorator : public MessageDecorator,
                            public std::enable_shared_from_this<SendFlowerDecorator> {
 public:
  static constexpr const char* kAskMessageViewEvent = "event_sendflower_chat_askmessage_view";
  static constexpr const char* kSourceControllerKey = "KEY_CMP_SRC_CONTROLLER";
  static constexpr double kHideDuration = 0.8;

  explicit SendFlowerDecorator(std::shared_ptr<IMSConversation> conversation);
  ~SendFlowerDecorator() override;
  std::string className() const override { return "SendFlowerDecorator"; }

  void viewDidLoad() override;
  void scrollViewWillBeginDragging(plat::ScrollView& scrollView) override;
  void hideSendFlowerChatInletView();
  void showSendFlowerChatInletView();

  const plat::ViewPtr& askMessageView() const { return askMessageView_; }
  const std::shared_ptr<SendFlowerDecoratorViewModel>& viewModel() const { return viewModel_; }

 private:
  // Right edge on the page's right edge, top at `top`.
  void placeBanner(double top);
  double bannerTop() const;

  std::shared_ptr<IMSConversation> conversation_;
  plat::ViewPtr askMessageView_;
  std::shared_ptr<SendFlowerDecoratorViewModel> viewModel_;
};
