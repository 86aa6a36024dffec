/*
 * Wraps one platform player and turns its key-value changes and end-of-item notifications into
 * delegate calls. Setting an address replaces the current item; that change moves the duration
 * observer to the new item, and the duration then reaches the delegate. Play, pause and rate
 * changes come back the same way through the observed rate, which alone sets the status. The
 * observers hold the object weakly, and the destructor takes them off again.
 */
#include "uikit/media/video/ZXUVideoPlayer.h"

#include <algorithm>

#include "platform/video/VolumeView.h"

namespace {

constexpr const char* kRateKey = "rate";
constexpr const char* kCurrentItemKey = "currentItem";
constexpr const char* kDurationKey = "duration";

}  // namespace

// Registration needs a shared owner, which a constructor does not have yet, so the observers are
// added here and not in the constructor. Both key observers also report the initial value at once;
// no delegate is set at that point, so nobody hears it.
std::shared_ptr<ZXUVideoPlayer> ZXUVideoPlayer::make() {
  auto self = std::make_shared<ZXUVideoPlayer>(Tag{});
  const std::weak_ptr<ZXUVideoPlayer> weak = self;
  auto center = plat::NotificationCenter::defaultCenter();
  center->addObserver(self, plat::PlayerItem::kDidPlayToEndTimeNotification,
                      [weak](const plat::Notification& n) {
                        if (auto player = weak.lock()) player->playerItemDidPlayEnd(n);
                      });
  center->addObserver(self, plat::PlayerItem::kFailedToPlayToEndTimeNotification,
                      [weak](const plat::Notification& n) {
                        if (auto player = weak.lock()) player->playerItemFailedToPlayEnd(n);
                      });
  self->player_ = std::make_shared<plat::Player>();
  // "duration" follows player.currentItem.duration: the item in place is observed in turn.
  self->player_->addObserver(self, kCurrentItemKey, plat::kObserveNew | plat::kObserveInitial,
                             [weak](const plat::KeyValueChange& change) {
                               if (auto player = weak.lock())
                                 player->observeItem(change.newValue.as<plat::PlayerItem>());
                             });
  self->player_->addObserver(self, kRateKey, plat::kObserveNew | plat::kObserveInitial,
                             [weak](const plat::KeyValueChange& change) {
                               if (auto player = weak.lock()) player->rateDidChange(change.newValue);
                             });
  return self;
}

ZXUVideoPlayer::ZXUVideoPlayer(Tag) {}

// Time observers have to be removed from the platform player before it is released, which is why
// their tokens are kept.
ZXUVideoPlayer::~ZXUVideoPlayer() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  if (observedItem_) observedItem_->removeObserver(this, kDurationKey);
  if (!player_) return;
  player_->removeObserver(this, kCurrentItemKey);
  player_->removeObserver(this, kRateKey);
  for (const auto token : timeObserverTokens_)
    player_->removeTimeObserver(token);
  player_->pause();
}

// Takes the observer off the old item before watching the new one, so a late length from a
// replaced item cannot reach the delegate. With no item the length is reported as 0.
void ZXUVideoPlayer::observeItem(const plat::PlayerItemPtr& item) {
  if (observedItem_) observedItem_->removeObserver(this, kDurationKey);
  observedItem_ = item;
  if (!item) {
    durationDidChange({});
    return;
  }
  const auto self = std::static_pointer_cast<ZXUVideoPlayer>(shared_from_this());
  const std::weak_ptr<ZXUVideoPlayer> weak = self;
  item->addObserver(self, kDurationKey, plat::kObserveNew | plat::kObserveInitial,
                    [weak](const plat::KeyValueChange& change) {
                      if (auto player = weak.lock()) player->durationDidChange(change.newValue);
                    });
}

void ZXUVideoPlayer::durationDidChange(const plat::Value& value) {
  const auto boxed = value.as<plat::BoxedMediaTime>();
  const plat::MediaTime time = boxed ? boxed->time : plat::MediaTime::zero();
  // An item that is still loading or has no fixed length gives a time that is not numeric; it
  // becomes 0 so the delegate does not get NaN or infinity.
  const double seconds = time.isNumeric() && time.value != 0 ? time.seconds() : 0;
  if (auto delegate = delegate_.lock()) delegate->videoPlayerDidChangeDuration(seconds);
}

void ZXUVideoPlayer::rateDidChange(const plat::Value& value) {
  // A value that is not a number counts as not playing.
  status_ = value.isNumber() && value.doubleValue() == 1.0 ? kStatusPlaying : kStatusNotPlaying;
  if (auto delegate = delegate_.lock()) delegate->videoPlayerDidChangeStatus(status_);
}

void ZXUVideoPlayer::playerItemDidPlayEnd(const plat::Notification& notification) {
  // The observer is registered for the notification from every item in the process, so ends of
  // items that belong to other players are filtered out here.
  if (!playerItem_ || notification.object.asObject() != playerItem_) return;
  if (auto delegate = delegate_.lock()) delegate->videoPlayerDidFinishPlaying(*this, true);
}

void ZXUVideoPlayer::playerItemFailedToPlayEnd(const plat::Notification& notification) {
  if (!playerItem_ || notification.object.asObject() != playerItem_) return;
  if (auto delegate = delegate_.lock()) delegate->videoPlayerDidFinishPlaying(*this, false);
}

void ZXUVideoPlayer::setVideoURL(std::string url) {
  videoURL_ = std::move(url);
  // The item is stored before the replacement because the replacement fires the current-item
  // observer; by then playerItem() already answers the new item.
  playerItem_ = std::make_shared<plat::PlayerItem>(std::make_shared<plat::URLAsset>(videoURL_));
  player_->replaceCurrentItemWithPlayerItem(playerItem_);
}

void ZXUVideoPlayer::setVideoView(const plat::ViewPtr& view) {
  if (!view || view == videoView_.lock()) return;
  videoView_ = view;
  // Runs pending layout first, since the layer copies the view's size just once, below.
  view->layoutIfNeeded();
  auto layer = std::make_shared<plat::PlayerLayer>(player_);
  layer->setFrame(plat::Rect{{0, 0}, view->bounds().size});
  layer->setVideoGravity(plat::PlayerLayer::kVideoGravityResizeAspectFill);
  view->layer().addSublayer(std::move(layer));
}

void ZXUVideoPlayer::play() {
  player_->play();
}

void ZXUVideoPlayer::pause() {
  player_->pause();
}

void ZXUVideoPlayer::stop() {
  player_->pause();
  player_->seekToTime(plat::MediaTime::zero());
  // Set after the first stop and not reset here, so it also applies to items set later.
  player_->setActionAtItemEnd(plat::Player::ActionAtItemEnd::None);
}

plat::MediaTime ZXUVideoPlayer::duration() const {
  const auto& item = player_->currentItem();
  return item ? item->duration() : plat::MediaTime::zero();
}

plat::MediaTime ZXUVideoPlayer::currentTime() const {
  return player_ ? player_->currentTime() : plat::MediaTime::zero();
}

void ZXUVideoPlayer::setCurrentTime(const plat::MediaTime& time) {
  // Zero tolerance on both sides makes the seek land on the asked time and not on a nearby key
  // frame.
  player_->seekToTime(time, plat::MediaTime::zero(), plat::MediaTime::zero());
}

float ZXUVideoPlayer::rate() const {
  return player_->rate();
}

void ZXUVideoPlayer::setRate(float rate) {
  player_->setRate(rate);
}

// Finds the slider inside the system volume view by its class name. The search runs once, even
// when it finds nothing, and the view is kept along with the slider it owns.
std::shared_ptr<plat::Slider> ZXUVideoPlayer::volumeSlider() {
  if (!volumeLooked_) {
    volumeLooked_ = true;
    auto view = plat::VolumeView::make();
    for (const auto& subview : view->subviews()) {
      if (subview->className() == "MPVolumeSlider") {
        volumeSlider_ = std::dynamic_pointer_cast<plat::Slider>(subview);
        break;
      }
    }
    volumeView_ = std::move(view);
  }
  return volumeSlider_;
}

float ZXUVideoPlayer::volume() {
  const auto slider = volumeSlider();
  return slider ? static_cast<float>(slider->value()) : 0.0f;
}

void ZXUVideoPlayer::setVolume(float volume) {
  const auto slider = volumeSlider();
  if (!slider) return;
  slider->setValue(std::clamp(volume, 0.0f, 1.0f), false);
  // Setting a slider's value in code does not fire its actions, so the touch-up is sent by hand to
  // make the system control take the new volume.
  slider->sendActionsForControlEvents(plat::kTouchUpInside);
}

void ZXUVideoPlayer::addPeriodicTimeObserverForInterval(const plat::MediaTime& interval,
                                                        plat::DispatchQueuePtr queue,
                                                        TimeObserverBlock block) {
  const auto token =
      player_->addPeriodicTimeObserverForInterval(interval, std::move(queue), std::move(block));
  // Token 0 stands for no observer and is not kept for removal.
  if (token != 0) timeObserverTokens_.push_back(token);
}
