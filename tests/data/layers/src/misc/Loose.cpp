#include "store/Thing.h"
