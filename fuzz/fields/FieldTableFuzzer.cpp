// A server's JSON answer read into a value and mapped onto a model by a field table with every
// kind the models use (texts, numbers of each width, flags, nested records and lists of them),
// as one record and as a list of records. A record that reads is written, described, copied and
// compared, and what it writes must read again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/fields/ZXUFieldTable.h"
#include "platform/base/Error.h"

namespace {

// The record that Record nests, once on its own under "inner" and once as a list under "inners".
struct Inner {
  std::string name;
  std::optional<std::int32_t> count;
  static const ZXUFieldTable<Inner>& fields() {
    // A local static: the table is built on the first call and every later input reads through the
    // same one, so callers get a reference that stays valid until the process ends.
    static const auto table =
        ZXUFieldTable<Inner>("Inner").field("name", &Inner::name).field("count", &Inner::count);
    return table;
  }
};

// Each plain number and flag has an initializer, so a Record that a failed read left partly filled
// still holds defined values.
struct Record {
  std::string text;
  std::string textOrNumber;
  std::string integerText;
  std::string anyText;
  std::optional<std::string> optionalText;
  std::int32_t number = 0;
  std::uint64_t wide = 0;
  std::int8_t narrow = 0;
  std::uint16_t unsignedShort = 0;
  bool flag = false;
  bool numberFlag = false;
  double real = 0;
  float realFloat = 0;
  plat::Value dictionary;
  plat::Value any;
  std::optional<std::int64_t> unsetAsNull;
  std::int64_t nullGives = 0;
  std::optional<Inner> inner;
  std::vector<Inner> inners;
  std::vector<std::int64_t> numbers;
  std::vector<std::string> texts;

  static const ZXUFieldTable<Record>& fields() {
    namespace k = zxu_field;
    // Each entry ties a JSON key to a member, with a kind from zxu_field where the key needs more
    // than the member's type says. A member added to Record needs an entry here too: copying,
    // comparing and writing all go through this table, so a member without one would be skipped by
    // the checks in exercise.
    static const auto table = ZXUFieldTable<Record>("Record")
                                  .field("text", &Record::text)
                                  .column("text")
                                  .field("text_or_number", &Record::textOrNumber, k::TextOrNumber{true})
                                  .field("integer_text", &Record::integerText, k::IntegerText{})
                                  .field("any_text", &Record::anyText, k::AnyText{})
                                  .field("optional_text", &Record::optionalText)
                                  .column("optional_text")
                                  .field("number", &Record::number, k::Number{})
                                  .field("wide", &Record::wide)
                                  .column("wide")
                                  .field("narrow", &Record::narrow)
                                  .field("unsigned_short", &Record::unsignedShort, k::Number{true})
                                  .field("flag", &Record::flag)
                                  .field("number_flag", &Record::numberFlag, k::NumberFlag{})
                                  .field("real", &Record::real)
                                  .column("real")
                                  .field("real_float", &Record::realFloat)
                                  .field("dictionary", &Record::dictionary, k::Dictionary{})
                                  .field("any", &Record::any)
                                  .field("unset_as_null", &Record::unsetAsNull, k::unsetAsNull(k::Integer{}))
                                  .field("null_gives", &Record::nullGives, k::nullGives(k::Integer{}, 7))
                                  .field("inner", &Record::inner, k::Model<Inner>{})
                                  .field("inners", &Record::inners, k::ModelList<Inner>{})
                                  .field("numbers", &Record::numbers, k::listOf(k::Integer{}))
                                  .field("texts", &Record::texts, k::listOf(k::TextOrNumber{}));
    return table;
  }
};

// Aborting makes a broken promise a crash, which libFuzzer reports together with the input that
// caused it. Unlike assert, it also works in builds with NDEBUG.
void promise(bool kept, const char* what) {
  if (kept) return;
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// Takes a record that has already been read in full.
void exercise(const Record& record) {
  const auto& table = Record::fields();
  const plat::Value written = table.write(record);
  (void)written.toJSON();
  (void)table.describe(record);
  (void)table.cells(record);
  // Starts from default values, so any field that equals the record's set value got there through
  // table.copy.
  Record copy;
  table.copy(record, copy);
  promise(table.equal(record, copy), "a copy equals its record");
  // A second empty record, so the read does not build on what the copy holds. Only the success of
  // the read is promised, not that the result equals the record.
  Record again;
  promise(table.read(written, again), "what a record writes reads again");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  plat::Error error;
  const plat::Value json = plat::Value::fromJSON(text, &error);
  // Input that is not JSON never reaches the table.
  if (error) return 0;
  const auto& table = Record::fields();
  // Passed to each of the reads below but never looked at; whether a record came back decides what
  // is exercised.
  ZXUFieldFailure failure;
  if (const auto record = table.fromJSON(json, &failure)) exercise(*record);
  // The two direct reads each get a record of their own, so neither starts from what the other
  // stored. Their results are dropped, and a record that may be half read is not exercised.
  Record partial;
  (void)table.read(json, partial, &failure);
  Record whole;
  (void)table.readWhole(json, whole, &failure);
  // The same value is tried as a list whatever the single reads answered.
  if (const auto records = table.fromJSONArray(json, &failure)) {
    for (const Record& record : *records)
      exercise(record);
  }
  return 0;
}
