#pragma once
// What the player screen plays through: an address to load, play, pause, stop, seek, the state,
// the duration and the position, and fitting or filling the picture. A back-end puts its picture
// into mediaView and tells what happens through two notifications with itself as object,
// without user information: kTimeChanged while playback moves and kStateChanged after a change
// of state. Playback problems go to the error reporter with the media's address, name and id.
//
// This base stores the address, the name, the id and the content mode; every other operation
// belongs to a back-end, and here only writes a development trace line and answers 0 or NO.
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "platform/base/Object.h"
#include "platform/ui/View.h"

class MediaPlayerController : public plat::Object {
 public:
  static constexpr const char* kTimeChanged = "NotificationMediaPlayerTimeChanged";
  static constexpr const char* kStateChanged = "NotificationMediaPlayerStateChanged";
  static constexpr const char* kOnlySoundOrPicture = "仅有声音或者仅有画面";

  enum State : long long {
    kStopped = 0,
    kOpening = 1,  // only the VLC kit reports it
    kBuffering = 2,
    kEnded = 3,
    kError = 4,
    kPlaying = 5,
    kPaused = 6,
  };

  // Where the back-ends report a playback problem (address, media name, media id, message): the
  // playback-error reporter unless a test installs its own.
  using ErrorReporter = std::function<void(const std::string& url, const std::string& mediaName,
                                           const std::string& mediaId, const std::string& message)>;
  static void setErrorReporter(ErrorReporter reporter);
  static void reportError(const std::string& url, const std::string& mediaName, const std::string& mediaId,
                          const std::string& message);

  MediaPlayerController() = default;
  std::string className() const override { return "MediaPlayerController"; }

  virtual std::shared_ptr<plat::View> mediaView() const { return nullptr; }
  virtual long long state() const { return kStopped; }
  virtual double duration() const;
  virtual double currentTime() const;
  virtual void play();
  virtual void pause();
  virtual void stop();
  virtual void seekToTime(double seconds);
  virtual bool isPlaying() const;

  const std::string& mediaURL() const { return mediaURL_; }
  // Back-ends also load the media.
  virtual void setMediaURL(const std::string& url) { mediaURL_ = url; }
  const std::string& mediaName() const { return mediaName_; }
  void setMediaName(std::string name) { mediaName_ = std::move(name); }
  const std::string& mediaId() const { return mediaId_; }
  void setMediaId(std::string id) { mediaId_ = std::move(id); }
  // 0 fits the picture into the view, 1 fills it (cropping); back-ends answer their own.
  virtual long long contentMode() const { return contentMode_; }
  virtual void setContentMode(long long mode) { contentMode_ = mode; }

 protected:
  // The base's answer to an operation a back-end does not provide.
  static void notImplemented(int line);

 private:
  std::string mediaURL_;
  std::string mediaName_;
  std::string mediaId_;
  long long contentMode_ = 0;
};
