#pragma once
// A button: a control with a title, an image and a background image per control state (a state
// without its own falls back to the normal state's), edge insets for its content, title and
// image, and a title label and image view laid out inside it.
//
// Layout: the content rectangle is the bounds less the content insets; the image (at its size
// in points) and the title (its one-line size, rounded up, no wider than the room left) sit side
// by side, image first, aligned by the content alignment and centred vertically. Image and title
// insets shift each: by (left - right) / 2 and (top - bottom) / 2 when centred, by left (or
// -right) when aligned to that side. Size to fit: the image's width plus the title's, and the
// taller of the two, plus the content insets.

#include <map>
#include <optional>
#include <string>

#include "platform/image/Image.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace plat {

class Button : public Control {
 public:
  enum class Type { Custom, System, DetailDisclosure, InfoLight, InfoDark, ContactAdd };

  explicit Button(Rect frame = {}, Type type = Type::Custom);
  static std::shared_ptr<Button> withType(Type type) { return std::make_shared<Button>(Rect{}, type); }
  std::string className() const override { return "Button"; }

  Type buttonType() const { return type_; }

  void setTitle(std::string title, unsigned state = kStateNormal);
  std::string titleForState(unsigned state) const;
  void setAttributedTitle(std::optional<AttributedString> title, unsigned state = kStateNormal);
  std::optional<AttributedString> attributedTitleForState(unsigned state) const;
  void setTitleColor(Color color, unsigned state = kStateNormal);
  Color titleColorForState(unsigned state) const;
  void setImage(Image image, unsigned state = kStateNormal);
  Image imageForState(unsigned state) const;
  void setBackgroundImage(Image image, unsigned state = kStateNormal);
  Image backgroundImageForState(unsigned state) const;
  // Whether a title colour, image or background was set for the state itself, not taken from the
  // normal state: the button then has a look of its own for it.
  bool hasLookForState(unsigned state) const {
    return titleColors_.contains(state) || images_.contains(state) || backgroundImages_.contains(state);
  }

  // For the current state.
  std::string currentTitle() const { return titleForState(state()); }
  Color currentTitleColor() const { return titleColorForState(state()); }
  Image currentImage() const { return imageForState(state()); }
  Image currentBackgroundImage() const { return backgroundImageForState(state()); }

  std::shared_ptr<Label> titleLabel() const { return titleLabel_; }
  std::shared_ptr<ImageView> imageView() const { return imageView_; }

  EdgeInsets contentEdgeInsets() const { return contentInsets_; }
  void setContentEdgeInsets(EdgeInsets insets) {
    contentInsets_ = insets;
    setNeedsLayout();
  }
  EdgeInsets titleEdgeInsets() const { return titleInsets_; }
  void setTitleEdgeInsets(EdgeInsets insets) {
    titleInsets_ = insets;
    setNeedsLayout();
  }
  EdgeInsets imageEdgeInsets() const { return imageInsets_; }
  void setImageEdgeInsets(EdgeInsets insets) {
    imageInsets_ = insets;
    setNeedsLayout();
  }
  bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
  void setAdjustsImageWhenHighlighted(bool on) { adjustsImageWhenHighlighted_ = on; }
  bool showsTouchWhenHighlighted() const { return showsTouchWhenHighlighted_; }
  void setShowsTouchWhenHighlighted(bool on) { showsTouchWhenHighlighted_ = on; }

  void layoutSubviews() override;
  Size sizeThatFits(Size size) const override;
  Size intrinsicContentSize() const override { return sizeThatFits({}); }
  std::string displayText() const override;

 protected:
  void stateDidChange() override;
  void tintColorDidChange() override;

 private:
  template <class T>
  static const T* lookup(const std::map<unsigned, T>& m, unsigned state) {
    auto it = m.find(state);
    if (it == m.end()) it = m.find(kStateNormal);
    return it == m.end() ? nullptr : &it->second;
  }
  void refreshContent();
  Size titleSize() const;

  Type type_;
  std::map<unsigned, std::string> titles_;
  std::map<unsigned, AttributedString> attributedTitles_;
  std::map<unsigned, Color> titleColors_;
  std::map<unsigned, Image> images_;
  std::map<unsigned, Image> backgroundImages_;
  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<ImageView> imageView_;
  EdgeInsets contentInsets_;
  EdgeInsets titleInsets_;
  EdgeInsets imageInsets_;
  bool adjustsImageWhenHighlighted_ = true;
  bool showsTouchWhenHighlighted_ = false;
};

using ButtonPtr = std::shared_ptr<Button>;

}  // namespace plat
