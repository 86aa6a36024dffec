// JSON reading and writing of plat::Value over nlohmann-json.
#include <nlohmann/json.hpp>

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
