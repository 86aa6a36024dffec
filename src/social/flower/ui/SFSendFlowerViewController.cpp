/*
 * Builds the send card in code and runs the send behind it. The number of flowers left is held
 * twice: SFFlowerLeftCount is the shared cache, and flowerCount_ is the page's own copy, from
 * which the wheel's rows and titles are made. The page opens with the cached number while a
 * background request totals the backpack and corrects both if they differ. Send turns the wheel's
 * marked row into an amount, calls the service on the global queue and finishes in sent() on the
 * main queue, which updates the cache, tells the rest of the app and closes the page.
 */
#include "social/flower/ui/SFSendFlowerViewController.h"

#include "container/KQPWendel.h"
#include "foundation/ZXUOperationManager.h"
#include "platform/base/TextFormat.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "social/backpack/sdk/BackpackManager.h"
#include "social/flower/sdk/SendFlowerManager.h"
#include "social/flower/ui/SFDropDownAlertView.h"
#include "uikit/QYVHexColors.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCUser.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace {

std::string text(const std::string& key) {
  return SFUtil::localizedString(key);
}
// colorWithKey may give no colour for a key; black stands in, so callers need no check of their
// own.
plat::Color skinColor(const std::string& key) {
  return SFUtil::colorWithKey(key).value_or(plat::Color::blackColor());
}
plat::Color lineColor() {
  return qyv_colorWithHexString("c5c5c5").value_or(plat::Color::grayColor());
}
std::shared_ptr<plat::View> line(plat::Rect frame) {
  auto view = std::make_shared<plat::View>(frame);
  view->setBackgroundColor(lineColor());
  return view;
}
std::shared_ptr<plat::Button> cardButton(const std::string& titleKey, const std::string& colorKey,
                                         plat::Rect frame) {
  auto button = std::make_shared<plat::Button>(frame);
  button->setBackgroundColor(plat::Color::clearColor());
  button->setTitle(text(titleKey));
  button->setTitleColor(skinColor(colorKey));
  button->titleLabel()->setFont(plat::Font::systemFont(17));
  return button;
}

}  // namespace

// Needs the controller to be owned by a shared_ptr already, so it can't be called from a
// constructor.
std::weak_ptr<SFSendFlowerViewController> SFSendFlowerViewController::weakSelf() {
  return std::static_pointer_cast<SFSendFlowerViewController>(shared_from_this());
}

// May look the type up through SFUtil on first use, so both callers run it on the global queue.
// sent() runs on the main queue and reads the atomic itself instead; by then the worker in onSend
// has filled it in.
std::int64_t SFSendFlowerViewController::itemTypeId() {
  if (itemTypeId_.load() <= 0) itemTypeId_.store(static_cast<std::int64_t>(SFUtil::flowerItemTypeId()));
  return itemTypeId_.load();
}

void SFSendFlowerViewController::viewDidLoad() {
  const auto root = view();
  root->setBackgroundColor(plat::Color::clearColor());
  const plat::Size size = root->bounds().size;

  // The card is added to the root beside this dark view, not inside it, so the tap that closes the
  // page belongs to the area around the card.
  modalView_ = std::make_shared<plat::View>(root->bounds());
  modalView_->setAutoresizingMask(plat::kFlexibleSize);
  modalView_->setBackgroundColor(plat::Color(0, 0, 0, 0.7));
  // The closures below are kept by views that the controller itself owns; a strong pointer in them
  // would form a cycle and the page would never be freed.
  const auto weak = weakSelf();
  auto tap = std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
    if (auto self = weak.lock()) self->onClose();
  });
  modalView_->addGestureRecognizer(tap);
  root->addSubview(modalView_);

  const double cw = size.width - 50;
  contentView_ =
      std::make_shared<plat::View>(plat::Rect{25, (size.height - kCardHeight) / 2, cw, kCardHeight});
  contentView_->setBackgroundColor(plat::Color::whiteColor());
  contentView_->layer().setCornerRadius(5);
  contentView_->setClipsToBounds(true);
  root->addSubview(contentView_);

  titleLabel_ = std::make_shared<plat::Label>(plat::Rect{20, 10, cw - 40, 30});
  titleLabel_->setBackgroundColor(plat::Color::clearColor());
  titleLabel_->setTextColor(skinColor("send_flower_title"));
  titleLabel_->setFont(plat::Font::systemFont(17));
  titleLabel_->setTextAlignment(plat::TextAlignment::Center);
  contentView_->addSubview(titleLabel_);
  auto titleLine = std::make_shared<plat::View>(plat::Rect{15, 40, cw - 30, 2});
  titleLine->setBackgroundColor(skinColor("send_flower_title"));
  contentView_->addSubview(titleLine);
  auto flower = std::make_shared<plat::ImageView>(plat::Rect{(cw - 40) / 2, 52, 40, 40});
  flower->setImage(SFUtil::imageNamed("send_flower.png"));

  // The lower part is laid out upwards from the card's bottom edge. With a height of 267 the
  // buttons start at 227, the divider at 226 and the count label at 201, which leaves a gap of 5
  // above the divider.
  const double buttonsTop = kCardHeight - 40;
  contentView_->addSubview(line({0, buttonsTop - 1, cw, 1}));
  cancelButton_ = cardButton("SFSendFlowerViewController_Cancel", "send_flower_cancel_button",
                             {0, buttonsTop, cw / 2, 40});
  cancelButton_->addTarget(
      [weak](plat::Control&) {
        if (auto self = weak.lock()) self->onClose();
      },
      plat::kTouchUpInside);
  contentView_->addSubview(cancelButton_);
  contentView_->addSubview(line({cw / 2, buttonsTop, 1, 40}));
  sendButton_ = cardButton("SFSendFlowerViewController_Send", "send_flower_send_button",
                           {cw / 2, buttonsTop, cw / 2, 40});
  sendButton_->addTarget(
      [weak](plat::Control&) {
        if (auto self = weak.lock()) self->onSend();
      },
      plat::kTouchUpInside);
  contentView_->addSubview(sendButton_);

  const double leftTop = buttonsTop - 1 - 5 - 20;
  flowerLeftLabel_ = std::make_shared<plat::Label>(plat::Rect{10, leftTop, cw - 20, 20});
  flowerLeftLabel_->setTextAlignment(plat::TextAlignment::Right);
  flowerLeftLabel_->setBackgroundColor(plat::Color::clearColor());
  flowerLeftLabel_->setFont(plat::Font::systemFont(12));
  flowerLeftLabel_->setTextColor(skinColor("send_flower_left_count"));
  contentView_->addSubview(flowerLeftLabel_);

  // The wheel reaches up behind the flower picture, which stands in front of it: the band, centred
  // in the wheel, then sits close under the flower, and the figures above the band pass behind it.
  const double wheelTop = 52 + 10;
  // The wheel takes what is left between 62 and 5 above the count label: 201 - 5 - 62 = 134 high.
  // Its centre is at 129, and the flower picture ends at 92.
  selector_ = std::make_shared<SFValueSelectorView>(
      plat::Rect{(cw - 100) / 2, wheelTop, 100, leftTop - 5 - wheelTop});
  const auto self = std::static_pointer_cast<SFSendFlowerViewController>(shared_from_this());
  selector_->setDataSource(std::static_pointer_cast<SFValueSelectorViewDataSource>(self));
  selector_->setDelegate(std::static_pointer_cast<SFValueSelectorViewDelegate>(self));
  contentView_->addSubview(selector_);
  contentView_->addSubview(flower);

  // These calls come last because setFlowerCount writes to the label and reloads the wheel, so
  // both must exist. A count set before the view loaded was only stored; it is shown here.
  showTitle();
  setFlowerCount(flowerCount_);
  requestFlowerLeftCount();
}

// A name given by the opener is used as it is. Without one, the title is built with the numeric id
// until the user lookup answers; a missing user or an empty display name leaves the title alone.
void SFSendFlowerViewController::showTitle() {
  const std::string format = text("SFSendFlowerViewController_SendToWho");
  if (!sendToName.empty()) {
    titleLabel_->setText(plat::formatText(format, {sendToName}));
    return;
  }
  const auto weak = weakSelf();
  UCUserInterface::setTextWithUid(
      titleLabel_, sendToId, plat::formatText(format, {std::to_string(sendToId)}),
      [weak, format](const std::shared_ptr<UCUser>& user, const plat::Error&) {
        auto self = weak.lock();
        if (!self || !user) return;
        self->sendToName = user->uce_displayName().value_or("");
        if (!self->sendToName.empty())
          self->titleLabel_->setText(plat::formatText(format, {self->sendToName}));
      });
}

void SFSendFlowerViewController::setFlowerCount(std::int64_t count) {
  if (count < 0) return;
  flowerCount_ = count;
  // No label yet means the view hasn't loaded, so the count is only kept. The label also vouches
  // for selector_, because viewDidLoad creates both before its first call here.
  if (!flowerLeftLabel_) return;
  flowerLeftLabel_->setText(
      plat::formatText(text("SFSendFlowerViewController_FlowerLeft"), {std::to_string(count)}));
  selector_->reloadData();
}

void SFSendFlowerViewController::requestFlowerLeftCount() {
  // The waiting toast appears only when the cache has nothing to show; with a positive cached
  // count the refresh runs silently.
  if (SFFlowerLeftCount.load() <= 0)
    QYVToastHud::instance()->showWithLable(true, text("SFSendFlowerViewController_FlowerLeftRequesting"), "",
                                           contentView_);
  setFlowerCount(SFFlowerLeftCount.load());
  const auto weak = weakSelf();
  ZXUOperationManager::dispatchAsyncGlobalQueue([weak] {
    auto self = weak.lock();
    if (!self) return;
    plat::Error error;
    // The clamp keeps a negative type id from turning into a huge unsigned number in the cast.
    const auto items = BackpackManager::currentManager()->itemService()->getMyItemListWithTypeId(
        static_cast<std::uint64_t>(std::max<std::int64_t>(self->itemTypeId(), 0)), 0, 100, &error);
    self.reset();
    ZXUOperationManager::dispatchAsyncMainQueue([weak, items, error] {
      auto self = weak.lock();
      if (!self) return;
      // This tests the cache as the request left it, so it must stay ahead of the store below.
      // Storing a positive sum first would make the test fail and leave the toast on the card.
      if (SFFlowerLeftCount.load() <= 0) QYVToastHud::instance()->hide(true, self->contentView_);
      if (error || !items) {
        QYVToastHud::instance()->show(true, SFUtil::parseError(error), self->view());
        return;
      }
      std::int64_t sum = 0;
      for (const auto& item : *items)
        sum += item.itemNum;
      // With 12 cached and backpack entries of 5 and 4, the sum 9 replaces both counts. An equal
      // sum changes nothing, so the wheel isn't reloaded while someone may be choosing.
      if (sum != SFFlowerLeftCount.load()) {
        SFFlowerLeftCount.store(sum);
        self->setFlowerCount(sum);
      }
    });
  });
}

// Row numbers start at 0 and amounts at 1: with 5 flowers, rows 0 to 4 read "1" to "5". With none
// left there is still one row, which reads "0".
long SFSendFlowerViewController::numberOfRowsInSelector(SFValueSelectorView&) {
  return static_cast<long>(std::max<std::int64_t>(1, flowerCount_));
}

std::string SFSendFlowerViewController::titleForRowAtIndex(SFValueSelectorView&, long index) {
  return flowerCount_ > 0 ? std::to_string(index + 1) : "0";
}

std::optional<plat::Color> SFSendFlowerViewController::rowLabelColor() {
  return SFUtil::colorWithKey("send_flower_select_count");
}

// Send is off while the wheel moves, so onSend can't read a row that is still changing. It stays
// off until endDragging is called.
void SFSendFlowerViewController::beginDragging() {
  sendButton_->setTitleColor(lineColor());
  sendButton_->setEnabled(false);
}

void SFSendFlowerViewController::endDragging() {
  sendButton_->setTitleColor(skinColor("send_flower_send_button"));
  sendButton_->setEnabled(true);
}

void SFSendFlowerViewController::onSend() {
  // Without this check the single "0" row, which has index 0, would be sent as one flower.
  if (flowerCount_ == 0) {
    QYVToastHud::instance()->show(true, text("SFSendFlowerViewController_NoFlower"), view());
    return;
  }
  // The count is the one the band marks, so what the person sees chosen is what goes out.
  const auto selected = selector_->markedRow();
  // Marked row 2 means 3 flowers; with no marked row, 1 is sent. The amount is kept in a member
  // because sent() needs it for the cache and the event.
  sendFlowerCount_ = selected ? static_cast<std::uint64_t>(selected->row) + 1 : 1;
  QYVToastHud::instance()->showWithLable(true, text("SFSendFlowerViewController_SendFlowerRequesting"), "",
                                         view());
  const auto weak = weakSelf();
  // Recipient and amount are copied on the main thread, as the worker shouldn't read plain
  // members; only itemTypeId_ is atomic.
  const std::uint64_t to = sendToId;
  const auto amount = static_cast<std::int64_t>(sendFlowerCount_);
  ZXUOperationManager::dispatchAsyncGlobalQueue([weak, to, amount] {
    auto self = weak.lock();
    if (!self) return;
    const std::int64_t type = self->itemTypeId();
    // The page is let go before the blocking call, so waiting for the service doesn't keep it
    // alive.
    self.reset();
    plat::Error error;
    const auto result =
        SendFlowerManager::currentManager()->sendFlowerService()->sendFlowerTo(to, amount, type, &error);
    ZXUOperationManager::dispatchAsyncMainQueue([weak, result, error] {
      if (auto self = weak.lock()) self->sent(result, error);
    });
  });
}

void SFSendFlowerViewController::sent(const std::optional<SFSendFlowerResult>& result,
                                      const plat::Error& error) {
  QYVToastHud::instance()->hide(true, view());
  if (error || !result) {
    QYVToastHud::instance()->show(true, SFUtil::parseError(error), view());
    return;
  }
  // Only the shared cache goes down, say from 12 to 9 after sending 3. flowerCount_ stays as it
  // was, since this page is about to close.
  SFFlowerLeftCount.fetch_sub(static_cast<std::int64_t>(sendFlowerCount_));
  // The event goes out before today's status is saved below, so a handler can't count on finding
  // that status already set.
  KQPWendel::instance()->triggerEvent(
      plat::Value(), kSuccessEvent,
      plat::Value::dictionary(
          {{"uid", plat::Value(static_cast<unsigned long long>(sendToId))},
           {"itemtype", plat::Value(static_cast<long long>(itemTypeId_.load()))},
           {"sendflowercount", plat::Value(static_cast<unsigned long long>(sendFlowerCount_))}}));
  SFUtil::saveSendFlowerStatusWithUid(sendToId);
  const std::string message =
      result->message.empty() ? text("SFSendFlowerViewController_Msg_SendFlowerSuccess") : result->message;
  // The message goes to the opener's view because this page's own view is dismissed at the end.
  // Without an opener it is shown with no view given.
  const auto parent = parentController();
  if (parent) {
    QYVToastHud::instance()->hide(false, parent->view());
    QYVToastHud::instance()->show(true, message, parent->view(), kMessageSeconds);
  } else {
    QYVToastHud::instance()->show(true, message);
  }
  // The award notice leads to claiming the points, which only a handler of the event can do.
  if (result->type == 1 && KQPWendel::instance()->handlesEvent(kAwardEvent)) {
    // The && binds before the ?:, so the notice is moved down by 64 only when there is an opener
    // whose view starts at y 0; otherwise the offset is 0.
    const double originY = parent && parent->view()->frame().origin.y == 0 ? 64 : 0;
    // The notice can outlive this page, so it holds the opener weakly and does nothing if that has
    // gone. The opener travels in the event's first argument, where the success event passes an
    // empty value.
    std::weak_ptr<plat::ViewController> weakParent = parent;
    auto notice = SFDropDownAlertView::make(
        text("SFSendFlowerViewController_Msg_SendFlowerSuccess"),
        text("SFSendFlowerViewController_Msg_ReceivePoint"), originY, std::nullopt, [weakParent] {
          if (auto opener = weakParent.lock())
            KQPWendel::instance()->triggerEvent(
                plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(opener)}}), kAwardEvent,
                plat::Value());
        });
    if (parent)
      notice->showInView(parent->view());
    else
      notice->show();
  }
  onClose();
}

// Reached from the backdrop tap, Cancel and a successful send. A page that was presented dismisses
// itself; otherwise the opener is asked to dismiss, and with neither nothing happens. Requests
// still running aren't cancelled; their main-queue blocks check the weak pointer.
void SFSendFlowerViewController::onClose() {
  if (presentingViewController())
    dismissViewController(false);
  else if (auto parent = parentController())
    parent->dismissViewController(false);
}
