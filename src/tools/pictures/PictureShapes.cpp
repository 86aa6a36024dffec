#include "tools/pictures/PictureShapes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <regex>
#include <string_view>
#include <utility>

namespace pictures {

namespace {

struct Rgb {
  double r, g, b;
};

Rgb hex(unsigned v) {
  return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

// The app's colours: the skins' blue, red, green, orange and greys.
const Rgb kBlue = hex(0x1E8CF0);
const Rgb kBlueDark = hex(0x1670C4);
const Rgb kRed = hex(0xFF3B30);
const Rgb kGreen = hex(0x4CD964);
const Rgb kOrange = hex(0xFF9500);
const Rgb kGold = hex(0xF5B82E);
const Rgb kInk = hex(0x666666);
const Rgb kGrey = hex(0x999999);
const Rgb kLine = hex(0xDDDDDD);
const Rgb kPale = hex(0xF2F2F2);
const Rgb kWhite = hex(0xFFFFFF);

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// The name without folders, extension and scale.
std::string stemOf(const std::string& name) {
  std::string s = name.substr(name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1);
  for (const char* ext : {".png", ".jpg"})
    if (s.size() > 4 && s.compare(s.size() - 4, 4, ext) == 0) s.resize(s.size() - 4);
  if (s.size() > 3 && s[s.size() - 3] == '@') s.resize(s.size() - 3);
  s = lower(s);
  // "chatinterface" holds "face": the chat screen's prefix says nothing of the subject.
  for (const std::string noise : {"chatinterface", "interface"})
    if (const auto at = s.find(noise); at != std::string::npos) s.erase(at, noise.size());
  return s;
}

bool has(const std::string& s, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (s.find(w) != std::string::npos) return true;
  return false;
}

bool pressed(const std::string& s) {
  return has(s, {"press", "touch", "highlight", "hover", "click", "_down", "_h.", "_sel", "selected", "_on",
                 "active", "chose", "focus"});
}

bool disabled(const std::string& s) {
  return has(s, {"disable", "unable", "_gray", "_grey", "_off", "unselect", "_un", "none", "_no_"});
}

void set(cairo_t* cr, Rgb c, double a = 1) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

void rounded(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void stroke(cairo_t* cr, Rgb c, double width) {
  set(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// A chevron pointing left (-1,0), right (1,0), up (0,-1) or down (0,1) around the centre.
void chevron(cairo_t* cr, double cx, double cy, double size, int dx, int dy, Rgb c, double width) {
  const double h = size / 2;
  cairo_new_path(cr);
  if (dx != 0) {
    cairo_move_to(cr, cx - dx * h / 2, cy - h);
    cairo_line_to(cr, cx + dx * h / 2, cy);
    cairo_line_to(cr, cx - dx * h / 2, cy + h);
  } else {
    cairo_move_to(cr, cx - h, cy - dy * h / 2);
    cairo_line_to(cr, cx, cy + dy * h / 2);
    cairo_line_to(cr, cx + h, cy - dy * h / 2);
  }
  stroke(cr, c, width);
}

// The chat bubble: a rounded body with a tail at the side, its middle plain so it stretches
// between the cap insets of the chat cells.
void bubble(cairo_t* cr, double w, double h, bool own, bool press, bool photo) {
  const double tail = 6;
  const double bx = own ? 0 : tail;
  const double bw = w - tail;
  rounded(cr, bx + 0.5, 0.5, bw - 1, h - 1, 8);
  cairo_new_sub_path(cr);
  const double ty = 14;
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
    const Rgb edge = own ? (press ? kBlueDark : kBlue) : press ? kGrey : kLine;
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
    set(cr, press ? kBlueDark : kBlue);
    cairo_fill(cr);
  } else {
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
}

void person(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  set(cr, c);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy - s * 0.18, s * 0.2, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy + s * 0.42, s * 0.36, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void star(cairo_t* cr, double cx, double cy, double r, Rgb c) {
  cairo_new_path(cr);
  for (int i = 0; i < 10; ++i) {
    const double a = -M_PI / 2 + i * M_PI / 5;
    const double rr = i % 2 ? r * 0.45 : r;
    if (i == 0)
      cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    else
      cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  cairo_close_path(cr);
  set(cr, c);
  cairo_fill(cr);
}

void heart(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy + s * 0.35);
  cairo_curve_to(cr, cx - s * 0.6, cy - s * 0.05, cx - s * 0.3, cy - s * 0.5, cx, cy - s * 0.18);
  cairo_curve_to(cr, cx + s * 0.3, cy - s * 0.5, cx + s * 0.6, cy - s * 0.05, cx, cy + s * 0.35);
  set(cr, c);
  cairo_fill(cr);
}

void gift(cairo_t* cr, double x, double y, double s, Rgb box, Rgb ribbon) {
  set(cr, box);
  cairo_rectangle(cr, x + s * 0.12, y + s * 0.35, s * 0.76, s * 0.55);
  cairo_fill(cr);
  cairo_rectangle(cr, x + s * 0.06, y + s * 0.25, s * 0.88, s * 0.14);
  cairo_fill(cr);
  set(cr, ribbon);
  cairo_rectangle(cr, x + s * 0.44, y + s * 0.25, s * 0.12, s * 0.65);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_arc(cr, x + s * 0.38, y + s * 0.18, s * 0.1, 0, 2 * M_PI);
  cairo_arc(cr, x + s * 0.62, y + s * 0.18, s * 0.1, 0, 2 * M_PI);
  cairo_fill(cr);
}

void flower(cairo_t* cr, double cx, double cy, double s, Rgb petal) {
  set(cr, kGreen);
  cairo_rectangle(cr, cx - s * 0.03, cy, s * 0.06, s * 0.45);
  cairo_fill(cr);
  set(cr, petal);
  for (int i = 0; i < 5; ++i) {
    const double a = i * 2 * M_PI / 5;
    cairo_new_path(cr);
    cairo_arc(cr, cx + std::cos(a) * s * 0.16, cy - s * 0.1 + std::sin(a) * s * 0.16, s * 0.13, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  set(cr, kGold);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy - s * 0.1, s * 0.09, 0, 2 * M_PI);
  cairo_fill(cr);
}

// The figure of an icon's subject, centred in a square of side s at (x, y), in colour c.
void glyph(cairo_t* cr, const std::string& n, double x, double y, double s, Rgb c) {
  const double cx = x + s / 2, cy = y + s / 2, lw = std::max(1.2, s / 12);
  cairo_new_path(cr);
  const auto funnel = [&] {
    cairo_move_to(cr, cx - s * 0.3, cy - s * 0.24);
    cairo_line_to(cr, cx + s * 0.3, cy - s * 0.24);
    cairo_line_to(cr, cx + s * 0.06, cy + s * 0.04);
    cairo_line_to(cr, cx + s * 0.06, cy + s * 0.28);
    cairo_line_to(cr, cx - s * 0.06, cy + s * 0.2);
    cairo_line_to(cr, cx - s * 0.06, cy + s * 0.04);
    cairo_close_path(cr);
    stroke(cr, c, lw);
  };
  if (has(n, {"back", "_bak"})) return chevron(cr, cx, cy, s * 0.6, -1, 0, c, lw * 1.3);
  // A row's "more" mark is its disclosure arrow.
  if (has(n, {"cell_more", "more_arrow", "arrow_more"}))
    return chevron(cr, cx, cy, s * 0.7, 1, 0, kGrey, lw * 1.4);
  if (has(n, {"unfold", "arrow_down", "popdown", "dropdown", "_down", "indicatordown"}))
    return chevron(cr, cx, cy, s * 0.5, 0, 1, c, lw);
  if (has(n, {"stowed", "arrow_up", "arrowup", "popover", "_up", "indicatorup"}))
    return chevron(cr, cx, cy, s * 0.5, 0, -1, c, lw);
  if (has(n, {"logo"})) {
    // The module's own mark: a blue tile with an open book.
    rounded(cr, x, y, s, s, s * 0.2);
    set(cr, kBlue);
    cairo_fill(cr);
    const double bw = s * 0.28, bh = s * 0.4;
    cairo_rectangle(cr, cx - bw - s * 0.02, cy - bh / 2, bw, bh);
    cairo_rectangle(cr, cx + s * 0.02, cy - bh / 2, bw, bh);
    set(cr, kWhite);
    return cairo_fill(cr);
  }
  if (has(n, {"arrow", "accessory", "next", "enter", "triangle", "go", "direct"}))
    return chevron(cr, cx, cy, s * 0.5, 1, 0, c, lw);
  if (has(n, {"close", "delete", "cancel", "clear", "del", "remove"})) {
    const double d = s * 0.25;
    cairo_move_to(cr, cx - d, cy - d);
    cairo_line_to(cr, cx + d, cy + d);
    cairo_move_to(cr, cx + d, cy - d);
    cairo_line_to(cr, cx - d, cy + d);
    return stroke(cr, c, lw);
  }
  if (has(n, {"add", "plus", "create", "new", "invite"})) {
    const double d = s * 0.3;
    cairo_move_to(cr, cx - d, cy);
    cairo_line_to(cr, cx + d, cy);
    cairo_move_to(cr, cx, cy - d);
    cairo_line_to(cr, cx, cy + d);
    return stroke(cr, c, lw * 1.2);
  }
  if (has(n, {"search", "find"})) {
    cairo_arc(cr, cx - s * 0.06, cy - s * 0.06, s * 0.22, 0, 2 * M_PI);
    cairo_move_to(cr, cx + s * 0.1, cy + s * 0.1);
    cairo_line_to(cr, cx + s * 0.3, cy + s * 0.3);
    return stroke(cr, c, lw);
  }
  if (has(n, {"more", "menu", "dots"})) {
    set(cr, c);
    for (int i = -1; i <= 1; ++i) {
      cairo_new_path(cr);
      cairo_arc(cr, cx + i * s * 0.27, cy, s * 0.09, 0, 2 * M_PI);
      cairo_fill(cr);
    }
    return;
  }
  if (has(n, {"smiley", "face", "emotion", "expression", "emoji"})) {
    cairo_arc(cr, cx, cy, s * 0.38, 0, 2 * M_PI);
    stroke(cr, c, lw);
    set(cr, c);
    cairo_arc(cr, cx - s * 0.13, cy - s * 0.08, s * 0.05, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, cx + s * 0.13, cy - s * 0.08, s * 0.05, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy + s * 0.02, s * 0.2, 0.2 * M_PI, 0.8 * M_PI);
    return stroke(cr, c, lw);
  }
  if (has(n, {"keyboard", "text"})) {
    rounded(cr, cx - s * 0.38, cy - s * 0.25, s * 0.76, s * 0.5, s * 0.08);
    stroke(cr, c, lw);
    set(cr, c);
    for (int r = 0; r < 2; ++r)
      for (int k = 0; k < 4; ++k)
        cairo_rectangle(cr, cx - s * 0.28 + k * s * 0.16, cy - s * 0.15 + r * s * 0.14, s * 0.08, s * 0.07);
    cairo_fill(cr);
    return;
  }
  if (has(n, {"voice", "sound", "audio", "mic", "record", "speak", "talk"})) {
    rounded(cr, cx - s * 0.1, cy - s * 0.34, s * 0.2, s * 0.42, s * 0.1);
    set(cr, c);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy - s * 0.05, s * 0.22, 0.1 * M_PI, 0.9 * M_PI);
    cairo_move_to(cr, cx, cy + s * 0.18);
    cairo_line_to(cr, cx, cy + s * 0.32);
    return stroke(cr, c, lw);
  }
  if (has(n, {"camera", "photo", "picture", "pic", "image", "album", "shot"})) {
    rounded(cr, cx - s * 0.38, cy - s * 0.22, s * 0.76, s * 0.52, s * 0.08);
    stroke(cr, c, lw);
    cairo_arc(cr, cx, cy + s * 0.04, s * 0.13, 0, 2 * M_PI);
    return stroke(cr, c, lw);
  }
  if (has(n, {"video", "play", "start", "movie"})) {
    cairo_move_to(cr, cx - s * 0.16, cy - s * 0.26);
    cairo_line_to(cr, cx + s * 0.26, cy);
    cairo_line_to(cr, cx - s * 0.16, cy + s * 0.26);
    cairo_close_path(cr);
    set(cr, c);
    return cairo_fill(cr);
  }
  if (has(n, {"stop", "pause"})) {
    cairo_rectangle(cr, cx - s * 0.2, cy - s * 0.2, s * 0.4, s * 0.4);
    set(cr, c);
    return cairo_fill(cr);
  }
  if (has(n, {"send", "forward", "share", "transmit"})) {
    cairo_move_to(cr, cx - s * 0.34, cy - s * 0.02);
    cairo_line_to(cr, cx + s * 0.34, cy - s * 0.3);
    cairo_line_to(cr, cx + s * 0.12, cy + s * 0.32);
    cairo_line_to(cr, cx - s * 0.04, cy + s * 0.08);
    cairo_close_path(cr);
    set(cr, c);
    return cairo_fill(cr);
  }
  // The Q&A bars' "select" buttons choose what a list shows: funnels, not check marks.
  if (has(n, {"qa-top-select", "faq_select_"})) return funnel();
  if (has(n, {"check", "select", "chose", "right", "ok", "done", "success", "agree", "accept"})) {
    cairo_move_to(cr, cx - s * 0.26, cy);
    cairo_line_to(cr, cx - s * 0.06, cy + s * 0.2);
    cairo_line_to(cr, cx + s * 0.28, cy - s * 0.2);
    return stroke(cr, c, lw * 1.2);
  }
  if (has(n, {"qrcode", "code", "scan"})) {
    set(cr, c);
    for (const auto& [qx, qy] : {std::pair{-1, -1}, std::pair{1, -1}, std::pair{-1, 1}}) {
      cairo_rectangle(cr, cx + qx * s * 0.2 - s * 0.13, cy + qy * s * 0.2 - s * 0.13, s * 0.26, s * 0.26);
      cairo_rectangle(cr, cx + qx * s * 0.2 - s * 0.06, cy + qy * s * 0.2 - s * 0.06, s * 0.12, s * 0.12);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    cairo_rectangle(cr, cx + s * 0.1, cy + s * 0.1, s * 0.1, s * 0.1);
    cairo_rectangle(cr, cx + s * 0.24, cy + s * 0.24, s * 0.08, s * 0.08);
    return cairo_fill(cr);
  }
  if (has(n, {"setting", "config", "gear", "tool", "my-set"})) {
    cairo_arc(cr, cx, cy, s * 0.24, 0, 2 * M_PI);
    stroke(cr, c, lw * 1.6);
    set(cr, c);
    for (int i = 0; i < 8; ++i) {
      const double a = i * M_PI / 4;
      cairo_new_path(cr);
      cairo_arc(cr, cx + std::cos(a) * s * 0.32, cy + std::sin(a) * s * 0.32, s * 0.06, 0, 2 * M_PI);
      cairo_fill(cr);
    }
    return;
  }
  if (has(n, {"location", "addr", "map", "position", "city"})) {
    cairo_arc(cr, cx, cy - s * 0.1, s * 0.2, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx, cy + s * 0.36);
    cairo_close_path(cr);
    set(cr, c);
    cairo_fill(cr);
    set(cr, kWhite);
    cairo_arc(cr, cx, cy - s * 0.1, s * 0.07, 0, 2 * M_PI);
    return cairo_fill(cr);
  }
  if (has(n, {"time", "clock", "history", "record"})) {
    cairo_arc(cr, cx, cy, s * 0.36, 0, 2 * M_PI);
    cairo_move_to(cr, cx, cy - s * 0.2);
    cairo_line_to(cr, cx, cy);
    cairo_line_to(cr, cx + s * 0.15, cy + s * 0.1);
    return stroke(cr, c, lw);
  }
  if (has(n, {"group", "organization", "org", "people", "member", "friend", "person", "user", "contact",
              "avatar", "head", "portrait", "character", "addpeople"}))
    return person(cr, cx, cy, s, c);
  if (has(n, {"file", "doc", "detail", "list", "note", "computer", "notice"})) {
    rounded(cr, cx - s * 0.26, cy - s * 0.34, s * 0.52, s * 0.68, s * 0.06);
    stroke(cr, c, lw);
    for (int i = 0; i < 3; ++i) {
      cairo_move_to(cr, cx - s * 0.14, cy - s * 0.14 + i * s * 0.14);
      cairo_line_to(cr, cx + s * 0.14, cy - s * 0.14 + i * s * 0.14);
    }
    return stroke(cr, c, lw * 0.8);
  }
  if (has(n, {"gift", "backpack", "box", "item", "good"})) return gift(cr, x, y, s, c, kGold);
  if (has(n, {"flower", "rose"})) return flower(cr, cx, cy, s, kRed);
  if (has(n, {"praise", "like", "heart", "love", "zan", "favor"})) return heart(cr, cx, cy, s, c);
  if (has(n, {"star", "lottery", "lott", "prize", "hot", "rank", "auth", "vip", "tag", "top"}))
    return star(cr, cx, cy, s * 0.4, c);
  if (has(n, {"quickreply"})) {
    // A ready answer: a speech bubble holding lines of text.
    rounded(cr, cx - s * 0.36, cy - s * 0.28, s * 0.72, s * 0.46, s * 0.12);
    cairo_move_to(cr, cx - s * 0.18, cy + s * 0.18);
    cairo_line_to(cr, cx - s * 0.22, cy + s * 0.34);
    cairo_line_to(cr, cx + s * 0.02, cy + s * 0.18);
    stroke(cr, c, lw);
    for (const double row : {-0.12, 0.02}) {
      cairo_move_to(cr, cx - s * 0.2, cy + s * row);
      cairo_line_to(cr, cx + s * 0.2, cy + s * row);
    }
    return stroke(cr, c, lw * 0.8);
  }
  if (has(n, {"comment", "message", "chat", "reply", "dialog", "msg"})) {
    rounded(cr, cx - s * 0.36, cy - s * 0.28, s * 0.72, s * 0.46, s * 0.12);
    cairo_move_to(cr, cx - s * 0.18, cy + s * 0.18);
    cairo_line_to(cr, cx - s * 0.22, cy + s * 0.34);
    cairo_line_to(cr, cx + s * 0.02, cy + s * 0.18);
    return stroke(cr, c, lw);
  }
  if (has(n, {"refresh", "reload", "loading", "sync"})) {
    cairo_arc(cr, cx, cy, s * 0.3, 0.2, 1.8 * M_PI);
    stroke(cr, c, lw);
    return chevron(cr, cx + s * 0.3, cy - s * 0.04, s * 0.22, 0, 1, c, lw);
  }
  if (has(n, {"flash", "light"})) {
    cairo_move_to(cr, cx + s * 0.06, cy - s * 0.36);
    cairo_line_to(cr, cx - s * 0.18, cy + s * 0.04);
    cairo_line_to(cr, cx, cy + s * 0.04);
    cairo_line_to(cr, cx - s * 0.06, cy + s * 0.36);
    cairo_line_to(cr, cx + s * 0.18, cy - s * 0.04);
    cairo_line_to(cr, cx, cy - s * 0.04);
    cairo_close_path(cr);
    set(cr, c);
    return cairo_fill(cr);
  }
  if (has(n, {"_qa", "qa_", "qa-", "faq_ask", "icon_faq", "question", "quession"})) {
    // A speech bubble asking.
    rounded(cr, cx - s * 0.34, cy - s * 0.3, s * 0.68, s * 0.5, s * 0.12);
    cairo_move_to(cr, cx - s * 0.12, cy + s * 0.2);
    cairo_line_to(cr, cx - s * 0.2, cy + s * 0.34);
    cairo_line_to(cr, cx + s * 0.02, cy + s * 0.2);
    stroke(cr, c, lw);
    cairo_arc(cr, cx, cy - s * 0.1, s * 0.08, M_PI, 2.2 * M_PI);
    cairo_line_to(cr, cx, cy + s * 0.02);
    stroke(cr, c, lw);
    cairo_arc(cr, cx, cy + s * 0.1, lw * 0.6, 0, 2 * M_PI);
    set(cr, c);
    return cairo_fill(cr);
  }
  if (has(n, {"note", "edit", "write", "pencil", "pencle"})) {
    // A pencil across the square.
    cairo_move_to(cr, cx - s * 0.26, cy + s * 0.26);
    cairo_line_to(cr, cx - s * 0.2, cy + s * 0.08);
    cairo_line_to(cr, cx + s * 0.14, cy - s * 0.26);
    cairo_line_to(cr, cx + s * 0.26, cy - s * 0.14);
    cairo_line_to(cr, cx - s * 0.08, cy + s * 0.2);
    cairo_close_path(cr);
    return stroke(cr, c, lw);
  }
  if (has(n, {"filter", "fliter", "faq_select", "sort"})) return funnel();
  if (has(n, {"cloud"})) {
    cairo_arc(cr, cx - s * 0.14, cy + s * 0.04, s * 0.14, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + s * 0.06, cy - s * 0.04, s * 0.2, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + s * 0.2, cy + s * 0.08, s * 0.12, 0, 2 * M_PI);
    set(cr, c);
    return cairo_fill(cr);
  }
  if (has(n, {"phone", "mobile"})) {
    rounded(cr, cx - s * 0.17, cy - s * 0.32, s * 0.34, s * 0.64, s * 0.06);
    stroke(cr, c, lw);
    cairo_arc(cr, cx, cy + s * 0.22, lw * 0.7, 0, 2 * M_PI);
    set(cr, c);
    return cairo_fill(cr);
  }
  if (has(n, {"sync", "synchro", "tubuxueshi", "xuanzhuan", "refresh", "reload"}) && !has(n, {"finished"})) {
    // Two arrows chasing each other round.
    cairo_arc(cr, cx, cy, s * 0.26, M_PI * 0.15, M_PI * 0.95);
    stroke(cr, c, lw);
    cairo_arc(cr, cx, cy, s * 0.26, M_PI * 1.15, M_PI * 1.95);
    stroke(cr, c, lw);
    chevron(cr, cx + s * 0.26, cy - s * 0.04, s * 0.14, 0, 1, c, lw);
    return chevron(cr, cx - s * 0.26, cy + s * 0.04, s * 0.14, 0, -1, c, lw);
  }
  if (has(n, {"notice", "remind", "warn", "bell"})) {
    // A bell.
    cairo_move_to(cr, cx - s * 0.26, cy + s * 0.16);
    cairo_curve_to(cr, cx - s * 0.2, cy + s * 0.04, cx - s * 0.22, cy - s * 0.28, cx, cy - s * 0.28);
    cairo_curve_to(cr, cx + s * 0.22, cy - s * 0.28, cx + s * 0.2, cy + s * 0.04, cx + s * 0.26,
                   cy + s * 0.16);
    cairo_close_path(cr);
    stroke(cr, c, lw);
    cairo_arc(cr, cx, cy + s * 0.24, s * 0.05, 0, 2 * M_PI);
    set(cr, c);
    return cairo_fill(cr);
  }
  if (has(n, {"drawer_course", "tab_course", "icon_class", "icon_study", "book"})) {
    // An open book.
    cairo_move_to(cr, cx, cy - s * 0.2);
    cairo_line_to(cr, cx - s * 0.32, cy - s * 0.26);
    cairo_line_to(cr, cx - s * 0.32, cy + s * 0.2);
    cairo_line_to(cr, cx, cy + s * 0.26);
    cairo_line_to(cr, cx + s * 0.32, cy + s * 0.2);
    cairo_line_to(cr, cx + s * 0.32, cy - s * 0.26);
    cairo_close_path(cr);
    cairo_move_to(cr, cx, cy - s * 0.2);
    cairo_line_to(cr, cx, cy + s * 0.26);
    return stroke(cr, c, lw);
  }
  if (has(n, {"tab_mine", "_mine", "mine_", "icon_man"})) return person(cr, cx, cy, s * 0.8, c);
  // Anything else: a small rounded square with a dot, so the control is seen and found.
  rounded(cr, cx - s * 0.3, cy - s * 0.3, s * 0.6, s * 0.6, s * 0.12);
  stroke(cr, c, lw);
  set(cr, c);
  cairo_arc(cr, cx, cy, s * 0.09, 0, 2 * M_PI);
  cairo_fill(cr);
}

// The name's words ("chat_public_input_bg" → chat, public, input, bg).
bool hasWord(const std::string& n, std::initializer_list<const char*> words) {
  std::size_t at = 0;
  while (at <= n.size()) {
    const std::size_t end = n.find_first_of("_-", at);
    const std::string word = n.substr(at, end == std::string::npos ? std::string::npos : end - at);
    for (const char* w : words)
      if (word == w) return true;
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return false;
}

bool isBackground(const std::string& n) {
  // A bar along a screen's foot ("download_bottom").
  const std::string foot = "_bottom";
  if (n.size() > foot.size() && n.compare(n.size() - foot.size(), foot.size(), foot) == 0) return true;
  return (hasWord(n, {"bg", "background", "bkg", "frame", "tablecloth", "pane", "mask", "panel", "shadow",
                      "inputbox", "cover", "board", "box"}) ||
          has(n, {"_bg", "bg_", "background", "inputbox", "-mask"})) &&
         !hasWord(n, {"icon", "btn", "button", "tool", "photo", "checkbox"});
}

// What a progress ring shows through the band it covers: one colour over the whole picture (the
// exam information's ring is white on its blue header, the accuracy ring red).
bool isRingFill(const std::string& n) {
  return n == "course_main_header_progess_finished" || n == "correct_rate_red";
}

// The coloured marks a label is laid on: a course's state, required or elective.
bool isBadge(const std::string& n) {
  return n == "finished" || n == "learning" || n == "bixiu" || n == "xuanxiu";
}

// A progress bar's track, fill or knob, stretched along the bar ("progress_yellowBg" is the track
// of "progress_yellow", "progress_blueBg" the fill of the hours bar).
bool isProgressPiece(const std::string& n) {
  const std::string end = "progress";
  const bool endsSo = n.size() > end.size() && n.compare(n.size() - end.size(), end.size(), end) == 0;
  return (has(n, {"progress_"}) || endsSo) && !has(n, {"vertical", "icon", "preview", "loading", "play"});
}

// The answer sheets' option marks: "dx" for one answer, "dux" for several; "_press" is chosen.
bool isOptionMark(const std::string& n) {
  return n == "dx" || n == "dux" || n == "dx_press" || n == "dux_press";
}

// The halves (and the frame) of a two-way switch in a bar: "..._left_pressed" is the chosen left half.
bool isSegment(const std::string& n) {
  return has(n, {"top_selected", "segment"});
}

bool isCheckbox(const std::string& n) {
  return has(n, {"checkbox", "check_box", "radio"}) || isOptionMark(n);
}

// A button named for what it does ("sendgift_btn_record", "..._button_voice_...") shows that
// subject; only such a button's background ("..._btn_bg") is a plain face.
bool namesItsSubject(const std::string& n) {
  return has(n, {"smiley", "emotion", "emoji", "voice", "record", "mic"}) && !has(n, {"bg"});
}

bool isButtonFace(const std::string& n) {
  return has(n, {"btn", "button"}) && !has(n, {"icon", "back", "close", "delete", "add"}) &&
         !namesItsSubject(n);
}

bool isLine(const std::string& n) {
  return has(n, {"line", "separator", "divider", "split", "cutline"}) && !has(n, {"icon", "online"});
}

bool isDot(const std::string& n) {
  return has(n, {"badge", "dot", "notify", "unread", "remind", "redpoint", "red_point", "new_"}) &&
         !has(n, {"bg"});
}

bool isSwitch(const std::string& n) {
  return has(n, {"switch"});
}

bool isBall(const std::string& n) {
  return has(n, {"slider", "ball", "thumb", "knob"});
}

bool isPlaceholder(const std::string& n) {
  return has(n, {"default", "placeholder", "loading", "empty", "avatar", "characteravatar"}) &&
         !has(n, {"icon"});
}

bool isBubble(const std::string& n) {
  return has(n, {"chat_dialog_bg"});
}

}  // namespace

bool knownRole(const std::string& role) {
  for (const char* r : {"bar", "lightbar", "header", "line", "card", "page", "button", "fill", "avatar",
                        "cover", "icon", "art"})
    if (role == r) return true;
  return false;
}

namespace {

Picture rolePicture(const std::string& role) {
  if (role == "header") return {60, 64};
  if (role == "line") return {4, 1};
  if (role == "button") return {80, 36};
  if (role == "fill") return {30, 12};
  if (role == "avatar") return {60, 60};
  if (role == "cover") return {120, 90};
  if (role == "icon") return {50, 50};
  if (role == "art") return {160, 100};
  return {60, 44};
}

// Draws the picture as its role asks; false for no role.
bool drawRole(cairo_t* cr, const std::string& n, const std::string& role, double w, double h) {
  if (role.empty()) return false;
  const bool down = pressed(n) && !disabled(n);
  if (role == "bar") {
    set(cr, down ? kBlueDark : kBlue);
    cairo_paint(cr);
  } else if (role == "lightbar") {
    set(cr, hex(0xF8F8F8));
    cairo_paint(cr);
    cairo_rectangle(cr, 0, h - 0.5, w, 0.5);
    set(cr, kLine);
    cairo_fill(cr);
  } else if (role == "header") {
    // The header draws its own separator: a hairline here would stretch into a band.
    set(cr, hex(0xF8F8F8));
    cairo_paint(cr);
  } else if (role == "line") {
    set(cr, kLine);
    cairo_paint(cr);
  } else if (role == "card") {
    rounded(cr, 0.5, 0.5, w - 1, h - 1, 6);
    set(cr, down ? hex(0xEDEDED) : kWhite);
    cairo_fill_preserve(cr);
    stroke(cr, kLine, 1);
  } else if (role == "page") {
    set(cr, hex(0xEFEFF4));
    cairo_paint(cr);
  } else if (role == "button") {
    const Rgb face = disabled(n) ? hex(0xCCCCCC) : has(n, {"red", "delete", "exit"}) ? kRed : kBlue;
    rounded(cr, 0.5, 0.5, w - 1, h - 1, 6);
    set(cr, face);
    cairo_fill_preserve(cr);
    if (down) {
      set(cr, hex(0x000000), 0.18);
      cairo_fill_preserve(cr);
    }
    stroke(cr, face, 1);
  } else if (role == "fill") {
    rounded(cr, 0, 0, w, h, h / 2);
    // A tag chip is pale: the forum writes its tags in the body text's grey.
    set(cr, has(n, {"tag_"})     ? hex(0xDDE9FA)
            : has(n, {"orange"}) ? kOrange
            : has(n, {"red"})    ? kRed
            : has(n, {"green"})  ? kGreen
                                 : kBlue);
    cairo_fill(cr);
  } else if (role == "avatar" || role == "cover") {
    rounded(cr, 0, 0, w, h, 4);
    set(cr, hex(0xE5E5E5));
    cairo_fill(cr);
    const double s = std::min(w, h);
    if (role == "avatar") {
      person(cr, w / 2, h / 2, s * 0.8, kWhite);
    } else {
      glyph(cr, "picture", w / 2 - s * 0.3, h / 2 - s * 0.3, s * 0.6, kWhite);
    }
  } else if (role == "art") {
    // A seeded item's own picture (a course's or a train's cover): a band of its colour, a
    // lighter hill and its subject large in white.
    const Rgb tiles[] = {kBlue, kGreen, kOrange, hex(0x8E5CC2), hex(0x2E9E6A), hex(0xD9534F)};
    std::size_t pick = 0;
    for (const char c : n)
      pick = pick * 31 + static_cast<unsigned char>(c);
    set(cr, tiles[pick % (sizeof tiles / sizeof tiles[0])]);
    cairo_paint(cr);
    cairo_arc(cr, w * 0.8, h * 1.1, h * 0.7, 0, 2 * M_PI);
    set(cr, kWhite, 0.18);
    cairo_fill(cr);
    const double s = std::min(w, h) * 0.5;
    glyph(cr, n, (w - s) / 2, (h - s) / 2, s, kWhite);
  } else if (role == "icon") {
    // An app's tile: its subject in white on a colour of its own, told by its name.
    const Rgb tiles[] = {kBlue, kGreen, kOrange, kRed, hex(0x8E5CC2), hex(0x2E9E6A)};
    std::size_t pick = 0;
    for (const char c : n)
      pick = pick * 31 + static_cast<unsigned char>(c);
    rounded(cr, 0, 0, w, h, w * 0.22);
    set(cr, tiles[pick % (sizeof tiles / sizeof tiles[0])]);
    cairo_fill(cr);
    glyph(cr, n, w * 0.2, h * 0.2, std::min(w, h) * 0.6, kWhite);
  }
  return true;
}

}  // namespace

Picture pictureFor(const std::string& name, const std::string& role) {
  if (!role.empty()) return rolePicture(role);
  const std::string n = stemOf(name);
  if (isBubble(n)) return {56, 48};
  if (has(n, {"communityhome_rightbutton"})) return {24, 24};
  if (isLine(n)) return {4, 1};
  if (isSwitch(n)) return {51, 31};
  if (isBall(n)) return {28, 28};
  if (has(n, {"title_div"})) return {1, 30};
  if (has(n, {"quickreply_frame"})) return {44, 30};
  // The photo picker's album arrow beside its title.
  if (has(n, {"topnav_pop"})) return {16, 10};
  if (isSegment(n)) return {100, 26};
  if (isCheckbox(n)) return {22, 22};
  if (isDot(n)) return {18, 18};
  if (has(n, {"back"}) && has(n, {"nav", "bar", "top", "title", "general"})) return {24, 24};
  if (isBadge(n)) return {44, 17};
  if (isRingFill(n)) return {40, 40};
  if (isProgressPiece(n)) return n == "progress_circle" ? Picture{14, 14} : Picture{30, 12};
  if (isBackground(n)) return {60, 44};
  if (isButtonFace(n)) return {80, 36};
  // Large enough to hold down: the microblog's record button is as big as its picture.
  if (has(n, {"btn", "button"}) && namesItsSubject(n)) return {36, 36};
  if (isPlaceholder(n)) return {60, 60};
  if (has(n, {"tab"})) return {25, 25};
  if (has(n, {"appicon", "app_icon", "appbox", "_app", "logo"})) return {50, 50};
  if (has(n, {"cell_more", "more_arrow", "arrow_more"})) return {8, 13};
  if (has(n, {"list", "cell"})) return {20, 20};
  return {24, 24};
}

void drawPicture(cairo_t* cr, const std::string& name, const Picture& p, const std::string& role) {
  const std::string n = stemOf(name);
  const double w = p.width, h = p.height;
  if (drawRole(cr, n, role, w, h)) return;
  const bool down = pressed(n) && !disabled(n);
  const bool off = disabled(n);
  const Rgb tint = off ? kGrey : down ? kBlue : kInk;
  if (isBubble(n))
    return bubble(cr, w, h, n.find("_me_") != std::string::npos, down, n.find("_pic_") != std::string::npos);
  if (has(n, {"communityhome_rightbutton"})) {
    // The forum header's button that slides in the list of sections: a menu mark, not a face.
    const double s = std::min(w, h);
    return glyph(cr, "menu", (w - s) / 2, (h - s) / 2, s, kInk);
  }
  if (has(n, {"quickreply_frame"})) {
    // The chat's pop-up over the input bar: a white panel with a grey edge and, at its foot near
    // the right, the point towards the more button it came from (inside the caps it stretches
    // between, so only the plain middle grows).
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
    return stroke(cr, kLine, 1);
  }
  if (has(n, {"title_div"})) {
    // The seam beside a coloured bar's button.
    set(cr, kWhite, 0.4);
    cairo_paint(cr);
    return;
  }
  if (isRingFill(n)) {
    set(cr, has(n, {"red"}) ? kRed : kWhite);
    cairo_paint(cr);
    return;
  }
  if (isBadge(n)) {
    rounded(cr, 0, 0, w, h, h / 2);
    set(cr, n == "finished" ? kGreen : n == "bixiu" ? kOrange : kBlue);
    return cairo_fill(cr);
  }
  if (isProgressPiece(n)) {
    if (n == "progress_circle") {
      cairo_arc(cr, w / 2, h / 2, std::min(w, h) / 2 - 1, 0, 2 * M_PI);
      set(cr, kWhite);
      cairo_fill_preserve(cr);
      return stroke(cr, kGold, 1.5);
    }
    const bool track = has(n, {"yellowbg", "progress_bg", "gray", "grey"});
    const Rgb fill = track                        ? hex(0xE5E5E5)
                     : has(n, {"orange"})         ? kOrange
                     : has(n, {"yellow", "line"}) ? kGold
                                                  : kBlue;
    rounded(cr, 0, 0, w, h, h / 2);
    set(cr, fill);
    return cairo_fill(cr);
  }
  if (has(n, {"_time_finish", "_time_learning", "_time_unfinish"})) {
    // A catalogue row's study state on its timeline: done, begun, not begun.
    const double r = std::min(w, h) / 2 - 1.5;
    cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
    if (has(n, {"_unfinish"})) {
      set(cr, kWhite);
      cairo_fill_preserve(cr);
      return stroke(cr, kGrey, 1.5);
    }
    if (has(n, {"_finish"})) {
      set(cr, kGreen);
      cairo_fill(cr);
      return glyph(cr, "check", w / 2 - r, h / 2 - r, 2 * r, kWhite);
    }
    set(cr, kWhite);
    cairo_fill_preserve(cr);
    stroke(cr, kBlue, 1.5);
    cairo_move_to(cr, w / 2, h / 2);
    cairo_arc(cr, w / 2, h / 2, r - 2.5, -M_PI / 2, M_PI / 2);
    cairo_close_path(cr);
    set(cr, kBlue);
    return cairo_fill(cr);
  }
  if (isSegment(n)) {
    // Rounded on the outer side only, so the two halves meet in a straight seam.
    const double r = h / 2;
    const bool left = has(n, {"left"}), right = has(n, {"right"});
    const double x0 = 0.5, y0 = 0.5, x1 = w - 0.5, y1 = h - 0.5;
    cairo_new_path(cr);
    if (left || !right) {
      cairo_arc(cr, x0 + r, y0 + r - 0.5, r - 0.5, M_PI / 2, 3 * M_PI / 2);
    } else {
      cairo_move_to(cr, x0, y1);
      cairo_line_to(cr, x0, y0);
    }
    if (right || !left) {
      cairo_arc(cr, x1 - r, y0 + r - 0.5, r - 0.5, -M_PI / 2, M_PI / 2);
    } else {
      cairo_line_to(cr, x1, y0);
      cairo_line_to(cr, x1, y1);
    }
    cairo_close_path(cr);
    // "selected" names the switch here, not a state: only "pressed" is the chosen half.
    if (has(n, {"pressed"})) {
      set(cr, kBlue);
      cairo_fill_preserve(cr);
    } else if (left || right) {
      set(cr, kWhite);
      cairo_fill_preserve(cr);
    }
    return stroke(cr, kBlue, 1);
  }
  if (isLine(n)) {
    set(cr, kLine);
    cairo_paint(cr);
    return;
  }
  if (isSwitch(n)) {
    const bool on = has(n, {"_on", "open"}) && !off;
    rounded(cr, 0.5, 0.5, w - 1, h - 1, h / 2);
    set(cr, on ? kGreen : kWhite);
    cairo_fill_preserve(cr);
    stroke(cr, on ? kGreen : kLine, 1);
    cairo_arc(cr, on ? w - h / 2 : h / 2, h / 2, h / 2 - 2, 0, 2 * M_PI);
    set(cr, kWhite);
    cairo_fill_preserve(cr);
    return stroke(cr, kLine, 0.8);
  }
  if (isCheckbox(n)) {
    const bool on = (has(n, {"_on", "selected", "chose", "check_on"}) && !has(n, {"_off_selected"})) ||
                    (isOptionMark(n) && has(n, {"_press"}));
    const double r = std::min(w, h) / 2 - 1;
    cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
    if (on) {
      set(cr, off ? kGrey : kBlue);
      cairo_fill(cr);
      return glyph(cr, "check", w / 2 - r, h / 2 - r, 2 * r, kWhite);
    }
    set(cr, kWhite);
    cairo_fill_preserve(cr);
    return stroke(cr, off ? kLine : kGrey, 1);
  }
  if (isBall(n)) {
    cairo_arc(cr, w / 2, h / 2, std::min(w, h) / 2 - 1, 0, 2 * M_PI);
    set(cr, kWhite);
    cairo_fill_preserve(cr);
    return stroke(cr, has(n, {"slider"}) ? kBlue : kLine, 1);
  }
  if (isDot(n)) {
    cairo_arc(cr, w / 2, h / 2, std::min(w, h) / 2 - 0.5, 0, 2 * M_PI);
    set(cr, kRed);
    return cairo_fill(cr);
  }
  if (isBackground(n) && n.rfind("video_", 0) == 0) {
    // The player's surfaces lie over the picture: dark, a tip band see-through.
    set(cr, hex(0x111111), has(n, {"tip"}) ? 0.8 : 1.0);
    cairo_paint(cr);
    return;
  }
  if (isBackground(n)) {
    // A plain colour named by the picture: white, or six hex digits ("comonbg_e4e4e4").
    static const std::regex named("(?:^|[^0-9a-f])([0-9a-f]{6})(?:$|[^0-9a-f])");
    std::smatch colour;
    if (std::regex_search(n, colour, named) || has(n, {"bg_white", "white_bg"})) {
      set(cr, colour.empty() ? kWhite : hex(static_cast<unsigned>(std::stoul(colour[1].str(), nullptr, 16))));
      cairo_paint(cr);
      return;
    }
  }
  if (n == "lottery_showbg") {
    // The strip the lucky draw's winners scroll along, in yellow and white.
    set(cr, hex(0x8E1F17));
    cairo_paint(cr);
    return;
  }
  if (isBackground(n)) {
    // Stretched or tiled behind content: a light panel with a fine edge.
    Rgb fill = kPale;
    // The lucky draw is red, under its white and yellow texts; its lit prize an orange.
    if (has(n, {"lott", "prize", "draw"})) fill = hex(0xFFE7C2);
    const bool draw = has(n, {"lott", "prize"}) || (has(n, {"draw"}) && !has(n, {"drawer"}));
    if (draw) fill = hex(0xC8372D);
    if (has(n, {"backpack", "grass", "tablecloth"})) fill = hex(0xE8F4E0);
    if (has(n, {"title", "nav", "top"})) fill = kBlue;
    if (has(n, {"mask", "shadow"})) {
      cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
      cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
      cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.45);
      cairo_set_source(cr, g);
      cairo_paint(cr);
      cairo_pattern_destroy(g);
      return;
    }
    rounded(cr, 0.5, 0.5, w - 1, h - 1, 6);
    set(cr, down ? (draw ? hex(0xD96C00) : hex(0xE6E6E6)) : fill);
    cairo_fill_preserve(cr);
    return stroke(cr, draw ? hex(0xF5C342) : kLine, 1);
  }
  if (isButtonFace(n)) {
    rounded(cr, 0.5, 0.5, w - 1, h - 1, 6);
    Rgb face = has(n, {"red", "delete", "exit"}) ? kRed : has(n, {"white", "cancel"}) ? kWhite : kBlue;
    if (has(n, {"lott", "draw", "prize"})) face = kOrange;
    if (off) face = hex(0xCCCCCC);
    set(cr, face);
    cairo_fill_preserve(cr);
    if (down) {
      set(cr, hex(0x000000), 0.18);
      cairo_fill_preserve(cr);
    }
    stroke(cr, face.r > 0.9 && face.g > 0.9 ? kLine : face, 1);
    return;
  }
  if (isPlaceholder(n)) {
    rounded(cr, 0, 0, w, h, 4);
    set(cr, hex(0xE5E5E5));
    cairo_fill(cr);
    if (has(n, {"avatar", "person", "user", "head", "character"}))
      return person(cr, w / 2, h / 2, std::min(w, h) * 0.8, kWhite);
    return glyph(cr, "picture", w / 2 - std::min(w, h) * 0.3, h / 2 - std::min(w, h) * 0.3,
                 std::min(w, h) * 0.6, kWhite);
  }
  // The subject without the state words ("..._selected" is no check mark).
  std::string subject = n;
  for (const std::string state : {"_normal", "_selected", "_select", "_pressed", "_press", "_highlighted",
                                  "_highlight", "_touch", "_disabled", "_hover", "_click", "_sel"})
    if (const auto at = subject.rfind(state); at != std::string::npos && at + state.size() == subject.size())
      subject.erase(at);
  // Words that hold another subject's name: "backpack" is no back arrow, "microblog" no
  // microphone, and a person's "feedback" is a message to the service.
  for (const auto& [word, meant] :
       {std::pair{"backpack", "pack"}, {"microblog", "blog"}, {"feedback", "message"}})
    for (std::size_t at; (at = subject.find(word)) != std::string::npos;)
      subject.replace(at, std::string_view(word).size(), meant);
  const double s = std::min(w, h);
  // A rating's stars: lit ones gold, the rest faint.
  const bool ratingStar = has(n, {"star"}) && has(n, {"light", "half", "dark"});
  const Rgb colour = has(subject, {"back"}) ? (off ? kGrey : kBlue)
                     : has(n, {"flower"})   ? kRed
                     : ratingStar           ? (has(n, {"dark"}) ? kLine : kGold)
                                            : tint;
  glyph(cr, subject, (w - s) / 2, (h - s) / 2, s, colour);
}

}  // namespace pictures
