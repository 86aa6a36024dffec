/*
 * Copies markup in one pass from left to right, changing only the case of tag and attribute names:
 * <IMG SRC="A.PNG"> becomes <img src="A.PNG">. No character is added or dropped, so the result is
 * as long as the input, and unterminated markup is copied up to the end.
 */
#include "elearning/questions/service/ZUQMarkupCase.h"

#include <cctype>

namespace {

bool isNameChar(char c) {
  // The cast matters for UTF-8 bytes: passing a negative char to isalnum is undefined.
  const auto u = static_cast<unsigned char>(c);
  return std::isalnum(u) || c == '-' || c == ':' || c == '_';
}

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

char lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

}  // namespace

std::string ZUQMarkupCase::lowercaseNames(std::string_view html) {
  std::string out;
  out.reserve(html.size());
  std::size_t i = 0;
  const std::size_t n = html.size();
  while (i < n) {
    if (html[i] != '<') {
      out += html[i++];
      continue;
    }
    // Comments and declarations pass through whole.
    if (html.substr(i, 4) == "<!--") {
      const auto end = html.find("-->", i + 4);
      const std::size_t stop = end == std::string_view::npos ? n : end + 3;
      out.append(html.substr(i, stop - i));
      i = stop;
      continue;
    }
    if (i + 1 < n && (html[i + 1] == '!' || html[i + 1] == '?')) {
      const auto end = html.find('>', i);
      const std::size_t stop = end == std::string_view::npos ? n : end + 1;
      out.append(html.substr(i, stop - i));
      i = stop;
      continue;
    }
    std::size_t j = i + 1;
    if (j < n && html[j] == '/') ++j;
    if (j >= n || !std::isalpha(static_cast<unsigned char>(html[j]))) {
      out += html[i++];  // "a < b": text
      continue;
    }
    out.append(html.substr(i, j - i));
    while (j < n && isNameChar(html[j]))
      out += lower(html[j++]);
    // Attributes up to the end of the tag: names lower-cased, values as they are.
    bool expectValue = false;
    while (j < n && html[j] != '>') {
      const char c = html[j];
      // A quoted value is copied whole, so a ">" or "=" inside it neither ends the tag nor starts
      // a value.
      if (c == '"' || c == '\'') {
        const auto end = html.find(c, j + 1);
        const std::size_t stop = end == std::string_view::npos ? n : end + 1;
        out.append(html.substr(j, stop - j));
        j = stop;
        expectValue = false;
      } else if (c == '=') {
        out += c;
        ++j;
        expectValue = true;
      } else if (isSpace(c) || c == '/') {
        out += c;
        ++j;
      } else if (expectValue) {
        // A slash does not end an unquoted value, so in SRC=a/B.png the "B" is kept; in a name it
        // does end the run.
        while (j < n && !isSpace(html[j]) && html[j] != '>')
          out += html[j++];
        expectValue = false;
      } else {
        while (j < n && !isSpace(html[j]) && html[j] != '>' && html[j] != '=' && html[j] != '/')
          out += lower(html[j++]);
      }
    }
    if (j < n) out += html[j++];
    i = j;
  }
  return out;
}
