/*
 * Turns HUD draw requests into calls on one Canvas, which the constructor creates. DrawFrame
 * begins the canvas frame and then runs DrawHUD, from which the text, rectangle, line and texture
 * helpers can add their items. Those helpers do nothing while Canvas is null, and text falls back
 * to the engine's medium font when no font is given.
 */
#include "GameFramework/HUD.h"

#include "Engine/Engine.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Rendering/TextMetrics.h"

AHUD::AHUD()
{
	Canvas = CreateDefaultSubobject<UCanvas>(TEXT("Canvas"));
}

void AHUD::DrawHUD()
{
}

void AHUD::DrawFrame(int32 Width, int32 Height)
{
	if (!Canvas) return;
	// The frame begins even when the HUD is hidden, and before DrawHUD, so what DrawHUD adds comes
	// after the canvas has started over.
	Canvas->BeginFrame(Width, Height);
	if (bShowHUD) DrawHUD();
}

APawn* AHUD::GetOwningPawn() const
{
	return PlayerOwner ? PlayerOwner->GetPawn() : nullptr;
}

void AHUD::DrawText(const FString& Text, FLinearColor TextColor, float ScreenX, float ScreenY, UFont* Font, float Scale, bool bScalePosition)
{
	if (!Canvas) return;
	// Scale reaches the canvas either way; the position follows it only on request. With Scale 2,
	// X 100 becomes 200 if bScalePosition is set and stays 100 otherwise.
	if (bScalePosition)
	{
		ScreenX *= Scale;
		ScreenY *= Scale;
	}
	Canvas->AddText(Text, TextColor, ScreenX, ScreenY, Font ? Font : (GEngine ? GEngine->GetMediumFont() : nullptr), Scale);
}

void AHUD::GetTextSize(const FString& Text, float& OutWidth, float& OutHeight, UFont* Font, float Scale) const
{
	// Same fallback as DrawText, so text measured without a font matches text drawn without one.
	const UFont* Used = Font ? Font : (GEngine ? GEngine->GetMediumFont() : nullptr);
	if (Canvas)
	{
		Canvas->TextSize(Used, Text, OutWidth, OutHeight, Scale, Scale);
		return;
	}
	// With no canvas, the font's pixel size is multiplied by Scale: 10 at Scale 1.5 is measured at
	// 15. A zero, negative or NaN Scale gives a zero size.
	const FVector2D Size = Scale > 0.0f ? TervalonText::Measure(Text, (Used ? Used->GetPixelSize() : TervalonText::DefaultPixelSize) * Scale)
										 : FVector2D(0.0, 0.0);
	OutWidth = static_cast<float>(Size.X);
	OutHeight = static_cast<float>(Size.Y);
}

void AHUD::DrawRect(FLinearColor RectColor, float ScreenX, float ScreenY, float ScreenW, float ScreenH)
{
	if (Canvas) Canvas->AddRect(RectColor, ScreenX, ScreenY, ScreenW, ScreenH);
}

void AHUD::DrawLine(float StartScreenX, float StartScreenY, float EndScreenX, float EndScreenY, FLinearColor LineColor, float LineThickness)
{
	if (Canvas) Canvas->AddLine(StartScreenX, StartScreenY, EndScreenX, EndScreenY, LineColor, LineThickness);
}

void AHUD::DrawTexture(UTexture* Texture, float ScreenX, float ScreenY, float ScreenW, float ScreenH, float TextureU, float TextureV,
	float TextureUWidth, float TextureVHeight, FLinearColor TintColor, EBlendMode BlendMode, float Scale, bool bScalePosition,
	float Rotation, FVector2D RotPivot)
{
	if (!Canvas || !std::isfinite(Scale) || Scale <= 0.0f) return;
	if (bScalePosition)
	{
		ScreenX *= Scale;
		ScreenY *= Scale;
	}
	Canvas->AddTexture(Cast<UTexture2D>(Texture), ScreenX, ScreenY, ScreenW * Scale, ScreenH * Scale, TextureU, TextureV, TextureUWidth,
		TextureVHeight, TintColor, BlendMode);
}

void AHUD::DrawTextureSimple(UTexture* Texture, float ScreenX, float ScreenY, float Scale, bool bScalePosition)
{
	const UTexture2D* Texture2D = Cast<UTexture2D>(Texture);
	// The drawn size comes from the texture, so a null one must stop here. A 64 by 32 texture at
	// Scale 2 covers 128 by 64.
	if (!Canvas || !Texture2D || !std::isfinite(Scale) || Scale <= 0.0f) return;
	if (bScalePosition)
	{
		ScreenX *= Scale;
		ScreenY *= Scale;
	}
	Canvas->AddTexture(Texture2D, ScreenX, ScreenY, Texture2D->GetSizeX() * Scale, Texture2D->GetSizeY() * Scale, 0.0f, 0.0f, 1.0f, 1.0f,
		FLinearColor::White, BLEND_Translucent);
}

FVector AHUD::Project(FVector Location, bool bClampToZeroPlane) const
{
	return Canvas ? Canvas->Project(Location, bClampToZeroPlane) : FVector::ZeroVector;
}
