#include "checking/Rules.h"
#include "shell/Form.h"
