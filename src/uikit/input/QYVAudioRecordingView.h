#pragma once
// The hold-to-talk overlay laid over a host's whole view while the user holds the voice button:
// a box with a microphone, a level meter of four bars, the elapsed and maximum time and a hint;
// a release-to-cancel box while the finger is off the button; a flashing remaining-time warning
// in the last ten seconds. It records through the shared voice recorder and tells its delegate
// the start, the finished file and every failure. Main thread only.
//
// The host maps the input bar's voice gestures: begin -> beginRecord, drag outside ->
// showCancelView(true), drag inside -> showCancelView(false), up outside -> cancelRecord, end ->
// endRecord. Only a recording that ran at least one level tick and was neither cancelled nor
// interrupted is reported as a file.

#include <memory>
#include <string>
#include <vector>

#include "foundation/audio/ZXUAudioRecorder.h"
#include "platform/dispatch/Timer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class QYVAudioRecordingView;

class QYVAudioRecordingViewDelegate {
 public:
  virtual ~QYVAudioRecordingViewDelegate() = default;
  virtual void audioRecordingViewDidBeginRecord(QYVAudioRecordingView& view) { (void)view; }
  virtual void audioRecordingViewDidEndRecord(QYVAudioRecordingView& view, const std::string& audioFilePath) {
    (void)view, (void)audioFilePath;
  }
  virtual void audioRecordingViewFailed(const plat::Error& error) { (void)error; }
};

// The release-to-cancel box.
class QYVAudioRecordingCancelView : public plat::View {
 public:
  explicit QYVAudioRecordingCancelView(plat::Rect frame);
  std::string className() const override { return "QYVAudioRecordingCancelView"; }

  std::shared_ptr<plat::ImageView> backgroundView() const { return backgroundView_.lock(); }
  std::shared_ptr<plat::ImageView> recordImgView() const { return recordImgView_.lock(); }
  std::shared_ptr<plat::Label> warnLable() const { return warnLable_.lock(); }

 private:
  std::weak_ptr<plat::ImageView> backgroundView_;
  std::weak_ptr<plat::ImageView> recordImgView_;
  std::weak_ptr<plat::Label> warnLable_;
};

class QYVAudioRecordingView : public plat::View, public ZXUAudioRecorderDelegate {
 public:
  enum Status { kIdle = 0, kEnded = 1, kRecording = 2 };
  static constexpr double kLevelInterval = 0.04;
  static constexpr double kDefaultMaxDuration = 120;
  static constexpr double kDefaultMinDuration = 1;

  // The overlay with an empty frame, added to `parent`; it takes the parent's bounds at layout.
  static std::shared_ptr<QYVAudioRecordingView> initWithParentView(const plat::ViewPtr& parent);
  static std::shared_ptr<QYVAudioRecordingView> initWithFrame(plat::Rect frame);

  explicit QYVAudioRecordingView(plat::Rect frame);
  ~QYVAudioRecordingView() override;
  std::string className() const override { return "QYVAudioRecordingView"; }

  std::shared_ptr<QYVAudioRecordingViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<QYVAudioRecordingViewDelegate> d) { delegate_ = std::move(d); }

  double minDurtion() const { return minDurtion_; }
  void setMinDurtion(double seconds);
  double maxDurtion() const { return maxDurtion_; }
  void setMaxDurtion(double seconds);

  int recordingStatus() const { return recordingStatus_; }
  double recordingVolume() const { return recordingVolume_; }
  double duration() const { return duration_; }
  bool recordingFailed() const { return recordingFailed_; }
  bool bRecording() const;
  double alarmLabelY() const { return alarmLabelY_; }
  void setAlarmLabelY(double y) { alarmLabelY_ = y; }

  const std::shared_ptr<plat::ImageView>& backgroundView() const { return backgroundView_; }
  const std::shared_ptr<plat::ImageView>& recordImgView() const { return recordImgView_; }
  const std::vector<std::shared_ptr<plat::ImageView>>& voiceViewArray() const { return voiceViewArray_; }
  // A host may restyle the hint.
  const std::shared_ptr<plat::Label>& warnLable() const { return warnLable_; }
  const std::shared_ptr<plat::Label>& durationLabel() const { return durationLabel_; }
  const std::shared_ptr<QYVAudioRecordingCancelView>& cancelView() const { return cancelView_; }
  // Null outside the last ten seconds.
  const std::shared_ptr<plat::Label>& alarmLabel() const { return alarmLabel_; }

  void beginRecord();
  void endRecord();
  void cancelRecord();
  void showCancelView(bool show);

  void audioRecorderDidBeginRecord(ZXUAudioRecorder& recorder) override;
  void audioRecorderDidFinishRecording(ZXUAudioRecorder& recorder, const std::string& filePath,
                                       const plat::Error& error) override;
  void audioRecorderDidEndInterruption(ZXUAudioRecorder& recorder) override;

  void layoutSubviews() override;

 private:
  void buildSubviews();
  std::shared_ptr<ZXUAudioRecorder> currentRecorder();
  void levelTick();
  void stopLevelTimer();
  void dropAlarmLabel();
  void handleError(const plat::Error& error);

  std::weak_ptr<QYVAudioRecordingViewDelegate> delegate_;
  std::weak_ptr<ZXUAudioRecorder> recorder_;
  double minDurtion_ = kDefaultMinDuration;
  double maxDurtion_ = kDefaultMaxDuration;
  int recordingStatus_ = kIdle;
  double recordingVolume_ = 0;
  double duration_ = 0;
  bool recordingFailed_ = false;
  std::shared_ptr<plat::Timer> levelTimer_;
  std::shared_ptr<plat::ImageView> backgroundView_;
  std::shared_ptr<plat::ImageView> recordImgView_;
  std::vector<std::shared_ptr<plat::ImageView>> voiceViewArray_;
  std::shared_ptr<plat::Label> warnLable_;
  std::shared_ptr<plat::Label> durationLabel_;
  std::shared_ptr<QYVAudioRecordingCancelView> cancelView_;
  std::shared_ptr<plat::Label> alarmLabel_;
  double alarmLabelY_ = 0;
};

// The voice-playing animation: the side's still image, and "none", "one", "two", "three" over
// one second, repeated. Alignment 1 is the right-hand side, anything else the left.
class QYVAudioPlayingAnimationImageView : public plat::ImageView {
 public:
  explicit QYVAudioPlayingAnimationImageView(plat::Rect frame = {}, long alignment = 0);
  std::string className() const override { return "QYVAudioPlayingAnimationImageView"; }
  long alignment() const { return alignment_; }
  void setAlignment(long alignment);

 private:
  long alignment_ = 0;
};

// The remaining-time text: the first "%f" / "%.Nf" (or "%@") of the format filled with the
// seconds; a format without one gets the number appended.
std::string qyv_formatRemainTime(const std::string& format, double seconds);
