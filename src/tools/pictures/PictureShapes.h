#pragma once
// The app's own pictures, drawn with cairo. A picture is what its list line says it is: a role
// (what it is on its screen: a bar, a button's face, a chat bubble, a mark in a bar, an app's
// tile, ...) and a subject (which figure, side or colour of that role it shows: a heart, the
// own side, red). Nothing is guessed from a picture's file name: a role or a subject that has
// no drawing is refused before anything is drawn.

#include <cairo.h>

#include <optional>
#include <string>
#include <vector>

namespace pictures {

struct Picture {
  double width = 24;
  double height = 24;
};

// What to draw. The roles and their subjects:
//   "mark"       the subject's figure (Glyphs.h) on a clear ground, in `colour` (ink by default);
//   "icon"       the subject's figure in white on an app's coloured tile;
//   "disc"       the subject's figure in white on a dark, half-clear disc (a control laid over a
//                picture of any colour);
//   "art"        an item's own picture: its subject on a band of colour (the development
//                backend's seeded covers);
//   "avatar", "cover"  a stand-in for a person's or a picture's own one: the subject's figure in
//                white on grey;
//   "bar" (a coloured bar), "lightbar" (a light bar with a hairline at its foot), "header" (a
//   screen's light header, 64 high and plain), "line" (a hairline), "card" (a white card with a
//   fine edge), "page" (the pale ground behind a screen), "shade" (a dark gradient over a
//   picture's foot), "popover" (a white pop-up pointing down at its button): subject "plain";
//   "paint"      one colour over the whole picture, its subject "rrggbb" or "rrggbbaa";
//   "panel"      a light panel with a fine edge: "pale", "peach", "lottery" (red with a gold
//                edge), "grass", "blue";
//   "button"     a button's rounded face: "blue", "red", "deepred" (white words at 4.5:1), "white", "orange";
//   "fill"       a bar's or a label's rounded fill: "blue", "red", "green", "deepgreen" (under
//                white text), "orange", "deeporange" (under white text), "gold",
//                "tag" (a pale chip), "track" (the grey track under a progress fill);
//   "knob"       a slider's round knob, its edge "blue", "grey" or "gold";
//   "dot"        a badge's red dot: "red";
//   "radio"      a choice's round mark: "on" (chosen: a tick on blue) or "off" (an empty ring);
//   "switch"     a two-way switch: "on" or "off";
//   "segment"    a half of a two-way bar switch: "left", "right" or "frame" (both);
//   "timeline"   a catalogue row's study state: "done", "begun" or "todo";
//   "bubble"     a chat bubble, stretched between caps: "own", "other", "own-photo",
//                "other-photo" (a photo's: edge and tail only);
//   "box"        an answer card's numbered box: "blank", "answered", "right", "wrong", each also
//                "...-current" (the question on show), and "current";
//   "burst"      a frame of the lucky draw's burst animation: "1" to "16".
//   "face"       a chat smiley, by its English name: "smile", "sob", "rose" (Faces.h).
// `pressed` and `disabled` are the state a bar, card, button, bubble, segment, panel, switch or
// radio is drawn in.
struct Drawing {
  std::string role;
  std::string subject;
  std::string colour;  // a mark's; empty: ink
  bool pressed = false;
  bool disabled = false;
  std::optional<Picture> size;  // empty: the role's own size
  std::string tile;             // what an icon's or art's colour is chosen by (its name)
};

// Why the drawing cannot be drawn (an unknown role, a subject its role has no drawing for, an
// unknown colour); empty when it can.
std::string problemWith(const Drawing& drawing);

// The size in points the drawing is drawn at.
Picture sizeOf(const Drawing& drawing);

// The borders, in points, that a picture with rounded ends keeps whole wherever it is stretched
// (a button's face, a panel, a card, an outline, a rounded fill, a segment, an answer box): its
// corners lie in them, and at least a point of plain middle is left between them. None for the
// other roles: a figure would be torn by a stretched middle, a plain colour stretches as it is,
// and a bubble's or a pop-up's screen sets the caps its tail needs.
struct Caps {
  double top = 0, left = 0, bottom = 0, right = 0;
};
std::optional<Caps> capsOf(const Drawing& drawing);

// Draws into a context already scaled to points, over a clear surface of the picture's size.
void draw(cairo_t* cr, const Drawing& drawing, const Picture& picture);

}  // namespace pictures
