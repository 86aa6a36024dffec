#pragma once
// Glyph runs: the stretches of a laid-out line that share one element, and how each kind draws
// itself into a document view. Covering views (images, animated faces, links) are asked of the
// view's delegate in a task queued on the main queue, never during drawing.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/TextFramesetter.h"
#include "uikit/richtext/QYVElement.h"

class QYVLine;
class QYVDocumentView;

class QYVGlyphRun {
 public:
  using Maker =
      std::function<std::shared_ptr<QYVGlyphRun>(const std::shared_ptr<QYVLine>&, const plat::TypesetRun&,
                                                 const std::shared_ptr<QYVElementAttachment>&)>;
  // The run of a glyph-run class by its name; nothing for a name nobody registered.
  static std::shared_ptr<QYVGlyphRun> create(const std::string& className,
                                             const std::shared_ptr<QYVLine>& line,
                                             const plat::TypesetRun& run,
                                             const std::shared_ptr<QYVElementAttachment>& attachment);
  // Other modules add their own glyph-run classes here.
  static void registerClass(const std::string& className, Maker maker);
  // Back to the built-in classes only.
  static void resetClasses();

  QYVGlyphRun(const std::shared_ptr<QYVLine>& line, plat::TypesetRun run,
              std::shared_ptr<QYVElementAttachment> attachment);  // initWithLine:run:attachment:
  virtual ~QYVGlyphRun() = default;

  // Draws the run's text (QYVGlyphRun: and covers it with the element's view).
  virtual void renderInView(QYVDocumentView& view, plat::GraphicsContext& context);

  std::weak_ptr<QYVLine> line;
  plat::TypesetRun run;
  std::shared_ptr<QYVElementAttachment> attachment;
  plat::Point origin;
  double ascent = 0;
  double descent = 0;
  double leading = 0;
  plat::Size size;

 protected:
  void drawText(QYVDocumentView& view, plat::GraphicsContext& context) const;
  // The run's rectangle in the view's coordinates (y down).
  plat::Rect coveringRect(const QYVDocumentView& view, bool integral) const;
  // Queues the request of the element's covering view.
  void requestView(QYVDocumentView& view, const QYVElementPtr& element, plat::Rect rect,
                   bool redisplay) const;
};

class QYVTextGlyphRun : public QYVGlyphRun {
 public:
  using QYVGlyphRun::QYVGlyphRun;
  void renderInView(QYVDocumentView& view, plat::GraphicsContext& context) override;
};

class QYVWeiboTextGlyphRun : public QYVGlyphRun {
 public:
  using QYVGlyphRun::QYVGlyphRun;
  void renderInView(QYVDocumentView& view, plat::GraphicsContext& context) override;
};

class QYVAtFriendGlyphRun : public QYVGlyphRun {
 public:
  using QYVGlyphRun::QYVGlyphRun;
  void renderInView(QYVDocumentView& view, plat::GraphicsContext& context) override;
};

class QYVTopicGlyghRun : public QYVGlyphRun {
 public:
  using QYVGlyphRun::QYVGlyphRun;
  void renderInView(QYVDocumentView& view, plat::GraphicsContext& context) override;
};

class QYVLinkGlyphRun : public QYVGlyphRun {
 public:
  using QYVGlyphRun::QYVGlyphRun;
  void renderInView(QYVDocumentView& view, plat::GraphicsContext& context) override;
};

class QYVFaceGlyphRun : public QYVGlyphRun {
 public:
  using QYVGlyphRun::QYVGlyphRun;
  void renderInView(QYVDocumentView& view, plat::GraphicsContext& context) override;
};

class QYVImageGlyphRun : public QYVGlyphRun {
 public:
  using QYVGlyphRun::QYVGlyphRun;
  void renderInView(QYVDocumentView& view, plat::GraphicsContext& context) override;
};
