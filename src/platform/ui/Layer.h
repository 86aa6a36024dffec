#pragma once
// The look of a view beyond its colour: corner radius, border, shadow, contents, sublayers and
// keyed animations. A view's own layer takes its geometry from the view; sublayers added by
// code keep their own frame.
//
// Keyed animations are records: adding one under a key replaces the one there; a finite one
// (repeat count below infinity) is removed when its time has passed on the clock and its stop
// callback hears `true`; removing one early tells it `false`. Nothing is drawn.

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "platform/image/Image.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/KeyValueObserving.h"

namespace plat {

struct LayerAnimation {
  std::string keyPath;  // "transform.rotation.z", "opacity", "position", ...
  Value fromValue;
  Value toValue;
  std::vector<Value> values;  // keyframe values, when given
  double duration = 0.25;
  double beginTime = 0;    // delay before it starts
  double repeatCount = 0;  // 0 and 1 run once; HUGE_VAL repeats until removed
  bool autoreverses = false;
  bool removedOnCompletion = true;
  std::string timingFunction;  // "linear", "easeIn", "easeOut", "easeInEaseOut"
  std::function<void(bool finished)> didStop;
  // A transition of the layer's content rather than of one property: its type ("push", "fade",
  // "moveIn", "reveal") and subtype ("fromLeft", "fromRight", "fromTop", "fromBottom").
  std::string type;
  std::string subtype;

  bool repeatsForever() const { return std::isinf(repeatCount); }
  // The time it takes on the clock.
  double totalDuration() const;
};

class View;

class Layer : public KeyValueObject {
 public:
  Layer() = default;
  ~Layer() override;
  std::string className() const override { return "Layer"; }

  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double r) { cornerRadius_ = r; }
  double borderWidth() const { return borderWidth_; }
  void setBorderWidth(double w) { borderWidth_ = w; }
  const std::optional<Color>& borderColor() const { return borderColor_; }
  void setBorderColor(std::optional<Color> c) { borderColor_ = std::move(c); }
  const std::optional<Color>& shadowColor() const { return shadowColor_; }
  void setShadowColor(std::optional<Color> c) { shadowColor_ = std::move(c); }
  double shadowOpacity() const { return shadowOpacity_; }
  void setShadowOpacity(double o) { shadowOpacity_ = o; }
  Size shadowOffset() const { return shadowOffset_; }
  void setShadowOffset(Size s) { shadowOffset_ = s; }
  double shadowRadius() const { return shadowRadius_; }
  void setShadowRadius(double r) { shadowRadius_ = r; }
  // The outline the shadow is cast from (a rectangle in the layer's coordinates); none: the
  // layer's content.
  const std::optional<Rect>& shadowPath() const { return shadowPath_; }
  void setShadowPath(std::optional<Rect> path) { shadowPath_ = path; }
  bool masksToBounds() const { return masksToBounds_; }
  void setMasksToBounds(bool m) { masksToBounds_ = m; }
  const std::optional<Color>& backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(std::optional<Color> c) { backgroundColor_ = std::move(c); }
  const Image& contents() const { return contents_; }
  void setContents(Image image) { contents_ = std::move(image); }
  // What the screen draws as the layer's content and where in the bounds: its contents over the
  // whole bounds, unless the layer shows pictures of its own (a player's layer, its video).
  virtual Image presentedContents() const { return contents_; }
  virtual Rect presentedContentsRect(const Rect& bounds) const { return bounds; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  double opacity() const { return opacity_; }
  void setOpacity(double o) { opacity_ = o; }
  bool isHidden() const { return hidden_; }
  void setHidden(bool h) { hidden_ = h; }

  // The owning view's frame for a view's layer, else its own.
  Rect frame() const;
  void setFrame(const Rect& frame) { frame_ = frame; }
  View* owningView() const { return view_; }

  const std::vector<std::shared_ptr<Layer>>& sublayers() const { return sublayers_; }
  std::shared_ptr<Layer> superlayer() const { return superlayer_.lock(); }
  void addSublayer(std::shared_ptr<Layer> layer);
  void insertSublayer(std::shared_ptr<Layer> layer, std::size_t index);
  void removeFromSuperlayer();

  void addAnimation(LayerAnimation animation, const std::string& key);
  const LayerAnimation* animationForKey(const std::string& key) const;
  std::vector<std::string> animationKeys() const;
  void removeAnimationForKey(const std::string& key);
  void removeAllAnimations();

 private:
  friend class View;
  struct Running;
  void finishAnimation(const std::string& key, std::uint64_t serial);

  View* view_ = nullptr;
  Rect frame_;
  double cornerRadius_ = 0;
  double borderWidth_ = 0;
  std::optional<Color> borderColor_;
  std::optional<Color> shadowColor_;
  double shadowOpacity_ = 0;
  Size shadowOffset_{0, -3};
  double shadowRadius_ = 3;
  std::optional<Rect> shadowPath_;
  bool masksToBounds_ = false;
  bool hidden_ = false;
  double opacity_ = 1;
  std::optional<Color> backgroundColor_;
  Image contents_;
  std::string name_;
  std::vector<std::shared_ptr<Layer>> sublayers_;
  std::weak_ptr<Layer> superlayer_;
  std::map<std::string, std::pair<LayerAnimation, std::uint64_t>> animations_;
  std::map<std::string, std::uint64_t> timers_;  // key -> animation-center id
  std::uint64_t serial_ = 0;
};

}  // namespace plat
