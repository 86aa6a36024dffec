#pragma once
// Text attributes of a whole rich-text element or of a sub-range of it, and the typesetter
// attributes they make.

#include <cstdint>
#include <optional>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

class QYVElementAttribute {
 public:
  // The platform's text-frame alignment numbers.
  enum : std::uint8_t {
    kAlignmentLeft = 0,
    kAlignmentRight = 1,
    kAlignmentCenter = 2,
    kAlignmentJustified = 3,
    kAlignmentNatural = 4
  };
  // The platform's text-frame line-break numbers (word wrap, char wrap, clip, truncate head, tail,
  // middle).
  enum : std::uint8_t {
    kLineBreakByWordWrapping = 0,
    kLineBreakByCharWrapping = 1,
    kLineBreakByClipping = 2,
    kLineBreakByTruncatingHead = 3,
    kLineBreakByTruncatingTail = 4,
    kLineBreakByTruncatingMiddle = 5
  };

  // The sub-range it covers when it is a sub-element attribute.
  plat::Range range;
  // Only the size and the bold or italic usage count: the family is not kept.
  std::optional<plat::Font> font;
  std::optional<plat::Color> textColor;
  std::optional<int> underLineStyle;
  double minimunLineSpacing = 0;
  double maximunLineSpacing = 0;
  std::uint8_t lineBreakMode = kLineBreakByWordWrapping;
  double lineAdjustment = 0;
  std::uint8_t alignment = kAlignmentLeft;

  // Built on the first call and kept: later changes of the fields do not reach it.
  const plat::TextAttributes& generateCoreTextAttributes();
  const std::optional<plat::TextAttributes>& attributes() const { return attributes_; }
  plat::ParagraphStyle createCTParagraphStyle() const;

 private:
  std::optional<plat::TextAttributes> attributes_;
};
