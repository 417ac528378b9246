#pragma once
// The review list: screens holding data the user did not type (downloaded, imported or
// rolled over) that must be looked at before the return is lodged. A registry maps each
// screen's review key to a review code; the pending list holds the codes still to review.
#include <stdexcept>
#include <string>
#include <vector>

#include "store/FieldStore.h"

namespace ovix {

// Raised when an item's first screen is registered without a page index or caption.
class ENoValidationMessageProvidedException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Fields that carry the review list in the saved return.
constexpr int PendingReviewsField = 2031;
constexpr int LookupRegistrationsField = 2049;

class TReviewManager {
 public:
  static void RegisterScreen(const std::string& key, const std::string& code, const std::string& message,
                             int pageIndex);
  static void RegisterLookup(const std::string& key, const std::string& code);
  static std::string GetReviewCode(const std::string& key);
  static bool NeedsReview(const std::string& key);
  static bool LookupNeedsReview(const std::string& key);
  static void AddReview(const std::string& key);
  static void AddLookupReview(const std::string& key);
  static void RemoveReview(const std::string& key);
  static void RemoveLookupReview(const std::string& key);
  static void GetLookupRegistrations(StringList& list);
  static void RestoreRegistrations(const StringList& list);
  static void GetPendingReviews(StringList& list);
  static void SetPendingReviews(const StringList* list);
  static void AddFirstReviewError(StringList* list);
  static std::string LookupPrefix();
  static void FreeLists();
  // Number of registry lines (for tests and the internals window).
  static std::size_t RegistryCount();
};

void MarkForReview(const std::string& key);
void MarkLookupForReview(const std::string& key);
void UnmarkForReview(const std::string& key);
void UnmarkLookupForReview(const std::string& key);
bool ScreenNeedsReview(const std::string& key);
bool LookupScreenNeedsReview(const std::string& key);
void GetFirstReviewError(StringList* list);
// Registers every screen that can need review, in the fixed order.
void RegisterReviewItems();

}  // namespace ovix
