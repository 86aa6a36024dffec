#include "im/ui/chat/AudioCellHandler.h"

#include "container/KQPWendel.h"
#include "foundation/ZXULog.h"
#include "foundation/device/ZXUDeviceHelper.h"
#include "im/sdk/conversation/IMSAudioMessage.h"
#include "im/sdk/conversation/IMSFile.h"
#include "im/ui/chat/ChatCellSDK.h"
#include "im/ui/chat/MessageViewController.h"
#include "im/ui/shell/IMPersonChange.h"
#include "platform/app/Application.h"
#include "platform/app/ProximityMonitor.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/media/AudioSession.h"

namespace {

bool isPlayed(const IMSMessage& message) {
  return message.ext.isDictionary() && message.ext["isPlayed"].boolValue();
}

}  // namespace

AudioCellHandler::AudioCellHandler(const std::shared_ptr<MessageViewController>& controller,
                                   std::shared_ptr<CellHandler> successor)
    : FamilyCellHandler(controller, std::move(successor)) {
  // Every notice arrives on the main thread, as the handler's own calls do. A notice already
  // queued when the handler goes finds it gone.
  alive_ = std::make_shared<AudioCellHandler*>(this);
  const auto on = [alive = alive_](void (AudioCellHandler::*action)()) {
    return [alive, action](const plat::Notification&) {
      if (*alive) ((*alive)->*action)();
    };
  };
  const auto center = plat::NotificationCenter::defaultCenter();
  const auto main = plat::DispatchQueue::main();
  observations_.push_back(center->addObserver(plat::ProximityMonitor::kStateDidChangeNotification,
                                              on(&AudioCellHandler::proximityChanged), main));
  observations_.push_back(
      center->addObserver(kOtherComponentPlaysNotification,
                          on(&AudioCellHandler::onReceiveAskMessageViewStartPlayAudioNotification), main));
  observations_.push_back(center->addObserver(plat::Application::kDidEnterBackgroundNotification,
                                              on(&AudioCellHandler::stopPlay), main));
  observations_.push_back(center->addObserver(
      plat::AudioSession::kInterruptionNotification,
      [alive = alive_](const plat::Notification& notice) {
        if (*alive && notice.userInfo[plat::AudioSession::kInterruptionTypeKey].intValue() ==
                          plat::AudioSession::kInterruptionTypeBegan)
          (*alive)->audioPlayerBeginInterruption();
      },
      main));
}

AudioCellHandler::~AudioCellHandler() {
  *alive_ = nullptr;
  const auto center = plat::NotificationCenter::defaultCenter();
  for (const auto token : observations_)
    center->removeObserver(token);
  if (player) player->stop();
}

bool AudioCellHandler::recognises(const IMSMessage& m) const {
  return dynamic_cast<const IMSAudioMessage*>(&m) != nullptr;
}

double AudioCellHandler::heightOf(const IMSMessage::Ptr& message) const {
  return ChatAudioCell::cellHeightForMsg(message);
}

plat::TableViewCellPtr AudioCellHandler::cellOf(const IMSMessage::Ptr& message) {
  bool made = false;
  auto cell = reuseOrMake<ChatAudioCell>("ChatAudioCell", made);
  if (made) {
    cell->setDelegate(weak_from_this());
    cell->setContentType(pageContentType());
  }
  cell->showMessage(message);
  // A voice that could not be played shows no animation.
  if (player && playMsg && message && playMsg->isEqual(*message)) cell->startAudioAnimation();
  return cell;
}

std::shared_ptr<ChatAudioCell> AudioCellHandler::audioCellAt(std::size_t row) const {
  const auto page = controller();
  if (!page || !page->tableView()) return nullptr;
  return std::dynamic_pointer_cast<ChatAudioCell>(
      page->tableView()->cellForRow(plat::IndexPath::forRow(static_cast<long>(row), 0)));
}

void AudioCellHandler::audioContentDidClick(ChatAudioCell& cell) {
  const auto page = controller();
  if (!page || !page->tableView()) return;
  const auto path = page->tableView()->indexPathForCell(cell);
  if (!path || path->row < 0 || static_cast<std::size_t>(path->row) >= page->arrChatMsg.size()) return;
  const auto* row = std::get_if<IMSMessage::Ptr>(&page->arrChatMsg[static_cast<std::size_t>(path->row)]);
  const auto tapped = row ? std::dynamic_pointer_cast<IMSAudioMessage>(*row) : nullptr;
  if (!tapped) return;
  const auto playing = playMsg;
  stopPlay();
  // A tap on the voice that plays only stops it.
  if (!playing || !playing->isEqual(*tapped)) playAudio(tapped);
}

void AudioCellHandler::audioDownloadDidClick(ChatAudioCell& cell) {
  const auto page = controller();
  if (!page || !page->tableView()) return;
  const auto path = page->tableView()->indexPathForCell(cell);
  if (!path || path->row < 0 || static_cast<std::size_t>(path->row) >= page->arrChatMsg.size()) return;
  const auto* row = std::get_if<IMSMessage::Ptr>(&page->arrChatMsg[static_cast<std::size_t>(path->row)]);
  const auto voice = row ? std::dynamic_pointer_cast<IMSAudioMessage>(*row) : nullptr;
  if (voice && voice->audioFile) voice->audioFile->download();
}

void AudioCellHandler::longPressDidTriger(ChatAudioCell& /*cell*/) {
  stopPlay();
}

void AudioCellHandler::stopPlayAudio() {
  stopPlay();
}

void AudioCellHandler::clearState() {
  CellHandler::clearState();
  // Also after a voice that could not play: the sensor goes off with the page.
  stopPlay();
}

void AudioCellHandler::audioPlayerBeginInterruption() {
  stopPlay();
}

void AudioCellHandler::onReceiveAskMessageViewStartPlayAudioNotification() {
  stopPlay();
  isNeedAutoPlayNext = false;
}

void AudioCellHandler::playAudio(const std::shared_ptr<IMSAudioMessage>& message) {
  if (!message) return;
  plat::ProximityMonitor::setMonitoringEnabled(true);
  isNeedAutoPlayNext = false;
  playMsg = message;
  setMessageBeenPlayed(message);
  player = createPlayerWithPath(message->audioFile ? message->audioFile->localPath : "");
  if (player) player->setDelegate(std::dynamic_pointer_cast<AudioCellHandler>(shared_from_this()));
  if (player && player->prepareToPlay() && player->play()) {
    if (const auto row = rowOfMessage(playMsg))
      if (const auto cell = audioCellAt(*row)) cell->startAudioAnimation();
    const auto page = controller();
    KQPWendel::instance()->triggerEvent(
        plat::Value::dictionary(
            {{"KEY_CMP_SRC_CONTROLLER", plat::Value(std::static_pointer_cast<plat::Object>(page))}}),
        kStartPlayEvent, plat::Value());
    return;
  }
  // The voice stays the current one: the next tap on it only clears the state.
  ZXU_LOG_ERROR("[zad.av.uvariz.ed.ui] voice cannot be played: {}",
                message->audioFile ? message->audioFile->localPath : "");
  player.reset();
}

void AudioCellHandler::setMessageBeenPlayed(const std::shared_ptr<IMSAudioMessage>& message) {
  if (!message || isPlayed(*message)) return;
  const std::weak_ptr<CellHandler> weak = weak_from_this();
  plat::DispatchQueue::main()->async([weak] {
    const auto self = std::dynamic_pointer_cast<AudioCellHandler>(weak.lock());
    const auto page = self ? self->controller() : nullptr;
    if (!page || !self->playMsg) return;
    const auto row = self->rowOfMessage(self->playMsg);
    if (!row) return;
    self->playMsg->ext["isPlayed"] = plat::Value(true);
    page->arrChatMsg[*row] = IMSMessage::Ptr(self->playMsg);
    if (page->tableView())
      page->tableView()->reloadRows({plat::IndexPath::forRow(static_cast<long>(*row), 0)},
                                    plat::TableView::RowAnimation::None);
  });
  isNeedAutoPlayNext = true;
  if (!message->ext.isDictionary()) message->ext = plat::Value::dictionary();
  message->ext["isPlayed"] = plat::Value(true);
  // It was played: the dot stays off. A mark the store refused comes back at the next start, so
  // the person is told it was not saved.
  const auto page = controller();
  IMPersonChange::write([message] { return ChatCellSDK::shared()->updateMessage(message); }, nullptr, nullptr,
                        page ? page->view() : nullptr);
}

std::shared_ptr<plat::AudioPlayer> AudioCellHandler::createPlayerWithPath(const std::string& path) {
  const auto session = plat::AudioSession::sharedInstance();
  if (!session->setActive(true)) return nullptr;
  if (!session->setCategory(plat::AudioSession::kCategoryPlayAndRecord)) return nullptr;
  plat::NotificationCenter::defaultCenter()->post(kAudioActiveNotification);
  if (!zxu_isHeadsetPluggedIn()) {
    // Media playback through the loudspeaker, as the old session calls set it.
    session->setCategory(plat::AudioSession::kCategoryPlayback);
    session->overrideOutputAudioPort(plat::AudioSession::PortOverride::Speaker);
  }
  return plat::AudioPlayer::createWithContentsOfURL(path);
}

void AudioCellHandler::stopPlay() {
  if (player) player->stop();
  player.reset();
  plat::ProximityMonitor::setMonitoringEnabled(false);
  if (!playMsg) return;
  if (const auto row = rowOfMessage(playMsg))
    if (const auto cell = audioCellAt(*row)) cell->stopAudioAnimation();
  playMsg.reset();
}

void AudioCellHandler::audioPlayerDidFinishPlaying(const std::shared_ptr<plat::AudioPlayer>& /*player*/,
                                                   bool /*successfully*/) {
  const auto row = rowOfMessage(playMsg);
  stopPlay();
  if (isNeedAutoPlayNext && row && autoPlayNextUnplayedMessage(*row)) return;
  plat::AudioSession::sharedInstance()->setActive(false, true, nullptr);
  plat::NotificationCenter::defaultCenter()->post(kAudioActiveNotification);
}

bool AudioCellHandler::autoPlayNextUnplayedMessage(std::size_t row) {
  const auto page = controller();
  if (!page) return false;
  for (auto i = row; i < page->arrChatMsg.size(); ++i) {
    const auto* element = std::get_if<IMSMessage::Ptr>(&page->arrChatMsg[i]);
    const auto voice = element ? std::dynamic_pointer_cast<IMSAudioMessage>(*element) : nullptr;
    if (!voice || !voice->audioFile || !voice->audioFile->fileExist() || isOwnMessage(*voice) ||
        isPlayed(*voice))
      continue;
    playAudio(voice);
    return true;
  }
  return false;
}

void AudioCellHandler::proximityChanged() {
  // At the ear the earpiece; away from it the speaker.
  plat::AudioSession::sharedInstance()->setCategory(plat::ProximityMonitor::proximityState()
                                                        ? plat::AudioSession::kCategoryPlayAndRecord
                                                        : plat::AudioSession::kCategoryPlayback);
}
