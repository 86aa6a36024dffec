#pragma once
// A font: a name, a point size and its traits. The system fonts are "System", "System-Bold" and
// "System-Italic"; a named font is bold when its name contains "Bold" and italic when it
// contains "Italic" or "Oblique". A font taken from a skin keeps the key it came from.
// Its metrics are those of TextMetrics (see there): line height 1.2 × size and so on.

#include <iosfwd>
#include <string>

namespace plat {

class Font {
 public:
  // The size of the platform's standard system font, in points.
  static constexpr double kSystemFontSize = 17;
  static constexpr double kLabelFontSize = 17;
  static constexpr double kButtonFontSize = 18;
  static constexpr double kSmallSystemFontSize = 12;

  // The system font of the standard size.
  Font();
  static Font systemFont(double size);
  static Font boldSystemFont(double size);
  static Font italicSystemFont(double size);
  static Font named(std::string name, double size);

  const std::string& name() const { return name_; }
  const std::string& familyName() const { return family_; }
  double pointSize() const { return size_; }
  bool isBold() const { return bold_; }
  bool isItalic() const { return italic_; }

  Font withSize(double size) const;
  Font withKey(std::string key) const;
  const std::string& key() const { return key_; }

  // Metrics (TextMetrics' rules).
  double lineHeight() const;
  double ascender() const;
  double descender() const;  // negative: below the base line
  double capHeight() const;
  double xHeight() const;

  // Equality compares name and size.
  friend bool operator==(const Font& a, const Font& b) { return a.name_ == b.name_ && a.size_ == b.size_; }

 private:
  Font(std::string name, double size);

  std::string name_;
  std::string family_;
  double size_ = kSystemFontSize;
  bool bold_ = false;
  bool italic_ = false;
  std::string key_;
};

std::ostream& operator<<(std::ostream& os, const Font& f);

}  // namespace plat
