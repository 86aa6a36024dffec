#pragma once
// The bundle of the smiley texts. `QYVSmileyHelper` only marks the bundle the texts ship in.

#include <string>
#include <string_view>

class QYVSmileyHelper {};

// The resources folder of the smiley texts: the folder "QYVSmileyBundle.bundle" of the bundle
// that holds the class when there is one, else that bundle's own folder. Worked out on the first
// call (plat::Bundle::mainSubBundlePathOnce); later calls answer the same folder whatever class
// they name.
std::string SmileyResourceBundle(std::string_view className = "QYVSmileyHelper");

// The text of `key` in that bundle's default strings table; a missing text shows its key.
std::string SmileyLocalizedString(const std::string& key);
