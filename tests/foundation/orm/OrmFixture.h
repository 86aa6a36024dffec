#pragma once
// A fresh sandbox with fresh mapper registries for each test, and the model classes the tests
// store.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/orm/ZXUModel.h"
#include "foundation/orm/ZXUSQLiteORM.h"
#include "support/TempSandbox.h"

struct Person : ZXUModel<Person> {
  std::int64_t ident = 0;
  std::optional<std::string> name;
  std::int32_t age = 0;
  static ZXUClassBuilder<Person> describe() {
    return ZXUClassBuilder<Person>("Person")
        .property("ident", &Person::ident)
        .property("name", &Person::name)
        .property("age", &Person::age)
        .primaryKeys({"ident"});
  }
};

// One property of every storable kind, and some that are not stored.
struct Book : ZXUModel<Book> {
  std::int64_t ident = 0;
  double price = 0;
  std::optional<std::string> title;
  std::optional<plat::Date> born;
  std::optional<plat::Value::Array> tags;
  std::optional<plat::Value::Dictionary> extra;
  std::shared_ptr<Person> owner;
  std::vector<std::shared_ptr<Person>> readers;
  plat::Value count;                // a boxed number
  bool selected = false;            // not storable
  char grade = 'a';                 // not storable
  std::string cache_;               // ends with "_": never stored
  std::optional<std::string> note;  // ignored by the class
  static ZXUClassBuilder<Book> describe() {
    return ZXUClassBuilder<Book>("Book")
        .property("ident", &Book::ident)
        .property("price", &Book::price)
        .property("title", &Book::title)
        .property("born", &Book::born)
        .property("tags", &Book::tags)
        .property("extra", &Book::extra)
        .property("owner", &Book::owner)
        .property("readers", &Book::readers)
        .property("count", &Book::count, "NSNumber")
        .property("selected", &Book::selected)
        .property("grade", &Book::grade)
        .property("cache_", &Book::cache_)
        .property("note", &Book::note)
        .primaryKeys({"ident"})
        .ignoredProperties({"note"});
  }
};

// No primary key.
struct LogLine : ZXUModel<LogLine> {
  std::optional<std::string> text;
  std::shared_ptr<Person> author;
  static ZXUClassBuilder<LogLine> describe() {
    return ZXUClassBuilder<LogLine>("LogLine")
        .property("text", &LogLine::text)
        .property("author", &LogLine::author);
  }
};

// A key of its own from SQLite.
struct Ticket : ZXUModel<Ticket> {
  plat::Value number;
  std::optional<std::string> seat;
  static ZXUClassBuilder<Ticket> describe() {
    return ZXUClassBuilder<Ticket>("Ticket")
        .property("number", &Ticket::number, "NSNumber")
        .property("seat", &Ticket::seat)
        .primaryKeys({"number"})
        .autoIncrement()
        .tableName("tickets");
  }
};

// Two keys and an index.
struct Seat : ZXUModel<Seat> {
  std::int32_t row = 0;
  std::int32_t place = 0;
  std::optional<std::string> holder;
  static ZXUClassBuilder<Seat> describe() {
    return ZXUClassBuilder<Seat>("Seat")
        .property("row", &Seat::row)
        .property("place", &Seat::place)
        .property("holder", &Seat::holder)
        .primaryKeys({"row", "place"})
        .indices({"holder", "row"});
  }
};

// Below another model: redeclares "name" and inherits the base's key and table settings.
struct Student : ZXUModel<Student, Person> {
  std::optional<std::string> name;  // hides Person::name
  std::optional<std::string> school;
  static ZXUClassBuilder<Student> describe() {
    return ZXUClassBuilder<Student>("Student")
        .property("name", &Student::name)
        .property("school", &Student::school);
  }
};

// Refers to itself through another object (a cycle when two nodes point at each other).
struct Node : ZXUModel<Node> {
  std::int64_t ident = 0;
  std::shared_ptr<Node> next;
  static ZXUClassBuilder<Node> describe() {
    return ZXUClassBuilder<Node>("Node")
        .property("ident", &Node::ident)
        .property("next", &Node::next)
        .primaryKeys({"ident"});
  }
};

class OrmTest : public ::testing::Test {
 protected:
  OrmTest() { reset(); }
  ~OrmTest() override { reset(); }

  static void reset() {
    ZXUSQLiteORM::resetForTesting();
    ZXUClass::resetForTesting();
  }

  std::shared_ptr<ZXUSQLiteORM> orm() { return ZXUSQLiteORM::defaultORM(); }

  // One value read with plain SQL from the default database.
  plat::Value cell(const std::string& sql, const std::vector<plat::Value>& args = {}) {
    const auto rows = orm()->executeQuery(sql, args);
    if (!rows || rows->empty()) return {};
    return rows->front()[std::size_t{0}];
  }
  long long count(const std::string& table) {
    return cell("select count(*) from \"" + table + "\"").integerValue();
  }

  static std::shared_ptr<Person> person(std::int64_t ident, std::string name, std::int32_t age = 0) {
    auto p = Person::create();
    p->ident = ident;
    p->name = std::move(name);
    p->age = age;
    return p;
  }

  TempSandbox sandbox;
};
