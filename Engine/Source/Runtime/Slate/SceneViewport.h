/*
 * Gives FViewport a second type name without adding state or behaviour.
 */
#pragma once

#include "UnrealClient.h"

class FSceneViewport : public FViewport
{
};
