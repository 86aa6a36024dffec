#pragma once
// The administrative areas of the main service and the version of that data. An area's Id is its
// numeric code (held as text, compared by its integer value); the hierarchy follows from the
// codes alone: a city lies in a province when both codes divided by 10000 are equal, a district
// in a city when both codes divided by 100 are equal.

#include <cstdint>
#include <string>

#include "elearning/shell/core/ResponeActiveObject.h"

class AreaInfoVersion1 : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Data() const { return value("Data"); }
};

class AreaInfoVersion2 : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Version() const { return value("Version"); }
};

// Data holds the lists "Prov", "City" and "Dist".
class AreaInfoArrayList1 : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Data() const { return value("Data"); }
};

// The shape of that Data: three lists of areas.
class AreaInfoArrayLists : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }
};

// One area: its code (text or a number, kept as its text) and its display name.
class AreaInfoEntry : public appfw::ActiveObject {
 public:
  std::string Id() const { return value("Id").stringValue(); }
  std::string Text() const { return value("Text").stringValue(); }
  std::int64_t code() const { return value("Id").integerValue(); }

 protected:
  static const appfw::ActiveClass& entryClass();
};

class AreaInfoProvArrayList : public AreaInfoEntry {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }
};

class AreaInfoCityArrayList : public AreaInfoEntry {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }
};

class AreaInfoDistArrayList : public AreaInfoEntry {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }
};
