/*
 * Joins the strings of a document's elements and lays them out as positioned lines. A build resets
 * the elements, concatenates their attributed strings and typesets the result once. The frame then
 * keeps the permitted number of lines and ends the last one with an ellipsis if others were
 * dropped. Each line finds the elements behind its runs through the attachment stored in the
 * attributes. The frame owns its lines, and they point back to it weakly.
 */
#include "uikit/richtext/QYVDocument.h"

#include <algorithm>

#include "uikit/richtext/QYVGlyphRun.h"

// ---- builder

QYVAttributedStringBuilder::QYVAttributedStringBuilder(std::weak_ptr<QYVDocument> document, plat::Size size)
    : document(std::move(document)), size(size) {}

void QYVAttributedStringBuilder::reset() {
  const auto doc = document.lock();
  if (!doc || !doc->childElements) return;
  for (const auto& element : *doc->childElements)
    if (element) element->resetForBuild();
}

plat::AttributedString QYVAttributedStringBuilder::generateAttributeString(const plat::TextAttributes& base) {
  plat::AttributedString string("", base);
  if (const auto doc = document.lock(); doc && doc->childElements) {
    for (const auto& element : *doc->childElements)
      if (element) string.append(element->generateAttributeString(base));
  }
  attributeString = string;
  return string;
}

std::shared_ptr<QYVFrame> QYVAttributedStringBuilder::createFrame(const plat::TextAttributes& base,
                                                                  std::size_t numberOfLines) {
  // Must come before generating, because an element hands back its earlier string for as long as
  // it holds one.
  reset();
  return QYVFrame::create(generateAttributeString(base), size, numberOfLines);
}

// ---- document

void QYVDocument::addElement(const QYVElementPtr& element) {
  if (!element || !childElements) return;
  childElements->push_back(element);
}

void QYVDocument::build() {
  const plat::TextAttributes base =
      attribute ? attribute->generateCoreTextAttributes() : plat::TextAttributes{};
  // A builder made here has an empty size; one set beforehand keeps its own, so the layout width
  // has to be given that way.
  if (!builder) builder = std::make_shared<QYVAttributedStringBuilder>(weak_from_this(), plat::Size{});
  frame = builder->createFrame(base, numberOfLines);
}

// ---- frame

std::shared_ptr<QYVFrame> QYVFrame::create(plat::AttributedString attributedString, plat::Size size,
                                           std::size_t numberOfLines) {
  auto frame = std::make_shared<QYVFrame>();
  frame->attributedString = std::move(attributedString);
  frame->numberOfLines = numberOfLines;
  frame->truncatingWidth = size.width;
  frame->pathRef = plat::Rect{{0, 0}, size};
  // Runs after make_shared rather than in a constructor, since the lines are given
  // shared_from_this().
  frame->buildLines();
  return frame;
}

const plat::TextFrame& QYVFrame::frameRef() {
  if (!frameRef_) frameRef_ = plat::TextFramesetter::createFrame(attributedString, pathRef);
  return *frameRef_;
}

void QYVFrame::buildLines() {
  const auto& ct = frameRef();
  const std::size_t n = ct.lines.size();
  // With a limit of 2 and 5 typeset lines m is 2; with a limit of 0 it is 5.
  const std::size_t k = numberOfLines ? numberOfLines : n;
  const std::size_t m = std::min(k, n);
  lines.clear();
  size = {0, 0};
  if (m == 0) return;

  // Origins become relative to the last kept line, with y growing upwards: 80, 60, 40 with two
  // lines kept gives 20 and 0.
  const double b = ct.lineOrigins[m - 1].y;
  double width = 0;
  for (std::size_t i = 0; i < m; ++i) {
    const auto origin = plat::Point{ct.lineOrigins[i].x, ct.lineOrigins[i].y - b};
    lines.push_back(QYVLine::create(shared_from_this(), ct.lines[i], origin));
    width = std::max(width, ct.lines[i].width);
  }

  if (m < n) {
    const auto& last = ct.lines[m - 1];
    // The ellipsis takes the attributes of the line's last unit: a range of 5 units from 10 reads
    // unit 14. An empty range reads its own start.
    const std::size_t at = last.range.length ? last.range.end() - 1 : last.range.location;
    const plat::AttributedString tokenString(plat::TextMetrics::kEllipsis, attributedString.attributesAt(at));
    const auto token = plat::TextFramesetter::createLine(tokenString);
    const auto bounds = plat::TextFramesetter::imageBounds(token);
    if (const auto truncated =
            plat::TextFramesetter::truncateLine(last, truncatingWidth - bounds.width() - bounds.x(), token)) {
      const auto old = lines.back();
      auto replacement = QYVLine::create(shared_from_this(), *truncated, old->origin);
      // Truncation can change the line's height, for instance by cutting off a tall image. From 50
      // to 20, d is -30 and the lines above move down by 30; the last line stays at y 0.
      const double d = replacement->size.height - old->size.height;
      lines.back() = std::move(replacement);
      for (auto& line : lines)
        if (line->origin.y != 0) line->origin.y += d;
    }
  }
  // The top line decides the height: origin 20 plus height 18 gives 38. The width is the widest
  // kept line as measured before truncation.
  size = {width, lines.front()->origin.y + lines.front()->size.height};
}

// ---- line

std::shared_ptr<QYVLine> QYVLine::create(const std::shared_ptr<QYVFrame>& frame, plat::TypesetLine line,
                                         plat::Point origin) {
  auto made = std::make_shared<QYVLine>();
  made->frame = frame;
  made->ctLine = std::move(line);
  made->origin = origin;
  made->buildGlyphRuns();
  return made;
}

void QYVLine::buildGlyphRuns() {
  ascent = ctLine.ascent;
  descent = ctLine.descent;
  leading = ctLine.leading;
  glyphRuns.clear();
  for (const auto& run : ctLine.runs) {
    const auto attachment = QYVElementAttachment::from(run.attributes);
    const auto element = attachment ? attachment->originElement() : nullptr;
    // A run without an element gets no glyph run, yet still counts in the line's width.
    if (!element) continue;
    if (auto glyphRun = QYVGlyphRun::create(element->glyphRunClass(), shared_from_this(), run, attachment))
      glyphRuns.push_back(std::move(glyphRun));
  }
  size = {ctLine.width, ascent + descent + leading};
}
