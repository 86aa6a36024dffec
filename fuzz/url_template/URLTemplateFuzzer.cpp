// Resource address templates bound to arguments that came from outside (a page's parameters, a
// server's answer): the first line is the template, the rest the arguments as JSON (a text when
// it is no JSON). The bound address is resolved against the service's base as the requests do.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/ZXUBindArgumentHTTPRequestSerializer.h"
#include "platform/net/URL.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t line = input.find('\n');
  const std::string urlTemplate(input.substr(0, line));
  const std::string_view rest = line == std::string_view::npos ? std::string_view() : input.substr(line + 1);
  plat::Error error;
  plat::Value arguments = plat::Value::fromJSON(rest, &error);
  if (error) arguments = plat::Value::dictionary({{"uid", std::string(rest)}});
  ZXUBindArgumentHTTPRequestSerializer serializer;
  if (const auto bound = serializer.serializerBindArguments(urlTemplate, arguments)) {
    static const auto base = plat::URL::parse("https://campus.test/api/");
    if (base) (void)plat::URL::resolve(*bound, *base);
  }
  (void)serializer.requestWithMethod("GET", urlTemplate, arguments, &error);
  for (const auto& pair : ZXUQueryStringPairsFromKeyAndValue(urlTemplate, arguments))
    (void)pair.URLEncodedStringValueWithEncoding();
  (void)ZXUBindArgumentHTTPRequestSerializer::stringByDeleteLastSlashChar(urlTemplate);
  return 0;
}
