#include "checking/screens/Review.h"
#include "platform/qt/QtSeam.h"
