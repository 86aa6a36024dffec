/*
 * Draws a document by letting its glyph runs render themselves in a flipped context, and can
 * return the shown text as a string. Each pass first queues the removal of the old subviews, even
 * when there is no frame to draw.
 */
#include "uikit/richtext/QYVDocumentView.h"

#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Shared.h"
#include "uikit/richtext/QYVGlyphRun.h"

void QYVDocumentView::drawRect(const plat::Rect& /*rect*/) {
  // Removal first: it runs before the requests the runs queue below.
  std::weak_ptr<plat::View> weak = plat::shared(static_cast<plat::View*>(this));
  plat::DispatchQueue::main()->async([weak] {
    const auto self = weak.lock();
    if (!self) return;
    // A copy, as removing a view changes the list being walked.
    const auto previous = self->subviews();
    for (const auto& view : previous)
      view->removeFromSuperview();
  });
  if (!document_ || !document_->frame) return;
  auto& context = plat::GraphicsContext::current();
  context.save();
  // Puts y 0 at the bottom, as the line origins expect.
  context.translate(0, bounds().height());
  context.scale(1, -1);
  for (const auto& line : document_->frame->lines)
    for (const auto& run : line->glyphRuns)
      run->renderInView(*this, context);
  context.restore();
}

std::string QYVDocumentView::displayText() const {
  std::string text;
  if (!document_ || !document_->frame) return text;
  for (const auto& line : document_->frame->lines) {
    if (!text.empty()) text += "\n";
    for (const auto& run : line->ctLine.runs)
      if (!run.attributes.runDelegate) text += run.text();
  }
  return text;
}
