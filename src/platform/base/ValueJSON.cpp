// JSON reading and writing of plat::Value over nlohmann-json.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Base64.h"
#include "platform/base/CredentialNames.h"
#include "platform/base/Error.h"
#include "platform/base/Text.h"
#include "platform/base/Value.h"

namespace plat {

namespace {

using json = nlohmann::json;

std::string keptBytesRestored(std::string_view key);

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Builds the value tree straight from the parser's events, so integers keep their exact width and
// nothing is parsed twice.
class ValueBuilder final : public nlohmann::json_sax<json> {
 public:
  Value result;
  std::string errorText;
  // The text was repaired (withEncodingRepaired): a replaced character may be shown in a name, but
  // a credential, an id, a key or an address that holds one is broken, and so is the answer.
  bool repaired = false;

  bool null() override { return put(Value()); }
  bool boolean(bool v) override { return put(Value(v)); }
  bool number_integer(number_integer_t v) override { return put(Value(static_cast<long long>(v))); }
  bool number_unsigned(number_unsigned_t v) override {
    return put(Value(static_cast<unsigned long long>(v)));
  }
  bool number_float(number_float_t v, const string_t&) override { return put(Value(v)); }
  bool string(string_t& v) override {
    if (repaired && v.find(kReplacement) != std::string::npos && namesIdentity()) {
      errorText = "The data holds a credential, an id or an address whose encoding is broken.";
      return false;
    }
    return put(Value(std::move(v)));
  }
  bool binary(binary_t& v) override { return put(Value(Data(v.begin(), v.end()))); }
  bool start_object(std::size_t) override {
    if (tooDeep()) return false;
    stack_.push_back({Value(Value::Dictionary{}), std::move(pendingKey_)});
    return true;
  }
  bool key(string_t& k) override {
    pendingKey_ = repaired ? keptBytesRestored(k) : std::move(k);
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override {
    if (tooDeep()) return false;
    stack_.push_back({Value(Value::Array{}), std::move(pendingKey_)});
    return true;
  }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
    errorText = ex.what();
    return false;
  }

 private:
  struct Frame {
    Value container;
    std::string keyInParent;
  };
  std::vector<Frame> stack_;
  std::string pendingKey_;

  // Whether the string about to be put stands under a key naming a credential, an id or an
  // address: its own, or that of the list holding it.
  bool namesIdentity() const {
    if (!stack_.empty() && stack_.back().container.isDictionary())
      return isIdentityOrCredentialName(pendingKey_);
    for (auto frame = stack_.rbegin(); frame != stack_.rend(); ++frame) {
      if (!frame->container.isArray()) return false;
      if (!frame->keyInParent.empty()) return isIdentityOrCredentialName(frame->keyInParent);
    }
    return false;
  }

  // Refused before the parser goes deeper, so nothing built from the text can be nested past the
  // limit.
  bool tooDeep() {
    if (stack_.size() < Value::kMaxJSONNesting) return false;
    errorText = "The JSON text nests arrays and objects more than " + std::to_string(Value::kMaxJSONNesting) +
                " levels deep.";
    return true;
  }

  bool put(Value v) {
    if (stack_.empty()) {
      result = std::move(v);
    } else if (stack_.back().container.isArray()) {
      stack_.back().container.mutableArray().push_back(std::move(v));
    } else {
      // The key is used once: every value in an object follows its own key.
      stack_.back().container.mutableDictionary().insert_or_assign(std::move(pendingKey_), std::move(v));
    }
    return true;
  }
  bool close() {
    Frame frame = std::move(stack_.back());
    stack_.pop_back();
    pendingKey_ = std::move(frame.keyInParent);
    return put(std::move(frame.container));
  }
};

// Text and keys as nlohmann-json writes them; plain ASCII, the common case, without a detour.
void writeText(std::string_view text, std::string& out) {
  const bool plain = std::all_of(text.begin(), text.end(),
                                 [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
  if (!plain) {
    // Invalid UTF-8 is replaced rather than failing the whole document.
    out += json(text).dump(-1, ' ', false, json::error_handler_t::replace);
    return;
  }
  out += '"';
  out += text;
  out += '"';
}

// Anything but an array or a dictionary.
void writeScalar(const Value& v, std::string& out) {
  switch (v.type()) {
    case Value::Type::Bool:
      out += v.boolValue() ? "true" : "false";
      return;
    case Value::Type::Int:
      out += std::to_string(v.integerValue());
      return;
    case Value::Type::UInt:
      out += std::to_string(v.unsignedLongLongValue());
      return;
    case Value::Type::Double:
    case Value::Type::Date:
      out += json(v.doubleValue()).dump();
      return;
    case Value::Type::String:
      writeText(*v.asString(), out);
      return;
    case Value::Type::Data:
      writeText(base64Encode(*v.asData()), out);
      return;
    default:
      out += "null";
      return;
  }
}

// Writes the tree with a stack of open containers instead of recursion, so any depth is written.
// The layout is nlohmann-json's, compact or with two spaces per level.
class JsonWriter {
 public:
  explicit JsonWriter(bool pretty) : pretty_(pretty) {}

  std::string write(const Value& root) {
    open(root);
    while (!open_.empty()) {
      Level& level = open_.back();
      const bool isArray = level.array != nullptr;
      const std::size_t count = isArray ? level.array->size() : level.dictionary->size();
      if (level.written == count) {
        open_.pop_back();
        newLine();
        out_ += isArray ? ']' : '}';
        continue;
      }
      if (level.written++ > 0) out_ += ',';
      newLine();
      if (isArray) {
        open((*level.array)[level.written - 1]);
      } else {
        const auto& [key, item] = *level.next++;
        writeText(key, out_);
        out_ += pretty_ ? ": " : ":";
        open(item);
      }
    }
    return std::move(out_);
  }

 private:
  struct Level {
    const Value::Array* array = nullptr;
    const Value::Dictionary* dictionary = nullptr;
    Value::Dictionary::const_iterator next;
    std::size_t written = 0;
  };

  bool pretty_;
  std::string out_;
  std::vector<Level> open_;

  void open(const Value& v) {
    if (const auto* array = v.asArray()) {
      if (array->empty()) {
        out_ += "[]";
        return;
      }
      out_ += '[';
      open_.push_back({array, nullptr, {}, 0});
    } else if (const auto* dictionary = v.asDictionary()) {
      if (dictionary->empty()) {
        out_ += "{}";
        return;
      }
      out_ += '{';
      open_.push_back({nullptr, dictionary, dictionary->begin(), 0});
    } else {
      writeScalar(v, out_);
    }
  }

  void newLine() {
    if (!pretty_) return;
    out_ += '\n';
    out_.append(2 * open_.size(), ' ');
  }
};

bool isHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The UTF-16 unit of the escape "\uXXXX" at `at`, or nothing when no such escape is there.
std::optional<unsigned> unitEscapeAt(std::string_view text, std::size_t at) {
  if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return std::nullopt;
  unsigned unit = 0;
  for (std::size_t i = at + 2; i < at + 6; ++i) {
    if (!isHex(text[i])) return std::nullopt;
    const char c = text[i];
    unit = unit * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
  }
  return unit;
}

// The length of the well-formed UTF-8 sequence at `at`, or 0 when the byte there starts none.
std::size_t wellFormedLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
  const unsigned lead = byte(at);
  if (lead < 0x80) return 1;
  const auto within = [&](std::size_t i, unsigned low, unsigned high) {
    return byte(i) >= low && byte(i) <= high;
  };
  if (lead >= 0xC2 && lead <= 0xDF) return within(at + 1, 0x80, 0xBF) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    const unsigned low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
    return within(at + 1, low, high) && within(at + 2, 0x80, 0xBF) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    const unsigned low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
    return within(at + 1, low, high) && within(at + 2, 0x80, 0xBF) && within(at + 3, 0x80, 0xBF) ? 4 : 0;
  }
  return 0;
}

// A key's bad byte travels through the parser as two noncharacters (U+FDD0 + its high nibble,
// U+FDE0 + its low one), which no text exchanged holds, and the builder puts the byte back: keys
// that differ only in their bad bytes stay apart.
void appendKeptByte(unsigned char byte, std::string& out) {
  const auto nonCharacter = [&](unsigned point) {
    out += static_cast<char>(0xEF);
    out += static_cast<char>(0xB7);
    out += static_cast<char>(0x80 | (point & 0x3F));
  };
  nonCharacter(0xFDD0 + (byte >> 4));
  nonCharacter(0xFDE0 + (byte & 0xF));
}

std::string keptBytesRestored(std::string_view key) {
  std::string out;
  out.reserve(key.size());
  for (std::size_t i = 0; i < key.size(); ++i) {
    const auto at = [&](std::size_t j) { return j < key.size() ? static_cast<unsigned char>(key[j]) : 0u; };
    if (at(i) == 0xEF && at(i + 1) == 0xB7 && at(i + 2) >= 0x98 && at(i + 2) <= 0x9F && at(i + 3) == 0xEF &&
        at(i + 4) == 0xB7 && at(i + 5) >= 0xA0 && at(i + 5) <= 0xAF) {
      out += static_cast<char>(((at(i + 2) - 0x98 + 8) << 4) | (at(i + 5) - 0xA0));
      i += 5;
    } else {
      out += key[i];
    }
  }
  return out;
}

// A string's escapes with every escaped surrogate without its partner made U+FFFD.
std::string withSurrogatesRepaired(std::string_view content) {
  std::string out;
  out.reserve(content.size());
  for (std::size_t i = 0; i < content.size();) {
    if (content[i] != '\\' || i + 1 >= content.size()) {
      out += content[i++];
      continue;
    }
    const auto unit = unitEscapeAt(content, i);
    if (!unit) {
      out.append(content, i, 2);  // any other escape, which the parser judges
      i += 2;
      continue;
    }
    const bool high = *unit >= 0xD800 && *unit <= 0xDBFF;
    const bool low = *unit >= 0xDC00 && *unit <= 0xDFFF;
    const auto next = high ? unitEscapeAt(content, i + 6) : std::nullopt;
    if (high && next && *next >= 0xDC00 && *next <= 0xDFFF) {
      out.append(content, i, 12);
      i += 12;
    } else {
      out.append((high || low) ? std::string_view("\\uFFFD") : content.substr(i, 6));
      i += 6;
    }
  }
  return out;
}

// The text with what the parser refuses inside a string only for its encoding made good: in a
// value every ill-formed UTF-8 sequence (a stray byte, an overlong form, a cut sequence, an
// encoded surrogate) and every escaped surrogate without its partner become U+FFFD, as the writer
// replaces them; a key keeps its bad bytes (see appendKeptByte). One bad name then costs its own
// letters, not the whole document. Everything else stays as it was, so a text that is not JSON
// still fails.
std::string withEncodingRepaired(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] != '"') {
      out += text[i++];
      continue;
    }
    // A bad byte is never a quote nor a backslash: the string ends at its first unescaped quote.
    std::size_t end = i + 1;
    while (end < text.size() && text[end] != '"')
      end += text[end] == '\\' ? 2 : 1;
    const std::string_view content = text.substr(i + 1, std::min(end, text.size()) - i - 1);
    std::size_t after = end + 1;
    while (after < text.size() &&
           (text[after] == ' ' || text[after] == '\t' || text[after] == '\n' || text[after] == '\r'))
      ++after;
    const bool isKey = after < text.size() && text[after] == ':';
    std::string good;
    if (isKey) {
      for (std::size_t k = 0; k < content.size();) {
        if (const auto length = wellFormedLength(content, k)) {
          good.append(content, k, length);
          k += length;
        } else {
          appendKeptByte(static_cast<unsigned char>(content[k++]), good);
        }
      }
    } else {
      good = text::validUTF8(content);
    }
    out += '"';
    out += withSurrogatesRepaired(good);
    if (end < text.size()) out += '"';
    i = end + 1;
  }
  return out;
}

bool parseInto(std::string_view text, ValueBuilder& builder) {
  return json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, true);
}

}  // namespace

bool Value::jsonNestsWithinLimit(std::string_view text) {
  std::size_t depth = 0;
  bool inString = false;
  bool escaping = false;
  for (const char ch : text) {
    if (inString) {
      if (escaping)
        escaping = false;
      else if (ch == '\\')
        escaping = true;
      else if (ch == '"')
        inString = false;
    } else if (ch == '"') {
      inString = true;
    } else if (ch == '[' || ch == '{') {
      if (++depth > kMaxJSONNesting) return false;
    } else if ((ch == ']' || ch == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

Value Value::fromJSON(std::string_view text, Error* error) {
  auto builder = std::make_unique<ValueBuilder>();
  bool ok = parseInto(text, *builder);
  if (!ok) {
    // Well-formed text parses at the first try; only a refused one pays for the repair.
    const std::string repaired = withEncodingRepaired(text);
    if (repaired != text) {
      builder = std::make_unique<ValueBuilder>();
      builder->repaired = true;
      ok = parseInto(repaired, *builder);
    }
  }
  if (!ok) {
    setError(error, Error::withDescription(
                        "NSCocoaErrorDomain", 3840,
                        builder->errorText.empty() ? "The data is not valid JSON." : builder->errorText));
    return {};
  }
  return std::move(builder->result);
}

std::string Value::toJSON(bool pretty) const {
  return JsonWriter(pretty).write(*this);
}

}  // namespace plat
