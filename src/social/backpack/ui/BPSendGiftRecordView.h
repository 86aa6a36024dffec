#pragma once
// The hold-to-record panel of the send-gift page: one round button records while the finger is
// down (the shared recorder writes a WAV file), a ring fills once per 120 seconds with a light on
// it, two waves play beside the button and a counter shows the seconds against 120. Releasing
// or dragging off the button stops the recording; the host hears the file or the failure. The
// recorder decides what is too short (code 5). Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/audio/ZXUAudioRecorder.h"
#include "platform/base/Error.h"
#include "platform/dispatch/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "social/backpack/ui/RecordProgressView.h"

class BPSendGiftRecordViewDelegate {
 public:
  virtual ~BPSendGiftRecordViewDelegate() = default;
  // The full path of the recorded WAV file.
  virtual void sendGiftRecordViewDidEndRecord(const std::string& path) = 0;
  virtual void sendGiftRecordViewDidBeginRecord() {}
  virtual void sendGiftRecordViewFailRecord(const plat::Error& error) { (void)error; }
  virtual void sendGiftRecordViewBeginInterruption() {}
};

class BPSendGiftRecordView : public plat::View, public ZXUAudioRecorderDelegate {
 public:
  static constexpr std::uint64_t kMaxSeconds = 120;
  static constexpr double kButtonBackgroundSide = 90.5;
  static constexpr double kButtonSide = 81.5;
  static constexpr double kWaveWidth = 48.5;
  static constexpr double kWaveHeight = 78.5;
  static constexpr double kWaveCycle = 1.5;
  static constexpr double kToastDelay = 1.5;
  static constexpr long long kErrorNoFile = -1;

  // Made through create(), which makes the view the shared recorder's delegate.
  static std::shared_ptr<BPSendGiftRecordView> create(plat::Rect frame = {});
  explicit BPSendGiftRecordView(plat::Rect frame);
  ~BPSendGiftRecordView() override;
  std::string className() const override { return "BPSendGiftRecordView"; }

  void setDelegate(std::weak_ptr<BPSendGiftRecordViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<BPSendGiftRecordViewDelegate> delegate() const { return delegate_.lock(); }

  const std::shared_ptr<plat::Button>& recordButton() const { return recordButton_; }
  const std::shared_ptr<plat::ImageView>& recordButtonBackground() const { return buttonBackground_; }
  const std::shared_ptr<plat::ImageView>& recordLeftWaveImageView() const { return leftWave_; }
  const std::shared_ptr<plat::ImageView>& recordRightWaveImageView() const { return rightWave_; }
  const std::shared_ptr<RecordProgressView>& recordProgressView() const { return progressView_; }
  const std::shared_ptr<plat::Label>& timeLabel() const { return timeLabel_; }
  const std::shared_ptr<plat::Label>& tipLabel() const { return tipLabel_; }
  const std::shared_ptr<plat::Timer>& recordTimer() const { return recordTimer_; }
  std::uint64_t seccondCount() const { return seccondCount_; }
  bool isRecording() const { return recordTimer_ != nullptr; }

  // "<seconds>\" / 120\""
  static std::string counterText(std::uint64_t seconds);

  void actionBeginRecord();
  void actionEndRecord();
  void startTimer();
  void stopTimer();
  void updateRecordPercent();

  void audioRecorderDidBeginRecord(ZXUAudioRecorder& recorder) override;
  void audioRecorderDidFinishRecording(ZXUAudioRecorder& recorder, const std::string& filePath,
                                       const plat::Error& error) override;
  void audioRecorderDidBeginInterruption(ZXUAudioRecorder& recorder) override;

  void layoutSubviews() override;

 private:
  void initSubView();
  void backToIdle();
  void toast(const std::string& key);
  void showMicrophoneAlert();

  std::weak_ptr<BPSendGiftRecordViewDelegate> delegate_;
  std::weak_ptr<ZXUAudioRecorder> recordManager_;
  std::shared_ptr<plat::Button> recordButton_;
  std::shared_ptr<plat::ImageView> buttonBackground_;
  std::shared_ptr<plat::ImageView> leftWave_;
  std::shared_ptr<plat::ImageView> rightWave_;
  std::shared_ptr<RecordProgressView> progressView_;
  std::shared_ptr<plat::Timer> recordTimer_;
  std::uint64_t seccondCount_ = 0;
  std::shared_ptr<plat::Label> timeLabel_;
  std::shared_ptr<plat::Label> tipLabel_;
};
