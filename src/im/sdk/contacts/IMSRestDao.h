#pragma once
// The base of the IM access objects: VXRRestDao's verbs, each taking the answer's declaration
// (ims_answer::Declaration, the request layer's AnswerDeclaration), which has no empty state:
//
//   IMSTagsDao().get(params, ims_answer::page<IMSFriendGroup>("IMSFriendGroup page"), &error);

#include <string>

#include "im/sdk/contacts/IMSAnswerShapes.h"
#include "rest/VXRRestDao.h"

class IMSRestDao : public VXRRestDao {
 public:
  using Declaration = ims_answer::Declaration;

  std::string className() const override { return "IMSRestDao"; }
};
