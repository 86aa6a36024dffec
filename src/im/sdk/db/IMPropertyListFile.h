#pragma once
// The text dictionaries the IM stores keep in property-list files beside the databases.

#include <map>
#include <string>

namespace IMPropertyListFile {

// The file's dictionary, each value as text; empty when the file is missing or not a dictionary.
std::map<std::string, std::string> read(const std::string& path);
// Writes the dictionary atomically (a reader or a crash sees the old file or the new one).
[[nodiscard]] bool write(const std::string& path, const std::map<std::string, std::string>& dictionary);

}  // namespace IMPropertyListFile
