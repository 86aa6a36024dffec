#include "foundation/categories/ZXUStringCreated.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "foundation/categories/ZXURandom.h"
#include "platform/base/Text.h"

namespace {

constexpr std::string_view kSeparators = " -[]+?.,";

std::vector<std::string> split(std::string_view line) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= line.size()) {
    const auto end = line.find_first_of(kSeparators, start);
    const auto piece =
        line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!piece.empty()) parts.emplace_back(piece);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

// Separators inside a name would split it into several parts.
std::string tidy(std::string_view name) {
  std::string out(name);
  for (auto& c : out) {
    if (kSeparators.find(c) != std::string_view::npos) c = '_';
  }
  return out.empty() ? std::string("unknown") : out;
}

// "ns::Class::method(int) const" -> {"ns::Class", "method"}; a free function has no class.
std::pair<std::string, std::string> classAndFunction(std::string_view symbol) {
  int depth = 0;
  std::size_t open = symbol.size();
  for (std::size_t i = 0; i < symbol.size(); ++i) {
    if (symbol[i] == '<') ++depth;
    if (symbol[i] == '>') --depth;
    if (symbol[i] == '(' && depth == 0) {
      open = i;
      break;
    }
  }
  std::string_view name = symbol.substr(0, open);
  // A leading return type ("void ns::f") is separated by the last blank outside brackets.
  depth = 0;
  for (std::size_t i = name.size(); i-- > 0;) {
    if (name[i] == '>') ++depth;
    if (name[i] == '<') --depth;
    if (name[i] == ' ' && depth == 0) {
      name = name.substr(i + 1);
      break;
    }
  }
  const auto scope = name.rfind("::");
  if (scope == std::string_view::npos) return {{}, std::string(name)};
  return {std::string(name.substr(0, scope)), std::string(name.substr(scope + 2))};
}

std::string symbolLine(int frame, void* address) {
  Dl_info info{};
  std::string module = "unknown";
  std::string symbol;
  std::uintptr_t offset = 0;
  if (dladdr(address, &info) != 0) {
    if (info.dli_fname) {
      std::string_view file(info.dli_fname);
      module = std::string(file.substr(file.rfind('/') == std::string_view::npos ? 0 : file.rfind('/') + 1));
    }
    if (info.dli_sname) {
      int status = 0;
      std::unique_ptr<char, decltype(&std::free)> demangled(
          abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status), &std::free);
      symbol = status == 0 && demangled ? demangled.get() : info.dli_sname;
      offset = reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(info.dli_saddr);
    }
  }
  char addressText[32];
  std::snprintf(addressText, sizeof addressText, "0x%016llx",
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(address)));
  std::string line = std::to_string(frame) + " " + tidy(module) + " " + addressText + " ";
  if (symbol.empty()) {
    // Unnamed (not in the dynamic symbol table): the module and the offset into it still say
    // where the call came from.
    offset = reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    return line + "-[" + tidy(module) + " unknown] + " + std::to_string(offset);
  }
  const auto [cls, function] = classAndFunction(symbol);
  if (cls.empty()) {
    line += tidy(function);
  } else {
    line += "-[" + tidy(cls) + " " + tidy(function) + "]";
  }
  return line + " + " + std::to_string(offset);
}

}  // namespace

std::string zxu_trimString(std::string_view text) {
  return plat::text::trimWhitespaceAndNewlines(text);
}

std::string zxu_stringWithNullableCString(const char* text) {
  return text ? std::string(text) : std::string();
}

std::string zxu_randomCodeWithLenghtInterval(ZXURange interval) {
  return zxu_randomCode(interval.location);
}

std::string zxu_randomCode(std::size_t length) {
  std::string code;
  code.reserve(length);
  for (std::size_t i = 0; i < length; ++i) {
    code.push_back(
        kZXURandomCodeAlphabet[zxu_randomUniform(static_cast<std::uint32_t>(kZXURandomCodeAlphabet.size()))]);
  }
  return code;
}

std::string zxu_blowFishString() {
  return zxu_randomCodeWithLenghtInterval({16, 48});
}

__attribute__((noinline)) std::vector<std::string> zxu_parentCallerSymbolArray() {
  void* frames[4] = {};
  const int depth = backtrace(frames, 4);
  if (depth < 3) return {};
  return split(symbolLine(2, frames[2]));
}

std::string zxu_stringByCallstackSymbols(const std::vector<std::string>& parts) {
  if (parts.size() <= 5) return {};
  return "[" + parts[3] + " " + parts[4] + "]:" + parts[5];
}

std::string zxu_stringByCallerLocation(const std::source_location& location) {
  auto [cls, function] = classAndFunction(location.function_name());
  if (cls.empty()) {
    std::string_view file(location.file_name());
    if (const auto slash = file.rfind('/'); slash != std::string_view::npos) file = file.substr(slash + 1);
    cls = std::string(file.substr(0, file.find('.')));
  }
  return "[" + cls + " " + function + "]:" + std::to_string(location.line());
}
