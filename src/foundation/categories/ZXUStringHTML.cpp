#include "foundation/categories/ZXUStringHTML.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace {

bool isAlpha(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isHex(char c) {
  return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The characters an address may hold as they are (RFC 3986 unreserved, reserved and "%").
bool isAddressCharacter(char c) {
  if (isAlpha(c) || isDigit(c)) return true;
  return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// The length of the address starting at `text`, 0 when none starts there.
std::size_t addressLength(std::string_view text) {
  static constexpr std::array<std::string_view, 5> kStarts = {"http://", "https://",
                                                              "mailto:", "tel:", "www."};
  std::size_t prefix = 0;
  for (const auto start : kStarts) {
    if (startsWithNoCase(text, start)) {
      prefix = start.size();
      break;
    }
  }
  if (prefix == 0) return 0;
  std::size_t end = prefix;
  while (end < text.size() && isAddressCharacter(text[end]))
    ++end;
  // Punctuation that closes a sentence or an aside is not part of the address.
  while (end > prefix && std::string_view(".,;:!?'\")").find(text[end - 1]) != std::string_view::npos) {
    if (text[end - 1] == ')') {
      const auto body = text.substr(0, end);
      const auto opened = std::count(body.begin(), body.end(), '(');
      const auto closed = std::count(body.begin(), body.end(), ')');
      if (opened >= closed) break;
    }
    --end;
  }
  return end > prefix ? end : 0;
}

}  // namespace

std::string zxu_hostString(std::string_view text) {
  if (text.empty()) return {};
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%') {
      if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) return {};
      continue;
    }
    if (!isAddressCharacter(c)) return {};
  }
  std::string_view rest = text;
  if (isAlpha(rest.front())) {
    std::size_t i = 1;
    while (i < rest.size() &&
           (isAlpha(rest[i]) || isDigit(rest[i]) || rest[i] == '+' || rest[i] == '-' || rest[i] == '.'))
      ++i;
    if (i < rest.size() && rest[i] == ':') rest = rest.substr(i + 1);
  }
  if (rest.substr(0, 2) != "//") return {};
  rest = rest.substr(2);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const auto at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  if (!rest.empty() && rest.front() == '[') {
    const auto close = rest.find(']');
    if (close == std::string_view::npos) return {};
    return std::string(rest.substr(1, close - 1));
  }
  return std::string(rest.substr(0, rest.find(':')));
}

std::string zxu_URLEncodedString(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (const char c : text) {
    if (isAlpha(c) || isDigit(c) || c == '-' || c == '_' || c == '.') {
      out.push_back(c);
    } else {
      const auto byte = static_cast<unsigned char>(c);
      out.push_back('%');
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0x0F]);
    }
  }
  return out;
}

std::string zxu_escapeHTML(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case ' ':
        out += "&nbsp;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

std::string zxu_unescapeHTML(std::string_view text) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kEntities = {{
      {"&lt;", "<"},
      {"&gt;", ">"},
      {"&quot;", "\""},
      {"&#39;", "'"},
      {"&amp;", "&"},
      {"&hellip;", "\u2026"},
      {"&nbsp;", " "},
  }};
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const auto amp = text.find('&');
    out += text.substr(0, amp);
    if (amp == std::string_view::npos) break;
    text = text.substr(amp);
    bool replaced = false;
    for (const auto& [entity, character] : kEntities) {
      if (text.starts_with(entity)) {
        out += character;
        text = text.substr(entity.size());
        replaced = true;
        break;
      }
    }
    if (!replaced) {
      out.push_back('&');
      text = text.substr(1);
    }
  }
  return out;
}

std::string zxu_stringByAddHTMLUrlLinkTag(std::string_view text) {
  std::string out;
  std::size_t copied = 0;
  for (std::size_t i = 0; i < text.size();) {
    // An address starts a word: not in the middle of another address or name.
    const bool wordStart = i == 0 || !(isAlpha(text[i - 1]) || isDigit(text[i - 1]) || text[i - 1] == '.' ||
                                       text[i - 1] == '/' || text[i - 1] == '@' || text[i - 1] == '-');
    const std::size_t length = wordStart ? addressLength(text.substr(i)) : 0;
    if (length == 0) {
      ++i;
      continue;
    }
    const auto link = zxu_escapeHTML(text.substr(i, length));
    out += text.substr(copied, i - copied);
    out += "<a href=\"" + link + "\">" + link + "</a>";
    i += length;
    copied = i;
  }
  if (copied == 0) return std::string(text);
  out += text.substr(copied);
  return out;
}
