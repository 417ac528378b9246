#pragma once
// The capital gains module as the walks meet it: the stand-in module library installed in
// a libraries folder of the test's own, primed to leave behind the return file as it is
// when primed, with what the module works out in it.
#include <functional>
#include <string>

namespace ovix::testing {

class CapitalGainsModuleStandIn {
 public:
  // Installs the stand-in as the capital gains module of a libraries folder under
  // `folder` (which must exist).
  explicit CapitalGainsModuleStandIn(const std::string& folder);
  ~CapitalGainsModuleStandIn();
  CapitalGainsModuleStandIn(const CapitalGainsModuleStandIn&) = delete;
  CapitalGainsModuleStandIn& operator=(const CapitalGainsModuleStandIn&) = delete;

  bool Installed() const { return installed_; }
  // Takes the return as it is now, lets `work` put the module's work into it, writes that
  // as the file the module leaves behind, and puts the return back as it was.
  void Prime(const std::function<void()>& work);

 private:
  std::string folder_;
  bool installed_ = false;
};

// What the module works out for the investments of WalkInvestmentIncome: 1,000 shares in
// Big Bank Ltd bought in March 2001 for $5,000 and sold in May 2007 for $9,000, a discount
// capital gain of $4,000, and the family trust's capital gain of $1,000 (grossed up); the
// CGT discount halves both. The managed fund's gains stay with the fund; labels A, H and
// G follow.
void WorkOutShareSale();

}  // namespace ovix::testing
