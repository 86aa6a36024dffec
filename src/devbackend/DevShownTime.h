#pragma once
// The times the development backend writes into the pages it serves (an activity's page, a
// chat's history page), as the app's own screens show times: in the device's time zone
// (plat::Device), to the minute, "2027-01-10 01:00". campus-devbackend takes the machine's zone
// for the device's, as the app does, so a page and the lists beside it give one time.

#include <optional>
#include <string>

#include "platform/base/Value.h"

namespace devbackend {

std::string shownTime(plat::Date date);
// A stored time ("2027-01-10T09:00:00.000GMT+08:00") as the page shows it; a text that is no
// such time stands as it is.
std::string shownTime(const std::string& stored);

}  // namespace devbackend
