#include "platform/base/Shortage.h"

#include <cerrno>
#include <new>
#include <string_view>
#include <system_error>

namespace plat {

const char* shortageOf(int errnoValue) {
  switch (errnoValue) {
    case EMFILE:
    case ENFILE:
      return "Too many open files on this device";
    case ENOMEM:
    case ENOBUFS:
      return "Out of memory on this device";
    default:
      return nullptr;
  }
}

const char* shortageOf(const std::exception& error) {
  if (dynamic_cast<const std::bad_alloc*>(&error)) return shortageOf(ENOMEM);
  const auto* system = dynamic_cast<const std::system_error*>(&error);
  if (!system) return nullptr;
  // Categories whose values are errno values: the standard ones, and asio's own (its sockets and
  // I/O contexts throw under it).
  const auto& category = system->code().category();
  if (category != std::generic_category() && category != std::system_category() &&
      std::string_view(category.name()) != "asio.system")
    return nullptr;
  // EAGAIN is a thread refused only as the standard library throws it (the generic category);
  // under asio's category or the system's it tells a call that would block, no shortage.
  if (system->code().value() == EAGAIN)
    return category == std::generic_category()
               ? "No thread could be started on this device (too many threads or out of memory)"
               : nullptr;
  return shortageOf(system->code().value());
}

}  // namespace plat
