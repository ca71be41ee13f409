// GEngine: the frame-rate cap, the game viewport and the default fonts.
#pragma once

#include "Engine/EngineTypes.h"
#include "Engine/Font.h"
#include "Engine/GameViewportClient.h"

UCLASS()
class UEngine : public UObject
{
	TERVALON_ENGINE_BODY()

public:
	UEngine();
	virtual ~UEngine() override;

	// Frames per second; 0 means no cap. Negative values are taken as 0.
	void SetMaxFPS(const float MaxFPS);
	// Test for 0 before turning this into a frame time: 60 gives 1/60 s, about 16.7 ms, but 0
	// means uncapped and cannot be divided by.
	float GetMaxFPS() const { return MaxFPS; }
	UFont* GetTinyFont() const { return TinyFont; }
	UFont* GetSmallFont() const { return SmallFont; }
	UFont* GetMediumFont() const { return MediumFont; }
	UFont* GetLargeFont() const { return LargeFont; }
	UWorld* GetWorldFromContextObject(const UObject* Object, EGetWorldErrorMode ErrorMode = EGetWorldErrorMode::LogAndReturnNull) const;
	void AddOnScreenDebugMessage(int32 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage,
		bool bNewerOnTop = true, const FVector2D& TextScale = FVector2D(1.0, 1.0)) {}

	// Public and replaceable, so do not keep the raw pointer across a change of viewport.
	UPROPERTY()
	TObjectPtr<UGameViewportClient> GameViewport;

private:
	float MaxFPS = 0.0f;
	UPROPERTY()
	TObjectPtr<UFont> TinyFont;
	UPROPERTY()
	TObjectPtr<UFont> SmallFont;
	UPROPERTY()
	TObjectPtr<UFont> MediumFont;
	UPROPERTY()
	TObjectPtr<UFont> LargeFont;
};

// Adds no members to UEngine; it only provides a separate type to name or cast to.
UCLASS()
class UGameEngine : public UEngine
{
	TERVALON_ENGINE_BODY()
};

// A plain pointer that does not own the engine.
extern UEngine* GEngine;
