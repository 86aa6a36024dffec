/*
 * Connects one platform player to the state numbers and notices of MediaPlayerController.
 * initWithMediaURL builds player, layer and view through setUp; setMediaURL then swaps the item
 * and moves the item observers along with it. Changes of the item arrive through the callbacks
 * made in observeItem, which check that the item is still the current one before a handler passes
 * the new state to changeState. Callbacks hold weak references, and the destructor unregisters by
 * raw pointer.
 */
#include "elearning/video/MediaPlayer/ZUQAVPlayerController.h"

#include "foundation/orm/ZXUSystemLog.h"
#include "platform/app/Application.h"
#include "platform/notify/NotificationCenter.h"

namespace {

constexpr const char* kStatus = "status";
constexpr const char* kBufferEmpty = "playbackBufferEmpty";
constexpr const char* kKeepUp = "playbackLikelyToKeepUp";

}  // namespace

// The wiring is a second step after construction because setUp calls shared_from_this, which works
// only once a shared_ptr owns the object.
std::shared_ptr<ZUQAVPlayerController> ZUQAVPlayerController::initWithMediaURL(const std::string& url) {
  auto controller = std::make_shared<ZUQAVPlayerController>();
  controller->setUp();
  if (!url.empty()) controller->setMediaURL(url);
  return controller;
}

void ZUQAVPlayerController::setUp() {
  playerView_ = std::make_shared<plat::View>(plat::Rect{});
  player_ = std::make_shared<plat::Player>();
  playerLayer_ = std::make_shared<plat::PlayerLayer>(player_);
  playerLayer_->setVideoGravity(plat::PlayerLayer::kVideoGravityResizeAspect);
  playerLayer_->setFrame(playerView_->bounds());
  playerView_->layer().addSublayer(playerLayer_);

  const auto me = std::static_pointer_cast<ZUQAVPlayerController>(shared_from_this());
  // The view and the player belong to this controller, so a strong pointer in their callbacks
  // would form a cycle and the destructor would not run.
  std::weak_ptr<ZUQAVPlayerController> weakMe = me;
  plat::NotificationCenter::defaultCenter()->addObserver(me, plat::kApplicationWillResignActiveNotification,
                                                         [weakMe](const plat::Notification&) {
                                                           if (const auto self = weakMe.lock())
                                                             self->applicationWillResignActive();
                                                         });
  // The layer starts with the empty bounds set above and gets its real size here, when the view is
  // laid out.
  playerView_->addObserver(me, "frame", plat::kObserveNew, [weakMe](const plat::KeyValueChange&) {
    if (const auto self = weakMe.lock()) self->playerLayer_->setFrame(self->playerView_->bounds());
  });
  timeObserver_ = player_->addPeriodicTimeObserverForInterval(
      plat::MediaTime::make(1, 2), plat::DispatchQueue::main(), [weakMe](const plat::MediaTime&) {
        if (const auto self = weakMe.lock())
          plat::NotificationCenter::defaultCenter()->post(kTimeChanged, plat::Value(self));
      });
}

ZUQAVPlayerController::~ZUQAVPlayerController() {
  // Player and view are null when setUp never ran, hence the checks.
  if (player_) {
    player_->removeTimeObserver(timeObserver_);
    player_->replaceCurrentItemWithPlayerItem(nullptr);
  }
  // Works from playerItem_, which still holds the item after the player has let go of it.
  forgetItem();
  if (playerView_) playerView_->removeObserver(this, "frame");
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

void ZUQAVPlayerController::setMediaURL(const std::string& url) {
  MediaPlayerController::setMediaURL(url);
  // The old item must lose its observers while playerItem_ still points to it. observeItem comes
  // last because it reads the player's current item.
  forgetItem();
  playerItem_ = plat::PlayerItem::withURL(url);
  player_->replaceCurrentItemWithPlayerItem(playerItem_);
  observeItem();
}

void ZUQAVPlayerController::observeItem() {
  if (!playerItem_) return;
  const auto me = std::static_pointer_cast<ZUQAVPlayerController>(shared_from_this());
  std::weak_ptr<ZUQAVPlayerController> weakMe = me;
  std::weak_ptr<plat::PlayerItem> weakItem = player_->currentItem();
  plat::NotificationCenter::defaultCenter()->addObserver(
      me, plat::PlayerItem::kDidPlayToEndTimeNotification,
      [weakMe, weakItem](const plat::Notification& notice) {
        const auto self = weakMe.lock();
        const auto item = weakItem.lock();
        // The end notice is registered without a sender, so ends of other players' items arrive
        // too; the comparison drops them.
        if (self && item && notice.object.asObject() == item) self->videoPlayDidEnd();
      });
  // One wrapper for the three keys. A late change from a replaced item fails the comparison, and
  // the handlers can use playerItem_ without a null check.
  const auto observe = [&](const char* key, void (ZUQAVPlayerController::*handler)()) {
    playerItem_->addObserver(me, key, plat::kObserveNew,
                             [weakMe, weakItem, handler](const plat::KeyValueChange&) {
                               const auto self = weakMe.lock();
                               if (self && self->playerItem_ && self->playerItem_ == weakItem.lock())
                                 ((*self).*handler)();
                             });
  };
  observe(kStatus, &ZUQAVPlayerController::itemStatusChanged);
  observe(kBufferEmpty, &ZUQAVPlayerController::bufferEmpty);
  observe(kKeepUp, &ZUQAVPlayerController::likelyToKeepUp);
}

// Leaves playerItem_ set, so a caller has to replace the item next or be going away.
void ZUQAVPlayerController::forgetItem() {
  if (!playerItem_) return;
  // Removed by name, since the resign-active registration from setUp must outlast the item.
  plat::NotificationCenter::defaultCenter()->removeObserver(this,
                                                            plat::PlayerItem::kDidPlayToEndTimeNotification);
  playerItem_->removeObserver(this, kStatus);
  playerItem_->removeObserver(this, kBufferEmpty);
  playerItem_->removeObserver(this, kKeepUp);
}

void ZUQAVPlayerController::changeState(long long state) {
  // Stored before the post so that a listener reading state() sees the new value. An unchanged
  // state is announced again.
  state_ = state;
  plat::NotificationCenter::defaultCenter()->post(kStateChanged, plat::Value(shared_from_this()));
}

void ZUQAVPlayerController::itemStatusChanged() {
  // The local pointer keeps the item alive even if playerItem_ is replaced during the calls below.
  const auto item = playerItem_;
  if (item->status() == plat::PlayerItem::Status::ReadyToPlay) {
    state_ = kPlaying;
    // With one track the report goes out but state_ stays kPlaying; both branches share the
    // announcement at the end.
    if (item->trackCount() < 2) reportError(mediaURL(), mediaName(), mediaId(), kOnlySoundOrPicture);
  } else {
    state_ = kError;
    reportError(mediaURL(), mediaName(), mediaId(), item->error().localizedDescription());
  }
  changeState(state_);
}

void ZUQAVPlayerController::bufferEmpty() {
  // The key can change in either direction; the change back to a filled buffer is left to
  // likelyToKeepUp.
  if (!playerItem_->isPlaybackBufferEmpty()) return;
  changeState(kBuffering);
  ZXUSystemLog::write(kBufferEmpty);
}

void ZUQAVPlayerController::likelyToKeepUp() {
  if (!playerItem_->isPlaybackLikelyToKeepUp()) return;
  // A filled buffer must not restart a video that was paused, stopped or ended. kPlaying is let
  // through because itemStatusChanged sets it without starting the player.
  if (state_ != kBuffering && state_ != kPlaying) return;
  player_->play();
  changeState(kPlaying);
  ZXUSystemLog::write(kKeepUp);
}

void ZUQAVPlayerController::videoPlayDidEnd() {
  changeState(kEnded);
}

void ZUQAVPlayerController::applicationWillResignActive() {
  changeState(kPaused);
}

double ZUQAVPlayerController::duration() const {
  // Without an item the answer is 0 s, which MovieViewCtrl::isKnownDuration treats as not known.
  const auto& item = player_->currentItem();
  return (item ? item->duration() : plat::MediaTime::zero()).seconds();
}

double ZUQAVPlayerController::currentTime() const {
  const auto& item = player_->currentItem();
  return (item ? item->currentTime() : plat::MediaTime::zero()).seconds();
}

void ZUQAVPlayerController::play() {
  // After the end the position has to go back first, or there would be nothing left to play.
  if (state_ == kEnded) seekToTime(0);
  state_ = kPlaying;
  player_->play();
}

void ZUQAVPlayerController::pause() {
  state_ = kPaused;
  player_->pause();
}

// Keeps the item and the position, so a later play continues from there; only the state differs
// from pause.
void ZUQAVPlayerController::stop() {
  state_ = kStopped;
  player_->pause();
}

void ZUQAVPlayerController::seekToTime(double seconds) {
  // 12.9 becomes 12 over a timescale of 1, which is 12 s.
  player_->seekToTime(plat::MediaTime::make(static_cast<std::int64_t>(seconds), 1));
}

long long ZUQAVPlayerController::contentMode() const {
  return playerLayer_->videoGravity() == plat::PlayerLayer::kVideoGravityResizeAspect ? 0 : 1;
}

// Any non-zero mode fills, so a mode of 2 is read back by contentMode as 1.
void ZUQAVPlayerController::setContentMode(long long mode) {
  playerLayer_->setVideoGravity(mode != 0 ? plat::PlayerLayer::kVideoGravityResizeAspectFill
                                          : plat::PlayerLayer::kVideoGravityResizeAspect);
}
