#pragma once
// How the painters note what a frame puts on the screen (included only by the screen module's own
// sources). The renderer says what is being drawn (the view, how faded it shows, which of the
// window's own layers); the one place every text and every picture is drawn notes it.

#include <cairo.h>

#include <string>
#include <vector>

#include "platform/screen/FrameRecord.h"

namespace plat::paint {

struct Recording {
  FrameRecord* record = nullptr;  // none while a frame is drawn without being recorded
  Point origin;                   // the window's origin, where the drawing's device space starts
  const View* view = nullptr;     // whose drawing is under way
  double alpha = 1;
  DrawnBy by = DrawnBy::View;
  bool textsShown = true;  // off while the frame is drawn without its texts
  bool layer = false;      // a layer laid in the view's layer draws (no view of its own)
  // The whole text of the lines drawn next (a label's, which its lines may cut short).
  const std::string* whole = nullptr;
  std::size_t order = 0;
};

// This thread's.
Recording& recording();

// While a view draws (alpha: how faded it shows, by its own and by every holder's).
class DrawingView {
 public:
  DrawingView(const View& view, double alpha);
  ~DrawingView();
  DrawingView(const DrawingView&) = delete;
  DrawingView& operator=(const DrawingView&) = delete;

 private:
  const View* view_;
  double alpha_;
  DrawnBy by_;
};

// While one of the window's own layers draws (an alert, a menu), or a field its placeholder.
class DrawingAs {
 public:
  explicit DrawingAs(DrawnBy by);
  ~DrawingAs();
  DrawingAs(const DrawingAs&) = delete;
  DrawingAs& operator=(const DrawingAs&) = delete;

 private:
  DrawnBy by_;
  const View* view_;
};

// While the lines of `whole` are drawn (kept here: a view hands its text out as a copy). Copies
// nothing while no record is being made.
class DrawingWhole {
 public:
  explicit DrawingWhole(const std::string& whole);
  ~DrawingWhole();
  DrawingWhole(const DrawingWhole&) = delete;
  DrawingWhole& operator=(const DrawingWhole&) = delete;

 private:
  std::string whole_;
  const std::string* before_;
};

// While a layer of no view of its own draws, inside the drawing of the view that holds it
// (opacity: its own).
class DrawingLayer {
 public:
  explicit DrawingLayer(double opacity);
  ~DrawingLayer();
  DrawingLayer(const DrawingLayer&) = delete;
  DrawingLayer& operator=(const DrawingLayer&) = delete;

 private:
  bool before_;
  double alpha_;
};

// Notes a text whose lines stand in `laidOut` (user space of `cr`).
void noteText(cairo_t* cr, const std::vector<std::string>& lines, const std::string& joined,
              const Rect& laidOut, const Font& font, const Color& ink);
// Notes a picture drawn into `laidOut` (or the mark drawn for one that is missing).
void notePicture(cairo_t* cr, const Image& image, const Rect& laidOut, bool missing);
// Notes a colour filled into `rect` (user space), rounded by `radius`, if nothing shows through it.
void noteFill(cairo_t* cr, const Rect& rect, const Color& color, double radius);

}  // namespace plat::paint
