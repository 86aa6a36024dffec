#include "elearning/catalogue/model/CatalogueServices.h"

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "platform/base/ResetRegistry.h"

namespace {

CatalogueServices::LocalStringSource& localStrings() {
  static CatalogueServices::LocalStringSource source;
  return source;
}

CatalogueServices::ServerTimeReader& timeReader() {
  static CatalogueServices::ServerTimeReader reader;
  return reader;
}

}  // namespace

void CatalogueServices::setLocalStringSource(LocalStringSource source) {
  localStrings() = std::move(source);
  plat::ResetRegistry::addOnce<&CatalogueServices::reset>();
}

void CatalogueServices::setServerTimeReader(ServerTimeReader reader) {
  timeReader() = std::move(reader);
  plat::ResetRegistry::addOnce<&CatalogueServices::reset>();
}

std::string CatalogueServices::localStringByKey(const std::string& key) {
  return localStrings() ? localStrings()(key) : ::localStringByKey(key);
}

std::optional<plat::Date> CatalogueServices::getLongTimeStr(const std::string& text) {
  return timeReader() ? timeReader()(text) : RZPubFunction::getLongTimeStr(text);
}

void CatalogueServices::reset() {
  localStrings() = nullptr;
  timeReader() = nullptr;
}
