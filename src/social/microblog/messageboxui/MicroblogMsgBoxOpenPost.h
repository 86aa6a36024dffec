#pragma once
// Row access and the post tap the two message-box handlers share.

#include <memory>

#include "platform/base/Value.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ViewController.h"

class UIMicroblogInfo;

namespace msgbox {

// The row model at the index, or none.
template <class Row>
std::shared_ptr<Row> rowAt(const plat::Value& data, plat::IndexPath indexPath) {
  if (!data.isArray() || indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= data.size())
    return nullptr;
  return data[static_cast<std::size_t>(indexPath.row)].as<Row>();
}

// The post's detail page, or none for a post without id (the placeholder of a post that is
// gone) or when no module offers the page.
plat::ViewControllerPtr detailPageOf(const std::shared_ptr<UIMicroblogInfo>& post);

}  // namespace msgbox
