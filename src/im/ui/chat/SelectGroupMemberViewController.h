#pragma once
// The group-member picker as the chat input opens it for an @-mention: the group, the picker
// type (0: one member) and the block that hears the chosen member's uid. The group pages give
// it its list; the chat input only creates it, pushes it and waits for the block.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/ViewController.h"

class SelectGroupMemberViewController : public plat::ViewController {
 public:
  using SelectBlock = std::function<void(std::uint64_t uid)>;

  static std::shared_ptr<SelectGroupMemberViewController> initWithGid(std::uint64_t gid, int type) {
    auto page = std::make_shared<SelectGroupMemberViewController>();
    page->gid_ = gid;
    page->type_ = type;
    return page;
  }
  std::string className() const override { return "SelectGroupMemberViewController"; }
  std::uint64_t gid() const { return gid_; }
  int type() const { return type_; }
  void setSelectBlock(SelectBlock block) { selectBlock_ = std::move(block); }
  // The member was chosen: the block hears it (the page itself goes back as the group pages do).
  void selectMember(std::uint64_t uid) {
    if (selectBlock_) selectBlock_(uid);
  }

 private:
  std::uint64_t gid_ = 0;
  int type_ = 0;
  SelectBlock selectBlock_;
};
