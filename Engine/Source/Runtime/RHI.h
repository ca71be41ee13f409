#pragma once
#include "RHIGlobals.h"
