#include "printing/LayoutText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>

#include "printing/LayoutFormat.h"

namespace ovix::layout {

namespace layouttext_cpp {

enum class Width { U8, I16, U16, Chr };

struct FieldDesc {
  const char* name;
  int offset;
  Width width;
};

struct KindDesc {
  const char* keyword;
  char kind;
  std::vector<FieldDesc> fields;
  int defaultOn;  // byte 2 of span starts is 1
};

const std::vector<FieldDesc> kRect = {{"x1", 2, Width::I16}, {"y1", 4, Width::I16}, {"x2", 6, Width::I16}, {"y2", 8, Width::I16}};
const std::vector<FieldDesc> kField = {{"len", 2, Width::U8}, {"field", 3, Width::I16}, {"help", 5, Width::I16},
                                       {"code", 7, Width::U8}, {"flags", 8, Width::U8}, {"size", 9, Width::U8}};

const std::vector<KindDesc>& Kinds() {
  static const std::vector<KindDesc> kinds = {
      {"page", '!', {{"n", 2, Width::U8}, {"kind", 5, Width::I16}, {"code", 7, Width::Chr}, {"height", 8, Width::I16}, {"fit", 10, Width::I16}}, 0},
      {"pos", '#', kRect, 0},
      {"ellipse", 'C', kRect, 0},
      {"capsule", 'D', kRect, 0},
      {"line", 'L', kRect, 0},
      {"rect", 'R', kRect, 0},
      {"caution", '1', kRect, 0},
      {"pen", 'A', {{"brush", 2, Width::U8}, {"bstyle", 3, Width::U8}, {"color", 4, Width::U8}, {"width", 5, Width::U8}, {"pstyle", 6, Width::U8}}, 0},
      {"font", 'F', {{"brush", 2, Width::U8}, {"face", 3, Width::U8}, {"size", 4, Width::U8}, {"style", 5, Width::U8}, {"color", 6, Width::U8}, {"align", 7, Width::U8}, {"spacing", 8, Width::I16}}, 0},
      {"text", 'T', {{"dx", 2, Width::I16}, {"dy", 4, Width::I16}, {"flags", 10, Width::U8}, {"boxed", 11, Width::U8}}, 0},
      {"repeat", '@', {{"dx", 2, Width::I16}, {"dy", 4, Width::I16}}, 0},
      {"image", 'I', {{"dx", 2, Width::I16}, {"dy", 4, Width::I16}, {"px", 10, Width::I16}}, 0},
      {"tri", 'P', {{"dx1", 2, Width::I16}, {"dy1", 4, Width::I16}, {"dx2", 6, Width::I16}, {"dy2", 8, Width::I16}}, 0},
      {"edit", 'E', kField, 0},
      {"value", 'S', kField, 0},
      {"jump", 'J', {{"id", 2, Width::I16}}, 0},
      {"footer", 'B', {{"on", 2, Width::U8}, {"height", 3, Width::I16}}, 1},
      {"endfooter", 'b', {}, 0},
      {"header", 'H', {{"on", 2, Width::U8}, {"height", 3, Width::I16}}, 1},
      {"endheader", 'h', {}, 0},
      {"row", 'G', {{"on", 2, Width::U8}, {"height", 3, Width::I16}, {"list", 5, Width::I16}, {"cells", 7, Width::I16}, {"min", 9, Width::I16}, {"exclude", 11, Width::I16}, {"skip", 13, Width::I16}}, 1},
      {"endrow", 'g', {}, 0},
      {"total", 'K', {{"on", 2, Width::U8}, {"height", 3, Width::I16}}, 1},
      {"endtotal", 'k', {}, 0},
  };
  return kinds;
}

const KindDesc* KindByKeyword(std::string_view kw) {
  for (const auto& k : Kinds())
    if (kw == k.keyword) return &k;
  return nullptr;
}

const KindDesc* KindByChar(char c) {
  for (const auto& k : Kinds())
    if (k.kind == c) return &k;
  return nullptr;
}

// Aliases that read better in some places: "jump" for the text's dx (the jump id in
// centred texts), "col" and "row" for list cells.
std::string_view CanonicalKey(char kind, std::string_view key) {
  if (kind == 'T' && key == "jump") return "dx";
  if ((kind == 'E' || kind == 'S') && key == "col") return "help";
  if ((kind == 'E' || kind == 'S') && key == "rowidx") return "size";
  return key;
}

// A parsed source line: keyword, named values, and an optional quoted text.
struct Line {
  std::string keyword;
  std::vector<std::pair<std::string, std::string>> values;
  std::optional<std::string> text;
};

bool ParseQuoted(std::string_view s, std::size_t& i, std::string& out, std::string& err) {
  ++i;  // opening quote
  while (i < s.size()) {
    char c = s[i++];
    if (c == '"') return true;
    if (c != '\\') {
      out.push_back(c);
      continue;
    }
    if (i >= s.size()) break;
    char e = s[i++];
    switch (e) {
      case 'n': out += "\r\n"; break;
      case 'r': out.push_back('\r'); break;
      case 't': out.push_back('\t'); break;
      case '"': out.push_back('"'); break;
      case '\\': out.push_back('\\'); break;
      case 'x': {
        if (i + 2 > s.size() || !std::isxdigit(static_cast<unsigned char>(s[i])) ||
            !std::isxdigit(static_cast<unsigned char>(s[i + 1]))) {
          err = "bad \\x escape";
          return false;
        }
        out.push_back(static_cast<char>(std::stoi(std::string(s.substr(i, 2)), nullptr, 16)));
        i += 2;
        break;
      }
      default: err = std::string("unknown escape \\") + e; return false;
    }
  }
  err = "text without its closing quote";
  return false;
}

bool ParseLine(std::string_view s, Line& line, std::string& err) {
  std::size_t i = 0;
  auto skipBlanks = [&] {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r')) ++i;
  };
  skipBlanks();
  if (s.substr(i, 2) == "//") return true;
  while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) line.keyword.push_back(s[i++]);
  for (;;) {
    skipBlanks();
    if (i >= s.size()) break;
    if (s.substr(i, 2) == "//") break;
    if (s[i] == '"') {
      std::string t;
      if (!ParseQuoted(s, i, t, err)) return false;
      if (line.text) {
        err = "two texts on one line";
        return false;
      }
      line.text = std::move(t);
      continue;
    }
    std::string key, value;
    while (i < s.size() && s[i] != '=' && !std::isspace(static_cast<unsigned char>(s[i]))) key.push_back(s[i++]);
    if (i >= s.size() || s[i] != '=') {
      err = "expected name=value, found \"" + key + "\"";
      return false;
    }
    ++i;
    if (i < s.size() && s[i] == '"') {
      if (!ParseQuoted(s, i, value, err)) return false;
    } else {
      while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) value.push_back(s[i++]);
    }
    line.values.emplace_back(std::move(key), std::move(value));
  }
  return true;
}

bool ToInt(std::string_view v, long& out) {
  if (v.empty()) return false;
  const char* b = v.data();
  const char* e = v.data() + v.size();
  if (*b == '+') ++b;
  auto r = std::from_chars(b, e, out);
  return r.ec == std::errc() && r.ptr == e;
}

class Compiler {
 public:
  CompileResult Run(std::string_view src) {
    std::size_t pos = 0;
    int lineNo = 0;
    while (pos <= src.size() && result_.error.empty()) {
      std::size_t nl = src.find('\n', pos);
      std::string_view raw = src.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
      ++lineNo;
      Line line;
      std::string err;
      if (!ParseLine(raw, line, err) || (!line.keyword.empty() && !Handle(line, err))) {
        result_.error = "line " + std::to_string(lineNo) + ": " + err;
        break;
      }
      if (nl == std::string_view::npos) break;
      pos = nl + 1;
    }
    if (result_.error.empty() && table_)
      result_.error = "line " + std::to_string(lineNo) +
                      (table_->describesOnly ? ": a listcols without its endlistcols" : ": a table without its endtable");
    if (result_.error.empty()) ClosePage();
    return std::move(result_);
  }

 private:
  // Values of one line, consumed by name; what is left over is an error.
  struct Args {
    std::map<std::string, std::string> v;
    bool Take(const std::string& k, long& out, std::string& err) {
      auto it = v.find(k);
      if (it == v.end()) return true;
      if (!ToInt(it->second, out)) {
        err = k + "=" + it->second + " is not a number";
        return false;
      }
      v.erase(it);
      return true;
    }
    std::optional<std::string> TakeText(const std::string& k) {
      auto it = v.find(k);
      if (it == v.end()) return std::nullopt;
      std::string s = it->second;
      v.erase(it);
      return s;
    }
  };

  bool Handle(const Line& line, std::string& err) {
    Args a;
    for (const auto& [k, val] : line.values) {
      if (!a.v.emplace(k, val).second) {
        err = "\"" + k + "\" given twice";
        return false;
      }
    }
    const std::string& kw = line.keyword;
    bool ok;
    if (kw == "layout") {
      if (!line.text || !a.v.empty()) {
        err = "layout wants a quoted name";
        return false;
      }
      result_.name = *line.text;
      return true;
    }
    const char* closing = table_ && table_->describesOnly ? "endlistcols" : "endtable";
    if (table_ && kw != "col" && kw != closing) {
      err = std::string("a table holds only col lines up to its ") + closing;
      return false;
    }
    if (kw == "table" || kw == "listcols") {
      ok = OpenTable(a, line.text, err);
      if (ok) table_->describesOnly = kw == "listcols";
    } else if (kw == "col") {
      ok = AddTableColumn(a, line.text, err);
    } else if (kw == "endtable" || kw == "endlistcols") {
      ok = table_ && kw == closing ? CloseTable(err) : (err = kw + " without its " + (kw == "endtable" ? "table" : "listcols"), false);
    }
    else if (kw == "rec") ok = Raw(a, line, err);
    else if (const KindDesc* k = KindByKeyword(kw)) ok = Plain(*k, a, line.text, err);
    else ok = Macro(kw, a, line.text, err);
    if (!ok) return false;
    if (!a.v.empty()) {
      err = "\"" + a.v.begin()->first + "\" is not a field of " + kw;
      return false;
    }
    return true;
  }

  bool SetField(TPageRec& r, const FieldDesc& f, long v, std::string& err) {
    long lo = 0, hi = 0;
    switch (f.width) {
      case Width::U8: case Width::Chr: lo = 0; hi = 255; break;
      case Width::I16: lo = -32768; hi = 32767; break;
      case Width::U16: lo = 0; hi = 65535; break;
    }
    if (v < lo || v > hi) {
      err = std::string(f.name) + "=" + std::to_string(v) + " is out of range";
      return false;
    }
    if (f.width == Width::U8 || f.width == Width::Chr) r.b[f.offset] = static_cast<std::uint8_t>(v);
    else r.SetI16(f.offset, static_cast<int>(v));
    return true;
  }

  bool ApplyBytes(TPageRec& r, Args& a, std::string& err) {
    auto hex = a.TakeText("bytes");
    if (!hex) return true;
    if (hex->size() != 32) {
      err = "bytes= wants 32 hex digits (bytes 2 to 17)";
      return false;
    }
    for (int i = 0; i < 16; ++i) {
      long v = 0;
      auto rr = std::from_chars(hex->data() + 2 * i, hex->data() + 2 * i + 2, v, 16);
      if (rr.ec != std::errc() || rr.ptr != hex->data() + 2 * i + 2) {
        err = "bytes= wants hex digits";
        return false;
      }
      r.b[2 + i] = static_cast<std::uint8_t>(v);
    }
    return true;
  }

  bool Plain(const KindDesc& k, Args& a, const std::optional<std::string>& text, std::string& err) {
    TPageRec r;
    r.b[0] = static_cast<std::uint8_t>(k.kind);
    if (k.defaultOn) r.b[2] = 1;
    if (!ApplyBytes(r, a, err)) return false;
    // Aliases first, so that "jump=" and "col=" land in their canonical fields.
    std::map<std::string, std::string> canon;
    for (auto& [key, val] : a.v) {
      std::string c(CanonicalKey(k.kind, key));
      if (!canon.emplace(c, val).second) {
        err = "\"" + c + "\" given twice";
        return false;
      }
    }
    a.v = std::move(canon);
    // A list cell may say what it holds, as a table's column does (kept beside the bytes).
    if (k.kind == 'E' || k.kind == 'S') {
      long cellLen = 0, cellKind = 0, cellDecimals = 0;
      if (!a.Take("celllen", cellLen, err) || !a.Take("cellkind", cellKind, err) ||
          !a.Take("celldecimals", cellDecimals, err))
        return false;
      if (cellLen > 0) {
        long field = 0, col = 0;
        a.Take("field", field, err);
        a.Take("help", col, err);
        a.v["field"] = std::to_string(field);
        a.v["help"] = std::to_string(col);
        result_.tableColumns.push_back({static_cast<int>(field), static_cast<int>(col), static_cast<int>(cellKind),
                                        static_cast<int>(cellLen), static_cast<int>(cellDecimals)});
      }
    }
    for (const auto& f : k.fields) {
      if (f.width == Width::Chr) {
        auto t = a.TakeText(f.name);
        if (t) {
          if (t->size() != 1) {
            long v;
            if (!ToInt(*t, v)) {
              err = std::string(f.name) + " wants one character or a number";
              return false;
            }
            if (!SetField(r, f, v, err)) return false;
          } else {
            r.b[f.offset] = static_cast<std::uint8_t>((*t)[0]);
          }
        }
        continue;
      }
      long v = 0;
      bool present = a.v.count(f.name) != 0;
      if (!a.Take(f.name, v, err)) return false;
      if (present && !SetField(r, f, v, err)) return false;
    }
    return Emit(r, text, err);
  }

  bool Raw(Args& a, const Line& line, std::string& err) {
    auto kind = a.TakeText("kind");
    if (!kind || kind->empty()) {
      err = "rec wants kind=";
      return false;
    }
    TPageRec r;
    long k = 0;
    if (kind->size() == 1) k = static_cast<unsigned char>((*kind)[0]);
    else if (!ToInt(*kind, k) || k < 0 || k > 255) {
      err = "rec kind= wants one character or a byte";
      return false;
    }
    r.b[0] = static_cast<std::uint8_t>(k);
    if (!ApplyBytes(r, a, err)) return false;
    return Emit(r, line.text, err);
  }

  // Appends a record, with its text where the kind carries one.
  bool Emit(TPageRec r, const std::optional<std::string>& text, std::string& err) {
    char kind = r.Kind();
    if (kind == '!') {
      ClosePage();
      if (r.b[HdrPage] == 0) r.b[HdrPage] = static_cast<std::uint8_t>(pageNo_ + 1);
      pageNo_ = r.b[HdrPage];
      pageStart_ = result_.bytes.size();
      recordCount_ = 0;
      governing_ = ' ';
      firstInSpan_ = true;
      if (text) {
        err = "a page header carries no text";
        return false;
      }
      Append(r);
      return true;
    }
    if (pageStart_ == npos) {
      err = "a record before the first page line";
      return false;
    }
    bool wantsText = KindHasText(kind) || (kind == '@' && governing_ == 'T');
    if (!wantsText && text) {
      err = std::string("a record of kind '") + kind + "' carries no text here";
      return false;
    }
    if (!KindKeepsGoverning(kind)) governing_ = kind;
    if (kind == 'G' || kind == 'H' || kind == 'K') firstInSpan_ = true;
    Append(r);
    ++recordCount_;
    if (wantsText) {
      std::string t = text.value_or("");
      if (t.size() + 1 > 0xFFFF) {
        err = "text too long";
        return false;
      }
      auto n = static_cast<std::uint16_t>(t.size() + 1);
      result_.bytes.push_back(static_cast<std::uint8_t>(n & 0xFF));
      result_.bytes.push_back(static_cast<std::uint8_t>(n >> 8));
      result_.bytes.insert(result_.bytes.end(), t.begin(), t.end());
      result_.bytes.push_back(0);
    }
    return true;
  }

  void Append(const TPageRec& r) { result_.bytes.insert(result_.bytes.end(), r.b.begin(), r.b.end()); }

  void ClosePage() {
    if (pageStart_ == npos) return;
    result_.bytes[pageStart_ + HdrCount] = static_cast<std::uint8_t>(recordCount_ & 0xFF);
    result_.bytes[pageStart_ + HdrCount + 1] = static_cast<std::uint8_t>(recordCount_ >> 8);
    pageStart_ = npos;
  }

  // ---- macros ----
  bool Need(Args& a, const char* k, long& out, std::string& err) {
    if (!a.v.count(k)) {
      err = std::string("missing ") + k + "=";
      return false;
    }
    return a.Take(k, out, err);
  }

  TPageRec Rec(char kind) {
    TPageRec r;
    r.b[0] = static_cast<std::uint8_t>(kind);
    return r;
  }
  TPageRec Pos(long x1, long y1, long x2, long y2) {
    TPageRec r = Rec('#');
    r.SetI16(2, static_cast<int>(x1));
    r.SetI16(4, static_cast<int>(y1));
    r.SetI16(6, static_cast<int>(x2));
    r.SetI16(8, static_cast<int>(y2));
    return r;
  }
  TPageRec Font(long brush, long face, long size, long style, long colour, long align) {
    TPageRec r = Rec('F');
    r.b[2] = static_cast<std::uint8_t>(brush);
    r.b[3] = static_cast<std::uint8_t>(face);
    r.b[4] = static_cast<std::uint8_t>(size);
    r.b[5] = static_cast<std::uint8_t>(style);
    r.b[6] = static_cast<std::uint8_t>(colour);
    r.b[7] = static_cast<std::uint8_t>(align);
    return r;
  }
  TPageRec FieldRec(char kind, long field, long help, long code, long flags, long len, long size) {
    TPageRec r = Rec(kind);
    r.b[FldLength] = static_cast<std::uint8_t>(len);
    r.SetI16(FldField, static_cast<int>(field));
    r.SetI16(FldHelp, static_cast<int>(help));
    r.b[FldCode] = static_cast<std::uint8_t>(code);
    r.b[FldFlags] = static_cast<std::uint8_t>(flags);
    r.b[FldSize] = static_cast<std::uint8_t>(size);
    return r;
  }

  // A letter tag in a small dark square at the left of a box ("A", "B", ...).
  bool Tag(Args& a, long x, long y, long h, std::string& err) {
    auto tag = a.TakeText("tag");
    if (!tag || tag->empty()) return true;
    return Emit(Font(5, 0, 8, 1, 15, 2), std::nullopt, err) && Emit(Pos(x - 50, y + 5, x - 10, y + h - 5), std::nullopt, err) &&
           Emit(Rec('T'), *tag, err);
  }

  bool Macro(const std::string& kw, Args& a, const std::optional<std::string>& text, std::string& err) {
    long x = 0, y = 0, w = 0, h = 0, field = 0, help = 0, size = 0, flags = 0, code = 0, len = 0;
    if (kw == "label" || kw == "band") {
      long style = kw == "band" ? 1 : 0, colour = kw == "band" ? 15 : 1, align = kw == "band" ? 2 : 0;
      long brush = kw == "band" ? 5 : 15, face = 0;
      size = kw == "band" ? 10 : 8;
      if (!Need(a, "x", x, err) || !Need(a, "y", y, err) || !a.Take("w", w, err) || !a.Take("h", h, err) ||
          !a.Take("size", size, err) || !a.Take("style", style, err) || !a.Take("color", colour, err) ||
          !a.Take("align", align, err) || !a.Take("brush", brush, err) || !a.Take("face", face, err))
        return false;
      if (!text) {
        err = kw + " wants a text";
        return false;
      }
      return Emit(Font(brush, face, size, style, colour, align), std::nullopt, err) &&
             Emit(Pos(x, y, x + w, y + h), std::nullopt, err) && Emit(Rec('T'), text, err);
    }
    if (kw == "frame") {
      long width = 5, brush = 15, colour = 1;
      if (!Need(a, "x", x, err) || !Need(a, "y", y, err) || !Need(a, "w", w, err) || !Need(a, "h", h, err) ||
          !a.Take("width", width, err) || !a.Take("brush", brush, err) || !a.Take("color", colour, err))
        return false;
      TPageRec pen = Rec('A');
      pen.b[2] = static_cast<std::uint8_t>(brush);
      pen.b[4] = static_cast<std::uint8_t>(colour);
      pen.b[5] = static_cast<std::uint8_t>(width);
      TPageRec r = Rec('R');
      r.SetI16(2, static_cast<int>(x));
      r.SetI16(4, static_cast<int>(y));
      r.SetI16(6, static_cast<int>(x + w));
      r.SetI16(8, static_cast<int>(y + h));
      return Emit(pen, std::nullopt, err) && Emit(r, std::nullopt, err);
    }
    if (kw == "rule") {
      long width = 5, colour = 1;
      if (!Need(a, "x", x, err) || !Need(a, "y", y, err) || !Need(a, "w", w, err) || !a.Take("h", h, err) ||
          !a.Take("width", width, err) || !a.Take("color", colour, err))
        return false;
      TPageRec pen = Rec('A');
      pen.b[2] = 15;
      pen.b[4] = static_cast<std::uint8_t>(colour);
      pen.b[5] = static_cast<std::uint8_t>(width);
      TPageRec r = Rec('L');
      r.SetI16(2, static_cast<int>(x));
      r.SetI16(4, static_cast<int>(y));
      r.SetI16(6, static_cast<int>(x + w));
      r.SetI16(8, static_cast<int>(y + h));
      return Emit(pen, std::nullopt, err) && Emit(r, std::nullopt, err);
    }
    if (kw == "amount" || kw == "yesno" || kw == "date" || kw == "box" || kw == "shown") {
      // Boxes of the form: "amount" a whole-dollar amount, "yesno" a Y/N box, "date" a
      // dd/mm/yyyy box, "box" any edit box, "shown" a drawn value (no edit box).
      bool dollars = kw == "amount";
      h = 45;
      if (kw == "amount") { w = 380; code = fcCurrency; flags = bfWholeDollars; len = 14; }
      if (kw == "yesno") { w = 60; code = fcYesNo; len = 1; }
      if (kw == "date") { w = 250; code = fcDate; len = 10; }
      if (kw == "box" || kw == "shown") { w = 400; code = fcText; len = 40; }
      long cents = 0;
      if (!Need(a, "x", x, err) || !Need(a, "y", y, err) || !Need(a, "field", field, err) || !a.Take("w", w, err) ||
          !a.Take("h", h, err) || !a.Take("help", help, err) || !a.Take("size", size, err) || !a.Take("code", code, err) ||
          !a.Take("len", len, err) || !a.Take("cents", cents, err) || !a.Take("flags", flags, err))
        return false;
      if (dollars && cents) flags &= ~static_cast<long>(bfWholeDollars);
      if (!Tag(a, x, y, h, err)) return false;
      if (text) {
        // A caption to the left of the box, right-aligned against its tag.
        long lx = 0;
        if (!a.Take("lx", lx, err)) return false;
        if (!Emit(Font(15, 0, 8, 0, 1, 0), std::nullopt, err) || !Emit(Pos(lx, y + 8, x - 60, y + h), std::nullopt, err) ||
            !Emit(Rec('T'), text, err))
          return false;
      }
      return Emit(Pos(x, y, x + w, y + h), std::nullopt, err) &&
             Emit(FieldRec(kw == "shown" ? 'S' : 'E', field, help, code, flags, len, size), std::nullopt, err);
    }
    if (kw == "column") {
      // One cell of a table row, header or total (relative pages): the first cell of a
      // span sits below the previous one, the others beside it.
      long list = 0, col = 0, cells = 1, kind = -1, decimals = 0;
      code = fcListCell;
      flags = bfNoBox;
      h = 40;
      if (!Need(a, "x", x, err) || !Need(a, "w", w, err) || !a.Take("h", h, err) || !Need(a, "list", list, err) ||
          !a.Take("col", col, err) || !Need(a, "cells", cells, err) || !a.Take("code", code, err) ||
          !a.Take("flags", flags, err) || !a.Take("size", size, err) || !a.Take("len", len, err) ||
          !a.Take("kind", kind, err) || !a.Take("decimals", decimals, err))
        return false;
      // What the cell holds (kept beside the bytes), as a table's column says it.
      if (len > 0)
        result_.tableColumns.push_back({static_cast<int>(list), static_cast<int>(col),
                                        static_cast<int>(kind < 0 ? (code == fcListCellRight ? 1 : 0) : kind),
                                        static_cast<int>(len), static_cast<int>(decimals)});
      long y1 = firstInSpan_ ? 0 : -h;
      firstInSpan_ = false;
      return Emit(Pos(x, y1, x + w, h), std::nullopt, err) &&
             Emit(FieldRec('S', list, col, code, flags, static_cast<long>(cells), size), std::nullopt, err);
    }
    if (kw == "heading") {
      // A column heading of a table header span (relative pages), like "column".
      long style = 1;
      size = 7;
      h = 40;
      if (!Need(a, "x", x, err) || !Need(a, "w", w, err) || !a.Take("h", h, err) || !a.Take("size", size, err) ||
          !a.Take("style", style, err))
        return false;
      long y1 = firstInSpan_ ? 0 : -h;
      firstInSpan_ = false;
      return Emit(Font(9, 0, size, style, 1, 2), std::nullopt, err) && Emit(Pos(x, y1, x + w, h), std::nullopt, err) &&
             Emit(Rec('T'), text.value_or(""), err);
    }
    err = "unknown record kind or macro \"" + kw + "\"";
    return false;
  }

  // ---- table pages ----
  // A table page is described by its list field and the columns of the grid that fills
  // the list, one "col" line each with the grid's Display line (title|alignment|kind|
  // maximum length|...). "endtable" writes the whole page: a header span with the
  // table's title and the column titles, a row span with one list cell per column and,
  // when a number column is totalled, a total span.
  struct TableCol {
    std::vector<std::string> titleLines;
    int cell = 0;
    int titleAlign = 2;  // 0 left, 1 right, 2 centre
    int kind = 0;        // 0 text, 1 number, 2 date, 3 ABN, 4 TFN
    int length = 0;      // characters
    int decimals = 0;
    bool total = false;
    int x = 0, w = 0;    // placed by LayOutTable
    int line = 0;        // the line of the row it stands on
    int wrap = 0;        // characters a line before a long text goes on to the next line
  };
  struct TableDesc {
    long list = 0, cells = 0, min = 0, exclude = 0;
    long skip = 0;  // the first rows, which a form page prints
    // Of a table that skips rows: what its rows are ("Payers") and the page of the form that
    // prints the first ones ("page 3 of the tax return").
    std::string rowsName, firstRowsOn;
    long titleField = 0;  // a field whose text follows the title on the band
    bool describesOnly = false;  // "listcols": what the cells of a list hold, drawn elsewhere
    std::string title;
    std::vector<TableCol> columns;
  };

  static std::vector<std::string> SplitDisplay(const std::string& line) {
    std::vector<std::string> f;
    std::size_t start = 0;
    for (;;) {
      std::size_t bar = line.find('|', start);
      f.push_back(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
    if (f.size() < 16) f.resize(16);
    return f;
  }
  static long DisplayNumber(const std::string& s) {
    long v = 0;
    return ToInt(s, v) ? v : 0;
  }

  bool OpenTable(Args& a, const std::optional<std::string>& text, std::string& err) {
    TableDesc t;
    if (!Need(a, "list", t.list, err) || !Need(a, "cells", t.cells, err) || !a.Take("min", t.min, err) ||
        !a.Take("exclude", t.exclude, err) || !a.Take("titlefield", t.titleField, err) || !a.Take("skip", t.skip, err))
      return false;
    if (t.skip < 0 || t.skip > 255) {
      err = "skip= wants 0 to 255 rows";
      return false;
    }
    // A table that continues a list says where the list's first rows are.
    t.rowsName = a.TakeText("rows").value_or("");
    t.firstRowsOn = a.TakeText("on").value_or("");
    if ((t.skip > 0) != !t.rowsName.empty() || (t.skip > 0) != !t.firstRowsOn.empty()) {
      err = t.skip > 0 ? "skip= wants rows=\"...\" and on=\"...\": what the rows are and where the first ones are"
                       : "rows= and on= go with skip=";
      return false;
    }
    if (t.titleField < 0 || t.titleField > 2312) {
      err = "titlefield=" + std::to_string(t.titleField) + " is not a field number";
      return false;
    }
    if (t.list < 2 || t.list > 2312) {
      err = "list=" + std::to_string(t.list) + " is not a field number";
      return false;
    }
    if (t.cells < 1 || t.cells > 255) {
      err = "cells= wants 1 to 255";
      return false;
    }
    t.title = text.value_or("");
    table_ = std::move(t);
    return true;
  }

  bool AddTableColumn(Args& a, const std::optional<std::string>& text, std::string& err) {
    if (!table_) {
      err = "col outside a table";
      return false;
    }
    if (!text) {
      err = "col wants the grid's Display line";
      return false;
    }
    const std::vector<std::string> f = SplitDisplay(*text);
    TableCol c;
    c.cell = table_->columns.empty() ? 0 : table_->columns.back().cell + 1;
    long cell = c.cell, length = -1, total = -1, wrap = 0;
    if (!a.Take("cell", cell, err) || !a.Take("length", length, err) || !a.Take("total", total, err) ||
        !a.Take("wrap", wrap, err))
      return false;
    if (wrap < 0 || wrap > 255) {
      err = "wrap= wants 0 to 255 characters";
      return false;
    }
    c.wrap = static_cast<int>(wrap);
    if (cell < 0 || cell >= table_->cells) {
      err = "cell=" + std::to_string(cell) + " is not a cell of a row of " + std::to_string(table_->cells);
      return false;
    }
    c.cell = static_cast<int>(cell);
    // The title: a carriage return in it breaks the line.
    std::string title = f[0];
    std::size_t start = 0;
    for (;;) {
      std::size_t cr = title.find('\r', start);
      c.titleLines.push_back(title.substr(start, cr == std::string::npos ? std::string::npos : cr - start));
      if (cr == std::string::npos) break;
      start = cr + 1;
    }
    c.titleAlign = static_cast<int>(DisplayNumber(f[1]));
    c.kind = static_cast<int>(DisplayNumber(f[2]));
    c.length = static_cast<int>(DisplayNumber(f[3]));
    if (c.kind == 2) c.length = std::max(c.length, 10);
    if (c.kind == 3) c.length = 14;  // 11 digits in groups
    if (c.kind == 4) c.length = 11;
    if (length >= 0) c.length = static_cast<int>(length);
    c.decimals = c.kind == 1 ? static_cast<int>(DisplayNumber(f[7])) : 0;
    // Number columns are totalled unless the grid leaves them out of its totals strip.
    const long picks = std::max(0L, DisplayNumber(f[13]));
    const std::size_t leftOut = static_cast<std::size_t>(14 + picks);
    c.total = c.kind == 1 && !(leftOut < f.size() && f[leftOut] == "T");
    if (total >= 0) c.total = total != 0;
    table_->columns.push_back(std::move(c));
    return true;
  }

  // The room between the values of neighbouring columns, half on either side of a value:
  // figures nearer than this read as one ("540 31/12/2006").
  static constexpr int kGutter = 60;
  static constexpr int kCharUnits = 20;  // a character of a cell, in the widest font
  static constexpr int kDigitUnits = 16;  // a figure's character at the size of a row
  static bool IsFigure(const TableCol& c) { return c.kind >= 1 && c.kind <= 4; }
  // A code of a letter or two, which stands in the middle of its column.
  static bool IsCode(const TableCol& c) { return c.kind == 0 && c.wrap == 0 && c.length <= 2; }

  // The width of a figure (number, date, identifier): a digit's width each, one more for
  // a total (which may have a digit more than its cells), and a blank.
  static int FigureWidth(const TableCol& c) {
    return (std::clamp(c.length, 3, 44) + (c.kind == 1 && c.total ? 1 : 0)) * kDigitUnits + kDigitUnits;
  }

  // The width of what a column holds, without its title: a figure's, or a text's at the
  // widths of the widest of the fonts the program may draw with.
  static int ContentWidth(const TableCol& c) {
    if (IsFigure(c)) return FigureWidth(c);
    return std::clamp(c.wrap > 0 ? std::min(c.length, c.wrap) : c.length, 3, 44) * kCharUnits;
  }

  static int TitleWidth(const TableCol& c) {
    constexpr int kTitleCharUnits = 17, kPadding = 24;
    std::size_t longest = 0;
    for (const auto& l : c.titleLines) longest = std::max(longest, l.size());
    return static_cast<int>(longest) * kTitleCharUnits + kPadding;
  }

  // The width a column needs: what it holds and its gutter (a figure's centred under its
  // heading, a text's before it), or the longest line of its title, whichever is wider.
  static int NaturalWidth(const TableCol& c) {
    return std::max(ContentWidth(c) + (IsFigure(c) ? kGutter : kGutter / 2 + 8), TitleWidth(c));
  }

  // The narrowest a column may be on a line too wide for the page: a figure or a code keeps
  // its width and its gutter; a long text gives up room (down to a few characters, and its
  // title) and is drawn smaller when it would not fit.
  static int NarrowestWidth(const TableCol& c) {
    constexpr int kNarrowTextChars = 8;
    if (IsFigure(c) || IsCode(c)) return NaturalWidth(c);
    return std::min(NaturalWidth(c), std::max(TitleWidth(c), kNarrowTextChars * kCharUnits + kGutter / 2 + 8));
  }

  // Places the columns on one line of the row, or on two when one would pass the page's
  // width. The two lines share one grid, the k-th column of each line in the k-th slot,
  // so that a figure stands under its own heading, and the heading above or below it in
  // its slot is that of the figure below or above it; the lines are split where that grid
  // is narrowest. A grid too wide for the page takes the room from its texts first; then
  // the slots are stretched or narrowed together to the page's width. Gives the number of
  // lines.
  static int LayOutTable(std::vector<TableCol>& cols) {
    std::vector<long> natural;
    long sum = 0;
    for (const auto& c : cols) {
      natural.push_back(NaturalWidth(c));
      sum += natural.back();
    }
    const std::size_t n = cols.size();
    std::size_t split = n;
    if (sum > layout::PageWidthUnits && n > 1) {
      long best = 0;
      for (std::size_t k = 1; k < n; ++k) {
        long grid = 0;
        for (std::size_t i = 0; i < std::max(k, n - k); ++i)
          grid += std::max(i < k ? natural[i] : 0L, k + i < n ? natural[k + i] : 0L);
        if (split == n || grid < best) {
          best = grid;
          split = k;
        }
      }
    }
    // The slots: one a column of a single line, one a pair of columns of two.
    const std::size_t slots = split == n ? n : std::max(split, n - split);
    std::vector<long> slotWidth(slots, 0), slotNarrowest(slots, 0);
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t slot = i < split ? i : i - split;
      slotWidth[slot] = std::max(slotWidth[slot], natural[i]);
      slotNarrowest[slot] = std::max(slotNarrowest[slot], static_cast<long>(NarrowestWidth(cols[i])));
    }
    long total = 0, spare = 0;
    for (std::size_t k = 0; k < slots; ++k) {
      total += slotWidth[k];
      spare += slotWidth[k] - slotNarrowest[k];
    }
    // Too wide: the slots that may give up room give it, each in proportion to what it may
    // give, so that figures keep their width and stand their gutter apart.
    if (total > layout::PageWidthUnits && spare > 0) {
      const long take = std::min(total - layout::PageWidthUnits, spare);
      long taken = 0;
      for (std::size_t k = 0; k < slots; ++k) {
        const long give = (slotWidth[k] - slotNarrowest[k]) * take / spare;
        slotWidth[k] -= give;
        taken += give;
      }
      for (std::size_t k = 0; taken < take; k = (k + 1) % slots)  // what the shares left over
        if (slotWidth[k] > slotNarrowest[k]) {
          --slotWidth[k];
          ++taken;
        }
      total -= taken;
    }
    std::vector<int> x(slots + 1, 0);
    for (std::size_t k = 0; k < slots; ++k)
      x[k + 1] = k + 1 == slots ? layout::PageWidthUnits
                                : x[k] + static_cast<int>(slotWidth[k] * layout::PageWidthUnits / std::max(total, 1L));
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t slot = i < split ? i : i - split;
      cols[i].x = x[slot];
      cols[i].w = x[slot + 1] - x[slot];
      cols[i].line = i < split ? 0 : 1;
    }
    return split < n ? 2 : 1;
  }

  bool CloseTable(std::string& err) {
    if (!table_) {
      err = "endtable without its table";
      return false;
    }
    TableDesc t = std::move(*table_);
    table_.reset();
    if (t.columns.empty()) {
      err = "a table without columns";
      return false;
    }
    for (const auto& c : t.columns)
      result_.tableColumns.push_back({static_cast<int>(t.list), c.cell, c.kind, c.length, c.decimals});
    if (t.describesOnly) return true;
    const int lines = LayOutTable(t.columns);
    constexpr int kBandGap = 20, kBand = 60, kTitleGap = 10, kTitleLine = 30, kRow = 40, kTotal = 50;
    // The titles of each line of columns take the height of its tallest title.
    int titleHeight[2] = {0, 0};
    for (const auto& c : t.columns)
      titleHeight[c.line] = std::max(titleHeight[c.line], static_cast<int>(std::max<std::size_t>(c.titleLines.size(), 1)) * kTitleLine + 10);
    // Under the band of a table that continues a list, where its first rows are.
    constexpr int kNote = 40;
    const int noteHeight = t.skip > 0 ? kTitleGap + kNote : 0;
    const int headerHeight = kBandGap + kBand + noteHeight + kTitleGap + titleHeight[0] + titleHeight[1];
    bool anyTotal = false, totalOnSecondLine = false;
    for (const auto& c : t.columns) {
      anyTotal = anyTotal || c.total;
      totalOnSecondLine = totalOnSecondLine || (c.total && c.line == 1);
    }

    auto span = [&](char kind, int height) {
      TPageRec r = Rec(kind);
      r.b[2] = 1;
      r.SetI16(layout::SpanHeight, height);
      return r;
    };
    auto rule = [&]() {
      TPageRec pen = Rec('A');
      pen.b[2] = 15;
      pen.b[4] = 1;
      pen.b[5] = 5;
      TPageRec line = Rec('L');
      line.SetI16(6, layout::PageWidthUnits);
      return Emit(pen, std::nullopt, err) && Emit(line, std::nullopt, err);
    };
    auto listValue = [&](const TableCol& c, int code) {
      TPageRec r = FieldRec('S', t.list, c.cell, code, layout::bfNoBox, t.cells, 0);
      r.b[layout::FldWrap] = static_cast<std::uint8_t>(c.wrap);
      return r;
    };
    // A cell of a line: the first of its line stands `gap` below what came before, the
    // others beside it.
    auto cellPos = [&](const TableCol& c, bool firstOfLine, int gap, int inset, int height) {
      return Pos(c.x + inset, firstOfLine ? gap : -height, c.x + c.w - inset, height);
    };
    // The figures of a column (numbers, dates, identifiers) keep to the width they need,
    // placed under the column's heading as the heading is aligned; a text takes the column.
    auto valuePos = [&](const TableCol& c, bool firstOfLine, int gap, int inset, int height) {
      int left = c.x + inset, right = c.x + c.w - inset;
      const int need = FigureWidth(c);
      if (IsFigure(c) && right - left > need) {
        if (c.titleAlign == 0) right = left + need;
        else if (c.titleAlign == 1) left = right - need;
        else left += (right - left - need) / 2, right = left + need;
      }
      return Pos(left, firstOfLine ? gap : -height, right, height);
    };

    TPageRec page = Rec('!');
    page.SetI16(layout::HdrKind, static_cast<int>(t.list));
    page.b[layout::HdrCode] = 'R';
    page.SetI16(layout::HdrHeight, layout::PageHeightUnits);
    if (!Emit(page, std::nullopt, err)) return false;

    // The header: the table's title on a band, the column titles under it, a rule.
    if (!Emit(span('H', headerHeight), std::nullopt, err) || !Emit(Font(5, 0, 9, 1, 15, 2), std::nullopt, err) ||
        !Emit(Pos(0, kBandGap, layout::PageWidthUnits, kBand), std::nullopt, err) || !Emit(Rec('T'), t.title, err))
      return false;
    // The text of the title field, on the band after the title (or in its place).
    if (t.titleField != 0) {
      const int x = t.title.empty() ? 20 : layout::PageWidthUnits / 2;
      if (!Emit(Pos(x, -kBand + 8, layout::PageWidthUnits - 20, kBand - 8), std::nullopt, err) ||
          !Emit(FieldRec('S', t.titleField, 0, layout::fcText, layout::bfNoBox, 0, 9), std::nullopt, err))
        return false;
    }
    if (t.skip > 0) {
      const std::string rows = t.skip == 1   ? " 1 is on "
                               : t.skip == 2 ? " 1 and 2 are on "
                                             : " 1 to " + std::to_string(t.skip) + " are on ";
      if (!Emit(Font(15, 0, 8, 0, 1, 0), std::nullopt, err) ||
          !Emit(Pos(20, kTitleGap, layout::PageWidthUnits - 20, kNote), std::nullopt, err) ||
          !Emit(Rec('T'), t.rowsName + rows + t.firstRowsOn, err))
        return false;
    }
    for (std::size_t i = 0; i < t.columns.size(); ++i) {
      const auto& c = t.columns[i];
      const bool first = i == 0 || t.columns[i - 1].line != c.line;
      // Word-wrapped titles, aligned as the grid aligns them.
      const int mode = c.titleAlign == 0 ? 23 : c.titleAlign == 1 ? 24 : 25;
      if (!Emit(Font(15, 0, 7, 1, 1, mode), std::nullopt, err)) return false;
      std::string title;
      for (std::size_t l = 0; l < c.titleLines.size(); ++l) title += (l ? "\r\n" : "") + c.titleLines[l];
      if (!Emit(cellPos(c, first, c.line == 0 ? kTitleGap : 0, 4, titleHeight[c.line]), std::nullopt, err) ||
          !Emit(Rec('T'), title, err))
        return false;
    }
    if (!rule() || !Emit(Rec('h'), std::nullopt, err)) return false;

    // One row of the list, on one line or two.
    TPageRec row = span('G', lines * kRow);
    row.SetI16(layout::RowList, static_cast<int>(t.list));
    row.SetI16(layout::RowCells, static_cast<int>(t.cells));
    row.SetI16(layout::RowMin, static_cast<int>(t.min));
    row.SetI16(layout::RowExclude, static_cast<int>(t.exclude));
    row.SetI16(layout::RowSkip, static_cast<int>(t.skip));
    if (!Emit(row, std::nullopt, err) || !Emit(Font(15, 0, 8, 0, 1, 0), std::nullopt, err)) return false;
    for (std::size_t i = 0; i < t.columns.size(); ++i) {
      const auto& c = t.columns[i];
      const bool first = i == 0 || t.columns[i - 1].line != c.line;
      // A code of a letter or two stands in the middle of its column, under its title,
      // not against a figure of the column before it; figures keep to their own width.
      // A text starts half the gutter into its column, apart from a figure before it.
      const bool code = IsCode(c);
      const int inset = code ? std::max(8, (c.w - c.length * kCharUnits - 16) / 2) : 8;
      const bool text = !code && !IsFigure(c);
      if (!Emit(code ? cellPos(c, first, 0, inset, kRow)
                     : text ? Pos(c.x + kGutter / 2, first ? 0 : -kRow, c.x + c.w - inset, kRow)
                            : valuePos(c, first, 0, inset, kRow),
                std::nullopt, err) ||
          !Emit(listValue(c, c.kind == 1 ? layout::fcListCellRight : layout::fcListCell), std::nullopt, err))
        return false;
    }
    if (!Emit(Rec('g'), std::nullopt, err)) return false;

    // The totals of the number columns, on the lines of their columns.
    if (anyTotal) {
      if (!Emit(span('K', kTotal + (totalOnSecondLine ? kRow : 0)), std::nullopt, err) || !rule() ||
          !Emit(Font(15, 0, 8, 1, 1, 0), std::nullopt, err))
        return false;
      bool first = true;
      int line = 0;
      if (!t.columns[0].total) {
        // The label takes the room of the columns before the first total of its line; of a
        // table that continues a list it says that it adds the rows listed.
        const auto& c = t.columns[0];
        int right = layout::PageWidthUnits;
        for (const auto& other : t.columns)
          if (other.total && other.line == 0) right = std::min(right, other.x);
        TableCol room = c;
        room.w = std::max(c.w, right - c.x);
        std::string label = "Total";
        if (t.skip > 0) {
          std::string rows = t.rowsName;
          for (char& ch : rows) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
          label = "Total of the " + rows + " listed";
        }
        if (!Emit(cellPos(room, true, 5, 8, kRow), std::nullopt, err) || !Emit(Rec('T'), label, err))
          return false;
        first = false;
      }
      for (const auto& c : t.columns) {
        if (!c.total) continue;
        if (c.line != line) {
          line = c.line;
          first = true;
        }
        if (!Emit(valuePos(c, first, line == 0 ? 5 : 0, 8, kRow), std::nullopt, err) ||
            !Emit(listValue(c, c.decimals > 0 ? layout::fcListSum2 : layout::fcListSum0), std::nullopt, err))
          return false;
        first = false;
      }
      if (!Emit(Rec('k'), std::nullopt, err)) return false;
    }
    return true;
  }

  std::optional<TableDesc> table_;

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  CompileResult result_;
  std::size_t pageStart_ = npos;
  int pageNo_ = 0;
  int recordCount_ = 0;
  char governing_ = ' ';
  bool firstInSpan_ = true;
};

std::string Hex2(std::uint8_t v) {
  char buf[3];
  std::snprintf(buf, sizeof buf, "%02X", v);
  return buf;
}

}  // namespace layouttext_cpp

std::string QuoteLayoutText(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += "\\n";
      ++i;
    } else if (c == '"') {
      out += "\\\"";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c < 0x20 || c >= 0x7F) {
      out += "\\x" + layouttext_cpp::Hex2(c);
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out + "\"";
}

CompileResult CompileLayoutText(std::string_view source) {
  return layouttext_cpp::Compiler().Run(source);
}

DecompileResult DecompileLayout(const std::uint8_t* data, std::size_t size, std::string_view name) {
  using namespace layouttext_cpp;
  DecompileResult out;
  std::string& s = out.text;
  if (!name.empty()) s += "layout " + QuoteLayoutText(name) + "\n";
  std::size_t pos = 0;
  auto fail = [&](const std::string& why) {
    out.error = why + " at byte " + std::to_string(pos);
    return out;
  };
  while (pos < size) {
    if (size - pos < PageRecSize) return fail("a record cut short");
    TPageRec hdr;
    std::memcpy(hdr.b.data(), data + pos, PageRecSize);
    if (hdr.Kind() != '!') return fail("a page header expected");
    pos += PageRecSize;
    const KindDesc* pk = KindByChar('!');
    std::string line = "\npage";
    for (const auto& f : pk->fields) {
      if (f.width == Width::Chr) {
        std::uint8_t c = hdr.b[f.offset];
        if (c == 0) continue;
        if (c > 0x20 && c < 0x7F && c != '"' && c != '=') line += std::string(" ") + f.name + "=" + static_cast<char>(c);
        else line += std::string(" ") + f.name + "=" + (c < 10 ? "0" : "") + std::to_string(c);
        continue;
      }
      long v = f.width == Width::U8 ? hdr.b[f.offset] : hdr.I16(f.offset);
      if (v != 0 || std::string_view(f.name) == "n" || std::string_view(f.name) == "kind") line += std::string(" ") + f.name + "=" + std::to_string(v);
    }
    // Bytes the header's named fields do not cover must be 0 to survive the trip.
    for (int i = 12; i < PageRecSize; ++i)
      if (hdr.b[i]) return fail("page header bytes 12-17 not zero");
    s += line + "\n";
    int count = hdr.U16(HdrCount);
    char governing = ' ';
    int align = 0;
    for (int n = 0; n < count; ++n) {
      if (size - pos < PageRecSize) return fail("page " + std::to_string(hdr.b[HdrPage]) + " holds fewer records than it declares");
      TPageRec r;
      std::memcpy(r.b.data(), data + pos, PageRecSize);
      pos += PageRecSize;
      char kind = r.Kind();
      if (!PlausibleKind(r.b[0]) || r.b[1] != 0) return fail("an unknown record kind");
      if (kind == '!') return fail("a page header inside a page");
      bool hasText = KindHasText(kind) || (kind == '@' && governing == 'T');
      if (!KindKeepsGoverning(kind)) governing = kind;
      if (kind == 'F') align = r.b[7];
      const KindDesc* k = KindByChar(kind);
      std::string l;
      std::array<bool, PageRecSize> covered{};
      if (!k) {
        l = "rec kind=" + std::string(1, kind);
      } else {
        l = k->keyword;
        for (const auto& f : k->fields) {
          int w = f.width == Width::U8 || f.width == Width::Chr ? 1 : 2;
          for (int i = 0; i < w; ++i) covered[f.offset + i] = true;
          long v = w == 1 ? r.b[f.offset] : r.I16(f.offset);
          if (k->defaultOn && std::string_view(f.name) == "on") {
            if (v != 1) l += " on=" + std::to_string(v);
            continue;
          }
          if (v == 0) continue;
          std::string fname = f.name;
          if (kind == 'T' && fname == "dx" && align == 2) fname = "jump";
          l += " " + fname + "=" + std::to_string(v);
        }
      }
      bool extra = false;
      for (int i = 2; i < PageRecSize; ++i)
        if (!covered[i] && r.b[i]) extra = true;
      if (extra) {
        // Keep every byte: the named fields above then only repeat what bytes= says.
        std::string hex;
        for (int i = 2; i < PageRecSize; ++i) hex += Hex2(r.b[i]);
        l = (k ? std::string(k->keyword) : "rec kind=" + std::string(1, kind)) + " bytes=" + hex;
      }
      if (hasText) {
        if (size - pos < 2) return fail("a text length cut short");
        std::uint16_t len = static_cast<std::uint16_t>(data[pos] | (data[pos + 1] << 8));
        pos += 2;
        if (len > size - pos) return fail("a text longer than the layout");
        std::string t;
        if (len > 0) {
          if (data[pos + len - 1] != 0) return fail("a text without its terminating 0");
          t.assign(reinterpret_cast<const char*>(data + pos), len - 1);
        } else {
          return fail("a text of length 0");
        }
        pos += len;
        l += " " + QuoteLayoutText(t);
      }
      s += l + "\n";
    }
  }
  return out;
}

}  // namespace ovix::layout
