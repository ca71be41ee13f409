// Unit quaternions; converted to and from rotators through the rotation matrix.
#pragma once

#include "Math/Rotator.h"

namespace UE::Math
{
template <typename T>
struct TQuat
{
	T X = 0;
	T Y = 0;
	T Z = 0;
	// W starts at 1 so that a default quaternion is the identity; all zeros would not be a
	// rotation.
	T W = 1;

	static const TQuat Identity;

	constexpr TQuat() = default;
	constexpr TQuat(T InX, T InY, T InZ, T InW) : X(InX), Y(InY), Z(InZ), W(InW) {}
	explicit TQuat(const TRotator<T>& R) { *this = FromAxes(R.Axes()); }
	// Axis must have unit length, as it is not normalised here. A quarter turn about Z gives (0,
	// 0, 0.7071, 0.7071).
	TQuat(const TVector<T>& Axis, T AngleRadians)
	{
		const T S = std::sin(AngleRadians / 2);
		X = Axis.X * S; Y = Axis.Y * S; Z = Axis.Z * S; W = std::cos(AngleRadians / 2);
	}

	// Expects perpendicular unit axes. The four branches solve the same equations but divide by
	// different components, chosen so that the divisor stays well away from zero.
	static TQuat FromAxes(const TRotationAxes<T>& A)
	{
		// Columns of the rotation matrix are the axes.
		const T M00 = A.X.X, M10 = A.X.Y, M20 = A.X.Z;
		const T M01 = A.Y.X, M11 = A.Y.Y, M21 = A.Y.Z;
		const T M02 = A.Z.X, M12 = A.Z.Y, M22 = A.Z.Z;
		const T Trace = M00 + M11 + M22;
		TQuat Q;
		// For a rotation matrix the trace is 4W² - 1, so here W is above one half and S equals 4W.
		// The identity has trace 3, S = 4 and W = 1.
		if (Trace > 0)
		{
			const T S = std::sqrt(Trace + 1) * 2;
			Q = {(M21 - M12) / S, (M02 - M20) / S, (M10 - M01) / S, S / 4};
		}
		else if (M00 > M11 && M00 > M22)
		{
			// X is the largest of the vector parts and S equals 4X. A half turn about X has
			// diagonal (1, -1, -1), so S = 4 and X = 1.
			const T S = std::sqrt(1 + M00 - M11 - M22) * 2;
			Q = {S / 4, (M01 + M10) / S, (M02 + M20) / S, (M21 - M12) / S};
		}
		else if (M11 > M22)
		{
			const T S = std::sqrt(1 + M11 - M00 - M22) * 2;
			Q = {(M01 + M10) / S, S / 4, (M12 + M21) / S, (M02 - M20) / S};
		}
		else
		{
			const T S = std::sqrt(1 + M22 - M00 - M11) * 2;
			Q = {(M02 + M20) / S, (M12 + M21) / S, S / 4, (M10 - M01) / S};
		}
		Q.Normalize();
		return Q;
	}

	// Computes V + 2W(Q × V) + 2Q × (Q × V) without building a matrix; valid for unit quaternions.
	// A quarter turn about Z takes (1, 0, 0) to (0, 1, 0).
	TVector<T> RotateVector(const TVector<T>& V) const
	{
		const TVector<T> Q(X, Y, Z);
		const TVector<T> Tv = (Q ^ V) * T(2);
		return V + Tv * W + (Q ^ Tv);
	}
	TVector<T> UnrotateVector(const TVector<T>& V) const { return Inverse().RotateVector(V); }
	// The conjugate, which equals the inverse only at unit length.
	TQuat Inverse() const { return {-X, -Y, -Z, W}; }
	// A * B applies B first, then A.
	TQuat operator*(const TQuat& B) const
	{
		return {
			W * B.X + X * B.W + Y * B.Z - Z * B.Y,
			W * B.Y - X * B.Z + Y * B.W + Z * B.X,
			W * B.Z + X * B.Y - Y * B.X + Z * B.W,
			W * B.W - X * B.X - Y * B.Y - Z * B.Z,
		};
	}
	bool operator==(const TQuat& Q) const { return X == Q.X && Y == Q.Y && Z == Q.Z && W == Q.W; }
	// A zero length, or one that is NaN, fails the test below and resets to the identity instead
	// of dividing.
	void Normalize()
	{
		const T S = std::sqrt(X * X + Y * Y + Z * Z + W * W);
		if (S > 0) { X /= S; Y /= S; Z /= S; W /= S; }
		else *this = TQuat();
	}
	TQuat GetNormalized() const { TQuat Q(*this); Q.Normalize(); return Q; }
	bool Equals(const TQuat& Q, T Tolerance = T(UE_KINDA_SMALL_NUMBER)) const
	{
		const bool Same = FMath::Abs(X - Q.X) <= Tolerance && FMath::Abs(Y - Q.Y) <= Tolerance && FMath::Abs(Z - Q.Z) <= Tolerance && FMath::Abs(W - Q.W) <= Tolerance;
		// Q and -Q describe the same rotation, so a match with all signs flipped counts too.
		// operator== does not allow for this.
		const bool Opposite = FMath::Abs(X + Q.X) <= Tolerance && FMath::Abs(Y + Q.Y) <= Tolerance && FMath::Abs(Z + Q.Z) <= Tolerance && FMath::Abs(W + Q.W) <= Tolerance;
		return Same || Opposite;
	}
	TRotationAxes<T> Axes() const
	{
		return {RotateVector(TVector<T>(1, 0, 0)), RotateVector(TVector<T>(0, 1, 0)), RotateVector(TVector<T>(0, 0, 1))};
	}
	TRotator<T> Rotator() const { return TRotator<T>::FromAxes(Axes()); }
	TVector<T> GetForwardVector() const { return RotateVector(TVector<T>(1, 0, 0)); }
	TVector<T> GetRightVector() const { return RotateVector(TVector<T>(0, 1, 0)); }
	TVector<T> GetUpVector() const { return RotateVector(TVector<T>(0, 0, 1)); }
};

template <typename T> const TQuat<T> TQuat<T>::Identity(0, 0, 0, 1);

// This and Quaternion are defined here because Rotator.h only forward-declares TQuat; code that
// calls them needs this header.
template <typename T>
TRotator<T>::TRotator(const TQuat<T>& Quat)
{
	*this = Quat.Rotator();
}

template <typename T>
TQuat<T> TRotator<T>::Quaternion() const
{
	return TQuat<T>(*this);
}
}

using FQuat = UE::Math::TQuat<double>;
using FQuat4f = UE::Math::TQuat<float>;
