/*
 * Finds the texts of check messages by number in a table compiled into the program. The text
 * lookup is a binary search, so the order of the ids is proved at compile time. An unknown id
 * gives an empty text, and an index out of range gives id 0.
 */
#include "checking/MessageCatalogue.h"

#include <algorithm>
#include <iterator>

namespace ovix {
namespace messagecatalogue_cpp {

struct CatalogueEntry {
  int id;
  const char* text;
};

// Ascending by id (the generator keeps the order of the resource, which is sorted).
constexpr CatalogueEntry kCatalogue[] = {
#include "checking/MessageCatalogueData.inc"
};

constexpr bool SortedById() {
  // Equal neighbours fail too, so an id cannot appear twice.
  for (std::size_t i = 1; i < std::size(kCatalogue); ++i)
    if (kCatalogue[i - 1].id >= kCatalogue[i].id) return false;
  return true;
}
static_assert(SortedById(), "the message catalogue must be sorted by id");

}  // namespace messagecatalogue_cpp

std::string LoadCheckMessage(int id) {
  using namespace messagecatalogue_cpp;
  auto it = std::lower_bound(std::begin(kCatalogue), std::end(kCatalogue), id,
                             [](const CatalogueEntry& e, int v) { return e.id < v; });
  // The search stops at the first id not below the one asked for: with ids 5 and 9, asking for 7
  // lands on 9, hence the comparison.
  if (it == std::end(kCatalogue) || it->id != id) return {};
  return it->text;
}

int CheckMessageCount() { return static_cast<int>(std::size(messagecatalogue_cpp::kCatalogue)); }

int CheckMessageIdAt(int index) {
  if (index < 0 || index >= CheckMessageCount()) return 0;
  return messagecatalogue_cpp::kCatalogue[index].id;
}

}  // namespace ovix
