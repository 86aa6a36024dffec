#include "net/ZXUBindArgumentHTTPRequestSerializer.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "platform/base/Text.h"
#include "platform/net/URLEncoding.h"

namespace {

struct GlobalArguments {
  std::mutex mutex;
  std::map<std::string, plat::Value> values;
};

GlobalArguments& globals() {
  static GlobalArguments g;
  return g;
}

// A placeholder is "${" up to the first "}" after it: "${a}/${b}" holds two. Scanned by hand
// rather than with std::regex, whose matcher recurses once per character and runs out of stack
// on a long argument.
struct Placeholder {
  std::size_t at = std::string::npos;
  std::size_t end = std::string::npos;  // just past its "}"
};

Placeholder findPlaceholder(std::string_view text, std::size_t from = 0) {
  const std::size_t open = text.find("${", from);
  if (open == std::string_view::npos) return {};
  const std::size_t close = text.find('}', open + 2);
  if (close == std::string_view::npos) return {};
  return {open, close + 1};
}

std::string withoutPlaceholders(std::string_view text) {
  std::string out;
  std::size_t from = 0;
  for (Placeholder p = findPlaceholder(text); p.at != std::string::npos; p = findPlaceholder(text, from)) {
    out.append(text.substr(from, p.at - from));
    from = p.end;
  }
  out.append(text.substr(from));
  return out;
}

std::string argumentText(const plat::Value& value) {
  return plat::queryText(value);
}

// The template's own query text may already be escaped ("%20", "%24limit"): it is read back to
// plain text, so the one escaping of the rebuilt query does not escape its "%" again. Text with a
// malformed escape is taken as it stands.
std::string unescapedTemplateText(const std::string& text) {
  if (text.find("${") != std::string::npos) return text;
  return plat::percentDecode(text).value_or(text);
}

}  // namespace

std::string ZXUQueryStringPair::URLEncodedStringValueWithEncoding() const {
  const std::string key = ZXUPercentEscapedQueryStringKeyFromStringWithEncoding(argumentText(field));
  if (value.isNull()) return key;
  return key + "=" + ZXUPercentEscapedQueryStringValueFromStringWithEncoding(argumentText(value));
}

std::string ZXUPercentEscapedQueryStringKeyFromStringWithEncoding(const std::string& text) {
  return plat::percentEscapeQueryKey(text);
}

std::string ZXUPercentEscapedQueryStringValueFromStringWithEncoding(const std::string& text) {
  return plat::percentEscapeQueryValue(text);
}

std::vector<ZXUQueryStringPair> ZXUQueryStringPairsFromKeyAndValue(const std::string& key,
                                                                   const plat::Value& value) {
  std::vector<ZXUQueryStringPair> pairs;
  for (auto& [field, item] : plat::queryStringPairs(key, value))
    pairs.emplace_back(plat::Value(field), item);
  return pairs;
}

std::optional<plat::URLRequest> ZXUBindArgumentHTTPRequestSerializer::requestWithMethod(
    const std::string& method, const std::string& URLString, const plat::Value& parameters,
    plat::Error* error) {
  if (serializer_) return serializer_->requestWithMethod(method, URLString, parameters, error);
  return HTTPRequestSerializer::requestWithMethod(method, URLString, parameters, error);
}

std::shared_ptr<plat::HTTPRequestSerializer> ZXUBindArgumentHTTPRequestSerializer::copy() const {
  return std::make_shared<ZXUBindArgumentHTTPRequestSerializer>(serializer_);
}

std::optional<std::string> ZXUBindArgumentHTTPRequestSerializer::serializerBindArguments(
    const std::string& URLTemplate, const plat::Value& arguments) {
  std::lock_guard lock(lock_);
  // The address part, and the query: everything after the first "?", where a later "?" parts
  // items as "&" does (so "x?y=1?z=2" keeps both).
  std::string address = URLTemplate;
  std::vector<std::string> keys;
  std::vector<std::string> values;
  if (const auto question = URLTemplate.find('?'); question != std::string::npos) {
    address = URLTemplate.substr(0, question);
    std::string query = URLTemplate.substr(question + 1);
    std::replace(query.begin(), query.end(), '?', '&');
    std::size_t start = 0;
    while (start <= query.size()) {
      const auto amp = query.find('&', start);
      const std::string item =
          query.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
      const auto equals = item.find('=');
      if (equals != std::string::npos && item.find('=', equals + 1) == std::string::npos) {
        keys.push_back(unescapedTemplateText(item.substr(0, equals)));
        values.push_back(unescapedTemplateText(item.substr(equals + 1)));
      }
      if (amp == std::string::npos) break;
      start = amp + 1;
    }
  }

  bool refused = false;
  const auto bind = [&](const std::string& name, const plat::Value& value) {
    const std::string placeholder = "${" + name + "}";
    const std::string text = argumentText(value);
    if (address.find(placeholder) != std::string::npos) {
      if (text == "." || text == "..") refused = true;
      plat::text::replaceAll(address, placeholder, plat::percentEscapePathSegment(text));
    }
    for (auto& v : values) {
      if (v == placeholder) {
        v = text;
        break;
      }
    }
  };
  for (const auto& [name, value] : arguments.dictionaryItems())
    bind(name, value);
  {
    auto& g = globals();
    std::lock_guard globalLock(g.mutex);
    for (const auto& [name, value] : g.values)
      bind(name, value);
  }
  if (refused) return std::nullopt;

  // Unbound placeholders at the end fall away with their slashes ("tokens/${access_token}" is
  // "tokens"); one with more address after it would name another resource ("a//b"): refused.
  if (const Placeholder first = findPlaceholder(address); first.at != std::string::npos) {
    const std::string rest = withoutPlaceholders(std::string_view(address).substr(first.at));
    if (rest.find_first_not_of('/') != std::string::npos) return std::nullopt;
    address.erase(first.at);
  }
  if (plat::text::isBlank(address)) return std::nullopt;
  std::map<std::string, std::string> items;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string value = withoutPlaceholders(values[i]);
    if (plat::text::isBlank(value)) continue;
    items[keys[i]] = value;
  }
  std::string result = stringByDeleteLastSlashChar(address);
  if (!items.empty()) {
    std::string query;
    for (const auto& [key, value] : items) {  // ascending keys
      if (!query.empty()) query += '&';
      query += ZXUQueryStringPair(plat::Value(key), plat::Value(value)).URLEncodedStringValueWithEncoding();
    }
    result += "?" + query;
  }
  return stringByDeleteLastSlashChar(result);
}

void ZXUBindArgumentHTTPRequestSerializer::bindGlobalArgument(const std::string& name,
                                                              const plat::Value& value) {
  if (name.empty() || value.isNull()) return;
  auto& g = globals();
  std::lock_guard lock(g.mutex);
  g.values[name] = value;
}

void ZXUBindArgumentHTTPRequestSerializer::bindGlobalArguments(const plat::Value& arguments) {
  auto& g = globals();
  std::lock_guard lock(g.mutex);
  for (const auto& [name, value] : arguments.dictionaryItems())
    g.values[name] = value;
}

void ZXUBindArgumentHTTPRequestSerializer::unBindGlobalArgument(const std::string& name) {
  if (name.empty()) return;
  auto& g = globals();
  std::lock_guard lock(g.mutex);
  g.values.erase(name);
}

void ZXUBindArgumentHTTPRequestSerializer::unBindGlobalArguments(const std::vector<std::string>& names) {
  for (const auto& name : names)
    unBindGlobalArgument(name);
}

void ZXUBindArgumentHTTPRequestSerializer::unBindAllGlobalArguments() {
  auto& g = globals();
  std::lock_guard lock(g.mutex);
  g.values.clear();
}

std::string ZXUBindArgumentHTTPRequestSerializer::stringByDeleteLastSlashChar(const std::string& text) {
  return !text.empty() && text.back() == '/' ? text.substr(0, text.size() - 1) : text;
}
