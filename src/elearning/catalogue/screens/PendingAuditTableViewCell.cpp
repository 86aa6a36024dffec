/*
 * Loads waiting rows from the nib registry: registerNib stores a factory that makes a fresh cell
 * per load, with kHeight as row height.
 */
#include "elearning/catalogue/screens/PendingAuditTableViewCell.h"

#include "appframework/NibRegistry.h"

std::shared_ptr<PendingAuditTableViewCell> PendingAuditTableViewCell::cellWithReuseIdentifier(
    const std::string& /*identifier*/) {
  return appfw::NibRegistry::shared().lastObject<PendingAuditTableViewCell>(kNibName);
}

void PendingAuditTableViewCell::registerNib() {
  registerRowNib(kNibName, kHeight, [] { return std::make_shared<PendingAuditTableViewCell>(); });
}
