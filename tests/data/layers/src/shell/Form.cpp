#include "shell/Form.h"

#include "checking/Data.inc"
#include "checking/screens/Review.h"
