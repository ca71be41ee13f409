// Linear colours (float, 0..1) and 8-bit colours (stored B, G, R, A as the engine's pixels are).
#pragma once

#include "Math/UnrealMathUtility.h"
#include "Containers/UnrealString.h"

// Declared early because FLinearColor names it in a constructor and in return types before its
// definition.
struct FColor;

struct FLinearColor
{
	float R = 0.0f;
	float G = 0.0f;
	float B = 0.0f;
	// A default-constructed colour has alpha 0, while the constructor with three channels gives
	// alpha 1.
	float A = 0.0f;

	static const FLinearColor White;
	static const FLinearColor Gray;
	static const FLinearColor Black;
	static const FLinearColor Transparent;
	static const FLinearColor Red;
	static const FLinearColor Green;
	static const FLinearColor Blue;
	static const FLinearColor Yellow;

	constexpr FLinearColor() = default;
	constexpr FLinearColor(float InR, float InG, float InB, float InA = 1.0f) : R(InR), G(InG), B(InB), A(InA) {}
	// From an sRGB 8-bit colour.
	FLinearColor(const FColor& Color);

	// The arithmetic covers alpha too: multiplying an opaque colour by 0.5 also halves its
	// opacity. Nothing is clamped, so sums may leave 0..1.
	FLinearColor operator+(const FLinearColor& C) const { return {R + C.R, G + C.G, B + C.B, A + C.A}; }
	FLinearColor operator-(const FLinearColor& C) const { return {R - C.R, G - C.G, B - C.B, A - C.A}; }
	FLinearColor operator*(const FLinearColor& C) const { return {R * C.R, G * C.G, B * C.B, A * C.A}; }
	FLinearColor operator*(float S) const { return {R * S, G * S, B * S, A * S}; }
	FLinearColor& operator*=(float S) { R *= S; G *= S; B *= S; A *= S; return *this; }
	bool operator==(const FLinearColor& C) const { return R == C.R && G == C.G && B == C.B && A == C.A; }
	bool operator!=(const FLinearColor& C) const { return !(*this == C); }
	// Each channel is compared on its own and a difference equal to the tolerance still passes;
	// operator== wants exact floats.
	bool Equals(const FLinearColor& C, float Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(R - C.R) <= Tolerance && FMath::Abs(G - C.G) <= Tolerance && FMath::Abs(B - C.B) <= Tolerance
			&& FMath::Abs(A - C.A) <= Tolerance;
	}
	FLinearColor CopyWithNewOpacity(float NewOpacity) const { return {R, G, B, NewOpacity}; }
	static FLinearColor LerpUsingHSV(const FLinearColor& From, const FLinearColor& To, float Progress);
	// To 8-bit; with bSRGB the channels are encoded with the sRGB curve.
	FColor ToFColor(bool bSRGB) const;
	FColor ToFColorSRGB() const;
	FString ToString() const { return FString::Printf(TEXT("(R=%f,G=%f,B=%f,A=%f)"), R, G, B, A); }
};

inline FLinearColor operator*(float S, const FLinearColor& C)
{
	return C * S;
}

struct FColor
{
	// The declaration order is the memory order, so it must stay B, G, R, A. The constructor takes
	// R, G, B, A instead.
	uint8 B = 0;
	uint8 G = 0;
	uint8 R = 0;
	uint8 A = 0;

	static const FColor White;
	static const FColor Black;
	static const FColor Transparent;
	static const FColor Red;
	static const FColor Green;
	static const FColor Blue;

	constexpr FColor() = default;
	constexpr FColor(uint8 InR, uint8 InG, uint8 InB, uint8 InA = 255) : B(InB), G(InG), R(InR), A(InA) {}
	bool operator==(const FColor& C) const { return R == C.R && G == C.G && B == C.B && A == C.A; }
	bool operator!=(const FColor& C) const { return !(*this == C); }
	// Alpha lands in the top byte: (255, 128, 0) with alpha 255 gives 0xFFFF8000. The casts come
	// before the shifts because a uint8 would promote to signed int, which 255 << 24 overflows.
	uint32 ToPackedARGB() const { return (uint32(A) << 24) | (uint32(R) << 16) | (uint32(G) << 8) | uint32(B); }
	// Only divides by 255, with no sRGB decoding, so 128 becomes about 0.502. The FLinearColor
	// constructor is the one that treats the bytes as sRGB.
	FLinearColor ReinterpretAsLinear() const { return {R / 255.0f, G / 255.0f, B / 255.0f, A / 255.0f}; }
};
