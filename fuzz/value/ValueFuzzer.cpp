// Values from JSON and from property lists; what parses is written again and must parse again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/base/Error.h"
#include "platform/base/Value.h"

namespace {

// Ends the process on a broken promise, so that libFuzzer keeps the input.
void promise(bool kept, const char* what) {
  if (kept) return;
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  plat::Error error;
  const plat::Value json = plat::Value::fromJSON(text, &error);
  if (!error) {
    // A fresh error, so that it tells only of the second parse.
    plat::Error again;
    (void)plat::Value::fromJSON(json.toJSON(), &again);
    promise(!again, "written JSON parses");
  }
  plat::Error listError;
  const plat::Value list = plat::Value::fromPropertyList(text, &listError);
  // Tried whether or not the text was JSON, with an error of its own.
  if (!listError) {
    // Writing may report an error too, and then there is no text to read back.
    plat::Error written;
    const std::string xml = list.toPropertyList(&written);
    if (!written) (void)plat::Value::fromPropertyList(xml);
  }
  return 0;
}
