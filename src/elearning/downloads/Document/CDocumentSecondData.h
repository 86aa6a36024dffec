#pragma once
// The learner's reading state of one document: the reading seconds already credited and the
// seconds required to earn the document's study hours; and the answer that carries it.

#include <memory>

#include "appframework/ActiveObject.h"
#include "elearning/shell/core/ResponeActiveObject.h"

class CDocumentSecondData : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& FinishSeconds() const { return value("FinishSeconds"); }
  const plat::Value& RatedSeconds() const { return value("RatedSeconds"); }
};

class CDocumentSecondDataRespone : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::shared_ptr<CDocumentSecondData> Data() const { return value("Data").as<CDocumentSecondData>(); }
};
