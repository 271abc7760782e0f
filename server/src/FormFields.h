#pragma once
// Fields of a form body or of a query, percent-decoded. The game percent-encodes every
// value it places in a query and form-encodes its bodies, so "&" and "=" inside a value
// arrive intact; "+" stands for a blank in both.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qserver {

class FormFields {
 public:
  FormFields() = default;
  // "a=1&b=2" (the part after "?" of a target, or a whole form body).
  static FormFields Parse(std::string_view encoded);

  // The first value of the field, if it was sent.
  std::optional<std::string_view> Get(std::string_view name) const;
  bool Has(std::string_view name) const { return Get(name).has_value(); }
  std::size_t Size() const { return fields_.size(); }

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

// "%41+b" -> "A b". A "%" that does not start two hex digits is kept as it is.
std::string PercentDecode(std::string_view encoded);
// Every byte but the unreserved characters of URIs becomes %XX.
std::string PercentEncode(std::string_view text);
// The query part of a request target ("/a?b=1" -> "b=1"), empty when there is none.
std::string_view QueryOf(std::string_view target);

}  // namespace qserver
