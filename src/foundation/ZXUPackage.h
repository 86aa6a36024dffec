#pragma once
// Hands out one service object per service class and remembers it: on the first request of a
// class, its shared instance when it has one (a static sharedInstance() answering a shared_ptr),
// else a new default-made instance. Used from one thread.

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

class ZXUPackage {
 public:
  struct Entry {
    std::shared_ptr<void> object;
    std::type_index type = typeid(void);
  };
  using Dictionary = std::map<std::string, Entry>;

  ZXUPackage() = default;
  virtual ~ZXUPackage() = default;

  template <class T>
  std::shared_ptr<T> getPackage() {
    const std::string key = className<T>();
    if (const auto it = loadedPackageDictionary_.find(key);
        it != loadedPackageDictionary_.end() && it->second.type == typeid(T)) {
      return std::static_pointer_cast<T>(it->second.object);
    }
    std::shared_ptr<T> service;
    if constexpr (requires {
                    { T::sharedInstance() } -> std::convertible_to<std::shared_ptr<T>>;
                  }) {
      service = T::sharedInstance();
    } else {
      service = std::make_shared<T>();
    }
    loadedPackageDictionary_[key] = Entry{service, typeid(T)};
    return service;
  }

  // Every registered service object, in no defined order.
  std::vector<std::shared_ptr<void>> loadedPackages() const;
  const Dictionary& loadedPackageDictionary() const { return loadedPackageDictionary_; }
  void setLoadedPackageDictionary(Dictionary dictionary) { loadedPackageDictionary_ = std::move(dictionary); }

  // The class's name, the key of its entry ("ZXUSandbox").
  template <class T>
  static std::string className() {
    return demangledName(typeid(T).name());
  }

 private:
  static std::string demangledName(const char* mangled);

  Dictionary loadedPackageDictionary_;
};
