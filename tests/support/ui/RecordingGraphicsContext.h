#pragma once
// A graphics context that records what a drawRect paints, for tests of views that draw
// themselves: saves and restores, fills, strokes and clips (each with the bounds of the path it
// used: the rectangle or ellipse added last), images with the rectangle they were drawn into,
// and texts. Make it current with plat::GraphicsContext::Scope, then call drawRect.
//
//   RecordingGraphicsContext drawn;
//   { plat::GraphicsContext::Scope scope(drawn); view->drawRect(view->bounds()); }
//   EXPECT_EQ(drawn.rectsOf(RecordingGraphicsContext::kClip), ...);

#include <string>
#include <vector>

#include "platform/ui/GraphicsContext.h"

class RecordingGraphicsContext : public plat::GraphicsContext {
 public:
  enum Kind { kSave, kRestore, kFill, kStroke, kClip, kImage, kText };
  struct Op {
    Kind kind;
    plat::Rect rect;
    // The fill or stroke colour in use, the image's name or the text.
    plat::Color color;
    std::string name;
  };

  std::vector<Op> ops;
  // Arcs added to paths, in order.
  struct Arc {
    plat::Point center;
    double radius = 0;
    double startAngle = 0;
    double endAngle = 0;
    bool clockwise = true;
  };
  std::vector<Arc> arcs;
  double lineWidth = 1;

  void save() override { ops.push_back({kSave, {}, {}, {}}); }
  void restore() override { ops.push_back({kRestore, {}, {}, {}}); }
  void beginPath() override { path_ = {}; }
  void addRect(const plat::Rect& rect) override { path_ = rect; }
  void addRoundedRect(const plat::Rect& rect, double) override { path_ = rect; }
  void addEllipse(const plat::Rect& rect) override { path_ = rect; }
  void arc(plat::Point center, double radius, double startAngle, double endAngle, bool clockwise) override {
    arcs.push_back({center, radius, startAngle, endAngle, clockwise});
  }
  void setLineWidth(double width) override { lineWidth = width; }
  void setFillColor(const plat::Color& color) override { fill_ = color; }
  void setStrokeColor(const plat::Color& color) override { stroke_ = color; }
  void fillPath() override { ops.push_back({kFill, path_, fill_, {}}); }
  void strokePath() override { ops.push_back({kStroke, path_, stroke_, {}}); }
  void clipPath() override { ops.push_back({kClip, path_, {}, {}}); }
  void drawImage(const plat::Image& image, const plat::Rect& rect, bool) override {
    ops.push_back({kImage, rect, {}, image.name()});
  }
  void drawText(const std::string& text, const plat::Rect& rect, const plat::Font&, const plat::Color& color,
                plat::TextAlignment, int, plat::LineBreakMode) override {
    ops.push_back({kText, rect, color, text});
  }

  // The rectangles of every operation of the kind, in order.
  std::vector<plat::Rect> rectsOf(Kind kind) const {
    std::vector<plat::Rect> found;
    for (const auto& op : ops)
      if (op.kind == kind) found.push_back(op.rect);
    return found;
  }

 private:
  plat::Rect path_;
  plat::Color fill_;
  plat::Color stroke_;
};
