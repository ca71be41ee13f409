/*
 * Records a frame's 2D drawing as a list of items rather than drawing at once. BeginFrame empties
 * the list and sets the size, so it has to run before the frame's Add calls, which drop unusable
 * input and append the rest in call order. TextSize measures with the same font size rule that
 * AddText stores. Project maps world points through the view camera, using the size from
 * BeginFrame.
 */
#include "Engine/Canvas.h"

#include "Engine/World.h"
#include "Rendering/TextMetrics.h"
#include "Rendering/ViewProjection.h"
#include "Camera/CameraComponent.h"

namespace
{
bool IsDrawable(float Value)
{
	// The finite test is needed for infinity, which would pass the comparison; NaN fails both.
	return std::isfinite(Value) && Value > 0.0f;
}

bool IsFinite(float A, float B)
{
	return std::isfinite(A) && std::isfinite(B);
}
}

void UCanvas::BeginFrame(int32 Width, int32 Height)
{
	Items.Reset();
	SizeX = Width;
	SizeY = Height;
	ClipX = static_cast<float>(Width);
	ClipY = static_cast<float>(Height);
}

void UCanvas::AddText(const FString& Text, const FLinearColor& Color, float X, float Y, const UFont* Font, float Scale)
{
	if (Text.IsEmpty() || !IsDrawable(Scale) || !IsFinite(X, Y)) return;
	FCanvasDrawItem Item;
	Item.Kind = FCanvasDrawItem::EKind::Text;
	Item.Text = Text;
	Item.Color = Color;
	Item.X = X;
	Item.Y = Y;
	Item.Scale = Scale;
	// Scale is already included here: a 16 pixel font at scale 1.5 is stored as 24.
	Item.FontPixelSize = (Font ? Font->GetPixelSize() : TervalonText::DefaultPixelSize) * Scale;
	Items.Add(std::move(Item));
}

void UCanvas::AddRect(const FLinearColor& Color, float X, float Y, float W, float H)
{
	if (!IsDrawable(W) || !IsDrawable(H) || !IsFinite(X, Y)) return;
	FCanvasDrawItem Item;
	Item.Kind = FCanvasDrawItem::EKind::Rect;
	Item.Color = Color;
	Item.X = X;
	Item.Y = Y;
	Item.W = W;
	Item.H = H;
	Items.Add(std::move(Item));
}

void UCanvas::AddLine(float X0, float Y0, float X1, float Y1, const FLinearColor& Color, float Thickness)
{
	// The end point may lie left of or above the start, so its coordinates only have to be finite,
	// not positive.
	if (!IsFinite(X0, Y0) || !IsFinite(X1, Y1) || !std::isfinite(Thickness) || Thickness < 0.0f) return;
	FCanvasDrawItem Item;
	Item.Kind = FCanvasDrawItem::EKind::Line;
	Item.Color = Color;
	Item.X = X0;
	Item.Y = Y0;
	// For a line, W and H hold the end point, not a size.
	Item.W = X1;
	Item.H = Y1;
	// Thickness 0 is the thinnest line the device draws: one pixel.
	Item.Thickness = Thickness > 0.0f ? Thickness : 1.0f;
	Items.Add(std::move(Item));
}

void UCanvas::AddTexture(const UTexture2D* Texture, float X, float Y, float W, float H, float U, float V, float UL, float VL,
	const FLinearColor& Tint, EBlendMode BlendMode)
{
	if (!Texture || !IsValid(Texture) || Texture->GetSizeX() <= 0 || !IsDrawable(W) || !IsDrawable(H) || !IsFinite(X, Y)) return;
	FCanvasDrawItem Item;
	Item.Kind = FCanvasDrawItem::EKind::Texture;
	Item.Texture = Texture;
	Item.TextureSerial = Texture->GetSerialNumber();
	Item.Color = Tint;
	Item.X = X;
	Item.Y = Y;
	Item.W = W;
	Item.H = H;
	Item.U = U;
	Item.V = V;
	Item.UL = UL;
	Item.VL = VL;
	Item.BlendMode = BlendMode;
	Items.Add(std::move(Item));
}

void UCanvas::TextSize(const UFont* Font, const FString& Text, float& OutWidth, float& OutHeight, float ScaleX, float ScaleY) const
{
	const float PixelSize = Font ? Font->GetPixelSize() : TervalonText::DefaultPixelSize;
	// Cleared before the scale check, so a rejected scale reports a size of 0 by 0.
	OutWidth = 0.0f;
	OutHeight = 0.0f;
	if (!IsDrawable(ScaleX) || !IsDrawable(ScaleY)) return;
	const FVector2D AtX = TervalonText::Measure(Text, PixelSize * ScaleX);
	OutWidth = static_cast<float>(AtX.X);
	// Width and height follow their own scales: a 16 pixel font at scales 1 and 2 is measured at
	// 16 for the width and 32 for the height. Equal scales reuse the first measurement.
	OutHeight = static_cast<float>(ScaleX == ScaleY ? AtX.Y : TervalonText::Measure(Text, PixelSize * ScaleY).Y);
}

FVector UCanvas::Project(FVector WorldLocation, bool bClampToNearPlane) const
{
	const UWorld* World = GetWorld() ? GetWorld() : GetPlayWorld();
	const UCameraComponent* Camera = World ? World->FindViewCamera() : nullptr;
	FVector2D Screen;
	// Failure gives the zero vector and success sets Z to 1, so callers should test Z; X and Y may
	// both be 0 for a visible point.
	if (!TervalonView::Project(TervalonView::FromCamera(Camera, FIntPoint(SizeX, SizeY)), WorldLocation, Screen)) return FVector::ZeroVector;
	return FVector(Screen.X, Screen.Y, 1.0);
}
