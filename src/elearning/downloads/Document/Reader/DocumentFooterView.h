#pragma once
// The bottom bar of both document readers: the page slider (a key-point slider without key
// points), the page text, the study-time text and the button that switches between the reader
// embedded in the course screen and the full-screen one, over #111111 at alpha 0.8.

#include <memory>
#include <string>

#include "elearning/video/View/VMSlider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class DocumentFooterView;

// All optional.
class DocumentFooterViewDelegate {
 public:
  virtual ~DocumentFooterViewDelegate() = default;
  virtual void footerViewSwitchBtnPress(DocumentFooterView& /*footer*/, plat::Button* /*button*/) {}
  virtual void footerViewSliderDidChange(DocumentFooterView& /*footer*/, VMSlider& /*slider*/) {}
};

class DocumentFooterView : public plat::View, public VMSliderDelegate {
 public:
  static constexpr const char* kInitialStudyTime = "00:00 / 00:00";

  static std::shared_ptr<DocumentFooterView> create(plat::Rect frame);
  explicit DocumentFooterView(plat::Rect frame = {}) : plat::View(frame) {}
  std::string className() const override { return "DocumentFooterView"; }

  // Keeps the slider centred.
  void layoutSubviews() override;
  // The slider's value changed (or the finger lifted on it): told on only while the slider
  // follows its value.
  void progressDidChange();
  void sliderTouchUpInsideAtValue(VMSlider& slider, double value) override;

  const std::shared_ptr<VMSlider>& progressSlider() const { return progressSlider_; }
  const std::shared_ptr<plat::Label>& labelPage() const { return labelPage_; }
  const std::shared_ptr<plat::Label>& labelStudyTime() const { return labelStudyTime_; }
  const std::shared_ptr<plat::Button>& btnSwitch() const { return btnSwitch_; }
  std::shared_ptr<DocumentFooterViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<DocumentFooterViewDelegate>& delegate) { delegate_ = delegate; }

 private:
  void loadUI();

  std::shared_ptr<VMSlider> progressSlider_;
  std::shared_ptr<plat::Label> labelPage_, labelStudyTime_;
  std::shared_ptr<plat::Button> btnSwitch_;
  std::weak_ptr<DocumentFooterViewDelegate> delegate_;
};
