#pragma once
// The foreign tax credit allowed by the estimate: per class of foreign income the tax
// paid, limited to the Australian tax on that income at the taxpayer's average rate.
#include "store/Rounding.h"

namespace ovix {

// The sum of the allowed credits of the four classes; writes 1422, 1424, 1426, 1428.
// 0 and nothing written when the taxable income is not above 0.
Extended ForeignTaxCreditLimit();
// The average rate of tax (8 decimals) when there is foreign income, else 0.
Extended ForeignTaxRate(Extended foreignIncomeTotal);

}  // namespace ovix
