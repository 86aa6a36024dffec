#pragma once
// The praise strip's list as one shared object: the detail page, its praise row and the list
// page see the same latest praises and counter. `state` tells an answer of the server from the
// empty list a page opened with a post starts with: only an answer says who praised, or that
// nobody did.

#include <string>

#include "platform/base/Object.h"
#include "social/interaction/CmtIrtInterActionModels.h"

class PostPraiseListData : public plat::Object {
 public:
  enum class State {
    Waiting,    // not answered yet: asked, or about to be
    Loaded,     // the server's answer
    NotLoaded,  // not asked without a network, or the answer failed
  };

  PostPraiseListData() = default;
  // The server's answer.
  explicit PostPraiseListData(CmtIrtInterActionList value) : list(std::move(value)), state(State::Loaded) {}
  std::string className() const override { return "CmtIrtInterActionList"; }

  bool loaded() const { return state == State::Loaded; }

  CmtIrtInterActionList list;
  State state = State::Waiting;
};
