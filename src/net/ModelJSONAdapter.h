#pragma once
// The JSON model mapping that the REST layer answers with: a model class says how one model is
// made from a JSON dictionary (a member of the wrong type fails the whole record); the adapter
// maps a dictionary to one model and a list to a list of models.

#include <functional>
#include <memory>
#include <string>

#include "net/AnswerDeclaration.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"

// What the root of an answer is. Every call's answer is read through one of these; a body of
// another kind, no body where one is read, null or a scalar fail the call before its client sees
// anything.
enum class AnswerRoot {
  ObjectOrList,  // an object (one model; with "items", the list under it) or a list of models
  Object,        // one object, one model
  List,          // a list of models, or an object whose "items" is that list
  NotRead,       // nothing read: no body (a 204 too) is success; a body that is there is an object
};

class ModelClass {
 public:
  // Answers the model (usually an object value) or null with the error set.
  using FromJSONDictionary = std::function<plat::Value(const plat::Value& dictionary, plat::Error* error)>;
  // Whether a dictionary is of a model's shape, with the error set when it is not.
  using Conforms = std::function<bool(const plat::Value& dictionary, plat::Error* error)>;

  ModelClass(std::string name, FromJSONDictionary fromJSON, AnswerRoot root = AnswerRoot::ObjectOrList)
      : name_(std::move(name)), fromJSON_(std::move(fromJSON)), root_(root) {}

  // A class whose models are T objects made by `static std::shared_ptr<T> T::fromJSONDictionary(
  // const plat::Value&, plat::Error*)`.
  template <class T>
  static AnswerDeclaration of(std::string name, AnswerRoot root = AnswerRoot::ObjectOrList) {
    return AnswerDeclaration(ModelClass(
        std::move(name),
        [](const plat::Value& dictionary, plat::Error* error) {
          auto model = T::fromJSONDictionary(dictionary, error);
          return model ? plat::Value(std::move(model)) : plat::Value();
        },
        root));
  }

  // The declaration of a call whose client reads the decoded JSON itself: the answer must be of
  // `root` and every record in it must conform (a model's field table read, as a rule); the
  // client then gets the JSON as it came. Without a rule only the root is checked.
  static AnswerDeclaration shape(std::string name, AnswerRoot root, Conforms conforms = nullptr);
  // The same declaration, with no body (a 204 too) taken as "none" (null) rather than failed:
  // for a write whose answer may carry the record it changed.
  static AnswerDeclaration orNoBody(const AnswerDeclaration& declared);
  // The declaration of a write whose answer no caller reads.
  static const AnswerDeclaration& notRead();
  // Any JSON document: an object or a list, taken as it came; the write's form takes no body as
  // done too.
  static const AnswerDeclaration& undeclared();
  static const AnswerDeclaration& undeclaredWrite();

  const std::string& name() const { return name_; }
  AnswerRoot root() const { return root_; }
  // A shape: the client gets the JSON as it came, once it conforms.
  bool keepsJSON() const { return keepsJSON_; }
  bool checksMembers() const { return checksMembers_; }
  // Whether an answer without a body is success (as null).
  bool takesNoBody() const { return root_ == AnswerRoot::NotRead || takesNoBody_; }
  plat::Value modelFromJSONDictionary(const plat::Value& dictionary, plat::Error* error) const {
    return fromJSON_(dictionary, error);
  }

 private:
  std::string name_;
  FromJSONDictionary fromJSON_;
  AnswerRoot root_;
  bool keepsJSON_ = false;
  bool checksMembers_ = true;
  bool takesNoBody_ = false;
};

// Shapes carry rules of their own: only the same declaration is the same shape.
inline bool sameModelClass(const AnswerDeclaration& a, const AnswerDeclaration& b) {
  return a.get() == b.get() || (!a->keepsJSON() && !b->keepsJSON() && a->name() == b->name() &&
                                a->root() == b->root() && a->takesNoBody() == b->takesNoBody());
}

class ModelJSONAdapter {
 public:
  static constexpr const char* kErrorDomain = "ModelJSONAdapterErrorDomain";
  static constexpr long long kErrorInvalidJSONDictionary = 3;
  static constexpr const char* kLocalizedFailureReasonKey = "NSLocalizedFailureReason";

  // A dictionary gives one model, a list a list of models (every element must map); anything
  // else gives null and the error "Invalid JSON Object" (code 3).
  static plat::Value modelOfClass(const ModelClass& modelClass, const plat::Value& JSONObject,
                                  plat::Error* error = nullptr);
  // The answer of a call that declared `modelClass`, read by the class's root: the models, the
  // JSON itself for a shape, or null with the error set. An empty body is `nothing`; it is
  // success only for AnswerRoot::NotRead and a class that takes no body.
  static plat::Value answerOfClass(const AnswerDeclaration& modelClass, const plat::Value& JSONObject,
                                   bool nothing, plat::Error* error = nullptr);
  // The error of an answer that is not of its class's shape.
  static plat::Error invalidAnswer(const ModelClass& modelClass, const plat::Value& object);
};
