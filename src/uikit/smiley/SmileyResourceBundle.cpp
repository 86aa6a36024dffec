/*
 * Ties both functions to one bundle: the folder lookup ignores the class name, and texts come from
 * the "Localizable" table in that folder.
 */
#include "uikit/smiley/SmileyResourceBundle.h"

#include "platform/files/Bundle.h"
#include "platform/ui/LocalizedStrings.h"
#include "uikit/smiley/QYVSmileyUnit.h"

std::string SmileyResourceBundle(std::string_view /*className*/) {
  return plat::Bundle::mainSubBundlePathOnce("QYVSmileyBundle");
}

std::string SmileyLocalizedString(const std::string& key) {
  return plat::LocalizedStrings::lookup(key, "Localizable", SmileyResourceBundle());
}
