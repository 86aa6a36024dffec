#pragma once
// A circular progress ring that reveals a bundle image along an arc. The arc starts at the top
// and runs clockwise; a progress p covers p × (startAngle + endAngle) degrees of the circle, so
// with both angles 90 a progress of 2.0 is the full circle. A ring drawn over a full hoop reads
// its progress as a share instead (`setReadsAsShare`): 0.67 covers 67 % of the circle, 1 and
// more all of it, whatever its angles (50 and 230 would draw 67 % as about half the hoop). The ring's
// thickness is a fraction of its radius. Setting the image name loads the picture with imageFrombundle. The
// covered band shows the picture; without one (a name the bundle lacks) it is painted in the ring colour.

#include <string>

#include "platform/image/Image.h"
#include "platform/ui/Color.h"
#include "platform/ui/View.h"

class RingProgressView : public plat::View {
 public:
  explicit RingProgressView(plat::Rect frame = {});
  std::string className() const override { return "RingProgressView"; }

  const std::string& imageName() const { return imageName_; }
  void setImageName(std::string name);
  const plat::Image& image() const { return image_; }

  double startAngle() const { return startAngle_; }
  void setStartAngle(double degrees) { startAngle_ = degrees; }
  double endAngle() const { return endAngle_; }
  void setEndAngle(double degrees) { endAngle_ = degrees; }
  double thicknessRatio() const { return thicknessRatio_; }
  void setThicknessRatio(double ratio) { thicknessRatio_ = ratio; }

  double progress() const { return progress_; }
  void setProgress(double progress);
  bool readsAsShare() const { return readsAsShare_; }
  void setReadsAsShare(bool share);

  const plat::Color& ringColor() const { return ringColor_; }
  void setRingColor(plat::Color color);

  // The degrees of the circle the progress covers now, 0 to 360.
  double coveredDegrees() const;

  void drawRect(const plat::Rect& rect) override;

 private:
  std::string imageName_;
  plat::Image image_;
  double startAngle_ = 90;
  double endAngle_ = 90;
  double thicknessRatio_ = 0.1;
  double progress_ = 0;
  bool readsAsShare_ = false;
  plat::Color ringColor_ = plat::Color::whiteColor();
};
