#pragma once
#include "Math/IntPoint.h"
