#pragma once
// The answer to a reading report: Result (a number read as a Boolean) says whether the server
// accepted the seconds.

#include <memory>

#include "appframework/ActiveObject.h"
#include "elearning/shell/core/ResponeActiveObject.h"

class CDocumentStatData : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  bool Result() const { return value("Result").boolValue(); }
};

class SaveDocumentStatRespone : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::shared_ptr<CDocumentStatData> Data() const { return value("Data").as<CDocumentStatData>(); }
};
