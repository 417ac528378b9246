#pragma once
#include "lodgment/Send.h"
