#pragma once
// The base of every e-learning response class: the answer's "Code" (number) and "Message"
// (text). An answer is valid when its code reads as the integer 0; an answer without a code is
// valid too. Response classes declare their own properties (named after the JSON keys they take)
// on top of these two and are registered in appfw::ActiveClassRegistry under their class name,
// by which the request routine creates them.

#include <cstdint>
#include <string>

#include "appframework/ActiveObject.h"

class ResponeActiveObject : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Code() const { return value("Code"); }
  std::string Message() const { return value("Message").stringValue(); }

  virtual bool validate() const;
  // Whether what the class's declaration leaves open is of the kind its readers take (a map of
  // ids holds only ids); `where` receives the path of the first member that is not. An answer
  // that fails is of another shape, as one that does not conform to its class.
  virtual bool membersConform(std::string* /*where*/) const { return true; }
  // Whether a list answer may stand for the record, mapped from its first element (the rule of
  // the service's answers); a class whose call answers one record only says no, and a list is
  // then of another shape.
  virtual bool takesAList() const { return true; }
  // What an invalid answer reports as the call's code and message: as a rule its own Code and
  // Message; classes whose answer nests its verdict elsewhere say where.
  virtual std::int64_t invalidCode() const { return Code().integerValue(); }
  virtual std::string invalidMessage() const { return Message(); }
};
