// The HUD: DrawHUD runs after the actors' tick each frame, drawing on its canvas.
#pragma once

#include "Engine/Canvas.h"
#include "GameFramework/Actor.h"

class APlayerController;
class APawn;

UCLASS()
class AHUD : public AActor
{
	TERVALON_ENGINE_BODY()

public:
	AHUD();
	explicit AHUD(const FObjectInitializer& Initializer) : AHUD() {}

	virtual void DrawHUD();
	// Runs DrawHUD on the canvas for one frame of Width × Height pixels.
	void DrawFrame(int32 Width, int32 Height);

	APlayerController* GetOwningPlayerController() const { return PlayerOwner; }
	APawn* GetOwningPawn() const;
	void SetOwningPlayerController(APlayerController* InOwner) { PlayerOwner = InOwner; }

	// Top-left anchored; a null font is the engine's default font.
	void DrawText(const FString& Text, FLinearColor TextColor, float ScreenX, float ScreenY, UFont* Font = nullptr,
		float Scale = 1.0f, bool bScalePosition = false);
	void GetTextSize(const FString& Text, float& OutWidth, float& OutHeight, UFont* Font = nullptr, float Scale = 1.0f) const;
	void DrawRect(FLinearColor RectColor, float ScreenX, float ScreenY, float ScreenW, float ScreenH);
	void DrawLine(float StartScreenX, float StartScreenY, float EndScreenX, float EndScreenY, FLinearColor LineColor,
		float LineThickness = 0.0f);
	void DrawTexture(UTexture* Texture, float ScreenX, float ScreenY, float ScreenW, float ScreenH, float TextureU, float TextureV,
		float TextureUWidth, float TextureVHeight, FLinearColor TintColor = FLinearColor::White, EBlendMode BlendMode = BLEND_Translucent,
		float Scale = 1.0f, bool bScalePosition = false, float Rotation = 0.0f, FVector2D RotPivot = FVector2D::ZeroVector);
	void DrawTextureSimple(UTexture* Texture, float ScreenX, float ScreenY, float Scale = 1.0f, bool bScalePosition = false);
	FVector Project(FVector Location, bool bClampToZeroPlane = false) const;

	UPROPERTY()
	TObjectPtr<UCanvas> Canvas;
	UPROPERTY()
	TObjectPtr<APlayerController> PlayerOwner;
	uint8 bShowHUD : 1 = true;
};
