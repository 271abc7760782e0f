/*
 * Turns the game record into save text and back. Reading runs the text through PartialTreeBuilder,
 * which keeps the top-level entries it completed; the header's templates then walk that tree into
 * the record, while ReadContext notes the values they skip. Writing makes a tree of the record,
 * merges it into the stored text's tree and dumps the result, or dumps the record alone when that
 * cannot be done.
 */
#include "game/data/SaveJson.h"

#include <stdexcept>
#include <string_view>

#include "engine/Log.h"

namespace quillow {

namespace savejson_detail {

using Entries = std::vector<std::pair<const std::string, SaveTree>>;

// A save is a few levels deep; a text nested past this limit is damaged, and building
// trees of it would only exhaust the stack.
constexpr std::size_t kDepthLimit = 64;

// Writes the current path twice, as text for messages and as a JSON pointer for WithoutValuesAt:
// the steps a, 0, s give a[0].s and /a/0/s. It must run before Leave takes the last step away.
void ReadContext::Skip(std::string problem) {
  Problem p;
  for (const auto& step : path_) {
    if (const std::string* key = std::get_if<std::string>(&step)) {
      if (!p.path.empty()) p.path += '.';
      p.path += *key;
      p.where /= *key;
    } else {
      std::size_t index = std::get<std::size_t>(step);
      p.path += "[" + std::to_string(index) + "]";
      p.where /= index;
    }
  }
  p.problem = std::move(problem);
  problems.push_back(std::move(p));
}

bool WrongKind(const char* expected, const SaveTree& j, ReadContext& ctx) {
  ctx.Skip(std::string("Unexpected ") + j.type_name() + ", expected " + expected);
  return false;
}

namespace {

// Builds the tree as the parser goes, so that a text broken half-way still yields every
// top-level entry that was complete: the save then loads as far as it can be read. The
// entry that was still open when the parser failed is dropped, as it may be cut short.
class PartialTreeBuilder {
 public:
  using number_integer_t = SaveTree::number_integer_t;
  using number_unsigned_t = SaveTree::number_unsigned_t;
  using number_float_t = SaveTree::number_float_t;
  using string_t = SaveTree::string_t;
  using binary_t = SaveTree::binary_t;

  explicit PartialTreeBuilder(SaveTree& root) : root_(root) {}

  bool null() { return Put(nullptr) != nullptr; }
  bool boolean(bool v) { return Put(v) != nullptr; }
  bool number_integer(number_integer_t v) { return Put(v) != nullptr; }
  bool number_unsigned(number_unsigned_t v) { return Put(v) != nullptr; }
  bool number_float(number_float_t v, const string_t&) { return Put(v) != nullptr; }
  bool string(string_t& v) { return Put(std::move(v)) != nullptr; }
  bool binary(binary_t& v) { return Put(SaveTree::binary(std::move(v))) != nullptr; }

  bool start_object(std::size_t) { return Open(SaveTree::value_t::object); }
  bool start_array(std::size_t) { return Open(SaveTree::value_t::array); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(string_t& k) {
    key_ = std::move(k);
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const SaveTree::exception& ex) {
    error_ = ex.what();
    if (!openTopKey_.empty() && root_.is_object()) root_.erase(openTopKey_);
    return false;
  }

  const std::string& Error() const { return error_; }

 private:
  // Open keeps the returned pointer on the stack, although a parent's vector may reallocate when
  // it grows. The pointer stays valid there because a parent gets its next entry only after the
  // open child has been closed and popped.
  SaveTree* Put(SaveTree&& v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    SaveTree& parent = *stack_.back();
    if (parent.is_array()) {
      auto& arr = parent.get_ref<SaveTree::array_t&>();
      arr.push_back(std::move(v));
      return &arr.back();
    }
    SaveTree& slot = parent[key_];
    slot = std::move(v);
    return &slot;
  }

  // The 65th nested container is refused. Returning false stops the parser without a call to
  // parse_error, so the message and the removal of the open entry are done here too.
  bool Open(SaveTree::value_t kind) {
    if (stack_.size() >= kDepthLimit) {
      // Read up to here; the entry that goes too deep is dropped like a cut one.
      error_ = "The text nests deeper than " + std::to_string(kDepthLimit) + " levels";
      if (!openTopKey_.empty() && root_.is_object()) root_.erase(openTopKey_);
      return false;
    }
    // With just the root open, the container about to start is a top-level entry. Deeper ones
    // leave the key alone, so an error anywhere inside drops the whole entry: {"a":1,"b":[2, keeps
    // a and loses b.
    if (stack_.size() == 1 && root_.is_object()) openTopKey_ = key_;
    stack_.push_back(Put(SaveTree(kind)));
    return true;
  }

  bool Close() {
    stack_.pop_back();
    // Back at the root, the entry is complete, and a later error must not drop it.
    if (stack_.size() == 1) openTopKey_.clear();
    return true;
  }

  SaveTree& root_;
  std::vector<SaveTree*> stack_;
  std::string key_;
  std::string openTopKey_;
  std::string error_;
};

// With {"a":1,"x":7} stored and {"a":2,"b":null} fresh, the result is {"a":2,"x":7,"b":null}: a
// null is added for a missing key but does not replace a value.
void MergeInto(SaveTree& stored, SaveTree&& fresh) {
  if (fresh.is_null()) return;
  if (stored.is_object() && fresh.is_object()) {
    auto& into = stored.get_ref<SaveTree::object_t&>();
    for (auto& [key, value] : fresh.get_ref<SaveTree::object_t&>()) {
      auto it = into.find(key);
      if (it == into.end()) {
        // The find above has shown that the key is missing, so a plain vector append spares
        // ordered_map's own search for a duplicate.
        static_cast<Entries&>(into).emplace_back(key, std::move(value));
      } else {
        MergeInto(it->second, std::move(value));
      }
    }
    return;
  }
  stored = std::move(fresh);
}

std::string Dump(const SaveTree& tree) {
  // Invalid UTF-8 in a typed name is replaced rather than losing the whole save.
  return tree.dump(-1, ' ', false, SaveTree::error_handler_t::replace);
}

}  // namespace

// Scans the characters without building a tree, so it can run before a full parse. Brackets inside
// strings do not count, and malformed text is left for the parser to reject.
bool NestsTooDeep(const std::string& text) {
  constexpr int kLimit = int(kDepthLimit);
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > kLimit) return true;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return false;
}

// The root itself is not counted: {"a":1,"b":[2,3]} gives 4.
std::size_t CountValues(const SaveTree& tree) {
  std::size_t n = 0;
  if (tree.is_structured())
    for (const auto& v : tree) n += 1 + CountValues(v);
  return n;
}

std::string ParsePartial(const std::string& text, SaveTree& root) {
  PartialTreeBuilder builder(root);
  SaveTree::sax_parse(text, &builder);
  return builder.Error();
}

}  // namespace savejson_detail

SaveTree ToTree(const GameData& data) { return savejson_detail::RecordTree(data); }

std::string Serialize(const GameData& data) { return savejson_detail::Dump(ToTree(data)); }

// The explicit template argument picks the template; without it this overload would call itself
// without end.
ReadReport FillFromText(GameData& into, const std::string& text) { return FillFromText<GameData>(into, text); }

std::string ReadReport::Summary() const {
  std::string out = parseError;
  for (const auto& p : wrongKinds) {
    if (!out.empty()) out += "; ";
    out += p.problem + ". Path '" + p.path + "'.";
  }
  return out;
}

std::string WithoutValuesAt(const std::string& text, const std::vector<savejson_detail::ReadContext::Problem>& places) {
  if (savejson_detail::NestsTooDeep(text)) return "";
  SaveTree tree = SaveTree::parse(text, nullptr, /*allow_exceptions=*/false);
  if (tree.is_discarded()) return "";
  for (const auto& p : places)
    if (tree.contains(p.where)) tree[p.where] = nullptr;
  return savejson_detail::Dump(tree);
}

// Works on the raw text, so it expects no space between key and colon. Quotes inside a string
// value are escaped, which keeps typed text from matching. {"stat":true,"timer":4} becomes
// {"s":true,"t":4}.
std::string ReplaceLegacyKeys(std::string text) {
  static constexpr std::pair<std::string_view, std::string_view> renames[] = {
      {"\"stat\":", "\"s\":"}, {"\"order\":", "\"o\":"}, {"\"timer\":", "\"t\":"}};
  for (const auto& [from, to] : renames) {
    std::size_t at = text.find(from);
    if (at == std::string::npos) continue;
    std::string out;
    out.reserve(text.size());
    std::size_t done = 0;
    for (; at != std::string::npos; at = text.find(from, done)) {
      out.append(text, done, at - done).append(to);
      done = at + from.size();
    }
    out.append(text, done);
    text = std::move(out);
  }
  return text;
}

bool HasLegacyCatKey(const std::string& text) {
  static constexpr std::string_view key = ",\"cat\":";
  for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
    // A match ends within the text, so substr cannot throw; fewer than four characters left simply
    // compare unequal.
    if (std::string_view(text).substr(at + key.size(), 4) == "true") return true;
  }
  return false;
}

SaveTree MergeTrees(SaveTree stored, const SaveTree& fresh) { return MergeTrees(std::move(stored), SaveTree(fresh)); }

SaveTree MergeTrees(SaveTree stored, SaveTree&& fresh) {
  savejson_detail::MergeInto(stored, std::move(fresh));
  return stored;
}

bool CheckJson(const std::string& v) { return !v.empty() && v.front() == '{' && v.back() == '}'; }

std::string BuildSaveText(const GameData& data, const std::string* storedText) {
  if (storedText && CheckJson(*storedText)) {
    try {
      // Thrown inside the try so that too deep a text ends like one that fails to parse: a
      // warning, then the record alone, without the stored text's extra keys.
      if (savejson_detail::NestsTooDeep(*storedText)) throw std::runtime_error("the stored text nests too deep");
      return savejson_detail::Dump(MergeTrees(SaveTree::parse(*storedText), ToTree(data)));
    } catch (const std::exception& e) {
      engine::Log::Warning("Ошибка при мерже JSON данных: " + std::string(e.what()) +
                           ". Используем стандартную сериализацию.");
    }
  }
  return Serialize(data);
}

}  // namespace quillow
