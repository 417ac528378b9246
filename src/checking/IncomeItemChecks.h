#pragma once
// The stretches of the error pass's income section (`CheckIncomeItems`), in the order it
// runs them.
namespace ovix {

// Items 10 to 13.
void CheckInvestmentAndPersonalServicesIncome();
// Items 14 to 22 and the closing checks of taxable income.
void CheckBusinessToOtherIncomeItems();

}  // namespace ovix
