// Double-precision vectors in engine axes (X forward, Y right, Z up; centimetres).
#pragma once

#include "Containers/UnrealString.h"
#include "Math/UnrealMathUtility.h"

namespace UE::Math
{
// Rotator.h includes this header, so the rotator can only be declared here.
template <typename T>
struct TRotator;

template <typename T>
struct TVector
{
	T X = 0;
	T Y = 0;
	T Z = 0;

	static const TVector ZeroVector;
	static const TVector OneVector;
	static const TVector UpVector;
	static const TVector DownVector;
	static const TVector ForwardVector;
	static const TVector BackwardVector;
	static const TVector RightVector;
	static const TVector LeftVector;
	static const TVector XAxisVector;
	static const TVector YAxisVector;
	static const TVector ZAxisVector;
	static TVector Zero() { return TVector(); }
	static TVector One() { return TVector(1, 1, 1); }

	constexpr TVector() = default;
	// Explicit, so a lone number does not become a vector by accident.
	constexpr explicit TVector(T V) : X(V), Y(V), Z(V) {}
	constexpr TVector(T InX, T InY, T InZ) : X(InX), Y(InY), Z(InZ) {}
	// Converts between float and double vectors; explicit because going to float loses precision.
	template <typename U>
	explicit constexpr TVector(const TVector<U>& Other) : X(T(Other.X)), Y(T(Other.Y)), Z(T(Other.Z)) {}

	TVector operator+(const TVector& V) const { return {X + V.X, Y + V.Y, Z + V.Z}; }
	TVector operator-(const TVector& V) const { return {X - V.X, Y - V.Y, Z - V.Z}; }
	// Multiplies component by component, as used for scaling; the dot product is operator|.
	TVector operator*(const TVector& V) const { return {X * V.X, Y * V.Y, Z * V.Z}; }
	// Divides per component, so each component of V should be nonzero; a zero there gives infinity
	// or NaN.
	TVector operator/(const TVector& V) const { return {X / V.X, Y / V.Y, Z / V.Z}; }
	TVector operator-() const { return {-X, -Y, -Z}; }
	// The constraint admits only numbers, leaving vector operands to the overload above. A float
	// vector times a double is multiplied in double and then narrowed to T.
	template <typename S, typename = std::enable_if_t<std::is_arithmetic_v<S>>>
	TVector operator*(S Scale) const { return {T(X * Scale), T(Y * Scale), T(Z * Scale)}; }
	// One division and three multiplications; the last bit can differ from dividing each component
	// directly.
	template <typename S, typename = std::enable_if_t<std::is_arithmetic_v<S>>>
	TVector operator/(S Scale) const { const T R = T(1) / T(Scale); return {X * R, Y * R, Z * R}; }
	// Adds the number to all three components, which moves the vector diagonally rather than
	// lengthening it.
	template <typename S, typename = std::enable_if_t<std::is_arithmetic_v<S>>>
	TVector operator+(S Bias) const { return {T(X + Bias), T(Y + Bias), T(Z + Bias)}; }
	template <typename S, typename = std::enable_if_t<std::is_arithmetic_v<S>>>
	TVector operator-(S Bias) const { return {T(X - Bias), T(Y - Bias), T(Z - Bias)}; }
	TVector& operator+=(const TVector& V) { X += V.X; Y += V.Y; Z += V.Z; return *this; }
	TVector& operator-=(const TVector& V) { X -= V.X; Y -= V.Y; Z -= V.Z; return *this; }
	TVector& operator*=(const TVector& V) { X *= V.X; Y *= V.Y; Z *= V.Z; return *this; }
	template <typename S, typename = std::enable_if_t<std::is_arithmetic_v<S>>>
	TVector& operator*=(S Scale) { X *= Scale; Y *= Scale; Z *= Scale; return *this; }
	template <typename S, typename = std::enable_if_t<std::is_arithmetic_v<S>>>
	TVector& operator/=(S Scale) { const T R = T(1) / T(Scale); X *= R; Y *= R; Z *= R; return *this; }
	// Exact comparison; after any arithmetic, Equals with a tolerance is the better test.
	bool operator==(const TVector& V) const { return X == V.X && Y == V.Y && Z == V.Z; }
	bool operator!=(const TVector& V) const { return !(*this == V); }
	// Dot product.
	T operator|(const TVector& V) const { return X * V.X + Y * V.Y + Z * V.Z; }
	// Cross product.
	TVector operator^(const TVector& V) const { return {Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X}; }
	// Index 0 is X and 1 is Y; any other index gives Z, with no range check.
	T& operator[](int32 Index) { return Index == 0 ? X : (Index == 1 ? Y : Z); }
	T operator[](int32 Index) const { return Index == 0 ? X : (Index == 1 ? Y : Z); }

	static T DotProduct(const TVector& A, const TVector& B) { return A | B; }
	static TVector CrossProduct(const TVector& A, const TVector& B) { return A ^ B; }
	static T Dist(const TVector& A, const TVector& B) { return (A - B).Size(); }
	static T Distance(const TVector& A, const TVector& B) { return (A - B).Size(); }
	static T DistSquared(const TVector& A, const TVector& B) { return (A - B).SizeSquared(); }
	// The 2D variants ignore Z and measure in the ground plane: from (0, 0, 0) to (3, 4, 12) is 5
	// here and 13 with Dist.
	static T Dist2D(const TVector& A, const TVector& B) { return (A - B).Size2D(); }
	static T DistXY(const TVector& A, const TVector& B) { return (A - B).Size2D(); }
	static T DistSquared2D(const TVector& A, const TVector& B) { return (A - B).SizeSquared2D(); }

	void Set(T InX, T InY, T InZ) { X = InX; Y = InY; Z = InZ; }
	T Size() const { return std::sqrt(X * X + Y * Y + Z * Z); }
	T Length() const { return Size(); }
	// Saves the square root; compare it with a squared limit, so (3, 4, 0) gives 25 against a
	// radius of 5 squared.
	T SizeSquared() const { return X * X + Y * Y + Z * Z; }
	T SquaredLength() const { return SizeSquared(); }
	T Size2D() const { return std::sqrt(X * X + Y * Y); }
	T SizeSquared2D() const { return X * X + Y * Y; }
	bool IsZero() const { return X == 0 && Y == 0 && Z == 0; }
	// Tests each component, not the length: three components of 0.00009 pass although the length
	// is about 0.00016.
	bool IsNearlyZero(T Tolerance = T(UE_KINDA_SMALL_NUMBER)) const
	{
		return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance && FMath::Abs(Z) <= Tolerance;
	}
	bool Equals(const TVector& V, T Tolerance = T(UE_KINDA_SMALL_NUMBER)) const
	{
		return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance && FMath::Abs(Z - V.Z) <= Tolerance;
	}
	// Infinite components are reported as well as NaN.
	bool ContainsNaN() const { return !std::isfinite(X) || !std::isfinite(Y) || !std::isfinite(Z); }
	// Leaves this vector alone and returns a unit-length copy: (3, 4, 0) gives (0.6, 0.8, 0).
	TVector GetSafeNormal(T Tolerance = T(UE_SMALL_NUMBER), const TVector& ResultIfZero = TVector()) const
	{
		const T Square = SizeSquared();
		// Tolerance is compared with the squared length, so the default 1e-8 means a length of
		// 0.0001. At or below it the fallback is returned, which avoids dividing by almost
		// nothing.
		if (Square <= Tolerance) return ResultIfZero;
		return *this * (T(1) / std::sqrt(Square));
	}
	// Z counts neither in the length nor in the result: (3, 4, 12) gives (0.6, 0.8, 0), and a
	// vertical vector gives zero.
	TVector GetSafeNormal2D(T Tolerance = T(UE_SMALL_NUMBER)) const
	{
		const T Square = SizeSquared2D();
		if (Square <= Tolerance) return TVector();
		const T R = T(1) / std::sqrt(Square);
		return {X * R, Y * R, 0};
	}
	// Works in place. False means the vector was too short and has been left unchanged, so callers
	// that need a direction must check the result.
	bool Normalize(T Tolerance = T(UE_SMALL_NUMBER))
	{
		const T Square = SizeSquared();
		if (Square <= Tolerance) return false;
		*this *= T(1) / std::sqrt(Square);
		return true;
	}
	// Has no length test, so the vector must be nonzero; zero would give NaN components.
	// GetSafeNormal handles that case.
	TVector GetUnsafeNormal() const { return *this * (T(1) / Size()); }
	TVector GetAbs() const { return {FMath::Abs(X), FMath::Abs(Y), FMath::Abs(Z)}; }
	// Compares signed values: (-5, 2, 1) gives 2, while GetAbsMax gives 5.
	T GetMax() const { return FMath::Max(FMath::Max(X, Y), Z); }
	T GetMin() const { return FMath::Min(FMath::Min(X, Y), Z); }
	T GetAbsMax() const { return GetAbs().GetMax(); }
	// Shortens without turning: (30, 40, 0) limited to 10 is scaled by 10 / 50 to (6, 8, 0).
	// Shorter vectors come back unchanged.
	TVector GetClampedToMaxSize(T MaxSize) const
	{
		const T S = Size();
		// The S > 0 test matters when MaxSize is negative: a zero vector would otherwise pass the
		// first test and divide by zero.
		return S > MaxSize && S > 0 ? *this * (MaxSize / S) : *this;
	}
	// The rotation whose forward axis points along this vector (roll 0).
	TRotator<T> Rotation() const;
	// This and Rotation are defined in Math/Rotator.h, where TRotator is complete; code calling
	// them must include it.
	TRotator<T> ToOrientationRotator() const;
	FString ToString() const { return FString::Printf(TEXT("X=%.3f Y=%.3f Z=%.3f"), X, Y, Z); }
};

// Static members of a template may be defined in a header that many source files include; each T
// gets its own set.
template <typename T> const TVector<T> TVector<T>::ZeroVector(0, 0, 0);
template <typename T> const TVector<T> TVector<T>::OneVector(1, 1, 1);
template <typename T> const TVector<T> TVector<T>::UpVector(0, 0, 1);
template <typename T> const TVector<T> TVector<T>::DownVector(0, 0, -1);
template <typename T> const TVector<T> TVector<T>::ForwardVector(1, 0, 0);
template <typename T> const TVector<T> TVector<T>::BackwardVector(-1, 0, 0);
template <typename T> const TVector<T> TVector<T>::RightVector(0, 1, 0);
template <typename T> const TVector<T> TVector<T>::LeftVector(0, -1, 0);
template <typename T> const TVector<T> TVector<T>::XAxisVector(1, 0, 0);
template <typename T> const TVector<T> TVector<T>::YAxisVector(0, 1, 0);
template <typename T> const TVector<T> TVector<T>::ZAxisVector(0, 0, 1);

// Allows the number on the left; it forwards to the member operator, so both orders give identical
// results.
template <typename S, typename T, typename = std::enable_if_t<std::is_arithmetic_v<S>>>
TVector<T> operator*(S Scale, const TVector<T>& V)
{
	return V * Scale;
}

// The two-component counterpart of TVector; its operator| is likewise the dot product.
template <typename T>
struct TVector2
{
	T X = 0;
	T Y = 0;

	static const TVector2 ZeroVector;
	// Holds (1, 1), so its length is about 1.414, not 1.
	static const TVector2 UnitVector;

	constexpr TVector2() = default;
	constexpr TVector2(T InX, T InY) : X(InX), Y(InY) {}
	// Drops Z; explicit because that part is lost.
	template <typename U>
	explicit constexpr TVector2(const TVector<U>& V) : X(T(V.X)), Y(T(V.Y)) {}

	TVector2 operator+(const TVector2& V) const { return {X + V.X, Y + V.Y}; }
	TVector2 operator-(const TVector2& V) const { return {X - V.X, Y - V.Y}; }
	TVector2 operator*(const TVector2& V) const { return {X * V.X, Y * V.Y}; }
	TVector2 operator-() const { return {-X, -Y}; }
	template <typename S, typename = std::enable_if_t<std::is_arithmetic_v<S>>>
	TVector2 operator*(S Scale) const { return {T(X * Scale), T(Y * Scale)}; }
	// Divides each component directly, unlike TVector, which multiplies by the reciprocal.
	template <typename S, typename = std::enable_if_t<std::is_arithmetic_v<S>>>
	TVector2 operator/(S Scale) const { return {T(X / Scale), T(Y / Scale)}; }
	TVector2& operator+=(const TVector2& V) { X += V.X; Y += V.Y; return *this; }
	TVector2& operator-=(const TVector2& V) { X -= V.X; Y -= V.Y; return *this; }
	bool operator==(const TVector2& V) const { return X == V.X && Y == V.Y; }
	bool operator!=(const TVector2& V) const { return !(*this == V); }
	T operator|(const TVector2& V) const { return X * V.X + Y * V.Y; }
	T Size() const { return std::sqrt(X * X + Y * Y); }
	T SizeSquared() const { return X * X + Y * Y; }
	bool IsZero() const { return X == 0 && Y == 0; }
	bool Equals(const TVector2& V, T Tolerance = T(UE_KINDA_SMALL_NUMBER)) const
	{
		return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance;
	}
	static T Distance(const TVector2& A, const TVector2& B) { return (A - B).Size(); }
	FString ToString() const { return FString::Printf(TEXT("X=%.3f Y=%.3f"), X, Y); }
};

template <typename T> const TVector2<T> TVector2<T>::ZeroVector(0, 0);
template <typename T> const TVector2<T> TVector2<T>::UnitVector(1, 1);

// Four plain components with exact equality and no arithmetic.
template <typename T>
struct TVector4
{
	T X = 0;
	T Y = 0;
	T Z = 0;
	// A default vector has W = 0, but the constructor given only X, Y and Z sets W to 1.
	T W = 0;
	constexpr TVector4() = default;
	constexpr TVector4(T InX, T InY, T InZ, T InW = 1) : X(InX), Y(InY), Z(InZ), W(InW) {}
	bool operator==(const TVector4& V) const { return X == V.X && Y == V.Y && Z == V.Z && W == V.W; }
};
}

using FVector = UE::Math::TVector<double>;
using FVector3d = UE::Math::TVector<double>;
using FVector3f = UE::Math::TVector<float>;
using FVector2D = UE::Math::TVector2<double>;
using FVector2f = UE::Math::TVector2<float>;
using FVector4 = UE::Math::TVector4<double>;
using FVector4f = UE::Math::TVector4<float>;
