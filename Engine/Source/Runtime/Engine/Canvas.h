// The HUD's canvas: records what is drawn each frame; the renderer composes it over the scene.
#pragma once

#include "Engine/EngineTypes.h"
#include "Engine/Font.h"
#include "Engine/Texture2D.h"

// One drawn item, in screen pixels (origin top left), colours linear.
struct FCanvasDrawItem
{
	enum class EKind : uint8
	{
		Text,
		Rect,
		Line,
		Texture,
	};
	EKind Kind = EKind::Rect;
	FLinearColor Color = FLinearColor::White;
	// Text: top-left corner; rect and texture: top-left corner; line: start.
	float X = 0.0f;
	float Y = 0.0f;
	// Rect and texture: size; line: end point.
	float W = 0.0f;
	float H = 0.0f;
	float Thickness = 1.0f;
	// Text: scale applied to the font's pixel size.
	float Scale = 1.0f;
	float FontPixelSize = 20.0f;
	FString Text;
	const UTexture2D* Texture = nullptr;
	uint64 TextureSerial = 0;
	float U = 0.0f;
	float V = 0.0f;
	float UL = 1.0f;
	float VL = 1.0f;
	EBlendMode BlendMode = BLEND_Translucent;
};

UCLASS()
class UCanvas : public UObject
{
	TERVALON_ENGINE_BODY()

public:
	UCanvas() = default;

	// Starts a frame of Width × Height pixels; the last frame's items are dropped.
	void BeginFrame(int32 Width, int32 Height);
	const TArray<FCanvasDrawItem>& GetItems() const { return Items; }

	// Non-positive sizes or scales draw nothing.
	void AddText(const FString& Text, const FLinearColor& Color, float X, float Y, const UFont* Font, float Scale);
	void AddRect(const FLinearColor& Color, float X, float Y, float W, float H);
	void AddLine(float X0, float Y0, float X1, float Y1, const FLinearColor& Color, float Thickness);
	void AddTexture(const UTexture2D* Texture, float X, float Y, float W, float H, float U, float V, float UL, float VL,
		const FLinearColor& Tint, EBlendMode BlendMode);
	// Width and height of the text drawn with Font at Scale (the same metrics AddText uses).
	void TextSize(const UFont* Font, const FString& Text, float& OutWidth, float& OutHeight, float ScaleX = 1.0f, float ScaleY = 1.0f) const;
	// The canvas point of a world location (Z of the result: 0 when behind the camera).
	FVector Project(FVector WorldLocation, bool bClampToNearPlane = true) const;

	float ClipX = 0.0f;
	float ClipY = 0.0f;
	float OrgX = 0.0f;
	float OrgY = 0.0f;
	int32 SizeX = 0;
	int32 SizeY = 0;

private:
	TArray<FCanvasDrawItem> Items;
};
