#pragma once
#include "GenericPlatform/GenericPlatformMisc.h"
