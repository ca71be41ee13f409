/*
 * Integer points, vectors and rectangles as plain values that start at zero and compare exactly.
 * Points also add and subtract per component, and a rectangle is built from two points whose
 * difference gives its size.
 */
#pragma once

#include "CoreTypes.h"

struct FIntPoint
{
	int32 X = 0;
	int32 Y = 0;

	static const FIntPoint ZeroValue;
	static const FIntPoint NoneValue;

	constexpr FIntPoint() = default;
	constexpr FIntPoint(int32 InX, int32 InY) : X(InX), Y(InY) {}
	bool operator==(const FIntPoint& P) const { return X == P.X && Y == P.Y; }
	bool operator!=(const FIntPoint& P) const { return !(*this == P); }
	FIntPoint operator+(const FIntPoint& P) const { return {X + P.X, Y + P.Y}; }
	FIntPoint operator-(const FIntPoint& P) const { return {X - P.X, Y - P.Y}; }

};

/* Defined outside the struct because FIntPoint is incomplete inside its own body; inline lets
   several source files include the definition. */
inline constexpr FIntPoint FIntPoint::ZeroValue(0, 0);
inline constexpr FIntPoint FIntPoint::NoneValue(INDEX_NONE, INDEX_NONE);

struct FIntVector
{
	int32 X = 0;
	int32 Y = 0;
	int32 Z = 0;

	static const FIntVector ZeroValue;

	constexpr FIntVector() = default;
	constexpr FIntVector(int32 InX, int32 InY, int32 InZ) : X(InX), Y(InY), Z(InZ) {}
	bool operator==(const FIntVector& V) const { return X == V.X && Y == V.Y && Z == V.Z; }
	bool operator!=(const FIntVector& V) const { return !(*this == V); }
};

inline constexpr FIntVector FIntVector::ZeroValue(0, 0, 0);

struct FIntRect
{
	FIntPoint Min;
	FIntPoint Max;
	constexpr FIntRect() = default;
	constexpr FIntRect(int32 X0, int32 Y0, int32 X1, int32 Y1) : Min(X0, Y0), Max(X1, Y1) {}
	/* Max is exclusive: corners (2, 3) and (10, 7) give 8 by 4. Swapped corners give a negative
	   size. */
	int32 Width() const { return Max.X - Min.X; }
	int32 Height() const { return Max.Y - Min.Y; }
};
