#pragma once
// The IM material an image address was turned into (job service, keys as the server sends them).

#include <string>

#include "elearning/shell/core/ResponeActiveObject.h"

class ZUQGetImImageIdResponse : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::string material_id() const { return value("material_id").stringValue(); }
  std::string source_id() const { return value("source_id").stringValue(); }
  std::string md5() const { return value("md5").stringValue(); }
};
