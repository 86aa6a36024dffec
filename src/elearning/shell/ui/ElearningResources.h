#pragma once
// Texts, images and the resource bundle of the e-learning module.
//
// Texts come from the table "elearning2" of the component bundle "elearning2Bundle" in the
// device's language; a key the table lacks answers the key itself. Images are looked up by name
// (with or without extension) in the skin bundle first, then in the component bundle, then in
// the app's own resources; a name found nowhere gives an empty image that keeps the name.

#include <string>

#include "platform/image/Image.h"
#include "platform/ui/Color.h"
#include "platform/ui/View.h"

// The localised text of the key (the bundle is looked up afresh at every call).
std::string localStringByKey(const std::string& key);

// A text of the table by its key, looked up each time it is used: a screen's constant words
// (a title, a row's name) read in the device's language of the moment, like every other text.
struct LocalString {
  const char* key;
  operator std::string() const { return localStringByKey(key); }
  friend std::string operator+(const std::string& a, const LocalString& b) { return a + std::string(b); }
  friend std::string operator+(const LocalString& a, const std::string& b) { return std::string(a) + b; }
};

// The folder of the component bundle, found once per process.
std::string BundleResource();

// The image of that name from the skin bundle, the component bundle or the app.
plat::Image imageFrombundle(const std::string& name);

// A one-colour glyph (a bar's back arrow, tick or dots) drawn in that colour instead of its own,
// keeping its shape, its opacity and its name: a bar's glyphs take the bar's foreground so they
// read on whatever surface the bar has.
plat::Image glyphInColour(const plat::Image& glyph, const plat::Color& colour);

// Writes a word across a corner tag (a card's "recommended" or a course's "obligatory" pill): the
// tag's picture is only its coloured fill, so the word is a white label over it, centred and as
// large as the tag allows. A second call changes the word of the same label.
void wordOnBadge(plat::View& badge, const std::string& word);

// The first entry of the user-defaults list "AppleLanguages", or of the device's preferred
// languages while that list is not set ("" when neither has one).
std::string firstPreferredLanguage();

// Whether the device's system version is lower than `version`, comparing the dotted numbers
// part by part ("10.3.1" is not lower than "7.0").
bool systemVersionLowerThan(const std::string& version);
