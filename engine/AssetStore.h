#pragma once
// The asset store over the shipped bundle in data/. An asset is named by its reference: a
// path under data/ without the extension ("gui/money", "music/flat"). Loads finish on a later
// frame as AsyncOperations, so a routine can `co_await` them and a caller never blocks a
// frame. A missing or damaged file is a failed load with an error text, never a crash.
// Pictures, fonts and sounds carry their file's bytes for the backend to decode; the store
// itself reads no further than a picture's size (PNG IHDR, SVG width/height) and a file's
// header, so nothing here needs the drawing or sound backend. A reference is checked as a
// path (no absolute path, no ".."); a file inside the bundle may be a link to elsewhere (the
// fonts are links to the system's DejaVu files).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/AsyncOperation.h"
#include "engine/Audio.h"
#include "engine/Texture.h"

namespace engine {

struct TextAsset {
  std::string name;
  std::string text;
};
using TextAssetPtr = std::shared_ptr<TextAsset>;

struct JsonAsset {
  std::string name;
  nlohmann::json data;
};
using JsonAssetPtr = std::shared_ptr<JsonAsset>;

enum class AssetKind { Text, Json, Texture, Font, Sound };

template <class T>
struct AssetKindOf;
template <>
struct AssetKindOf<TextAsset> {
  static constexpr AssetKind value = AssetKind::Text;
};
template <>
struct AssetKindOf<JsonAsset> {
  static constexpr AssetKind value = AssetKind::Json;
};
template <>
struct AssetKindOf<Texture> {
  static constexpr AssetKind value = AssetKind::Texture;
};
template <>
struct AssetKindOf<Font> {
  static constexpr AssetKind value = AssetKind::Font;
};
template <>
struct AssetKindOf<AudioClip> {
  static constexpr AssetKind value = AssetKind::Sound;
};

// Which asset a piece of content means: its identifier is the reference in the bundle.
struct AssetReference {
  std::string assetGuid;
};

// A running or finished load (or dependency download) of one reference.
class AssetOperation : public AsyncOperation {
 public:
  AssetOperation(std::string reference, AssetKind kind, bool dependenciesOnly)
      : reference_(std::move(reference)), kind_(kind), dependenciesOnly_(dependenciesOnly) {}

  const std::string& reference() const { return reference_; }
  AssetKind kind() const { return kind_; }
  bool dependenciesOnly() const { return dependenciesOnly_; }
  bool succeeded() const { return isDone() && !failed_; }
  bool failed() const { return isDone() && failed_; }
  // Why the operation failed; empty while it runs or when it succeeded.
  const std::string& error() const { return error_; }
  // False once the operation was given back to the store.
  bool valid() const { return !released_; }

  // The loaded asset, none while loading, after a failure, for another kind or after release.
  template <class T>
  std::shared_ptr<T> Result() const {
    if (kind_ != AssetKindOf<T>::value) return nullptr;
    return std::static_pointer_cast<T>(result_);
  }

 private:
  friend class AssetStore;
  void Finish(std::shared_ptr<void> result, std::string error);

  std::string reference_;
  AssetKind kind_;
  bool dependenciesOnly_;
  bool failed_ = false;
  bool released_ = false;
  std::string error_;
  std::shared_ptr<void> result_;
};
using AssetOperationPtr = std::shared_ptr<AssetOperation>;

class AssetStore {
 public:
  explicit AssetStore(std::string root);

  // The store over the running engine's data folder (made again when that folder changes).
  static AssetStore& Main();

  const std::string& root() const { return shared_->root; }

  // The bundle needs no set-up; the operation still answers on a later frame, like a real one.
  AssetOperationPtr InitializeAsync();
  // Loads the asset of `reference` as a T; done on a later frame.
  template <class T>
  AssetOperationPtr LoadAssetAsync(const std::string& reference) {
    return Load(reference, AssetKindOf<T>::value);
  }
  AssetOperationPtr Load(const std::string& reference, AssetKind kind);
  // Makes sure everything the asset needs is at hand (for the bundle: that its file is there).
  AssetOperationPtr DownloadDependenciesAsync(const std::string& reference);
  // Gives a load or a download back: the operation drops its asset and becomes invalid.
  // Throws std::logic_error for a handle that is none or was already given back.
  void Release(const AssetOperationPtr& operation);
  static bool IsValid(const AssetOperationPtr& operation) { return operation && operation->valid(); }

  // An asset a load of this store gave and somebody still holds, or none.
  template <class T>
  std::shared_ptr<T> LoadedAsset(const std::string& reference) const {
    auto it = shared_->loaded.find({reference, AssetKindOf<T>::value});
    if (it == shared_->loaded.end()) return nullptr;
    return std::static_pointer_cast<T>(it->second.lock());
  }

  // Loads and downloads asked of this store so far.
  int requestCount() const { return shared_->requests; }

  // Reads one asset now: the asset, or none with `error` set.
  static std::shared_ptr<void> Read(const std::string& root, const std::string& reference, AssetKind kind,
                                    std::string& error);
  // The file of a reference for that kind, or empty when none exists (or the reference is
  // not a plain path inside the bundle).
  static std::string FileOf(const std::string& root, const std::string& reference, AssetKind kind);

 private:
  struct Shared {
    std::string root;
    std::map<std::pair<std::string, AssetKind>, std::weak_ptr<void>> loaded;
    int requests = 0;
  };
  AssetOperationPtr Start(AssetOperationPtr operation);

  std::shared_ptr<Shared> shared_;
};

}  // namespace engine
