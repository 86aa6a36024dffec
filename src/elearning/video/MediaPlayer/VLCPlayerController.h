#pragma once
// The back-end over the VLC player kit, an outside component reached only by class name
// ("VLCMediaPlayerZUQ", "VLCMedia") and selector; without the kit there is no back-end. The
// state, the duration and the position are the kit's answers (anything but a number counts as
// 0); a seek, a content-mode change and the playing question go only to a kit that answers them.
// setMedia:, play, pause and stop run on the main thread and are waited for (inline when already
// there). The kit's time notices are passed on; a kit in error (state 4) is reported with an
// empty message, and every state change the kit tells is announced as kStateChanged, since the
// screen's reactions to buffering, end and error depend on it.
//
// The kit's media class is asked through an instance made by the class factory: "mediaWithURL:"
// with the address text answers the media object.

#include <memory>
#include <string>

#include "elearning/video/MediaPlayer/MediaPlayerController.h"
#include "platform/base/SelectorTable.h"

class VLCPlayerController : public MediaPlayerController {
 public:
  static constexpr const char* kPlayerClass = "VLCMediaPlayerZUQ";
  static constexpr const char* kMediaClass = "VLCMedia";
  static constexpr const char* kKitStateNotification = "VLCMediaPlayerStateChanged";

  VLCPlayerController() = default;
  ~VLCPlayerController() override;
  std::string className() const override { return "VLCPlayerController"; }

  // Nothing when the kit's player class is absent.
  static std::shared_ptr<VLCPlayerController> initWithMediaURL(const std::string& url);

  std::shared_ptr<plat::View> mediaView() const override { return playerView_; }
  long long state() const override;
  double duration() const override;
  double currentTime() const override;
  void play() override;
  void pause() override;
  void stop() override;
  void seekToTime(double seconds) override;
  bool isPlaying() const override;
  void setMediaURL(const std::string& url) override;
  long long contentMode() const override;
  void setContentMode(long long mode) override;

  // The kit's delegate calls (and its state notification).
  void mediaPlayerStateChanged();
  void mediaPlayerTimeChanged();

  const std::shared_ptr<plat::Object>& player() const { return player_; }
  // What play, pause and stop recorded.
  long long recordedState() const { return state_; }

 private:
  plat::Value ask(const char* selector, const plat::Value& param = {}) const;
  void sendOnMain(const char* selector, const plat::Value& param = {});

  std::shared_ptr<plat::Object> player_;
  std::shared_ptr<plat::Object> delegateProxy_;
  std::shared_ptr<plat::View> playerView_;
  long long state_ = kStopped;
};
