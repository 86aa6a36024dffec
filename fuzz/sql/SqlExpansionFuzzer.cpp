// Query templates with bound arguments: the text up to the first NUL is the template, the rest
// the value of "${a}" (the others are fixed). The markers must stand where the expansion says.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "datalayer/VXRSqlExpansion.h"

namespace {

void promise(bool kept, const char* what) {
  if (kept) return;
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

void check(const VXRSqlExpansion& expansion) {
  promise(expansion.values.size() == expansion.markers.size(), "one value per marker");
  for (const std::size_t at : expansion.markers)
    promise(at < expansion.sql.size() && expansion.sql[at] == '?', "marker offset");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string_view sqlTemplate = input.substr(0, split);
  const std::string bound(split == std::string_view::npos ? std::string_view() : input.substr(split + 1));
  const plat::Value params =
      plat::Value::dictionary({{"${a}", bound}, {"${b}", 42}, {"${c}", "x=y"}, {"${d}", ""}});
  const VXRSqlExpansion expansion = VXRSqlExpansion::expand(sqlTemplate, params);
  check(expansion);
  check(expansion.page(3, 20));
  if (const auto count = expansion.countStatement()) check(*count);
  (void)VXRSqlExpansion::expand(sqlTemplate, plat::Value());
  return 0;
}
