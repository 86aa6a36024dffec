/*
 * Draws small named pictures with cairo, from arrows and bells to media controls and digits, in a
 * square the caller gives. A table pairs each name with a function; drawGlyph finds the row, works
 * out the square's centre and line width once, and hands them over as a Box with the caller's
 * colour. The functions place their points as fractions of the square's side, so a figure keeps
 * its proportions at any size. They all build on the one current path of the cairo context, where
 * a stroke or fill ends one part and lets the next begin unconnected. knownGlyph and glyphNames
 * read the same table, so a new row is enough to make a figure drawable, known and listed.
 */
#include "tools/pictures/Glyphs.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pictures {

namespace {

// Where a figure is drawn: the square, its centre and the line width that suits its size.
struct Box {
  // drawGlyph fills these by position, and all six are doubles, so reordering them here without
  // changing the braces there would still compile and misplace every figure. x and y are the top
  // left corner, with y growing downwards.
  double x, y, s, cx, cy, lw;
};

using Figure = void (*)(cairo_t*, const Box&, Rgb);

// Goes clockwise from the top left in one closed path. The spout's right side ends at 0.28 of the
// side below the centre and its left at 0.2, which gives the slanted cut at the bottom. It has the
// Figure signature, so the table names it directly without a lambda.
void funnel(cairo_t* cr, const Box& b, Rgb c) {
  const double cx = b.cx, cy = b.cy, s = b.s;
  cairo_move_to(cr, cx - s * 0.3, cy - s * 0.24);
  cairo_line_to(cr, cx + s * 0.3, cy - s * 0.24);
  cairo_line_to(cr, cx + s * 0.06, cy + s * 0.04);
  cairo_line_to(cr, cx + s * 0.06, cy + s * 0.28);
  cairo_line_to(cr, cx - s * 0.06, cy + s * 0.2);
  cairo_line_to(cr, cx - s * 0.06, cy + s * 0.04);
  cairo_close_path(cr);
  stroke(cr, c, b.lw);
}

// A speech bubble's outline with its tail at the lower left.
void speechOutline(cairo_t* cr, const Box& b, Rgb c) {
  // The bubble's lower edge lies at cy + 0.18 s (-0.28 + 0.46), and the tail starts and ends at
  // that height; move one and the other has to follow. The tail is an open V of its own, so the
  // bubble's edge still runs across its mouth. "speech" shows this alone and "reply" writes lines
  // into it.
  const double cx = b.cx, cy = b.cy, s = b.s;
  rounded(cr, cx - s * 0.36, cy - s * 0.28, s * 0.72, s * 0.46, s * 0.12);
  cairo_move_to(cr, cx - s * 0.18, cy + s * 0.18);
  cairo_line_to(cr, cx - s * 0.22, cy + s * 0.34);
  cairo_line_to(cr, cx + s * 0.02, cy + s * 0.18);
  stroke(cr, c, b.lw);
}

// A voice's sound: a dot and `arcs` waves spreading from it, to the right (or to the left), as
// the frames of a voice that plays show one wave more each.
void sound(cairo_t* cr, const Box& b, Rgb c, int arcs, bool toLeft) {
  // dir mirrors the figure: the dot sits 0.26 s from the centre on the side the waves leave. The
  // third wave has radius 0.51 s, so it ends 0.25 s past the centre on the other side, which keeps
  // three waves within the square.
  const double s = b.s, dir = toLeft ? -1 : 1;
  const double x0 = b.cx - dir * s * 0.26, cy = b.cy;
  dot(cr, x0, cy, s * 0.07, c);
  // The dot and the spacing stay the same whatever the number of waves, so frames with 1, 2 and 3
  // waves line up and only the outer wave comes or goes.
  for (int i = 1; i <= arcs; ++i) {
    const double r = s * 0.17 * i;
    // cairo_arc draws a line from the current point to the start of its arc; with an empty path
    // there is none, so the wave stands free.
    cairo_new_path(cr);
    if (toLeft)
      cairo_arc(cr, x0, cy, r, M_PI * 0.75, M_PI * 1.25);
    else
      cairo_arc(cr, x0, cy, r, -M_PI * 0.25, M_PI * 0.25);
    stroke(cr, c, b.lw);
  }
}

// Part of an ellipse, appended to the current path: angles as cairo_arc takes them (clockwise
// from the right, the y axis pointing down).
void ellipseArc(cairo_t* cr, double cx, double cy, double rx, double ry, double a0, double a1) {
  // The scale is undone before anything is stroked, so the pen keeps an even width instead of
  // being stretched with the ellipse. The points stay where they were put, as cairo's restore does
  // not touch the path. Neither radius may be zero: cairo treats a zero scale as an invalid matrix
  // and puts the context into an error state.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  // If the path already has a current point, a straight line joins it to the start of this arc.
  // digit relies on that for the 5 and prevents it with a new sub-path where bowls must stay
  // apart.
  cairo_arc(cr, 0, 0, 1, a0, a1);
  cairo_restore(cr);
}

// Two mirrored curves rise from the rim's ends and meet at the crown, and closing the path draws
// the rim. The clapper is a separate dot below it. "bell" and "bell-off" both call this, so a
// change of shape reaches both.
void bell(cairo_t* cr, const Box& b, Rgb c) {
  const double s = b.s, cx = b.cx, cy = b.cy;
  cairo_move_to(cr, cx - s * 0.26, cy + s * 0.16);
  cairo_curve_to(cr, cx - s * 0.2, cy + s * 0.04, cx - s * 0.22, cy - s * 0.28, cx, cy - s * 0.28);
  cairo_curve_to(cr, cx + s * 0.22, cy - s * 0.28, cx + s * 0.2, cy + s * 0.04, cx + s * 0.26, cy + s * 0.16);
  cairo_close_path(cr);
  stroke(cr, c, b.lw);
  dot(cr, cx, cy + s * 0.24, s * 0.05, c);
}

// A digit drawn as a pen writes it, with round bowls: the squared segments of a counter read as
// a hollow square (0) and a "ヨ" (3).
template <int N>
void digit(cairo_t* cr, const Box& b, Rgb c) {
  // These are half the width and half the height: a digit is 0.48 s wide and 0.72 s high. The
  // edges l, r, t and f (left, right, top and foot) and the middle m follow from them, and the
  // cases below are built on these alone. N is a template parameter so that each digit becomes a
  // plain function that fits the table.
  const double w = b.s * 0.24, h = b.s * 0.36;
  const double l = b.cx - w, r = b.cx + w, t = b.cy - h, m = b.cy, f = b.cy + h, cx = b.cx;
  // The cases that begin with an arc need an empty path, or a line would lead into the digit from
  // wherever the pen was.
  cairo_new_path(cr);
  switch (N) {
    case 0:
      ellipseArc(cr, cx, m, w, h, 0, 2 * M_PI);
      break;
    case 1:
      // The short flag ends at the top of the stem, so the stem goes on from there in the same
      // line.
      line(cr, cx - w * 0.55, t + h * 0.35, cx + w * 0.1, t);
      cairo_line_to(cr, cx + w * 0.1, f);
      break;
    case 2:
      // From just above the left end, over the top, to 0.2 pi below the right end (2.2 pi is one
      // turn more). The next line leaves from there down to the left foot, so the arc's end sets
      // the slant of the neck.
      ellipseArc(cr, cx, t + h * 0.45, w, h * 0.45, M_PI * 1.05, M_PI * 2.2);
      cairo_line_to(cr, l, f);
      cairo_line_to(cr, r, f);
      break;
    case 3:
      // The upper bowl ends at its lowest point (2.5 pi) and the lower one starts at its highest
      // (1.5 pi). Both are at m - 0.04 h: t + 0.96 h above, f - 1.04 h below. The bowls meet only
      // while the two height factors, 0.48 and 0.52, add up to 1.
      ellipseArc(cr, cx, t + h * 0.48, w * 0.9, h * 0.48, M_PI * 1.1, M_PI * 2.5);
      cairo_new_sub_path(cr);
      ellipseArc(cr, cx, f - h * 0.52, w, h * 0.52, M_PI * 1.5, M_PI * 2.9);
      break;
    case 4:
      // The stem is drawn from the foot up, so that the pen is at the top for the slanted side and
      // then runs along the bar, which passes the stem by 0.35 w.
      line(cr, r - w * 0.35, f, r - w * 0.35, t);
      cairo_line_to(cr, l, m + h * 0.35);
      cairo_line_to(cr, r, m + h * 0.35);
      break;
    case 5:
      // The top bar is drawn from right to left to leave the pen at the corner where the upright
      // begins.
      line(cr, r, t, l + w * 0.1, t);
      cairo_line_to(cr, l, m - h * 0.1);
      // No new sub-path here, on purpose: cairo's joining line links the upright's end to the
      // start of the bowl, at about the middle height, and forms the 5's inner corner.
      ellipseArc(cr, cx, f - h * 0.55, w, h * 0.55, M_PI * 1.3, M_PI * 2.85);
      break;
    case 6:
      cairo_move_to(cr, r - w * 0.2, t);
      // The curve ends at the bowl's leftmost point, at the height of its centre, and comes in
      // straight down, so it runs smoothly into the bowl's side.
      cairo_curve_to(cr, l + w * 0.1, t + h * 0.1, l, m - h * 0.3, l, f - h * 0.55);
      // The bowl starts at its right end; without this a line would cross it from left to right.
      cairo_new_sub_path(cr);
      ellipseArc(cr, cx, f - h * 0.55, w, h * 0.55, 0, 2 * M_PI);
      break;
    case 7:
      line(cr, l, t, r, t);
      cairo_line_to(cr, cx - w * 0.25, f);
      break;
    case 8:
      // The upper bowl is narrower (0.82 w) and lower than the other. It ends at t + 0.9 h and the
      // lower one begins at f - 1.1 h, both m - 0.1 h, so they just touch.
      ellipseArc(cr, cx, t + h * 0.45, w * 0.82, h * 0.45, 0, 2 * M_PI);
      // Both bowls start at their right ends; without this a short line would join them there.
      cairo_new_sub_path(cr);
      ellipseArc(cr, cx, f - h * 0.55, w, h * 0.55, 0, 2 * M_PI);
      break;
    case 9:
      ellipseArc(cr, cx, t + h * 0.55, w, h * 0.55, 0, 2 * M_PI);
      // The tail leaves from the bowl's rightmost point, nearly the 6 turned upside down.
      cairo_move_to(cr, r, t + h * 0.55);
      cairo_curve_to(cr, r, m + h * 0.4, r - w * 0.1, f - h * 0.1, l + w * 0.2, f);
      break;
    default:
      // Leaves the path empty, so the stroke below has nothing to draw. The table uses only 0 to
      // 9.
      break;
  }
  // Digits are drawn heavier than the other outlines: in a square of 24 the line width is 2 and a
  // digit's stroke 3.2.
  stroke(cr, c, b.lw * 1.6);
}

// The figures, each named by its subject.
const std::pair<const char*, Figure> kFigures[] = {
    {"back", [](cairo_t* cr, const Box& b, Rgb c) { chevron(cr, b.cx, b.cy, b.s * 0.6, -1, 0, c, b.lw * 1.3); }},
    // A row's disclosure mark, always grey.
    {"disclosure",
     [](cairo_t* cr, const Box& b, Rgb) { chevron(cr, b.cx, b.cy, b.s * 0.7, 1, 0, kGrey, b.lw * 1.4); }},
    {"forward", [](cairo_t* cr, const Box& b, Rgb c) { chevron(cr, b.cx, b.cy, b.s * 0.5, 1, 0, c, b.lw); }},
    {"down", [](cairo_t* cr, const Box& b, Rgb c) { chevron(cr, b.cx, b.cy, b.s * 0.5, 0, 1, c, b.lw); }},
    {"up", [](cairo_t* cr, const Box& b, Rgb c) { chevron(cr, b.cx, b.cy, b.s * 0.5, 0, -1, c, b.lw); }},
    // The module's own mark: a blue tile with an open book.
    {"logo",
     [](cairo_t* cr, const Box& b, Rgb) {
       const double s = b.s;
       // The tile fills the whole square to its edges and has to be painted before the pages,
       // which lie on it. The caller's colour is not used.
       rounded(cr, b.x, b.y, s, s, s * 0.2);
       set(cr, kBlue);
       cairo_fill(cr);
       // Two pages of 0.28 s with a gap of 0.04 s between them, where the blue tile shows as the
       // spine.
       const double bw = s * 0.28, bh = s * 0.4;
       cairo_rectangle(cr, b.cx - bw - s * 0.02, b.cy - bh / 2, bw, bh);
       cairo_rectangle(cr, b.cx + s * 0.02, b.cy - bh / 2, bw, bh);
       set(cr, kWhite);
       cairo_fill(cr);
     }},
    {"cross",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double d = b.s * 0.25;
       line(cr, b.cx - d, b.cy - d, b.cx + d, b.cy + d);
       line(cr, b.cx + d, b.cy - d, b.cx - d, b.cy + d);
       stroke(cr, c, b.lw);
     }},
    {"fullscreen",  // four corners pointing out
     [](cairo_t* cr, const Box& b, Rgb c) {
       // sx and sy pick the corner, and the arms run from it back towards the centre. In a square
       // of 24 the left corners lie 7.2 from the centre and their arms, 3.36 long, end 3.84 from
       // it.
       const double d = b.s * 0.3, arm = b.s * 0.14;
       for (const double sx : {-1.0, 1.0})
         for (const double sy : {-1.0, 1.0}) {
           const double x = b.cx + sx * d, y = b.cy + sy * d;
           line(cr, x, y, x - sx * arm, y);
           line(cr, x, y, x, y - sy * arm);
         }
       stroke(cr, c, b.lw);
     }},
    {"plus",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double d = b.s * 0.3;
       line(cr, b.cx - d, b.cy, b.cx + d, b.cy);
       line(cr, b.cx, b.cy - d, b.cx, b.cy + d);
       stroke(cr, c, b.lw * 1.2);
     }},
    {"search",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s;
       // The lens sits a little up and left to leave room for the handle. The handle starts 0.16 s
       // right of and below the lens's centre, about 0.226 s away, just outside the radius of 0.22
       // s, so it does not enter the glass.
       cairo_arc(cr, b.cx - s * 0.06, b.cy - s * 0.06, s * 0.22, 0, 2 * M_PI);
       line(cr, b.cx + s * 0.1, b.cy + s * 0.1, b.cx + s * 0.3, b.cy + s * 0.3);
       stroke(cr, c, b.lw);
     }},
    {"dots",
     [](cairo_t* cr, const Box& b, Rgb c) {
       // The outer dots' edges are 0.36 s from the centre (0.27 + 0.09), and a gap of 0.09 s is
       // left between neighbours.
       for (int i = -1; i <= 1; ++i)
         dot(cr, b.cx + i * b.s * 0.27, b.cy, b.s * 0.09, c);
     }},
    // Three lines: a menu that slides in.
    {"menu",
     [](cairo_t* cr, const Box& b, Rgb c) {
       for (int i = -1; i <= 1; ++i)
         line(cr, b.cx - b.s * 0.3, b.cy + i * b.s * 0.2, b.cx + b.s * 0.3, b.cy + i * b.s * 0.2);
       stroke(cr, c, b.lw);
     }},
    {"smiley",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       cairo_arc(cr, cx, cy, s * 0.38, 0, 2 * M_PI);
       stroke(cr, c, b.lw);
       set(cr, c);
       // Each eye is filled before the next arc is begun, since filling clears the path; otherwise
       // lines would join the eyes to each other and to the mouth.
       cairo_arc(cr, cx - s * 0.13, cy - s * 0.08, s * 0.05, 0, 2 * M_PI);
       cairo_fill(cr);
       cairo_arc(cr, cx + s * 0.13, cy - s * 0.08, s * 0.05, 0, 2 * M_PI);
       cairo_fill(cr);
       // With y pointing down, angles between 0 and pi lie below the centre, so this arc curves as
       // a smile.
       cairo_arc(cr, cx, cy + s * 0.02, s * 0.2, 0.2 * M_PI, 0.8 * M_PI);
       stroke(cr, c, b.lw);
     }},
    {"keyboard",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       rounded(cr, cx - s * 0.38, cy - s * 0.25, s * 0.76, s * 0.5, s * 0.08);
       stroke(cr, c, b.lw);
       set(cr, c);
       // Two rows of four keys. The columns run from -0.28 s to 0.28 s (three steps of 0.16 and a
       // key of 0.08), so they are centred; the rows end at 0.06 s and leave the case's lower part
       // empty.
       for (int r = 0; r < 2; ++r)
         for (int k = 0; k < 4; ++k)
           cairo_rectangle(cr, cx - s * 0.28 + k * s * 0.16, cy - s * 0.15 + r * s * 0.14, s * 0.08, s * 0.07);
       cairo_fill(cr);
     }},
    {"sound-1", [](cairo_t* cr, const Box& b, Rgb c) { sound(cr, b, c, 1, false); }},
    {"sound-2", [](cairo_t* cr, const Box& b, Rgb c) { sound(cr, b, c, 2, false); }},
    {"sound-3", [](cairo_t* cr, const Box& b, Rgb c) { sound(cr, b, c, 3, false); }},
    {"sound-left-1", [](cairo_t* cr, const Box& b, Rgb c) { sound(cr, b, c, 1, true); }},
    {"sound-left-2", [](cairo_t* cr, const Box& b, Rgb c) { sound(cr, b, c, 2, true); }},
    {"sound-left-3", [](cairo_t* cr, const Box& b, Rgb c) { sound(cr, b, c, 3, true); }},
    // A screen on its stand: a computer signed in elsewhere.
    {"computer",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       rounded(cr, cx - s * 0.36, cy - s * 0.3, s * 0.72, s * 0.46, s * 0.04);
       stroke(cr, c, b.lw);
       // The neck starts on the screen's lower edge, cy + 0.16 s (-0.3 + 0.46). It stops 0.02 s
       // above the middle of the foot's line, which is thick enough to cover that.
       line(cr, cx, cy + s * 0.16, cx, cy + s * 0.28);
       line(cr, cx - s * 0.18, cy + s * 0.3, cx + s * 0.18, cy + s * 0.3);
       stroke(cr, c, b.lw);
     }},
    {"microphone",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       // The corner radius is half the width, which turns the rectangle into a capsule.
       rounded(cr, cx - s * 0.1, cy - s * 0.34, s * 0.2, s * 0.42, s * 0.1);
       set(cr, c);
       cairo_fill(cr);
       // The holder is the lower part of a circle round the capsule, its lowest point at cy + 0.17
       // s, where the stem takes over.
       cairo_arc(cr, cx, cy - s * 0.05, s * 0.22, 0.1 * M_PI, 0.9 * M_PI);
       line(cr, cx, cy + s * 0.18, cx, cy + s * 0.32);
       stroke(cr, c, b.lw);
     }},
    {"camera",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       rounded(cr, cx - s * 0.38, cy - s * 0.22, s * 0.76, s * 0.52, s * 0.08);
       stroke(cr, c, b.lw);
       // The body is stroked before the lens is begun, so that no line leads from the body's
       // outline to the lens.
       cairo_arc(cr, cx, cy + s * 0.04, s * 0.13, 0, 2 * M_PI);
       stroke(cr, c, b.lw);
     }},
    // A framed landscape: a hill and a sun, what a photo or a picture is.
    {"picture",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       rounded(cr, cx - s * 0.38, cy - s * 0.3, s * 0.76, s * 0.6, s * 0.06);
       stroke(cr, c, b.lw);
       // The ridge has two peaks, the left one higher, and closing the path along its foot makes
       // it a filled shape inside the frame.
       cairo_move_to(cr, cx - s * 0.3, cy + s * 0.22);
       cairo_line_to(cr, cx - s * 0.1, cy - s * 0.02);
       cairo_line_to(cr, cx + s * 0.04, cy + s * 0.12);
       cairo_line_to(cr, cx + s * 0.14, cy + s * 0.04);
       cairo_line_to(cr, cx + s * 0.3, cy + s * 0.22);
       cairo_close_path(cr);
       set(cr, c);
       cairo_fill(cr);
       dot(cr, cx + s * 0.16, cy - s * 0.14, s * 0.06, c);
     }},
    {"play",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       // The triangle reaches 0.16 s to the left and 0.26 s to the right, because its weight lies
       // near the flat side: the mean of its corners is only 0.02 s off the centre.
       cairo_move_to(cr, cx - s * 0.16, cy - s * 0.26);
       cairo_line_to(cr, cx + s * 0.26, cy);
       cairo_line_to(cr, cx - s * 0.16, cy + s * 0.26);
       cairo_close_path(cr);
       set(cr, c);
       cairo_fill(cr);
     }},
    {"stop",
     [](cairo_t* cr, const Box& b, Rgb c) {
       cairo_rectangle(cr, b.cx - b.s * 0.2, b.cy - b.s * 0.2, b.s * 0.4, b.s * 0.4);
       set(cr, c);
       cairo_fill(cr);
     }},
    {"pause",
     [](cairo_t* cr, const Box& b, Rgb c) {
       // The bars mirror each other about the centre, from 0.07 s to 0.2 s on either side.
       cairo_rectangle(cr, b.cx - b.s * 0.2, b.cy - b.s * 0.24, b.s * 0.13, b.s * 0.48);
       cairo_rectangle(cr, b.cx + b.s * 0.07, b.cy - b.s * 0.24, b.s * 0.13, b.s * 0.48);
       set(cr, c);
       cairo_fill(cr);
     }},
    // A paper plane: what is sent on.
    {"send",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       cairo_move_to(cr, cx - s * 0.34, cy - s * 0.02);
       cairo_line_to(cr, cx + s * 0.34, cy - s * 0.3);
       cairo_line_to(cr, cx + s * 0.12, cy + s * 0.32);
       // This last corner lies inside the line between the left and the lower tip, which cuts the
       // notch in the plane's tail.
       cairo_line_to(cr, cx - s * 0.04, cy + s * 0.08);
       cairo_close_path(cr);
       set(cr, c);
       cairo_fill(cr);
     }},
    // An arrow rising out of an open tray: a page or a post handed on to someone or somewhere.
    {"share",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       // The tray is an open line: it begins and ends 0.12 s either side of the centre, and the
       // arrow's shaft passes through that gap in its upper edge.
       cairo_move_to(cr, cx - s * 0.12, cy - s * 0.08);
       cairo_line_to(cr, cx - s * 0.28, cy - s * 0.08);
       cairo_line_to(cr, cx - s * 0.28, cy + s * 0.34);
       cairo_line_to(cr, cx + s * 0.28, cy + s * 0.34);
       cairo_line_to(cr, cx + s * 0.28, cy - s * 0.08);
       cairo_line_to(cr, cx + s * 0.12, cy - s * 0.08);
       stroke(cr, c, b.lw);
       line(cr, cx, cy - s * 0.38, cx, cy + s * 0.12);
       stroke(cr, c, b.lw);
       chevron(cr, cx, cy - s * 0.305, s * 0.3, 0, -1, c, b.lw);
     }},
    // A curved arrow to the right: a post passed on to one's own followers.
    {"repost",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       cairo_move_to(cr, cx - s * 0.3, cy + s * 0.28);
       // The second control point has the same height as the end, so the curve arrives level and
       // fits the arrowhead, which points straight right.
       cairo_curve_to(cr, cx - s * 0.3, cy - s * 0.06, cx - s * 0.1, cy - s * 0.12, cx + s * 0.26, cy - s * 0.12);
       stroke(cr, c, b.lw);
       chevron(cr, cx + s * 0.2, cy - s * 0.12, s * 0.32, 1, 0, c, b.lw);
     }},
    {"funnel", funnel},
    {"tick",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       // An open line of two strokes, the short one down and the long one up to the right.
       cairo_move_to(cr, cx - s * 0.26, cy);
       cairo_line_to(cr, cx - s * 0.06, cy + s * 0.2);
       cairo_line_to(cr, cx + s * 0.28, cy - s * 0.2);
       stroke(cr, c, b.lw * 1.2);
     }},
    {"qrcode",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       set(cr, c);
       // Three corners get a large square, and the lower right one is left out for the two small
       // ones. Each large square is two rectangles about the same centre, of 0.26 s and 0.12 s.
       for (const auto& [qx, qy] : {std::pair{-1, -1}, std::pair{1, -1}, std::pair{-1, 1}}) {
         cairo_rectangle(cr, cx + qx * s * 0.2 - s * 0.13, cy + qy * s * 0.2 - s * 0.13, s * 0.26, s * 0.26);
         cairo_rectangle(cr, cx + qx * s * 0.2 - s * 0.06, cy + qy * s * 0.2 - s * 0.06, s * 0.12, s * 0.12);
       }
       // Under this rule an area covered twice counts as outside, so each inner rectangle becomes
       // a hole. Both rectangles run the same way round, so the winding rule would fill them
       // solid.
       cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
       cairo_fill(cr);
       // These two do not overlap each other (0.1 to 0.2 and 0.24 to 0.32), so they are filled
       // whole under the rule set above.
       cairo_rectangle(cr, cx + s * 0.1, cy + s * 0.1, s * 0.1, s * 0.1);
       cairo_rectangle(cr, cx + s * 0.24, cy + s * 0.24, s * 0.08, s * 0.08);
       cairo_fill(cr);
     }},
    {"gear",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       cairo_arc(cr, cx, cy, s * 0.24, 0, 2 * M_PI);
       stroke(cr, c, b.lw * 1.6);
       // Eight teeth, one every 45 degrees. They reach inwards to 0.26 s, while the thick ring
       // reaches out to at least 0.306 s (0.24 plus half of 1.6 line widths), so the teeth grow
       // out of the ring without a gap.
       for (int i = 0; i < 8; ++i) {
         const double a = i * M_PI / 4;
         dot(cr, cx + std::cos(a) * s * 0.32, cy + std::sin(a) * s * 0.32, s * 0.06, c);
       }
     }},
    {"pin",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       // From pi to 2 pi is the upper half of the circle, left to right; the line then runs to the
       // tip and closing the path goes back to the left side.
       cairo_arc(cr, cx, cy - s * 0.1, s * 0.2, M_PI, 2 * M_PI);
       cairo_line_to(cr, cx, cy + s * 0.36);
       cairo_close_path(cr);
       set(cr, c);
       cairo_fill(cr);
       set(cr, kWhite);
       // The hole is painted in white over the body, not cut out, so it stays white on any
       // background.
       cairo_arc(cr, cx, cy - s * 0.1, s * 0.07, 0, 2 * M_PI);
       cairo_fill(cr);
     }},
    {"clock",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       cairo_arc(cr, cx, cy, s * 0.36, 0, 2 * M_PI);
       // Moving the pen begins a new line, so the hand is not joined to the rim. The two hands are
       // one bent line through the centre.
       cairo_move_to(cr, cx, cy - s * 0.2);
       cairo_line_to(cr, cx, cy);
       cairo_line_to(cr, cx + s * 0.15, cy + s * 0.1);
       stroke(cr, c, b.lw);
     }},
    {"person", [](cairo_t* cr, const Box& b, Rgb c) { person(cr, b.cx, b.cy, b.s, c); }},
    // A person drawn smaller, with room around: a stand-in avatar, the "mine" tab.
    {"person-small", [](cairo_t* cr, const Box& b, Rgb c) { person(cr, b.cx, b.cy, b.s * 0.8, c); }},
    // Two people, one behind the other: a group.
    {"people",
     [](cairo_t* cr, const Box& b, Rgb c) {
       // The rear person comes first, smaller and moved up and to the right. Both have the same
       // colour, so only the size and the offset tell them apart.
       person(cr, b.cx + b.s * 0.14, b.cy - b.s * 0.04, b.s * 0.7, c);
       person(cr, b.cx - b.s * 0.12, b.cy + b.s * 0.04, b.s * 0.8, c);
     }},
    {"document",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       rounded(cr, cx - s * 0.26, cy - s * 0.34, s * 0.52, s * 0.68, s * 0.06);
       stroke(cr, c, b.lw);
       // The rows lie at -0.14 s, 0 and 0.14 s about the centre. They are stroked apart from the
       // sheet because their line is thinner.
       for (int i = 0; i < 3; ++i)
         line(cr, cx - s * 0.14, cy - s * 0.14 + i * s * 0.14, cx + s * 0.14, cy - s * 0.14 + i * s * 0.14);
       stroke(cr, c, b.lw * 0.8);
     }},
    {"gift",
     [](cairo_t* cr, const Box& b, Rgb c) {
       // This figure is measured from the square's top left corner, not from its centre as most
       // are.
       const double x = b.x, y = b.y, s = b.s;
       set(cr, c);
       cairo_rectangle(cr, x + s * 0.12, y + s * 0.35, s * 0.76, s * 0.55);
       cairo_fill(cr);
       // The lid reaches down to 0.39 s and the box starts at 0.35 s, so they overlap and no seam
       // shows between them.
       cairo_rectangle(cr, x + s * 0.06, y + s * 0.25, s * 0.88, s * 0.14);
       cairo_fill(cr);
       set(cr, kGold);
       // The ribbon runs from the lid's top to the foot of the box (0.25 + 0.65 = 0.35 + 0.55 =
       // 0.9), and is painted after both to lie over them.
       cairo_rectangle(cr, x + s * 0.44, y + s * 0.25, s * 0.12, s * 0.65);
       cairo_fill(cr);
       cairo_new_path(cr);
       // The line cairo adds between the two loops runs level through both centres, so it encloses
       // no area and the fill shows just the two circles.
       cairo_arc(cr, x + s * 0.38, y + s * 0.18, s * 0.1, 0, 2 * M_PI);
       cairo_arc(cr, x + s * 0.62, y + s * 0.18, s * 0.1, 0, 2 * M_PI);
       cairo_fill(cr);
     }},
    // Always red petals on a green stem.
    {"flower",
     [](cairo_t* cr, const Box& b, Rgb) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       set(cr, kGreen);
       // The stem starts at the centre and is painted first, so that the petals cover its upper
       // end.
       cairo_rectangle(cr, cx - s * 0.03, cy, s * 0.06, s * 0.45);
       cairo_fill(cr);
       for (int i = 0; i < 5; ++i) {
         // Five petals, 72 degrees apart, on a circle about a point 0.1 s above the centre.
         // Neighbours' centres are about 0.19 s apart and each petal is 0.26 s across, so they
         // overlap into one blossom.
         const double a = i * 2 * M_PI / 5;
         dot(cr, cx + std::cos(a) * s * 0.16, cy - s * 0.1 + std::sin(a) * s * 0.16, s * 0.13, kRed);
       }
       // The petals stop 0.03 s short of the blossom's middle; this disc, painted last, closes
       // that opening.
       dot(cr, cx, cy - s * 0.1, s * 0.09, kGold);
     }},
    {"heart",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       // From the lower tip up the left side to the cleft, then down the right side. The two
       // curves have mirrored control points, so a change to one has to be made to the other.
       cairo_move_to(cr, cx, cy + s * 0.35);
       cairo_curve_to(cr, cx - s * 0.6, cy - s * 0.05, cx - s * 0.3, cy - s * 0.5, cx, cy - s * 0.18);
       cairo_curve_to(cr, cx + s * 0.3, cy - s * 0.5, cx + s * 0.6, cy - s * 0.05, cx, cy + s * 0.35);
       set(cr, c);
       cairo_fill(cr);
     }},
    {"star", [](cairo_t* cr, const Box& b, Rgb c) { star(cr, b.cx, b.cy, b.s * 0.4, c); }},
    // A half score: a faint whole star whose left half is in the colour.
    {"star-half",
     [](cairo_t* cr, const Box& b, Rgb c) {
       star(cr, b.cx, b.cy, b.s * 0.4, kLine);
       // The clip set below would hold for everything drawn later in this context; the restore at
       // the end lifts it.
       cairo_save(cr);
       // The left half of the square, from its edge to the centre. Both stars have the same centre
       // and size, so the coloured half lies exactly on the faint one.
       cairo_rectangle(cr, b.cx - b.s / 2, b.cy - b.s / 2, b.s / 2, b.s);
       cairo_clip(cr);
       star(cr, b.cx, b.cy, b.s * 0.4, c);
       cairo_restore(cr);
     }},
    // A ready answer: a speech bubble holding lines of text.
    {"reply",
     [](cairo_t* cr, const Box& b, Rgb c) {
       speechOutline(cr, b, c);
       // The bubble reaches from -0.28 s to 0.18 s, so its middle is at -0.05 s, and the two lines
       // lie evenly about that and not about the square's centre.
       for (const double row : {-0.12, 0.02})
         line(cr, b.cx - b.s * 0.2, b.cy + b.s * row, b.cx + b.s * 0.2, b.cy + b.s * row);
       stroke(cr, c, b.lw * 0.8);
     }},
    {"speech", speechOutline},
    {"reload",
     [](cairo_t* cr, const Box& b, Rgb c) {
       // The start is 0.2 radians, about 11 degrees, and the end 324 degrees, which leaves a gap
       // of some 47 degrees at the right. The arrowhead sits there and points down, the way the
       // arc turns.
       cairo_arc(cr, b.cx, b.cy, b.s * 0.3, 0.2, 1.8 * M_PI);
       stroke(cr, c, b.lw);
       chevron(cr, b.cx + b.s * 0.3, b.cy - b.s * 0.04, b.s * 0.22, 0, 1, c, b.lw);
     }},
    {"flash",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       // The lower three points are the upper three turned half round the centre, such as (0.06,
       // -0.36) and (-0.06, 0.36), so a point should be changed together with its opposite.
       cairo_move_to(cr, cx + s * 0.06, cy - s * 0.36);
       cairo_line_to(cr, cx - s * 0.18, cy + s * 0.04);
       cairo_line_to(cr, cx, cy + s * 0.04);
       cairo_line_to(cr, cx - s * 0.06, cy + s * 0.36);
       cairo_line_to(cr, cx + s * 0.18, cy - s * 0.04);
       cairo_line_to(cr, cx, cy - s * 0.04);
       cairo_close_path(cr);
       set(cr, c);
       cairo_fill(cr);
     }},
    // A flame: heat, as a hot post's score is read.
    {"flame",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       // The outline goes clockwise: from the main tip down the right side, round the foot and up
       // the left side to a second, lower tip at (-0.10, -0.20), then into the notch between the
       // two and back up to the main tip. The inner flame is filled afterwards in a colour of its
       // own, whatever the caller's colour is.
       cairo_move_to(cr, cx, cy - s * 0.38);
       cairo_curve_to(cr, cx + s * 0.06, cy - s * 0.18, cx + s * 0.30, cy - s * 0.06, cx + s * 0.26, cy + s * 0.14);
       cairo_curve_to(cr, cx + s * 0.24, cy + s * 0.30, cx + s * 0.12, cy + s * 0.38, cx, cy + s * 0.38);
       cairo_curve_to(cr, cx - s * 0.12, cy + s * 0.38, cx - s * 0.26, cy + s * 0.30, cx - s * 0.26, cy + s * 0.12);
       cairo_curve_to(cr, cx - s * 0.26, cy - s * 0.02, cx - s * 0.16, cy - s * 0.10, cx - s * 0.10, cy - s * 0.20);
       cairo_curve_to(cr, cx - s * 0.06, cy - s * 0.08, cx - s * 0.02, cy - s * 0.04, cx + s * 0.02, cy - s * 0.02);
       cairo_curve_to(cr, cx + s * 0.04, cy - s * 0.14, cx + s * 0.02, cy - s * 0.28, cx, cy - s * 0.38);
       cairo_close_path(cr);
       set(cr, c);
       cairo_fill(cr);
       // The flame's bright heart.
       cairo_move_to(cr, cx, cy + s * 0.06);
       cairo_curve_to(cr, cx + s * 0.10, cy + s * 0.14, cx + s * 0.10, cy + s * 0.30, cx, cy + s * 0.30);
       cairo_curve_to(cr, cx - s * 0.10, cy + s * 0.30, cx - s * 0.10, cy + s * 0.14, cx, cy + s * 0.06);
       cairo_close_path(cr);
       set(cr, hex(0xFFD54F));
       cairo_fill(cr);
     }},
    // A speech bubble asking.
    {"question",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       // A bubble of its own, not speechOutline: it is a little narrower and taller, with its
       // lower edge at cy + 0.2 s, where the tail is attached.
       rounded(cr, cx - s * 0.34, cy - s * 0.3, s * 0.68, s * 0.5, s * 0.12);
       cairo_move_to(cr, cx - s * 0.12, cy + s * 0.2);
       cairo_line_to(cr, cx - s * 0.2, cy + s * 0.34);
       cairo_line_to(cr, cx + s * 0.02, cy + s * 0.2);
       stroke(cr, c, b.lw);
       // The hook goes from the left over the top to 36 degrees below the right end (2.2 pi), and
       // the next line leads from there back to the middle as the mark's short stem.
       cairo_arc(cr, cx, cy - s * 0.1, s * 0.08, M_PI, 2.2 * M_PI);
       cairo_line_to(cr, cx, cy + s * 0.02);
       stroke(cr, c, b.lw);
       dot(cr, cx, cy + s * 0.1, b.lw * 0.6, c);
     }},
    // A pencil across the square.
    {"pencil",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       // The path starts at the point, lower left. The other corners mirror each other across the
       // pencil's slanting axis, such as (-0.2, 0.08) and (-0.08, 0.2), which keeps the two long
       // sides parallel.
       cairo_move_to(cr, cx - s * 0.26, cy + s * 0.26);
       cairo_line_to(cr, cx - s * 0.2, cy + s * 0.08);
       cairo_line_to(cr, cx + s * 0.14, cy - s * 0.26);
       cairo_line_to(cr, cx + s * 0.26, cy - s * 0.14);
       cairo_line_to(cr, cx - s * 0.08, cy + s * 0.2);
       cairo_close_path(cr);
       stroke(cr, c, b.lw);
     }},
    {"cloud",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       cairo_arc(cr, cx - s * 0.14, cy + s * 0.04, s * 0.14, 0, 2 * M_PI);
       // Each circle starts a sub-path of its own; otherwise the lines joining their right ends
       // would add slivers to the filled shape.
       cairo_new_sub_path(cr);
       cairo_arc(cr, cx + s * 0.06, cy - s * 0.04, s * 0.2, 0, 2 * M_PI);
       cairo_new_sub_path(cr);
       cairo_arc(cr, cx + s * 0.2, cy + s * 0.08, s * 0.12, 0, 2 * M_PI);
       set(cr, c);
       cairo_fill(cr);
     }},
    {"phone",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       rounded(cr, cx - s * 0.17, cy - s * 0.32, s * 0.34, s * 0.64, s * 0.06);
       stroke(cr, c, b.lw);
       dot(cr, cx, cy + s * 0.22, b.lw * 0.7, c);
     }},
    // Two arrows chasing each other round.
    {"sync",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       // Each arc covers 0.8 pi, which leaves gaps of 36 degrees at the right and the left. Both
       // run clockwise, so the lower one ends at the left, where its arrowhead points up, and the
       // upper one ends at the right, where its arrowhead points down.
       cairo_arc(cr, cx, cy, s * 0.26, M_PI * 0.15, M_PI * 0.95);
       stroke(cr, c, b.lw);
       cairo_arc(cr, cx, cy, s * 0.26, M_PI * 1.15, M_PI * 1.95);
       stroke(cr, c, b.lw);
       chevron(cr, cx + s * 0.26, cy - s * 0.04, s * 0.14, 0, 1, c, b.lw);
       chevron(cr, cx - s * 0.26, cy + s * 0.04, s * 0.14, 0, -1, c, b.lw);
     }},
    {"bell", bell},
    // The bell struck through from its top right to its bottom left: notifications kept quiet.
    {"bell-off",
     [](cairo_t* cr, const Box& b, Rgb c) {
       bell(cr, b, c);
       line(cr, b.cx + b.s * 0.34, b.cy - b.s * 0.36, b.cx - b.s * 0.34, b.cy + b.s * 0.36);
       stroke(cr, c, b.lw);
     }},
    // An open book.
    {"book",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       // The pages' outer corners lie 0.06 s higher than the spine's ends, at the top and at the
       // foot, which gives the open book its dip in the middle.
       cairo_move_to(cr, cx, cy - s * 0.2);
       cairo_line_to(cr, cx - s * 0.32, cy - s * 0.26);
       cairo_line_to(cr, cx - s * 0.32, cy + s * 0.2);
       cairo_line_to(cr, cx, cy + s * 0.26);
       cairo_line_to(cr, cx + s * 0.32, cy + s * 0.2);
       cairo_line_to(cr, cx + s * 0.32, cy - s * 0.26);
       cairo_close_path(cr);
       line(cr, cx, cy - s * 0.2, cx, cy + s * 0.26);
       stroke(cr, c, b.lw);
     }},
    // The at sign: a name called in a post.
    {"at",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       cairo_arc(cr, cx, cy, s * 0.12, 0, 2 * M_PI);
       stroke(cr, c, b.lw);
       // The outer ring stays open at the right for an eighth of a turn, from 1.85 pi to 2.1 pi;
       // the letter's tail rises into that opening.
       cairo_arc(cr, cx, cy, s * 0.32, 0.1 * M_PI, 1.85 * M_PI);
       cairo_move_to(cr, cx + s * 0.12, cy - s * 0.12);
       cairo_line_to(cr, cx + s * 0.12, cy + s * 0.06);
       cairo_curve_to(cr, cx + s * 0.12, cy + s * 0.18, cx + s * 0.3, cy + s * 0.18, cx + s * 0.32, cy + s * 0.02);
       stroke(cr, c, b.lw);
     }},
    // Three bars of a poll's results.
    {"vote",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       set(cr, c);
       // Each bar's top and height add up to the same foot, 0.28 s: -0.02 + 0.3, -0.3 + 0.58 and
       // -0.14 + 0.42. To change a bar, move its top and its height by the same amount.
       cairo_rectangle(cr, cx - s * 0.3, cy - s * 0.02, s * 0.14, s * 0.3);
       cairo_rectangle(cr, cx - s * 0.07, cy - s * 0.3, s * 0.14, s * 0.58);
       cairo_rectangle(cr, cx + s * 0.16, cy - s * 0.14, s * 0.14, s * 0.42);
       cairo_fill(cr);
     }},
    // Four tiles: a screen of apps.
    {"apps",
     [](cairo_t* cr, const Box& b, Rgb c) {
       // Each tile's centre is 0.17 s from the middle and half its side is 0.13 s, so the tiles
       // reach out to 0.30 s and leave a gap of 0.08 s between them.
       for (const double dx : {-1.0, 1.0})
         for (const double dy : {-1.0, 1.0})
           rounded(cr, b.cx + dx * b.s * 0.17 - b.s * 0.13, b.cy + dy * b.s * 0.17 - b.s * 0.13, b.s * 0.26,
                   b.s * 0.26, b.s * 0.06);
       stroke(cr, c, b.lw);
     }},
    // A compass rose: the square, where one goes out to see.
    {"compass",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       cairo_arc(cr, cx, cy, s * 0.36, 0, 2 * M_PI);
       stroke(cr, c, b.lw);
       // The needle is a slim diamond from the upper right to the lower left, its waist only 0.06
       // s from the centre each way.
       cairo_move_to(cr, cx + s * 0.18, cy - s * 0.18);
       cairo_line_to(cr, cx + s * 0.06, cy + s * 0.06);
       cairo_line_to(cr, cx - s * 0.18, cy + s * 0.18);
       cairo_line_to(cr, cx - s * 0.06, cy - s * 0.06);
       cairo_close_path(cr);
       set(cr, c);
       cairo_fill(cr);
     }},
    // A notice board on its post: a forum's section.
    {"board",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       rounded(cr, cx - s * 0.36, cy - s * 0.3, s * 0.72, s * 0.46, s * 0.06);
       stroke(cr, c, b.lw);
       // The post starts at the board's lower edge, cy + 0.16 s (-0.3 + 0.46). The second line of
       // writing is shorter than the first, as the end of a text is.
       line(cr, cx, cy + s * 0.16, cx, cy + s * 0.36);
       line(cr, cx - s * 0.2, cy - s * 0.14, cx + s * 0.2, cy - s * 0.14);
       line(cr, cx - s * 0.2, cy, cx + s * 0.08, cy);
       stroke(cr, c, b.lw);
     }},
    {"cup",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       cairo_move_to(cr, cx - s * 0.22, cy - s * 0.32);
       cairo_line_to(cr, cx + s * 0.22, cy - s * 0.32);
       cairo_curve_to(cr, cx + s * 0.22, cy + s * 0.02, cx + s * 0.1, cy + s * 0.08, cx, cy + s * 0.08);
       cairo_curve_to(cr, cx - s * 0.1, cy + s * 0.08, cx - s * 0.22, cy + s * 0.02, cx - s * 0.22, cy - s * 0.32);
       cairo_close_path(cr);
       // The stem starts 0.02 s above the bowl's lowest point and ends where the foot begins, so
       // the three parts fill as one shape.
       cairo_rectangle(cr, cx - s * 0.04, cy + s * 0.06, s * 0.08, s * 0.16);
       cairo_rectangle(cr, cx - s * 0.16, cy + s * 0.22, s * 0.32, s * 0.08);
       set(cr, c);
       cairo_fill(cr);
       cairo_arc(cr, cx - s * 0.22, cy - s * 0.18, s * 0.1, 0.5 * M_PI, 1.5 * M_PI);
       // Without this a line would run across the cup from the end of the left handle to the start
       // of the right one.
       cairo_new_sub_path(cr);
       cairo_arc(cr, cx + s * 0.22, cy - s * 0.18, s * 0.1, -0.5 * M_PI, 0.5 * M_PI);
       stroke(cr, c, b.lw);
     }},
    // A round medal on its ribbon.
    {"medal",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       // The ribbon's two bands are stroked first: they end inside the medal's disc, which is then
       // painted over their ends, and the white star comes last.
       cairo_move_to(cr, cx - s * 0.2, cy - s * 0.38);
       cairo_line_to(cr, cx - s * 0.06, cy - s * 0.04);
       cairo_move_to(cr, cx + s * 0.2, cy - s * 0.38);
       cairo_line_to(cr, cx + s * 0.06, cy - s * 0.04);
       stroke(cr, c, b.lw * 1.4);
       dot(cr, cx, cy + s * 0.12, s * 0.22, c);
       star(cr, cx, cy + s * 0.12, s * 0.12, kWhite);
     }},
    {"download",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       line(cr, cx, cy - s * 0.32, cx, cy + s * 0.1);
       stroke(cr, c, b.lw);
       chevron(cr, cx, cy + s * 0.02, s * 0.36, 0, 1, c, b.lw);
       line(cr, cx - s * 0.32, cy + s * 0.32, cx + s * 0.32, cy + s * 0.32);
       stroke(cr, c, b.lw);
     }},
    // A waste bin: its lid with a handle over a body that narrows to its foot, ribbed.
    {"bin",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       // Lid, handle, body and ribs are separate lines in one path, stroked once. The body has no
       // upper edge of its own and starts 0.08 s under the lid; it narrows from 0.48 s to 0.38 s.
       line(cr, cx - s * 0.32, cy - s * 0.24, cx + s * 0.32, cy - s * 0.24);
       cairo_move_to(cr, cx - s * 0.1, cy - s * 0.24);
       cairo_line_to(cr, cx - s * 0.1, cy - s * 0.34);
       cairo_line_to(cr, cx + s * 0.1, cy - s * 0.34);
       cairo_line_to(cr, cx + s * 0.1, cy - s * 0.24);
       cairo_move_to(cr, cx - s * 0.24, cy - s * 0.16);
       cairo_line_to(cr, cx - s * 0.19, cy + s * 0.34);
       cairo_line_to(cr, cx + s * 0.19, cy + s * 0.34);
       cairo_line_to(cr, cx + s * 0.24, cy - s * 0.16);
       line(cr, cx - s * 0.08, cy - s * 0.06, cx - s * 0.07, cy + s * 0.24);
       line(cr, cx + s * 0.08, cy - s * 0.06, cx + s * 0.07, cy + s * 0.24);
       stroke(cr, c, b.lw);
     }},
    {"lock",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       // The shackle is the upper half of a circle, stroked on its own because the body below it
       // is filled.
       cairo_arc(cr, cx, cy - s * 0.08, s * 0.16, M_PI, 2 * M_PI);
       stroke(cr, c, b.lw);
       rounded(cr, cx - s * 0.26, cy - s * 0.06, s * 0.52, s * 0.38, s * 0.06);
       set(cr, c);
       cairo_fill(cr);
     }},
    // The letter A: the size of the text.
    {"letter",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       cairo_move_to(cr, cx - s * 0.26, cy + s * 0.32);
       cairo_line_to(cr, cx, cy - s * 0.32);
       cairo_line_to(cr, cx + s * 0.26, cy + s * 0.32);
       // At this height the legs are 0.1625 s from the middle, and the bar's ends at 0.15 s lie
       // within the thickness of their lines.
       line(cr, cx - s * 0.15, cy + s * 0.08, cx + s * 0.15, cy + s * 0.08);
       stroke(cr, c, b.lw * 1.2);
     }},
    // Two sheets, one over the other.
    {"copy",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       // Neither sheet is filled, so the rear one's edges can be seen through the front one.
       rounded(cr, cx - s * 0.3, cy - s * 0.3, s * 0.4, s * 0.46, s * 0.05);
       rounded(cr, cx - s * 0.1, cy - s * 0.16, s * 0.4, s * 0.46, s * 0.05);
       stroke(cr, c, b.lw);
     }},
    // An envelope with its flap: a mail.
    {"envelope",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       rounded(cr, cx - s * 0.36, cy - s * 0.24, s * 0.72, s * 0.48, s * 0.05);
       cairo_move_to(cr, cx - s * 0.34, cy - s * 0.2);
       cairo_line_to(cr, cx, cy + s * 0.06);
       cairo_line_to(cr, cx + s * 0.34, cy - s * 0.2);
       stroke(cr, c, b.lw);
     }},
    {"globe",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       cairo_arc(cr, cx, cy, s * 0.36, 0, 2 * M_PI);
       line(cr, cx - s * 0.36, cy, cx + s * 0.36, cy);
       stroke(cr, c, b.lw);
       // The meridian is a circle squeezed to 0.45 of its width. As in ellipseArc, the scale is
       // undone before the stroke, so the line is as thick at the sides as at the poles.
       cairo_save(cr);
       cairo_translate(cr, cx, cy);
       cairo_scale(cr, 0.45, 1);
       cairo_arc(cr, 0, 0, s * 0.36, 0, 2 * M_PI);
       cairo_restore(cr);
       stroke(cr, c, b.lw);
     }},
    // A triangle with an exclamation mark: something to warn of or report.
    {"warning",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       cairo_move_to(cr, cx, cy - s * 0.34);
       cairo_line_to(cr, cx + s * 0.36, cy + s * 0.3);
       cairo_line_to(cr, cx - s * 0.36, cy + s * 0.3);
       cairo_close_path(cr);
       stroke(cr, c, b.lw);
       line(cr, cx, cy - s * 0.12, cx, cy + s * 0.08);
       stroke(cr, c, b.lw);
       dot(cr, cx, cy + s * 0.19, b.lw * 0.6, c);
     }},
    // A raised hand: the wish to join.
    {"hand",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       // Four fingers, 0.1 s apart and centred on the palm; the two outer ones reach 0.18 s up and
       // the inner ones 0.28 s.
       for (int i = 0; i < 4; ++i) {
         const double fx = cx - s * 0.15 + i * s * 0.1;
         line(cr, fx, cy - s * (i == 0 || i == 3 ? 0.18 : 0.28), fx, cy);
       }
       stroke(cr, c, b.lw * 1.3);
       // The palm starts 0.04 s above the fingers' lower ends and is filled over them, so hand and
       // fingers join.
       rounded(cr, cx - s * 0.2, cy - s * 0.04, s * 0.4, s * 0.34, s * 0.12);
       set(cr, c);
       cairo_fill(cr);
     }},
    // A bookmark's ribbon: a post kept.
    {"bookmark",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       cairo_move_to(cr, cx - s * 0.2, cy - s * 0.34);
       cairo_line_to(cr, cx + s * 0.2, cy - s * 0.34);
       cairo_line_to(cr, cx + s * 0.2, cy + s * 0.34);
       // The middle of the lower edge is drawn up to 0.16 s, which cuts the ribbon's notch.
       cairo_line_to(cr, cx, cy + s * 0.16);
       cairo_line_to(cr, cx - s * 0.2, cy + s * 0.34);
       cairo_close_path(cr);
       stroke(cr, c, b.lw);
     }},
    // A card of numbered boxes: the answer card of a test.
    {"grid",
     [](cairo_t* cr, const Box& b, Rgb c) {
       // Boxes of 0.18 s at steps of 0.23 s: two steps and a box make 0.64 s, so starting at -0.32
       // s centres the card.
       for (int r = 0; r < 3; ++r)
         for (int k = 0; k < 3; ++k)
           cairo_rectangle(cr, b.cx - b.s * 0.32 + k * b.s * 0.23, b.cy - b.s * 0.32 + r * b.s * 0.23, b.s * 0.18,
                           b.s * 0.18);
       set(cr, c);
       cairo_fill(cr);
     }},
    // An organisation chart: the school on top, its departments below.
    {"tree",
     [](cairo_t* cr, const Box& b, Rgb c) {
       // The connecting lines are stroked first and the boxes filled after them, as one path
       // cannot be both in a single call. The offsets -0.3, 0 and 0.3 appear in both loops and
       // have to stay alike, so that each line meets the middle of its box.
       const double s = b.s, cx = b.cx, cy = b.cy, w = s * 0.22, h = s * 0.18;
       line(cr, cx, cy - s * 0.14, cx, cy);
       line(cr, cx - s * 0.3, cy, cx + s * 0.3, cy);
       for (const double dx : {-0.3, 0.0, 0.3})
         line(cr, cx + dx * s, cy, cx + dx * s, cy + s * 0.12);
       stroke(cr, c, b.lw);
       cairo_rectangle(cr, cx - w / 2, cy - s * 0.34, w, h);
       for (const double dx : {-0.3, 0.0, 0.3})
         cairo_rectangle(cr, cx + dx * s - w / 2, cy + s * 0.12, w, h);
       set(cr, c);
       cairo_fill(cr);
     }},
    // A flag on its pole: a goal, a train's target.
    {"flag",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       line(cr, cx - s * 0.24, cy - s * 0.34, cx - s * 0.24, cy + s * 0.36);
       stroke(cr, c, b.lw);
       cairo_move_to(cr, cx - s * 0.24, cy - s * 0.32);
       cairo_line_to(cr, cx + s * 0.3, cy - s * 0.18);
       cairo_line_to(cr, cx - s * 0.24, cy - s * 0.02);
       cairo_close_path(cr);
       set(cr, c);
       cairo_fill(cr);
     }},
    // A ring with an exclamation mark: something failed.
    {"alert",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       cairo_arc(cr, cx, cy, s * 0.36, 0, 2 * M_PI);
       stroke(cr, c, b.lw);
       line(cr, cx, cy - s * 0.2, cx, cy + s * 0.06);
       stroke(cr, c, b.lw * 1.2);
       dot(cr, cx, cy + s * 0.18, b.lw * 0.7, c);
     }},
    // A filled circle with a tick: a thing passed, done, qualified.
    {"passed",
     [](cairo_t* cr, const Box& b, Rgb c) {
       // In this and the two figures that follow, the caller's colour goes to the disc and the
       // sign on it is white, so the disc has to be painted first.
       dot(cr, b.cx, b.cy, b.s * 0.4, c);
       cairo_move_to(cr, b.cx - b.s * 0.2, b.cy);
       cairo_line_to(cr, b.cx - b.s * 0.05, b.cy + b.s * 0.15);
       cairo_line_to(cr, b.cx + b.s * 0.21, b.cy - b.s * 0.15);
       stroke(cr, kWhite, b.lw * 1.2);
     }},
    // A filled circle with a cross: a thing failed, wrong, not qualified.
    {"failed",
     [](cairo_t* cr, const Box& b, Rgb c) {
       dot(cr, b.cx, b.cy, b.s * 0.4, c);
       const double d = b.s * 0.15;
       line(cr, b.cx - d, b.cy - d, b.cx + d, b.cy + d);
       line(cr, b.cx + d, b.cy - d, b.cx - d, b.cy + d);
       stroke(cr, kWhite, b.lw * 1.2);
     }},
    // A filled circle with an exclamation mark: a line that could not be sent, to be tried again.
    {"send-failed",
     [](cairo_t* cr, const Box& b, Rgb c) {
       dot(cr, b.cx, b.cy, b.s * 0.4, c);
       line(cr, b.cx, b.cy - b.s * 0.22, b.cx, b.cy + b.s * 0.06);
       stroke(cr, kWhite, b.lw * 1.3);
       dot(cr, b.cx, b.cy + b.s * 0.19, b.lw * 0.8, kWhite);
     }},
    // The letters GIF: a moving picture's mark on its tile.
    {"gif",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, top = b.cy - s * 0.18, bottom = b.cy + s * 0.18, h = bottom - top;
       const double g = b.cx - s * 0.3, i = b.cx + s * 0.02, f = b.cx + s * 0.14;
       // The G's bowl is a circle as high as the letters, open for a quarter turn at the right. It
       // is stroked before the straight lines are added.
       cairo_arc(cr, g + h / 2, b.cy, h / 2, M_PI * 0.25, M_PI * 1.75);
       stroke(cr, c, b.lw);
       line(cr, g + h / 2, b.cy, g + h, b.cy);
       line(cr, g + h, b.cy, g + h, bottom - h * 0.15);
       line(cr, i, top, i, bottom);
       line(cr, f, top, f, bottom);
       line(cr, f, top, f + s * 0.16, top);
       line(cr, f, b.cy, f + s * 0.12, b.cy);
       stroke(cr, c, b.lw);
     }},
    // A ring: a place, a page or a step that is not the current one.
    {"ring",
     [](cairo_t* cr, const Box& b, Rgb c) {
       cairo_arc(cr, b.cx, b.cy, b.s * 0.3, 0, 2 * M_PI);
       stroke(cr, c, b.lw);
     }},
    // A filled circle: the current page, step or place.
    {"disc", [](cairo_t* cr, const Box& b, Rgb c) { dot(cr, b.cx, b.cy, b.s * 0.3, c); }},
    // A down arrow in a ring: something more below.
    {"more-below",
     [](cairo_t* cr, const Box& b, Rgb c) {
       cairo_arc(cr, b.cx, b.cy, b.s * 0.36, 0, 2 * M_PI);
       stroke(cr, c, b.lw);
       chevron(cr, b.cx, b.cy, b.s * 0.36, 0, 1, c, b.lw);
     }},
    // A hand dragging: four arrows out from the middle.
    {"move",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       // The two shafts cross in the middle, and each end gets an arrowhead whose direction is the
       // sign of its own offset.
       line(cr, cx - s * 0.34, cy, cx + s * 0.34, cy);
       line(cr, cx, cy - s * 0.34, cx, cy + s * 0.34);
       stroke(cr, c, b.lw);
       chevron(cr, cx - s * 0.28, cy, s * 0.2, -1, 0, c, b.lw);
       chevron(cr, cx + s * 0.28, cy, s * 0.2, 1, 0, c, b.lw);
       chevron(cr, cx, cy - s * 0.28, s * 0.2, 0, -1, c, b.lw);
       chevron(cr, cx, cy + s * 0.28, s * 0.2, 0, 1, c, b.lw);
     }},
    // A circle half filled: a brush's size or a share done in part.
    {"half",
     [](cairo_t* cr, const Box& b, Rgb c) {
       cairo_arc(cr, b.cx, b.cy, b.s * 0.34, 0, 2 * M_PI);
       stroke(cr, c, b.lw);
       // From a quarter to three quarters of a turn is the left half; closing the path draws the
       // upright diameter that bounds the filled part. The full ring was stroked before, so the
       // right half keeps its outline.
       cairo_arc(cr, b.cx, b.cy, b.s * 0.34, 0.5 * M_PI, 1.5 * M_PI);
       cairo_close_path(cr);
       set(cr, c);
       cairo_fill(cr);
     }},
    // A thumb up: a recommendation.
    {"thumb",
     [](cairo_t* cr, const Box& b, Rgb c) {
       const double s = b.s, cx = b.cx, cy = b.cy;
       // The cuff is a separate rectangle ending at -0.2 s; the hand starts at -0.14 s, and the
       // gap tells them apart.
       cairo_rectangle(cr, cx - s * 0.34, cy - s * 0.04, s * 0.14, s * 0.34);
       cairo_move_to(cr, cx - s * 0.14, cy - s * 0.04);
       cairo_line_to(cr, cx - s * 0.02, cy - s * 0.34);
       cairo_line_to(cr, cx + s * 0.08, cy - s * 0.3);
       cairo_line_to(cr, cx + s * 0.04, cy - s * 0.08);
       cairo_line_to(cr, cx + s * 0.3, cy - s * 0.08);
       cairo_line_to(cr, cx + s * 0.24, cy + s * 0.3);
       cairo_line_to(cr, cx - s * 0.14, cy + s * 0.3);
       cairo_close_path(cr);
       set(cr, c);
       cairo_fill(cr);
     }},
    // Three quarters of a ring, turned round by the view that shows it: something loading.
    {"spinner",
     [](cairo_t* cr, const Box& b, Rgb c) {
       // With y pointing down, 1.5 pi is the top, so the open quarter is the upper right one.
       // Nothing here depends on time: each call draws the same position.
       cairo_arc(cr, b.cx, b.cy, b.s * 0.34, 0, 1.5 * M_PI);
       stroke(cr, c, b.lw * 1.3);
     }},
    // A thick grey ring: the track a progress ring fills.
    {"hoop",
     [](cairo_t* cr, const Box& b, Rgb c) {
       // The line's middle runs half a band inside the square, so its outer edge just touches the
       // square's sides: for a side of 100 the band is 11.35, the radius 44.325 and the outer edge
       // 50. The width comes from the side alone, not from Box::lw, and the colour is the one
       // passed in.
       const double band = b.s * 0.5 * 0.227;
       cairo_arc(cr, b.cx, b.cy, b.s / 2 - band / 2, 0, 2 * M_PI);
       set(cr, c);
       cairo_set_line_width(cr, band);
       cairo_stroke(cr);
     }},
    {"0", digit<0>}, {"1", digit<1>}, {"2", digit<2>}, {"3", digit<3>}, {"4", digit<4>},
    {"5", digit<5>}, {"6", digit<6>}, {"7", digit<7>}, {"8", digit<8>}, {"9", digit<9>},
};

}  // namespace

// Compares the whole name, with upper and lower case distinct, just as drawGlyph does, so it is
// true exactly for the names drawGlyph has a figure for.
bool knownGlyph(const std::string& subject) {
  return std::any_of(std::begin(kFigures), std::end(kFigures),
                     [&](const auto& figure) { return subject == figure.first; });
}

// Returns a new list in the table's order, digits last; the strings are copies, which the caller
// may change freely.
std::vector<std::string> glyphNames() {
  std::vector<std::string> names;
  for (const auto& figure : kFigures)
    names.emplace_back(figure.first);
  return names;
}

// Goes through the table from the top and draws the first row whose name matches, so a second row
// of the same name would never be reached. A name not in the table draws nothing and leaves the
// context's path as it was.
void drawGlyph(cairo_t* cr, const std::string& subject, double x, double y, double s, Rgb c) {
  for (const auto& [name, figure] : kFigures) {
    if (subject != name) continue;
    // Whatever path the caller had begun is dropped here; many figures start with an arc or a
    // rectangle and would otherwise be joined to it or painted along with it.
    cairo_new_path(cr);
    // The line is a twelfth of the side but never under 1.2, so small figures stay visible: a side
    // of 24 gives 2, while a side of 12 would give 1 and gets 1.2. The lower limit takes over
    // below 14.4, and lines are then thicker in proportion to the figure.
    figure(cr, {x, y, s, x + s / 2, y + s / 2, std::max(1.2, s / 12)}, c);
    return;
  }
}

}  // namespace pictures
