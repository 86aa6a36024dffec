/*
 * Answers questions about a response head from its header fields, reading them afresh on each
 * call, so a changed field shows in the next answer. The readers of single fields go through
 * headerField and parse the text it points to. An absent field becomes an empty string, or -1 for
 * the length. The status phrases need no response at all, only the code.
 */
#include "platform/net/HTTPURLResponse.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace plat {
namespace {

std::string lower(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char can hold for bytes above 127.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string trim(std::string_view text) {
  const auto begin = text.find_first_not_of(" \t");
  // A text of blanks only has no first character to keep; without this return, substr would get
  // npos as its start and throw.
  if (begin == std::string_view::npos) return {};
  const auto end = text.find_last_not_of(" \t");
  return std::string(text.substr(begin, end - begin + 1));
}

}  // namespace

std::string HTTPURLResponse::valueForHTTPHeaderField(std::string_view name) const {
  const std::string* value = headerField(name);
  return value ? *value : std::string();
}

const std::string* HTTPURLResponse::headerField(std::string_view name) const {
  const auto it = headers.find(name);
  return it == headers.end() ? nullptr : &it->second;
}

std::string HTTPURLResponse::mimeType() const {
  const std::string* type = headerField("Content-Type");
  if (!type) return {};
  // "Text/HTML ; charset=UTF-8" is cut to "Text/HTML ", then trimmed and lowered to "text/html".
  // Without a ";" find gives npos and substr takes the whole value.
  return lower(trim(std::string_view(*type).substr(0, type->find(';'))));
}

std::string HTTPURLResponse::textEncodingName() const {
  // Lowering the whole value lets "Charset=" match too, and it means the name is returned in lower
  // case: "UTF-8" comes out as "utf-8".
  const std::string type = lower(valueForHTTPHeaderField("Content-Type"));
  const auto at = type.find("charset=");
  if (at == std::string::npos) return {};
  std::string name = trim(std::string_view(type).substr(at + 8));
  name = name.substr(0, name.find(';'));
  // The length test comes first because front() and back() need a non-empty string, and one lone
  // quote is no pair.
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
  return name;
}

std::int64_t HTTPURLResponse::expectedContentLength() const {
  const std::string* field = headerField("Content-Length");
  if (!field) return -1;
  const std::string& text = *field;
  // stoll alone would take "12abc" as 12 and accept a sign or leading blanks, so only digits may
  // reach it. The empty text needs its own test, since all_of is true for an empty range.
  if (text.empty() ||
      !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) {
    return -1;
  }
  try {
    return std::stoll(text);
  } catch (...) {
    // Digits alone can still overflow: anything above 9223372036854775807 makes stoll throw and
    // counts as unknown.
    return -1;
  }
}

std::string HTTPURLResponse::localizedStringForStatusCode(int statusCode) {
  static const std::map<int, std::string> phrases = {
      {100, "continue"},
      {101, "switching protocols"},
      {200, "no error"},
      {201, "created"},
      {202, "accepted"},
      {203, "non-authoritative information"},
      {204, "no content"},
      {205, "reset content"},
      {206, "partial content"},
      {300, "multiple choices"},
      {301, "moved permanently"},
      {302, "found"},
      {303, "see other"},
      {304, "not modified"},
      {305, "needs proxy"},
      {307, "temporarily redirected"},
      {308, "permanently redirected"},
      {400, "bad request"},
      {401, "unauthorized"},
      {402, "payment required"},
      {403, "forbidden"},
      {404, "not found"},
      {405, "method not allowed"},
      {406, "unacceptable"},
      {407, "proxy authentication required"},
      {408, "request timed out"},
      {409, "conflict"},
      {410, "no longer exists"},
      {411, "length required"},
      {412, "precondition failed"},
      {413, "request too large"},
      {414, "requested URL too long"},
      {415, "unsupported media type"},
      {416, "requested range not satisfiable"},
      {417, "expectation failed"},
      {500, "internal server error"},
      {501, "unimplemented"},
      {502, "bad gateway"},
      {503, "service unavailable"},
      {504, "gateway timed out"},
      {505, "unsupported version"},
  };
  if (const auto it = phrases.find(statusCode); it != phrases.end()) return it->second;
  // Codes without their own phrase fall back to their class by integer division: 299 / 100 is 2,
  // "success", and 418 / 100 is 4, "client error".
  switch (statusCode / 100) {
    case 1:
      return "informational";
    case 2:
      return "success";
    case 3:
      return "redirected";
    case 4:
      return "client error";
    case 5:
      return "server error";
    default:
      return "server error";
  }
}

}  // namespace plat
