#pragma once

#include "GameFramework/Info.h"

// Where the player's pawn is spawned.
UCLASS()
class APlayerStart : public AInfo
{
	TERVALON_ENGINE_BODY()

public:
	APlayerStart();
};
