#pragma once
// A return far larger than any a person keeps: the salary or wages table (field 404) with
// hundreds of thousands of payers, as an import can leave it, for the tests and benchmarks of
// the largest return file.
#include "store/FieldStore.h"

namespace ovix::testing {

// `rows` rows of the salary or wages table, each cell as its column keeps it, each row taking
// `rowBytes` bytes in the file (its payer's name as long as that needs): 300,000 rows of 240
// bytes make a return file of about 72 MB.
StringList SalaryRows(int rows, int rowBytes = 240);

}  // namespace ovix::testing
