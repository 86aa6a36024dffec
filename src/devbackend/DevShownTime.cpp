/*
 * Formats a date to the minute; a stored text is parsed into a date first and then takes the same
 * path.
 */
#include "devbackend/DevShownTime.h"

#include "platform/base/DateFormatter.h"

namespace devbackend {

std::string shownTime(plat::Date date) {
  return plat::DateFormatter("yyyy-MM-dd HH:mm").stringFromDate(date);
}

std::string shownTime(const std::string& stored) {
  const auto date = plat::DateFormatter("yyyy-MM-dd'T'HH:mm:ss.SSSZZZZ").dateFromString(stored);
  return date ? shownTime(*date) : stored;
}

}  // namespace devbackend
