#pragma once
// A colour: red, green, blue and alpha, each 0..1. A colour taken from a skin or a bundle keeps
// the key it came from (key()), so a test can tell that a label's colour is "color_4" without
// knowing its components. Equality compares the components only.

#include <iosfwd>
#include <string>

namespace plat {

class Color {
 public:
  // Opaque black.
  Color() = default;
  Color(double red, double green, double blue, double alpha = 1);

  static Color rgba(double red, double green, double blue, double alpha = 1) {
    return Color(red, green, blue, alpha);
  }
  // 0..255 components.
  static Color rgb255(int red, int green, int blue, double alpha = 1);
  static Color white(double white, double alpha = 1) { return Color(white, white, white, alpha); }
  static Color blackColor() { return Color(0, 0, 0); }
  static Color whiteColor() { return Color(1, 1, 1); }
  static Color clearColor() { return Color(0, 0, 0, 0); }
  static Color grayColor() { return Color(0.5, 0.5, 0.5); }
  static Color lightGrayColor() { return Color(2.0 / 3, 2.0 / 3, 2.0 / 3); }
  static Color darkGrayColor() { return Color(1.0 / 3, 1.0 / 3, 1.0 / 3); }
  static Color redColor() { return Color(1, 0, 0); }
  static Color greenColor() { return Color(0, 1, 0); }
  static Color blueColor() { return Color(0, 0, 1); }
  static Color orangeColor() { return Color(1, 0.5, 0); }
  static Color yellowColor() { return Color(1, 1, 0); }
  // The tint of system controls.
  static Color systemBlueColor() { return Color(0, 122.0 / 255, 1); }

  double red() const { return r_; }
  double green() const { return g_; }
  double blue() const { return b_; }
  double alpha() const { return a_; }

  Color withAlpha(double alpha) const;
  // The same colour remembering where it came from.
  Color withKey(std::string key) const;
  // The skin or bundle key it came from; "" for a colour made in code.
  const std::string& key() const { return key_; }

  // "#RRGGBB", or "#RRGGBBAA" when not opaque.
  std::string hexString() const;

  friend bool operator==(const Color& a, const Color& b) {
    return a.r_ == b.r_ && a.g_ == b.g_ && a.b_ == b.b_ && a.a_ == b.a_;
  }

 private:
  double r_ = 0, g_ = 0, b_ = 0, a_ = 1;
  std::string key_;
};

std::ostream& operator<<(std::ostream& os, const Color& c);

}  // namespace plat
