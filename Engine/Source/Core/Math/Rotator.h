// Rotations as pitch, yaw and roll in degrees, with the engine's rotation matrix:
// X axis (cp·cy, cp·sy, sp), Y axis (sr·sp·cy − cr·sy, sr·sp·sy + cr·cy, −sr·cp),
// Z axis (−(cr·sp·cy + sr·sy), cy·sr − cr·sp·sy, cr·cp).
#pragma once

#include "Math/Vector.h"

namespace UE::Math
{
// Quat.h includes this header, so the type can only be declared here.
template <typename T>
struct TQuat;

// Where the unit X, Y and Z axes end up after a rotation; these are the columns of its matrix.
template <typename T>
struct TRotationAxes
{
	TVector<T> X;
	TVector<T> Y;
	TVector<T> Z;
};

template <typename T>
struct TRotator
{
	T Pitch = 0;
	T Yaw = 0;
	T Roll = 0;

	static const TRotator ZeroRotator;

	constexpr TRotator() = default;
	constexpr explicit TRotator(T V) : Pitch(V), Yaw(V), Roll(V) {}
	constexpr TRotator(T InPitch, T InYaw, T InRoll) : Pitch(InPitch), Yaw(InYaw), Roll(InRoll) {}
	explicit TRotator(const TQuat<T>& Quat);
	template <typename U>
	explicit constexpr TRotator(const TRotator<U>& Other) : Pitch(T(Other.Pitch)), Yaw(T(Other.Yaw)), Roll(T(Other.Roll)) {}

	// Adds angles one by one without wrapping: yaw 170 plus 20 is 190. This is not the same as
	// applying one rotation after the other, for which quaternions are multiplied.
	TRotator operator+(const TRotator& R) const { return {Pitch + R.Pitch, Yaw + R.Yaw, Roll + R.Roll}; }
	TRotator operator-(const TRotator& R) const { return {Pitch - R.Pitch, Yaw - R.Yaw, Roll - R.Roll}; }
	TRotator operator-() const { return {-Pitch, -Yaw, -Roll}; }
	template <typename S, typename = std::enable_if_t<std::is_arithmetic_v<S>>>
	TRotator operator*(S Scale) const { return {T(Pitch * Scale), T(Yaw * Scale), T(Roll * Scale)}; }
	TRotator& operator+=(const TRotator& R) { Pitch += R.Pitch; Yaw += R.Yaw; Roll += R.Roll; return *this; }
	TRotator& operator-=(const TRotator& R) { Pitch -= R.Pitch; Yaw -= R.Yaw; Roll -= R.Roll; return *this; }
	// Compares the raw angles, so yaw 0 and yaw 360 differ here while Equals accepts them as the
	// same.
	bool operator==(const TRotator& R) const { return Pitch == R.Pitch && Yaw == R.Yaw && Roll == R.Roll; }
	bool operator!=(const TRotator& R) const { return !(*this == R); }

	TRotator& Add(T DeltaPitch, T DeltaYaw, T DeltaRoll) { Pitch += DeltaPitch; Yaw += DeltaYaw; Roll += DeltaRoll; return *this; }
	// Whole turns count as zero, so a yaw of 720 passes.
	bool IsZero() const { return ClampAxis(Pitch) == 0 && ClampAxis(Yaw) == 0 && ClampAxis(Roll) == 0; }
	bool IsNearlyZero(T Tolerance = T(UE_KINDA_SMALL_NUMBER)) const
	{
		return FMath::Abs(NormalizeAxis(Pitch)) <= Tolerance && FMath::Abs(NormalizeAxis(Yaw)) <= Tolerance
			&& FMath::Abs(NormalizeAxis(Roll)) <= Tolerance;
	}
	// The difference is normalised before the test, so 359.99995 and 0 are 0.00005 apart, not
	// almost a full turn.
	bool Equals(const TRotator& R, T Tolerance = T(UE_KINDA_SMALL_NUMBER)) const
	{
		return FMath::Abs(NormalizeAxis(Pitch - R.Pitch)) <= Tolerance && FMath::Abs(NormalizeAxis(Yaw - R.Yaw)) <= Tolerance
			&& FMath::Abs(NormalizeAxis(Roll - R.Roll)) <= Tolerance;
	}
	// Infinite angles are reported as well as NaN.
	bool ContainsNaN() const { return !std::isfinite(Pitch) || !std::isfinite(Yaw) || !std::isfinite(Roll); }

	// Angle in [0, 360).
	static T ClampAxis(T Angle)
	{
		// fmod keeps the sign of the angle, hence the correction: -450 gives -90, then 270.
		Angle = std::fmod(Angle, T(360));
		if (Angle < 0) Angle += T(360);
		return Angle;
	}
	// Angle in (-180, 180].
	static T NormalizeAxis(T Angle)
	{
		Angle = ClampAxis(Angle);
		// 270 becomes -90, while exactly 180 stays 180.
		if (Angle > T(180)) Angle -= T(360);
		return Angle;
	}
	// Wraps each axis separately; a pitch of 120 stays 120 and is not folded into ±90.
	void Normalize() { Pitch = NormalizeAxis(Pitch); Yaw = NormalizeAxis(Yaw); Roll = NormalizeAxis(Roll); }
	TRotator GetNormalized() const { TRotator R(*this); R.Normalize(); return R; }
	TRotator Clamp() const { return {ClampAxis(Pitch), ClampAxis(Yaw), ClampAxis(Roll)}; }
	TRotator GetDenormalized() const { return Clamp(); }

	// Each call computes six sines and cosines; keep the result when rotating many vectors by one
	// rotator, since RotateVector calls this each time.
	TRotationAxes<T> Axes() const
	{
		const T P = FMath::DegreesToRadians(Pitch), Yw = FMath::DegreesToRadians(Yaw), R = FMath::DegreesToRadians(Roll);
		const T SP = std::sin(P), CP = std::cos(P), SY = std::sin(Yw), CY = std::cos(Yw), SR = std::sin(R), CR = std::cos(R);
		return {
			TVector<T>(CP * CY, CP * SY, SP),
			TVector<T>(SR * SP * CY - CR * SY, SR * SP * SY + CR * CY, -SR * CP),
			TVector<T>(-(CR * SP * CY + SR * SY), CY * SR - CR * SP * SY, CR * CP),
		};
	}
	TVector<T> RotateVector(const TVector<T>& V) const
	{
		const TRotationAxes<T> A = Axes();
		// V's components weigh the rotated axes: with yaw 90, (1, 0, 0) becomes the X axis, (0, 1,
		// 0).
		return A.X * V.X + A.Y * V.Y + A.Z * V.Z;
	}
	TVector<T> UnrotateVector(const TVector<T>& V) const
	{
		const TRotationAxes<T> A = Axes();
		// The axes are perpendicular unit vectors, so projecting V on each of them undoes
		// RotateVector without a matrix inverse.
		return {A.X | V, A.Y | V, A.Z | V};
	}
	// Forward direction.
	TVector<T> Vector() const { return Axes().X; }
	TQuat<T> Quaternion() const;
	// Recovers angles from the matrix entries, so the result may be another spelling of the same
	// rotation: pitch 120 comes back as pitch 60 with yaw and roll half a turn.
	static TRotator FromAxes(const TRotationAxes<T>& A)
	{
		// Dividing by the horizontal length, which is not negative, keeps pitch within ±90.
		const T Pitch = FMath::RadiansToDegrees(std::atan2(A.X.Z, std::sqrt(A.X.X * A.X.X + A.X.Y * A.X.Y)));
		const T Yaw = FMath::RadiansToDegrees(std::atan2(A.X.Y, A.X.X));
		// These entries are sr·cp and cr·cp; atan2 needs only their ratio and signs, so a positive
		// cp drops out.
		const T Roll = FMath::RadiansToDegrees(std::atan2(-A.Y.Z, A.Z.Z));
		return {Pitch, Yaw, Roll};
	}
	FString ToString() const { return FString::Printf(TEXT("P=%f Y=%f R=%f"), Pitch, Yaw, Roll); }
};

template <typename T> const TRotator<T> TRotator<T>::ZeroRotator(0, 0, 0);

// Defined here because TVector only sees a forward declaration of TRotator. (1, 1, 0) gives yaw 45
// and pitch 0; the zero vector gives the zero rotator, as atan2(0, 0) is 0.
template <typename T>
TRotator<T> TVector<T>::Rotation() const
{
	const T Yaw = FMath::RadiansToDegrees(std::atan2(Y, X));
	const T Pitch = FMath::RadiansToDegrees(std::atan2(Z, std::sqrt(X * X + Y * Y)));
	return TRotator<T>(Pitch, Yaw, 0);
}

template <typename T>
TRotator<T> TVector<T>::ToOrientationRotator() const
{
	return Rotation();
}
}

using FRotator = UE::Math::TRotator<double>;
using FRotator3d = UE::Math::TRotator<double>;
using FRotator3f = UE::Math::TRotator<float>;
