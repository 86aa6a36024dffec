#pragma once
// Level bars that run outwards from the middle while a clip plays (or while the composer
// records): every fourth tick a new bar enters beside the middle band and each tick moves every
// bar one point towards both outer edges. The timer exists only while the view runs; a pause
// keeps the bars, so the next start continues.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/dispatch/Timer.h"
#include "platform/ui/Color.h"
#include "platform/ui/View.h"

class MicroblogAudioWaveView : public plat::View {
 public:
  struct Bar {
    double height = 0;
    bool drawn = false;
  };

  explicit MicroblogAudioWaveView(plat::Rect frame = {});
  ~MicroblogAudioWaveView() override;
  std::string className() const override { return "MicroblogAudioWaveView"; }

  void start();
  void pause();
  void reStart();
  void updateView();
  void drawRect(const plat::Rect& rect) override;
  bool isRunning() const { return timer_ != nullptr; }

  std::int32_t index = 0;
  plat::Color fillColor = plat::Color(0, 0.65, 1, 1);
  double refreshInterval = 0.015;
  double waveCrestDistance = 120;
  double soundVolume = 0.5;
  double leftRightDistance = 0;
  std::optional<std::vector<Bar>> heightArray;
  double moveTime = 0;

 private:
  std::shared_ptr<plat::Timer> timer_;
};
