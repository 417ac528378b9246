#pragma once
#include "platform/Seam.h"
