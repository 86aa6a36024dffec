/*
 * Takes the voice tile through idle, loading, playing and failed, and loads the video tile's
 * preview. A tap on a voice tile that is not playing calls startPlay(), which turns to
 * downloadAudio() when the clip's file is missing; a finished and converted download calls
 * startPlay() again. Voice tiles share one player and tell each other to stop through the
 * kStopPlayAudio notice. downloadOperation_ also serves as the loading flag: once it is cleared,
 * late download callbacks do nothing.
 */
#include "social/microblog/postview/MicroblogAttachTiles.h"

#include <fmt/format.h>

#include <filesystem>
#include <limits>

#include "contentservice/CSDentry.h"
#include "foundation/ZXULog.h"
#include "foundation/audio/ZXUAudioUtility.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Shared.h"
#include "platform/webimage/WebImageManager.h"
#include "social/microblog/common/MicroBlogCommonMethods.h"

#include "social/microblog/common/MicroBlogComponentHelper.h"

// The observer and the tap handler need a weak pointer to the finished tile, which a constructor
// cannot give. A voice tile made by its constructor alone neither reacts to taps nor hears the
// stop notice.
std::shared_ptr<MicroblogAudioView> MicroblogAudioView::create(plat::Rect frame) {
  auto tile = std::make_shared<MicroblogAudioView>(frame);
  std::weak_ptr<MicroblogAudioView> weak = tile;
  plat::NotificationCenter::defaultCenter()->addObserver(tile, kStopPlayAudio,
                                                         [weak](const plat::Notification& n) {
                                                           if (auto self = weak.lock()) {
                                                             self->handleNotification_stopPlayAudio(n);
                                                             // A tile still loading must give up as well, or its
                                                             // clip would start over the one now playing.
                                                             self->stopDownloadAudio();
                                                           }
                                                         });
  tile->addTarget(
      [weak](plat::Control&) {
        auto self = weak.lock();
        if (!self) return;
        if (self->playing_)
          self->stopPlay(true);
        else
          self->startPlay();
      },
      plat::kTouchUpInside);
  return tile;
}

MicroblogAudioView::MicroblogAudioView(plat::Rect frame)
    : plat::Button(frame),
      durationLabel_(std::make_shared<plat::Label>(plat::Rect{8, 8, frame.width() - 8, 20})) {
  setImage(MicroBlogComponentHelper::imageNamed(kIdleIcon));
  if (auto color = MicroBlogComponentHelper::colorWithKey(kBackgroundKey)) setBackgroundColor(*color);
  if (auto color = MicroBlogComponentHelper::colorWithKey("color_7")) durationLabel_->setTextColor(*color);
  if (auto font = MicroBlogComponentHelper::fontWithKey("character_5")) durationLabel_->setFont(*font);
  addSubview(durationLabel_);
  loadProgressView_ = std::make_shared<MicroblogAudioLoadProgressView>(
      plat::Rect{(frame.width() - 17) / 2, (frame.height() - 19) / 2, 17, 19});
  loadProgressView_->setHidden(true);
  addSubview(loadProgressView_);
}

void MicroblogAudioView::layoutSubviews() {
  plat::Button::layoutSubviews();
  const plat::Size size = bounds().size;
  // The width is kept from going negative on a tile narrower than 8 points.
  durationLabel_->setFrame({8, 8, std::max(0.0, size.width - 8), 20});
  // Centres the 17 x 19 view: in a tile of 100 x 60 it sits at 41.5, 20.5.
  loadProgressView_->setFrame({(size.width - 17) / 2, (size.height - 19) / 2, 17, 19});
}

MicroblogAudioView::~MicroblogAudioView() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  // The timer repeats, so it has to be stopped explicitly when the tile goes.
  if (timer_) timer_->invalidate();
}

void MicroblogAudioView::showSeconds() {
  durationLabel_->setText(fmt::format("{}\"", secondCount_));
}

void MicroblogAudioView::setAudio(std::shared_ptr<MicroblogAudio> audio) {
  // Setting the same clip again must not reset a countdown that is under way.
  if (audio == audio_) return;
  audio_ = std::move(audio);
  // The duration is in milliseconds and is cut to whole seconds: 4900 gives 4. No clip gives 0.
  secondCount_ = audio_ ? audio_->duration / 1000 : 0;
  showSeconds();
}

void MicroblogAudioView::startPlay() {
  if (!audio_) return;
  // Playing starts later in this case: the download sets filePath and calls back here.
  if (audio_->filePath.empty() || !std::filesystem::exists(audio_->filePath)) {
    downloadAudio();
    return;
  }
  startTimer();
  const auto player = ZXUAudioPlayer::sharedInstance();
  if (player->isPlaying()) {
    player->stop();
    // The notice carries this tile's clip, by which its own handler knows to leave it alone.
    plat::NotificationCenter::defaultCenter()->post(kStopPlayAudio, plat::Value(audio_));
  }
  player->setURL(audio_->filePath);
  player->setDelegate(std::static_pointer_cast<MicroblogAudioView>(plat::shared(this)));
  player->play();
  setImage({});
  playing_ = true;
  waveView()->start();
  waveView()->setHidden(false);
}

// Puts the tile back to idle with the full length shown. It can run twice for one playback, first
// when the count ends and then when the player finishes, so each step must bear repeating.
void MicroblogAudioView::stopPlay(bool tapped) {
  stopTimer();
  if (tapped) ZXUAudioPlayer::sharedInstance()->stop();
  playing_ = false;
  secondCount_ = audio_ ? audio_->duration / 1000 : 0;
  showSeconds();
  setImage(MicroBlogComponentHelper::imageNamed(kIdleIcon));
  // Tests the member instead of calling waveView(), which would create the view just to hide it.
  if (waveView_) {
    waveView_->pause();
    waveView_->setHidden(true);
  }
}

const std::shared_ptr<MicroblogAudioWaveView>& MicroblogAudioView::waveView() {
  if (!waveView_) {
    waveView_ = std::make_shared<MicroblogAudioWaveView>(bounds());
    if (auto color = MicroBlogComponentHelper::colorWithKey("color_7")) waveView_->fillColor = *color;
    addSubview(waveView_);
  }
  return waveView_;
}

void MicroblogAudioView::startTimer() {
  // At most one timer runs per tile; a second would count two seconds down for each one that
  // passes.
  if (timer_) return;
  std::weak_ptr<MicroblogAudioView> weak = std::static_pointer_cast<MicroblogAudioView>(plat::shared(this));
  timer_ = plat::Timer::scheduledTimer(std::chrono::seconds(1), true, [weak](plat::Timer&) {
    if (auto self = weak.lock()) self->updateDuration();
  });
}

void MicroblogAudioView::stopTimer() {
  if (!timer_) return;
  timer_->invalidate();
  timer_.reset();
}

void MicroblogAudioView::updateDuration() {
  // The zero test comes first because the count is unsigned: a clip under one second starts at 0,
  // and decrementing that would wrap to a huge number. A 4900 ms clip shows 4, then 3, 2 and 1,
  // and the fourth tick resets the tile with about 0.9 s left to the player.
  if (secondCount_ == 0 || --secondCount_ == 0) {
    stopPlay(false);
    return;
  }
  showSeconds();
}

void MicroblogAudioView::handleNotification_stopPlayAudio(const plat::Notification& notification) {
  // Compares the clip objects, not their ids, so another MicroblogAudio object with the same
  // audioId counts as a different clip.
  if (audio_ && notification.object.asObject() == std::static_pointer_cast<plat::Object>(audio_)) return;
  // A tile that is not playing is skipped, since stopPlay() would put the idle icon over its
  // loading or failed look.
  if (playing_) stopPlay(false);
}

void MicroblogAudioView::audioPlayerDidFinishPlaying(ZXUAudioPlayer&, bool) {
  stopPlay(false);
}

void MicroblogAudioView::audioPlayerDidEndInterruption(ZXUAudioPlayer&) {
  stopPlay(false);
}

MicroblogVideoView::MicroblogVideoView(plat::Rect frame) : plat::Button(frame) {
  setImage(MicroBlogComponentHelper::imageNamed(kNormalImage));
  setImage(MicroBlogComponentHelper::imageNamed(kPressedImage), plat::kStateHighlighted);
  addTarget([this](plat::Control&) { onClick(); }, plat::kTouchUpInside);
}

void MicroblogVideoView::onClick() {
  if (auto listener = delegate.lock()) listener->clickVideo(microblogVideo_);
}

// Restores the background as well as the icon, because the failed look changes both.
void MicroblogAudioView::showIdleLook() {
  if (auto color = MicroBlogComponentHelper::colorWithKey(kBackgroundKey)) setBackgroundColor(*color);
  setImage(MicroBlogComponentHelper::imageNamed(kIdleIcon));
}

void MicroblogAudioView::startLoadView() {
  if (auto color = MicroBlogComponentHelper::colorWithKey(kBackgroundKey)) setBackgroundColor(*color);
  setImage(MicroBlogComponentHelper::imageNamed(kLoadingIcon));
  plat::LayerAnimation spin;
  spin.keyPath = "transform.rotation.z";
  // One full turn in radians every 1.5 seconds, repeated until stopLoadView() removes the
  // animation by its key.
  spin.toValue = 6.2831855;
  spin.duration = 1.5;
  spin.repeatCount = std::numeric_limits<float>::max();
  imageView()->layer().addAnimation(std::move(spin), kRotationKey);
  loadProgressView_->setHidden(false);
  loadProgressView_->setProgress(0);
  loadProgressView_->startWave();
}

void MicroblogAudioView::stopLoadView() {
  // Clearing this marks the download as over, both for isDownloading() and for callbacks that
  // still arrive.
  downloadOperation_.reset();
  imageView()->layer().removeAnimationForKey(kRotationKey);
  loadProgressView_->stopWave();
  loadProgressView_->setHidden(true);
  // A cancelled or unconvertible download behaves as idle, so it looks idle too.
  showIdleLook();
}

void MicroblogAudioView::downloadAudio() {
  // A tap during a running download does nothing, so a clip is not fetched twice at once by the
  // same tile.
  if (!MicroBlogCommonMethods::isNetworkAvaible(true) || downloadOperation_ || !audio_) return;
  const auto target = MicroBlogComponentHelper::amrFilePathByName(audio_->audioId);
  // A clip that already names a file gets the WAV at that path; otherwise the path is built from
  // the audio id.
  const auto wav = audio_->filePath.empty() ? MicroBlogComponentHelper::wavFilePathByName(audio_->audioId)
                                            : std::optional<std::string>(audio_->filePath);
  if (!target || !wav) {
    // The entry id is not a plain file name: nothing is written for it.
    isLoadFail_ = true;
    setImage(MicroBlogComponentHelper::imageNamed(kFailIcon));
    if (auto color = MicroBlogComponentHelper::colorWithKey("color_4")) setBackgroundColor(*color);
    return;
  }
  startLoadView();
  std::weak_ptr<MicroblogAudioView> weak = std::static_pointer_cast<MicroblogAudioView>(plat::shared(this));
  downloadOperation_ = CSDentry::download(
      "", *target, audio_->audioId, "", 0,
      [weak](std::int64_t received, std::int64_t total, std::int64_t) {
        auto self = weak.lock();
        // An unknown total would mean dividing by zero, so progress then stays put. 512 of 2048
        // bytes shows 0.25.
        if (self && self->downloadOperation_ && total > 0)
          self->loadProgressView_->setProgress(static_cast<double>(received) / static_cast<double>(total));
      },
      [weak, amr = *target, wav = *wav](bool success, const plat::Error&) {
        auto self = weak.lock();
        // Drops the answer of a download that stopDownloadAudio() has cancelled.
        if (!self || !self->downloadOperation_) return;
        // Comes before the failure branch, because it restores the idle look and would wipe out
        // the failed one.
        self->stopLoadView();
        if (!success) {
          self->isLoadFail_ = true;
          self->setImage(MicroBlogComponentHelper::imageNamed(kFailIcon));
          if (auto color = MicroBlogComponentHelper::colorWithKey("color_4"))
            self->setBackgroundColor(*color);
          return;
        }
        self->isLoadFail_ = false;
        if (!ZXUAudioUtility::convertAmrFile(amr, wav)) return;
        std::error_code ignored;
        // The AMR file goes only after a successful conversion. With the error code a failed
        // removal does not throw, and the clip still plays.
        std::filesystem::remove(amr, ignored);
        // Must be set before startPlay(), which would otherwise find no file and download again.
        self->audio_->filePath = wav;
        self->startPlay();
      },
      CSDentry::kMaximumVoiceFileBytes);
  // No operation means that nothing was started, so the loading look is taken back.
  if (!downloadOperation_) stopLoadView();
}

void MicroblogAudioView::stopDownloadAudio() {
  if (downloadOperation_) {
    downloadOperation_->cancel();
    stopLoadView();
  }
  // A failed download has already cleared its operation, so the failed look needs its own test.
  if (isLoadFail_) {
    isLoadFail_ = false;
    showIdleLook();
  }
}

void MicroblogVideoView::setMicroblogVideo(std::shared_ptr<MicroblogVideo> video) {
  if (video == microblogVideo_) return;
  microblogVideo_ = std::move(video);
  // The preview of the video shown before is no longer asked for.
  if (previewLoad_) previewLoad_->cancel();
  // Dropped before the null check, so that clearing the tile's video also ends its preview load.
  previewLoad_.reset();
  if (!microblogVideo_) return;
  if (microblogVideo_->video.previewImage) {
    setBackgroundImage(microblogVideo_->video.previewImage);
    return;
  }
  if (!microblogVideo_->previewImage) return;
  const std::string url = microblogVideo_->isBigImage ? microblogVideo_->previewImage->image_big
                                                      : microblogVideo_->previewImage->image_small;
  // Stands in until the answer comes, so the tile does not go on showing the previous video's
  // picture.
  setBackgroundImage(MicroBlogComponentHelper::imageNamed(kDefaultImage));
  std::weak_ptr<MicroblogVideoView> weak = std::static_pointer_cast<MicroblogVideoView>(plat::shared(this));
  const auto wanted = microblogVideo_;
  // Held while the tile shows this video, so a preview that failed offline fills in when the
  // network is back.
  previewLoad_ = plat::WebImageManager::sharedManager()->downloadImageWithURL(
      url, plat::WebImageManager::kRetryFailed, nullptr,
      [weak, wanted, url](const plat::Image& image, const plat::Error& error,
                          plat::WebImageManager::CacheType, const std::string&) {
        auto self = weak.lock();
        // The tile may have been given another video meanwhile; a late picture or failure for the
        // earlier one must not replace its preview.
        if (!self || self->microblogVideo_ != wanted) return;
        if (!error) {
          self->setBackgroundImage(image);
          return;
        }
        self->setBackgroundImage(MicroBlogComponentHelper::imageNamed(kFailureImage));
        ZXU_LOG_ERROR("组件名: 微博, 图片url: {}, code: {}", url, error.code);
      });
}
