#pragma once
// The reading-progress panel of the document readers: studied against required time, the
// percentage with a ring that fills to it over 1.5 s, the minutes still missing, and the
// "下次再看" / "继续阅读" buttons. The readers keep it hidden in their window and feed it every
// status update.

#include <cstdint>
#include <memory>
#include <string>

#include "elearning/shell/ui/RingProgressView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

// All optional.
class DocumentReadProgressViewDelegate {
 public:
  virtual ~DocumentReadProgressViewDelegate() = default;
  virtual void nextSeeTap() {}
  virtual void continueTap() {}
};

class DocumentReadProgressView : public plat::View {
 public:
  static constexpr const char* kNibName = "DocumentReadProgressView";
  static constexpr const char* kRingImage = "document_window_progress_real@2x.png";
  static constexpr double kRingSeconds = 1.5;
  // The ring is full at 100 %: more steps than these would only repeat a full ring.
  static constexpr std::int32_t kMaxRingPercent = 100;

  static std::shared_ptr<DocumentReadProgressView> create();
  std::string className() const override { return "DocumentReadProgressView"; }

  // Studied seconds A and required seconds R.
  void setStatusRequesTimeHaveTime(std::int32_t studied, std::int32_t required);
  static std::string timeChgSecond2HMS_Second(std::int64_t seconds);

  const std::shared_ptr<plat::View>& viewBackground() const { return viewBackground_; }
  const std::shared_ptr<plat::ImageView>& imageViewTopBackground() const { return imageViewTopBackground_; }
  const std::shared_ptr<plat::ImageView>& imageViewMiddleBackground() const {
    return imageViewMiddleBackground_;
  }
  const std::shared_ptr<plat::Label>& labCurrentStudyProgress() const { return labCurrentStudyProgress_; }
  const std::shared_ptr<plat::Label>& labCurrentStudyProgressP() const { return labCurrentStudyProgressP_; }
  const std::shared_ptr<plat::Label>& labStudyTime() const { return labStudyTime_; }
  const std::shared_ptr<plat::Label>& labDifferenceDay() const { return labDifferenceDay_; }
  const std::shared_ptr<plat::Button>& btnNextSee() const { return btnNextSee_; }
  const std::shared_ptr<plat::Button>& btnContinue() const { return btnContinue_; }
  const std::shared_ptr<RingProgressView>& progressView() const { return progressView_; }
  std::int32_t requireSecond() const { return requireSecond_; }
  std::shared_ptr<DocumentReadProgressViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<DocumentReadProgressViewDelegate>& delegate) {
    delegate_ = delegate;
  }

 private:
  void loadUI();
  void showRemaining(const std::string& minutes);

  std::shared_ptr<plat::View> viewBackground_;
  std::shared_ptr<plat::ImageView> imageViewTopBackground_, imageViewMiddleBackground_;
  std::shared_ptr<plat::Label> labCurrentStudyProgress_, labCurrentStudyProgressP_, labStudyTime_,
      labDifferenceDay_;
  std::shared_ptr<plat::Button> btnNextSee_, btnContinue_;
  std::shared_ptr<RingProgressView> progressView_;
  std::int32_t requireSecond_ = 0;
  std::weak_ptr<DocumentReadProgressViewDelegate> delegate_;
};
