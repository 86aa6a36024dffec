#pragma once
// One file entry of a document's play data: its type ("pdf", "image", "imagegroup"; compared
// after lower-casing), the page file names of an image entry in page order, its path below a
// host address and its size in bytes.

#include <string>
#include <vector>

#include "appframework/ActiveObject.h"

class CDocumentFile : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::string Type() const { return value("Type").stringValue(); }
  // The texts of FileNames; other elements are skipped.
  std::vector<std::string> FileNames() const;
  std::string Path() const { return value("Path").stringValue(); }
  const plat::Value& FileSize() const { return value("FileSize"); }
};
