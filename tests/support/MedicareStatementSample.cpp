/*
 * Derives both sides of a comparison from a service's index alone: the pipe-separated records a
 * statement holds and the table row expected for it. Both functions take the patient and the
 * service type from the same two helpers, so record and row agree for a given index.
 */
#include "support/MedicareStatementSample.h"

#include <array>

#include "prefill/HicDataParser.h"

namespace ovix::testing {

namespace medicarestatementsample_cpp {

constexpr int ServicesAPatient = 10;
constexpr std::array<const char*, 4> ServiceTypes = {"Medical", "Pharmacy", "Optical", "Hospital"};

// Integer division groups the services: 0 to 9 give "Patient 0", 10 gives "Patient 1".
std::string PatientName(int i) { return "Patient " + std::to_string(i / ServicesAPatient); }
const char* ServiceType(int i) { return ServiceTypes[static_cast<std::size_t>(i) % ServiceTypes.size()]; }

}  // namespace medicarestatementsample_cpp

std::string MedicareStatementRecords(int i) {
  using namespace medicarestatementsample_cpp;
  std::string records = i == 0 ? "1|4471|Medicare statement|" : "";
  if (i % ServicesAPatient == 0) records += "2||" + PatientName(i) + "|Citizen||01.07.2006|30.06.2007|||";
  return records + "3|" + ServiceType(i) + "|120.00|85.55|34.45|0|";
}

StringList MedicareExpenseRow(int i) {
  using namespace medicarestatementsample_cpp;
  THicExpenseDetails d;
  d.PatientName = PatientName(i);
  d.ServiceType = ServiceType(i);
  d.Charge = StrToCurr("120.00");
  d.BenefitPaid = StrToCurr("85.55");
  // 120.00 less 85.55 is 34.45, the amount written out in the service's record.
  d.NetAmount = d.Charge - d.BenefitPaid;
  const std::array<std::string, 4> row = HicExpenseRow(i + 1, d);
  return StringList(row.begin(), row.end());
}

}  // namespace ovix::testing
