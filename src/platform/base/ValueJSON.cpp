// JSON reading and writing of plat::Value over nlohmann-json.
#include <nlohmann/json.hpp>

#include <charconv>
#include <string>
#include <string_view>

#include "platform/base/Base64.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"

namespace plat {

namespace {

using json = nlohmann::json;

// Builds the value tree straight from the parser's events, so integers keep their exact width and
// nothing is parsed twice.
class ValueBuilder : public nlohmann::json_sax<json> {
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
    stack_.push_back({Value(Value::Dictionary{}), std::move(pendingKey_)});
    return true;
  }
  bool key(string_t& k) override {
    pendingKey_ = std::move(k);
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override {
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

// Reads the documents the app mostly gets (objects of strings, integers and lists) straight into
// values, without the general parser's per-character token keeping. It takes only what it reads
// exactly as the general parser would: on anything else (an error, a number out of range, a
// decimal number, a byte-order mark, deep nesting) it answers nothing and the general parser
// reads the text, so results and error texts stay the general parser's.
class DirectReader {
 public:
  explicit DirectReader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  bool document(Value& out) {
    skipSpace();
    if (!value(out, 0)) return false;
    skipSpace();
    return p_ == end_;
  }

 private:
  static constexpr int kMaxDepth = 200;

  void skipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t'))
      ++p_;
  }

  bool value(Value& out, int depth) {
    if (p_ == end_) return false;
    switch (*p_) {
      case '{':
        return object(out, depth);
      case '[':
        return array(out, depth);
      case '"': {
        std::string text;
        if (!string(text)) return false;
        out = Value(std::move(text));
        return true;
      }
      case 't':
        return literal("true", out, Value(true));
      case 'f':
        return literal("false", out, Value(false));
      case 'n':
        return literal("null", out, Value());
      default:
        return number(out);
    }
  }

  bool literal(std::string_view word, Value& out, Value v) {
    if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
      return false;
    p_ += word.size();
    out = std::move(v);
    return true;
  }

  bool object(Value& out, int depth) {
    if (depth >= kMaxDepth) return false;
    ++p_;
    Value::Dictionary items;
    skipSpace();
    if (p_ != end_ && *p_ == '}') {
      ++p_;
      out = Value(std::move(items));
      return true;
    }
    for (;;) {
      skipSpace();
      if (p_ == end_ || *p_ != '"') return false;
      std::string key;
      if (!string(key)) return false;
      skipSpace();
      if (p_ == end_ || *p_ != ':') return false;
      ++p_;
      skipSpace();
      Value item;
      if (!value(item, depth + 1)) return false;
      // A repeated key keeps its last value, as with the general parser.
      items.insert_or_assign(std::move(key), std::move(item));
      skipSpace();
      if (p_ == end_) return false;
      if (*p_ == ',') {
        ++p_;
        continue;
      }
      if (*p_ != '}') return false;
      ++p_;
      out = Value(std::move(items));
      return true;
    }
  }

  bool array(Value& out, int depth) {
    if (depth >= kMaxDepth) return false;
    ++p_;
    Value::Array items;
    skipSpace();
    if (p_ != end_ && *p_ == ']') {
      ++p_;
      out = Value(std::move(items));
      return true;
    }
    for (;;) {
      skipSpace();
      Value item;
      if (!value(item, depth + 1)) return false;
      items.push_back(std::move(item));
      skipSpace();
      if (p_ == end_) return false;
      if (*p_ == ',') {
        ++p_;
        continue;
      }
      if (*p_ != ']') return false;
      ++p_;
      out = Value(std::move(items));
      return true;
    }
  }

  // Integers only: a decimal number or one beyond 64 bits is left to the general parser.
  bool number(Value& out) {
    const char* begin = p_;
    const char* at = p_;
    const bool negative = at != end_ && *at == '-';
    if (negative) ++at;
    if (at == end_ || *at < '0' || *at > '9') return false;
    if (*at == '0') {
      ++at;
    } else {
      while (at != end_ && *at >= '0' && *at <= '9')
        ++at;
    }
    if (at != end_ && (*at == '.' || *at == 'e' || *at == 'E' || (*at >= '0' && *at <= '9'))) return false;
    if (negative) {
      long long v = 0;
      const auto [end, ec] = std::from_chars(begin, at, v);
      if (ec != std::errc() || end != at) return false;
      out = Value(v);
    } else {
      unsigned long long v = 0;
      const auto [end, ec] = std::from_chars(begin, at, v);
      if (ec != std::errc() || end != at) return false;
      out = Value(v);
    }
    p_ = at;
    return true;
  }

  static int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  bool hex4(unsigned& unit) {
    if (end_ - p_ < 4) return false;
    unit = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = hexDigit(p_[i]);
      if (digit < 0) return false;
      unit = unit * 16 + static_cast<unsigned>(digit);
    }
    p_ += 4;
    return true;
  }

  static void appendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  // The length of the well-formed UTF-8 sequence at p_ (its first byte is 0x80 or above), or 0.
  std::size_t utf8Length() const {
    const auto byte = [&](std::ptrdiff_t i) { return static_cast<unsigned char>(p_[i]); };
    const auto left = end_ - p_;
    const auto continuation = [&](std::ptrdiff_t i, unsigned low, unsigned high) {
      return i < left && byte(i) >= low && byte(i) <= high;
    };
    const unsigned first = byte(0);
    if (first >= 0xC2 && first <= 0xDF) return continuation(1, 0x80, 0xBF) ? 2 : 0;
    if (first == 0xE0) return continuation(1, 0xA0, 0xBF) && continuation(2, 0x80, 0xBF) ? 3 : 0;
    if ((first >= 0xE1 && first <= 0xEC) || first == 0xEE || first == 0xEF)
      return continuation(1, 0x80, 0xBF) && continuation(2, 0x80, 0xBF) ? 3 : 0;
    if (first == 0xED) return continuation(1, 0x80, 0x9F) && continuation(2, 0x80, 0xBF) ? 3 : 0;
    if (first == 0xF0)
      return continuation(1, 0x90, 0xBF) && continuation(2, 0x80, 0xBF) && continuation(3, 0x80, 0xBF) ? 4
                                                                                                       : 0;
    if (first >= 0xF1 && first <= 0xF3)
      return continuation(1, 0x80, 0xBF) && continuation(2, 0x80, 0xBF) && continuation(3, 0x80, 0xBF) ? 4
                                                                                                       : 0;
    if (first == 0xF4)
      return continuation(1, 0x80, 0x8F) && continuation(2, 0x80, 0xBF) && continuation(3, 0x80, 0xBF) ? 4
                                                                                                       : 0;
    return 0;
  }

  bool string(std::string& out) {
    ++p_;  // the opening quote
    for (;;) {
      const char* run = p_;
      while (p_ != end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20 &&
             static_cast<unsigned char>(*p_) < 0x80)
        ++p_;
      out.append(run, p_);
      if (p_ == end_) return false;
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        ++p_;
        return true;
      }
      if (c < 0x20) return false;  // a control character must be escaped
      if (c >= 0x80) {
        const std::size_t length = utf8Length();
        if (length == 0) return false;
        out.append(p_, length);
        p_ += length;
        continue;
      }
      // A backslash.
      ++p_;
      if (p_ == end_) return false;
      const char escape = *p_++;
      switch (escape) {
        case '"':
        case '\\':
        case '/':
          out += escape;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          unsigned unit = 0;
          if (!hex4(unit)) return false;
          if (unit >= 0xDC00 && unit <= 0xDFFF) return false;  // a low surrogate alone
          if (unit >= 0xD800 && unit <= 0xDBFF) {
            unsigned low = 0;
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
          }
          appendUtf8(out, unit);
          break;
        }
        default:
          return false;
      }
    }
  }

  const char* p_;
  const char* end_;
};

json toJson(const Value& v) {
  switch (v.type()) {
    case Value::Type::Null:
    case Value::Type::Object:
      return nullptr;
    case Value::Type::Bool:
      return v.boolValue();
    case Value::Type::Int:
      return v.integerValue();
    case Value::Type::UInt:
      return v.unsignedLongLongValue();
    case Value::Type::Double:
    case Value::Type::Date:
      return v.doubleValue();
    case Value::Type::String:
      return *v.asString();
    case Value::Type::Data:
      return base64Encode(*v.asData());
    case Value::Type::Array: {
      json out = json::array();
      for (const auto& item : v.arrayItems())
        out.push_back(toJson(item));
      return out;
    }
    case Value::Type::Dictionary: {
      json out = json::object();
      for (const auto& [k, item] : v.dictionaryItems())
        out[k] = toJson(item);
      return out;
    }
  }
  return nullptr;
}

}  // namespace

Value Value::fromJSON(std::string_view text, Error* error) {
  Value direct;
  if (DirectReader(text).document(direct)) return direct;
  ValueBuilder builder;
  const bool ok = json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, true);
  if (!ok) {
    setError(error, Error::withDescription(
                        "NSCocoaErrorDomain", 3840,
                        builder.errorText.empty() ? "The data is not valid JSON." : builder.errorText));
    return {};
  }
  return std::move(builder.result);
}

std::string Value::toJSON(bool pretty) const {
  // Invalid UTF-8 in text is replaced rather than failing the whole document.
  return toJson(*this).dump(pretty ? 2 : -1, ' ', false, json::error_handler_t::replace);
}

}  // namespace plat
