// Objects made at run time that no world or actor owns (imported textures, transient
// textures, dynamic materials): freed by CollectGarbage once no TObjectPtr holds them.
#pragma once

#include "UObject/Object.h"

namespace TervalonObjects
{
void AddCollectable(UObject* Object);
// Frees every collectable object nothing refers to; returns how many were freed.
int32 CollectGarbage();
int32 NumCollectables();
// Frees them all (engine shutdown).
void FreeAllCollectables();
}
