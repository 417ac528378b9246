#include "platform/Seam.h"

#include "store/Thing.h"
