/*
 * Copies the format to the output in one pass from left to right and swaps each placeholder it
 * recognises for the next argument.
 */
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
    // The caller writes the numbers itself, so a precision only names the place of one.
    if (rest.starts_with("@") || rest.starts_with("d") || rest.starts_with("f"))
      length = 1;
    else if (rest.starts_with("ld") || rest.starts_with("lu") || rest.starts_with("tu") ||
             rest.starts_with("zd"))
      length = 2;
    else if (rest.starts_with("lld") || rest.starts_with("llu"))
      length = 3;
    else if (rest.size() >= 3 && rest[0] == '.' && rest[1] >= '0' && rest[1] <= '9' && rest[2] == 'f')
      length = 3;
    // An unknown placeholder stays as text: for "%x" only the '%' is copied here, and the next
    // turn copies the 'x'.
    if (length == 0) {
      out.push_back(c);
      continue;
    }
    if (next < arguments.size()) out += arguments[next];
    ++next;
    // Ends on the placeholder's last character, because the loop's own step moves past it: "%ld"
    // at 0 gives i = 2, then 3.
    i += length;
  }
  return out;
}

}  // namespace plat
