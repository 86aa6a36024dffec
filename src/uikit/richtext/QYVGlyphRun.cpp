/*
 * Creates glyph runs by class name and renders them, either by drawing into the context or by
 * placing a view over the run. Creation looks the name up in a mutex-guarded table that starts
 * with the built-in classes and can be extended or reset. A run works out its origin and size from
 * its line when constructed, and rendering relies on those stored values. Covering views come from
 * the document view's delegate and are added later on the main queue, not during the drawing pass.
 */
#include "uikit/richtext/QYVGlyphRun.h"

#include <cmath>
#include <map>
#include <mutex>

#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Shared.h"
#include "uikit/richtext/QYVDocument.h"
#include "uikit/richtext/QYVDocumentView.h"

namespace {

template <class Run>
QYVGlyphRun::Maker makerOf() {
  return [](const std::shared_ptr<QYVLine>& line, const plat::TypesetRun& run,
            const std::shared_ptr<QYVElementAttachment>& attachment) {
    return std::make_shared<Run>(line, run, attachment);
  };
}

// Guards the table behind registry(); hold it for as long as the returned reference or an iterator
// into it is in use.
std::mutex registryMutex;

// The keys must match the strings returned by the elements' glyphRunClass() exactly, including the
// spelling "QYVTopicGlyghRun"; a name that differs makes create return null.
std::map<std::string, QYVGlyphRun::Maker> builtIn() {
  return {
      {"QYVGlyphRun", makerOf<QYVGlyphRun>()},
      {"QYVTextGlyphRun", makerOf<QYVTextGlyphRun>()},
      {"QYVWeiboTextGlyphRun", makerOf<QYVWeiboTextGlyphRun>()},
      {"QYVAtFriendGlyphRun", makerOf<QYVAtFriendGlyphRun>()},
      {"QYVTopicGlyghRun", makerOf<QYVTopicGlyghRun>()},
      {"QYVLinkGlyphRun", makerOf<QYVLinkGlyphRun>()},
      {"QYVFaceGlyphRun", makerOf<QYVFaceGlyphRun>()},
      {"QYVImageGlyphRun", makerOf<QYVImageGlyphRun>()},
  };
}

std::map<std::string, QYVGlyphRun::Maker>& registry() {
  static std::map<std::string, QYVGlyphRun::Maker> makers = builtIn();
  return makers;
}

// Rounds outward so the result still covers the whole rect: x 10.4 with width 20.3 ends at 30.7,
// which gives x 10 and width 21.
plat::Rect integral(const plat::Rect& r) {
  const double x = std::floor(r.x());
  const double y = std::floor(r.y());
  return {{x, y}, {std::ceil(r.x() + r.width()) - x, std::ceil(r.y() + r.height()) - y}};
}

std::shared_ptr<QYVLinkElement> extraLink(const plat::TypesetRun& run) {
  const auto it = run.attributes.custom.find(kQYVExtraElementName);
  return it == run.attributes.custom.end() ? nullptr : it->second.as<QYVLinkElement>();
}

}  // namespace

std::shared_ptr<QYVGlyphRun> QYVGlyphRun::create(const std::string& className,
                                                 const std::shared_ptr<QYVLine>& line,
                                                 const plat::TypesetRun& run,
                                                 const std::shared_ptr<QYVElementAttachment>& attachment) {
  Maker maker;
  {
    std::lock_guard lock(registryMutex);
    const auto it = registry().find(className);
    if (it == registry().end()) return nullptr;
    // The maker is copied so that it runs after the lock is released; a maker that itself calls
    // create or registerClass would otherwise block on the same mutex.
    maker = it->second;
  }
  return maker(line, run, attachment);
}

void QYVGlyphRun::registerClass(const std::string& className, Maker maker) {
  {
    std::lock_guard lock(registryMutex);
    // An existing entry of the same name is replaced, built-in ones included, until resetClasses
    // restores the table.
    registry()[className] = std::move(maker);
  }
  plat::ResetRegistry::addOnce<&QYVGlyphRun::resetClasses>();
}

void QYVGlyphRun::resetClasses() {
  std::lock_guard lock(registryMutex);
  registry() = builtIn();
}

// The line must not be null, as it is read here. Inside the body the plain name run is the
// moved-from parameter, hence this->run for the member.
QYVGlyphRun::QYVGlyphRun(const std::shared_ptr<QYVLine>& line, plat::TypesetRun run,
                         std::shared_ptr<QYVElementAttachment> attachment)
    : line(line), run(std::move(run)), attachment(std::move(attachment)) {
  origin = {line->origin.x + this->run.x, line->origin.y};
  ascent = this->run.ascent;
  descent = this->run.descent;
  leading = this->run.leading;
  size = {this->run.width, ascent + descent + leading};
}

void QYVGlyphRun::drawText(QYVDocumentView& /*view*/, plat::GraphicsContext& context) const {
  const auto owner = line.lock();
  // The run holds its line weakly, so once the line is gone nothing is drawn.
  if (!owner) return;
  // The text position of the line; the run draws at its own place along it.
  const plat::Point position{owner->origin.x, origin.y + owner->descent + leading};
  plat::TextFramesetter::drawRun(context, run, {position.x + run.x, position.y});
}

// Flips from text coordinates, where origin.y is the lower edge, to the view's top-down ones: in a
// view 200 high, a run at y 150 with height 20 gets a top of 30.
plat::Rect QYVGlyphRun::coveringRect(const QYVDocumentView& view, bool makeIntegral) const {
  const plat::Rect rect{{origin.x, view.frame().height() - origin.y - size.height}, size};
  return makeIntegral ? integral(rect) : rect;
}

// The block captures the view weakly and the element strongly, and does not capture the run, which
// may be gone by the time it executes. The rect is fixed at the call, while the delegate is looked
// up only when the block runs.
void QYVGlyphRun::requestView(QYVDocumentView& view, const QYVElementPtr& element, plat::Rect rect,
                              bool redisplay) const {
  if (!element) return;
  std::weak_ptr<QYVDocumentView> weak = plat::shared(&view);
  plat::DispatchQueue::main()->async([weak, element, rect, redisplay] {
    const auto owner = weak.lock();
    const auto delegate = owner ? owner->delegate() : nullptr;
    if (!delegate || !delegate->respondsToViewForElement()) return;
    const auto covering = delegate->viewForElement(element);
    if (!covering) return;
    covering->setFrame(rect);
    owner->addSubview(covering);
    if (redisplay) covering->setNeedsDisplay();
  });
}

void QYVGlyphRun::renderInView(QYVDocumentView& view, plat::GraphicsContext& context) {
  drawText(view, context);
  requestView(view, attachment ? attachment->originElement() : nullptr, coveringRect(view, false), false);
}

void QYVTextGlyphRun::renderInView(QYVDocumentView& view, plat::GraphicsContext& context) {
  drawText(view, context);
  // The attachment belongs to the whole text element, so its flag only tells that some link was
  // found in it; the run's own attribute decides whether this run is part of one.
  if (!attachment || !attachment->hasExtraElement()) return;
  if (const auto link = extraLink(run)) requestView(view, link, coveringRect(view, true), false);
}

void QYVWeiboTextGlyphRun::renderInView(QYVDocumentView& view, plat::GraphicsContext& context) {
  drawText(view, context);
}

void QYVAtFriendGlyphRun::renderInView(QYVDocumentView& view, plat::GraphicsContext& context) {
  drawText(view, context);
  const auto element = attachment ? attachment->originElement() : nullptr;
  // The cast serves as a type check and also fails for a null element, which covers a missing
  // attachment and an expired element.
  if (std::dynamic_pointer_cast<QYVAtFriendElement>(element))
    requestView(view, element, coveringRect(view, true), false);
}

void QYVTopicGlyghRun::renderInView(QYVDocumentView& view, plat::GraphicsContext& context) {
  drawText(view, context);
  const auto element = attachment ? attachment->originElement() : nullptr;
  if (std::dynamic_pointer_cast<QYVTopicElement>(element))
    requestView(view, element, coveringRect(view, true), false);
}

// Draws no text itself: the run shows only through the view the delegate supplies. Mentions and
// topics derive from the link element and would pass this check too.
void QYVLinkGlyphRun::renderInView(QYVDocumentView& view, plat::GraphicsContext& /*context*/) {
  const auto element = attachment ? attachment->originElement() : nullptr;
  if (std::dynamic_pointer_cast<QYVLinkElement>(element))
    requestView(view, element, coveringRect(view, true), false);
}

void QYVFaceGlyphRun::renderInView(QYVDocumentView& view, plat::GraphicsContext& context) {
  const auto face =
      std::dynamic_pointer_cast<QYVFaceElement>(attachment ? attachment->originElement() : nullptr);
  if (!face) return;
  // An animated face is left to a covering view, which is asked to redraw once added; a still one
  // is painted straight into the context.
  if (face->isGif) {
    requestView(view, face, coveringRect(view, false), true);
    return;
  }
  // In text-frame coordinates: the image's bottom on the line's base line, drawn upright.
  context.save();
  // Moving to the top edge before negating y keeps the image within the run: with origin.y 50 and
  // height 20, local 0 lands on 70 and local 20 on 50. The restore afterwards keeps the flip from
  // reaching later runs.
  context.translate(origin.x, origin.y + size.height);
  context.scale(1, -1);
  context.drawImage(face->image, plat::Rect{{0, 0}, size});
  context.restore();
}

// Nothing is painted here, whether or not the image is a GIF; the picture depends on the
// delegate's view.
void QYVImageGlyphRun::renderInView(QYVDocumentView& view, plat::GraphicsContext& /*context*/) {
  requestView(view, attachment ? attachment->originElement() : nullptr, coveringRect(view, false), true);
}
