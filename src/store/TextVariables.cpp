#include "store/TextVariables.h"

#include <unordered_map>

namespace ovix {

namespace textvariables_cpp {

struct Entry {
  std::string name;
  std::string value;
  TVariableText kind = vtPlain;
};

// Letter case of Windows-1252 text, folded to lower case.
char FoldCase(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 32);
  if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 32);
  if (u == 0x8A || u == 0x8C || u == 0x8E) return static_cast<char>(u + 16);
  if (u == 0x9F) return static_cast<char>(0xFF);
  return c;
}

std::string Key(std::string_view name) {
  std::string k(name);
  for (char& c : k) c = FoldCase(c);
  return k;
}

struct Table {
  std::vector<Entry> entries;
  std::unordered_map<std::string, std::size_t> index;  // folded name -> entry

  void Reindex() {
    index.clear();
    for (std::size_t i = 0; i < entries.size(); ++i) index.emplace(Key(entries[i].name), i);
  }
  const Entry* Find(std::string_view name) const {
    auto it = index.find(Key(name));
    return it == index.end() ? nullptr : &entries[it->second];
  }
};

Table& TheTable() {
  static Table table;
  return table;
}

}  // namespace textvariables_cpp

std::string EscapeMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '<') {
      out += " less than ";
    } else {
      out += c;
    }
  }
  return out;
}

void TVariableManager::SetVariable(std::string_view name, std::string_view value, TVariableText kind) {
  auto& t = textvariables_cpp::TheTable();
  const std::string key = textvariables_cpp::Key(name);
  auto it = t.index.find(key);
  if (value.empty()) {
    if (it != t.index.end()) {
      t.entries.erase(t.entries.begin() + static_cast<std::ptrdiff_t>(it->second));
      t.Reindex();
    }
    return;
  }
  if (it != t.index.end()) {
    auto& e = t.entries[it->second];
    e.value.assign(value);
    e.kind = kind;
    return;
  }
  t.entries.push_back({std::string(name), std::string(value), kind});
  t.index.emplace(key, t.entries.size() - 1);
}

std::string TVariableManager::GetVariable(std::string_view name) {
  const auto* e = textvariables_cpp::TheTable().Find(name);
  return e ? e->value : std::string();
}

std::string TVariableManager::ExpandVariables(std::string_view text) {
  const auto& t = textvariables_cpp::TheTable();
  std::string s(text);
  // Text that a value of the program's own put in is read again for references. Each such
  // stretch is remembered with its depth (how many values deep it lies), so that the
  // references a value brings along are bounded in number and depth for every reference
  // of the original text, and the original text's own references are all expanded.
  struct Stretch {
    std::size_t end;
    int depth;
  };
  std::vector<Stretch> stretches;
  int nested = 0;  // replacements made inside the stretches of the current original reference
  // Text ahead of `from` holds no reference: each search starts where the last value went
  // in (one character earlier, since a "<" ahead of a value that begins with "@" makes a
  // new reference).
  std::size_t from = 0;
  while (true) {
    const std::size_t open = s.find("<@", from);
    if (open == std::string::npos) return s;
    const std::size_t close = s.find('>', open + 2);
    if (close == std::string::npos) return s;  // left as it stands, with all behind it
    while (!stretches.empty() && stretches.back().end <= open) stretches.pop_back();
    const int depth = stretches.empty() ? 0 : stretches.back().depth;
    if (depth == 0) nested = 0;

    const std::string_view name = std::string_view(s).substr(open + 1, close - open - 1);
    const auto* e = t.Find(name);
    const bool giveUp = depth > 0 && (++nested > MaxReplacements || depth >= MaxDepth);
    std::string value;
    if (e != nullptr && !giveUp) value = e->kind == vtMarkup ? e->value : EscapeMarkup(e->value);
    const std::size_t oldLen = close - open + 1;
    s.replace(open, oldLen, value);
    for (auto& st : stretches) st.end = st.end > close ? st.end - oldLen + value.size() : open;
    if (e != nullptr && !giveUp && e->kind == vtPlain) {
      from = open + value.size();  // plain values are never read for references
    } else {
      if (!value.empty()) stretches.push_back({open + value.size(), depth + 1});
      from = open == 0 ? 0 : open - 1;
    }
  }
}

std::vector<std::string> TVariableManager::GetVariableList() {
  std::vector<std::string> lines;
  for (const auto& e : textvariables_cpp::TheTable().entries) lines.push_back(e.name + "=" + e.value);
  return lines;
}

void TVariableManager::ResetVariables() {
  auto& t = textvariables_cpp::TheTable();
  t.entries.clear();
  t.index.clear();
}

}  // namespace ovix
