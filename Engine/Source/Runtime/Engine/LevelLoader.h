// The JSON level: {"actors": [...], "environment": {...}} in Content/Maps/<Name>.json.
#pragma once

#include "Engine/World.h"
#include "PlatformInterface.h"

namespace TervalonLevel
{
struct FLevelInfo
{
	bool bHasPlayerStart = false;
	FTransform PlayerStart = FTransform::Identity;
	Tervalon::Platform::FRenderEnvironment Environment;
};

// "/Game/Maps/Harbour.Harbour" → "<project>/Content/Maps/Harbour.json".
bool MapFile(const FString& MapObjectPath, FString& OutFile);
// Spawns the level's actors into World. Problems are reported one line each on standard
// error: a missing or unreadable file leaves the world empty, a malformed actor or
// component is skipped, a malformed field keeps its default.
bool LoadLevel(UWorld& World, const FString& MapObjectPath, FLevelInfo& OutInfo);
bool LoadLevelText(UWorld& World, const std::string& Text, const FString& SourceName, FLevelInfo& OutInfo);
}
