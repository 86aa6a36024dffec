#pragma once
// What the course screens share: how hours are written, the system-bar back button, and the
// server time texts the lists show as dates.

#include <memory>
#include <optional>
#include <string>

#include "platform/base/Value.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Control.h"

namespace course_screens {

// Whether a figure counts as whole: it differs from its integer part by at most 0.001, compared
// in single precision as the hours have always been.
bool isWholeHour(double value);
// "%d" of the integer part for a whole figure, else "%.2f".
std::string hourText(double value);

// Reports an operation to the analytics component: the container event
// "wendel_data_analytics_event" with "operate_name" and "operate_param".
void reportOperation(const std::string& name, const std::string& text);

// The 40 × 40 back button of the system navigation bar ("faq_bak_normal", pressed
// "faq_bak_click"), calling `action` on touch-up.
plat::BarButtonItemPtr backBarButtonItem(plat::Control::Action action);

// A server time: a date-time text ("2016-03-01T10:20:30+08:00", "2016-03-01 10:20:30") or the
// wrapped form "/Date(<milliseconds>[+zone])/"; nothing when the text is neither.
std::optional<plat::Date> serverTime(const std::string& text);
// The server time written as "yyyy-MM-dd" (or another format); nothing when it cannot be read.
std::optional<std::string> serverTimeText(const std::string& text, const std::string& format = "yyyy-MM-dd");

}  // namespace course_screens
