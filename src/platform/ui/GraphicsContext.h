#pragma once
// What a view's drawRect draws into: paths, fills, strokes, images, text, clipping and a saved
// state stack, in the view's own coordinates (points, origin at the top left of its bounds).
//
// GraphicsContext::current() is the context of the drawing under way. Outside a drawing (the
// headless layout pass still calls drawRect) it is a context that draws nothing, so a view never
// needs to ask whether there is one. Contexts nest: the screen pushes one per drawn view.

#include <string>
#include <vector>

#include "platform/image/Image.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TextMetrics.h"

namespace plat {

enum class LineCap { Butt, Round, Square };

class GraphicsContext {
 public:
  virtual ~GraphicsContext() = default;

  static GraphicsContext& current();

  // Makes a context current for its lifetime (the previous one comes back after).
  class Scope {
   public:
    explicit Scope(GraphicsContext& context);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    GraphicsContext* previous_;
  };

  virtual void save() {}
  virtual void restore() {}
  virtual void translate(double /*dx*/, double /*dy*/) {}
  virtual void scale(double /*sx*/, double /*sy*/) {}
  virtual void rotate(double /*radians*/) {}
  virtual void concat(const AffineTransform& /*transform*/) {}
  // Multiplies the alpha of everything drawn after (until restore).
  virtual void setAlpha(double /*alpha*/) {}

  // The path: built by these, used (and cleared) by fill, stroke and clip.
  virtual void beginPath() {}
  virtual void moveTo(Point /*p*/) {}
  virtual void lineTo(Point /*p*/) {}
  virtual void curveTo(Point /*c1*/, Point /*c2*/, Point /*end*/) {}
  virtual void arc(Point /*center*/, double /*radius*/, double /*startAngle*/, double /*endAngle*/,
                   bool /*clockwise*/ = true) {}
  virtual void closePath() {}
  virtual void addRect(const Rect& /*rect*/) {}
  virtual void addRoundedRect(const Rect& /*rect*/, double /*radius*/) {}
  virtual void addEllipse(const Rect& /*rect*/) {}

  virtual void setFillColor(const Color& /*color*/) {}
  virtual void setStrokeColor(const Color& /*color*/) {}
  virtual void setLineWidth(double /*width*/) {}
  virtual void setLineCap(LineCap /*cap*/) {}
  // Strokes after this are dashed: lengths on and off in turn, starting `phase` into the
  // pattern; an empty pattern strokes solid lines again.
  virtual void setLineDash(const std::vector<double>& /*pattern*/, double /*phase*/ = 0) {}
  virtual void fillPath() {}
  virtual void strokePath() {}
  // Intersects the clip with the path.
  virtual void clipPath() {}

  void fillRect(const Rect& rect) {
    beginPath();
    addRect(rect);
    fillPath();
  }
  void strokeRect(const Rect& rect) {
    beginPath();
    addRect(rect);
    strokePath();
  }
  void fillEllipse(const Rect& rect) {
    beginPath();
    addEllipse(rect);
    fillPath();
  }
  void strokeEllipse(const Rect& rect) {
    beginPath();
    addEllipse(rect);
    strokePath();
  }
  void clipToRect(const Rect& rect) {
    beginPath();
    addRect(rect);
    clipPath();
  }

  // Draws the image stretched into the rectangle (nearest neighbour when asked, else smooth).
  virtual void drawImage(const Image& /*image*/, const Rect& /*rect*/, bool /*nearestNeighbour*/ = false) {}
  // Draws the text laid out by TextMetrics in the rectangle: each line is fitted into the width
  // the measure gave it, so what shows matches the frames the layout computed.
  virtual void drawText(const std::string& /*text*/, const Rect& /*rect*/, const Font& /*font*/,
                        const Color& /*color*/, TextAlignment /*alignment*/ = TextAlignment::Left,
                        int /*maxLines*/ = 0, LineBreakMode /*mode*/ = LineBreakMode::WordWrap) {}
};

}  // namespace plat
