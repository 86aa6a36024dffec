/*
 * Draws small named pictures, faces and objects, with cairo vector calls. drawFace looks the name
 * up in two tables: a row of kFaces is a recipe of skin, eyes, brows, mouth and extras that
 * drawFaceOf assembles in layers, while an entry of symbols() carries its own drawing function.
 * One mirrored picture is handled apart from both tables. All measures are multiples of u, a 28th
 * of the picture's side, so the shapes scale freely. The helpers share the context's current path
 * and paint over what is already there, so the order of calls decides what is visible.
 */
#include "tools/pictures/Faces.h"

#include <cmath>
#include <functional>

#include "tools/pictures/Glyphs.h"
#include "tools/pictures/PictureCanvas.h"

namespace pictures {

namespace {

// Picks the fill of the head in skinColour; for Fur it also colours the outer ears, and Bone gets
// a paler rim than the others.
enum class Skin { Yellow, Red, Green, Blue, Pink, Grey, Bone, Fur };
// Open, Up, Left, Right and Wide are one ringed eye with a different pupil. Left and Right are the
// viewer's left and right.
enum class Eyes {
  Dots,
  Open,
  Happy,
  Closed,
  Lines,
  Crosses,
  Hearts,
  Wink,
  Up,
  Spirals,
  Squeeze,
  Shades,
  Left,
  Right,
  Wide,
  Shiny,
  Half,
  Stars,
  Hollow
};
enum class Brows { None, Angry, Worried, Raised };
enum class Mouth {
  Smile,
  Grin,
  Frown,
  Open,
  Flat,
  Tongue,
  Zip,
  Wavy,
  Small,
  Kiss,
  Smirk,
  Teeth,
  Laugh,
  Yawn,
  Vomit,
  None
};

// The extras drawn over a face, any number of them.
enum Extra : unsigned {
  // Each extra is one bit, so a row can combine them: kSweat | kBlush is 4 | 8 = 12. Bits 0 to 30
  // are taken, which leaves one free in a 32-bit unsigned.
  kNone = 0,
  kTear = 1u << 0,       // a drop under one eye
  kStreams = 1u << 1,    // tears running down both cheeks
  kSweat = 1u << 2,      // a drop at the brow
  kBlush = 1u << 3,      // pink cheeks
  kAnger = 1u << 4,      // the red cross of veins at the brow
  kZzz = 1u << 5,        // a sleeper's z's
  kQuestion = 1u << 6,   // a question mark beside the head
  kFinger = 1u << 7,     // a finger across the lips
  kBandage = 1u << 8,    // a plaster on the head
  kWave = 1u << 9,       // a waving hand beside the face
  kPick = 1u << 10,      // a finger at the nose
  kDrool = 1u << 11,     // a drop at the mouth's corner
  kShake = 1u << 12,     // trembling lines at both sides
  kHeart = 1u << 13,     // a small heart sent off
  kPuffLeft = 1u << 14,  // a huff blown to the left
  kPuffRight = 1u << 15,
  kCloud = 1u << 16,    // a dark cloud over the head
  kHelmet = 1u << 17,   // a soldier's helmet
  kBand = 1u << 18,     // a striver's headband
  kHammer = 1u << 19,   // a hammer knocking the head
  kClap = 1u << 20,     // two hands clapping
  kArms = 1u << 21,     // arms open for a hug
  kSnout = 1u << 22,    // a pig's snout and ears
  kSpin = 1u << 23,     // a ring of motion round the head
  kBow = 1u << 24,      // the head bowed low
  kTurn = 1u << 25,     // a look back over the shoulder
  kRope = 1u << 26,     // a skipping rope's arc
  kJump = 1u << 27,     // lifted off a shadow
  kSparkle = 1u << 28,  // sparks of excitement
  kMusic = 1u << 29,    // a note of a dance
  kKitty = 1u << 30,    // a kitten's ears and whiskers
};

// The rows of kFaces fill these fields by position, so reordering them means reordering the
// table's columns. The name is the key drawFace compares with, and extras is an OR of Extra bits.
struct Face {
  const char* name;
  Skin skin;
  Eyes eyes;
  Brows brows;
  Mouth mouth;
  unsigned extras;
};

// Each face as its name shows it; no two rows are alike in every column.
const Face kFaces[] = {
    {"smile", Skin::Yellow, Eyes::Dots, Brows::None, Mouth::Smile, kNone},
    {"pout", Skin::Yellow, Eyes::Left, Brows::Worried, Mouth::Frown, kNone},
    {"drool", Skin::Yellow, Eyes::Hearts, Brows::None, Mouth::Open, kDrool},
    {"daze", Skin::Yellow, Eyes::Open, Brows::None, Mouth::Flat, kNone},
    {"proud", Skin::Yellow, Eyes::Happy, Brows::Raised, Mouth::Smirk, kNone},
    {"tears", Skin::Yellow, Eyes::Closed, Brows::Worried, Mouth::Frown, kTear},
    {"shy", Skin::Yellow, Eyes::Happy, Brows::None, Mouth::Small, kBlush},
    {"hush", Skin::Yellow, Eyes::Dots, Brows::None, Mouth::Zip, kNone},
    {"sleep", Skin::Yellow, Eyes::Closed, Brows::None, Mouth::Open, kZzz},
    {"sob", Skin::Yellow, Eyes::Squeeze, Brows::Worried, Mouth::Laugh, kStreams},
    {"awkward", Skin::Yellow, Eyes::Lines, Brows::None, Mouth::Teeth, kSweat | kBlush},
    {"angry", Skin::Red, Eyes::Dots, Brows::Angry, Mouth::Frown, kAnger},
    {"wink", Skin::Yellow, Eyes::Wink, Brows::None, Mouth::Tongue, kBlush},
    {"grin", Skin::Yellow, Eyes::Dots, Brows::None, Mouth::Teeth, kNone},
    {"surprised", Skin::Yellow, Eyes::Open, Brows::Raised, Mouth::Open, kNone},
    {"sad", Skin::Yellow, Eyes::Dots, Brows::Worried, Mouth::Frown, kNone},
    {"cool", Skin::Yellow, Eyes::Shades, Brows::None, Mouth::Smile, kNone},
    {"sweat", Skin::Yellow, Eyes::Lines, Brows::Worried, Mouth::Flat, kSweat},
    {"frantic", Skin::Red, Eyes::Squeeze, Brows::Angry, Mouth::Teeth, kAnger | kShake},
    {"vomit", Skin::Green, Eyes::Squeeze, Brows::None, Mouth::Vomit, kNone},
    {"chuckle", Skin::Yellow, Eyes::Left, Brows::None, Mouth::Smile, kBlush},
    {"cute", Skin::Yellow, Eyes::Shiny, Brows::None, Mouth::Smile, kBlush},
    {"eyeroll", Skin::Yellow, Eyes::Up, Brows::None, Mouth::Flat, kNone},
    {"haughty", Skin::Yellow, Eyes::Half, Brows::Raised, Mouth::Smirk, kNone},
    {"hungry", Skin::Yellow, Eyes::Dots, Brows::Worried, Mouth::Open, kDrool},
    {"sleepy", Skin::Yellow, Eyes::Half, Brows::None, Mouth::Wavy, kZzz},
    {"terrified", Skin::Blue, Eyes::Wide, Brows::Worried, Mouth::Open, kNone},
    {"drip", Skin::Yellow, Eyes::Dots, Brows::Worried, Mouth::Wavy, kSweat},
    {"laugh", Skin::Yellow, Eyes::Happy, Brows::None, Mouth::Laugh, kNone},
    {"soldier", Skin::Yellow, Eyes::Dots, Brows::Angry, Mouth::Flat, kHelmet},
    {"strive", Skin::Yellow, Eyes::Dots, Brows::Angry, Mouth::Teeth, kBand},
    {"curse", Skin::Red, Eyes::Open, Brows::Angry, Mouth::Laugh, kAnger},
    {"puzzled", Skin::Yellow, Eyes::Dots, Brows::Raised, Mouth::Wavy, kQuestion},
    {"shh", Skin::Yellow, Eyes::Dots, Brows::None, Mouth::None, kFinger},
    {"dizzy", Skin::Yellow, Eyes::Spirals, Brows::None, Mouth::Wavy, kNone},
    {"tormented", Skin::Yellow, Eyes::Crosses, Brows::Worried, Mouth::Teeth, kBandage},
    {"unlucky", Skin::Grey, Eyes::Lines, Brows::Worried, Mouth::Frown, kCloud},
    {"skull", Skin::Bone, Eyes::Hollow, Brows::None, Mouth::Teeth, kNone},
    {"knock", Skin::Yellow, Eyes::Crosses, Brows::None, Mouth::Open, kHammer},
    {"bye", Skin::Yellow, Eyes::Happy, Brows::None, Mouth::Smile, kWave},
    {"relief", Skin::Yellow, Eyes::Closed, Brows::None, Mouth::Smile, kSweat},
    {"pick", Skin::Yellow, Eyes::Half, Brows::None, Mouth::Flat, kPick},
    {"clap", Skin::Yellow, Eyes::Happy, Brows::None, Mouth::Grin, kClap},
    {"embarrassed", Skin::Red, Eyes::Lines, Brows::Worried, Mouth::Wavy, kSweat | kBlush},
    {"smirk", Skin::Yellow, Eyes::Left, Brows::Angry, Mouth::Smirk, kNone},
    {"humphleft", Skin::Yellow, Eyes::Left, Brows::Angry, Mouth::Small, kPuffLeft},
    {"humphright", Skin::Yellow, Eyes::Right, Brows::Angry, Mouth::Small, kPuffRight},
    {"yawn", Skin::Yellow, Eyes::Closed, Brows::None, Mouth::Yawn, kTear},
    {"despise", Skin::Yellow, Eyes::Half, Brows::Angry, Mouth::Frown, kNone},
    {"wronged", Skin::Yellow, Eyes::Squeeze, Brows::Worried, Mouth::Wavy, kTear},
    {"teary", Skin::Yellow, Eyes::Shiny, Brows::Worried, Mouth::Frown, kTear},
    {"sly", Skin::Yellow, Eyes::Right, Brows::Angry, Mouth::Smile, kNone},
    {"kiss", Skin::Yellow, Eyes::Closed, Brows::None, Mouth::Kiss, kBlush},
    {"scared", Skin::Blue, Eyes::Wide, Brows::Worried, Mouth::Teeth, kSweat},
    {"pitiful", Skin::Yellow, Eyes::Shiny, Brows::Worried, Mouth::Small, kNone},
    {"pig", Skin::Pink, Eyes::Dots, Brows::None, Mouth::Smile, kSnout},
    {"hug", Skin::Yellow, Eyes::Closed, Brows::None, Mouth::Smile, kArms},
    {"blowkiss", Skin::Yellow, Eyes::Wink, Brows::None, Mouth::Kiss, kHeart},
    {"jump", Skin::Yellow, Eyes::Happy, Brows::None, Mouth::Grin, kJump},
    {"shiver", Skin::Blue, Eyes::Squeeze, Brows::Worried, Mouth::Teeth, kShake},
    {"fume", Skin::Red, Eyes::Squeeze, Brows::Angry, Mouth::Frown, kPuffLeft | kPuffRight},
    {"spin", Skin::Yellow, Eyes::Spirals, Brows::None, Mouth::Smile, kSpin},
    {"kowtow", Skin::Yellow, Eyes::Closed, Brows::None, Mouth::Flat, kBow},
    {"turn", Skin::Yellow, Eyes::Right, Brows::Raised, Mouth::Small, kTurn},
    {"rope", Skin::Yellow, Eyes::Happy, Brows::None, Mouth::Open, kRope},
    {"wave", Skin::Yellow, Eyes::Dots, Brows::None, Mouth::Grin, kWave},
    {"excited", Skin::Yellow, Eyes::Stars, Brows::None, Mouth::Laugh, kSparkle},
    {"dance", Skin::Yellow, Eyes::Wink, Brows::None, Mouth::Grin, kMusic},
    {"smooch", Skin::Yellow, Eyes::Happy, Brows::None, Mouth::Kiss, kHeart | kBlush},
    // The kitten stickers, one face of each mood.
    {"kittyhappy", Skin::Fur, Eyes::Happy, Brows::None, Mouth::Grin, kKitty},
    {"kittyangry", Skin::Fur, Eyes::Dots, Brows::Angry, Mouth::Frown, kKitty | kAnger},
    {"kittynap", Skin::Fur, Eyes::Closed, Brows::None, Mouth::Small, kKitty | kZzz},
    {"kittyshy", Skin::Fur, Eyes::Happy, Brows::None, Mouth::Small, kKitty | kBlush},
    {"kittycry", Skin::Fur, Eyes::Squeeze, Brows::Worried, Mouth::Frown, kKitty | kStreams},
    {"kittylove", Skin::Fur, Eyes::Hearts, Brows::None, Mouth::Smile, kKitty | kHeart},
    {"kittywhat", Skin::Fur, Eyes::Open, Brows::Raised, Mouth::Flat, kKitty | kQuestion},
    {"kittybye", Skin::Fur, Eyes::Happy, Brows::None, Mouth::Smile, kKitty | kWave},
};

// The dark line colour shared by the eyes, brows and mouths, and by the outlines of the fingers
// and hands in extras.
const Rgb kFaceInk = hex(0x4A3320);
const Rgb kTearBlue = hex(0x4FB3F6);
const Rgb kPink = hex(0xF58CA0);

// Yellow leaves the switch and takes the return at the end, as would a skin added without a case.
// There is no default, so a compiler that warns about unhandled enum values can point out the
// missing one.
Rgb skinColour(Skin skin) {
  switch (skin) {
    case Skin::Red:
      return hex(0xFF7A52);
    case Skin::Green:
      return hex(0xA5D65A);
    case Skin::Blue:
      return hex(0xB5D3F5);
    case Skin::Pink:
      return hex(0xF9B4C4);
    case Skin::Grey:
      return hex(0xC9C9C9);
    case Skin::Bone:
      return hex(0xF4F1EA);
    case Skin::Fur:
      return hex(0xF6C27A);
    case Skin::Yellow:
      break;
  }
  return hex(0xFFCC3E);
}

// Here (x, y) is the centre of the round bottom, not of the whole drop. The tip lies 2.2r above it
// and the lowest point r below, so a drop with r = 2u is 6.4u tall.
void drop(cairo_t* cr, double x, double y, double r, Rgb c) {
  cairo_move_to(cr, x, y - r * 2.2);
  cairo_curve_to(cr, x + r * 0.6, y - r, x + r, y - r * 0.4, x + r, y);
  // With y growing downward, angles 0 to pi run from the right side through the bottom to the
  // left. The arc starts where the first curve ended, so the outline has no corner there.
  cairo_arc(cr, x, y, r, 0, M_PI);
  cairo_curve_to(cr, x - r, y - r * 0.4, x - r * 0.6, y - r, x, y - r * 2.2);
  set(cr, c);
  cairo_fill(cr);
}

// The lower tip is at y + r and the notch between the lobes at y - 0.5r. The control points lie
// well outside the shape: the heart itself is about 1.85r wide, so r = 9u gives roughly 16.6u.
void heart(cairo_t* cr, double x, double y, double r, Rgb c) {
  cairo_move_to(cr, x, y + r);
  cairo_curve_to(cr, x - r * 1.6, y - r * 0.2, x - r * 0.8, y - r * 1.5, x, y - r * 0.5);
  cairo_curve_to(cr, x + r * 0.8, y - r * 1.5, x + r * 1.6, y - r * 0.2, x, y + r);
  set(cr, c);
  cairo_fill(cr);
}

// One eye at (x, y); side is -1 for the left one and 1 for the right.
void eye(cairo_t* cr, Eyes eyes, double x, double y, double u, int side) {
  // The line width of the simple stroked eyes; ringed, spiral and shaded ones pass their own.
  const double lw = 1.3 * u;
  switch (eyes) {
    case Eyes::Dots:
      dot(cr, x, y, 1.7 * u, kFaceInk);
      break;
    case Eyes::Open:
    case Eyes::Up:
    case Eyes::Left:
    case Eyes::Right:
    case Eyes::Wide: {
      // Wide has a larger ring and, below, a smaller pupil (0.9u against 1.4u), so more white
      // shows all round it.
      const double r = eyes == Eyes::Wide ? 3.4 * u : 2.8 * u;
      cairo_arc(cr, x, y, r, 0, 2 * M_PI);
      set(cr, kWhite);
      // The preserving fill keeps the circle as the current path for the outline that follows; a
      // plain cairo_fill would clear it and leave nothing to stroke.
      cairo_fill_preserve(cr);
      stroke(cr, kFaceInk, 0.7 * u);
      // The shift is limited by the ring: a 1.4u pupil moved 1.3u sideways reaches 2.7u, just
      // inside the 2.8u radius, and the 1.4u shift of Up brings it exactly to the edge.
      const double px = eyes == Eyes::Left ? -1.3 * u : eyes == Eyes::Right ? 1.3 * u : 0;
      const double py = eyes == Eyes::Up ? -1.4 * u : 0;
      dot(cr, x + px, y + py, eyes == Eyes::Wide ? 0.9 * u : 1.4 * u, kFaceInk);
      break;
    }
    case Eyes::Happy:
      // From 1.1 pi to 1.9 pi the arc passes over the top of its circle, giving a hump. The centre
      // is lowered by 1u so that the hump sits around y.
      cairo_arc(cr, x, y + 1 * u, 2.2 * u, M_PI * 1.1, M_PI * 1.9);
      stroke(cr, kFaceInk, lw);
      break;
    case Eyes::Closed:
      // The reverse of Happy: 0.1 pi to 0.9 pi passes through the bottom, so the lid hangs down,
      // and the centre is raised by 1u instead.
      cairo_arc(cr, x, y - 1 * u, 2.2 * u, M_PI * 0.1, M_PI * 0.9);
      stroke(cr, kFaceInk, lw);
      break;
    case Eyes::Lines:
      line(cr, x - 2.2 * u, y, x + 2.2 * u, y);
      stroke(cr, kFaceInk, lw);
      break;
    case Eyes::Crosses:
      line(cr, x - 1.8 * u, y - 1.8 * u, x + 1.8 * u, y + 1.8 * u);
      line(cr, x + 1.8 * u, y - 1.8 * u, x - 1.8 * u, y + 1.8 * u);
      stroke(cr, kFaceInk, lw);
      break;
    case Eyes::Hearts:
      heart(cr, x, y, 2.4 * u, kRed);
      break;
    case Eyes::Wink:
      // The left eye stays an open dot and the right one becomes a "<", its point toward the nose.
      if (side < 0) {
        dot(cr, x, y, 1.7 * u, kFaceInk);
      } else {
        cairo_move_to(cr, x + 2 * u, y - 1.8 * u);
        cairo_line_to(cr, x - 1.6 * u, y);
        cairo_line_to(cr, x + 2 * u, y + 1.8 * u);
        stroke(cr, kFaceInk, lw);
      }
      break;
    case Eyes::Spirals:
      // Two full turns in steps of 0.2 radians, with the radius growing in step with the angle to
      // about 3.1u at the end.
      for (double t = 0; t < 4 * M_PI; t += 0.2) {
        const double r = 0.25 * u * t;
        // The exact comparison works because t starts at a literal 0; it opens the path at the
        // eye's centre. Multiplying by side below makes the two spirals mirror images.
        if (t == 0)
          cairo_move_to(cr, x, y);
        else
          cairo_line_to(cr, x + side * r * std::cos(t), y + r * std::sin(t));
      }
      stroke(cr, kFaceInk, 0.8 * u);
      break;
    case Eyes::Squeeze:
      // side mirrors the shape so that both points face outward: the left eye is a "<" and the
      // right one a ">".
      cairo_move_to(cr, x - side * 2 * u, y - 1.8 * u);
      cairo_line_to(cr, x + side * 1.6 * u, y);
      cairo_line_to(cr, x - side * 2 * u, y + 1.8 * u);
      stroke(cr, kFaceInk, lw);
      break;
    case Eyes::Shades:
      rounded(cr, x - 3.4 * u, y - 2 * u, 6.8 * u, 4.2 * u, 1.6 * u);
      set(cr, hex(0x222222));
      cairo_fill(cr);
      // The bridge is drawn once, with the left lens. Eyes 4.6u either side of the middle and
      // lenses reaching 3.4u leave a gap of 2.4u; this line spans 2.2u, and the round caps that
      // drawFace asks for cover the rest.
      if (side < 0) {
        line(cr, x + 3.4 * u, y - 1 * u, x + 5.6 * u, y - 1 * u);
        stroke(cr, hex(0x222222), 0.9 * u);
      }
      break;
    case Eyes::Shiny:
      dot(cr, x, y, 2.6 * u, kFaceInk);
      // The highlights do not use side, so they sit at the same place in both eyes, as if lit from
      // one direction.
      dot(cr, x + 0.9 * u, y - 0.9 * u, 0.9 * u, kWhite);
      dot(cr, x - 0.8 * u, y + 0.9 * u, 0.45 * u, kWhite);
      break;
    case Eyes::Half:
      // The lower half of a disc, closed by a straight edge. The lid line drawn next is wider than
      // the disc, 2.6u against 2.2u to each side, so it overhangs like an eyelid.
      cairo_arc(cr, x, y, 2.2 * u, 0, M_PI);
      cairo_close_path(cr);
      set(cr, kFaceInk);
      cairo_fill(cr);
      line(cr, x - 2.6 * u, y, x + 2.6 * u, y);
      stroke(cr, kFaceInk, lw);
      break;
    case Eyes::Stars:
      star(cr, x, y, 2.8 * u, hex(0xFF6A00));
      break;
    case Eyes::Hollow:
      cairo_arc(cr, x, y, 2.8 * u, 0, 2 * M_PI);
      set(cr, hex(0x333333));
      cairo_fill(cr);
      break;
  }
}

// Takes the centre of the eye, not of the brow; h lifts the brow above it. The cases just build a
// path and the stroke at the end paints it, which is why None returns early.
void brow(cairo_t* cr, Brows brows, double x, double y, double u, int side) {
  const double h = 3.4 * u;
  switch (brows) {
    case Brows::None:
      return;
    // The inner end, toward the nose, is low on an angry brow and high on a worried one.
    case Brows::Angry:
      // Multiplying by side mirrors the line, so one formula serves both eyes. The inner end comes
      // out 2.8u above the eye's centre and the outer end 4.6u above.
      line(cr, x - side * 2.4 * u, y - h + 0.6 * u, x + side * 2 * u, y - h - 1.2 * u);
      break;
    case Brows::Worried:
      line(cr, x - side * 2.4 * u, y - h - 1.2 * u, x + side * 2 * u, y - h + 0.6 * u);
      break;
    case Brows::Raised:
      if (side < 0)
        cairo_arc(cr, x, y - h + 0.6 * u, 2.4 * u, M_PI * 1.15, M_PI * 1.85);
      else
        line(cr, x - 2.2 * u, y - h + 0.2 * u, x + 2.2 * u, y - h + 0.2 * u);
      break;
  }
  stroke(cr, kFaceInk, 1.1 * u);
}

// Draws the mouth around (cx, y), with y near the height of its corners. None returns without
// touching the path, for faces whose extras cover that place.
void mouth(cairo_t* cr, Mouth m, double cx, double y, double u) {
  const double lw = 1.3 * u;
  switch (m) {
    case Mouth::None:
      return;
    case Mouth::Smile:
      // The circle's centre is above the mouth, so this piece of its bottom curves upward at the
      // ends: the corners are about 3.6u out near y, and the lowest point is at y + 2u.
      cairo_arc(cr, cx, y - 2.4 * u, 4.4 * u, M_PI * 0.2, M_PI * 0.8);
      stroke(cr, kFaceInk, lw);
      break;
    case Mouth::Frown:
      // The counterpart of Smile, taken from the top of a circle centred below, so the middle is
      // the highest point, at y - 0.4u.
      cairo_arc(cr, cx, y + 3.6 * u, 4 * u, M_PI * 1.22, M_PI * 1.78);
      stroke(cr, kFaceInk, lw);
      break;
    case Mouth::Grin:
    case Mouth::Laugh: {
      // Grin and Laugh share one half disc of radius w, flat side up. The teeth and tongue below
      // are placed as fractions of w, so they stay inside it at either size.
      const double w = m == Mouth::Laugh ? 5.6 * u : 4.4 * u;
      cairo_move_to(cr, cx - w, y - 0.6 * u);
      cairo_line_to(cr, cx + w, y - 0.6 * u);
      // Starts at the right end of the line just drawn and returns along the bottom to its left
      // end, which closes the shape.
      cairo_arc(cr, cx, y - 0.6 * u, w, 0, M_PI);
      set(cr, hex(0x7A2E1E));
      cairo_fill(cr);
      // The strip of upper teeth is 80% of the mouth's width and 1.3u deep, narrow enough that its
      // lower corners stay within the curve.
      cairo_rectangle(cr, cx - w * 0.8, y - 0.6 * u, w * 1.6, 1.3 * u);
      set(cr, kWhite);
      cairo_fill(cr);
      if (m == Mouth::Laugh) {
        // The tongue is the upper half of a disc. For w = 5.6u its flat side lies 4.2u below y and
        // reaches 2.5u to each side, still inside the mouth.
        cairo_arc(cr, cx, y + w * 0.75, w * 0.45, M_PI, 2 * M_PI);
        set(cr, hex(0xF06A6A));
        cairo_fill(cr);
      }
      break;
    }
    case Mouth::Open:
      // cairo has no ellipse call, so a unit circle is added under a scaled matrix. cairo
      // transforms points as they are added and the path outlives the restore, so the fill sees an
      // ellipse of 4.8u by 5.6u.
      cairo_save(cr);
      cairo_translate(cr, cx, y + 0.6 * u);
      cairo_scale(cr, 2.4 * u, 2.8 * u);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      set(cr, hex(0x7A2E1E));
      cairo_fill(cr);
      break;
    case Mouth::Yawn:
      cairo_save(cr);
      cairo_translate(cr, cx, y + 1 * u);
      cairo_scale(cr, 3.4 * u, 4 * u);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      set(cr, hex(0x7A2E1E));
      cairo_fill(cr);
      // The tongue's lower edge is at y + 4.6u, inside the yawn, whose lowest point is at y + 5u.
      dot(cr, cx, y + 3 * u, 1.6 * u, hex(0xF06A6A));
      break;
    case Mouth::Flat:
      line(cr, cx - 3.6 * u, y, cx + 3.6 * u, y);
      stroke(cr, kFaceInk, lw);
      break;
    case Mouth::Tongue:
      // The same curve as Smile. The tongue is painted after it, a little right of the middle,
      // starting near the lowest part of the smile.
      cairo_arc(cr, cx, y - 2.4 * u, 4.4 * u, M_PI * 0.2, M_PI * 0.8);
      stroke(cr, kFaceInk, lw);
      cairo_arc(cr, cx + 1.2 * u, y + 1.8 * u, 1.8 * u, 0, M_PI);
      cairo_close_path(cr);
      set(cr, hex(0xF0506A));
      cairo_fill(cr);
      break;
    case Mouth::Zip:
      line(cr, cx - 4 * u, y, cx + 4 * u, y);
      stroke(cr, kFaceInk, lw);
      // Runs over -3, -1, 1 and 3, giving four cross stitches. They need a stroke of their own
      // because cairo applies one line width to a whole path.
      for (int i = -3; i <= 3; i += 2)
        line(cr, cx + i * u, y - 1.2 * u, cx + i * u, y + 1.2 * u);
      stroke(cr, kFaceInk, 0.7 * u);
      break;
    case Mouth::Wavy:
      cairo_move_to(cr, cx - 4 * u, y + 0.8 * u);
      // Four curves, each 2u wide, run from cx - 4u to cx + 4u. Even ones are pulled up and odd
      // ones down by their control points, and they end in turn at y + 0.8u and y - 0.8u.
      for (int i = 0; i < 4; ++i)
        cairo_curve_to(cr, cx + (-4 + i * 2 + 0.7) * u, y + (i % 2 ? 1.8 : -1.4) * u,
                       cx + (-4 + i * 2 + 1.3) * u, y + (i % 2 ? 1.8 : -1.4) * u, cx + (-2 + i * 2) * u,
                       y + 0.8 * u * (i % 2 ? 1 : -1) * -1);
      stroke(cr, kFaceInk, lw * 0.9);
      break;
    case Mouth::Small:
      dot(cr, cx, y + 0.4 * u, 1.3 * u, kFaceInk);
      break;
    case Mouth::Kiss:
      // Two half circles bulging to the right, like a 3. The first ends and the second begins at
      // (cx, y + 0.2u), so they meet without a gap; moving one centre means moving the other.
      cairo_arc(cr, cx, y - 0.9 * u, 1.1 * u, -M_PI / 2, M_PI / 2);
      cairo_arc(cr, cx, y + 1.3 * u, 1.1 * u, -M_PI / 2, M_PI / 2);
      stroke(cr, kFaceInk, lw);
      break;
    case Mouth::Smirk:
      // Uneven on purpose: the left corner stays low and the right one rises to y - 1.8u.
      cairo_move_to(cr, cx - 3 * u, y + 0.4 * u);
      cairo_curve_to(cr, cx, y + 1.2 * u, cx + 2.4 * u, y + 0.6 * u, cx + 3.8 * u, y - 1.8 * u);
      stroke(cr, kFaceInk, lw);
      break;
    case Mouth::Teeth:
      // The box runs from y - 1.6u to y + 2u, so the line at y + 0.2u halves it. With the three
      // uprights at -2.2u, 0 and 2.2u that makes two rows of four teeth.
      rounded(cr, cx - 4.6 * u, y - 1.6 * u, 9.2 * u, 3.6 * u, 1.2 * u);
      set(cr, kWhite);
      cairo_fill_preserve(cr);
      stroke(cr, kFaceInk, 0.8 * u);
      line(cr, cx - 4.6 * u, y + 0.2 * u, cx + 4.6 * u, y + 0.2 * u);
      for (int i = -1; i <= 1; ++i)
        line(cr, cx + i * 2.2 * u, y - 1.6 * u, cx + i * 2.2 * u, y + 2 * u);
      stroke(cr, kFaceInk, 0.6 * u);
      break;
    case Mouth::Vomit:
      cairo_save(cr);
      cairo_translate(cr, cx, y);
      cairo_scale(cr, 2.6 * u, 2 * u);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      set(cr, hex(0x7A2E1E));
      cairo_fill(cr);
      // Painted after the mouth so that it seems to pour out of it. It falls to y + 8u, which for
      // the mouth's place in drawFaceOf is cy + 13u, just past the rim of a full-size head.
      cairo_move_to(cr, cx - 2 * u, y + 0.6 * u);
      cairo_curve_to(cr, cx - 3 * u, y + 4 * u, cx - 1 * u, y + 6 * u, cx, y + 8 * u);
      cairo_curve_to(cr, cx + 1 * u, y + 6 * u, cx + 3 * u, y + 4 * u, cx + 2 * u, y + 0.6 * u);
      set(cr, hex(0x5BA82E));
      cairo_fill(cr);
      break;
  }
}

// A "z" of the given height with its top left at (x, y).
void zee(cairo_t* cr, double x, double y, double h) {
  // Adds to the path without painting, so the caller can place several letters and stroke them
  // together.
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + h, y);
  cairo_line_to(cr, x, y + h);
  cairo_line_to(cr, x + h, y + h);
}

// Paints the additions over a finished face. The tests are independent, so any number may apply,
// and a later one covers an earlier one where they meet. The caller passes a unit already scaled
// to the head, so in here the head's radius is 12.6u whatever its real size.
void extras(cairo_t* cr, unsigned e, double cx, double cy, double u) {
  // These repeat the eye offsets of drawFaceOf, 4.6 to the side and 2.4 up, so that tears start
  // under the eyes. Change them in both places together.
  const double ex = 4.6 * u, ey = cy - 2.4 * u;
  if (e & kBlush) {
    // Two flattened ellipses, one on each cheek, at 80% opacity so that some of the skin colour
    // comes through.
    for (int side : {-1, 1}) {
      cairo_save(cr);
      cairo_translate(cr, cx + side * 7.4 * u, cy + 2.4 * u);
      cairo_scale(cr, 2.4 * u, 1.4 * u);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      set(cr, kPink, 0.8);
      cairo_fill(cr);
    }
  }
  // With r = 2u the tip is 4.4u above the given centre, so the tear begins 1.2u below the middle
  // of the right-hand eye.
  if (e & kTear) drop(cr, cx + ex + 0.6 * u, ey + 5.6 * u, 2 * u, kTearBlue);
  if (e & kStreams) {
    for (int side : {-1, 1}) {
      // Each bar starts 1.6u below the middle of an eye and ends at cy + 8.2u, near the lower edge
      // of the face.
      rounded(cr, cx + side * ex - 1.2 * u, ey + 1.6 * u, 2.4 * u, 9 * u, 1.2 * u);
      set(cr, kTearBlue);
      cairo_fill(cr);
    }
  }
  if (e & kSweat) drop(cr, cx + 8.6 * u, cy - 6.4 * u, 1.8 * u, kTearBlue);
  if (e & kAnger) {
    const double ax = cx + 7.2 * u, ay = cy - 8.2 * u;
    for (int q = 0; q < 4; ++q) {
      // q % 2 chooses left or right and q / 2 upper or lower, so q from 0 to 3 visits the four
      // corners. For q = 1 the offset is right and up; the factor 1.6 then puts the circle 1.92u
      // from the middle on both axes.
      const double dx = (q % 2 ? 1 : -1) * 1.2 * u, dy = (q / 2 ? 1 : -1) * 1.2 * u;
      cairo_arc(cr, ax + dx * 1.6, ay + dy * 1.6, 1.3 * u, 0, 2 * M_PI);
      // Stroked inside the loop: cairo_arc draws a line from the current point if there is one, so
      // collecting the four circles in one path would link them.
      stroke(cr, hex(0xE0201A), 0.9 * u);
    }
  }
  if (e & kZzz) {
    zee(cr, cx + 6 * u, cy - 12.6 * u, 3.2 * u);
    zee(cr, cx + 10.4 * u, cy - 8 * u, 2.2 * u);
    // One stroke paints both letters, since zee leaves them on the path.
    stroke(cr, hex(0x3A7BD5), 1 * u);
  }
  if (e & kQuestion) {
    cairo_save(cr);
    drawGlyph(cr, "question", cx + 4 * u, cy - 14 * u, 11 * u, hex(0x3A7BD5));
    cairo_restore(cr);
  }
  if (e & kFinger) {
    rounded(cr, cx - 1.3 * u, cy + 0.6 * u, 2.6 * u, 10 * u, 1.3 * u);
    set(cr, hex(0xF2B14A));
    cairo_fill_preserve(cr);
    stroke(cr, kFaceInk, 0.6 * u);
    // At cy + 4.8u, about where a mouth would be. The "shh" row has no mouth, so this line across
    // the finger serves as its lips.
    line(cr, cx - 4 * u, cy + 4.8 * u, cx + 4 * u, cy + 4.8 * u);
    stroke(cr, kFaceInk, 1.2 * u);
  }
  if (e & kBandage) {
    cairo_save(cr);
    // Moving the origin to the plaster before rotating turns it about its own middle; in the other
    // order it would swing round the picture's corner. -0.6 radians is about 34 degrees
    // anticlockwise.
    cairo_translate(cr, cx - 5 * u, cy - 8 * u);
    cairo_rotate(cr, -0.6);
    rounded(cr, -4 * u, -1.4 * u, 8 * u, 2.8 * u, 1.2 * u);
    set(cr, kWhite);
    cairo_fill_preserve(cr);
    stroke(cr, hex(0xC0A080), 0.5 * u);
    line(cr, -0.7 * u, -1.4 * u, -0.7 * u, 1.4 * u);
    line(cr, 0.7 * u, -1.4 * u, 0.7 * u, 1.4 * u);
    stroke(cr, hex(0xC0A080), 0.5 * u);
    cairo_restore(cr);
  }
  if (e & kWave) {
    drawGlyph(cr, "hand", cx + 5 * u, cy - 1 * u, 11 * u, hex(0xE89A1C));
    for (int i = 0; i < 2; ++i) {
      // Centred on the middle of the hand glyph: 5u + 5.5u across and -1u + 5.5u down. The two
      // arcs, of radius 6u and 8u, sit at its upper right as signs of motion.
      cairo_arc(cr, cx + 10.5 * u, cy + 4.5 * u, (6 + i * 2) * u, -M_PI * 0.45, -M_PI * 0.15);
      stroke(cr, kGrey, 0.7 * u);
    }
  }
  if (e & kPick) {
    rounded(cr, cx - 1 * u, cy + 0.4 * u, 2.4 * u, 11 * u, 1.2 * u);
    set(cr, hex(0xF2B14A));
    cairo_fill_preserve(cr);
    stroke(cr, kFaceInk, 0.6 * u);
  }
  if (e & kDrool) drop(cr, cx + 3 * u, cy + 9.6 * u, 1.2 * u, kTearBlue);
  if (e & kShake) {
    for (int side : {-1, 1})
      for (int i = 0; i < 2; ++i) {
        // Radii of 13u and 14.6u keep both lines outside the 12.6u head. Each spans 0.35 radians,
        // about 20 degrees, above and below the horizontal, and the left pair is centred on pi.
        cairo_arc(cr, cx, cy, (13 + i * 1.6) * u, side > 0 ? -0.35 : M_PI - 0.35,
                  side > 0 ? 0.35 : M_PI + 0.35);
        stroke(cr, hex(0x3A7BD5), 0.7 * u);
      }
  }
  if (e & kHeart) heart(cr, cx + 9.4 * u, cy + 4.4 * u, 2.6 * u, kRed);
  // One loop serves both directions, and a row with both bits, such as "fume", gets both puffs.
  for (const auto& [bit, side] : {std::pair{kPuffLeft, -1}, std::pair{kPuffRight, 1}})
    if (e & bit) {
      // The three dots shrink as they move away: distances of 7u, 9u and 11u from the middle with
      // radii of 1.6u, 1.3u and 1u.
      for (int i = 0; i < 3; ++i)
        dot(cr, cx + side * (7 + i * 2) * u, cy + (6 + i * 0.4) * u, (1.6 - i * 0.3) * u, hex(0xB0B0B0));
    }
  if (e & kHammer) {
    cairo_save(cr);
    cairo_translate(cr, cx + 7 * u, cy - 9 * u);
    cairo_rotate(cr, 0.7);
    // The handle comes first so that the hammer's head, which reaches 1u further down than the
    // handle's top, hides the join.
    cairo_rectangle(cr, -0.8 * u, -1 * u, 1.6 * u, 8 * u);
    set(cr, hex(0x9B6A3C));
    cairo_fill(cr);
    rounded(cr, -3.6 * u, -3.4 * u, 7.2 * u, 3.4 * u, 0.8 * u);
    set(cr, hex(0x666666));
    cairo_fill(cr);
    cairo_restore(cr);
  }
  if (e & kClap) {
    for (int side : {-1, 1}) {
      cairo_save(cr);
      cairo_translate(cr, cx + side * 2.2 * u, cy + 9 * u);
      // The tilt takes the sign of the side, about 23 degrees each way, so the hands lean apart at
      // the fingertips.
      cairo_rotate(cr, side * 0.4);
      rounded(cr, -2 * u, -4 * u, 4 * u, 7 * u, 2 * u);
      set(cr, hex(0xF2B14A));
      cairo_fill_preserve(cr);
      stroke(cr, kFaceInk, 0.6 * u);
      cairo_restore(cr);
    }
  }
  if (e & kArms) {
    for (int side : {-1, 1}) {
      // Each arm starts within the head's outline and curves out and up past it; side mirrors the
      // same curve for the other arm.
      cairo_move_to(cr, cx + side * 6 * u, cy + 10 * u);
      cairo_curve_to(cr, cx + side * 12 * u, cy + 10 * u, cx + side * 13 * u, cy + 2 * u, cx + side * 11 * u,
                     cy - 2 * u);
      stroke(cr, hex(0xE89A1C), 2.2 * u);
    }
  }
  if (e & kSnout) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy + 3.4 * u);
    cairo_scale(cr, 3.6 * u, 2.6 * u);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    set(cr, hex(0xF08BA2));
    cairo_fill(cr);
    dot(cr, cx - 1.2 * u, cy + 3.4 * u, 0.7 * u, kFaceInk);
    dot(cr, cx + 1.2 * u, cy + 3.4 * u, 0.7 * u, kFaceInk);
  }
  if (e & kSpin) {
    // A radius of 13.2u clears the head by 0.6u. The arc covers 1.2 pi, or 216 degrees, so it
    // reads as motion and not as a closed ring.
    cairo_arc(cr, cx, cy, 13.2 * u, -M_PI * 0.9, M_PI * 0.3);
    stroke(cr, hex(0x3A7BD5), 1 * u);
  }
  if (e & kTurn) {
    cairo_arc(cr, cx, cy + 2 * u, 11 * u, M_PI * 0.6, M_PI * 1.2);
    stroke(cr, hex(0x3A7BD5), 1.1 * u);
  }
  if (e & kRope) {
    // Passes over the top of the head at a radius of 13u; the sides are left open, where the hands
    // would hold the rope.
    cairo_arc(cr, cx, cy + 1 * u, 13 * u, M_PI * 1.05, M_PI * 1.95);
    stroke(cr, hex(0xD9432F), 1 * u);
  }
  if (e & kJump) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy + 13 * u);
    // Flattens a unit circle into an ellipse 14u wide and 2u high, which is then filled with black
    // at a quarter opacity.
    cairo_scale(cr, 7 * u, 1 * u);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    set(cr, hex(0x000000), 0.25);
    cairo_fill(cr);
  }
  if (e & kSparkle) {
    star(cr, cx - 10.5 * u, cy - 10 * u, 2.6 * u, kGold);
    star(cr, cx + 10.5 * u, cy - 10 * u, 2.2 * u, kGold);
  }
  if (e & kMusic) {
    dot(cr, cx + 9 * u, cy - 8 * u, 1.6 * u, hex(0x8E5CC2));
    // The stem stands at 10.4u, just within the right edge of the note's head (9u + 1.6u), so the
    // two touch.
    line(cr, cx + 10.4 * u, cy - 8 * u, cx + 10.4 * u, cy - 13 * u);
    line(cr, cx + 10.4 * u, cy - 13 * u, cx + 12.6 * u, cy - 12 * u);
    stroke(cr, hex(0x8E5CC2), 0.9 * u);
  }
}

// Draws one row of kFaces in the square with its top left at (x, y) and side s. It paints from
// back to front: ears, head, headgear, eyes and brows, mouth, then extras. Shifts and rotations
// are set up first so that all the layers follow them, and the final restore undoes the rotation.
void drawFaceOf(cairo_t* cr, const Face& f, double x, double y, double s) {
  // The grid is 28 units wide, so s = 56 gives u = 2 and a full-size head of radius 25.2.
  const double u = s / 28;
  double cx = x + s / 2, cy = y + s / 2;
  // Heads with something beside or around them shrink to leave room. The waving hand reaches 16
  // units from the middle: scaled with the small head that is about 13.5u, inside the 14u half
  // width, while beside a full head it would stick out.
  const bool small =
      f.extras & (kWave | kQuestion | kArms | kJump | kRope | kSpin | kMusic | kSparkle | kKitty);
  const double r = (small ? 10.6 : 12.6) * u;
  cairo_save(cr);
  if (f.extras & kJump) cy -= 2 * u;
  if (f.extras & kKitty) cy += 1 * u;  // room above for the ears
  if (f.extras & kBow) {
    // Turns the head by 0.5 radians, about 29 degrees clockwise, about a point 3u below its
    // middle. Moving the origin there and back keeps that point fixed, and it stays in force until
    // the restore at the end.
    cairo_translate(cr, cx, cy + 3 * u);
    cairo_rotate(cr, 0.5);
    cairo_translate(cr, -cx, -cy - 3 * u);
  }
  if (f.extras & kSnout) {
    // The ears go down before the head, whose disc then covers their inner corners.
    for (int side : {-1, 1}) {
      cairo_move_to(cr, cx + side * 4 * u, cy - 10 * u);
      cairo_line_to(cr, cx + side * 11 * u, cy - 12.6 * u);
      cairo_line_to(cr, cx + side * 10 * u, cy - 5 * u);
      cairo_close_path(cr);
      set(cr, hex(0xF08BA2));
      cairo_fill(cr);
    }
  }
  if (f.extras & kKitty) {
    // Also drawn ahead of the head. The corners are measured from r so that the ears stay attached
    // to the smaller head; their tips reach r + 2.4u above its middle.
    for (int side : {-1, 1}) {
      cairo_move_to(cr, cx + side * 3 * u, cy - r + 1.2 * u);
      cairo_line_to(cr, cx + side * (r + 0.6 * u), cy - r - 2.4 * u);
      cairo_line_to(cr, cx + side * (r - 0.4 * u), cy - 3 * u);
      cairo_close_path(cr);
      set(cr, skinColour(f.skin));
      cairo_fill_preserve(cr);
      stroke(cr, hex(0xD08A1E), 0.8 * u);
      // A smaller pink triangle inside the ear just painted, leaving a border of fur.
      cairo_move_to(cr, cx + side * 5 * u, cy - r + 1.6 * u);
      cairo_line_to(cr, cx + side * (r - 1 * u), cy - r - 0.4 * u);
      cairo_line_to(cr, cx + side * (r - 1.6 * u), cy - 5 * u);
      cairo_close_path(cr);
      set(cr, hex(0xF08BA2));
      cairo_fill(cr);
    }
  }
  if (f.extras & kHelmet) {
    cairo_arc(cr, cx, cy - 2 * u, r + 1 * u, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    set(cr, hex(0x5E7A3A));
    cairo_fill(cr);
  }
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  set(cr, skinColour(f.skin));
  cairo_fill_preserve(cr);
  // The head's rim; the disc and its outline hide whatever of the ears lies inside it.
  stroke(cr, f.skin == Skin::Bone ? hex(0xA09A8A) : hex(0xD08A1E), 0.8 * u);
  if (f.extras & kHelmet) {
    cairo_arc(cr, cx, cy - 2.4 * u, r + 1 * u, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    set(cr, hex(0x5E7A3A));
    cairo_fill(cr);
    // The brim overhangs the dome by 1u on each side. It lies at the height of the eyes, so the
    // helmet has to be finished before they are drawn.
    line(cr, cx - r - 2 * u, cy - 2.4 * u, cx + r + 2 * u, cy - 2.4 * u);
    stroke(cr, hex(0x3E5226), 1.4 * u);
  }
  if (f.extras & kBand) {
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    // The clip cuts the full-width stripe off at the head's rim. It is kept between save and
    // restore, as it would otherwise hide everything drawn later outside the head.
    cairo_clip(cr);
    cairo_rectangle(cr, x, cy - 9 * u, s, 3 * u);
    set(cr, hex(0xE0201A));
    cairo_fill(cr);
    cairo_restore(cr);
    // The loose end of the band pokes out past the rim, so it has to wait until the clip is gone.
    line(cr, cx + r - 1 * u, cy - 7.5 * u, cx + r + 2.5 * u, cy - 4 * u);
    stroke(cr, hex(0xE0201A), 1.4 * u);
  }
  if (f.extras & kCloud) {
    drawGlyph(cr, "cloud", cx - 6 * u, cy - 15.5 * u, 12 * u, hex(0x555555));
  }
  // 1 for a full head and 10.6 / 12.6, about 0.84, for a small one. Features and extras use fu
  // from here on, so they keep their place relative to the rim.
  const double k = r / (12.6 * u);  // a smaller head draws its features smaller
  const double fu = u * k;
  const double ey = cy - 2.4 * fu;
  // Shifts the eyes, brows and mouth to the right while the head's disc stays put, which makes the
  // face seem to look that way.
  const double turn = f.extras & kTurn ? 2.4 * fu : 0;
  for (int side : {-1, 1}) {
    eye(cr, f.eyes, cx + turn + side * 4.6 * fu, ey, fu, side);
    brow(cr, f.brows, cx + turn + side * 4.6 * fu, ey, fu, side);
  }
  mouth(cr, f.mouth, cx + turn, cy + 5 * fu, fu);
  if (f.extras & kKitty) {
    dot(cr, cx, cy + 2.2 * fu, 0.9 * fu, hex(0xF08BA2));
    for (int side : {-1, 1})
      for (const double dy : {-0.8, 1.0}) {
        line(cr, cx + side * 6.2 * fu, cy + 3 * fu + dy * fu, cx + side * 11.6 * fu,
             cy + 2.2 * fu + 2.2 * dy * fu);
        stroke(cr, kFaceInk, 0.5 * fu);
      }
  }
  // Comes last so that hands, tears and the like lie over the features, and takes fu so that they
  // fit the head's size.
  extras(cr, f.extras & ~(kHelmet | kBand | kCloud | kSnout | kBow | kKitty), cx, cy, fu);
  cairo_restore(cr);
}

// The smileys that are things rather than faces, each a figure of its own.
struct Symbol {
  // The key for drawFace, which would paint both pictures if a symbol shared its name with a face.
  const char* name;
  // Takes the middle of the picture and the size of one grid unit, unlike drawFace, which takes a
  // corner and the full side.
  std::function<void(cairo_t*, double cx, double cy, double u)> draw;
};

// A filled disc with an outline. Half of the line's width falls outside r, so the disc ends up r +
// lw / 2 in radius.
void ball(cairo_t* cr, double cx, double cy, double r, Rgb fill, Rgb edge, double lw) {
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  set(cr, fill);
  cairo_fill_preserve(cr);
  stroke(cr, edge, lw);
}

// Centres a glyph, where drawGlyph wants the top left corner. side counts grid units: 28 fills the
// picture, and 22 with u = 2 gives a glyph of 44 that starts 22 left of and above the middle.
void glyphAt(cairo_t* cr, const char* glyph, double cx, double cy, double u, double side, Rgb c) {
  drawGlyph(cr, glyph, cx - side * u / 2, cy - side * u / 2, side * u, c);
}

const Rgb kSkinHand = hex(0xF2B14A);

// Built on the first call and then shared by reference, so the functions are set up once. The
// order here is the order in which faceNames lists them.
const std::vector<Symbol>& symbols() {
  static const std::vector<Symbol> table = {
      {"cleaver",
       [](cairo_t* cr, double cx, double cy, double u) {
         rounded(cr, cx - 9 * u, cy - 8 * u, 13 * u, 11 * u, 1.5 * u);
         set(cr, hex(0xB8C2CC));
         cairo_fill_preserve(cr);
         stroke(cr, hex(0x6B7580), 0.8 * u);
         dot(cr, cx - 6 * u, cy - 5 * u, 1.2 * u, kWhite);
         rounded(cr, cx + 4 * u, cy - 4 * u, 7 * u, 3.4 * u, 1.6 * u);
         set(cr, hex(0x8B5A2B));
         cairo_fill(cr);
       }},
      {"watermelon",
       [](cairo_t* cr, double cx, double cy, double u) {
         cairo_arc(cr, cx, cy - 3 * u, 12 * u, 0, M_PI);
         cairo_close_path(cr);
         set(cr, hex(0x3E9B3A));
         cairo_fill(cr);
         // The flesh shares the rind's centre with a radius 2u smaller, which leaves an even green
         // edge along the curve.
         cairo_arc(cr, cx, cy - 3 * u, 10 * u, 0, M_PI);
         cairo_close_path(cr);
         set(cr, hex(0xF2484B));
         cairo_fill(cr);
         // Five seeds 3.4u apart, the odd ones higher than the even ones. For i = -1 the remainder
         // is -1, which still counts as true, so both sides match.
         for (int i = -2; i <= 2; ++i)
           dot(cr, cx + i * 3.4 * u, cy + (i % 2 ? 0 : 2.6) * u, 0.8 * u, kFaceInk);
       }},
      {"beer",
       [](cairo_t* cr, double cx, double cy, double u) {
         rounded(cr, cx - 7 * u, cy - 7 * u, 11 * u, 17 * u, 1.5 * u);
         set(cr, hex(0xF5B82E));
         cairo_fill(cr);
         cairo_arc(cr, cx + 5 * u, cy + 1 * u, 3.4 * u, -M_PI / 2, M_PI / 2);
         stroke(cr, hex(0xD99A1E), 1.6 * u);
         // Three overlapping discs, 3.2u apart with a radius of 2.6u, merge into one head of foam
         // over the rim of the glass.
         for (int i = 0; i < 3; ++i)
           dot(cr, cx - 4.6 * u + i * 3.2 * u, cy - 8 * u, 2.6 * u, kWhite);
       }},
      {"basketball",
       [](cairo_t* cr, double cx, double cy, double u) {
         ball(cr, cx, cy, 11 * u, hex(0xF28A1E), hex(0x7A3E10), 0.9 * u);
         line(cr, cx - 11 * u, cy, cx + 11 * u, cy);
         line(cr, cx, cy - 11 * u, cx, cy + 11 * u);
         // Without a new sub-path cairo would join the end of the last line to the start of the
         // arc with a stray straight line.
         cairo_new_sub_path(cr);
         // The side seam belongs to a circle centred outside the ball, so it comes within 4u of
         // the middle. An angle of 0.9 to each side stops it short of the ball's rim.
         cairo_arc(cr, cx - 13 * u, cy, 9 * u, -0.9, 0.9);
         cairo_new_sub_path(cr);
         cairo_arc(cr, cx + 13 * u, cy, 9 * u, M_PI - 0.9, M_PI + 0.9);
         stroke(cr, hex(0x7A3E10), 0.9 * u);
       }},
      {"pingpong",
       [](cairo_t* cr, double cx, double cy, double u) {
         cairo_save(cr);
         cairo_translate(cr, cx - 2 * u, cy - 2 * u);
         cairo_rotate(cr, -0.7);
         // The handle starts 4u from the bat's middle, so the 7.5u disc painted next covers its
         // upper end and no gap shows.
         rounded(cr, -1.4 * u, 4 * u, 2.8 * u, 8 * u, 1 * u);
         set(cr, hex(0x8B5A2B));
         cairo_fill(cr);
         cairo_restore(cr);
         ball(cr, cx - 2 * u, cy - 2 * u, 7.5 * u, hex(0xD9302A), hex(0x8B1A14), 0.8 * u);
         ball(cr, cx + 7 * u, cy - 8 * u, 2.6 * u, kWhite, kGrey, 0.6 * u);
       }},
      {"coffee",
       [](cairo_t* cr, double cx, double cy, double u) {
         cairo_move_to(cr, cx - 8 * u, cy - 3 * u);
         cairo_line_to(cr, cx + 6 * u, cy - 3 * u);
         cairo_line_to(cr, cx + 4.6 * u, cy + 8 * u);
         cairo_line_to(cr, cx - 6.6 * u, cy + 8 * u);
         cairo_close_path(cr);
         set(cr, kWhite);
         cairo_fill_preserve(cr);
         stroke(cr, hex(0x8B5A2B), 1 * u);
         cairo_arc(cr, cx + 6.2 * u, cy + 1.6 * u, 2.6 * u, -M_PI / 2, M_PI / 2);
         stroke(cr, hex(0x8B5A2B), 1.2 * u);
         rounded(cr, cx - 7.6 * u, cy - 3 * u, 13.2 * u, 2.2 * u, 1 * u);
         set(cr, hex(0x6B3E1E));
         cairo_fill(cr);
         // Runs for -1 and 1, giving two wisps of steam whose control points pull first left and
         // then right into an S.
         for (int i = -1; i <= 1; i += 2) {
           cairo_move_to(cr, cx + i * 2.4 * u, cy - 5 * u);
           cairo_curve_to(cr, cx + i * 2.4 * u - 2 * u, cy - 7.5 * u, cx + i * 2.4 * u + 2 * u, cy - 9 * u,
                          cx + i * 2.4 * u, cy - 11.5 * u);
         }
         stroke(cr, kGrey, 0.9 * u);
       }},
      {"rice",
       [](cairo_t* cr, double cx, double cy, double u) {
         cairo_arc(cr, cx, cy - 1 * u, 8.6 * u, M_PI, 2 * M_PI);
         set(cr, kWhite);
         cairo_fill_preserve(cr);
         stroke(cr, kLine, 0.6 * u);
         // The bowl is painted after the rice and is wider, 11u against 8.6u, so the mound seems
         // to rise from inside it.
         cairo_arc(cr, cx, cy - 1 * u, 11 * u, 0, M_PI);
         cairo_close_path(cr);
         set(cr, hex(0x3A7BD5));
         cairo_fill(cr);
         line(cr, cx - 5 * u, cy + 4 * u, cx + 5 * u, cy + 4 * u);
         stroke(cr, kWhite, 1 * u);
         line(cr, cx + 2 * u, cy - 12 * u, cx + 10 * u, cy - 4 * u);
         line(cr, cx + 4.4 * u, cy - 12.6 * u, cx + 11 * u, cy - 6 * u);
         stroke(cr, hex(0x8B5A2B), 0.9 * u);
       }},
      {"rose",
       [](cairo_t* cr, double cx, double cy, double u) {
         // The stem starts at cy, inside the bloom drawn later, so its top is hidden.
         line(cr, cx, cy, cx, cy + 12 * u);
         stroke(cr, hex(0x3E9B3A), 1.4 * u);
         cairo_save(cr);
         cairo_translate(cr, cx + 3 * u, cy + 6 * u);
         cairo_scale(cr, 3 * u, 1.4 * u);
         cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
         cairo_restore(cr);
         set(cr, hex(0x3E9B3A));
         cairo_fill(cr);
         ball(cr, cx, cy - 4 * u, 7 * u, hex(0xE0203A), hex(0x9A1024), 0.7 * u);
         // The two arcs deliberately share one sub-path: cairo links the end of the first to the
         // start of the second, and the whole reads as one rolled petal.
         cairo_arc(cr, cx, cy - 4 * u, 3.6 * u, 0.5, 5.2);
         cairo_arc(cr, cx + 0.6 * u, cy - 4 * u, 1.6 * u, 0, 4.5);
         stroke(cr, hex(0x9A1024), 0.8 * u);
       }},
      {"wilt",
       [](cairo_t* cr, double cx, double cy, double u) {
         cairo_move_to(cr, cx - 2 * u, cy + 12 * u);
         // The stem rises, bends over and ends 2u above cy. The bloom, centred 4u below that with
         // a radius of 5u, covers the end and seems to hang from it.
         cairo_curve_to(cr, cx - 2 * u, cy - 2 * u, cx + 4 * u, cy - 8 * u, cx + 7 * u, cy - 2 * u);
         stroke(cr, hex(0x7A7A3A), 1.4 * u);
         ball(cr, cx + 7 * u, cy + 2 * u, 5 * u, hex(0x8A5A4A), hex(0x5A3A2A), 0.7 * u);
         drop(cr, cx + 2 * u, cy + 11 * u, 1.4 * u, hex(0x8A5A4A));
       }},
      {"lips",
       [](cairo_t* cr, double cx, double cy, double u) {
         cairo_move_to(cr, cx - 11 * u, cy);
         cairo_curve_to(cr, cx - 6 * u, cy - 7 * u, cx - 2 * u, cy - 6 * u, cx, cy - 3.6 * u);
         cairo_curve_to(cr, cx + 2 * u, cy - 6 * u, cx + 6 * u, cy - 7 * u, cx + 11 * u, cy);
         // The lower lip runs back to the starting point, so the outline is closed before the
         // fill.
         cairo_curve_to(cr, cx + 6 * u, cy + 8 * u, cx - 6 * u, cy + 8 * u, cx - 11 * u, cy);
         set(cr, hex(0xE0203A));
         cairo_fill(cr);
         cairo_move_to(cr, cx - 10 * u, cy);
         cairo_curve_to(cr, cx - 4 * u, cy + 1.6 * u, cx + 4 * u, cy + 1.6 * u, cx + 10 * u, cy);
         stroke(cr, hex(0x9A1024), 0.8 * u);
       }},
      {"heart",
       [](cairo_t* cr, double cx, double cy, double u) { heart(cr, cx, cy + 1 * u, 9 * u, hex(0xE8283C)); }},
      {"heartbreak",
       [](cairo_t* cr, double cx, double cy, double u) {
         heart(cr, cx, cy + 1 * u, 9 * u, hex(0xB0283C));
         // The crack follows the heart's own measures: with a centre of cy + 1u and r = 9u, the
         // notch is at cy - 3.5u and the tip at cy + 10u.
         cairo_move_to(cr, cx, cy - 3.6 * u);
         cairo_line_to(cr, cx - 2 * u, cy);
         cairo_line_to(cr, cx + 1.6 * u, cy + 3 * u);
         cairo_line_to(cr, cx - 1 * u, cy + 6 * u);
         cairo_line_to(cr, cx, cy + 10 * u);
         stroke(cr, kWhite, 1.4 * u);
       }},
      {"cake",
       [](cairo_t* cr, double cx, double cy, double u) {
         rounded(cr, cx - 10 * u, cy, 20 * u, 10 * u, 1.5 * u);
         set(cr, hex(0xF7C8A0));
         cairo_fill(cr);
         rounded(cr, cx - 10 * u, cy - 1 * u, 20 * u, 4 * u, 2 * u);
         set(cr, hex(0xF58CA0));
         cairo_fill(cr);
         rounded(cr, cx - 1 * u, cy - 8 * u, 2 * u, 7 * u, 0.6 * u);
         set(cr, hex(0x3A7BD5));
         cairo_fill(cr);
         // The flame's round bottom, 1.4u below its centre, lands exactly on the candle's top at
         // cy - 8u.
         drop(cr, cx, cy - 9.4 * u, 1.4 * u, kOrange);
       }},
      {"lightning", [](cairo_t* cr, double cx, double cy,
                       double u) { glyphAt(cr, "flash", cx, cy, u, 28, hex(0xF5B82E)); }},
      {"bomb",
       [](cairo_t* cr, double cx, double cy, double u) {
         ball(cr, cx - 1.5 * u, cy + 2.5 * u, 9 * u, hex(0x333333), hex(0x111111), 0.6 * u);
         dot(cr, cx - 4.5 * u, cy - 0.5 * u, 2 * u, hex(0x777777));
         // The fuse starts just inside the 9u ball and ends close to the star that serves as its
         // spark.
         cairo_move_to(cr, cx + 4.5 * u, cy - 4 * u);
         cairo_curve_to(cr, cx + 6 * u, cy - 8 * u, cx + 8 * u, cy - 9 * u, cx + 9.5 * u, cy - 10 * u);
         stroke(cr, hex(0x9B6A3C), 1.2 * u);
         star(cr, cx + 10 * u, cy - 10.5 * u, 3 * u, kOrange);
       }},
      {"knife",
       [](cairo_t* cr, double cx, double cy, double u) {
         cairo_save(cr);
         cairo_translate(cr, cx, cy);
         // The knife is laid out flat with its point to the left, then turned 45 degrees
         // anticlockwise, which leaves the point at the lower left.
         cairo_rotate(cr, -M_PI / 4);
         cairo_move_to(cr, -12 * u, 0);
         cairo_curve_to(cr, -6 * u, -3 * u, 0, -3 * u, 3 * u, -3 * u);
         cairo_line_to(cr, 3 * u, 1.6 * u);
         cairo_line_to(cr, -12 * u, 0);
         set(cr, hex(0xB8C2CC));
         cairo_fill(cr);
         rounded(cr, 3 * u, -2.2 * u, 9 * u, 3.4 * u, 1.4 * u);
         set(cr, hex(0x222222));
         cairo_fill(cr);
         cairo_restore(cr);
       }},
      {"soccer",
       [](cairo_t* cr, double cx, double cy, double u) {
         ball(cr, cx, cy, 11 * u, kWhite, hex(0x222222), 0.9 * u);
         for (int i = 0; i < 5; ++i) {
           // Starts at the top and goes round in steps of 72 degrees. The loop for the seams
           // repeats the same angles, so each seam begins at a corner of the pentagon and runs out
           // to the rim.
           const double a = -M_PI / 2 + i * 2 * M_PI / 5;
           if (i == 0)
             cairo_move_to(cr, cx + 3.6 * u * std::cos(a), cy + 3.6 * u * std::sin(a));
           else
             cairo_line_to(cr, cx + 3.6 * u * std::cos(a), cy + 3.6 * u * std::sin(a));
         }
         cairo_close_path(cr);
         set(cr, hex(0x222222));
         cairo_fill(cr);
         for (int i = 0; i < 5; ++i) {
           const double a = -M_PI / 2 + i * 2 * M_PI / 5;
           line(cr, cx + 3.6 * u * std::cos(a), cy + 3.6 * u * std::sin(a), cx + 11 * u * std::cos(a),
                cy + 11 * u * std::sin(a));
         }
         stroke(cr, hex(0x222222), 0.9 * u);
       }},
      {"ladybug",
       [](cairo_t* cr, double cx, double cy, double u) {
         // The head goes first so that the body overlaps it and just its top shows.
         dot(cr, cx, cy - 7 * u, 3.6 * u, hex(0x222222));
         ball(cr, cx, cy + 1.5 * u, 9.5 * u, hex(0xE02A20), hex(0x222222), 0.8 * u);
         line(cr, cx, cy - 8 * u, cx, cy + 11 * u);
         stroke(cr, hex(0x222222), 0.9 * u);
         for (const auto& [dx, dy] :
              {std::pair{-4.5, -1.0}, std::pair{4.5, -1.0}, std::pair{-3.5, 5.0}, std::pair{3.5, 5.0}})
           dot(cr, cx + dx * u, cy + dy * u, 1.8 * u, hex(0x222222));
       }},
      {"poop",
       [](cairo_t* cr, double cx, double cy, double u) {
         const Rgb brown = hex(0x8B5A2B);
         // Each tier overlaps the one below by 1u, so there are no gaps. The corner radius is half
         // the height in all three, which makes their ends fully round.
         rounded(cr, cx - 11 * u, cy + 3 * u, 22 * u, 8 * u, 4 * u);
         set(cr, brown);
         cairo_fill(cr);
         rounded(cr, cx - 8 * u, cy - 3 * u, 16 * u, 7 * u, 3.5 * u);
         set(cr, hex(0x9E6A36));
         cairo_fill(cr);
         rounded(cr, cx - 5 * u, cy - 8 * u, 10 * u, 6 * u, 3 * u);
         set(cr, brown);
         cairo_fill(cr);
         dot(cr, cx + 1 * u, cy - 10.5 * u, 2 * u, brown);
       }},
      {"moon",
       [](cairo_t* cr, double cx, double cy, double u) {
         // The crescent: the full disc with a second one cut out of its upper right.
         cairo_push_group(cr);
         dot(cr, cx, cy, 11 * u, hex(0xF5C542));
         // In this mode a shape erases what it covers, so the white of the next disc is never
         // seen. It acts inside the group started above; drawn straight onto the surface it would
         // also cut a hole in whatever lies behind the moon.
         cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
         dot(cr, cx + 5 * u, cy - 3 * u, 9 * u, kWhite);
         // Ending the group also brings back the operator in force before it, so the finished
         // crescent is painted over the background in the normal way.
         cairo_pop_group_to_source(cr);
         cairo_paint(cr);
       }},
      {"sun",
       [](cairo_t* cr, double cx, double cy, double u) {
         for (int i = 0; i < 8; ++i) {
           const double a = i * M_PI / 4;
           // Eight rays, 45 degrees apart, start 2u beyond the edge of the 6.5u disc.
           line(cr, cx + 8.5 * u * std::cos(a), cy + 8.5 * u * std::sin(a), cx + 12.5 * u * std::cos(a),
                cy + 12.5 * u * std::sin(a));
         }
         stroke(cr, hex(0xFF8A00), 1.8 * u);
         dot(cr, cx, cy, 6.5 * u, hex(0xFF6A00));
       }},
      {"gift", [](cairo_t* cr, double cx, double cy,
                  double u) { glyphAt(cr, "gift", cx, cy, u, 28, hex(0xE0303A)); }},
      {"strong",
       [](cairo_t* cr, double cx, double cy, double u) { glyphAt(cr, "thumb", cx, cy, u, 28, kSkinHand); }},
      {"weak",
       [](cairo_t* cr, double cx, double cy, double u) {
         cairo_save(cr);
         cairo_translate(cr, cx, cy);
         // Flips the thumb upside down. The origin is moved to the middle first, so the glyph
         // turns over in place and is drawn at (0, 0).
         cairo_scale(cr, 1, -1);
         glyphAt(cr, "thumb", 0, 0, u, 28, hex(0x9A8A70));
         cairo_restore(cr);
       }},
      {"shake",
       [](cairo_t* cr, double cx, double cy, double u) {
         for (int side : {-1, 1}) {
           cairo_save(cr);
           cairo_translate(cr, cx + side * 3 * u, cy);
           // The hands are turned a quarter circle in opposite directions. The right one, in a
           // darker tone, is painted second and lies over the left.
           cairo_rotate(cr, side * M_PI / 2);
           glyphAt(cr, "hand", 0, 0, u, 22, side < 0 ? kSkinHand : hex(0xD98E2A));
           cairo_restore(cr);
         }
       }},
      {"victory",
       [](cairo_t* cr, double cx, double cy, double u) {
         line(cr, cx - 1 * u, cy + 2 * u, cx - 5 * u, cy - 11 * u);
         line(cr, cx + 1 * u, cy + 2 * u, cx + 5 * u, cy - 11 * u);
         stroke(cr, kSkinHand, 3.4 * u);
         // The palm covers the lower 2u of both fingers, which hides where the lines end.
         rounded(cr, cx - 6 * u, cy, 12 * u, 11 * u, 4 * u);
         set(cr, kSkinHand);
         cairo_fill(cr);
       }},
      {"salute",
       [](cairo_t* cr, double cx, double cy, double u) {
         rounded(cr, cx - 10 * u, cy - 7 * u, 11 * u, 15 * u, 4 * u);
         set(cr, hex(0xD98E2A));
         cairo_fill(cr);
         ball(cr, cx + 3 * u, cy, 7 * u, kSkinHand, hex(0xB07020), 0.8 * u);
         for (int i = -1; i <= 1; ++i)
           line(cr, cx + 3 * u, cy + i * 3 * u, cx + 9 * u, cy + i * 3 * u);
         stroke(cr, hex(0xB07020), 0.7 * u);
       }},
      {"beckon",
       [](cairo_t* cr, double cx, double cy, double u) {
         rounded(cr, cx - 7 * u, cy - 1 * u, 14 * u, 12 * u, 4 * u);
         set(cr, kSkinHand);
         cairo_fill(cr);
         // The finger goes up from the hand and hooks over to the right, its tip coming back down
         // to cy - 7u.
         cairo_move_to(cr, cx - 1 * u, cy);
         cairo_line_to(cr, cx - 1 * u, cy - 9 * u);
         cairo_curve_to(cr, cx - 1 * u, cy - 12 * u, cx + 5 * u, cy - 12 * u, cx + 4 * u, cy - 7 * u);
         stroke(cr, kSkinHand, 3 * u);
       }},
      {"fist",
       [](cairo_t* cr, double cx, double cy, double u) {
         rounded(cr, cx - 9 * u, cy - 8 * u, 18 * u, 17 * u, 5 * u);
         set(cr, kSkinHand);
         cairo_fill(cr);
         for (int i = 1; i <= 3; ++i)
           line(cr, cx - 9 * u + i * 4.5 * u, cy - 8 * u, cx - 9 * u + i * 4.5 * u, cy - 2 * u);
         line(cr, cx - 9 * u, cy - 2 * u, cx + 9 * u, cy - 2 * u);
         stroke(cr, hex(0xB07020), 0.8 * u);
       }},
      {"bad",
       [](cairo_t* cr, double cx, double cy, double u) {
         rounded(cr, cx - 8 * u, cy - 4 * u, 15 * u, 14 * u, 4 * u);
         set(cr, hex(0x9A8A70));
         cairo_fill(cr);
         line(cr, cx + 5 * u, cy - 2 * u, cx + 5 * u, cy - 11 * u);
         stroke(cr, hex(0x9A8A70), 2.6 * u);
       }},
      {"loveyou",
       [](cairo_t* cr, double cx, double cy, double u) {
         glyphAt(cr, "hand", cx - 3 * u, cy + 2 * u, u, 24, kSkinHand);
         heart(cr, cx + 8 * u, cy - 8 * u, 3.6 * u, kRed);
       }},
      {"no",
       [](cairo_t* cr, double cx, double cy, double u) {
         glyphAt(cr, "hand", cx, cy, u, 22, kSkinHand);
         cairo_arc(cr, cx, cy, 11 * u, 0, 2 * M_PI);
         // The bar ends 7.8u from the middle along both axes, about 11u along the diagonal, so it
         // meets the ring.
         line(cr, cx - 7.8 * u, cy - 7.8 * u, cx + 7.8 * u, cy + 7.8 * u);
         stroke(cr, kRed, 2 * u);
       }},
      {"ok",
       [](cairo_t* cr, double cx, double cy, double u) {
         for (int i = 0; i < 3; ++i)
           line(cr, cx + (0 + i * 3.4) * u, cy - 1 * u, cx + (0 + i * 3.4) * u, cy - 11 * u);
         stroke(cr, kSkinHand, 2.6 * u);
         // The ring is stroked apart from the fingers, since an arc added to their path would be
         // joined to the last one by a line.
         cairo_arc(cr, cx - 4 * u, cy + 3 * u, 4.6 * u, 0, 2 * M_PI);
         stroke(cr, kSkinHand, 2.6 * u);
       }},
      {"love",
       [](cairo_t* cr, double cx, double cy, double u) {
         heart(cr, cx - 4 * u, cy + 2 * u, 6 * u, hex(0xE8283C));
         heart(cr, cx + 5 * u, cy - 4 * u, 5 * u, hex(0xF58CA0));
       }},
      {"taichileft",
       [](cairo_t* cr, double cx, double cy, double u) {
         for (int side : {-1, 1}) {
           // The dark left half runs from pi / 2 round to 3 pi / 2, the light right half closes
           // the circle. Each fill joins its ends with a straight line.
           cairo_arc(cr, cx, cy, 11 * u, side < 0 ? M_PI / 2 : -M_PI / 2, side < 0 ? 3 * M_PI / 2 : M_PI / 2);
           set(cr, side < 0 ? hex(0x222222) : kWhite);
           cairo_fill(cr);
         }
         // Discs of half the big radius turn the straight divide into an S: the dark one bulges
         // into the light half above, the light one into the dark half below. The small eyes must
         // follow, or these would cover them.
         dot(cr, cx, cy - 5.5 * u, 5.5 * u, hex(0x222222));
         dot(cr, cx, cy + 5.5 * u, 5.5 * u, kWhite);
         dot(cr, cx, cy - 5.5 * u, 1.6 * u, kWhite);
         dot(cr, cx, cy + 5.5 * u, 1.6 * u, hex(0x222222));
         cairo_arc(cr, cx, cy, 11 * u, 0, 2 * M_PI);
         stroke(cr, hex(0x222222), 0.8 * u);
         chevron(cr, cx - 12 * u, cy + 10 * u, 4 * u, -1, 0, kRed, 1.2 * u);
       }},
  };
  return table;
}

// The right-hand tai chi is the left one mirrored.
void taichiRight(cairo_t* cr, double cx, double cy, double u) {
  // A scale of -1 across, set after moving the origin to the centre, mirrors the figure in place.
  // Its mark at the lower left therefore ends up at the lower right.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, -1, 1);
  // The entry is found by name, so renaming it in the table without changing the text here would
  // make the right-hand figure come out blank with no error.
  for (const auto& symbol : symbols())
    if (std::string(symbol.name) == "taichileft") symbol.draw(cr, 0, 0, u);
  cairo_restore(cr);
}

}  // namespace

// The names drawFace knows, in the order faces, symbols, mirrored figure. The list is put together
// on the first call and shared after that, so callers get a reference that stays valid.
const std::vector<std::string>& faceNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& f : kFaces)
      out.push_back(f.name);
    for (const auto& symbol : symbols())
      out.push_back(symbol.name);
    // Not a row of either table, so it is added by hand here and tested by hand in drawFace; the
    // two spellings have to agree.
    out.push_back("taichiright");
    return out;
  }();
  return names;
}

// Draws the picture called name in the square with its top left at (x, y) and side s. An unknown
// name draws nothing and reports nothing. The caller's line settings and matrix are put back at
// the end.
void drawFace(cairo_t* cr, const std::string& name, double x, double y, double s) {
  cairo_save(cr);
  // Set once for the pictures below, many of which rely on round ends, for example for fingers
  // drawn as thick lines.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (const auto& f : kFaces)
    if (name == f.name) drawFaceOf(cr, f, x, y, s);
  // The same 28-unit grid as in drawFaceOf, so symbols and faces come out at matching sizes.
  const double u = s / 28;
  for (const auto& symbol : symbols())
    if (name == symbol.name) symbol.draw(cr, x + s / 2, y + s / 2, u);
  if (name == "taichiright") taichiRight(cr, x + s / 2, y + s / 2, u);
  cairo_restore(cr);
}

}  // namespace pictures
