// A 2D texture: 8-bit RGBA pixels, top row first.
#pragma once

#include "Engine/Texture.h"

enum EPixelFormat : uint8
{
	PF_Unknown,
	PF_B8G8R8A8,
	PF_R8G8B8A8,
};

UCLASS()
class UTexture2D : public UTexture
{
	TERVALON_ENGINE_BODY()

public:
	UTexture2D();
	explicit UTexture2D(const FObjectInitializer&) : UTexture2D() {}

	int32 GetSizeX() const { return SizeX; }
	int32 GetSizeY() const { return SizeY; }
	FIntPoint GetImportedSize() const { return FIntPoint(SizeX, SizeY); }
	// A texture of that size (sides 1..16384) filled with transparent black; null otherwise.
	static UTexture2D* CreateTransient(int32 InSizeX, int32 InSizeY, EPixelFormat InFormat = PF_B8G8R8A8, const FName InName = NAME_None);

	// The pixels as RGBA bytes, SizeX × SizeY × 4; a new revision tells the renderer to re-upload.
	void SetPixels(int32 InSizeX, int32 InSizeY, TArray<uint8>&& Rgba);
	const TArray<uint8>& GetPixelsRGBA() const { return Pixels; }
	uint64 GetRevision() const { return Revision; }
	void UpdateResource() { ++Revision; }

private:
	int32 SizeX = 0;
	int32 SizeY = 0;
	TArray<uint8> Pixels;
	uint64 Revision = 1;
};
