/*
 * Holds the current quality levels in one global and converts them to a render scale and to config
 * values. Changes go through SetQualityLevels, which brings each value into range before storing
 * it, and LoadState uses the same route. The group levels are reached through a table of member
 * pointers, so setting, comparing and clamping treat them alike.
 */
#include "Scalability.h"

#include "Misc/ConfigCacheIni.h"

namespace
{
Scalability::FQualityLevels GLevels;

int32 ClampLevel(int32 Level)
{
	return FMath::Clamp(Level, 0, 4);
}

// Render scale of each single quality level, in percent.
const float RenderScaleByLevel[5] = {50.0f, 71.0f, 87.0f, 100.0f, 100.0f};

using FLevels = Scalability::FQualityLevels;
// The resolution is left out because it is a percentage, not a level from 0 to 4. A new group must
// be added here to be set, compared and clamped with the others.
int32 FLevels::* const GroupMembers[] = {&FLevels::ViewDistanceQuality, &FLevels::AntiAliasingQuality, &FLevels::ShadowQuality,
	&FLevels::GlobalIlluminationQuality, &FLevels::ReflectionQuality, &FLevels::PostProcessQuality, &FLevels::TextureQuality,
	&FLevels::EffectsQuality, &FLevels::FoliageQuality, &FLevels::ShadingQuality, &FLevels::LandscapeQuality};
}

// A value of 7 is clamped to 4, so the groups become 4 and the render scale 100 percent; a value
// of 1 gives 71 percent.
void Scalability::FQualityLevels::SetFromSingleQualityLevel(int32 Value)
{
	const int32 Level = ClampLevel(Value);
	for (auto Member : GroupMembers) this->*Member = Level;
	ResolutionQuality = RenderScaleByLevel[Level];
}

// Returns -1 when the groups differ. The resolution is not compared, so a custom render scale does
// not change the answer.
int32 Scalability::FQualityLevels::GetSingleQualityLevel() const
{
	for (auto Member : GroupMembers)
	{
		if (this->*Member != ViewDistanceQuality) return -1;
	}
	return ViewDistanceQuality;
}

int32 Scalability::FQualityLevels::GetMinQualityLevel() const
{
	int32 Min = ViewDistanceQuality;
	for (auto Member : GroupMembers) Min = std::min(Min, this->*Member);
	return Min;
}

Scalability::FQualityLevels Scalability::GetQualityLevels()
{
	return GLevels;
}

void Scalability::SetQualityLevels(const FQualityLevels& QualityLevels, bool bForce)
{
	FQualityLevels Clamped(QualityLevels);
	for (auto Member : GroupMembers) Clamped.*Member = ClampLevel(Clamped.*Member);
	// NaN compares false with both bounds and could pass through a clamp, so non-finite values
	// become 100 first.
	Clamped.ResolutionQuality = std::isfinite(Clamped.ResolutionQuality) ? FMath::Clamp(Clamped.ResolutionQuality, 10.0f, 100.0f) : 100.0f;
	GLevels = Clamped;
}

float Scalability::GetRenderScale()
{
	return GLevels.ResolutionQuality / 100.0f;
}

namespace
{
const TCHAR* const Section = TEXT("ScalabilityGroups");
}

void Scalability::SaveState(const FString& IniName)
{
	if (!GConfig) return;
	GConfig->SetFloat(Section, TEXT("sg.ResolutionQuality"), GLevels.ResolutionQuality, IniName);
	GConfig->SetInt(Section, TEXT("sg.ViewDistanceQuality"), GLevels.ViewDistanceQuality, IniName);
	GConfig->SetInt(Section, TEXT("sg.ShadowQuality"), GLevels.ShadowQuality, IniName);
	GConfig->SetInt(Section, TEXT("sg.PostProcessQuality"), GLevels.PostProcessQuality, IniName);
	GConfig->SetInt(Section, TEXT("sg.TextureQuality"), GLevels.TextureQuality, IniName);
	GConfig->SetInt(Section, TEXT("sg.EffectsQuality"), GLevels.EffectsQuality, IniName);
}

void Scalability::LoadState(const FString& IniName)
{
	if (!GConfig) return;
	// Starts from the current levels, so groups that are not read below keep theirs.
	FQualityLevels Levels = GLevels;
	GConfig->GetFloat(Section, TEXT("sg.ResolutionQuality"), Levels.ResolutionQuality, IniName);
	GConfig->GetInt(Section, TEXT("sg.ViewDistanceQuality"), Levels.ViewDistanceQuality, IniName);
	GConfig->GetInt(Section, TEXT("sg.ShadowQuality"), Levels.ShadowQuality, IniName);
	GConfig->GetInt(Section, TEXT("sg.PostProcessQuality"), Levels.PostProcessQuality, IniName);
	GConfig->GetInt(Section, TEXT("sg.TextureQuality"), Levels.TextureQuality, IniName);
	GConfig->GetInt(Section, TEXT("sg.EffectsQuality"), Levels.EffectsQuality, IniName);
	// Clamps what was read, so a stored shadow level of 9 takes effect as 4.
	SetQualityLevels(Levels);
}
