#pragma once
// The voice tile's download look: a picture that fills from the bottom with a moving wave as the
// download progresses. The wave moves on a 0.03-second timer that exists only while it runs.

#include <memory>

#include "platform/dispatch/Timer.h"
#include "platform/image/Image.h"
#include "platform/ui/Color.h"
#include "platform/ui/View.h"

class MicroblogAudioLoadProgressView : public plat::View {
 public:
  static constexpr const char* kSurfaceImage = "general_loading_jw_surface.png";
  static constexpr const char* kContentImage = "general_loading_jw_fan.png";
  static constexpr double kWaveInterval = 0.03;

  explicit MicroblogAudioLoadProgressView(plat::Rect frame = {});
  ~MicroblogAudioLoadProgressView() override;
  std::string className() const override { return "MicroblogAudioLoadProgressView"; }

  double progress() const { return progress_; }
  // The wave line rises from the bottom: currentLinePointY = height × (1 − progress).
  void setProgress(double progress);
  double currentLinePointY() const { return currentLinePointY_; }
  double moveX() const { return moveX_; }
  bool isWaving() const { return timer_ != nullptr; }

  void startWave();
  void stopWave();
  void animateWave();
  void drawRect(const plat::Rect& rect) override;

  plat::Image surfaceImage;
  plat::Image contentImage;
  plat::Color waveColor;

 private:
  double progress_ = 0;
  double currentLinePointY_ = 0;
  double moveX_ = 0;
  std::shared_ptr<plat::Timer> timer_;
};
