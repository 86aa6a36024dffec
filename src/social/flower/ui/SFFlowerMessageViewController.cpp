/*
 * Runs the page that edits the ask and thank messages and shows the flower balance. Cells and
 * recorder report through delegate calls; typed text, finished recordings and confirmed retries
 * all meet in netRequestSetFlowerMessage. Service calls run on the global queue and their results
 * are applied on the main queue, through a weak pointer, so a closed page is skipped. A message's
 * bSubmitSuccess decides later whether deleting it involves the server. The balance and the flag
 * that forces a fresh thank message are shared beyond the page, and are read and written through
 * load and store.
 */
#include "social/flower/ui/SFFlowerMessageViewController.h"

#include <filesystem>

#include "contentservice/CSDentry.h"
#include "foundation/ZXUOperationManager.h"
#include "foundation/audio/ZXUAudioUtility.h"
#include "platform/app/Application.h"
#include "platform/base/TextFormat.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/LocalizedStrings.h"
#include "social/backpack/sdk/BackpackManager.h"
#include "social/flower/sdk/SendFlowerManager.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVToastHud.h"

namespace {

std::string text(const std::string& key) {
  return SFUtil::localizedString(key);
}
plat::Color skinColor(const std::string& key) {
  return SFUtil::colorWithKey(key).value_or(plat::Color::blackColor());
}
std::int64_t flowerType() {
  return static_cast<std::int64_t>(SFUtil::flowerItemTypeId());
}
// Without a path nothing happens, and the error_code overload keeps a missing file from throwing.
void removeFile(const std::optional<std::string>& path) {
  std::error_code ignored;
  if (path) std::filesystem::remove(*path, ignored);
}

}  // namespace

SFFlowerMessageViewController::~SFFlowerMessageViewController() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

std::weak_ptr<SFFlowerMessageViewController> SFFlowerMessageViewController::weakSelf() {
  return std::static_pointer_cast<SFFlowerMessageViewController>(shared_from_this());
}

// Every type other than ask maps to the thank cell. Both cells are null until viewDidLoad has
// created them.
std::shared_ptr<SFFlowerMessageCellView> SFFlowerMessageViewController::messageSetView(
    std::int64_t type) const {
  return type == SFFlowerMessage::kAskMessage ? ask_ : thank_;
}

// The order matters: requestFlowerLeftCount writes to leftLabel_ at once, and loadMessage delivers
// into the cells, so both calls come after the views are built.
void SFFlowerMessageViewController::viewDidLoad() {
  const auto root = view();
  root->setBackgroundColor(plat::Color(234 / 255.0, 233 / 255.0, 231 / 255.0));
  const double width = root->bounds().size.width;
  const auto self = std::static_pointer_cast<SFFlowerMessageViewController>(shared_from_this());
  ask_ = SFFlowerMessageCellView::make(SFFlowerMessage::kAskMessage);
  ask_->setFrame({0, 0, width, SFFlowerMessageCellView::kHeight});
  ask_->setDelegate(std::static_pointer_cast<SFFlowerMessageCellViewDelegate>(self));
  root->addSubview(ask_);
  thank_ = SFFlowerMessageCellView::make(SFFlowerMessage::kThankMessage);
  thank_->setFrame({0, SFFlowerMessageCellView::kHeight, width, SFFlowerMessageCellView::kHeight});
  thank_->setDelegate(std::static_pointer_cast<SFFlowerMessageCellViewDelegate>(self));
  root->addSubview(thank_);

  auto balance =
      std::make_shared<plat::View>(plat::Rect{0, 2 * SFFlowerMessageCellView::kHeight + 5, width, 102});
  auto title = std::make_shared<plat::Label>(plat::Rect{10, 5, width - 20, 20});
  title->setFont(plat::Font::systemFont(15));
  title->setTextColor(skinColor("flower_message_cell_view_title"));
  title->setText(text("SFFlowerMessageViewController_Flower"));
  balance->addSubview(title);
  auto frame = std::make_shared<plat::ImageView>(plat::Rect{10, 35, width - 20, 67});
  frame->setImage(SFUtil::imageNamed("flower_message_left_count_bg.png"));
  balance->addSubview(frame);
  leftLabel_ = std::make_shared<plat::Label>(plat::Rect{0, 10, width - 20, 20});
  leftLabel_->setTextAlignment(plat::TextAlignment::Center);
  leftLabel_->setFont(plat::Font::systemFont(13));
  leftLabel_->setTextColor(skinColor("flower_message_left_flower_count"));
  frame->addSubview(leftLabel_);
  root->addSubview(balance);

  recorder_ = QYVAudioRecordingView::initWithParentView(root);
  recorder_->setDelegate(std::static_pointer_cast<QYVAudioRecordingViewDelegate>(self));
  if (const auto warn = recorder_->warnLable()) {
    warn->setNumberOfLines(2);
    warn->setFont(plat::Font::systemFont(9));
    warn->setText(text("AudioRecordingView_WarnLabel"));
    warn->setTextAlignment(plat::TextAlignment::Center);
    // Makes room for the second line of the warning text.
    plat::Rect r = warn->frame();
    r.size.height += 10;
    warn->setFrame(r);
  }

  requestFlowerLeftCount();
  loadMessage(SFFlowerMessage::kAskMessage);
  loadMessage(SFFlowerMessage::kThankMessage);

  const auto weak = weakSelf();
  auto center = plat::NotificationCenter::defaultCenter();
  // Only the thank cell, the lower of the two, moves the page up. The flag stops a repeated
  // notification from lifting it twice.
  center->addObserver(self, plat::kKeyboardWillShowNotification, [weak](const plat::Notification&) {
    auto page = weak.lock();
    if (!page || page->isMoveupForView_ || !page->thank_->textView()->isFirstResponder()) return;
    page->isMoveupForView_ = true;
    plat::View::animate(0.3, [page] {
      plat::Rect r = page->view()->frame();
      r.origin.y -= kKeyboardLift;
      page->view()->setFrame(r);
    });
  });
  center->addObserver(self, plat::kKeyboardWillHideNotification, [weak](const plat::Notification&) {
    auto page = weak.lock();
    if (!page) return;
    // Cleared before the early return so the next keyboard can lift the page again even if it
    // never moved.
    page->isMoveupForView_ = false;
    if (page->view()->frame().origin.y == 0) return;
    plat::View::animate(0.3, [page] {
      plat::Rect r = page->view()->frame();
      // Setting zero instead of adding the lift back gives the right position however often the
      // notification arrives.
      r.origin.y = 0;
      page->view()->setFrame(r);
    });
  });
}

void SFFlowerMessageViewController::setFlowerLeftCount(std::int64_t count) {
  leftLabel_->setText(
      plat::formatText(text("SFFlowerMessageViewController_LeftFlower"), {std::to_string(count)}));
}

// Shows the remembered balance at once and corrects it when the server answers. Zero or less
// counts as unknown, so a user who really has no flowers sees the progress notice each time.
void SFFlowerMessageViewController::requestFlowerLeftCount() {
  const bool unknown = SFFlowerLeftCount.load() <= 0;
  if (unknown)
    QYVToastHud::instance()->showWithLable(true, text("SFSendFlowerViewController_FlowerLeftRequesting"), "",
                                           view());
  setFlowerLeftCount(SFFlowerLeftCount.load());
  const auto weak = weakSelf();
  ZXUOperationManager::dispatchAsyncGlobalQueue([weak, unknown] {
    plat::Error error;
    const auto items = BackpackManager::currentManager()->itemService()->getMyItemListWithTypeId(
        SFUtil::flowerItemTypeId(), 0, kBalanceItems, &error);
    ZXUOperationManager::dispatchAsyncMainQueue([weak, unknown, items, error] {
      auto page = weak.lock();
      if (!page) return;
      // Hides the notice only if this request showed it; the captured value is used because the
      // shared count may have changed meanwhile.
      if (unknown) QYVToastHud::instance()->hide(true, page->view());
      // On failure the label keeps the remembered balance.
      if (error || !items) {
        QYVToastHud::instance()->show(true, SFUtil::parseError(error), page->view());
        return;
      }
      // The balance is the total over all returned entries, so entries of 3, 5 and 2 give 10. No
      // more than kBalanceItems entries are added, even if the list is longer.
      std::int64_t sum = 0;
      for (std::size_t i = 0; i < items->size() && i < kBalanceItems; ++i)
        sum += (*items)[i].itemNum;
      if (sum != SFFlowerLeftCount.load()) {
        SFFlowerLeftCount.store(sum);
        page->setFlowerLeftCount(sum);
      }
    });
  });
}

void SFFlowerMessageViewController::loadMessage(std::int64_t type) {
  QYVToastHud::instance()->showWithLable(true, text("SFFlowerMessageViewController_MBP_Loading"), "", view());
  const auto weak = weakSelf();
  // The uid is read before the work is queued, so the request keeps the user who was signed in
  // when loading began. Only the ask request uses it.
  const std::uint64_t uid = SFUtil::signedInUid();
  ZXUOperationManager::dispatchAsyncGlobalQueue([weak, type, uid] {
    plat::Error error;
    const auto service = SendFlowerManager::currentManager()->messageService();
    const auto stored = type == SFFlowerMessage::kAskMessage
                            ? service->getAskMessageWithitemTypeId(flowerType(), uid, &error)
                            : service->getThankMessageWithitemTypeId(flowerType(), true, &error);
    // If nothing was stored, the message is still created but has no content, and the cell then
    // ignores it and keeps its input visible.
    auto message = std::make_shared<SFFlowerMessage>(stored, type);
    ZXUOperationManager::dispatchAsyncMainQueue([weak, type, message, error] {
      auto page = weak.lock();
      if (!page) return;
      QYVToastHud::instance()->hide(true, page->view());
      if (error) {
        QYVToastHud::instance()->show(true, SFUtil::parseError(error), page->view());
        // Remembers which load failed so that a retry repeats only those.
        page->failedMessages_.insert(type);
        page->showLoadFailure(error);
        return;
      }
      // erase returns 0 for a type that had not failed, so an ordinary load stops there. If both
      // failed, the first successful retry leaves one type in the set and the failure view stays;
      // the second empties the set and removes it.
      if (page->failedMessages_.erase(type) && page->failedMessages_.empty())
        QYVLoadFailureView::removeFrom(*page->view());
      // The forced refresh is spent once a thank message has been loaded; submitting or deleting
      // raises the flag again.
      if (type == SFFlowerMessage::kThankMessage) isForceRequestThankMessage.store(false);
      page->messageSetView(type)->setFlowerMessageViewWithMessage(message);
    });
  });
}

void SFFlowerMessageViewController::showLoadFailure(const plat::Error& error) {
  const auto root = view();
  const auto weak = weakSelf();
  // The retry walks a copy of the set, so changes to failedMessages_ cannot disturb the loop.
  // Types stay in the set until their load succeeds.
  const auto shown = SFUtil::showLoadFailure(*root, error, [weak] {
    if (const auto page = weak.lock())
      for (const std::int64_t type : std::set(page->failedMessages_))
        page->loadMessage(type);
  });
  // Covers just the two cells: it ends at 230, while the balance panel starts at 235 and stays
  // visible.
  shown->setFrame({0, 0, root->bounds().size.width, 2 * SFFlowerMessageCellView::kHeight});
  shown->setBackgroundColor(root->backgroundColor());
}

// Submits a text or a recording. A recording is converted to AMR before anything is queued, then
// uploaded, and only then set as the message. Whatever the result, the message ends up in its
// cell, and bSubmitSuccess tells the outcome. A null message is ignored.
void SFFlowerMessageViewController::netRequestSetFlowerMessage(
    const std::shared_ptr<SFFlowerMessage>& message) {
  if (!message) return;
  QYVToastHud::instance()->showWithLable(true, text("SFFlowerMessageViewController_MBP_Handing"), "", view());
  std::optional<std::string> amr;
  if (message->voicePath) {
    plat::Error converted;
    // The suffix is appended, not swapped, so a.wav becomes a.wav.amr and the WAV is not
    // overwritten.
    const std::string path = *message->voicePath + ".amr";
    if (ZXUAudioUtility::convertWavFile(*message->voicePath, path, &converted)) {
      amr = path;
    } else {
      // Nothing is sent for a recording that could not be converted: it stays failed, and its
      // WAV stays for another try.
      QYVToastHud::instance()->hide(true, view());
      message->bSubmitSuccess = false;
      QYVToastHud::instance()->show(true, converted.localizedDescription(), view());
      messageSetView(message->messageType)->setFlowerMessageViewWithMessage(message);
      return;
    }
  }
  const auto weak = weakSelf();
  const std::optional<std::string> wav = message->voicePath;
  const std::int64_t type = message->messageType;
  // Copied here because the background work must not touch the message. A fresh recording has no
  // stored form yet and gives no text.
  const std::optional<std::string> typed =
      message->message ? std::optional(message->message->textMessage) : std::nullopt;
  // The message is shown meanwhile, so the background work only reads copies and the result
  // is applied on the main queue.
  ZXUOperationManager::dispatchAsyncGlobalQueue([weak, message, amr, wav, type, typed] {
    plat::Error error;
    std::optional<std::string> voiceText;
    std::optional<std::string> textMessage = typed;
    std::optional<SFMessage> uploaded;
    if (amr) {
      // Scaled by 1000 with the fraction cut off, so 2.3456 becomes 2345.
      const auto duration = static_cast<std::uint64_t>(ZXUAudioUtility::wavDurationWithFilePath(*wav) * 1000);
      const auto entry =
          BackpackManager::currentManager()->fileService()->uploadVoice(*amr, duration, &error);
      // The AMR is only needed for the upload and goes whether or not that worked. The WAV stays
      // for playback and for another try.
      removeFile(amr);
      if (entry && !error) {
        // An entry without an inode is still accepted, with an empty checksum and size 0.
        SFVoiceMessage voice{entry->dentryId, entry->inode ? entry->inode->md5 : "",
                             entry->inode ? entry->inode->size : 0, duration};
        uploaded = SFMessage{"", voice};
        voiceText = voice.jsonText();
        // A voice replaces the text, so a message never goes out with both.
        textMessage.reset();
      } else if (!error) {
        // An upload that returns neither an entry nor an error would otherwise go on to the set
        // call with no voice, so an error is made up here to stop it.
        error = plat::Error::withDescription("SendFlowerErrorDomain", 1, "the voice was not stored");
      }
    }
    if (!error) {
      const auto service = SendFlowerManager::currentManager()->messageService();
      // Empty text is passed as absent, because a pair of empty strings is what
      // deleteFlowerMessage sends.
      const std::optional<std::string> text =
          textMessage && !textMessage->empty() ? textMessage : std::nullopt;
      if (type == SFFlowerMessage::kAskMessage)
        service->setAskMessage(text, voiceText, flowerType(), &error);
      else
        service->setThankMessage(text, voiceText, flowerType(), &error);
    }
    ZXUOperationManager::dispatchAsyncMainQueue([weak, message, uploaded, error] {
      auto page = weak.lock();
      if (!page) return;
      QYVToastHud::instance()->hide(true, page->view());
      // Applied even when the later set call failed, since the voice itself was uploaded.
      // voicePath is kept as well, so a retry converts and uploads the recording again.
      if (uploaded) message->message = uploaded;
      if (error) {
        message->bSubmitSuccess = false;
        QYVToastHud::instance()->show(true, SFUtil::parseError(error), page->view());
      } else {
        message->bSubmitSuccess = true;
        // Raised after an ask message too, not just after a thank message.
        isForceRequestThankMessage.store(true);
      }
      page->messageSetView(message->messageType)->setFlowerMessageViewWithMessage(message);
    });
  });
}

// Asks before running the action. Cancel comes from the constructor and Confirm is added after it,
// so Confirm has index 1 and any other index does nothing.
void SFFlowerMessageViewController::confirm(const std::string& messageKey, std::function<void()> then) {
  auto alert = std::make_shared<plat::AlertView>(text("SFFlowerMessageViewController_AlertView_Reminder"),
                                                 text(messageKey),
                                                 text("SFFlowerMessageViewController_AlertView_Cancel"));
  alert->addButton(text("SFFlowerMessageViewController_AlertView_Confirm"));
  alert->setHandler([then](plat::AlertView&, long index) {
    if (index == 1) then();
  });
  alert->show();
}

// Has three paths: with no message only the layout is reset, an unsubmitted one is dropped
// locally, and a submitted one must first be cleared on the server.
void SFFlowerMessageViewController::deleteFlowerMessage(std::int64_t type) {
  const auto cell = messageSetView(type);
  const auto message = cell->messageView() ? cell->messageView()->flowerMessage() : nullptr;
  if (!message) {
    cell->deleteMessageSuccessLayoutView();
    return;
  }
  // A message whose submission failed needs no request; its recording is deleted and the input
  // returns at once.
  if (!message->bSubmitSuccess) {
    removeFile(message->voicePath);
    cell->deleteMessageSuccessLayoutView();
    return;
  }
  QYVToastHud::instance()->showWithLable(true, text("SFFlowerMessageViewController_MBP_Handing"), "", view());
  const auto weak = weakSelf();
  ZXUOperationManager::dispatchAsyncGlobalQueue([weak, type, message] {
    plat::Error error;
    const auto service = SendFlowerManager::currentManager()->messageService();
    // Deleting means setting both text and voice to empty strings; there is no separate delete
    // call.
    if (type == SFFlowerMessage::kAskMessage)
      service->setAskMessage(std::string(), std::string(), flowerType(), &error);
    else
      service->setThankMessage(std::string(), std::string(), flowerType(), &error);
    ZXUOperationManager::dispatchAsyncMainQueue([weak, type, message, error] {
      auto page = weak.lock();
      if (!page) return;
      QYVToastHud::instance()->hide(true, page->view());
      // On failure the bubble and the local recording both stay, so the user can try again.
      if (error) {
        QYVToastHud::instance()->show(true, SFUtil::parseError(error), page->view());
        return;
      }
      isForceRequestThankMessage.store(true);
      removeFile(message->voicePath);
      page->messageSetView(type)->deleteMessageSuccessLayoutView();
    });
  });
}

void SFFlowerMessageViewController::stopPlayAudioMessage(std::int64_t type) {
  const auto cell = messageSetView(type);
  // The cell is null before the view has loaded, and its bubble is null until a message has been
  // shown.
  if (cell && cell->messageView() && cell->messageView()->isPlaying()) cell->messageView()->stopPlayAudio();
}

void SFFlowerMessageViewController::dismissKeyBoard() {
  if (ask_->textView()->isFirstResponder())
    ask_->textView()->resignFirstResponder();
  else if (thank_->textView()->isFirstResponder())
    thank_->textView()->resignFirstResponder();
}

static std::int64_t otherType(std::int64_t type) {
  return type == SFFlowerMessage::kAskMessage ? SFFlowerMessage::kThankMessage : SFFlowerMessage::kAskMessage;
}

// Only the other cell can be playing, since a cell's record button is hidden while its bubble is
// shown. The type is kept because the recorder's end callback carries only a path.
void SFFlowerMessageViewController::flowerMessageCellViewBeginRecordAudio(std::int64_t type) {
  stopPlayAudioMessage(otherType(type));
  recordMessageType_ = type;
  recorder_->beginRecord();
  dismissKeyBoard();
}
void SFFlowerMessageViewController::flowerMessageCellViewDragOutsideRecordAudio() {
  recorder_->showCancelView(true);
}
void SFFlowerMessageViewController::flowerMessageCellViewDragInsideRecordAudio() {
  recorder_->showCancelView(false);
}
void SFFlowerMessageViewController::flowerMessageCellViewUpOutsideRecordAudio() {
  recorder_->cancelRecord();
}
void SFFlowerMessageViewController::flowerMessageCellViewEndRecordAudio() {
  recorder_->endRecord();
}

// Playback stops before the question appears, so it does not resume if the user cancels.
void SFFlowerMessageViewController::flowerMessageCellViewDeleteMessage(std::int64_t type) {
  stopPlayAudioMessage(type);
  const auto weak = weakSelf();
  confirm("SFFlowerMessageViewController_AlertView_Delete", [weak, type] {
    if (auto page = weak.lock()) page->deleteFlowerMessage(type);
  });
}

void SFFlowerMessageViewController::flowerMessageCellViewSetTextMessage(const std::string& value,
                                                                        std::int64_t type) {
  // The constructor marks the message as submitted from the start; netRequestSetFlowerMessage
  // overwrites that with the real result before the bubble appears.
  netRequestSetFlowerMessage(std::make_shared<SFFlowerMessage>(SFMessage{value, std::nullopt}, type));
}

// The same object is sent again, so its voicePath survives and the recording goes through
// conversion and upload once more.
void SFFlowerMessageViewController::flowerMessageCellViewResubmitFlowerMessage(
    const std::shared_ptr<SFFlowerMessage>& message) {
  const auto weak = weakSelf();
  confirm("SFFlowerMessageViewController_AlertView_Upload", [weak, message] {
    if (auto page = weak.lock()) page->netRequestSetFlowerMessage(message);
  });
}

void SFFlowerMessageViewController::flowerMessageCellViewWillBeginPlayAudioMessage(std::int64_t type) {
  // Keeps the two cells from playing at the same time.
  stopPlayAudioMessage(otherType(type));
}

void SFFlowerMessageViewController::audioRecordingViewDidBeginRecord(QYVAudioRecordingView&) {
  // Keeps the screen from locking during a recording. Both the end and the failure callback have
  // to switch the idle timer back on.
  plat::Application::shared().setIdleTimerDisabled(true);
}

void SFFlowerMessageViewController::audioRecordingViewDidEndRecord(QYVAudioRecordingView&,
                                                                   const std::string& path) {
  plat::Application::shared().setIdleTimerDisabled(false);
  // An empty path means there is no recording to send.
  if (path.empty()) return;
  // Built with the default constructor, so it starts as unsubmitted and without a stored form
  // until the upload supplies one.
  auto message = std::make_shared<SFFlowerMessage>();
  message->messageType = recordMessageType_;
  message->voicePath = path;
  netRequestSetFlowerMessage(message);
}

// The idle timer is restored before the code is looked at, so codes that show nothing restore it
// too. Code 1 needs an alert that names the app, code 3 shows the error's own description, and the
// other handled codes use fixed texts.
void SFFlowerMessageViewController::audioRecordingViewFailed(const plat::Error& error) {
  plat::Application::shared().setIdleTimerDisabled(false);
  switch (error.code) {
    case 0:
      QYVToastHud::instance()->show(true, text("SFFlowerMessageViewController_MBP_CannotFindInput"), view());
      break;
    case 1: {
      const std::string app = plat::LocalizedStrings::lookup("CFBundleDisplayName", "InfoPlist");
      auto alert = std::make_shared<plat::AlertView>(
          text("SFFlowerMessageViewController_MicrophoneCannotUse_Alert_Title"),
          plat::formatText(text("SFFlowerMessageViewController_MicrophoneCannotUse_Alert_Msg"), {app}),
          text("SFFlowerMessageViewController_AlertView_Confirm"));
      alert->show();
      break;
    }
    case 3:
      QYVToastHud::instance()->show(true, error.localizedDescription(), view());
      break;
    case 5:
      QYVToastHud::instance()->show(true, text("SFFlowerMessageViewController_MBP_TooShort"), view());
      break;
    default:
      break;
  }
}
