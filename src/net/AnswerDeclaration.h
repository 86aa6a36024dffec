#pragma once
// What a REST call's answer must be: the model class or shape it is read by. Every verb of the
// request layer and of the access objects above it takes one, and a declaration always holds a
// class: it is made only by the ModelClass factories or from a class value, never from a pointer,
// so a call that declares nothing, or a null class, does not compile.
//
//   dao->get(params, ModelClass::shape("flower page", AnswerRoot::Object), &error);

#include <cstddef>
#include <memory>

class ModelClass;
using ModelClassPtr = std::shared_ptr<const ModelClass>;

class AnswerDeclaration {
 public:
  AnswerDeclaration() = delete;
  AnswerDeclaration(std::nullptr_t) = delete;
  // A class of the caller's own (a mapping made in place).
  explicit AnswerDeclaration(ModelClass declared);
  // Copies share the class. There is no move: a declaration moved from keeps its class, since a
  // move that emptied it would leave one behind that promises a class and holds none.
  AnswerDeclaration(const AnswerDeclaration&) = default;
  AnswerDeclaration& operator=(const AnswerDeclaration&) = default;

  const ModelClass& operator*() const { return *declared_; }
  const ModelClass* operator->() const { return declared_.get(); }
  const ModelClass* get() const { return declared_.get(); }
  // The class as the answer's reader keeps it (never null).
  const ModelClassPtr& modelClass() const { return declared_; }

 private:
  friend class ModelClass;
  explicit AnswerDeclaration(ModelClassPtr made) : declared_(std::move(made)) {}

  ModelClassPtr declared_;
};
