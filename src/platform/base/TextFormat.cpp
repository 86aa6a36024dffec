#include "platform/base/TextFormat.h"

namespace plat {

std::string formatText(std::string_view format, const std::vector<std::string>& arguments) {
  std::string out;
  out.reserve(format.size());
  std::size_t next = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c != '%' || i + 1 >= format.size()) {
      out.push_back(c);
      continue;
    }
    const std::string_view rest = format.substr(i + 1);
    std::size_t length = 0;
    if (rest.starts_with("%")) {
      out.push_back('%');
      ++i;
      continue;
    }
    if (rest.starts_with("@") || rest.starts_with("d"))
      length = 1;
    else if (rest.starts_with("ld"))
      length = 2;
    else if (rest.starts_with("lld"))
      length = 3;
    if (length == 0) {
      out.push_back(c);
      continue;
    }
    if (next < arguments.size()) out += arguments[next];
    ++next;
    i += length;
  }
  return out;
}

}  // namespace plat
