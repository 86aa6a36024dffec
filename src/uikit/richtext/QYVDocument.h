#pragma once
// A rich-text document: elements laid out into a frame of lines, each line made of glyph runs
// that know the element behind them. Layout runs on the main thread.
//
//   auto document = std::make_shared<QYVDocument>();
//   document->childElements = elements;
//   document->builder = std::make_shared<QYVAttributedStringBuilder>(document, plat::Size{width, 5000});
//   document->attribute = attribute;
//   document->build();
//   view->setFrame({origin, document->size()});

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TextFramesetter.h"
#include "uikit/richtext/QYVElement.h"

class QYVDocument;
class QYVFrame;
class QYVGlyphRun;

class QYVAttributedStringBuilder {
 public:
  // initWithDocument:size:
  QYVAttributedStringBuilder(std::weak_ptr<QYVDocument> document, plat::Size size);

  std::shared_ptr<QYVFrame> createFrame(const plat::TextAttributes& base, std::size_t numberOfLines);
  // An empty string with the base attributes followed by every element's string.
  plat::AttributedString generateAttributeString(const plat::TextAttributes& base);
  // resetForBuild on every element.
  void reset();

  std::weak_ptr<QYVDocument> document;
  plat::AttributedString attributeString;
  plat::Size size;
};

class QYVLine : public std::enable_shared_from_this<QYVLine> {
 public:
  // initWithFrame:line:lineOrigin:; the glyph runs come with buildGlyphRuns.
  static std::shared_ptr<QYVLine> create(const std::shared_ptr<QYVFrame>& frame, plat::TypesetLine line,
                                         plat::Point origin);

  std::weak_ptr<QYVFrame> frame;
  plat::TypesetLine ctLine;
  plat::Point origin;
  double ascent = 0;
  double descent = 0;
  double leading = 0;
  plat::Size size;
  std::vector<std::shared_ptr<QYVGlyphRun>> glyphRuns;
  const std::vector<plat::Value>& attachments() const { return attachments_; }

 private:
  void buildGlyphRuns();
  std::vector<plat::Value> attachments_;
};

class QYVFrame : public std::enable_shared_from_this<QYVFrame> {
 public:
  // initWithAttributeString:size:numberOfLines:, laid out at once.
  static std::shared_ptr<QYVFrame> create(plat::AttributedString attributedString, plat::Size size,
                                          std::size_t numberOfLines);

  // The typesetter's frame over the whole string, made on first use.
  const plat::TextFrame& frameRef();

  plat::AttributedString attributedString;
  plat::Size size;
  std::size_t numberOfLines = 0;
  double truncatingWidth = 0;
  plat::Rect pathRef;
  std::vector<std::shared_ptr<QYVLine>> lines;

 private:
  void buildLines();
  std::optional<plat::TextFrame> frameRef_;
};

class QYVDocument : public std::enable_shared_from_this<QYVDocument> {
 public:
  // Appends; nothing for a null element or when there is no element list.
  void addElement(const QYVElementPtr& element);
  void build();
  plat::Size size() const { return frame ? frame->size : plat::Size{}; }

  std::optional<std::vector<QYVElementPtr>> childElements;
  std::shared_ptr<QYVElementAttribute> attribute;
  std::shared_ptr<QYVAttributedStringBuilder> builder;
  // 0: no limit.
  std::size_t numberOfLines = 0;
  std::shared_ptr<QYVFrame> frame;
  plat::Value extensions = plat::Value::dictionary();
};
