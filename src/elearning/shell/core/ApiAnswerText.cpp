/*
 * Rewrites JSON for the request routine: answers into the form the response classes read, bodies
 * into the form that is sent, and trace text with its sensitive values masked. Each rewrite parses
 * the text, builds a changed copy by recursion over objects and arrays, and writes it out again.
 * The functions share no state, so only the order inside readAnswer matters. Text that does not
 * parse is returned as it came, masked by name, or reported as nothing, depending on the caller's
 * need.
 */
#include "elearning/shell/core/ApiAnswerText.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cctype>

#include "foundation/ZXULogMasking.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"

namespace {

using Json = nlohmann::ordered_json;

// Text nesting deeper than the platform's JSON reader accepts counts as no JSON, so the helpers
// below, and nlohmann-json's own copying and writing, never recurse past that depth.
std::optional<Json> parse(std::string_view text) {
  if (!plat::Value::jsonNestsWithinLimit(text)) return std::nullopt;
  // With exceptions off, a syntax error yields a discarded value, which the next line turns into
  // nothing.
  Json parsed = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) return std::nullopt;
  return parsed;
}

// Counting bytes from 0x80 up as letters keeps a multi-byte character inside its word: the "B" in
// "éB" becomes "b" instead of starting a new word.
bool isLetter(unsigned char c) {
  return std::isalpha(c) != 0 || c >= 0x80;
}

// Keys that become equal share one member: "user_id" and "user__id" both give "UserId", and the
// later value wins.
Json recased(const Json& value) {
  if (value.is_object()) {
    Json out = Json::object();
    for (const auto& [key, member] : value.items())
      out[ApiAnswerText::recaseKey(key)] = recased(member);
    return out;
  }
  if (value.is_array()) {
    Json out = Json::array();
    for (const auto& element : value)
      out.push_back(recased(element));
    return out;
  }
  return value;
}

Json normalised(const Json& value) {
  const auto isEmptyText = [](const Json& v) {
    return v.is_string() && v.get_ref<const std::string&>().empty();
  };
  if (value.is_object()) {
    Json out = Json::object();
    std::size_t index = 0;
    // For an empty object this wraps round to the largest size, but the loop then has no pass that
    // could use it.
    const std::size_t last = value.size() - 1;
    for (const auto& [key, member] : value.items()) {
      // Only the last member is tested for empty text: {"a":"","b":""} becomes {"a":"","b":null}.
      // Other members still go through the recursion, so nested objects and arrays are handled by
      // the same rule.
      out[key] = index == last && isEmptyText(member) ? Json(nullptr) : normalised(member);
      ++index;
    }
    return out;
  }
  if (value.is_array()) {
    Json out = Json::array();
    for (const auto& element : value)
      out.push_back(isEmptyText(element) ? Json(nullptr) : normalised(element));
    return out;
  }
  return value;
}

// The match is exact, so "Description" keeps its name.
Json renamedDescriptions(const Json& value) {
  if (value.is_object()) {
    Json out = Json::object();
    for (const auto& [key, member] : value.items())
      out[key == "description" ? std::string("zuqdescription") : key] = renamedDescriptions(member);
    return out;
  }
  if (value.is_array()) {
    Json out = Json::array();
    for (const auto& element : value)
      out.push_back(renamedDescriptions(element));
    return out;
  }
  return value;
}

// A masked member is replaced whole, even when it is an object or array; the recursion enters only
// members whose names are not on either list.
Json redacted(const Json& value) {
  if (value.is_object()) {
    Json out = Json::object();
    for (const auto& [key, member] : value.items())
      out[key] = ApiAnswerText::isSecretName(key) || ApiAnswerText::isPersonalDataName(key)
                     ? Json("***")
                     : redacted(member);
    return out;
  }
  if (value.is_array()) {
    Json out = Json::array();
    for (const auto& element : value)
      out.push_back(redacted(element));
    return out;
  }
  return value;
}

std::string dump(const Json& value, int indent = -1) {
  // The replace handler writes a substitute character for invalid UTF-8, where the default handler
  // would throw. An indent of -1 gives a single line.
  return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string ApiAnswerText::recaseKey(std::string_view key) {
  std::string out;
  out.reserve(key.size());
  bool inWord = false;
  // "USER_id2name" becomes "UserId2Name": the "_" ends a word and is dropped, while the "2" ends
  // one and is kept.
  for (const char ch : key) {
    const auto c = static_cast<unsigned char>(ch);
    if (isLetter(c)) {
      if (c < 0x80)
        out += static_cast<char>(inWord ? std::tolower(c) : std::toupper(c));
      else
        out += ch;
      inWord = true;
    } else {
      if (ch != '_') out += ch;
      inWord = false;
    }
  }
  return out;
}

std::string ApiAnswerText::recaseKeys(std::string_view json) {
  const auto parsed = parse(json);
  if (!parsed || !(parsed->is_object() || parsed->is_array())) return std::string(json);
  return dump(recased(*parsed));
}

std::string ApiAnswerText::normaliseEmptyTexts(std::string_view json) {
  const auto parsed = parse(json);
  if (!parsed) return std::string(json);
  return dump(normalised(*parsed));
}

std::optional<plat::Value> ApiAnswerText::readAnswer(std::string_view body, bool recaseAndWrap) {
  auto parsed = parse(body);
  if (!parsed) return std::nullopt;
  // Renaming must come before recasing, which would turn "description" into "Description" and so
  // hide it from the exact match. A recased answer therefore holds "Zuqdescription".
  Json answer = normalised(renamedDescriptions(*parsed));
  if (recaseAndWrap) answer = Json{{"Data", recased(answer)}};
  plat::Error error;
  // Writing and reading again carries the tree from the JSON library's type to the platform's; the
  // platform reader can still refuse it, which also gives nothing.
  plat::Value value = plat::Value::fromJSON(dump(answer), &error);
  if (error) return std::nullopt;
  return value;
}

std::optional<std::string> ApiAnswerText::prepareBody(std::string& body) {
  std::string escaped;
  escaped.reserve(body.size());
  bool inString = false;
  bool escaping = false;
  for (const char ch : body) {
    // A raw line feed is escaped only inside a string; between members it is plain layout and is
    // copied.
    if (inString && ch == '\n') {
      escaped += "\\n";
      escaping = false;
      continue;
    }
    escaped += ch;
    if (escaping) {
      escaping = false;
    } else if (inString && ch == '\\') {
      // Remembers that the next character is escaped, so the quote in "a\"b" does not end the
      // string and turn the tracking inside out.
      escaping = true;
    } else if (ch == '"') {
      inString = !inString;
    }
  }
  // Stored before parsing, so the caller's body is changed even when nothing is returned. A second
  // run finds no raw line feeds left in strings and leaves the text as it is.
  body = escaped;
  const auto parsed = parse(body);
  if (!parsed) return std::nullopt;
  return dump(*parsed, 4);
}

bool ApiAnswerText::isSecretName(std::string_view name) {
  return zxu_isSecretName(name);
}

std::string ApiAnswerText::redactSecrets(std::string_view json) {
  const auto parsed = parse(json);
  // Text that is no JSON (an answer cut short, an error page) still names its secrets: the log's
  // masking finds them by their names there.
  if (!parsed || !(parsed->is_object() || parsed->is_array())) return zxu_maskedBody(json);
  return dump(redacted(*parsed));
}

bool ApiAnswerText::isPersonalDataName(std::string_view name) {
  std::string folded;
  for (const char ch : name)
    if (ch != '_' && ch != '-') folded += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  // The dot survives the folding and is part of the prefix: "Enroll_Model.Name" matches as
  // "enrollmodel.name", while "EnrollModel" alone does not.
  if (folded.rfind("enrollmodel.", 0) == 0) return true;
  static constexpr std::array<std::string_view, 3> kPersonal = {"traineeextend", "enrollcustominfo",
                                                                "customvalueitem"};
  for (const auto personal : kPersonal)
    if (folded == personal) return true;
  return false;
}

std::string ApiAnswerText::redactAddress(std::string_view address) {
  const auto query = address.find('?');
  if (query == std::string_view::npos) return std::string(address);
  std::string out(address.substr(0, query + 1));
  std::string_view rest = address.substr(query + 1);
  bool first = true;
  while (true) {
    const auto amp = rest.find('&');
    // For the last item amp is npos and substr takes all that remains, so the loop ends only after
    // that item is written. "p?accessToken=x&page=2" gives "p?accessToken=&page=2".
    const std::string_view item = rest.substr(0, amp);
    if (!first) out += '&';
    first = false;
    const auto eq = item.find('=');
    if (eq != std::string_view::npos && isSecretName(item.substr(0, eq)))
      out += std::string(item.substr(0, eq + 1));
    else
      out += std::string(item);
    if (amp == std::string_view::npos) break;
    rest = rest.substr(amp + 1);
  }
  return out;
}
