#pragma once
// What every IM database manager stands on: the user's "db" folder, the opening of its database
// queues with a 60-second busy retry, and whole-file backup and overwrite.

#include <memory>
#include <string>

class IMDatabaseQueue;
class JWEncryptoDatabaseQueue;

class IMBaseDatabaseManager {
 public:
  virtual ~IMBaseDatabaseManager() = default;

  // "<docPath>/db" of the user's IM documents folder.
  static std::string databaseDirectory(const std::string& docPath) { return docPath + "/db"; }

  // Makes sure "<docPath>/db" exists (with its parents); true when it exists or was made.
  [[nodiscard]] bool createUserDirectory(const std::string& docPath);
  // A plain queue on the file, or nullptr.
  std::shared_ptr<IMDatabaseQueue> openDatabaseWithPath(const std::string& path);
  // A keyed queue on the file, or nullptr.
  std::shared_ptr<JWEncryptoDatabaseQueue> openEncryptedDatabaseWithPath(const std::string& path);

  // Copies the file and then its "-wal" and "-shm" companions (each when present) to the same
  // path with ".bak" added, replacing older copies. False at the first failed copy.
  [[nodiscard]] bool backUpDataBaseWithPath(const std::string& path);
  // Removes the file and its companions, then copies the bundle resource `name` to the path.
  [[nodiscard]] bool overWriteDataBaseWithPath(const std::string& path, const std::string& name);
};
