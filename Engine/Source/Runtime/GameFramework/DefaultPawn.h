#pragma once
#include "GameFramework/Pawn.h"
