#pragma once
// A Medicare statement as long as a test or a benchmark needs, service by service: a
// statement record, patients of ten services each, and the medical expenses table's row of
// each service as the download writes it, so that every service finds its row as it is.
#include <string>

#include "store/FieldStore.h"

namespace ovix::testing {

// The records that service `i` (from 0) adds to the statement: the statement's own record
// before the first, a patient's before every tenth, then the service's.
std::string MedicareStatementRecords(int i);
// The medical expenses table's row (four cells) of service `i`.
StringList MedicareExpenseRow(int i);

}  // namespace ovix::testing
