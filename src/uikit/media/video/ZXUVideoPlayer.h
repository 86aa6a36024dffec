#pragma once
// The small playback engine of the video pages (and of anything else that shows a video): one
// platform media player playing one item at a time into a view its owner gives, reporting the
// item's duration and a playing/not-playing status to a delegate as they change, and the end
// of playback or a failure to play to the end. It has no controls of its own.
//
//   auto player = ZXUVideoPlayer::make();
//   player->setDelegate(self);                 // weakly held
//   player->setVideoURL(plat::fileURLWithPath(path));
//   player->setVideoView(view);                // draws into the view's layer
//   player->play();
//
// Main thread only; the delegate hears on the thread the change came on (the main thread).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/MediaTime.h"
#include "platform/base/Object.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Slider.h"
#include "platform/ui/View.h"
#include "platform/video/Player.h"

class ZXUVideoPlayer;

class ZXUVideoPlayerDelegate {
 public:
  virtual ~ZXUVideoPlayerDelegate() = default;
  // The item played to its end (true) or failed to (false).
  virtual void videoPlayerDidFinishPlaying(ZXUVideoPlayer& /*player*/, bool /*success*/) {}
  // Seconds; 0 while the length is unknown or when there is no item.
  virtual void videoPlayerDidChangeDuration(double /*seconds*/) {}
  // kStatusPlaying or kStatusNotPlaying.
  virtual void videoPlayerDidChangeStatus(long /*status*/) {}
};

class ZXUVideoPlayer : public plat::Object {
  struct Tag {};

 public:
  static constexpr long kStatusPlaying = 0;
  static constexpr long kStatusNotPlaying = 1;
  using TimeObserverBlock = plat::Player::TimeObserverBlock;

  // A player with a new media player and no item.
  static std::shared_ptr<ZXUVideoPlayer> make();
  explicit ZXUVideoPlayer(Tag);
  ~ZXUVideoPlayer() override;
  std::string className() const override { return "ZXUVideoPlayer"; }

  void setDelegate(std::weak_ptr<ZXUVideoPlayerDelegate> delegate) { delegate_ = std::move(delegate); }

  const std::string& videoURL() const { return videoURL_; }
  // Makes a new item for the address (a file or web address) the current one; nothing plays by
  // itself.
  void setVideoURL(std::string url);
  plat::ViewPtr videoView() const { return videoView_.lock(); }
  // Adds a player layer of the view's size (aspect fill) to the view; the same view again adds
  // nothing. The layer keeps that frame.
  void setVideoView(const plat::ViewPtr& view);

  void play();
  void pause();
  // Pauses, goes back to the start, and from then on lets the end of the item neither pause nor
  // advance.
  void stop();

  plat::MediaTime duration() const;
  plat::MediaTime currentTime() const;
  // An exact seek.
  void setCurrentTime(const plat::MediaTime& time);
  float rate() const;
  void setRate(float rate);
  // The device's output volume, 0 to 1, through the system volume control (0 without one);
  // setting clamps to 0 to 1.
  float volume();
  void setVolume(float volume);
  long status() const { return status_; }
  bool isPlaying() const { return status_ == kStatusPlaying; }

  // The block runs on the queue every interval while playing and when playback starts, stops or
  // jumps. Every observer added stays until the player is released.
  void addPeriodicTimeObserverForInterval(const plat::MediaTime& interval, plat::DispatchQueuePtr queue,
                                          TimeObserverBlock block);

  const plat::PlayerPtr& player() const { return player_; }
  const plat::PlayerItemPtr& playerItem() const { return playerItem_; }

 private:
  void observeItem(const plat::PlayerItemPtr& item);
  void durationDidChange(const plat::Value& value);
  void rateDidChange(const plat::Value& value);
  void playerItemDidPlayEnd(const plat::Notification& notification);
  void playerItemFailedToPlayEnd(const plat::Notification& notification);
  std::shared_ptr<plat::Slider> volumeSlider();

  std::string videoURL_;
  std::weak_ptr<plat::View> videoView_;
  std::weak_ptr<ZXUVideoPlayerDelegate> delegate_;
  plat::PlayerPtr player_;
  plat::PlayerItemPtr playerItem_;
  plat::PlayerItemPtr observedItem_;
  std::vector<plat::Player::TimeObserverToken> timeObserverTokens_;
  long status_ = kStatusNotPlaying;
  std::shared_ptr<plat::View> volumeView_;
  std::shared_ptr<plat::Slider> volumeSlider_;
  bool volumeLooked_ = false;
};
