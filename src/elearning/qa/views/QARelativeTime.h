#pragma once
// The relative time the question and note lists and the question detail show for a server time
// read with `pattern` in the device's zone: under a minute (and for a time still to come) "1"
// minute; whole minutes below an hour; whole hours from one to twelve hours (12 included); then,
// up to a day, the "today" text when the time falls on today's date, else the date; after a day
// the date ("yyyy-MM-dd"). A text that does not read as a time gives "".

#include <string>

class QARelativeTime {
 public:
  static constexpr const char* kSecondsPattern = "yyyy-MM-dd HH:mm:ss";
  static constexpr const char* kMinutesPattern = "yyyy-MM-dd HH:mm";

  static std::string intervalSinceNow(const std::string& time, const std::string& pattern = kSecondsPattern);

  // The same text, and whether it tells a span before now (minutes or hours ago) rather than a
  // day: what a list marks as recent, whatever the language's words for it.
  struct Told {
    std::string text;
    bool ago = false;
  };
  static Told tell(const std::string& time, const std::string& pattern = kSecondsPattern);
};
