#pragma once
// The few strokes every picture is made of, in the app's colours, on a cairo context scaled to
// points.

#include <cairo.h>

#include <optional>
#include <string>

namespace pictures {

struct Rgb {
  double r, g, b;
};

constexpr Rgb hex(unsigned v) {
  return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

// The app's colours: the skins' blue, red, green, orange and greys.
inline constexpr Rgb kBlue = hex(0x1E8CF0);
inline constexpr Rgb kBlueDark = hex(0x1670C4);
// One's own chat bubble: the skins' blue made deeper in the same hue, so the white text and
// marks on it read at 4.5:1 (4.9:1; the skins' blue allows 3.5:1); pressed, deeper still.
inline constexpr Rgb kOwnBubble = hex(0x1973C5);
inline constexpr Rgb kOwnBubblePressed = hex(0x1562A8);
inline constexpr Rgb kRed = hex(0xFF3B30);
inline constexpr Rgb kGreen = hex(0x4CD964);
// A green deep enough to carry white text.
inline constexpr Rgb kDeepGreen = hex(0x2E9E4F);
// A red that carries white words at 4.5:1, for the buttons that end something (删除好友, 解散群).
inline constexpr Rgb kDeepRed = hex(0xD70015);
inline constexpr Rgb kOrange = hex(0xFF9500);
inline constexpr Rgb kGold = hex(0xF5B82E);
inline constexpr Rgb kInk = hex(0x666666);
inline constexpr Rgb kGrey = hex(0x999999);
inline constexpr Rgb kLine = hex(0xDDDDDD);
inline constexpr Rgb kPale = hex(0xF2F2F2);
inline constexpr Rgb kWhite = hex(0xFFFFFF);

// A colour the list may name for a figure ("blue", "faint", ...); none for another word.
std::optional<Rgb> namedColour(const std::string& name);

void set(cairo_t* cr, Rgb c, double alpha = 1);
void rounded(cairo_t* cr, double x, double y, double w, double h, double r);
// Strokes the current path with round caps and joins.
void stroke(cairo_t* cr, Rgb c, double width);
// A chevron pointing left (-1,0), right (1,0), up (0,-1) or down (0,1) around the centre.
void chevron(cairo_t* cr, double cx, double cy, double size, int dx, int dy, Rgb c, double width);
// A person's head and shoulders, centred, s high.
void person(cairo_t* cr, double cx, double cy, double s, Rgb c);

// A filled disc of radius r, a path of one straight line (to stroke), and a filled five-pointed
// star of outer radius r, each around or from the given points.
void dot(cairo_t* cr, double cx, double cy, double r, Rgb c);
void line(cairo_t* cr, double x0, double y0, double x1, double y1);
void star(cairo_t* cr, double cx, double cy, double r, Rgb c);

}  // namespace pictures
