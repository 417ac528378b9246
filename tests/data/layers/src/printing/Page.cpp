// #include "prefill/Parse.h" is not an include
#include "printing/Page.h"
#include <vector>
#include "prefill/Parse.h"
namespace page {
#  include "prefill/Order.h"
}
