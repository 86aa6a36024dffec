#pragma once
// The ways a store's file is found damaged on a device: written over with garbage, cut to half
// its length, its first page zeroed, a page in its middle zeroed (pages of 4096 bytes, SQLite's
// default).
//
//   for (const auto damage : kDamages) { ...; damageFile(path, damage); ... }

#include <array>
#include <string>
#include <vector>

enum class Damage { Garbage, CutToHalf, FirstPageZeroed, MiddlePageZeroed };

inline constexpr std::array<Damage, 4> kDamages = {Damage::Garbage, Damage::CutToHalf,
                                                   Damage::FirstPageZeroed, Damage::MiddlePageZeroed};

const char* damageName(Damage damage);
// Damages the file in place (its size stays, but for the cut); false when it cannot be read or
// written, or is too small for the damage (a middle page needs three pages).
bool damageFile(const std::string& path, Damage damage);

// Reads every row of every table and every entry of every index of the connection's file, so a
// damaged page anywhere is met by a statement (which then answers that the file is corrupt).
// `Db` is sqlite::Database; a template so that this header needs no database library.
template <class Db>
void readEveryPage(Db& db) {
  const auto schema =
      db.executeQuery("SELECT type, name, tbl_name FROM sqlite_master WHERE type IN ('table', 'index')");
  if (!schema) return;
  std::vector<std::string> reads;
  const auto quoted = [](const std::string& name) {
    std::string out = "\"";
    for (const char c : name)
      out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
  };
  for (const auto row : *schema) {
    const std::string type = row["type"].stringValue();
    const std::string name = row["name"].stringValue();
    if (type == "table") {
      reads.push_back("SELECT * FROM " + quoted(name));
    } else {
      reads.push_back("SELECT count(*) FROM " + quoted(row["tbl_name"].stringValue()) + " INDEXED BY " +
                      quoted(name));
    }
  }
  for (const auto& read : reads)
    (void)db.executeQuery(read);
}
