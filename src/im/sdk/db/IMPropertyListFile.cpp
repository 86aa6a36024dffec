/*
 * Keeps a flat text dictionary in a property-list file and reads it back; a missing file and one
 * without a dictionary both give an empty map, so a caller cannot tell them apart.
 */
#include "im/sdk/db/IMPropertyListFile.h"

#include "platform/base/Value.h"
#include "platform/files/AtomicFile.h"

namespace IMPropertyListFile {

std::map<std::string, std::string> read(const std::string& path) {
  std::map<std::string, std::string> dictionary;
  const auto text = plat::AtomicFile::read(path);
  if (!text) return dictionary;
  const plat::Value value = plat::Value::fromPropertyList(*text);
  for (const auto& [key, entry] : value.dictionaryItems())
    dictionary[key] = entry.stringValue();
  return dictionary;
}

bool write(const std::string& path, const std::map<std::string, std::string>& dictionary) {
  plat::Value value = plat::Value::dictionary();
  for (const auto& [key, entry] : dictionary)
    value.set(key, entry);
  plat::Error error;
  const std::string xml = value.toPropertyList(&error);
  // Empty text means the dictionary could not be converted: leaving here keeps the file on disk as
  // it was.
  if (xml.empty()) return false;
  return plat::AtomicFile::write(path, xml);
}

}  // namespace IMPropertyListFile
