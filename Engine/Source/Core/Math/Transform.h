// Scale, then rotation, then translation.
#pragma once

#include "Math/Quat.h"

namespace UE::Math
{
// Rotation is expected to be a unit quaternion: nothing here normalises it, and the inverse
// functions rely on its conjugate.
template <typename T>
struct TTransform
{
	static const TTransform Identity;

	TTransform() = default;
	// The constructors taking one part leave the others at identity. They are explicit so that a
	// vector or rotation does not turn into a transform unnoticed.
	explicit TTransform(const TVector<T>& InTranslation) : Translation(InTranslation) {}
	explicit TTransform(const TQuat<T>& InRotation) : Rotation(InRotation) {}
	explicit TTransform(const TRotator<T>& InRotation) : Rotation(InRotation) {}
	TTransform(const TQuat<T>& InRotation, const TVector<T>& InTranslation, const TVector<T>& InScale = TVector<T>(1, 1, 1))
		: Rotation(InRotation), Translation(InTranslation), Scale3D(InScale) {}
	TTransform(const TRotator<T>& InRotation, const TVector<T>& InTranslation, const TVector<T>& InScale = TVector<T>(1, 1, 1))
		: Rotation(InRotation), Translation(InTranslation), Scale3D(InScale) {}

	TVector<T> GetLocation() const { return Translation; }
	TVector<T> GetTranslation() const { return Translation; }
	TQuat<T> GetRotation() const { return Rotation; }
	TRotator<T> Rotator() const { return Rotation.Rotator(); }
	TVector<T> GetScale3D() const { return Scale3D; }
	void SetLocation(const TVector<T>& V) { Translation = V; }
	void SetTranslation(const TVector<T>& V) { Translation = V; }
	void SetRotation(const TQuat<T>& Q) { Rotation = Q; }
	void SetScale3D(const TVector<T>& V) { Scale3D = V; }
	void AddToTranslation(const TVector<T>& V) { Translation += V; }

	// With scale 2, yaw 90 and translation (10, 0, 0), the point (1, 0, 0) becomes (2, 0, 0), then
	// (0, 2, 0), then (10, 2, 0).
	TVector<T> TransformPosition(const TVector<T>& V) const { return Rotation.RotateVector(Scale3D * V) + Translation; }
	TVector<T> TransformPositionNoScale(const TVector<T>& V) const { return Rotation.RotateVector(V) + Translation; }
	// For directions and offsets: translation is left out, but scale still changes the length.
	TVector<T> TransformVector(const TVector<T>& V) const { return Rotation.RotateVector(Scale3D * V); }
	TVector<T> TransformVectorNoScale(const TVector<T>& V) const { return Rotation.RotateVector(V); }
	TQuat<T> TransformRotation(const TQuat<T>& Q) const { return Rotation * Q; }
	// Undoes the steps in reverse order: (10, 2, 0) from the example above goes to (0, 2, 0), (2,
	// 0, 0) and back to (1, 0, 0).
	TVector<T> InverseTransformPosition(const TVector<T>& V) const { return SafeDivide(Rotation.UnrotateVector(V - Translation)); }
	TVector<T> InverseTransformVector(const TVector<T>& V) const { return SafeDivide(Rotation.UnrotateVector(V)); }

	// A * B: first A, then B (A is the child's relative transform, B the parent's world transform).
	TTransform operator*(const TTransform& Parent) const
	{
		TTransform Out;
		// The quaternion product applies its right operand first, so the order is the reverse of
		// this operator's.
		Out.Rotation = Parent.Rotation * Rotation;
		Out.Scale3D = Parent.Scale3D * Scale3D;
		// The child's translation is measured in the parent's space, so the parent's scale and
		// rotation act on it before the parent's own offset is added.
		Out.Translation = Parent.Rotation.RotateVector(Parent.Scale3D * Translation) + Parent.Translation;
		return Out;
	}
	// This transform expressed relative to Other.
	TTransform GetRelativeTransform(const TTransform& Other) const
	{
		// Built so that the result times Other gives this transform back, provided Other has no
		// zero scale.
		TTransform Out;
		const TQuat<T> InverseRotation = Other.Rotation.Inverse();
		Out.Rotation = InverseRotation * Rotation;
		Out.Scale3D = Other.SafeDivideScale(Scale3D);
		Out.Translation = Other.SafeDivide(InverseRotation.RotateVector(Translation - Other.Translation));
		return Out;
	}
	// The identity seen from this transform: a scale of 2 becomes 0.5, and the offset is negated,
	// unrotated and divided by the scale.
	TTransform Inverse() const { return Identity.GetRelativeTransform(*this); }
	bool Equals(const TTransform& Other, T Tolerance = T(UE_KINDA_SMALL_NUMBER)) const
	{
		return Rotation.Equals(Other.Rotation, Tolerance) && Translation.Equals(Other.Translation, Tolerance)
			&& Scale3D.Equals(Other.Scale3D, Tolerance);
	}
	// Axis 0 is X, 1 is Y and any other value is Z. Scale is ignored, so the result has unit
	// length.
	TVector<T> GetUnitAxis(int32 Axis) const
	{
		return Rotation.RotateVector(Axis == 0 ? TVector<T>(1, 0, 0) : (Axis == 1 ? TVector<T>(0, 1, 0) : TVector<T>(0, 0, 1)));
	}

private:
	// An axis with scale 0 yields 0 instead of infinity or NaN, so a flattened axis cannot be
	// recovered by the inverse functions.
	TVector<T> SafeDivide(const TVector<T>& V) const
	{
		return {Scale3D.X != 0 ? V.X / Scale3D.X : 0, Scale3D.Y != 0 ? V.Y / Scale3D.Y : 0, Scale3D.Z != 0 ? V.Z / Scale3D.Z : 0};
	}
	TVector<T> SafeDivideScale(const TVector<T>& V) const { return SafeDivide(V); }

	TQuat<T> Rotation;
	TVector<T> Translation;
	// Needs its own default: a default vector is zero and would collapse every point onto the
	// translation.
	TVector<T> Scale3D = TVector<T>(1, 1, 1);
};

// Relies on the member defaults: identity rotation, zero translation, unit scale.
template <typename T> const TTransform<T> TTransform<T>::Identity;
}

using FTransform = UE::Math::TTransform<double>;
using FTransform3d = UE::Math::TTransform<double>;
using FTransform3f = UE::Math::TTransform<float>;
