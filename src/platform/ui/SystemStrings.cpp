/*
 * Passes the key twice to the lookup: as the entry to find and as the fallback text.
 */
#include "platform/ui/SystemStrings.h"

#include "platform/files/Bundle.h"
#include "platform/ui/LocalizedStrings.h"

namespace plat {

std::string SystemStrings::text(const std::string& key) {
  return LocalizedStrings::lookup(key, "Localizable", Bundle::mainSubBundlePathOnce(kBundleName), key);
}

}  // namespace plat
