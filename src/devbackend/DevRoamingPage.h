#pragma once
// The roaming-message page as a person reads it: each kept message with who wrote it, when, and
// what it says; a picture as the picture; the messages no one reads as such (typing and read
// notices, commands, system notices) left out.

#include <cstdint>
#include <string>
#include <vector>

namespace DevRoamingPage {

struct Line {
  std::string sender;     // the name shown
  std::uint64_t msgTime;  // the server's stamp: seconds since 1970 in the high 32 bits
  std::string content;    // the message in its text form: a Content-Type header, a blank line, the body
};

// `pictureAddress` is the address that serves a content-service entry by its id, to which the id
// is appended ("http://host/v0.1/download?size=960&dentryId="); `lang` is the page's language, in
// which a smiley's code reads as its name.
std::string render(const std::vector<Line>& lines, const std::string& pictureAddress,
                   const std::string& lang = "zh-Hans");

}  // namespace DevRoamingPage
