/*
 * Maps parsed JSON to models and checks that an answer has the root its declaration asks for. An
 * answer is first judged by its root and by whether a body is there, then its rows are picked out
 * and each dictionary goes through the class's mapping. Shape declarations use the same path but
 * hand back the JSON itself. Failures come back as a null value with the error set.
 */
#include "net/ModelJSONAdapter.h"

#include "net/NetSupport.h"
#include "platform/base/Object.h"

namespace {

plat::Error invalidObject(const ModelClass& modelClass, const plat::Value& object) {
  std::string reason =
      zxu_net::localizedString("%@ could not be created because an invalid JSON Object was provided: %@");
  // Each pass fills the first placeholder still left, so the class name goes in before the
  // object's class. A translation with fewer placeholders just drops the rest.
  for (const std::string& filler : {modelClass.name(), object.className()}) {
    const auto at = reason.find("%@");
    if (at != std::string::npos) reason.replace(at, 2, filler);
  }
  plat::Value info = plat::Value::dictionary({
      {plat::Error::kLocalizedDescriptionKey, zxu_net::localizedString("Invalid JSON Object")},
      {ModelJSONAdapter::kLocalizedFailureReasonKey, reason},
  });
  return plat::Error(ModelJSONAdapter::kErrorDomain, ModelJSONAdapter::kErrorInvalidJSONDictionary,
                     std::move(info));
}

plat::Value modelOf(const ModelClass& modelClass, const plat::Value& dictionary, plat::Error* error) {
  // The mapping reports into a local error, so a failure is noticed even when the caller passed no
  // error pointer.
  plat::Error failure;
  plat::Value model = modelClass.modelFromJSONDictionary(dictionary, &failure);
  if (failure || model.isNull()) {
    // The mapping's own error is preferred; the general one covers a null model that came without
    // an explanation.
    plat::setError(error, failure ? failure : invalidObject(modelClass, dictionary));
    return plat::Value();
  }
  return model;
}

// The rows of a list answer that is an object: its "items", beside which a "count" (the list's
// total, when the service sends one) is a whole number, or a text of one. Anything else there is
// an answer of another shape: the pages that follow would be counted by it.
const plat::Value* itemsOf(const plat::Value& holder) {
  if (!holder["items"].isArray()) return nullptr;
  const plat::Value& count = holder["count"];
  if (count.isNull()) return &holder["items"];
  if (count.isNumber()) {
    const double total = count.doubleValue();
    // A total of 12 passes, while -1 and 12.5 are refused because they are negative or change when
    // cut to a whole number.
    return total >= 0 && total == static_cast<double>(static_cast<long long>(total)) ? &holder["items"]
                                                                                     : nullptr;
  }
  const std::string* text = count.asString();
  // Eighteen digits always fit a signed 64-bit integer. Signs, spaces, points and the empty text
  // are refused, as is a count that is no string at all.
  const bool digits = text && !text->empty() && text->size() <= 18 &&
                      text->find_first_not_of("0123456789") == std::string::npos;
  return digits ? &holder["items"] : nullptr;
}

}  // namespace

plat::Error ModelJSONAdapter::invalidAnswer(const ModelClass& modelClass, const plat::Value& object) {
  return invalidObject(modelClass, object);
}

plat::Value ModelJSONAdapter::modelOfClass(const ModelClass& modelClass, const plat::Value& JSONObject,
                                           plat::Error* error) {
  if (JSONObject.isDictionary()) return modelOf(modelClass, JSONObject, error);
  if (!JSONObject.isArray()) {
    plat::setError(error, invalidObject(modelClass, JSONObject));
    return plat::Value();
  }
  plat::Value::Array models;
  models.reserve(JSONObject.size());
  // The list is all or nothing: the first element that is no dictionary or fails its mapping
  // discards the models made so far. An empty list gives an empty list.
  for (const auto& element : JSONObject.arrayItems()) {
    if (!element.isDictionary()) {
      plat::setError(error, invalidObject(modelClass, element));
      return plat::Value();
    }
    plat::Value model = modelOf(modelClass, element, error);
    if (model.isNull()) return plat::Value();
    models.push_back(std::move(model));
  }
  return plat::Value(std::move(models));
}

AnswerDeclaration::AnswerDeclaration(ModelClass declared)
    : declared_(std::make_shared<const ModelClass>(std::move(declared))) {}

AnswerDeclaration ModelClass::shape(std::string name, AnswerRoot root, Conforms conforms) {
  // Read before conforms is moved into the lambda below, since a moved-from function no longer
  // tells whether a check was given.
  const bool checksMembers = static_cast<bool>(conforms);
  ModelClass made(
      std::move(name),
      [conforms = std::move(conforms)](const plat::Value& dictionary, plat::Error* error) {
        // A failed check yields null, which modelOf turns into an error even if the check set
        // none.
        return !conforms || conforms(dictionary, error) ? dictionary : plat::Value();
      },
      root);
  made.keepsJSON_ = true;
  made.checksMembers_ = checksMembers;
  return AnswerDeclaration(std::move(made));
}

const AnswerDeclaration& ModelClass::notRead() {
  // Made once and kept for the life of the program, so the returned reference stays valid.
  static const AnswerDeclaration declared = shape("no answer read", AnswerRoot::NotRead);
  return declared;
}

const AnswerDeclaration& ModelClass::undeclared() {
  static const AnswerDeclaration declared = shape("JSON", AnswerRoot::ObjectOrList);
  return declared;
}

AnswerDeclaration ModelClass::orNoBody(const AnswerDeclaration& declared) {
  // Works on a copy, because declarations share their class and setting the flag on the original
  // would change every holder of it.
  ModelClass made(*declared);
  made.takesNoBody_ = true;
  return AnswerDeclaration(std::move(made));
}

const AnswerDeclaration& ModelClass::undeclaredWrite() {
  static const AnswerDeclaration declared = orNoBody(undeclared());
  return declared;
}

// A null result alone does not mean failure: an accepted missing body also returns null, but
// without an error. The error tells the two apart.
plat::Value ModelJSONAdapter::answerOfClass(const AnswerDeclaration& declared, const plat::Value& JSONObject,
                                            bool nothing, plat::Error* error) {
  const ModelClass& modelClass = *declared;
  const bool container = !nothing && (JSONObject.isDictionary() || JSONObject.isArray());
  if (modelClass.root() == AnswerRoot::NotRead) {
    // Nothing of it is read, but a body that is there is the service's own form, an object.
    if (nothing || JSONObject.isDictionary()) return nothing ? plat::Value() : JSONObject;
    plat::setError(error, invalidObject(modelClass, JSONObject));
    return plat::Value();
  }
  // This comes before the container test, which would refuse a missing body for every class.
  if (nothing && modelClass.takesNoBody()) return plat::Value();
  if (!container) {
    plat::setError(error, invalidObject(modelClass, JSONObject));
    return plat::Value();
  }
  // Without a member check there is nothing to map, so only the root is compared. Object needs a
  // dictionary and List needs an array, which is what the equality of the two booleans says.
  if (modelClass.keepsJSON() && !modelClass.checksMembers()) {
    const bool rootFits = modelClass.root() == AnswerRoot::ObjectOrList ||
                          (modelClass.root() == AnswerRoot::Object) == JSONObject.isDictionary();
    if (rootFits) return JSONObject;
    plat::setError(error, invalidObject(modelClass, JSONObject));
    return plat::Value();
  }
  const plat::Value* rows = &JSONObject;
  switch (modelClass.root()) {
    case AnswerRoot::Object:
      if (!JSONObject.isDictionary()) rows = nullptr;
      break;
    case AnswerRoot::List:
      // A list may arrive bare or wrapped in an object. Given {"items": [...], "count": 12}, only
      // the items go on to the mapping.
      if (JSONObject.isDictionary()) rows = itemsOf(JSONObject);
      break;
    case AnswerRoot::ObjectOrList:
    case AnswerRoot::NotRead:
      // "items" is mapped as a list: anything else there fails the mapping.
      if (JSONObject.isDictionary() && JSONObject.contains("items")) rows = itemsOf(JSONObject);
      break;
  }
  if (!rows) {
    plat::setError(error, invalidObject(modelClass, JSONObject));
    return plat::Value();
  }
  plat::Error failure;
  plat::Value mapped = modelOfClass(modelClass, *rows, &failure);
  if (failure) {
    plat::setError(error, failure);
    return plat::Value();
  }
  // For a shape the mapping served only as a check, and the caller gets the whole answer,
  // including a "count" beside the items.
  return modelClass.keepsJSON() ? JSONObject : mapped;
}
