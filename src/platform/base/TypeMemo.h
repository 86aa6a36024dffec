#pragma once
// An answer about an object's dynamic type, worked out once per type and then looked up. The
// renderer and the view tree ask "which kind of view is this" of every view on every frame, and a
// dynamic_cast that fails walks the whole class tree each time; typeid is one load.
//
// Keep one memo per thread (thread_local): it is not locked. A type seen through two type_info
// objects (two shared libraries) is simply worked out twice. The memo is trivially destructible,
// so it is never torn down before the views that ask it: views held by statics are destroyed at
// exit, after the thread's own objects. Past its capacity, an answer is worked out each time.

#include <array>
#include <cstddef>
#include <type_traits>
#include <typeinfo>

namespace plat {

template <class Answer, std::size_t Capacity = 256>
class TypeMemo {
  static_assert(std::is_trivially_destructible_v<Answer>, "a memo outlives every object that asks it");

 public:
  template <class Object, class Work>
  Answer of(const Object& object, Work&& work) {
    const std::type_info* const type = &typeid(object);
    for (std::size_t i = 0; i < count_; ++i)
      if (known_[i].type == type) return known_[i].answer;
    const Answer answer = work(object);
    if (count_ < Capacity) known_[count_++] = {type, answer};
    return answer;
  }

 private:
  struct Entry {
    const std::type_info* type = nullptr;
    Answer answer{};
  };
  std::array<Entry, Capacity> known_{};
  std::size_t count_ = 0;
};

}  // namespace plat
