/*
 * Gives widgets a common base, destructible through a base pointer.
 */
#pragma once

#include "CoreMinimal.h"

class SWidget
{
public:
	virtual ~SWidget() = default;
};
