#include "prefill/Parse.h"
