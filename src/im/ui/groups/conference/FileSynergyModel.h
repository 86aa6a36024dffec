#pragma once
// One file of a conference page's folder: the shared-folder row with its selection and the
// entry's update time (milliseconds since 1970).

#include <cstdint>
#include <memory>

#include "im/ui/chatsettings/GroupShareModel.h"

class FileSynergyModel : public GroupShareModel {
 public:
  std::string className() const override { return "FileSynergyModel"; }

  bool selected = false;
  std::uint64_t updateAt = 0;
};
using FileSynergyModelPtr = std::shared_ptr<FileSynergyModel>;
