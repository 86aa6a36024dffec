#pragma once
// The player's progress bar: a slider over the played fraction (0 to 1) with three additions.
//  - Key points: 20 × 20 buttons on the track at given fractions (the quiz points), tagged 100 +
//    their index in keyPointArr (entries that are no finite number get none); pressing one
//    tells the delegate that index.
//  - A hold at key points: when the thumb would pass a key point while the hold is armed, the
//    delegate is asked; YES keeps the thumb where it was drawn last, never behind that key point
//    (a jump from far behind it draws it at the point), and disarms the hold until
//    the thumb's left edge is back at or left of a key point. The owner can also freeze the thumb
//    (isUpdatethumbRect NO) until it lets it go.
//  - Tap to seek: a touch that ends without having moved sets the value to the touched place
//    and tells the delegate. Drags are reported by the platform's own control events.
// The document footer uses the same class without key points as a page slider.

#include <memory>
#include <vector>

#include "platform/base/Value.h"
#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Slider.h"

class VMSlider;

// Every operation is optional; the defaults do nothing and never hold the thumb.
class VMSliderDelegate {
 public:
  virtual ~VMSliderDelegate() = default;
  virtual void sliderPressKeyPointIndex(VMSlider& /*slider*/, long long /*index*/) {}
  virtual void sliderTouchUpInsideAtValue(VMSlider& /*slider*/, double /*value*/) {}
  // YES holds the thumb at the key point of that index.
  virtual bool sliderPanAtKeyPointIndex(VMSlider& /*slider*/, long long /*index*/) { return false; }
};

class VMSlider : public plat::Slider, public plat::GestureRecognizerDelegate {
 public:
  static constexpr long kKeyPointTagBase = 100;
  static constexpr double kKeyPointSide = 20;

  explicit VMSlider(plat::Rect frame = {});
  // Stores the delegate and the positions and creates the key-point buttons; the image comes
  // afterwards through setKeyPointImage.
  static std::shared_ptr<VMSlider> create(plat::Rect frame, const std::shared_ptr<VMSliderDelegate>& delegate,
                                          std::vector<plat::Value> keyPointArr);
  std::string className() const override { return "VMSlider"; }

  // Replaces every key-point button: new positions, the image (an empty one keeps the current
  // image), new buttons. The hold and freeze flags keep their values.
  void setKeyPointArr(std::vector<plat::Value> keyPointArr, const plat::Image& keyPointImage);
  // A non-empty image goes on every key-point button; an empty one changes nothing.
  void setKeyPointImage(const plat::Image& image);
  // Moves every key-point button so that its centre has that y.
  void setKeyPointCenterY(double y);
  // Centres the buttons again after a change of width (at half the height: a centre y set
  // before is not kept).
  void refreshKeyPointLayout();

  bool isUpdatethumbRect() const { return isUpdatethumbRect_; }
  void setIsUpdatethumbRect(bool update) { isUpdatethumbRect_ = update; }
  plat::Rect lastThumbRect() const { return lastThumbRect_; }
  bool isLastThumbRectReturn() const { return isLastThumbRectReturn_; }
  bool isTouchMove() const { return isTouchMove_; }
  const std::vector<plat::Value>& keyPointArr() const { return keyPointArr_; }
  const plat::Image& keyPointImage() const { return keyPointImage_; }
  const std::vector<std::shared_ptr<plat::Button>>& keyPointBtnArr() const { return keyPointBtnArr_; }
  std::shared_ptr<VMSliderDelegate> delegate() const { return delegate_.lock(); }
  // Not owned: the delegate is the screen that owns the slider.
  void setDelegate(const std::shared_ptr<VMSliderDelegate>& delegate) { delegate_ = delegate; }

  plat::Rect thumbRectForBounds(const plat::Rect& bounds, const plat::Rect& trackRect, double value) override;
  void drawRect(const plat::Rect& rect) override;
  void touchesBegan(const plat::TouchSet& touches, const plat::Event& event) override;
  void touchesMoved(const plat::TouchSet& touches, const plat::Event& event) override;
  void touchesEnded(const plat::TouchSet& touches, const plat::Event& event) override;

  // A recogniser that has the slider as its delegate never receives touches.
  bool shouldReceiveTouch(plat::GestureRecognizer& recognizer, const plat::Touch& touch) override;

 private:
  void loadUI();
  void createKeyPoint();
  void keyPointPressed(plat::Control& button);

  std::weak_ptr<VMSliderDelegate> delegate_;
  std::vector<plat::Value> keyPointArr_;
  plat::Image keyPointImage_;
  std::vector<std::shared_ptr<plat::Button>> keyPointBtnArr_;
  bool isUpdatethumbRect_ = true;
  plat::Rect lastThumbRect_;
  bool isLastThumbRectReturn_ = true;
  bool isTouchMove_ = false;
};
