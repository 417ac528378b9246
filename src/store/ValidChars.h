#pragma once
// The character lists of edit boxes and grid columns: "0..9,-,,,." and the like.
// Items are separated by commas; an item is one character or a range "a..z"; an empty
// place (a leading comma or two commas in a row) stands for the comma itself.
#include <bitset>
#include <optional>
#include <string>
#include <string_view>

namespace ovix {

using CharSet = std::bitset<256>;

// The lists of the kinds of text box.
namespace charlists {
// A box of text of no other kind.
inline constexpr const char* PlainText = "A..Z,a..z,0..9, ,!,@,#,$,%,&,(,),_,-,=,{,},[,],|,\\,;,:,',\",.,?,/,,,`";
inline constexpr const char* NameText = "A..Z,a..z,0..9, ,!,@,#,$,%,&,(,),_,-,=,{,},[,],\\,;,:,',\",.,?,/,`";
inline constexpr const char* Text = "A..Z,a..z,0..9, ,!,@,$,%,&,*,(,),-,=,[,],;,:,',\",,,.,?,/";
inline constexpr const char* AddressText = "A..Z,a..z,0..9, ,&,',/,-,(,)";
inline constexpr const char* RestrictedNameText = "A..Z,a..z,0..9, ,-,'";
}  // namespace charlists

// The longest list an edit box keeps; characters beyond it are dropped.
constexpr std::size_t MaxValidCharsLength = 100;

// The set a list allows, or nothing when an item is malformed.
std::optional<CharSet> ParseValidChars(std::string_view list);

inline bool CharAllowed(const CharSet& set, char c) { return set.test(static_cast<unsigned char>(c)); }

// Keeps only the characters of `text` that the set allows.
std::string FilterToCharSet(std::string_view text, const CharSet& set);

}  // namespace ovix
