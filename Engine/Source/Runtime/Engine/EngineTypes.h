// Enumerations and small structures shared by actors and components.
#pragma once

#include "CoreMinimal.h"

namespace EEndPlayReason
{
// The enumerators are unscoped, so the namespace supplies their prefix. That lets EEndPlayReason
// and EQuitPreference both have a Quit without clashing.
enum Type
{
	Destroyed,
	LevelTransition,
	EndPlayInEditor,
	RemovedFromWorld,
	Quit,
};
}

namespace ECollisionEnabled
{
enum Type
{
	NoCollision,
	QueryOnly,
	PhysicsOnly,
	QueryAndPhysics,
	ProbeOnly,
	QueryAndProbe,
};
}

namespace EComponentMobility
{
enum Type
{
	Static,
	Stationary,
	Movable,
};
}

namespace EQuitPreference
{
enum Type
{
	Quit,
	Background,
};
}

enum class ETeleportType : uint8
{
	None,
	TeleportPhysics,
	ResetPhysics,
};

enum class EAttachmentRule : uint8
{
	KeepRelative,
	KeepWorld,
	SnapToTarget,
};

// There is no snap choice as in EAttachmentRule, since detaching leaves no target to snap to.
enum class EDetachmentRule : uint8
{
	KeepRelative,
	KeepWorld,
};

enum ELevelTick
{
	LEVELTICK_TimeOnly = 0,
	LEVELTICK_ViewportsOnly = 1,
	LEVELTICK_All = 2,
	LEVELTICK_PauseTick = 3,
};

enum ETickingGroup
{
	TG_PrePhysics,
	TG_StartPhysics,
	TG_DuringPhysics,
	TG_EndPhysics,
	TG_PostPhysics,
	TG_PostUpdateWork,
};

// These names land in the global scope, which is why each carries the BLEND_ prefix.
enum EBlendMode
{
	BLEND_Opaque,
	BLEND_Masked,
	BLEND_Translucent,
	BLEND_Additive,
	BLEND_Modulate,
	BLEND_AlphaComposite,
	BLEND_AlphaHoldout,
};

enum class EAudioFaderCurve : uint8
{
	Linear,
	Logarithmic,
	SCurve,
	Sin,
};

enum class ESpawnActorCollisionHandlingMethod : uint8
{
	Undefined,
	AlwaysSpawn,
	AdjustIfPossibleButAlwaysSpawn,
	AdjustIfPossibleButDontSpawnIfColliding,
	DontSpawnIfColliding,
};

enum class EGetWorldErrorMode
{
	ReturnNull,
	LogAndReturnNull,
	Assert,
};

// Stores an enum in a single byte whatever its own size. Values must lie in 0 to 255, as the cast
// drops higher bits: 256 would come back as 0.
template <typename Enum>
class TEnumAsByte
{
public:
	TEnumAsByte() = default;
	// Not marked explicit, so a plain enum value can be assigned directly; the conversion operator
	// gives it back just as quietly.
	TEnumAsByte(Enum InValue) : Value(static_cast<uint8>(InValue)) {}
	operator Enum() const { return static_cast<Enum>(Value); }
	Enum GetValue() const { return static_cast<Enum>(Value); }

private:
	// A default-constructed wrapper holds 0, whatever that means for the enum; for EBlendMode it
	// is BLEND_Opaque.
	uint8 Value = 0;
};

struct FAttachmentTransformRules
{
	// Only declared here, because the struct is still incomplete inside its own body; the values
	// need a definition in a source file.
	static const FAttachmentTransformRules KeepRelativeTransform;
	static const FAttachmentTransformRules KeepWorldTransform;
	static const FAttachmentTransformRules SnapToTargetNotIncludingScale;
	static const FAttachmentTransformRules SnapToTargetIncludingScale;

	// Applies one rule to all three parts. Use the other constructor for a mix, such as snapping
	// the location while keeping the world scale.
	FAttachmentTransformRules(EAttachmentRule InRule, bool bInWeldSimulatedBodies)
		: LocationRule(InRule), RotationRule(InRule), ScaleRule(InRule), bWeldSimulatedBodies(bInWeldSimulatedBodies) {}
	FAttachmentTransformRules(EAttachmentRule InLocation, EAttachmentRule InRotation, EAttachmentRule InScale, bool bInWeld)
		: LocationRule(InLocation), RotationRule(InRotation), ScaleRule(InScale), bWeldSimulatedBodies(bInWeld) {}

	EAttachmentRule LocationRule;
	EAttachmentRule RotationRule;
	EAttachmentRule ScaleRule;
	bool bWeldSimulatedBodies;
};

struct FDetachmentTransformRules
{
	static const FDetachmentTransformRules KeepRelativeTransform;
	static const FDetachmentTransformRules KeepWorldTransform;

	FDetachmentTransformRules(EDetachmentRule InRule, bool bInCallModify)
		: LocationRule(InRule), RotationRule(InRule), ScaleRule(InRule), bCallModify(bInCallModify) {}

	EDetachmentRule LocationRule;
	EDetachmentRule RotationRule;
	EDetachmentRule ScaleRule;
	bool bCallModify;
};

// Check bBlockingHit before using the rest; it starts false, and the vectors are given no explicit
// starting value here.
struct FHitResult
{
	bool bBlockingHit = false;
	FVector Location;
	FVector ImpactPoint;
	FVector Normal;
	float Distance = 0.0f;
};

// Ticking is opt-in, as bCanEverTick starts false. The enabled flag is separate and starts true,
// so IsTickFunctionEnabled answers true on a fresh object that may not tick at all.
struct FTickFunction
{
	bool bCanEverTick = false;
	bool bStartWithTickEnabled = true;
	bool bTickEvenWhenPaused = false;
	float TickInterval = 0.0f;
	ETickingGroup TickGroup = TG_PrePhysics;
	// Leaves bCanEverTick and bStartWithTickEnabled untouched.
	void SetTickFunctionEnable(bool bEnabled) { bTickEnabled = bEnabled; }
	bool IsTickFunctionEnabled() const { return bTickEnabled; }
	bool bTickEnabled = true;
};

struct FActorTickFunction : FTickFunction
{
};

struct FActorComponentTickFunction : FTickFunction
{
};

struct FActorSpawnParameters
{
	FName Name;
	// Writing class here declares the type on the spot, so this shared header need not include the
	// actor headers.
	class AActor* Owner = nullptr;
	class APawn* Instigator = nullptr;
	ESpawnActorCollisionHandlingMethod SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::Undefined;
	bool bDeferConstruction = false;
};
