#pragma once
// The save text: the game record as compact JSON, read back into an existing record, and
// merged into the text already stored so that keys this version does not know survive.
//
// Writing: ints are JSON integers; floats and doubles always carry a fraction ("5.0"), a
// float as the shortest decimal that reads back to the same float; bools are true/false;
// a missing array, record or an empty string is null.
// Reading fills the record it is given: a record or array in the text replaces the one in
// the record whole, null values and unknown keys are skipped, keys not in the text keep
// their values, and a value of the wrong kind stops the read with an error.
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/GameData.h"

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

// A failed read of one value; the path is built up as the error leaves each level.
class ReadError : public std::exception {
 public:
  explicit ReadError(std::string problem) : problem_(std::move(problem)) {}
  void Inside(const std::string& key) { path_ = path_.empty() ? key : key + (path_[0] == '[' ? "" : ".") + path_; }
  void Inside(std::size_t index) { path_ = "[" + std::to_string(index) + "]" + (path_.empty() || path_[0] == '[' ? "" : ".") + path_; }
  std::string Message() const { return problem_ + ". Path '" + path_ + "'."; }
  const char* what() const noexcept override { return problem_.c_str(); }

 private:
  std::string problem_;
  std::string path_;
};

[[noreturn]] void WrongKind(const char* expected, const SaveTree& j);

// A float goes out as the shortest decimal that reads back to the same float, so 0.1f
// is written 0.1 and not 0.10000000149011612.
inline double ShortestFloat(float f) {
  char buf[32];
  auto written = std::to_chars(buf, buf + sizeof buf, f);
  double d = f;
  std::from_chars(buf, written.ptr, d);
  return d;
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
  } else if constexpr (std::is_same_v<T, float>) {
    return SaveTree(ShortestFloat(v));
  } else if constexpr (std::is_same_v<T, double>) {
    return SaveTree(v);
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
void ReadRecord(const SaveTree& j, T& rec);

template <class T>
void ReadValue(const SaveTree& j, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) WrongKind("a boolean", j);
    out = j.get<bool>();
  } else if constexpr (std::is_same_v<T, int>) {
    if (j.is_number_integer()) {
      // Unsigned values above INT64_MAX show up as integers too.
      if (j.is_number_unsigned() && j.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max()))
        throw ReadError("Value " + j.dump() + " is too large or too small for an Int32");
      std::int64_t n = j.get<std::int64_t>();
      if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        throw ReadError("Value " + j.dump() + " is too large or too small for an Int32");
      out = static_cast<int>(n);
    } else if (j.is_number_float()) {
      // A whole number written with a fraction ("5.0") still reads as that number.
      double d = j.get<double>();
      if (std::trunc(d) != d) throw ReadError("Value " + j.dump() + " is not a valid integer");
      if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        throw ReadError("Value " + j.dump() + " is too large or too small for an Int32");
      out = static_cast<int>(d);
    } else {
      WrongKind("an integer", j);
    }
  } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
    if (!j.is_number()) WrongKind("a number", j);
    out = static_cast<T>(j.get<double>());
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) WrongKind("a string", j);
    out = j.get_ref<const std::string&>();
  } else if constexpr (IsOptional<T>::value) {
    // A record or array in the text replaces the one held, built fresh from the text.
    typename T::value_type fresh{};
    if constexpr (IsVector<typename T::value_type>::value) {
      ReadValue(j, fresh);
    } else {
      if (!j.is_object()) WrongKind("an object", j);
      ReadRecord(j, fresh);
    }
    out = std::move(fresh);
  } else if constexpr (IsVector<T>::value) {
    using E = typename T::value_type;
    if (!j.is_array()) WrongKind("an array", j);
    const auto& arr = j.get_ref<const SaveTree::array_t&>();
    T fresh;
    fresh.reserve(arr.size());
    for (std::size_t i = 0; i < arr.size(); ++i) {
      // A null entry reads as a default entry (an empty record, 0 or false).
      E e{};
      if (!arr[i].is_null()) {
        try {
          if constexpr (std::is_class_v<E> && !std::is_same_v<E, std::string>) {
            if (!arr[i].is_object()) WrongKind("an object", arr[i]);
            ReadRecord(arr[i], e);
          } else {
            ReadValue(arr[i], e);
          }
        } catch (ReadError& err) {
          err.Inside(i);
          throw;
        }
      }
      fresh.push_back(std::move(e));
    }
    out = std::move(fresh);
  } else {
    if (!j.is_object()) WrongKind("an object", j);
    T fresh{};
    ReadRecord(j, fresh);
    out = std::move(fresh);
  }
}

// Hands the text's value to the field of the same name.
struct FieldReader {
  const std::string& key;
  const SaveTree& value;
  bool found = false;
  template <class F>
  void operator()(const char* name, F& field) {
    if (found || key != name) return;
    found = true;
    ReadValue(value, field);
  }
};

// Fills `rec` from the object `j` in the order of the text.
template <class T>
void ReadRecord(const SaveTree& j, T& rec) {
  for (const auto& [key, value] : j.get_ref<const SaveTree::object_t&>()) {
    if (value.is_null()) continue;
    FieldReader reader{key, value};
    try {
      rec.Fields(reader);
    } catch (ReadError& err) {
      err.Inside(key);
      throw;
    }
  }
}

// Parses as much of `text` as is well formed. Returns the parse error message, empty
// when the whole text parsed; `root` then holds every complete top-level entry.
bool NestsTooDeep(const std::string& text);
std::string ParsePartial(const std::string& text, SaveTree& root);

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

// Fills `into` from `text` by the reading rules above. On a failure throws an exception
// whose what() is the message; `into` keeps whatever was read before the failure.
template <class T>
void FillFromText(T& into, const std::string& text) {
  SaveTree root;
  std::string parseError = savejson_detail::ParsePartial(text, root);
  if (root.is_object()) {
    try {
      savejson_detail::ReadRecord(root, into);
    } catch (savejson_detail::ReadError& err) {
      throw std::runtime_error(err.Message());
    }
  } else if (parseError.empty()) {
    throw std::runtime_error("Cannot fill a record from a JSON " + std::string(root.type_name()));
  }
  if (!parseError.empty()) throw std::runtime_error(parseError);
}
void FillFromText(GameData& into, const std::string& text);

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
