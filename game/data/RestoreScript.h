#pragma once
// Fits an array read from a save to the length the running game needs: a save from an
// older version has fewer shop groups, pets or events than the content, and one from a
// newer version may have more. Arrays are only ever lengthened, never cut, so entries the
// content no longer has survive the next save.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "game/data/GameData.h"

namespace quillow {

// The name an element type is logged under when its array is lengthened.
template <class T>
struct ElementTypeName {
  static constexpr std::string_view value = T::TypeName;
};
template <>
struct ElementTypeName<int> {
  static constexpr std::string_view value = "Int32";
};
template <>
struct ElementTypeName<float> {
  static constexpr std::string_view value = "Single";
};
template <>
struct ElementTypeName<double> {
  static constexpr std::string_view value = "Double";
};
template <>
struct ElementTypeName<bool> {
  static constexpr std::string_view value = "Boolean";
};
template <>
struct ElementTypeName<std::string> {
  static constexpr std::string_view value = "String";
};

struct RestoreScript {
  // Makes `v` hold at least `num` entries: a missing array becomes `num` default entries
  // (empty records for record types), a shorter one keeps its entries and gets default
  // ones added. Returns the fitted array.
  template <class T>
  static std::vector<T>& Restore(Array<T>& v, int num) {
    return Fit(v, num, T{}, ElementTypeName<T>::value);
  }

  // The same for number arrays whose new entries start at `defPar` (a pet's food starts
  // full, not empty).
  static std::vector<double>& Restore(Array<double>& v, int num, double defPar) {
    return Fit(v, num, defPar, "double");
  }

 private:
  template <class T>
  static std::vector<T>& Fit(Array<T>& v, int num, const T& fill, std::string_view typeName) {
    const std::size_t wanted = static_cast<std::size_t>(std::max(num, 0));
    if (!v) {
      v.emplace(wanted, fill);
      return *v;
    }
    if (v->size() < wanted) {
      v->resize(wanted, fill);
      engine::Log::Info(std::string("Restored ").append(typeName));
    }
    return *v;
  }
};

}  // namespace quillow
