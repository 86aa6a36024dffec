#pragma once
// The platform's media player, stand-in, on the clock: one current item at a time, a rate
// (1 plays, 0 pauses), a position that moves by rate × elapsed clock time while the item is
// ready, exact seeks, what happens at the item's end, and periodic time observers. Nothing is
// decoded: an item plays its movie file's duration.
//
// An item loads on the main queue's next turn after it becomes a player's current item: it
// becomes ready with the movie's duration, or fails (the duration stays indefinite and playing
// does not advance). Reaching the end applies the action at the item's end (pause: the rate goes
// to 0; none: the rate stays and the position stays at the end), then posts
// kDidPlayToEndTimeNotification with the item as its object on the main queue's next turn, after
// the time observers' last call of that playback. An item told to break off playback
// at a time posts kFailedToPlayToEndTimeNotification there instead (the rate goes to 0).
//
// Keys "rate" and "currentItem" of the player and "status", "duration", "playbackBufferEmpty" and
// "playbackLikelyToKeepUp" of the item are observable; each is announced when it changes. While
// an item's buffer is empty (a test's knob, as a stalled network would do) playing does not
// advance. Main thread only; notifications, observations
// and time-observer calls come on the main queue (time observers on the queue they gave).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/MediaTime.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/TimerHandle.h"
#include "platform/ui/KeyValueObserving.h"
#include "platform/ui/Layer.h"
#include "platform/video/URLAsset.h"

namespace plat {

class Player;

// A media time boxed as an object, as observed values carry it.
class BoxedMediaTime : public Object {
 public:
  explicit BoxedMediaTime(MediaTime time) : time(time) {}
  std::string className() const override { return "NSValue"; }
  const MediaTime time;
};

class PlayerItem : public KeyValueObject {
 public:
  enum class Status { Unknown = 0, ReadyToPlay = 1, Failed = 2 };
  static constexpr const char* kDidPlayToEndTimeNotification = "AVPlayerItemDidPlayToEndTimeNotification";
  static constexpr const char* kFailedToPlayToEndTimeNotification =
      "AVPlayerItemFailedToPlayToEndTimeNotification";
  static constexpr const char* kFailedToPlayToEndTimeErrorKey = "AVPlayerItemFailedToPlayToEndTimeErrorKey";

  explicit PlayerItem(URLAssetPtr asset);
  static std::shared_ptr<PlayerItem> withURL(const std::string& url) {
    return std::make_shared<PlayerItem>(std::make_shared<URLAsset>(url));
  }
  std::string className() const override { return "AVPlayerItem"; }
  static const KeyTable& classKeys();
  const KeyTable* keyTable() const override { return &classKeys(); }

  const URLAssetPtr& asset() const { return asset_; }
  Status status() const { return status_; }
  // Indefinite until the item is ready.
  MediaTime duration() const { return duration_; }
  // The position of the player that plays it (zero otherwise).
  MediaTime currentTime() const;
  // The tracks of the loaded movie (none before it is ready).
  std::size_t trackCount() const {
    return status_ == Status::ReadyToPlay && asset_ ? asset_->trackCount() : 0;
  }
  // Why the item failed (empty otherwise).
  const Error& error() const { return error_; }
  bool isPlaybackBufferEmpty() const { return bufferEmpty_; }
  bool isPlaybackLikelyToKeepUp() const { return status_ == Status::ReadyToPlay && !bufferEmpty_; }

  // The stand-in's knob: the buffer runs empty (playback stalls) or fills again.
  void setPlaybackBufferEmpty(bool empty);

  // The stand-in's knob: playback breaks off when it reaches `time` (a damaged file).
  void failPlaybackAt(const MediaTime& time, Error error);

 private:
  friend class Player;
  void load();
  // Fetches an unscripted network movie, then finishes the load on the main queue.
  void fetch();
  void finishLoad();

  URLAssetPtr asset_;
  Status status_ = Status::Unknown;
  MediaTime duration_ = MediaTime::indefinite();
  bool loadQueued_ = false;
  bool fetching_ = false;
  std::weak_ptr<Player> player_;
  MediaTime failAt_ = MediaTime::invalid();
  Error failure_;
  Error error_;
  bool bufferEmpty_ = false;
};

using PlayerItemPtr = std::shared_ptr<PlayerItem>;

class Player : public KeyValueObject {
 public:
  enum class ActionAtItemEnd { Advance = 0, Pause = 1, None = 2 };
  using TimeObserverToken = std::uint64_t;
  using TimeObserverBlock = std::function<void(const MediaTime& time)>;

  Player() = default;
  ~Player() override;
  std::string className() const override { return "AVPlayer"; }
  static const KeyTable& classKeys();
  const KeyTable* keyTable() const override { return &classKeys(); }

  const PlayerItemPtr& currentItem() const { return item_; }
  // The new item starts at zero; the rate is kept.
  void replaceCurrentItemWithPlayerItem(PlayerItemPtr item);

  void play() { setRate(1); }
  void pause() { setRate(0); }
  float rate() const { return rate_; }
  void setRate(float rate);
  MediaTime currentTime() const;
  // Moves to the time (clamped to the item); the stand-in always seeks exactly, whatever the
  // tolerances.
  void seekToTime(const MediaTime& time, const MediaTime& toleranceBefore, const MediaTime& toleranceAfter);
  void seekToTime(const MediaTime& time) {
    seekToTime(time, MediaTime::positiveInfinity(), MediaTime::positiveInfinity());
  }
  ActionAtItemEnd actionAtItemEnd() const { return actionAtEnd_; }
  void setActionAtItemEnd(ActionAtItemEnd action) { actionAtEnd_ = action; }

  // The block runs on the queue every interval of playback while the position moves, and once
  // more whenever playback starts or stops or the position jumps. The token removes it.
  TimeObserverToken addPeriodicTimeObserverForInterval(const MediaTime& interval, DispatchQueuePtr queue,
                                                       TimeObserverBlock block);
  void removeTimeObserver(TimeObserverToken token);
  std::size_t timeObserverCount() const { return observers_.size(); }

 private:
  friend class PlayerItem;
  struct Observer {
    Duration interval;
    DispatchQueuePtr queue;
    std::shared_ptr<TimeObserverBlock> block;
    TimerHandle timer;
  };
  bool moving() const;
  // Takes the position into the anchor (before any change of motion).
  void anchor();
  // Re-arms the end timer and the observers after a change of motion; `jumped` tells the
  // observers at once.
  void motionChanged(bool tell);
  void reachEnd(bool failed);
  void itemDidLoad();
  void tellObserver(const Observer& observer) const;

  PlayerItemPtr item_;
  float rate_ = 0;
  ActionAtItemEnd actionAtEnd_ = ActionAtItemEnd::Pause;
  MediaTime anchorPosition_ = MediaTime::zero();
  Duration anchorClock_{0};
  TimerHandle endTimer_;
  std::map<TimeObserverToken, Observer> observers_;
  TimeObserverToken nextToken_ = 1;
};

using PlayerPtr = std::shared_ptr<Player>;

// Draws the player's picture; nothing is drawn here.
class PlayerLayer : public Layer {
 public:
  static constexpr const char* kVideoGravityResizeAspect = "AVLayerVideoGravityResizeAspect";
  static constexpr const char* kVideoGravityResizeAspectFill = "AVLayerVideoGravityResizeAspectFill";
  static constexpr const char* kVideoGravityResize = "AVLayerVideoGravityResize";

  explicit PlayerLayer(PlayerPtr player) : player_(std::move(player)) {}
  std::string className() const override { return "AVPlayerLayer"; }
  const PlayerPtr& player() const { return player_; }
  const std::string& videoGravity() const { return gravity_; }
  void setVideoGravity(std::string gravity) { gravity_ = std::move(gravity); }

  // The frame of the player's item at its current time (nothing before its movie is read), laid
  // into the bounds by the gravity.
  Image presentedContents() const override;
  Rect presentedContentsRect(const Rect& bounds) const override;

 private:
  PlayerPtr player_;
  std::string gravity_ = kVideoGravityResizeAspect;
  // Every frame of a stand-in movie looks alike: one picture per asset serves them all.
  mutable std::weak_ptr<const URLAsset> framedAsset_;
  mutable Image frame_;
};

}  // namespace plat
