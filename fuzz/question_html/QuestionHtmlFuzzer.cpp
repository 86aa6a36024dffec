// Question texts from the question bank's server, made safe for the question pages, and the
// learner's own text escaped for them. What the cleaner answers holds no script or frame and no
// event attribute ("on..."), and neither does what cleaning it again answers.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "elearning/questions/engine/QuestionHtml.h"

namespace {

void promise(bool kept, const char* what, const std::string& text) {
  if (kept) return;
  std::fprintf(stderr, "%s: %s\n", what, text.c_str());
  std::abort();
}

std::string lowercase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Whether a tag of cleaned markup (where text is escaped, so each "<" opens a tag) has an "on..."
// attribute; quoted values are skipped.
bool hasEventAttribute(const std::string& lower) {
  const auto isAlpha = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
  const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  bool inTag = false;
  for (std::size_t i = 0; i < lower.size(); ++i) {
    const char c = lower[i];
    if (!inTag) {
      inTag = c == '<';
      continue;
    }
    if (c == '>') {
      inTag = false;
    } else if (c == '"' || c == '\'') {
      const std::size_t close = lower.find(c, i + 1);
      if (close == std::string::npos) return false;
      i = close;
    } else if (isSpace(c) && lower.compare(i + 1, 2, "on") == 0) {
      std::size_t at = i + 3;
      while (at < lower.size() && isAlpha(lower[at]))
        ++at;
      while (at < lower.size() && isSpace(lower[at]))
        ++at;
      if (at > i + 3 && at < lower.size() && lower[at] == '=') return true;
    }
  }
  return false;
}

void promiseClean(const std::string& clean) {
  const std::string lower = lowercase(clean);
  promise(lower.find("<script") == std::string::npos, "a script is left", clean);
  promise(lower.find("<iframe") == std::string::npos, "a frame is left", clean);
  promise(!hasEventAttribute(lower), "an event attribute is left", clean);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string clean = question_html::sanitize(text);
  promiseClean(clean);
  promiseClean(question_html::sanitize(clean));
  const std::string escaped = question_html::escapeText(text);
  promise(escaped.find_first_of("<>\"") == std::string::npos, "escaped text keeps markup", escaped);
  return 0;
}
