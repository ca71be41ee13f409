#pragma once
#include "EngineMinimal.h"
