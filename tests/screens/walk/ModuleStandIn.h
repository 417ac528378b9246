#pragma once
// The module libraries as the walks meet them: the stand-in module installed in a
// libraries folder of the test's own, primed to leave behind the return file as it is
// when primed, with what the module works out in it.
#include <functional>
#include <string>

namespace ovix::testing {

class ModuleStandIn {
 public:
  // The file names of the two modules.
  static constexpr const char* kCapitalGains = "ovixCGT.so";
  static constexpr const char* kFamily = "ovixFTB.so";
  // Installs the stand-in as the module `library` (one of the names above) of a libraries
  // folder under `folder` (which must exist).
  ModuleStandIn(const std::string& folder, const char* library);
  ~ModuleStandIn();
  ModuleStandIn(const ModuleStandIn&) = delete;
  ModuleStandIn& operator=(const ModuleStandIn&) = delete;

  bool Installed() const { return installed_; }
  // Takes the return as it is now, lets `work` put the module's work into it, writes that
  // as the file the module leaves behind, and puts the return back as it was. With
  // `next`, the module reports that screen as where the interview goes on.
  void Prime(const std::function<void()>& work, int next = 0);

 private:
  std::string folder_;
  std::string library_;
  bool installed_ = false;
};

// What the module works out for the investments of WalkInvestmentIncome: 1,000 shares in
// Big Bank Ltd bought in March 2001 for $5,000 and sold in May 2007 for $9,000, a discount
// capital gain of $4,000, and the family trust's capital gain of $1,000 (grossed up); the
// CGT discount halves both. The managed fund's gains stay with the fund; labels A, H and
// G follow.
void WorkOutShareSale();

}  // namespace ovix::testing
