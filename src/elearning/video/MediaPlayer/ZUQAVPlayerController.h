#pragma once
// The back-end over the platform's player: one player for every address, its layer inside
// playerView (which is the media view and carries the layer along when its frame changes), the
// state kept here and announced after each change the player or the application causes (the
// item ready, failed, out of buffer, keeping up again, at its end; the application resigning),
// and a time notice every half second of playback. play, pause and stop change the state
// silently. An item that becomes ready with fewer than two tracks still plays, and is reported;
// a failed item is reported with its error's description.

#include <memory>
#include <string>

#include "elearning/video/MediaPlayer/MediaPlayerController.h"
#include "platform/video/Player.h"

class ZUQAVPlayerController : public MediaPlayerController {
 public:
  ZUQAVPlayerController() = default;
  ~ZUQAVPlayerController() override;
  std::string className() const override { return "ZUQAVPlayerController"; }

  // Creates the back-end and loads the address (an empty one loads nothing).
  static std::shared_ptr<ZUQAVPlayerController> initWithMediaURL(const std::string& url);

  std::shared_ptr<plat::View> mediaView() const override { return playerView_; }
  long long state() const override { return state_; }
  double duration() const override;
  double currentTime() const override;
  void play() override;
  void pause() override;
  void stop() override;
  // Whole seconds: the fraction is dropped.
  void seekToTime(double seconds) override;
  bool isPlaying() const override { return state_ == kPlaying; }
  void setMediaURL(const std::string& url) override;
  long long contentMode() const override;
  void setContentMode(long long mode) override;

  const plat::PlayerPtr& player() const { return player_; }
  const std::shared_ptr<plat::PlayerLayer>& playerLayer() const { return playerLayer_; }
  const plat::PlayerItemPtr& playerItem() const { return playerItem_; }

 private:
  void setUp();
  void observeItem();
  void forgetItem();
  void itemStatusChanged();
  void bufferEmpty();
  void likelyToKeepUp();
  void videoPlayDidEnd();
  void applicationWillResignActive();
  void changeState(long long state);

  long long state_ = kStopped;
  plat::PlayerPtr player_;
  std::shared_ptr<plat::PlayerLayer> playerLayer_;
  plat::PlayerItemPtr playerItem_;
  std::shared_ptr<plat::View> playerView_;
  plat::Player::TimeObserverToken timeObserver_ = 0;
};
