#pragma once
// The save text: the game record as compact JSON, read back into an existing record, and
// merged into the text already stored so that keys this version does not know survive.
//
// Writing: ints are JSON integers; floats and doubles always carry a fraction ("5.0"), a
// float as the shortest decimal that reads back to the same float; bools are true/false;
// a missing array, record or an empty string is null; an infinity is written as the
// largest number of its sign (only a NaN is null).
// Reading fills the record it is given: a record or array in the text replaces the one in
// the record whole, null values and unknown keys are skipped, keys not in the text keep
// their values, a number beyond a float's or double's range reads as the nearest one it
// holds, and a value of the wrong kind is skipped (its field keeps its value) and reported
// with its path, while everything around it is read.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/GameData.h"

namespace quillow {

using SaveTree = nlohmann::ordered_json;

namespace savejson_detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// Where the reader is in the text, and what it found there that could not be read. A
// value of the wrong kind is skipped, so its field keeps the value it had, and reading
// goes on with the next one.
class ReadContext {
 public:
  struct Problem {
    std::string path;              // "shop[3].items[2].s"
    SaveTree::json_pointer where;  // the same place in the text's tree
    std::string problem;           // "Unexpected string, expected an integer"
  };

  void Enter(const std::string& key) { path_.emplace_back(key); }
  void Enter(std::size_t index) { path_.emplace_back(index); }
  void Leave() { path_.pop_back(); }
  void Skip(std::string problem);
  std::vector<Problem> problems;

 private:
  std::vector<std::variant<std::string, std::size_t>> path_;
};

// Skips a value of the wrong kind: always returns false.
bool WrongKind(const char* expected, const SaveTree& j, ReadContext& ctx);

// A float goes out as the shortest decimal that reads back to the same float, so 0.1f
// is written 0.1 and not 0.10000000149011612.
inline double ShortestFloat(float f) {
  char buf[32];
  auto written = std::to_chars(buf, buf + sizeof buf, f);
  double d = f;
  std::from_chars(buf, written.ptr, d);
  return d;
}

// JSON has no infinities: one is written as the largest finite value of its sign, which
// reads back as the same limit. Only a NaN, which has no nearest number, is written null.
template <class T>
SaveTree NumberTree(T v) {
  if (std::isnan(v)) return SaveTree(nullptr);
  if (std::isinf(v)) v = std::copysign(std::numeric_limits<T>::max(), v);
  if constexpr (std::is_same_v<T, float>)
    return SaveTree(ShortestFloat(v));
  else
    return SaveTree(v);
}

template <class T>
SaveTree ValueTree(const T& v);

// Appends each field to an object in declaration order; keys are unique by construction.
struct TreeWriter {
  SaveTree::object_t& out;
  template <class F>
  void operator()(const char* key, const F& field) {
    static_cast<std::vector<std::pair<const std::string, SaveTree>>&>(out).emplace_back(key, ValueTree(field));
  }
};

template <class T>
SaveTree RecordTree(const T& rec) {
  SaveTree j(SaveTree::value_t::object);
  TreeWriter writer{j.get_ref<SaveTree::object_t&>()};
  // Fields only hands out references; the writer reads them.
  const_cast<T&>(rec).Fields(writer);
  return j;
}

template <class T>
SaveTree ValueTree(const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return SaveTree(v);
  } else if constexpr (std::is_same_v<T, int>) {
    return SaveTree(static_cast<std::int64_t>(v));
  } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
    return NumberTree(v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (v.empty()) return SaveTree(nullptr);
    return SaveTree(v);
  } else if constexpr (IsOptional<T>::value) {
    if (!v) return SaveTree(nullptr);
    return ValueTree(*v);
  } else if constexpr (IsVector<T>::value) {
    SaveTree j(SaveTree::value_t::array);
    auto& arr = j.get_ref<SaveTree::array_t&>();
    arr.reserve(v.size());
    for (const auto& e : v) arr.push_back(ValueTree(static_cast<const typename T::value_type&>(e)));
    return j;
  } else {
    return RecordTree(v);
  }
}

template <class T>
void ReadRecord(const SaveTree& j, T& rec, ReadContext& ctx);

// Reads `j` into `out`; returns false, leaving `out` as it was, when `j` is of the wrong
// kind for it. Inside a record or array only the values of the wrong kind are skipped.
template <class T>
bool ReadValue(const SaveTree& j, T& out, ReadContext& ctx) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return WrongKind("a boolean", j, ctx);
    out = j.get<bool>();
  } else if constexpr (std::is_same_v<T, int>) {
    constexpr auto kMin = std::numeric_limits<int>::min();
    constexpr auto kMax = std::numeric_limits<int>::max();
    if (j.is_number_integer()) {
      // Unsigned values above INT64_MAX show up as integers too.
      if (j.is_number_unsigned() && j.get<std::uint64_t>() > std::uint64_t(kMax)) {
        ctx.Skip("Value " + j.dump() + " is too large or too small for an Int32");
        return false;
      }
      std::int64_t n = j.get<std::int64_t>();
      if (n < kMin || n > kMax) {
        ctx.Skip("Value " + j.dump() + " is too large or too small for an Int32");
        return false;
      }
      out = static_cast<int>(n);
    } else if (j.is_number_float()) {
      // A whole number written with a fraction ("5.0") still reads as that number.
      double d = j.get<double>();
      if (std::trunc(d) != d) {
        ctx.Skip("Value " + j.dump() + " is not a valid integer");
        return false;
      }
      if (d < kMin || d > kMax) {
        ctx.Skip("Value " + j.dump() + " is too large or too small for an Int32");
        return false;
      }
      out = static_cast<int>(d);
    } else {
      return WrongKind("an integer", j, ctx);
    }
  } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
    if (!j.is_number()) return WrongKind("a number", j, ctx);
    // A number beyond the field's range reads as the nearest one it can hold.
    constexpr double kMax = std::numeric_limits<T>::max();
    out = static_cast<T>(std::clamp(j.get<double>(), -kMax, kMax));
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return WrongKind("a string", j, ctx);
    out = j.get_ref<const std::string&>();
  } else if constexpr (IsOptional<T>::value) {
    // A record or array in the text replaces the one held, built fresh from the text.
    typename T::value_type fresh{};
    if (!ReadValue(j, fresh, ctx)) return false;
    out = std::move(fresh);
  } else if constexpr (IsVector<T>::value) {
    using E = typename T::value_type;
    if (!j.is_array()) return WrongKind("an array", j, ctx);
    const auto& arr = j.get_ref<const SaveTree::array_t&>();
    T fresh;
    fresh.reserve(arr.size());
    for (std::size_t i = 0; i < arr.size(); ++i) {
      // A null entry, or one of the wrong kind, reads as a default entry (an empty
      // record, 0 or false).
      E e{};
      if (!arr[i].is_null()) {
        ctx.Enter(i);
        ReadValue(arr[i], e, ctx);
        ctx.Leave();
      }
      fresh.push_back(std::move(e));
    }
    out = std::move(fresh);
  } else {
    if (!j.is_object()) return WrongKind("an object", j, ctx);
    T fresh{};
    ReadRecord(j, fresh, ctx);
    out = std::move(fresh);
  }
  return true;
}

// Hands the text's value to the field of the same name.
struct FieldReader {
  const std::string& key;
  const SaveTree& value;
  ReadContext& ctx;
  bool found = false;
  template <class F>
  void operator()(const char* name, F& field) {
    if (found || key != name) return;
    found = true;
    ReadValue(value, field, ctx);
  }
};

// Fills `rec` from the object `j` in the order of the text.
template <class T>
void ReadRecord(const SaveTree& j, T& rec, ReadContext& ctx) {
  for (const auto& [key, value] : j.get_ref<const SaveTree::object_t&>()) {
    if (value.is_null()) continue;
    ctx.Enter(key);
    FieldReader reader{key, value, ctx};
    rec.Fields(reader);
    ctx.Leave();
  }
}

// Parses as much of `text` as is well formed. Returns the parse error message, empty
// when the whole text parsed; `root` then holds every complete top-level entry. A text
// nested deeper than a save ever is counts as broken where it goes too deep.
bool NestsTooDeep(const std::string& text);
std::string ParsePartial(const std::string& text, SaveTree& root);
std::size_t CountValues(const SaveTree& tree);

}  // namespace savejson_detail

// The tree of any saved record, keys in declaration order.
template <class T>
SaveTree ToTree(const T& rec) {
  return savejson_detail::RecordTree(rec);
}
SaveTree ToTree(const GameData& data);

// Compact text of any saved record.
template <class T>
std::string Serialize(const T& rec) {
  return ToTree(rec).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
std::string Serialize(const GameData& data);

// What reading a text into a record found.
struct ReadReport {
  // Why the text is not JSON from end to end; empty when it parsed whole. The record then
  // holds every top-level entry that was complete before the damage.
  std::string parseError;
  // The values of the wrong kind that were skipped; their fields kept their values.
  std::vector<savejson_detail::ReadContext::Problem> wrongKinds;
  // How much the text holds: its top-level keys, and every value at any depth.
  std::size_t keys = 0;
  std::size_t entries = 0;
  bool ok() const { return parseError.empty() && wrongKinds.empty(); }
  // All of it in one line, for a message.
  std::string Summary() const;
};

// Fills `into` from `text` by the reading rules above, as far as the text can be read.
template <class T>
ReadReport FillFromText(T& into, const std::string& text) {
  ReadReport report;
  SaveTree root;
  report.parseError = savejson_detail::ParsePartial(text, root);
  if (root.is_object()) {
    savejson_detail::ReadContext ctx;
    savejson_detail::ReadRecord(root, into, ctx);
    report.wrongKinds = std::move(ctx.problems);
    report.keys = root.size();
    report.entries = savejson_detail::CountValues(root);
  } else if (report.parseError.empty()) {
    report.parseError = "Cannot fill a record from a JSON " + std::string(root.type_name());
  }
  return report;
}
ReadReport FillFromText(GameData& into, const std::string& text);

// `text` with the values at `places` set to null, so that a save merged into it writes
// its own values there (a null keeps nothing of the game's). Empty when `text` does not
// parse whole.
std::string WithoutValuesAt(const std::string& text, const std::vector<savejson_detail::ReadContext::Problem>& places);

// Older saves named the three fields of an item "stat", "order" and "timer".
std::string ReplaceLegacyKeys(std::string text);

// Older saves said with a top-level "cat": true whether the cat was owned.
bool HasLegacyCatKey(const std::string& text);

// Merges `fresh` into `stored`: objects key by key at every depth, arrays and other
// values replaced, a null in `fresh` keeps the stored value, keys missing in `stored`
// added. Keys only `stored` has are kept.
SaveTree MergeTrees(SaveTree stored, const SaveTree& fresh);
SaveTree MergeTrees(SaveTree stored, SaveTree&& fresh);

// A text that can be a save: not empty, starts with '{' and ends with '}'.
bool CheckJson(const std::string& v);

// The text to store for `data`: merged into `storedText` when that is a save text,
// otherwise (or when the merge fails, with a warning) the plain serialisation.
std::string BuildSaveText(const GameData& data, const std::string* storedText);

}  // namespace quillow
