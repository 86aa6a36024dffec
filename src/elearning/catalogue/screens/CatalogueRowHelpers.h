#pragma once
// What the catalogue's list rows share: building their subviews, loading a server picture over a
// bundle placeholder, and reading the numbers the job service sends as text.

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/Color.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace catalogue {

// A clear label in the system font of that size, added to the parent.
std::shared_ptr<plat::Label> addRowLabel(const std::shared_ptr<plat::View>& parent, plat::Rect frame,
                                         double fontSize, plat::Color color);
std::shared_ptr<plat::ImageView> addRowImage(const std::shared_ptr<plat::View>& parent, plat::Rect frame);
std::shared_ptr<plat::View> addRowView(const std::shared_ptr<plat::View>& parent, plat::Rect frame);

// Shows the bundle placeholder and loads the picture of the address over it (as a thumbnail of
// three times the view's size). Only http and https addresses are loaded: pictures are named by
// server answers, which must never make the app read a local file; anything else, and a missing
// address, keeps the placeholder.
void loadRowPicture(const std::shared_ptr<plat::ImageView>& view, const std::string& url,
                    const std::string& placeholder);

// The text read as a single-precision number (leading blanks and a sign allowed, anything after
// the number ignored, nothing read as 0).
float floatOfText(std::string_view text);
// The text's leading decimal integer (0 when there is none), held to the 32-bit range.
int intOfText(std::string_view text);
// numerator ÷ denominator as the progress bars take it: 0 while the denominator is below 0.01 (no
// hours to count against) and whenever the share is not a finite number.
double progressShare(float numerator, float denominator);

}  // namespace catalogue
