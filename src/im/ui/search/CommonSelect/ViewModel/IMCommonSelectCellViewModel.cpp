/*
 * Publishes the rows' observable fields by key. Each key table pairs a key with a getter and
 * chains to its base class's table, so a user row answers both its check state and the separator
 * flag. The setters assign inside changeValueForKey, which ties the change to the key that
 * observers follow.
 */
#include "im/ui/search/CommonSelect/ViewModel/IMCommonSelectCellViewModel.h"

const plat::KeyTable& IMCommonSelectRowViewModel::classKeys() {
  static const plat::KeyTable table =
      plat::KeyTable(&plat::KeyValueObject::classKeys())
          .add<IMCommonSelectRowViewModel>(kIsLineViewHiddenKey, [](const IMCommonSelectRowViewModel& m) {
            return plat::Value(m.isLineViewHidden());
          });
  return table;
}

void IMCommonSelectRowViewModel::setIsLineViewHidden(bool hidden) {
  changeValueForKey(kIsLineViewHiddenKey, [&] { isLineViewHidden_ = hidden; });
}

const plat::KeyTable& IMCommonSelectUserCellViewModel::classKeys() {
  static const plat::KeyTable table =
      plat::KeyTable(&IMCommonSelectRowViewModel::classKeys())
          .add<IMCommonSelectUserCellViewModel>(
              kSelectedStatusKey, [](const IMCommonSelectUserCellViewModel& m) {
                return plat::Value(static_cast<long long>(m.selectedStatus()));
              });
  return table;
}

void IMCommonSelectUserCellViewModel::setSelectedStatus(long status) {
  changeValueForKey(kSelectedStatusKey, [&] { selectedStatus_ = status; });
}
