#pragma once
// The answer of the play-data query: Data is the document's CDocumentData.

#include <memory>

#include "elearning/downloads/Document/CDocumentData.h"
#include "elearning/shell/core/ResponeActiveObject.h"

class GetDocumentUrlRespone : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::shared_ptr<CDocumentData> Data() const { return value("Data").as<CDocumentData>(); }
};
