/*
 * Turns the plain fields of an element attribute into the paragraph style and text attributes that
 * the typesetter takes. The stored alignment and line-break numbers are mapped first, then the
 * paragraph style is assembled, then font, colour and underline are added on top. The finished set
 * is cached in the object, so fields have to be filled in before it is first asked for.
 */
#include "uikit/richtext/QYVElementAttribute.h"

namespace {

// Numbers outside the enum fall back to left, as 0 does.
plat::TextAlignment alignmentOf(std::uint8_t value) {
  switch (value) {
    case QYVElementAttribute::kAlignmentRight:
      return plat::TextAlignment::Right;
    case QYVElementAttribute::kAlignmentCenter:
      return plat::TextAlignment::Center;
    case QYVElementAttribute::kAlignmentJustified:
      return plat::TextAlignment::Justified;
    case QYVElementAttribute::kAlignmentNatural:
      return plat::TextAlignment::Natural;
    default:
      return plat::TextAlignment::Left;
  }
}

// Unknown numbers become word wrapping, so 9 gives the same result as 0.
plat::LineBreakMode lineBreakOf(std::uint8_t value) {
  switch (value) {
    case QYVElementAttribute::kLineBreakByCharWrapping:
      return plat::LineBreakMode::CharWrap;
    case QYVElementAttribute::kLineBreakByClipping:
      return plat::LineBreakMode::Clip;
    case QYVElementAttribute::kLineBreakByTruncatingHead:
      return plat::LineBreakMode::TruncateHead;
    case QYVElementAttribute::kLineBreakByTruncatingTail:
      return plat::LineBreakMode::TruncateTail;
    case QYVElementAttribute::kLineBreakByTruncatingMiddle:
      return plat::LineBreakMode::TruncateMiddle;
    default:
      return plat::LineBreakMode::WordWrap;
  }
}

}  // namespace

// Reads the current fields on every call, unlike the cached attributes that embed its result.
plat::ParagraphStyle QYVElementAttribute::createCTParagraphStyle() const {
  plat::ParagraphStyle style;
  style.alignment = alignmentOf(alignment);
  style.firstLineHeadIndent = 0;
  style.defaultTabInterval = 0;
  style.tabStops.clear();
  style.paragraphSpacing = 0;
  style.paragraphSpacingBefore = 0;
  style.lineBreakMode = lineBreakOf(lineBreakMode);
  style.headIndent = 0;
  style.tailIndent = 0;
  style.baseWritingDirection = plat::WritingDirection::LeftToRight;
  style.lineHeightMultiple = 0;
  style.minimumLineHeight = 0;
  style.maximumLineHeight = 0;
  style.minimumLineSpacing = minimunLineSpacing;
  style.maximumLineSpacing = maximunLineSpacing;
  style.lineSpacingAdjustment = lineAdjustment;
  return style;
}

const plat::TextAttributes& QYVElementAttribute::generateCoreTextAttributes() {
  // A copy of this object made after this point carries the cache with it, so changing the copy's
  // fields has no effect on its attributes either.
  if (attributes_) return *attributes_;
  plat::TextAttributes a;
  a.paragraphStyle = createCTParagraphStyle();
  if (font) {
    const double size = font->pointSize();
    // Bold is tested first, so a font that is both bold and italic comes out as bold system font
    // only.
    a.font = font->isBold()     ? plat::Font::boldSystemFont(size)
             : font->isItalic() ? plat::Font::italicSystemFont(size)
                                : plat::Font::systemFont(size);
  }
  // Colour and underline are written only when set.
  if (textColor) a.foregroundColor = textColor;
  if (underLineStyle) a.underlineStyle = *underLineStyle;
  attributes_ = std::move(a);
  return *attributes_;
}
