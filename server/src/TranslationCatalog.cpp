/*
 * Loads a gettext .mo file into a hash map and looks messages up in it. Load reads the whole file,
 * works out its byte order from the first word, then follows two parallel tables that give the
 * length and position of each original and its translation.
 */
#include "server/src/TranslationCatalog.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace qserver {

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kMagicSwapped = 0xde120495;

std::uint32_t Swap32(std::uint32_t v) { return (v >> 24) | ((v >> 8) & 0xff00) | ((v << 8) & 0xff0000) | (v << 24); }

}  // namespace

TranslationCatalog TranslationCatalog::Load(const std::string& path) {
  TranslationCatalog catalog;
  std::ifstream in(path, std::ios::binary);
  if (!in) return catalog;
  std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The header fields used here end at byte 20, the last one starting at 16.
  if (data.size() < 20) return catalog;

  std::uint32_t first = 0;
  std::copy_n(data.data(), 4, reinterpret_cast<char*>(&first));
  if (first != kMagic && first != kMagicSwapped) return catalog;
  const bool swapped = first == kMagicSwapped;
  // Reads four bytes in the file's byte order; false means the offset lies too near the end.
  auto word = [&](std::size_t offset, std::uint32_t& out) {
    if (offset + 4 > data.size()) return false;
    std::copy_n(data.data() + offset, 4, reinterpret_cast<char*>(&out));
    if (swapped) out = Swap32(out);
    return true;
  };
  std::uint32_t count = 0, originals = 0, translations = 0;
  if (!word(8, count) || !word(12, originals) || !word(16, translations)) return catalog;
  auto text = [&](std::size_t table, std::uint32_t index, std::string& out) {
    std::uint32_t length = 0, offset = 0;
    // A table entry takes eight bytes, length then offset: entry 2 of a table at 28 is read from
    // 44 and 48.
    if (!word(table + 8ull * index, length) || !word(table + 8ull * index + 4, offset)) return false;
    // The sum is made in 64 bits, so two large 32-bit values cannot wrap round and pass.
    if (std::uint64_t{offset} + length > data.size()) return false;
    out.assign(data.data() + offset, length);
    return true;
  };
  catalog.entries_.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string original, translation;
    // A damaged entry ends the loading, but the entries before it are kept.
    if (!text(originals, i, original) || !text(translations, i, translation)) break;
    if (original.empty()) continue;  // the catalogue's own header
    catalog.entries_.emplace(std::move(original), std::move(translation));
  }
  return catalog;
}

// The view points into the catalogue's own storage, so it must not outlive the catalogue.
std::string_view TranslationCatalog::Find(std::string_view message) const {
  auto found = entries_.find(std::string(message));
  return found == entries_.end() ? std::string_view{} : std::string_view(found->second);
}

}  // namespace qserver
