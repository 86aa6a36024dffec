#include "tools/pictures/PictureShapes.h"

#include <algorithm>
#include <cmath>
#include <regex>
#include <utility>

#include "tools/pictures/Faces.h"
#include "tools/pictures/Glyphs.h"
#include "tools/pictures/PictureCanvas.h"

namespace pictures {

namespace {

using Routine = void (*)(cairo_t*, const Drawing&, double w, double h);

// A role: its own size, the subjects it draws ("" for any figure of Glyphs.h, "#" for a colour
// in hex) and its drawing routine.
struct Role {
  const char* name;
  Picture size;
  std::vector<std::string> subjects;
  Routine routine;
};

Rgb chosenTile(const std::string& key, std::initializer_list<Rgb> tiles) {
  std::size_t pick = 0;
  for (const char c : key)
    pick = pick * 31 + static_cast<unsigned char>(c);
  return *(tiles.begin() + pick % tiles.size());
}

std::optional<Rgb> fromList(const std::string& subject,
                            std::initializer_list<std::pair<const char*, Rgb>> all) {
  for (const auto& [name, colour] : all)
    if (subject == name) return colour;
  return std::nullopt;
}

// "rrggbb" or "rrggbbaa".
bool isHexColour(const std::string& s) {
  static const std::regex form("[0-9a-f]{6}([0-9a-f]{2})?");
  return std::regex_match(s, form);
}

void paintPlain(cairo_t* cr, Rgb c, double alpha = 1) {
  set(cr, c, alpha);
  cairo_paint(cr);
}

void bubble(cairo_t* cr, const Drawing& d, double w, double h) {
  const bool own = d.subject.rfind("own", 0) == 0;
  const bool photo = d.subject.find("-photo") != std::string::npos;
  const bool press = d.pressed;
  const double tail = 6;
  const double bx = own ? 0 : tail;
  const double bw = w - tail;
  rounded(cr, bx + 0.5, 0.5, bw - 1, h - 1, 8);
  cairo_new_sub_path(cr);
  // The tail lies wholly in the top cap (the chat stretches its bubbles between caps 19 points
  // from the top): lower, its foot would be stretched with the middle row into a long wedge
  // down the bubble's side.
  const double ty = 7;
  // The tail's triangle, its base `inset` inside the body's edge.
  const auto tailPath = [&](double inset) {
    const double base = own ? bw - inset : tail + inset;
    cairo_move_to(cr, base, ty);
    cairo_line_to(cr, own ? w - 0.5 : 0.5, ty + 4);
    cairo_line_to(cr, base, ty + 9);
    cairo_close_path(cr);
  };
  tailPath(1);
  if (photo) {
    // A photo's bubble: the chat draws the photo inside it, so only the edge and the tail are
    // drawn and the middle stays clear (and plain, so the caps still stretch around it).
    const Rgb edge = own ? (press ? kOwnBubblePressed : kOwnBubble) : press ? kGrey : kLine;
    set(cr, edge);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    tailPath(1.5);
    set(cr, edge);
    cairo_fill(cr);
    return;
  }
  if (own) {
    set(cr, press ? kOwnBubblePressed : kOwnBubble);
    cairo_fill(cr);
    return;
  }
  const Rgb face = press ? hex(0xE6E6E6) : kWhite;
  set(cr, face);
  cairo_fill_preserve(cr);
  set(cr, kLine);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // The tail joins the body without the body's edge between them.
  set(cr, face);
  cairo_rectangle(cr, tail, ty + 1, 1.5, 7);
  cairo_fill(cr);
}

// The chat's pop-up over the input bar: a white panel with a grey edge and, at its foot near
// the right, the point towards the button it came from (inside the caps it stretches between,
// so only the plain middle grows).
void popover(cairo_t* cr, const Drawing&, double w, double h) {
  const double foot = 7, tip = w - 14;
  cairo_new_path(cr);
  rounded(cr, 0.5, 0.5, w - 1, h - foot - 1, 4);
  set(cr, kWhite);
  cairo_fill_preserve(cr);
  stroke(cr, kLine, 1);
  cairo_move_to(cr, tip - 6, h - foot - 1.5);
  cairo_line_to(cr, tip, h - 1);
  cairo_line_to(cr, tip + 6, h - foot - 1.5);
  cairo_close_path(cr);
  set(cr, kWhite);
  cairo_fill(cr);
  cairo_move_to(cr, tip - 6, h - foot - 0.5);
  cairo_line_to(cr, tip, h - 1);
  cairo_line_to(cr, tip + 6, h - foot - 0.5);
  stroke(cr, kLine, 1);
}

void timeline(cairo_t* cr, const Drawing& d, double w, double h) {
  const double r = std::min(w, h) / 2 - 1.5;
  cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
  if (d.subject == "todo") {
    set(cr, kWhite);
    cairo_fill_preserve(cr);
    return stroke(cr, kGrey, 1.5);
  }
  if (d.subject == "done") {
    set(cr, kGreen);
    cairo_fill(cr);
    return drawGlyph(cr, "tick", w / 2 - r, h / 2 - r, 2 * r, kWhite);
  }
  set(cr, kWhite);
  cairo_fill_preserve(cr);
  stroke(cr, kBlue, 1.5);
  cairo_move_to(cr, w / 2, h / 2);
  cairo_arc(cr, w / 2, h / 2, r - 2.5, -M_PI / 2, M_PI / 2);
  cairo_close_path(cr);
  set(cr, kBlue);
  cairo_fill(cr);
}

// Rounded on the outer side only, so the two halves meet in a straight seam.
void segment(cairo_t* cr, const Drawing& d, double w, double h) {
  const double r = h / 2;
  const bool left = d.subject == "left", right = d.subject == "right";
  const double x0 = 0.5, y0 = 0.5, x1 = w - 0.5, y1 = h - 0.5;
  cairo_new_path(cr);
  if (!right) {
    cairo_arc(cr, x0 + r, y0 + r - 0.5, r - 0.5, M_PI / 2, 3 * M_PI / 2);
  } else {
    cairo_move_to(cr, x0, y1);
    cairo_line_to(cr, x0, y0);
  }
  if (!left) {
    cairo_arc(cr, x1 - r, y0 + r - 0.5, r - 0.5, -M_PI / 2, M_PI / 2);
  } else {
    cairo_line_to(cr, x1, y0);
    cairo_line_to(cr, x1, y1);
  }
  cairo_close_path(cr);
  if (d.pressed) {
    set(cr, kBlue);
    cairo_fill_preserve(cr);
  } else if (left || right) {
    set(cr, kWhite);
    cairo_fill_preserve(cr);
  }
  stroke(cr, kBlue, 1);
}

void buttonFace(cairo_t* cr, const Drawing& d, double w, double h) {
  // Deep green takes white text at 3:1 where the light green does not.
  Rgb face = *fromList(d.subject, {{"blue", kBlue},
                                   {"red", kRed},
                                   {"deepred", kDeepRed},
                                   {"white", kWhite},
                                   {"orange", kOrange},
                                   {"deepgreen", kDeepGreen}});
  if (d.disabled) face = hex(0xCCCCCC);
  rounded(cr, 0.5, 0.5, w - 1, h - 1, 6);
  set(cr, face);
  cairo_fill_preserve(cr);
  if (d.pressed) {
    set(cr, hex(0x000000), 0.18);
    cairo_fill_preserve(cr);
  }
  stroke(cr, d.subject == "white" && !d.disabled ? kLine : face, 1);
}

std::optional<Rgb> fillColour(const std::string& subject) {
  return fromList(subject, {{"blue", kBlue},
                            {"red", kRed},
                            {"green", kGreen},
                            {"deepgreen", kDeepGreen},
                            {"orange", kOrange},
                            // under white text (a course's "obligatory" tag)
                            {"deeporange", hex(0xC25E00)},
                            {"gold", kGold},
                            {"tag", hex(0xDDE9FA)},
                            {"track", hex(0xE5E5E5)},
                            // the unfilled rest of a share bar, so the filled part reads as a share
                            {"bluetrack", hex(0xDCE7F7)},
                            {"orangetrack", hex(0xFBE6D2)}});
}

std::optional<Rgb> panelColour(const std::string& subject) {
  return fromList(subject, {{"pale", kPale},
                            {"peach", hex(0xFFE7C2)},
                            {"lottery", hex(0xC8372D)},
                            {"grass", hex(0xE8F4E0)},
                            {"blue", kBlue},
                            // under white text (a recording's overlay)
                            {"dark", hex(0x3A3A3A)}});
}

// A stand-in's ground: grey, slightly rounded.
void standIn(cairo_t* cr, double w, double h) {
  rounded(cr, 0, 0, w, h, 4);
  set(cr, hex(0xE5E5E5));
  cairo_fill(cr);
}

// An answer card's numbered box. A question not yet answered is white with a grey edge and its
// number in grey; an answered one is filled in the colour of how it stands (blue answered,
// green right, red wrong), deep enough to carry its number in white. The current question has
// a thick edge: blue on white, a darker shade of its own fill on a filled box.
void answerBox(cairo_t* cr, const Drawing& d, double w, double h) {
  const std::string& s = d.subject;
  const bool current = s.find("current") != std::string::npos;
  const bool answered = s.rfind("answered", 0) == 0, right = s.rfind("right", 0) == 0,
             wrong = s.rfind("wrong", 0) == 0;
  const Rgb face = answered ? kBlue : right ? kDeepGreen : wrong ? kRed : kWhite;
  const Rgb edge = !current   ? (answered || right || wrong ? face : kLine)
                   : answered ? kBlueDark
                   : right    ? hex(0x1F6E36)
                   : wrong    ? hex(0xB3261E)
                              : kBlue;
  const double inset = current ? 1.5 : 0.5;
  rounded(cr, inset, inset, w - 2 * inset, h - 2 * inset, 4);
  set(cr, face);
  cairo_fill_preserve(cr);
  if (d.pressed) {
    set(cr, hex(0x000000), 0.1);
    cairo_fill_preserve(cr);
  }
  stroke(cr, edge, current ? 3 : 1);
}

// One frame of the lucky draw's burst (frames "1" to "16"): gold rays flying out from the
// middle, longer and fainter frame by frame.
void burst(cairo_t* cr, const Drawing& d, double w, double h) {
  const int frame = std::stoi(d.subject);
  const double t = frame / 16.0;
  const double cx = w / 2, cy = h / 2, reach = std::min(w, h) / 2;
  const double inner = reach * (0.1 + 0.6 * t), outer = reach * (0.3 + 0.7 * t);
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6 + (i % 2) * 0.15;
    cairo_move_to(cr, cx + std::cos(a) * inner, cy + std::sin(a) * inner);
    cairo_line_to(cr, cx + std::cos(a) * outer, cy + std::sin(a) * outer);
  }
  set(cr, frame % 2 ? kGold : kOrange, 1 - 0.8 * t);
  cairo_set_line_width(cr, std::max(1.0, reach * 0.08 * (1 - 0.5 * t)));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

const std::vector<Role>& roles() {
  static const std::vector<std::string> plain = {"plain"};
  static const std::vector<Role> table = {
      {"mark",
       {24, 24},
       {},
       [](cairo_t* cr, const Drawing& d, double w, double h) {
         const double s = std::min(w, h);
         drawGlyph(cr, d.subject, (w - s) / 2, (h - s) / 2, s,
                   d.colour.empty() ? kInk : namedColour(d.colour).value_or(kInk));
       }},
      // An app's tile: its subject in white on a colour of its own, chosen by its name.
      {"icon",
       {50, 50},
       {},
       [](cairo_t* cr, const Drawing& d, double w, double h) {
         rounded(cr, 0, 0, w, h, w * 0.22);
         set(cr, chosenTile(d.tile, {kBlue, kGreen, kOrange, kRed, hex(0x8E5CC2), hex(0x2E9E6A)}));
         cairo_fill(cr);
         drawGlyph(cr, d.subject, w * 0.2, h * 0.2, std::min(w, h) * 0.6, kWhite);
       }},
      // A control laid over a picture of any colour (a video's play button over its preview): its
      // subject in white on a dark, half-clear disc, so it reads on light and dark previews alike.
      {"disc",
       {44, 44},
       {},
       [](cairo_t* cr, const Drawing& d, double w, double h) {
         const double s = std::min(w, h);
         cairo_arc(cr, w / 2, h / 2, s / 2 - 1, 0, 2 * M_PI);
         set(cr, hex(0x000000), d.pressed ? 0.65 : 0.45);
         cairo_fill_preserve(cr);
         stroke(cr, kWhite, 1.5);
         drawGlyph(cr, d.subject, (w - s) / 2 + s * 0.04, (h - s) / 2, s, kWhite);
       }},
      // A seeded item's own picture (a course's or a train's cover): a band of its colour, a
      // lighter hill and its subject large in white.
      {"art",
       {160, 100},
       {},
       [](cairo_t* cr, const Drawing& d, double w, double h) {
         paintPlain(
             cr, chosenTile(d.tile, {kBlue, kGreen, kOrange, hex(0x8E5CC2), hex(0x2E9E6A), hex(0xD9534F)}));
         cairo_arc(cr, w * 0.8, h * 1.1, h * 0.7, 0, 2 * M_PI);
         set(cr, kWhite, 0.18);
         cairo_fill(cr);
         const double s = std::min(w, h) * 0.5;
         drawGlyph(cr, d.subject, (w - s) / 2, (h - s) / 2, s, kWhite);
       }},
      // A person's default face: a muted blue-grey ground deep enough that the white figure reads
      // as a face of its own and not as a picture still missing on a light page.
      {"avatar",
       {60, 60},
       {},
       [](cairo_t* cr, const Drawing& d, double w, double h) {
         rounded(cr, 0, 0, w, h, 4);
         set(cr, hex(0xA9B8C7));
         cairo_fill(cr);
         const double s = std::min(w, h);
         drawGlyph(cr, d.subject, (w - s) / 2, (h - s) / 2, s, kWhite);
       }},
      {"cover",
       {120, 90},
       {},
       [](cairo_t* cr, const Drawing& d, double w, double h) {
         standIn(cr, w, h);
         const double s = std::min(w, h);
         drawGlyph(cr, d.subject, w / 2 - s * 0.3, h / 2 - s * 0.3, s * 0.6, kWhite);
       }},
      {"bar",
       {60, 44},
       plain,
       [](cairo_t* cr, const Drawing& d, double, double) { paintPlain(cr, d.pressed ? kBlueDark : kBlue); }},
      {"lightbar",
       {60, 44},
       plain,
       [](cairo_t* cr, const Drawing&, double w, double h) {
         paintPlain(cr, hex(0xF8F8F8));
         cairo_rectangle(cr, 0, h - 0.5, w, 0.5);
         set(cr, kLine);
         cairo_fill(cr);
       }},
      // The header draws its own separator: a hairline here would stretch into a band.
      {"header",
       {60, 64},
       plain,
       [](cairo_t* cr, const Drawing&, double, double) { paintPlain(cr, hex(0xF8F8F8)); }},
      {"line", {4, 1}, plain, [](cairo_t* cr, const Drawing&, double, double) { paintPlain(cr, kLine); }},
      // A square card is a field's frame that a page may lay from one screen edge to the other,
      // where rounded corners would stand off the edges as a box of its own.
      {"card",
       {60, 44},
       {"plain", "square"},
       [](cairo_t* cr, const Drawing& d, double w, double h) {
         if (d.subject == "square")
           cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
         else
           rounded(cr, 0.5, 0.5, w - 1, h - 1, 6);
         set(cr, d.pressed ? hex(0xEDEDED) : kWhite);
         cairo_fill_preserve(cr);
         stroke(cr, kLine, 1);
       }},
      {"page",
       {60, 44},
       plain,
       [](cairo_t* cr, const Drawing&, double, double) { paintPlain(cr, hex(0xEFEFF4)); }},
      // "deep": dark enough from its upper third down that words on it read over any picture.
      {"shade",
       {60, 44},
       {"plain", "deep"},
       [](cairo_t* cr, const Drawing& d, double, double h) {
         const bool deep = d.subject == "deep";
         cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
         cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, deep ? 0.3 : 0);
         if (deep) cairo_pattern_add_color_stop_rgba(g, 0.35, 0, 0, 0, 0.8);
         cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, deep ? 0.8 : 0.45);
         cairo_set_source(cr, g);
         cairo_paint(cr);
         cairo_pattern_destroy(g);
       }},
      {"popover", {44, 30}, plain, popover},
      {"paint",
       {60, 44},
       {"#"},
       [](cairo_t* cr, const Drawing& d, double, double) {
         const unsigned v = static_cast<unsigned>(std::stoul(d.subject.substr(0, 6), nullptr, 16));
         const double alpha =
             d.subject.size() == 8 ? std::stoul(d.subject.substr(6), nullptr, 16) / 255.0 : 1.0;
         paintPlain(cr, hex(v), alpha);
       }},
      {"panel",
       {60, 44},
       {"pale", "peach", "lottery", "grass", "blue", "dark"},
       [](cairo_t* cr, const Drawing& d, double w, double h) {
         const bool lottery = d.subject == "lottery";
         rounded(cr, 0.5, 0.5, w - 1, h - 1, 6);
         set(cr, d.pressed ? (lottery ? hex(0xD96C00) : hex(0xE6E6E6)) : *panelColour(d.subject));
         cairo_fill_preserve(cr);
         stroke(cr, lottery ? hex(0xF5C342) : kLine, 1);
       }},
      {"button", {80, 36}, {"blue", "red", "deepred", "white", "orange", "deepgreen"}, buttonFace},
      // The lucky draw's big button: its face carries a gift over the lower half, where the page
      // writes the number of draws left.
      {"drawbutton",
       {107, 95},
       {"orange"},
       [](cairo_t* cr, const Drawing& d, double w, double h) {
         buttonFace(cr, d, w, h);
         const double side = h * 0.36;
         drawGlyph(cr, "gift", (w - side) / 2, h * 0.09, side, kWhite);
       }},
      // A bordered button drawn on a dark ground: only its rim, so the ground shows through.
      {"outline",
       {80, 36},
       {"orange", "white", "blue"},
       [](cairo_t* cr, const Drawing& d, double w, double h) {
         const Rgb rim = d.subject == "orange" ? kOrange : d.subject == "blue" ? kBlue : kWhite;
         rounded(cr, 1, 1, w - 2, h - 2, 6);
         if (d.pressed) {
           set(cr, rim, 0.2);
           cairo_fill_preserve(cr);
         }
         stroke(cr, rim, 1.5);
       }},
      {"fill",
       {30, 12},
       {"blue", "red", "green", "deepgreen", "orange", "deeporange", "gold", "tag", "track", "bluetrack",
        "orangetrack"},
       [](cairo_t* cr, const Drawing& d, double w, double h) {
         rounded(cr, 0, 0, w, h, h / 2);
         set(cr, *fillColour(d.subject));
         cairo_fill(cr);
       }},
      // A tab's marker under the chosen title: a short bar centred at the foot of a wider strip,
      // so the strip a segmented control lays under a whole segment still marks only its title.
      {"tabmark",
       {100, 5},
       {"orange", "blue"},
       [](cairo_t* cr, const Drawing& d, double w, double h) {
         const double bar = w * 0.3, thick = std::min(3.0, h);
         rounded(cr, (w - bar) / 2, h - thick, bar, thick, thick / 2);
         set(cr, *fillColour(d.subject));
         cairo_fill(cr);
       }},
      {"knob",
       {28, 28},
       {"blue", "grey", "gold"},
       [](cairo_t* cr, const Drawing& d, double w, double h) {
         cairo_arc(cr, w / 2, h / 2, std::min(w, h) / 2 - 1, 0, 2 * M_PI);
         set(cr, kWhite);
         cairo_fill_preserve(cr);
         if (d.subject == "gold") return stroke(cr, kGold, 1.5);
         stroke(cr, d.subject == "blue" ? kBlue : kLine, 1);
       }},
      {"dot",
       {18, 18},
       {"red", "deepgreen"},
       [](cairo_t* cr, const Drawing& d, double w, double h) {
         cairo_arc(cr, w / 2, h / 2, std::min(w, h) / 2 - 0.5, 0, 2 * M_PI);
         set(cr, *fillColour(d.subject));
         cairo_fill(cr);
       }},
      {"radio",
       {22, 22},
       {"on", "off", "chosen"},
       [](cairo_t* cr, const Drawing& d, double w, double h) {
         const double r = std::min(w, h) / 2 - 1;
         cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
         if (d.subject == "on" || d.subject == "chosen") {
           set(cr, d.disabled ? kGrey : kBlue);
           cairo_fill(cr);
           // A chosen choice carries its own letter over the disc: no tick under it.
           if (d.subject == "chosen") return;
           return drawGlyph(cr, "tick", w / 2 - r, h / 2 - r, 2 * r, kWhite);
         }
         set(cr, kWhite);
         cairo_fill_preserve(cr);
         stroke(cr, d.disabled ? kLine : kGrey, 1);
       }},
      {"switch",
       {51, 31},
       {"on", "off"},
       [](cairo_t* cr, const Drawing& d, double w, double h) {
         const bool on = d.subject == "on";
         rounded(cr, 0.5, 0.5, w - 1, h - 1, h / 2);
         set(cr, on ? kGreen : kWhite);
         cairo_fill_preserve(cr);
         stroke(cr, on ? kGreen : kLine, 1);
         cairo_arc(cr, on ? w - h / 2 : h / 2, h / 2, h / 2 - 2, 0, 2 * M_PI);
         set(cr, kWhite);
         cairo_fill_preserve(cr);
         stroke(cr, kLine, 0.8);
       }},
      // A chat smiley: the face or figure its name shows, in its own colours.
      {"face",
       {28, 28},
       faceNames(),
       [](cairo_t* cr, const Drawing& d, double w, double h) {
         const double s = std::min(w, h);
         drawFace(cr, d.subject, (w - s) / 2, (h - s) / 2, s);
       }},
      {"segment", {100, 26}, {"left", "right", "frame"}, segment},
      {"timeline", {24, 24}, {"done", "begun", "todo"}, timeline},
      {"bubble", {56, 48}, {"own", "other", "own-photo", "other-photo"}, bubble},
      {"box",
       {36, 36},
       {"blank", "current", "answered", "answered-current", "right", "right-current", "wrong",
        "wrong-current"},
       answerBox},
      {"burst",
       {60, 60},
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16"},
       burst},
  };
  return table;
}

const Role* roleNamed(const std::string& name) {
  for (const auto& role : roles())
    if (name == role.name) return &role;
  return nullptr;
}

}  // namespace

std::string problemWith(const Drawing& d) {
  const Role* role = roleNamed(d.role);
  if (!role) return "an unknown role '" + d.role + "'";
  const auto& subjects = role->subjects;
  const bool known = subjects.empty() ? knownGlyph(d.subject)
                     : subjects.front() == "#"
                         ? isHexColour(d.subject)
                         : std::find(subjects.begin(), subjects.end(), d.subject) != subjects.end();
  if (!known) return "no drawing of '" + d.subject + "' as a " + d.role;
  if (!d.colour.empty() && !namedColour(d.colour)) return "an unknown colour '" + d.colour + "'";
  if (!d.colour.empty() && d.role != "mark") return "a colour for a " + d.role + ", which has its own";
  return {};
}

Picture sizeOf(const Drawing& d) {
  if (d.size) return *d.size;
  const Role* role = roleNamed(d.role);
  return role ? role->size : Picture{};
}

std::optional<Caps> capsOf(const Drawing& d) {
  if (!problemWith(d).empty()) return std::nullopt;
  const Picture p = sizeOf(d);
  // How far in from each edge the rounded corner reaches: its inset, radius and edge line.
  double reach = 0;
  if (d.role == "button" || d.role == "panel" || d.role == "card" || d.role == "box")
    reach = 7;
  else if (d.role == "outline")
    reach = 8;
  else if (d.role == "fill")
    reach = std::min(p.width, p.height) / 2;
  else if (d.role == "segment")
    reach = p.height / 2 + 0.5;
  else
    return std::nullopt;
  // Whole points, so the parts of a stretched picture meet on whole pixels at every scale.
  const auto side = [&](double length) {
    return std::max(0.0, std::min(std::ceil(reach), std::floor((length - 1) / 2)));
  };
  const double across = side(p.width), down = side(p.height);
  return Caps{down, across, down, across};
}

void draw(cairo_t* cr, const Drawing& d, const Picture& picture) {
  if (const Role* role = roleNamed(d.role); role && problemWith(d).empty())
    role->routine(cr, d, picture.width, picture.height);
}

}  // namespace pictures
