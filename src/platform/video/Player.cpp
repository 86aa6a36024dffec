/*
 * Plays an item by arithmetic on the clock: the player stores an anchor, a position and the clock
 * reading it was taken at, and works out the current position from the two when asked. Code that
 * changes how the position moves first folds the elapsed time into the anchor, then changes the
 * state, then calls motionChanged, which re-arms the end timer and the observers' timers from that
 * anchor. An item loads on the main queue, straight away or after a fetch, and reports back to the
 * player through a weak link. The layer draws one cached frame of the item's movie, placed by the
 * gravity.
 */
#include "platform/video/Player.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/files/Sandbox.h"
#include "platform/net/URLSession.h"
#include "platform/notify/NotificationCenter.h"

namespace plat {

namespace {

Duration nowOnClock() {
  return Clock::current().monotonic();
}

Duration toDuration(double seconds) {
  return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

PlayerItem::PlayerItem(URLAssetPtr asset) : asset_(std::move(asset)) {}

const KeyTable& PlayerItem::classKeys() {
  static const KeyTable table =
      KeyTable(&KeyValueObject::classKeys())
          .add<PlayerItem>("status", [](const PlayerItem& i) { return Value(static_cast<int>(i.status_)); })
          .add<PlayerItem>(
              "duration",
              [](const PlayerItem& i) { return Value(std::make_shared<BoxedMediaTime>(i.duration_)); })
          .add<PlayerItem>("playbackBufferEmpty", [](const PlayerItem& i) { return Value(i.bufferEmpty_); })
          .add<PlayerItem>("playbackLikelyToKeepUp",
                           [](const PlayerItem& i) { return Value(i.isPlaybackLikelyToKeepUp()); });
  return table;
}

// The link to the player is weak and must point both ways: an item that was replaced, or whose
// player is gone, reads zero.
MediaTime PlayerItem::currentTime() const {
  const auto player = player_.lock();
  return player && player->currentItem().get() == this ? player->currentTime() : MediaTime::zero();
}

// The new limit is stored before anchor() so that the anchored position already respects it. The
// end timer was armed for the old limit and has to be set again; observers get no extra call.
void PlayerItem::failPlaybackAt(const MediaTime& time, Error error) {
  failAt_ = time;
  failure_ = std::move(error);
  if (auto player = player_.lock(); player && player->currentItem().get() == this) {
    player->anchor();
    player->motionChanged(false);
  }
}

void PlayerItem::setPlaybackBufferEmpty(bool empty) {
  if (empty == bufferEmpty_) return;
  auto player = player_.lock();
  const bool current = player && player->currentItem().get() == this;
  // Must come before the flag changes, because currentTime() counts elapsed time only while
  // moving() is true. Anchored at 2 s and played for 3 s, a stall would otherwise read 2 s instead
  // of 5 s.
  if (current) player->anchor();
  changeValueForKey("playbackBufferEmpty", [&] { bufferEmpty_ = empty; });
  // This key is computed from the status and the buffer flag, so it has no field to set; the empty
  // change only announces it.
  changeValueForKey("playbackLikelyToKeepUp", [] {});
  if (current) player->motionChanged(true);
}

void PlayerItem::load() {
  if (status_ != Status::Unknown || fetching_) return;
  if (asset_ && asset_->needsFetch()) return fetch();
  finishLoad();
}

// The item is held weakly, so it may go away during the fetch and the result is then dropped. The
// completion hops to the main queue before touching the item, whose state belongs to the main
// thread.
void PlayerItem::fetch() {
  fetching_ = true;
  const std::weak_ptr<PlayerItem> weak = std::static_pointer_cast<PlayerItem>(shared_from_this());
  const std::string url = asset_->url();
  auto task = URLSession::shared()->dataTask(
      URLRequest(url), [weak, url](Data data, std::optional<HTTPURLResponse> response, Error error) {
        // Integer division accepts 200 to 299: 404 / 100 is 4 and becomes an error. A transport
        // error is kept as it came.
        if (!error && (!response || response->statusCode / 100 != 2))
          error = Error::withDescription(MovieFile::kErrorDomain, MovieFile::kErrorFileFormatNotRecognized,
                                         "The movie could not be fetched");
        DispatchQueue::main()->async([weak, data = std::move(data), error = std::move(error)]() mutable {
          const auto item = weak.lock();
          if (!item) return;
          item->fetching_ = false;
          if (error) {
            item->asset_->fetchFailed(std::move(error));
          } else {
            // The file lives while the item does: the asset reads it once, here.
            static std::atomic<unsigned long> counter{0};
            // The process id and the counter keep names apart between processes sharing the
            // directory and between fetches in this one.
            const std::string path = Sandbox::temporary() + "/fetched-movie-" + std::to_string(::getpid()) +
                                     "-" + std::to_string(counter.fetch_add(1)) + ".mp4";
            std::error_code ec;
            std::filesystem::create_directories(Sandbox::temporary(), ec);
            {
              // The inner scope closes the stream, so the bytes are flushed before the file is
              // read back.
              std::ofstream out(path, std::ios::binary);
              out.write(reinterpret_cast<const char*>(data.data()),
                        static_cast<std::streamsize>(data.size()));
            }
            item->asset_->readFetched(path);
            std::filesystem::remove(path, ec);
          }
          // Runs after success and failure alike; finishLoad tells them apart by whether the asset
          // now holds a movie.
          item->finishLoad();
        });
      });
  task->resume();
}

// The status leaves Unknown only here, so a second call does nothing. An item without an asset
// fails with an empty error.
void PlayerItem::finishLoad() {
  if (status_ != Status::Unknown) return;
  if (asset_ && asset_->isPlayable()) {
    // Set before the status, so that whoever observes ReadyToPlay can already read the real
    // duration.
    changeValueForKey("duration", [&] { duration_ = asset_->duration(); });
    changeValueForKey("status", [&] { status_ = Status::ReadyToPlay; });
  } else {
    error_ = asset_ ? asset_->error() : Error();
    changeValueForKey("status", [&] { status_ = Status::Failed; });
  }
  if (auto player = player_.lock(); player && player->currentItem().get() == this) player->itemDidLoad();
}

Player::~Player() {
  for (auto& [token, observer] : observers_)
    observer.timer.cancel();
  endTimer_.cancel();
}

const KeyTable& Player::classKeys() {
  static const KeyTable table =
      KeyTable(&KeyValueObject::classKeys())
          .add<Player>("rate", [](const Player& p) { return Value(static_cast<double>(p.rate_)); })
          .add<Player>("currentItem", [](const Player& p) { return p.item_ ? Value(p.item_) : Value(); });
  return table;
}

void Player::replaceCurrentItemWithPlayerItem(PlayerItemPtr item) {
  // Setting the same item again does not rewind it.
  if (item == item_) return;
  endTimer_.cancel();
  // Cuts the old item's link, so that a load finishing late no longer reaches this player.
  if (item_) item_->player_.reset();
  changeValueForKey("currentItem", [&] { item_ = item; });
  anchorPosition_ = MediaTime::zero();
  anchorClock_ = nowOnClock();
  if (item_) {
    item_->player_ = std::static_pointer_cast<Player>(shared_from_this());
    // The flag stops a second load from being queued when an item is taken out and put back before
    // its first load has run.
    if (item_->status_ == PlayerItem::Status::Unknown && !item_->loadQueued_) {
      item_->loadQueued_ = true;
      std::weak_ptr<PlayerItem> weakItem = item_;
      DispatchQueue::main()->async([weakItem] {
        if (auto loading = weakItem.lock()) loading->load();
      });
    }
  }
  motionChanged(true);
}

// The anchor is taken at the old rate. After 4 s at rate 1, switching to 2 continues from 4 s;
// without it those seconds would be counted again as 8. At the item's end a new rate moves nothing
// until a seek goes back.
void Player::setRate(float rate) {
  if (rate == rate_) return;
  anchor();
  changeValueForKey("rate", [&] { rate_ = rate; });
  motionChanged(true);
}

MediaTime Player::currentTime() const {
  if (!item_) return MediaTime::zero();
  MediaTime position = anchorPosition_;
  if (moving()) {
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(nowOnClock() - anchorClock_);
    // Nanoseconds of movie time: 2 s of clock at rate 0.5 gives 1,000,000,000, so an anchor of 10
    // s reads 11 s.
    const auto moved = static_cast<std::int64_t>(static_cast<double>(elapsed.count()) * rate_);
    position = position + MediaTime::make(moved, MediaTime::kHostTimescale);
    // No timer is armed for reverse play, so this clamp alone holds the position at the start.
    if (position < MediaTime::zero()) position = MediaTime::zero();
    MediaTime limit = item_->duration_;
    if (item_->failAt_.isNumeric() && item_->failAt_ < limit) limit = item_->failAt_;
    // The end timer can run later than the exact end; the clamp keeps the position from
    // overshooting until then.
    if (limit.isNumeric() && position > limit) position = limit;
  }
  return position;
}

// Writes the anchor directly, since the old position is discarded. In a 10 s item, -3 s becomes 0
// and 12 s becomes 10 s. Before the item is ready its duration is indefinite, so only the lower
// bound applies.
void Player::seekToTime(const MediaTime& time, const MediaTime& /*toleranceBefore*/,
                        const MediaTime& /*toleranceAfter*/) {
  if (!item_ || !time.isNumeric()) return;
  MediaTime target = time < MediaTime::zero() ? MediaTime::zero() : time;
  if (item_->duration_.isNumeric() && target > item_->duration_) target = item_->duration_;
  anchorPosition_ = target;
  anchorClock_ = nowOnClock();
  motionChanged(true);
}

// Judges by the anchor, not by currentTime(), which itself calls this function. The answer
// therefore stays true after the clock has passed the limit, until the next anchor().
bool Player::moving() const {
  if (!item_ || item_->status_ != PlayerItem::Status::ReadyToPlay || item_->bufferEmpty_ || rate_ == 0)
    return false;
  if (rate_ < 0) return anchorPosition_ > MediaTime::zero();
  MediaTime limit = item_->duration_;
  if (item_->failAt_.isNumeric() && item_->failAt_ < limit) limit = item_->failAt_;
  return anchorPosition_ < limit;
}

// The position must be read before the clock is reset; the other way round the elapsed time would
// be lost.
void Player::anchor() {
  anchorPosition_ = currentTime();
  anchorClock_ = nowOnClock();
}

// Expects a fresh anchor, because the time left is measured from it. Timers hold the player weakly
// and so do not keep it alive.
void Player::motionChanged(bool tell) {
  endTimer_.cancel();
  std::weak_ptr<Player> weakSelf = std::static_pointer_cast<Player>(shared_from_this());
  const bool isMoving = moving();
  if (isMoving && rate_ > 0) {
    // A failure time at or past the duration counts as a normal end, matching the limit moving()
    // uses.
    const bool fails = item_->failAt_.isNumeric() && item_->failAt_ < item_->duration_;
    const MediaTime limit = fails ? item_->failAt_ : item_->duration_;
    // Clock time left: from 4 s to a limit of 10 s at rate 2 it is 3 s.
    const double remaining = (limit - anchorPosition_).seconds() / rate_;
    endTimer_ = DispatchQueue::main()->schedule(toDuration(remaining), [weakSelf, fails] {
      if (auto self = weakSelf.lock()) self->reachEnd(fails);
    });
  }
  for (auto& [token, observer] : observers_) {
    observer.timer.cancel();
    if (tell) tellObserver(observer);
    if (!isMoving) continue;
    // The timer looks the observer up by token on each tick, since a reference would dangle once
    // the observer is removed.
    const TimeObserverToken key = token;
    observer.timer =
        DispatchQueue::main()->scheduleRepeating(observer.interval, observer.interval, [weakSelf, key] {
          auto self = weakSelf.lock();
          if (!self) return;
          const auto found = self->observers_.find(key);
          if (found != self->observers_.end()) self->tellObserver(found->second);
        });
  }
}

// The position is taken now, not when the block runs. The shared block outlives a removal, so a
// call already queued still runs.
void Player::tellObserver(const Observer& observer) const {
  auto block = observer.block;
  observer.queue->async([block, time = currentTime()] { (*block)(time); });
}

void Player::reachEnd(bool failed) {
  // Holds the item, as observers told below may replace it in the player.
  const auto item = item_;
  if (!item) return;
  // Lands on the limit even when the timer was late, so moving() turns false.
  anchor();
  if (failed) {
    changeValueForKey("rate", [&] { rate_ = 0; });
    motionChanged(true);
    const auto& error = item->failure_;
    NotificationCenter::defaultCenter()->post(
        PlayerItem::kFailedToPlayToEndTimeNotification, Value(item),
        Value::dictionary({{PlayerItem::kFailedToPlayToEndTimeErrorKey,
                            Value::dictionary({{"domain", Value(error.domain)},
                                               {"code", Value(error.code)},
                                               {"description", Value(error.localizedDescription())}})}}));
    return;
  }
  // Advance stops like Pause, as the player has no next item. With None the rate stays, and a seek
  // back resumes at once.
  if (actionAtEnd_ != ActionAtItemEnd::None) changeValueForKey("rate", [&] { rate_ = 0; });
  motionChanged(true);
  // After the time observers' last call of the playback, as the platform orders them.
  DispatchQueue::main()->async([item] {
    NotificationCenter::defaultCenter()->post(PlayerItem::kDidPlayToEndTimeNotification, Value(item));
  });
}

void Player::itemDidLoad() {
  // Only the clock is reset: a seek made before the load is kept, and the time spent loading does
  // not count as played.
  anchorClock_ = nowOnClock();
  motionChanged(true);
}

Player::TimeObserverToken Player::addPeriodicTimeObserverForInterval(const MediaTime& interval,
                                                                     DispatchQueuePtr queue,
                                                                     TimeObserverBlock block) {
  // Tokens start at 1, so 0 marks a refused observer, and removing it does nothing.
  if (!block || !interval.isNumeric() || interval.seconds() <= 0) return 0;
  const TimeObserverToken token = nextToken_++;
  observers_[token] =
      Observer{toDuration(interval.seconds()), queue ? std::move(queue) : DispatchQueue::main(),
               std::make_shared<TimeObserverBlock>(std::move(block)), TimerHandle()};
  // Re-arming restarts the intervals of all observers, and the end timer needs the fresh anchor.
  // While nothing moves, the next motionChanged arms the new one.
  if (moving()) {
    anchor();
    motionChanged(false);
  }
  return token;
}

void Player::removeTimeObserver(TimeObserverToken token) {
  const auto found = observers_.find(token);
  if (found == observers_.end()) return;
  found->second.timer.cancel();
  observers_.erase(found);
}

Image PlayerLayer::presentedContents() const {
  const auto& item = player_ ? player_->currentItem() : nullptr;
  const auto& asset = item ? item->asset() : nullptr;
  if (!asset || !asset->movie()) return {};
  // The weak reference lets the asset go while the layer lives. An empty frame is not treated as
  // cached and is tried again.
  if (framedAsset_.lock() != asset || frame_.isEmpty()) {
    frame_ = AssetImageGenerator(asset).copyImageAtTime(MediaTime::zero());
    framedAsset_ = asset;
  }
  return frame_;
}

Rect PlayerLayer::presentedContentsRect(const Rect& bounds) const {
  const Image image = presentedContents();
  if (gravity_ == kVideoGravityResize || image.isEmpty() || image.width() <= 0 || image.height() <= 0)
    return bounds;
  const double sx = bounds.width() / image.width(), sy = bounds.height() / image.height();
  // Fitting takes the smaller ratio, filling the larger. A 200 x 100 picture in 100 x 100 bounds
  // fits as 100 x 50, or fills as 200 x 100 and overhangs 50 on the left and right.
  const double scale = gravity_ == kVideoGravityResizeAspectFill ? std::max(sx, sy) : std::min(sx, sy);
  const Size size{image.width() * scale, image.height() * scale};
  return {{bounds.midX() - size.width / 2, bounds.midY() - size.height / 2}, size};
}

}  // namespace plat
