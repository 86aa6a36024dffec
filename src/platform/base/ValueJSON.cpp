// JSON reading and writing of plat::Value over nlohmann-json.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Base64.h"
#include "platform/base/Error.h"
#include "platform/base/Text.h"
#include "platform/base/Value.h"

namespace plat {

namespace {

using json = nlohmann::json;

// Builds the value tree straight from the parser's events, so integers keep their exact width and
// nothing is parsed twice.
class ValueBuilder final : public nlohmann::json_sax<json> {
 public:
  Value result;
  std::string errorText;

  bool null() override { return put(Value()); }
  bool boolean(bool v) override { return put(Value(v)); }
  bool number_integer(number_integer_t v) override { return put(Value(static_cast<long long>(v))); }
  bool number_unsigned(number_unsigned_t v) override {
    return put(Value(static_cast<unsigned long long>(v)));
  }
  bool number_float(number_float_t v, const string_t&) override { return put(Value(v)); }
  bool string(string_t& v) override { return put(Value(std::move(v))); }
  bool binary(binary_t& v) override { return put(Value(Data(v.begin(), v.end()))); }
  bool start_object(std::size_t) override {
    if (tooDeep()) return false;
    stack_.push_back({Value(Value::Dictionary{}), std::move(pendingKey_)});
    return true;
  }
  bool key(string_t& k) override {
    pendingKey_ = std::move(k);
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

// The text with what the parser refuses inside a string only for its encoding made good: every
// ill-formed UTF-8 sequence (a stray byte, an overlong form, a cut sequence, an encoded
// surrogate) and every escaped surrogate without its partner become U+FFFD, as the writer
// replaces them. One bad name then costs its own letters, not the whole document. Everything
// else stays as it was, so a text that is not JSON still fails.
std::string withEncodingRepaired(std::string_view text) {
  const std::string valid = text::validUTF8(text);
  std::string out;
  out.reserve(valid.size());
  bool inString = false;
  for (std::size_t i = 0; i < valid.size();) {
    const char c = valid[i];
    if (!inString) {
      inString = c == '"';
      out += c;
      ++i;
      continue;
    }
    if (c == '"') {
      inString = false;
    } else if (c == '\\' && i + 1 < valid.size()) {
      const auto unit = unitEscapeAt(valid, i);
      if (!unit) {
        out.append(valid, i, 2);  // any other escape, which the parser judges
        i += 2;
        continue;
      }
      const bool high = *unit >= 0xD800 && *unit <= 0xDBFF;
      const bool low = *unit >= 0xDC00 && *unit <= 0xDFFF;
      const auto next = high ? unitEscapeAt(valid, i + 6) : std::nullopt;
      if (high && next && *next >= 0xDC00 && *next <= 0xDFFF) {
        out.append(valid, i, 12);
        i += 12;
      } else {
        out.append((high || low) ? std::string_view("\\uFFFD") : std::string_view(valid).substr(i, 6));
        i += 6;
      }
      continue;
    }
    out += c;
    ++i;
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
