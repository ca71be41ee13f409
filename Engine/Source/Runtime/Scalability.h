// Quality levels (0 low .. 3 epic, 4 cinematic) and the render scale in percent.
#pragma once

#include "CoreMinimal.h"

namespace Scalability
{
struct FQualityLevels
{
	// Render scale, percent of the viewport (10..100).
	float ResolutionQuality = 100.0f;
	int32 ViewDistanceQuality = 3;
	int32 AntiAliasingQuality = 3;
	int32 ShadowQuality = 3;
	int32 GlobalIlluminationQuality = 3;
	int32 ReflectionQuality = 3;
	int32 PostProcessQuality = 3;
	int32 TextureQuality = 3;
	int32 EffectsQuality = 3;
	int32 FoliageQuality = 3;
	int32 ShadingQuality = 3;
	int32 LandscapeQuality = 3;

	// Every group to Value (clamped to 0..4) and the render scale of that level
	// (50, 71, 87, 100, 100 percent).
	void SetFromSingleQualityLevel(int32 Value);
	void SetFromSingleQualityLevelRelativeToMax(int32 Value) { SetFromSingleQualityLevel(3 - Value); }
	// The common level of every group, or -1 when they differ.
	int32 GetSingleQualityLevel() const;
	int32 GetMinQualityLevel() const;
	void SetDefaults() { *this = FQualityLevels(); }
	void SetBenchmarkFallback() { SetFromSingleQualityLevel(2); }

	bool operator==(const FQualityLevels& Other) const = default;
};

FQualityLevels GetQualityLevels();
// Stored exactly as given, after clamping groups to 0..4 and the render scale to 10..100.
void SetQualityLevels(const FQualityLevels& QualityLevels, bool bForce = false);
float GetRenderScale();
void SaveState(const FString& IniName);
void LoadState(const FString& IniName);
}
