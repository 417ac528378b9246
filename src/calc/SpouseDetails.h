#pragma once
// Taking the spouse out of the return when the taxpayer had none.
namespace ovix {

// Clears the spouse's details and every spouse-dependent amount of the offsets and the
// Medicare items (the dependant spouse's status becomes 6, no claim), the transfer of the
// spouse's unused offsets when there is no spouse at the year's end, then works out the
// zone offset and the whole return again.
void ClearSpouseDetails();

}  // namespace ovix
