// XML property lists of plat::Value: written as text, read with libxml2 (no network access, no
// entity expansion, no DTD loading).
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "platform/base/Base64.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"

namespace plat {

namespace {

// Every read failure carries the first code below and a failed write the second, both under this
// domain.
constexpr const char* kDomain = "NSCocoaErrorDomain";
constexpr long long kReadCorrupt = 3840;
constexpr long long kWriteInvalid = 3851;

// Keys and strings both pass through here on their way to becoming element text. Quotes stay as
// they are: they need escaping only inside attributes, and none of this text goes there.
void escapeInto(std::string& out, std::string_view s) {
  for (const char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
}

// Floors rather than truncates, so the fraction is never negative, even for times before 1970:
// -0.5 splits into whole -1 and fraction 0.5 and ends in 23:59:59.5Z. Whole seconds get no
// fraction.
std::string isoDate(double seconds) {
  const double whole = std::floor(seconds);
  const std::time_t t = static_cast<std::time_t>(whole);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[40];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
  std::string out = buf;
  const double frac = seconds - whole;
  if (frac > 0) {
    char f[16];
    std::snprintf(f, sizeof f, "%.6f", frac);
    // Skipping the first character drops the digit before the point: 0.25 prints as 0.250000,
    // becomes .250000 and is trimmed to .25. The size test below keeps the point and at least one
    // digit.
    std::string digits = f + 1;  // ".xxxxxx"
    while (digits.size() > 2 && digits.back() == '0')
      digits.pop_back();
    out += digits;
  }
  return out + "Z";
}

// Accepts only UTC times ending in Z, with or without a fraction; an offset such as +01:00 is
// refused. *out is set only on success.
bool parseIsoDate(const std::string& text, double* out) {
  std::tm tm{};
  int consumed = 0;
  // %n stores the number of characters used and does not count towards the result, so 6 means that
  // all the fields were read. consumed then marks where a fraction or the Z has to start.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &tm.tm_year, &tm.tm_mon, &tm.tm_mday,
                  &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &consumed) != 6) {
    return false;
  }
  // struct tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2.
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  double frac = 0;
  std::size_t pos = static_cast<std::size_t>(consumed);
  if (pos < text.size() && text[pos] == '.') {
    std::size_t end = pos + 1;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
      ++end;
    frac = std::strtod(text.substr(pos, end - pos).c_str(), nullptr);
    pos = end;
  }
  // The Z must be the last character. The size test comes first, so text[pos] is read only where
  // it exists.
  if (pos + 1 != text.size() || text[pos] != 'Z') return false;
  *out = static_cast<double>(timegm(&tm)) + frac;
  return true;
}

void indent(std::string& out, std::size_t depth) {
  out.append(depth, '\t');
}

// One element, or the opening tag of a non-empty array or dictionary, which `open` then holds.
// False for what a property list cannot hold.
template <class Level>
bool writeElement(const Value& v, std::string& out, std::vector<Level>& open) {
  // Written before the type is checked, so a refused value leaves its tabs in out; the text is of
  // no use once this returns false.
  indent(out, open.size());
  switch (v.type()) {
    case Value::Type::Bool:
      out += v.boolValue() ? "<true/>\n" : "<false/>\n";
      return true;
    case Value::Type::Int:
    case Value::Type::UInt:
      out += "<integer>" + v.stringValue() + "</integer>\n";
      return true;
    case Value::Type::Double: {
      char buf[40];
      // Seventeen significant digits let any finite double read back as the same value; 0.1 is
      // written as 0.10000000000000001.
      std::snprintf(buf, sizeof buf, "%.17g", v.doubleValue());
      out += std::string("<real>") + buf + "</real>\n";
      return true;
    }
    case Value::Type::String:
      out += "<string>";
      escapeInto(out, *v.asString());
      out += "</string>\n";
      return true;
    case Value::Type::Data:
      out += "<data>" + base64Encode(*v.asData()) + "</data>\n";
      return true;
    case Value::Type::Date:
      out += "<date>" + isoDate(v.doubleValue()) + "</date>\n";
      return true;
    case Value::Type::Array:
      if (v.empty()) {
        out += "<array/>\n";
      } else {
        out += "<array>\n";
        // The braces fill Level in its declared order, so the two must change together. The null
        // pointer for the other kind is how write tells arrays from dictionaries.
        open.push_back({v.asArray(), nullptr, {}, 0});
      }
      return true;
    case Value::Type::Dictionary:
      if (v.empty()) {
        out += "<dict/>\n";
      } else {
        out += "<dict>\n";
        open.push_back({nullptr, v.asDictionary(), v.asDictionary()->begin(), 0});
      }
      return true;
    case Value::Type::Null:
    case Value::Type::Object:
      return false;
  }
  return false;
}

// The tree with a stack of open containers instead of recursion, so any depth is written.
bool write(const Value& root, std::string& out) {
  // Progress through one open container: next walks a dictionary, written counts an array's items.
  // Pointers and iterator refer into root's tree, which must not change during the write.
  struct Level {
    const Value::Array* array;
    const Value::Dictionary* dictionary;
    Value::Dictionary::const_iterator next;
    std::size_t written;
  };
  std::vector<Level> open;
  if (!writeElement(root, out, open)) return false;
  while (!open.empty()) {
    Level& level = open.back();
    // An opening tag is indented before its level is pushed, so its closing tag needs one tab
    // fewer than the stack now holds.
    const std::size_t depth = open.size() - 1;
    if (level.array) {
      if (level.written == level.array->size()) {
        open.pop_back();
        indent(out, depth);
        out += "</array>\n";
        continue;
      }
      // The position moves on before the call, because a nested container is pushed onto open,
      // which may reallocate and leave level dangling. Do not use level after this call.
      if (!writeElement((*level.array)[level.written++], out, open)) return false;
    } else {
      if (level.next == level.dictionary->end()) {
        open.pop_back();
        indent(out, depth);
        out += "</dict>\n";
        continue;
      }
      // key and item refer to the dictionary itself, not to level, so they stay valid when open
      // grows.
      const auto& [key, item] = *level.next++;
      indent(out, depth + 1);
      out += "<key>";
      escapeInto(out, key);
      out += "</key>\n";
      if (!writeElement(item, out, open)) return false;
    }
  }
  return true;
}

// xmlNodeGetContent joins the text of the node and its descendants in a buffer the caller must
// free. A null result becomes an empty string.
std::string textOf(xmlNode* node) {
  std::unique_ptr<xmlChar, decltype(xmlFree)> content(xmlNodeGetContent(node), xmlFree);
  return content ? reinterpret_cast<const char*>(content.get()) : "";
}

bool named(xmlNode* node, const char* name) {
  return xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// Starts with node itself and passes over the whitespace and comments between elements. Null gives
// null, so a missing child or sibling needs no check first.
xmlNode* firstElement(xmlNode* node) {
  for (; node; node = node->next) {
    if (node->type == XML_ELEMENT_NODE) return node;
  }
  return nullptr;
}

// libxml2 refuses documents nested deeper than about 256 elements, which bounds this recursion; the
// check holds it should that limit ever be lifted.
bool read(xmlNode* node, Value* out, std::size_t depth) {
  if (depth > Value::kMaxJSONNesting) return false;
  if (named(node, "true")) {
    *out = Value(true);
  } else if (named(node, "false")) {
    *out = Value(false);
  } else if (named(node, "string")) {
    *out = Value(textOf(node));
  } else if (named(node, "integer")) {
    const std::string t = textOf(node);
    char* end = nullptr;
    // Only a leading minus selects the signed parser, so values beyond the signed range, up to
    // 18446744073709551615, can still be read.
    if (!t.empty() && t[0] == '-') {
      const long long v = std::strtoll(t.c_str(), &end, 10);
      // end at the start means no digits were found, and a character left at end means trailing
      // text: an empty element and 12x are both refused.
      if (end == t.c_str() || *end) return false;
      *out = Value(v);
    } else {
      const unsigned long long v = std::strtoull(t.c_str(), &end, 10);
      if (end == t.c_str() || *end) return false;
      *out = Value(v);
    }
  } else if (named(node, "real")) {
    const std::string t = textOf(node);
    char* end = nullptr;
    const double d = std::strtod(t.c_str(), &end);
    if (end == t.c_str() || *end) return false;
    *out = Value(d);
  } else if (named(node, "data")) {
    auto bytes = base64Decode(textOf(node));
    if (!bytes) return false;
    *out = Value(std::move(*bytes));
  } else if (named(node, "date")) {
    double seconds = 0;
    if (!parseIsoDate(textOf(node), &seconds)) return false;
    *out = Value(Date{seconds});
  } else if (named(node, "array")) {
    Value::Array items;
    for (xmlNode* child = firstElement(node->children); child; child = firstElement(child->next)) {
      Value item;
      if (!read(child, &item, depth + 1)) return false;
      items.push_back(std::move(item));
    }
    *out = Value(std::move(items));
  } else if (named(node, "dict")) {
    Value::Dictionary entries;
    for (xmlNode* child = firstElement(node->children); child; child = firstElement(child->next)) {
      if (!named(child, "key")) return false;
      // Keys and values alternate as siblings, so a key with no element after it makes the whole
      // dictionary unreadable.
      xmlNode* valueNode = firstElement(child->next);
      if (!valueNode) return false;
      Value item;
      if (!read(valueNode, &item, depth + 1)) return false;
      // A repeated key keeps its last value.
      entries[textOf(child)] = std::move(item);
      // Moves to the value so that the loop's own step lands on the next key; otherwise the value
      // would be tested as a key and refused.
      child = valueNode;
    }
    *out = Value(std::move(entries));
  } else {
    return false;
  }
  return true;
}

}  // namespace

Value Value::fromPropertyList(std::string_view xml, Error* error) {
  const auto fail = [&](const char* why) {
    setError(error, Error::withDescription(kDomain, kReadCorrupt, why));
    return Value();
  };
  // The document owns all its nodes, so root and top are valid only while doc lives.
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
      xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8",
                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
      xmlFreeDoc);
  if (!doc)
    return fail("The property list is not well-formed XML, or nests elements more than about 256 deep.");
  xmlNode* root = xmlDocGetRootElement(doc.get());
  if (!root || !named(root, "plist")) return fail("The property list has no plist element.");
  // Only the first element inside plist is read; later ones are ignored.
  xmlNode* top = firstElement(root->children);
  if (!top) return fail("The property list is empty.");
  Value out;
  if (!read(top, &out, 0)) return fail("The property list holds an element it cannot read.");
  return out;
}

std::string Value::toPropertyList(Error* error) const {
  // Built apart from the result, so a refused value gives an empty string and never half a
  // document.
  std::string body;
  if (!write(*this, body)) {
    setError(error, Error::withDescription(kDomain, kWriteInvalid,
                                           "Null values and objects cannot be written to a property list."));
    return {};
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n" +
         body + "</plist>\n";
}

}  // namespace plat
