/*
 * Describes a file entry to the object framework through a property table built once, on the first
 * activeClass() call, with the base class's description obtained first. FileNames() copies the
 * stored list on each call, so a list of "1.png", 7, "2.png" gives the two texts, still in order.
 */
#include "elearning/downloads/Document/CDocumentFile.h"

const appfw::ActiveClass& CDocumentFile::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<CDocumentFile>("CDocumentFile", &ActiveObject::activeClass(),
                                            {{"Type", appfw::PropertyKind::Text},
                                             {"FileNames", appfw::PropertyKind::List},
                                             {"Path", appfw::PropertyKind::Text},
                                             {"FileSize", appfw::PropertyKind::Number}});
  return cls;
}

std::vector<std::string> CDocumentFile::FileNames() const {
  std::vector<std::string> names;
  for (const auto& name : value("FileNames").arrayItems())
    if (const auto* text = name.asString()) names.push_back(*text);
  return names;
}
