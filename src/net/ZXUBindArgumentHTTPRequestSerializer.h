#pragma once
// Turns resource address templates with ${name} placeholders into URLs, and otherwise passes
// request building to the serializer it wraps.
//
// Binding "users/${uid}/items?$offset=${offset}&$limit=20" with {uid: 7, offset: 0} gives
// "users/7/items?%24limit=20&%24offset=0": placeholders in the address part take the argument's
// text as one escaped path segment; a query value that is exactly a placeholder takes the
// argument; placeholders left unbound are removed (each "${...}" on its own); query items left
// empty are dropped; the query is rebuilt sorted by key and escaped; arguments that match no
// placeholder are dropped. Global arguments (for every binding) give way to call arguments of
// the same name.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "platform/net/HTTPRequestSerializer.h"

// What a binding serializer offers besides binding.
class ZXUNetworkBindGlobalArgument {
 public:
  virtual ~ZXUNetworkBindGlobalArgument() = default;
  virtual void unBindAllGlobalArguments() {}
};

// One query item: its field and value, written escaped.
class ZXUQueryStringPair {
 public:
  ZXUQueryStringPair(plat::Value field, plat::Value value)
      : field(std::move(field)), value(std::move(value)) {}
  // "field=value" (keys keep "[].", values do not), or the field alone for a null value.
  std::string URLEncodedStringValueWithEncoding() const;

  plat::Value field;
  plat::Value value;
};

std::string ZXUPercentEscapedQueryStringKeyFromStringWithEncoding(const std::string& text);
std::string ZXUPercentEscapedQueryStringValueFromStringWithEncoding(const std::string& text);
// Dictionaries give their keys in order ("outer[key]" below the top), lists "key[]" per element.
std::vector<ZXUQueryStringPair> ZXUQueryStringPairsFromKeyAndValue(const std::string& key,
                                                                   const plat::Value& value);

class ZXUBindArgumentHTTPRequestSerializer : public plat::HTTPRequestSerializer,
                                             public ZXUNetworkBindGlobalArgument {
 public:
  explicit ZXUBindArgumentHTTPRequestSerializer(
      std::shared_ptr<plat::HTTPRequestSerializer> serializer = nullptr)
      : serializer_(std::move(serializer)) {}
  static std::shared_ptr<ZXUBindArgumentHTTPRequestSerializer> serializerWithSerializer(
      std::shared_ptr<plat::HTTPRequestSerializer> serializer) {
    return std::make_shared<ZXUBindArgumentHTTPRequestSerializer>(std::move(serializer));
  }

  const std::shared_ptr<plat::HTTPRequestSerializer>& serializer() const { return serializer_; }

  // The wrapped serializer's request (this serializer's own without one).
  std::optional<plat::URLRequest> requestWithMethod(const std::string& method, const std::string& URLString,
                                                    const plat::Value& parameters,
                                                    plat::Error* error = nullptr) override;
  std::shared_ptr<plat::HTTPRequestSerializer> copy() const override;

  // The URL for the template and arguments, or nothing when the address part is empty, an
  // argument bound into it is "." or "..", or a placeholder left unbound has more address after
  // it (unbound placeholders at the end fall away).
  std::optional<std::string> serializerBindArguments(const std::string& URLTemplate,
                                                     const plat::Value& arguments);

  static void bindGlobalArgument(const std::string& name, const plat::Value& value);
  static void bindGlobalArguments(const plat::Value& arguments);
  static void unBindGlobalArgument(const std::string& name);
  static void unBindGlobalArguments(const std::vector<std::string>& names);
  void unBindAllGlobalArguments() override;

  // The text without its last character when that is "/".
  static std::string stringByDeleteLastSlashChar(const std::string& text);

 private:
  std::shared_ptr<plat::HTTPRequestSerializer> serializer_;
  std::recursive_mutex lock_;
};
