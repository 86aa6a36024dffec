/*
 * Puts a banner view, obtained by a synchronous event from another component, on the chat page and
 * moves it out of sight when its time is up. The view model counts one-second ticks and calls a
 * block on the tenth; the decorator answers by sliding the banner above the page and hiding it. A
 * drag of the message list puts it back and resumes the count. Without a peer or a delivered view
 * there is neither banner nor timer, and the later calls return early.
 */
#include "im/ui/chat/SendFlowerDecorator.h"

#include <chrono>

#include "container/KQPWendel.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/chat/MessageViewController.h"
#include "platform/dispatch/DispatchQueue.h"

// ---- the timer

void SendFlowerDecoratorViewModel::startTimer() {
  valid_ = true;
  schedule();
}

void SendFlowerDecoratorViewModel::schedule() {
  ticking_ = true;
  // The tick holds nothing of the model: a released model ends its timer with its handle.
  sendFlowerTimer_ = plat::DispatchQueue::main()->scheduleRepeating(
      std::chrono::seconds(1), std::chrono::seconds(1), [this] { onSendFlowerTimerFired(); });
}

void SendFlowerDecoratorViewModel::stopTimer() {
  // Clearing this flag is what tells a stop from a pause: a paused timer can be resumed, a stopped
  // one needs startTimer() again.
  valid_ = false;
  ticking_ = false;
  sendFlowerTimer_ = {};
}

void SendFlowerDecoratorViewModel::resetSendFlowerBtnTimer() {
  seccondCountForSendFlowerTimer = 0;
  if (!valid_) return;
  ticking_ = false;
  sendFlowerTimer_ = {};
}

void SendFlowerDecoratorViewModel::goOnSendFlowerBtnTimer() {
  if (!valid_ || ticking_) return;
  schedule();
  // This tick counts at once, so a resumed timer reaches 10 after nine more seconds, while a fresh
  // one needs ten.
  onSendFlowerTimerFired();
}

void SendFlowerDecoratorViewModel::onSendFlowerTimerFired() {
  if (++seccondCountForSendFlowerTimer != kTicksToHide) return;
  // The timer is paused with its count at 0 before the block runs, so the block already finds it
  // ready to be resumed.
  resetSendFlowerBtnTimer();
  if (timeFiredBlock) timeFiredBlock();
}

// ---- the decorator

SendFlowerDecorator::SendFlowerDecorator(std::shared_ptr<IMSConversation> conversation)
    : conversation_(std::move(conversation)) {}

SendFlowerDecorator::~SendFlowerDecorator() {
  // viewModel() hands out shared ownership, so the model may outlive the decorator; its timer is
  // stopped here in either case.
  if (viewModel_) viewModel_->stopTimer();
}

double SendFlowerDecorator::bannerTop() const {
  const auto page = controller();
  if (!page || !page->lastUnReadContainerView) return 0;
  const auto frame = page->lastUnReadContainerView->frame();
  return frame.origin.y + frame.height();
}

void SendFlowerDecorator::placeBanner(double top) {
  const auto page = controller();
  if (!page || !askMessageView_) return;
  const auto size = askMessageView_->frame().size;
  askMessageView_->setFrame({{page->view()->bounds().width() - size.width, top}, size});
}

void SendFlowerDecorator::viewDidLoad() {
  MessageDecorator::viewDidLoad();
  const auto page = controller();
  const auto uri = conversation_ ? conversation_->contactURI() : nullptr;
  const std::string peer = uri ? uri->uriString() : "";
  if (!page || peer.empty()) return;
  const plat::Value answer = KQPWendel::instance()->triggerEventSync(
      plat::Value::dictionary(
          {{kSourceControllerKey, plat::Value(std::static_pointer_cast<plat::Object>(page))}}),
      kAskMessageViewEvent, plat::Value::dictionary({{"uid", peer}}));
  const auto view = answer[0]["chatAskMessageView"].as<plat::View>();
  if (!view) return;
  askMessageView_ = view;
  page->view()->addSubview(askMessageView_);
  placeBanner(bannerTop());
  viewModel_ = std::make_shared<SendFlowerDecoratorViewModel>();
  std::weak_ptr<SendFlowerDecorator> weakSelf = shared_from_this();
  // The decorator owns the model and the model owns this block, so a strong capture would keep
  // both alive for good.
  viewModel_->timeFiredBlock = [weakSelf] {
    if (const auto self = weakSelf.lock()) self->hideSendFlowerChatInletView();
  };
  viewModel_->startTimer();
}

void SendFlowerDecorator::scrollViewWillBeginDragging(plat::ScrollView& scrollView) {
  MessageDecorator::scrollViewWillBeginDragging(scrollView);
  showSendFlowerChatInletView();
}

void SendFlowerDecorator::hideSendFlowerChatInletView() {
  if (!askMessageView_) return;
  std::weak_ptr<SendFlowerDecorator> weakSelf = shared_from_this();
  plat::View::animate(
      kHideDuration,
      [weakSelf] {
        const auto self = weakSelf.lock();
        if (!self || !self->askMessageView_) return;
        // The top is minus the banner's own height: 60 high, it ends at -60 with its lower edge on
        // the page's top edge.
        self->placeBanner(-self->askMessageView_->frame().height());
        if (const auto page = self->controller()) page->view()->layoutIfNeeded();
      },
      [weakSelf](bool) {
        // The hidden flag is set only after the slide, and showing tests that flag, so a drag
        // during the slide changes nothing.
        if (const auto self = weakSelf.lock(); self && self->askMessageView_)
          self->askMessageView_->setHidden(true);
      });
}

void SendFlowerDecorator::showSendFlowerChatInletView() {
  // A drag while the banner is visible neither moves it nor restarts its count.
  if (!askMessageView_ || !askMessageView_->isHidden()) return;
  placeBanner(bannerTop());
  askMessageView_->setHidden(false);
  if (viewModel_) viewModel_->goOnSendFlowerBtnTimer();
}
