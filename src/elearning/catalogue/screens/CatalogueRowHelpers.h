#pragma once
// What the catalogue's list rows and screens share: building their subviews, loading a server
// picture over a bundle placeholder, reading the numbers the job service sends as text, the
// analytics event, and the all-study container a page sits in.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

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

// The container event "wendel_data_analytics_event" with {"operate_name", "operate_param"}.
void sendAnalytics(const std::string& name, const std::string& text);

// The all-study container holding the view: the first screen named "AllStudyViewController"
// among the next responders up the view's superviews (from its superview on); none outside one.
std::shared_ptr<plat::ViewController> allStudyHost(const std::shared_ptr<plat::View>& view);

// The course entity the course home opens with (its "entity" key): the fields given, the id and
// the hours only when present.
plat::Value courseEntityValue(const plat::Value& id, const std::string& name, const std::string& logo,
                              const std::optional<double>& userHour = std::nullopt,
                              const std::optional<double>& courseHour = std::nullopt);

}  // namespace catalogue
