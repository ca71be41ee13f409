#pragma once
#include "GameFramework/GameModeBase.h"
