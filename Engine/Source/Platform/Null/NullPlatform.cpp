#include "PlatformInterface.h"
