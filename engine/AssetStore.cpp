/*
 * Turns asset references into files below a root folder, checks their headers or syntax, and hands
 * the outcome to callers through an AssetOperation. Load and DownloadDependenciesAsync both pass
 * through Start, which puts the work off to the next frame when an engine runs and otherwise does
 * it at once. Read does the file work and returns failures as error text, which the operation's
 * Finish records. The store remembers loaded assets by weak pointers, so it is the operations and
 * their callers that keep them alive.
 */
#include "engine/AssetStore.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Routine.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Order matters: FileOf takes the first file that exists, so a .png wins over an .svg of the same
// reference.
std::vector<std::string_view> ExtensionsOf(AssetKind kind) {
  switch (kind) {
    case AssetKind::Text:
      return {".txt"};
    case AssetKind::Json:
      return {".json"};
    case AssetKind::Texture:
      return {".png", ".svg"};
    case AssetKind::Font:
      return {".ttf", ".otf"};
    case AssetKind::Sound:
      return {".ogg", ".wav"};
  }
  return {};
}

// A reference names a file inside the bundle: no absolute path, no way out through "..".
bool PlainReference(std::string_view reference) {
  if (reference.empty() || reference.front() == '/' || reference.back() == '/') return false;
  if (reference.find('\\') != std::string_view::npos || reference.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  // Walks the parts between slashes. For "gui/money" it checks "gui" from 0 and "money" from 4;
  // start then becomes 10, past the size of 9, and the loop ends.
  while (start <= reference.size()) {
    size_t end = reference.find('/', start);
    if (end == std::string_view::npos) end = reference.size();
    std::string_view part = reference.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

bool ReadFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// The caller must have checked that four bytes exist from `at`. Each byte goes through uint8_t
// first because char may be signed, and 0x80 or above would otherwise spread ones into the higher
// bits.
uint32_t BigEndian32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
         uint32_t(uint8_t(b[at + 3]));
}

bool ReadPngSize(const std::string& b, int& width, int& height) {
  static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
  // The size check comes first because the reads below need 24 bytes: 8 of signature, 4 of chunk
  // length, 4 of chunk type, then width at 16 and height at 20.
  if (b.size() < 24 || std::string_view(b).substr(0, 8) != kSignature || b.compare(12, 4, "IHDR") != 0) return false;
  uint32_t w = BigEndian32(b, 16), h = BigEndian32(b, 20);
  // PNG limits both sides to 2^31 - 1; a zero side is no picture.
  if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return false;
  width = int(w);
  height = int(h);
  return true;
}

// The value of attribute `name` in the opening tag, or empty.
std::string Attribute(std::string_view tag, std::string_view name) {
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    // A match counts when whitespace stands before it and '=' with a quote follows, so a search
    // for "width" passes over "stroke-width".
    bool starts = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\t' || tag[at - 1] == '\n' || tag[at - 1] == '\r');
    size_t eq = at + name.size();
    if (!starts || eq + 1 >= tag.size() || tag[eq] != '=') continue;
    char quote = tag[eq + 1];
    if (quote != '"' && quote != '\'') continue;
    size_t close = tag.find(quote, eq + 2);
    if (close == std::string_view::npos) return {};
    return std::string(tag.substr(eq + 2, close - eq - 2));
  }
  return {};
}

// A length in user units ("128", "128px"); 0 for percentages and what is not a number.
int SvgLength(const std::string& text) {
  if (text.empty()) return 0;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // Written as !(v > 0) so that NaN is turned away too; the upper limit keeps the conversion to
  // int in range.
  if (end == text.c_str() || *end == '%' || !(v > 0) || v > 1e6) return 0;
  return int(v + 0.5);
}

bool ReadSvgSize(const std::string& b, int& width, int& height) {
  size_t open = b.find("<svg");
  if (open == std::string::npos) return false;
  size_t close = b.find('>', open);
  if (close == std::string::npos) return false;
  std::string_view tag = std::string_view(b).substr(open, close - open);
  width = SvgLength(Attribute(tag, "width"));
  height = SvgLength(Attribute(tag, "height"));
  if (width > 0 && height > 0) return true;
  // No absolute size: the view box gives the picture's own units.
  std::string box = Attribute(tag, "viewBox");
  std::array<double, 4> v{};
  const char* p = box.c_str();
  // "0 0 64 32" gives v = {0, 0, 64, 32}. With a missing or shorter view box strtod consumes
  // nothing at some point, end stays at p, and the size is refused.
  for (double& n : v) {
    char* end = nullptr;
    n = std::strtod(p, &end);
    if (end == p) return false;
    p = end;
    while (*p == ',' || *p == ' ') ++p;
  }
  if (!(v[2] > 0 && v[3] > 0 && v[2] < 1e6 && v[3] < 1e6)) return false;
  // A side the tag gave in absolute units is kept; the view box fills in just the side that came
  // out as 0.
  if (width <= 0) width = int(v[2] + 0.5);
  if (height <= 0) height = int(v[3] + 0.5);
  return true;
}

bool FontHeader(const std::string& b) {
  if (b.size() < 12) return false;
  std::string_view tag = std::string_view(b).substr(0, 4);
  // The first tag begins with a zero byte, so its length is given explicitly; as a plain C string
  // it would be empty.
  return tag == std::string_view("\0\1\0\0", 4) || tag == "OTTO" || tag == "true" || tag == "ttcf";
}

bool SoundHeader(const std::string& b) {
  if (b.size() >= 4 && b.compare(0, 4, "OggS") == 0) return true;
  return b.size() >= 12 && b.compare(0, 4, "RIFF") == 0 && b.compare(8, 4, "WAVE") == 0;
}

// Waits a frame, then finishes the operation.
Routine FinishNextFrame(std::function<void()> work) {
  // `work` is a by-value parameter, so the coroutine frame owns it while suspended and the
  // caller's copy may go away.
  co_await NextFrame();
  work();
}

}  // namespace

void AssetOperation::Finish(std::shared_ptr<void> result, std::string error) {
  // A download carries no asset even when it succeeds, so a null result counts as failure only for
  // a load.
  failed_ = !error.empty() || (!result && !dependenciesOnly_);
  if (failed_ && error.empty()) error = "No asset for " + reference_;
  error_ = std::move(error);
  result_ = failed_ ? nullptr : std::move(result);
  // Comes last, so that the error and result are already in place when the operation is marked
  // complete.
  Complete();
}

AssetStore::AssetStore(std::string root) : shared_(std::make_shared<Shared>()) { shared_->root = std::move(root); }

AssetStore& AssetStore::Main() {
  static std::unique_ptr<AssetStore> store;
  std::string root = Engine::Get().config().assetsDir;
  // A changed folder destroys the old store, so a reference from an earlier call must not be kept
  // across the change. Loads still queued on the old store then finish with an error.
  if (!store || store->root() != root) store = std::make_unique<AssetStore>(root);
  return *store;
}

std::string AssetStore::FileOf(const std::string& root, const std::string& reference, AssetKind kind) {
  if (!PlainReference(reference)) return {};
  for (std::string_view ext : ExtensionsOf(kind)) {
    std::string path = root + "/" + reference + std::string(ext);
    std::error_code ec;
    // The error_code overload makes a file system error count as "no such file" instead of
    // throwing.
    if (fs::is_regular_file(path, ec)) return path;
  }
  return {};
}

std::shared_ptr<void> AssetStore::Read(const std::string& root, const std::string& reference, AssetKind kind,
                                       std::string& error) {
  if (!PlainReference(reference)) {
    error = "Invalid asset reference: " + reference;
    return nullptr;
  }
  std::string path = FileOf(root, reference, kind);
  if (path.empty()) {
    error = "Asset not found: " + reference;
    return nullptr;
  }
  std::string bytes;
  if (!ReadFile(path, bytes)) {
    error = "Cannot read asset file " + path;
    return nullptr;
  }
  // Sets the error and yields the null result in one step, so a failed check can simply return it.
  auto damaged = [&](const std::string& why) {
    error = "Damaged asset file " + path + ": " + why;
    return nullptr;
  };
  switch (kind) {
    case AssetKind::Text:
      return std::make_shared<TextAsset>(TextAsset{reference, std::move(bytes)});
    case AssetKind::Json: {
      // With exceptions off, bad input comes back as a discarded value, which the next line turns
      // into an error text.
      auto data = nlohmann::json::parse(bytes, nullptr, /*allow_exceptions=*/false);
      if (data.is_discarded()) return damaged("not valid JSON");
      return std::make_shared<JsonAsset>(JsonAsset{reference, std::move(data)});
    }
    case AssetKind::Texture: {
      auto texture = std::make_shared<Texture>();
      texture->name = reference;
      bool png = path.ends_with(".png");
      if (png ? !ReadPngSize(bytes, texture->width, texture->height)
              : !ReadSvgSize(bytes, texture->width, texture->height))
        return damaged(png ? "not a PNG picture" : "not an SVG picture with a size");
      texture->bytes = std::make_shared<const std::string>(std::move(bytes));
      return texture;
    }
    case AssetKind::Font:
      if (!FontHeader(bytes)) return damaged("not a TrueType or OpenType font");
      return std::make_shared<Font>(Font{reference, std::make_shared<const std::string>(std::move(bytes))});
    case AssetKind::Sound:
      if (!SoundHeader(bytes)) return damaged("not an Ogg or WAVE sound");
      return std::make_shared<AudioClip>(AudioClip{reference, std::make_shared<const std::string>(std::move(bytes))});
  }
  error = "Unknown asset kind for " + reference;
  return nullptr;
}

AssetOperationPtr AssetStore::Start(AssetOperationPtr operation) {
  ++shared_->requests;
  // The queued work holds the store's state weakly, so it does not keep a destroyed store's state
  // alive, but it holds the operation strongly so that there is something to finish.
  std::weak_ptr<Shared> shared = shared_;
  auto work = [operation, shared]() {
    // Release may come before the work runs. The operation is still finished, as a failure, so
    // that a routine waiting on it goes on.
    if (!operation->valid()) {
      operation->Finish(nullptr, "The asset operation was given back before it finished");
      return;
    }
    auto s = shared.lock();
    if (!s) {
      operation->Finish(nullptr, "The asset store is gone");
      return;
    }
    if (operation->dependenciesOnly()) {
      // A download request names no kind, so a file of any kind satisfies it.
      bool found = false;
      for (AssetKind kind : {AssetKind::Texture, AssetKind::Sound, AssetKind::Font, AssetKind::Json, AssetKind::Text})
        found = found || !FileOf(s->root, operation->reference(), kind).empty();
      if (!PlainReference(operation->reference()))
        operation->Finish(nullptr, "Invalid asset reference: " + operation->reference());
      else if (!found)
        operation->Finish(nullptr, "Asset not found: " + operation->reference());
      else
        operation->Finish(nullptr, {});
      return;
    }
    std::string error;
    auto asset = Read(s->root, operation->reference(), operation->kind(), error);
    // Keyed by kind as well, so a texture and a sound may share a reference. Loads do not look
    // here first: each reads the file again and replaces the entry, which serves LoadedAsset.
    if (asset) s->loaded[{operation->reference(), operation->kind()}] = asset;
    operation->Finish(std::move(asset), std::move(error));
  };
  // Without a running engine there is no later frame: finish at once.
  if (Engine* e = Engine::TryGet())
    e->routines().Start(nullptr, FinishNextFrame(std::move(work)), "AssetStore");
  else
    work();
  return operation;
}

AssetOperationPtr AssetStore::InitializeAsync() {
  // Marked as dependencies only so that finishing with no asset is a success. It bypasses Start,
  // so requestCount() does not include it.
  auto operation = std::make_shared<AssetOperation>("", AssetKind::Text, /*dependenciesOnly=*/true);
  if (Engine* e = Engine::TryGet())
    e->routines().Start(nullptr, FinishNextFrame([operation] { operation->Finish(nullptr, {}); }), "AssetStore");
  else
    operation->Finish(nullptr, {});
  return operation;
}

AssetOperationPtr AssetStore::Load(const std::string& reference, AssetKind kind) {
  return Start(std::make_shared<AssetOperation>(reference, kind, /*dependenciesOnly=*/false));
}

AssetOperationPtr AssetStore::DownloadDependenciesAsync(const std::string& reference) {
  return Start(std::make_shared<AssetOperation>(reference, AssetKind::Text, /*dependenciesOnly=*/true));
}

void AssetStore::Release(const AssetOperationPtr& operation) {
  if (!IsValid(operation)) throw std::logic_error("The asset handle is not valid");
  operation->released_ = true;
  // Drops the operation's own share; an asset that a caller still holds through Result lives on.
  operation->result_.reset();
}

}  // namespace engine
