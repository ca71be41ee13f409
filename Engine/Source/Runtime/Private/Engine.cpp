/*
 * Builds and tears down the engine object, keeps the game viewport and its window at one size, and
 * serves screenshots from the last frame. UEngine creates the viewport client and four fonts and
 * deletes them itself. FSlateApplication counts as initialized while GEngine has a viewport.
 * Screenshots get their pixels through TervalonEngineServices, so they fail until a frame reader
 * is set there; the version with an area crops the result of the other.
 */
#include "Engine/Engine.h"

#include "Engine/EngineServices.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"

namespace
{
UFont* MakeFont(const TCHAR* Name, float PixelSize)
{
	UFont* Font = new UFont();
	Font->Rename(FName(Name), nullptr);
	Font->SetPixelSize(PixelSize);
	return Font;
}
}

UEngine::UEngine()
{
	GameViewport = new UGameViewportClient();
	TinyFont = MakeFont(TEXT("TinyFont"), 12.0f);
	SmallFont = MakeFont(TEXT("SmallFont"), 16.0f);
	MediumFont = MakeFont(TEXT("MediumFont"), 20.0f);
	LargeFont = MakeFont(TEXT("LargeFont"), 28.0f);
}

UEngine::~UEngine()
{
	delete GameViewport.Get();
	delete TinyFont.Get();
	delete SmallFont.Get();
	delete MediumFont.Get();
	delete LargeFont.Get();
	// Cleared only if it points here, so destroying another engine leaves the global alone.
	if (GEngine == this) GEngine = nullptr;
}

void UEngine::SetMaxFPS(const float InMaxFPS)
{
	// NaN, infinity, zero and negative values all become 0, so readers have one special value to
	// test.
	MaxFPS = std::isfinite(InMaxFPS) && InMaxFPS > 0.0f ? InMaxFPS : 0.0f;
}

UWorld* UEngine::GetWorldFromContextObject(const UObject* Object, EGetWorldErrorMode) const
{
	UWorld* World = Object ? Object->GetWorld() : nullptr;
	return World ? World : GetPlayWorld();
}

UGameViewportClient::UGameViewportClient()
	: SceneViewport(std::make_unique<FSceneViewport>()), Window(std::make_shared<SWindow>())
{
	// A plain pointer to what SceneViewport owns, valid as long as this client lives.
	Viewport = SceneViewport.get();
}

UGameViewportClient::~UGameViewportClient() = default;

void UGameViewportClient::GetViewportSize(FVector2D& OutViewportSize) const
{
	const FIntPoint Size = SceneViewport->GetSizeXY();
	OutViewportSize = FVector2D(Size.X, Size.Y);
}

void UGameViewportClient::SetViewportSize(FIntPoint Size)
{
	SceneViewport->SetSizeXY(Size);
	Window->SetSize(FVector2D(Size.X, Size.Y));
}

void UGameViewportClient::SetFocus(bool bFocus)
{
	SceneViewport->SetFocus(bFocus);
}

bool FSlateApplication::IsInitialized()
{
	return GEngine && GEngine->GameViewport;
}

FSlateApplication& FSlateApplication::Get()
{
	static FSlateApplication Application;
	return Application;
}

bool FSlateApplication::TakeScreenshot(const TSharedRef<SWidget>& Widget, TArray<FColor>& OutColorData, FIntVector& OutSize)
{
	Tervalon::Platform::FImage Frame;
	// The byte count must match exactly, as the loop below reads 4 bytes per pixel without further
	// checks; a 2 by 2 frame needs 16. The cast comes first so that the product is not computed in
	// int32.
	if (!TervalonEngineServices::ReadLastFrame(Frame) || Frame.Width <= 0 || Frame.Height <= 0
		|| Frame.Rgba.size() != static_cast<std::size_t>(Frame.Width) * Frame.Height * 4)
	{
		return false;
	}
	const int32 Count = Frame.Width * Frame.Height;
	// Skipping initialization is fine because the loop writes every pixel.
	OutColorData.SetNumUninitialized(Count);
	FColor* Out = OutColorData.GetData();
	const uint8* In = Frame.Rgba.data();
	for (int32 I = 0; I < Count; ++I, In += 4)
	{
		Out[I] = FColor(In[0], In[1], In[2], In[3]);
	}
	OutSize = FIntVector(Frame.Width, Frame.Height, 0);
	return true;
}

bool FSlateApplication::TakeScreenshot(const TSharedRef<SWidget>& Widget, const FIntRect& InnerWidgetArea, TArray<FColor>& OutColorData,
	FIntVector& OutSize)
{
	TArray<FColor> Whole;
	FIntVector WholeSize;
	if (!TakeScreenshot(Widget, Whole, WholeSize)) return false;
	// The minimum is clamped to the frame first and the maximum then to at least that minimum, so
	// sizes never go negative. In a frame 100 wide, 80 to 130 becomes 80 to 100, and 120 to 130
	// becomes the empty 100 to 100.
	const int32 X0 = FMath::Clamp(InnerWidgetArea.Min.X, 0, WholeSize.X), Y0 = FMath::Clamp(InnerWidgetArea.Min.Y, 0, WholeSize.Y);
	const int32 X1 = FMath::Clamp(InnerWidgetArea.Max.X, X0, WholeSize.X), Y1 = FMath::Clamp(InnerWidgetArea.Max.Y, Y0, WholeSize.Y);
	OutColorData.Reset((X1 - X0) * (Y1 - Y0));
	for (int32 Y = Y0; Y < Y1; ++Y)
	{
		for (int32 X = X0; X < X1; ++X) OutColorData.Add(Whole[Y * WholeSize.X + X]);
	}
	OutSize = FIntVector(X1 - X0, Y1 - Y0, 0);
	// An empty area returns false, though OutSize has been written by then.
	return X1 > X0 && Y1 > Y0;
}
