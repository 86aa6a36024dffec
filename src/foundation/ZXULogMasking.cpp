#include "foundation/ZXULogMasking.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/base/CredentialNames.h"
#include "platform/base/Error.h"

bool zxu_isSecretName(std::string_view name) {
  return plat::isCredentialName(name);
}

std::string zxu_maskedTokenPath(std::string_view url) {
  std::string masked(url);
  for (const std::string_view marker : {"/tokens/", "/refresh_tokens/"}) {
    for (auto at = masked.find(marker); at != std::string::npos; at = masked.find(marker, at + 1)) {
      const auto start = at + marker.size();
      const auto end = masked.find_first_of("/?#", start);
      masked.replace(start, (end == std::string::npos ? masked.size() : end) - start, ZXULogMask);
    }
  }
  return masked;
}

std::string zxu_maskedURL(std::string_view url) {
  const std::string path = zxu_maskedTokenPath(url);
  const auto question = path.find('?');
  if (question == std::string::npos) return path;
  const auto fragment = path.find('#', question);
  const std::string_view query = std::string_view(path).substr(
      question + 1, fragment == std::string::npos ? std::string::npos : fragment - question - 1);
  std::string out = path.substr(0, question + 1);
  std::size_t start = 0;
  while (true) {
    const auto amp = query.find('&', start);
    const std::string_view item = query.substr(start, amp == std::string_view::npos ? amp : amp - start);
    const auto equals = item.find('=');
    if (equals != std::string_view::npos && zxu_isSecretName(item.substr(0, equals))) {
      out.append(item.substr(0, equals + 1)).append(ZXULogMask);
    } else {
      out.append(item);
    }
    if (amp == std::string_view::npos) break;
    out += '&';
    start = amp + 1;
  }
  if (fragment != std::string::npos) out += path.substr(fragment);
  return out;
}

plat::Value zxu_maskedValue(const plat::Value& value) {
  if (value.isDictionary()) {
    plat::Value out = plat::Value::dictionary();
    for (const auto& [key, item] : value.dictionaryItems())
      out[key] = zxu_isSecretName(key) ? plat::Value(ZXULogMask) : zxu_maskedValue(item);
    return out;
  }
  if (value.isArray()) {
    plat::Value out = plat::Value::array();
    for (const plat::Value& item : value.arrayItems())
      out.push_back(zxu_maskedValue(item));
    return out;
  }
  return value;
}

namespace {

bool isNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == '$';
}

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// The quoted text opening at `open`: the position after it, and whether its closing quote is there
// (a cut-off text runs to the end).
struct Quoted {
  std::size_t end = 0;
  bool closed = false;
};

Quoted quotedAt(std::string_view text, std::size_t open) {
  const char quote = text[open];
  for (auto i = open + 1; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == quote) {
      return {i + 1, true};
    }
  }
  return {text.size(), false};
}

// The position after the value starting at `start`: a quoted text, a bracketed value (to its match,
// or the text's end when it was cut off) or a bare word up to the next separator.
std::size_t endOfValue(std::string_view text, std::size_t start) {
  if (start >= text.size()) return start;
  const char first = text[start];
  if (first == '"' || first == '\'') return quotedAt(text, start).end;
  if (first == '{' || first == '[') {
    int depth = 0;
    for (auto i = start; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '"') {
        i = quotedAt(text, i).end - 1;
      } else if (c == '{' || c == '[') {
        ++depth;
      } else if ((c == '}' || c == ']') && --depth == 0) {
        return i + 1;
      }
    }
    return text.size();
  }
  const auto end = text.find_first_of(" \t\r\n,&;}])\"'", start);
  return end == std::string_view::npos ? text.size() : end;
}

// Text that is neither JSON nor a form (a cut-off answer, an error text): every value that follows
// a secret-looking name and ":" or "=" is masked, whether the name is quoted or bare; after a bare
// name and ":" (a header line) to the line's end. Every word is a candidate, inside quotes too: a
// text may quote a field ("bad field token=...").
std::string maskedLooseText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    std::size_t nameEnd = i;
    std::string_view name;
    if (c == '"' || c == '\'') {
      if (const Quoted quoted = quotedAt(text, i); quoted.closed) {
        nameEnd = quoted.end;
        name = text.substr(i + 1, nameEnd - i - 2);
      }
    } else if (isNameChar(c)) {
      while (nameEnd < text.size() && isNameChar(text[nameEnd]))
        ++nameEnd;
      name = text.substr(i, nameEnd - i);
    }
    auto separator = nameEnd;
    while (separator < text.size() && isBlank(text[separator]))
      ++separator;
    const bool field = nameEnd > i && separator < text.size() &&
                       (text[separator] == ':' || text[separator] == '=') && zxu_isSecretName(name);
    if (!field) {
      // A quote that opens no secret field is passed by itself: what it quotes is read on.
      const auto next = nameEnd > i && isNameChar(c) ? nameEnd : i + 1;
      out.append(text.substr(i, next - i));
      i = next;
      continue;
    }
    auto valueStart = separator + 1;
    while (valueStart < text.size() && isBlank(text[valueStart]))
      ++valueStart;
    const char first = valueStart < text.size() ? text[valueStart] : '\0';
    auto valueEnd = endOfValue(text, valueStart);
    // A header-like line ("Authorization: MAC id=...") carries its secret to the line's end.
    if (isNameChar(c) && text[separator] == ':' && first != '"' && first != '\'' && first != '{' &&
        first != '[') {
      valueEnd = std::min(text.size(), text.find_first_of("\r\n", valueStart));
    }
    out.append(text.substr(i, valueStart - i));
    if (first == '"' || first == '\'') {
      out.append(1, first).append(ZXULogMask);
      if (quotedAt(text, valueStart).closed) out += first;
    } else {
      out += ZXULogMask;
    }
    i = valueEnd;
  }
  return out;
}

}  // namespace

std::string zxu_maskedBody(std::string_view body) {
  const auto first = body.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return std::string(body);
  if (body[first] == '{' || body[first] == '[') {
    plat::Error error;
    const plat::Value parsed = plat::Value::fromJSON(body, &error);
    if (!error) return zxu_maskedValue(parsed).toJSON();
  }
  // Form text: items joined by "&", no blanks.
  if (body.find('=') != std::string_view::npos &&
      body.find_first_of(" \t\r\n<>{}") == std::string_view::npos) {
    const std::string masked = zxu_maskedURL("?" + std::string(body));
    return masked.substr(1);
  }
  return maskedLooseText(zxu_maskedTokenPath(body));
}
