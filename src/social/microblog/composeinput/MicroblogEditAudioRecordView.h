#pragma once
// The panel that slides up from the bottom of the composer for the post's voice clip: press and
// hold the round button to record (up to 300 s), slide up to give up, then play the clip with
// its ring and either record again or confirm. While a clip waits for a decision the rest of the
// screen is dimmed and a tap on the dimmed part closes the panel. The clip's length is counted in
// 0.05-second ticks from the recorder's start report. Main thread only.
//
// States: Ready (type 0, status 0), Recording (status 0, tick counting up), Clip ready
// (status 1), Playing (status 1, tick counting down), Closed (below the screen, hidden).

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/audio/ZXUAudioPlayer.h"
#include "foundation/audio/ZXUAudioRecorder.h"
#include "platform/base/Error.h"
#include "platform/dispatch/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "social/microblog/composeinput/MicroblogEditAudioPlayProgressView.h"
#include "social/microblog/postview/MicroblogAudioWaveView.h"

class MicroblogAudio;

class MicroblogEditAudioRecordViewDelegate {
 public:
  enum class Method { DidBeginRecord, FailRecord, BeginInterruption };
  virtual ~MicroblogEditAudioRecordViewDelegate() = default;
  virtual bool answers(Method /*method*/) const { return true; }
  // The user confirmed: the clip, or null when its file is gone.
  virtual void microblogEditRecordViewDidEndRecord(const std::shared_ptr<MicroblogAudio>& audio) = 0;
  virtual void microblogEditRecordViewDidRerecord() = 0;
  virtual void microblogEditRecordViewDidBeginRecord() {}
  virtual void microblogEditRecordViewFailRecord(const plat::Error& error) { (void)error; }
  virtual void microblogEditRecordViewBeginInterruption() {}
};

class MicroblogEditAudioRecordView : public plat::View,
                                     public ZXUAudioRecorderDelegate,
                                     public ZXUAudioPlayerDelegate {
 public:
  static constexpr double kPanelHeight = 220;
  static constexpr double kTopViewHeight = 43;
  static constexpr std::uint64_t kTickMs = 50;
  static constexpr std::uint64_t kMaximumMs = 300000;
  static constexpr double kMaximumSeconds = 300;
  static constexpr double kSlideDuration = 0.3;
  // Below this level (decibels) the wave is still.
  static constexpr double kSilentLevel = -45;

  static std::shared_ptr<MicroblogEditAudioRecordView> create(plat::Rect frame);
  explicit MicroblogEditAudioRecordView(plat::Rect frame);
  ~MicroblogEditAudioRecordView() override;
  std::string className() const override { return "MicroblogEditAudioRecordView"; }

  // What the host sets.
  std::string audioFilePath;
  std::uint64_t audioDuration = 0;
  unsigned type() const { return type_; }
  void setType(unsigned type);
  std::shared_ptr<MicroblogEditAudioRecordViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<MicroblogEditAudioRecordViewDelegate> d) { delegate_ = std::move(d); }
  std::shared_ptr<plat::ViewController> controller() const { return controller_.lock(); }
  void setController(std::weak_ptr<plat::ViewController> c) { controller_ = std::move(c); }
  // Ends what runs, hides the overlay and slides the panel below the screen.
  void close();

  unsigned status() const { return status_; }
  void setStatus(unsigned status);
  std::uint64_t timeCount() const { return timeCount_; }
  bool isTicking() const { return timer_ != nullptr; }

  // The parts, for the host and for tests; the lazily made ones are null until first used.
  const plat::ViewPtr& contentView() const { return contentView_; }
  const plat::ViewPtr& topView() const { return topView_; }
  const plat::ViewPtr& modalView() const { return modalView_; }
  const plat::ViewPtr& recordView() const { return recordView_; }
  const std::shared_ptr<plat::ImageView>& recordImageView() const { return recordImageView_; }
  const plat::ViewPtr& playView() const { return playView_; }
  const plat::ButtonPtr& playButton() const { return playButton_; }
  const plat::ButtonPtr& rerecordButton() const { return rerecordButton_; }
  const plat::ButtonPtr& confirmButton() const { return confirmButton_; }
  const std::shared_ptr<MicroblogEditAudioPlayProgressView>& playProgressView() const {
    return playProgressView_;
  }
  const std::shared_ptr<plat::Label>& timeLabel() const { return timeLabel_; }
  const std::shared_ptr<plat::Label>& tipLabel() const { return tipLabel_; }
  const std::shared_ptr<MicroblogAudioWaveView>& waveView() const { return waveView_; }
  const plat::ButtonPtr& topTipButton() const { return topTipButton_; }

  // The record button's touches.
  void touchesBegan(const plat::TouchSet& touches, const plat::Event& event) override;
  void touchesMoved(const plat::TouchSet& touches, const plat::Event& event) override;
  void touchesEnded(const plat::TouchSet& touches, const plat::Event& event) override;
  void touchesCancelled(const plat::TouchSet& touches, const plat::Event& event) override;
  void layoutSubviews() override;

  void actionBeginRecord();
  void actionEndRecord();
  void actionUpOutsideRecord();
  void changeRecordCancelTip(bool cancel);
  void startTimer();
  void updateRecordPercent();
  void stopTimer();
  void startWave();
  void stopWave();
  void startPlay();
  void stopPlay();
  void onRerecord();
  void onConfirm();
  void onCancel();

  void audioRecorderDidBeginRecord(ZXUAudioRecorder& recorder) override;
  void audioRecorderDidFinishRecording(ZXUAudioRecorder& recorder, const std::string& filePath,
                                       const plat::Error& error) override;
  void audioRecorderDidBeginInterruption(ZXUAudioRecorder& recorder) override;

 private:
  void build();
  plat::ViewPtr ensureTopView();
  plat::ViewPtr ensureModalView();
  plat::ViewPtr ensureRecordView();
  plat::ViewPtr ensurePlayView();
  std::shared_ptr<MicroblogAudioWaveView> ensureWaveView();
  plat::ButtonPtr ensureTopTipButton();
  plat::ButtonPtr roundTextButton(const std::string& titleKey);
  void setPlayAction(bool playing);
  void renewTimeDisplay();
  void setSwipeBackEnabled(bool enabled);
  void setIdleTimerDisabled(bool disabled);
  // The touch is on the record button and, when `above` is asked, at or above its top.
  bool onRecordButton(const plat::TouchSet& touches) const;
  bool aboveRecordButton(const plat::TouchSet& touches) const;
  void toast(const std::string& key);
  // The re-record question; `agreed` runs on its first button.
  void askRerecord(std::function<void(MicroblogEditAudioRecordView&)> agreed);
  template <class F>
  void tell(MicroblogEditAudioRecordViewDelegate::Method method, F&& call) {
    if (auto d = delegate(); d && d->answers(method)) call(*d);
  }

  unsigned type_ = 0;
  unsigned status_ = 0;
  std::uint64_t timeCount_ = 0;
  bool tracking_ = false;
  std::weak_ptr<MicroblogEditAudioRecordViewDelegate> delegate_;
  std::weak_ptr<plat::ViewController> controller_;
  std::shared_ptr<plat::Timer> timer_;
  std::weak_ptr<ZXUAudioRecorder> recordManager_;
  std::weak_ptr<ZXUAudioPlayer> playManager_;
  plat::ViewPtr contentView_;
  plat::ViewPtr topView_;
  plat::ViewPtr modalView_;
  plat::ViewPtr recordView_;
  std::shared_ptr<plat::ImageView> recordImageView_;
  plat::ViewPtr playView_;
  plat::ButtonPtr playButton_;
  plat::Control::ActionId playAction_ = 0;
  plat::ButtonPtr rerecordButton_;
  plat::ButtonPtr confirmButton_;
  std::shared_ptr<MicroblogEditAudioPlayProgressView> playProgressView_;
  std::shared_ptr<plat::Label> timeLabel_;
  std::shared_ptr<plat::Label> tipLabel_;
  std::shared_ptr<MicroblogAudioWaveView> waveView_;
  plat::ButtonPtr topTipButton_;
};
