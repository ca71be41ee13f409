// A level file through the engine's level loader, from its map path in a project folder of the
// fuzzer's own. Whatever the file holds, the world is built or left empty, and a refused level
// spawns nothing.
#include "FuzzCheck.h"
#include "FuzzFile.h"

#include "Engine/LevelLoader.h"
#include "Misc/Paths.h"
#include "UObject/ObjectPool.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static const bool ProjectSet = []
	{
		FPaths::SetProjectDir(FString(FuzzFile::Folder().string()));
		return true;
	}();
	FUZZ_CHECK(ProjectSet);
	FuzzFile::Write(data, size, "Content/Maps/Fuzz.json");
	{
		UWorld World;
		TervalonLevel::FLevelInfo Info;
		if (!TervalonLevel::LoadLevel(World, TEXT("/Game/Maps/Fuzz.Fuzz"), Info))
		{
			FUZZ_CHECK(World.GetActors().Num() == 0 && !Info.bHasPlayerStart);
		}
	}
	TervalonObjects::CollectGarbage();
	return 0;
}
