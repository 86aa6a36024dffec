#pragma once
// An answer about an object's dynamic type, worked out once per type and then looked up. The
// renderer and the view tree ask "which kind of view is this" of every view on every frame, and a
// dynamic_cast that fails walks the whole class tree each time; typeid is one load.
//
// Keep one memo per thread (thread_local): it is not locked. A type seen through two type_info
// objects (two shared libraries) is simply worked out twice.

#include <typeinfo>
#include <utility>
#include <vector>

namespace plat {

template <class Answer>
class TypeMemo {
 public:
  template <class Object, class Work>
  Answer of(const Object& object, Work&& work) {
    const std::type_info* const type = &typeid(object);
    for (const auto& [known, answer] : known_)
      if (known == type) return answer;
    const Answer answer = work(object);
    known_.emplace_back(type, answer);
    return answer;
  }

 private:
  std::vector<std::pair<const std::type_info*, Answer>> known_;
};

}  // namespace plat
