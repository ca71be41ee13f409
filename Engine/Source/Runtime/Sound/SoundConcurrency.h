/*
 * Declares a USoundConcurrency class that is registered but carries no settings.
 */
#pragma once
#include "UObject/ObjectPtr.h"
class USoundConcurrency : public UObject
{
	TERVALON_ENGINE_BODY()
};
