/*
 * Builds fonts through one private constructor, which reads the traits and the family from the
 * name; the metrics come from TextMetrics.
 */
#include "platform/ui/Font.h"

#include <ostream>

#include "platform/ui/TextMetrics.h"

namespace plat {

Font::Font() : Font("System", kSystemFontSize) {}

// A size of zero or less becomes 17. "System-Bold" gives the family "System" and sets bold; the
// search is case-sensitive, so "bold" would not. The body must read name_, as the parameter has
// been moved from.
Font::Font(std::string name, double size) : name_(std::move(name)), size_(size > 0 ? size : kSystemFontSize) {
  bold_ = name_.find("Bold") != std::string::npos;
  italic_ = name_.find("Italic") != std::string::npos || name_.find("Oblique") != std::string::npos;
  const auto dash = name_.find('-');
  family_ = dash == std::string::npos ? name_ : name_.substr(0, dash);
}

Font Font::systemFont(double size) {
  return Font("System", size);
}
Font Font::boldSystemFont(double size) {
  return Font("System-Bold", size);
}
Font Font::italicSystemFont(double size) {
  return Font("System-Italic", size);
}
Font Font::named(std::string name, double size) {
  return Font(std::move(name), size);
}

Font Font::withSize(double size) const {
  Font f(name_, size);
  // The constructor leaves the key empty, so it has to be carried over by hand.
  f.key_ = key_;
  return f;
}

Font Font::withKey(std::string key) const {
  Font f = *this;
  f.key_ = std::move(key);
  return f;
}

double Font::lineHeight() const {
  return TextMetrics::lineHeight(*this);
}
double Font::ascender() const {
  return TextMetrics::ascender(*this);
}
double Font::descender() const {
  return TextMetrics::descender(*this);
}
double Font::capHeight() const {
  return size_ * TextMetrics::kCapHeight;
}
double Font::xHeight() const {
  return size_ * TextMetrics::kXHeight;
}

std::ostream& operator<<(std::ostream& os, const Font& f) {
  os << f.name() << " " << f.pointSize();
  // The key shows up here but not in equality.
  if (!f.key().empty()) os << " (" << f.key() << ")";
  return os;
}

}  // namespace plat
