// FMath: scalar helpers.
#pragma once

#include "CoreTypes.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

// A double literal, so float expressions that use it are computed in double.
#define UE_PI (3.1415926535897932)
#define UE_DOUBLE_PI (3.141592653589793238462643383279502884197169399)
// The f suffix makes this and the next one float; the DOUBLE forms below have the same size in
// double. Templates convert them with T(...).
#define UE_SMALL_NUMBER (1.e-8f)
#define UE_KINDA_SMALL_NUMBER (1.e-4f)
#define UE_DOUBLE_SMALL_NUMBER (1.e-8)
#define UE_DOUBLE_KINDA_SMALL_NUMBER (1.e-4)
#define UE_BIG_NUMBER (3.4e+38f)
#define PI UE_PI
#define SMALL_NUMBER UE_SMALL_NUMBER
#define KINDA_SMALL_NUMBER UE_KINDA_SMALL_NUMBER

struct FMath
{
	// NaN fails both comparisons and comes out as Max.
	template <typename T>
	static constexpr T Clamp(const T X, const T Min, const T Max) { return X < Min ? Min : (X < Max ? X : Max); }
	// Mixed argument types meet in their common type: Clamp(5, 0.0f, 2.5) is the double 2.5. The
	// requires clause leaves calls with three equal types to the overload above, which this one
	// forwards to.
	template <typename T, typename U, typename V>
	static constexpr auto Clamp(const T X, const U Min, const V Max)
		requires(!(std::is_same_v<T, U> && std::is_same_v<T, V>))
	{
		using C = std::common_type_t<T, U, V>;
		return Clamp<C>(C(X), C(Min), C(Max));
	}
	template <typename T>
	static constexpr T Abs(const T X) { return X < T(0) ? -X : X; }
	template <typename T>
	static constexpr T Min(const T A, const T B) { return A < B ? A : B; }
	template <typename T>
	static constexpr T Max(const T A, const T B) { return A < B ? B : A; }
	// Takes arguments of two types and returns the common one, so Min(3, 2.5f) is the float 2.5.
	template <typename T, typename U>
	static constexpr auto Min(const T A, const U B) requires(!std::is_same_v<T, U>) { using C = std::common_type_t<T, U>; return Min<C>(A, B); }
	template <typename T, typename U>
	static constexpr auto Max(const T A, const U B) requires(!std::is_same_v<T, U>) { using C = std::common_type_t<T, U>; return Max<C>(A, B); }
	template <typename T>
	static constexpr T Max3(const T A, const T B, const T C) { return Max(Max(A, B), C); }
	template <typename T>
	static constexpr T Min3(const T A, const T B, const T C) { return Min(Min(A, B), C); }
	template <typename T>
	static constexpr T Square(const T X) { return X * X; }
	template <typename T>
	static constexpr T Sign(const T X) { return X > T(0) ? T(1) : (X < T(0) ? T(-1) : T(0)); }
	// Alpha is not clamped: from 10 to 20, 1.5 gives 25. The result is cast back to T, so integers
	// truncate: halfway from 0 to 5 is 2.
	template <typename T, typename U>
	static constexpr T Lerp(const T& A, const T& B, const U& Alpha) { return T(A + Alpha * (B - A)); }

	// The float and double overloads, here and below, keep each precision. An integer argument
	// fits both equally well and does not compile without a cast.
	static float Sqrt(float X) { return std::sqrt(X); }
	static double Sqrt(double X) { return std::sqrt(X); }
	static float InvSqrt(float X) { return 1.0f / std::sqrt(X); }
	static double InvSqrt(double X) { return 1.0 / std::sqrt(X); }
	static float Sin(float X) { return std::sin(X); }
	static double Sin(double X) { return std::sin(X); }
	static float Cos(float X) { return std::cos(X); }
	static double Cos(double X) { return std::cos(X); }
	static float Tan(float X) { return std::tan(X); }
	static double Tan(double X) { return std::tan(X); }
	static float Asin(float X) { return std::asin(X); }
	static double Asin(double X) { return std::asin(X); }
	static float Acos(float X) { return std::acos(X); }
	static double Acos(double X) { return std::acos(X); }
	static float Atan(float X) { return std::atan(X); }
	static double Atan(double X) { return std::atan(X); }
	static float Atan2(float Y, float X) { return std::atan2(Y, X); }
	static double Atan2(double Y, double X) { return std::atan2(Y, X); }
	static void SinCos(float* S, float* C, float A) { *S = std::sin(A); *C = std::cos(A); }
	static void SinCos(double* S, double* C, double A) { *S = std::sin(A); *C = std::cos(A); }
	static float Pow(float A, float B) { return std::pow(A, B); }
	static double Pow(double A, double B) { return std::pow(A, B); }
	static float Exp(float X) { return std::exp(X); }
	static double Exp(double X) { return std::exp(X); }
	static float Loge(float X) { return std::log(X); }
	static double Loge(double X) { return std::log(X); }
	static float Fmod(float X, float Y) { return std::fmod(X, Y); }
	static double Fmod(double X, double Y) { return std::fmod(X, Y); }
	// Measured up from the floor, so negative input gives a positive fraction: -1.25 yields 0.75,
	// where fmod by 1 would yield -0.25.
	static float Frac(float X) { return X - std::floor(X); }
	static double Frac(double X) { return X - std::floor(X); }
	// Rounds towards minus infinity, so -1.5 gives -2 where TruncToInt gives -1. In these
	// conversions the rounded value must fit the integer type, or the cast is undefined.
	static int32 FloorToInt(float X) { return static_cast<int32>(std::floor(X)); }
	static int32 FloorToInt(double X) { return static_cast<int32>(std::floor(X)); }
	static int32 CeilToInt(float X) { return static_cast<int32>(std::ceil(X)); }
	static int32 CeilToInt(double X) { return static_cast<int32>(std::ceil(X)); }
	// Halves go up, not away from zero: 2.5 gives 3 but -2.5 gives -2, where std::round gives -3.
	static int32 RoundToInt(float X) { return static_cast<int32>(std::floor(X + 0.5f)); }
	static int32 RoundToInt(double X) { return static_cast<int32>(std::floor(X + 0.5)); }
	static int32 TruncToInt(float X) { return static_cast<int32>(X); }
	static int32 TruncToInt(double X) { return static_cast<int32>(X); }
	static int64 FloorToInt64(double X) { return static_cast<int64>(std::floor(X)); }
	static float FloorToFloat(float X) { return std::floor(X); }
	static double FloorToDouble(double X) { return std::floor(X); }
	static float RoundToFloat(float X) { return std::floor(X + 0.5f); }
	static double RoundToDouble(double X) { return std::floor(X + 0.5); }
	static float TruncToFloat(float X) { return std::trunc(X); }
	static bool IsFinite(float X) { return std::isfinite(X); }
	static bool IsFinite(double X) { return std::isfinite(X); }
	static bool IsNaN(float X) { return std::isnan(X); }
	static bool IsNaN(double X) { return std::isnan(X); }
	// The tolerance is absolute and inclusive; pass a larger one for large values, whose
	// neighbouring floats lie further apart than the default.
	template <typename T>
	static bool IsNearlyEqual(T A, T B, T Tolerance = T(UE_SMALL_NUMBER)) { return Abs(A - B) <= Tolerance; }
	// Mixed float and double arguments need their own overloads because the template cannot deduce
	// one T from both.
	static bool IsNearlyEqual(float A, double B, double Tolerance = UE_DOUBLE_SMALL_NUMBER) { return std::abs(A - B) <= Tolerance; }
	static bool IsNearlyEqual(double A, float B, double Tolerance = UE_DOUBLE_SMALL_NUMBER) { return std::abs(A - B) <= Tolerance; }
	template <typename T>
	static bool IsNearlyZero(T A, T Tolerance = T(UE_SMALL_NUMBER)) { return Abs(A) <= Tolerance; }
	// The conditional has type double whichever branch is taken, so the result is double even for
	// float input. T = float only rounds the factor to float precision.
	template <typename T>
	static constexpr auto DegreesToRadians(T Degrees) { return Degrees * (std::is_same_v<T, float> ? float(UE_PI / 180.0) : UE_PI / 180.0); }
	template <typename T>
	static constexpr auto RadiansToDegrees(T Radians) { return Radians * (std::is_same_v<T, float> ? float(180.0 / UE_PI) : 180.0 / UE_PI); }
	// Brings X into the range from Min up to but not including Max: over 0 to 360, 370 gives 10,
	// -10 gives 350 and 360 gives 0.
	template <typename T>
	static T Wrap(T X, T Min, T Max)
	{
		const T Size = Max - Min;
		// An empty range returns Max, since fmod by zero would give NaN.
		if (Size == T(0)) return Max;
		T R = std::fmod(X - Min, Size);
		// fmod takes the sign of X - Min, so values below Min need one more Size.
		if (R < T(0)) R += Size;
		return R + Min;
	}
	// Moves a share DeltaTime * Speed of the remaining distance, so steps shrink near the target.
	// From 0 to 100 with 0.1 s and speed 5, one step reaches 50.
	static float FInterpTo(float Current, float Target, float DeltaTime, float Speed)
	{
		// A speed of zero or less jumps straight to the target; it does not hold Current still.
		if (Speed <= 0.0f) return Target;
		const float Dist = Target - Current;
		// Snaps once the gap is below about 0.0001, so the approach ends instead of creeping on.
		if (Dist * Dist < UE_SMALL_NUMBER) return Target;
		// The clamp stops a long frame from overshooting, and a negative DeltaTime from moving
		// away.
		return Current + Dist * Clamp(DeltaTime * Speed, 0.0f, 1.0f);
	}
	static double FInterpTo(double Current, double Target, double DeltaTime, double Speed)
	{
		if (Speed <= 0.0) return Target;
		const double Dist = Target - Current;
		if (Dist * Dist < UE_DOUBLE_SMALL_NUMBER) return Target;
		return Current + Dist * Clamp(DeltaTime * Speed, 0.0, 1.0);
	}
	// Both -180 and 180 are left as they are, unlike TRotator::NormalizeAxis, which turns -180
	// into 180. It removes one turn per pass, so it suits angles only a few turns out.
	static float UnwindDegrees(float A) { while (A > 180.f) A -= 360.f; while (A < -180.f) A += 360.f; return A; }
	static double UnwindDegrees(double A) { while (A > 180.0) A -= 360.0; while (A < -180.0) A += 360.0; return A; }
	// Maps 2.5 in 0..10 to 25 in 0..100, and 15 to the end value 100. Either range may run
	// downwards, but InA and InB must differ because their difference is the divisor.
	template <typename T>
	static T GetMappedRangeValueClamped(T InA, T InB, T OutA, T OutB, T Value)
	{
		const T Alpha = Clamp((Value - InA) / (InB - InA), T(0), T(1));
		return OutA + Alpha * (OutB - OutA);
	}
	static int32 RandRange(int32 Min, int32 Max);
	static float FRandRange(float Min, float Max);
	static float FRand();
	static int32 Rand();
};
