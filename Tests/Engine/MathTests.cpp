/*
 * Checks rotations, transforms and component attachment against values worked out by hand. The
 * first tests use plain maths types; the fixture tests then apply the same rules through a parent
 * and child component, where world values come from relative ones and setting a world value must
 * solve for the relative one. ExpectNear serves both groups, since rotated values carry rounding
 * errors.
 */
#include "Components/SceneComponent.h"
#include "CoreMinimal.h"

#include <gtest/gtest.h>

namespace
{
// Compares each axis on its own, so a failure shows which one is off. Failures are reported from
// inside this helper, which is why the looping tests add a trace naming the case.
void ExpectNear(const FVector& Expected, const FVector& Actual, double Tolerance = 1e-9)
{
	EXPECT_NEAR(Expected.X, Actual.X, Tolerance);
	EXPECT_NEAR(Expected.Y, Actual.Y, Tolerance);
	EXPECT_NEAR(Expected.Z, Actual.Z, Tolerance);
}

// Out is In turned by Rotation, so one row can check the turn, its inverse and the quaternion
// form.
struct FRotationCase
{
	FRotator Rotation;
	FVector In;
	FVector Out;
};
}

// Hand-computed from the rotation matrix's axes.
TEST(RotatorMaths, RotateVectorFollowsTheEngineAxes)
{
	const double H = std::sqrt(0.5);
	// FRotator takes pitch, yaw and roll in degrees. Yaw 90 turns +X to +Y, pitch 90 lifts +X to
	// +Z, and roll 90 takes +Y to -Z. The last row comes to about (90.58, 34.77, -24.19).
	const FRotationCase Cases[] = {
		{FRotator(0, 90, 0), FVector(1, 0, 0), FVector(0, 1, 0)},
		{FRotator(0, 90, 0), FVector(0, 1, 0), FVector(-1, 0, 0)},
		{FRotator(90, 0, 0), FVector(1, 0, 0), FVector(0, 0, 1)},
		{FRotator(-45, 0, 0), FVector(1, 0, 0), FVector(H, 0, -H)},
		{FRotator(0, 0, 90), FVector(0, 1, 0), FVector(0, 0, -1)},
		{FRotator(0, 0, 90), FVector(0, 0, 1), FVector(0, 1, 0)},
		{FRotator(-14, 21, 0), FVector(100, 0, 0),
			FVector(100 * std::cos(-14 * PI / 180) * std::cos(21 * PI / 180), 100 * std::cos(-14 * PI / 180) * std::sin(21 * PI / 180),
				100 * std::sin(-14 * PI / 180))},
	};
	for (const FRotationCase& Case : Cases)
	{
		SCOPED_TRACE(ToUtf8(Case.Rotation.ToString()));
		ExpectNear(Case.Out, Case.Rotation.RotateVector(Case.In));
		ExpectNear(Case.In, Case.Rotation.UnrotateVector(Case.Out));
		ExpectNear(Case.Out, FQuat(Case.Rotation).RotateVector(Case.In));
	}
}

TEST(RotatorMaths, QuaternionRoundTripKeepsPitchYawRoll)
{
	// Pitch stays within 90 degrees and yaw and roll within 180, because beyond that another set
	// of angles describes the same rotation and the comparison would fail.
	const FRotator Rotations[] = {FRotator(-14, 21, 0), FRotator(30, -120, 45), FRotator(-80, 179, -170), FRotator(0, 0, 0)};
	for (const FRotator& Rotation : Rotations)
	{
		SCOPED_TRACE(ToUtf8(Rotation.ToString()));
		EXPECT_TRUE(FQuat(Rotation).Rotator().Equals(Rotation, 1e-9));
	}
}

TEST(TransformMaths, ChildTransformIsScaleThenRotationThenTranslationUpTheChain)
{
	const FTransform Parent(FRotator(0, 90, 0), FVector(100, 0, 0), FVector(2, 2, 2));
	const FTransform Child(FRotator::ZeroRotator, FVector(10, 0, 0));
	// The left transform applies first, so the child's goes before its parent's; swapping them
	// gives another result.
	const FTransform World = Child * Parent;
	// (10, 0, 0) scaled by 2, turned 90° to +Y, moved by (100, 0, 0).
	ExpectNear(FVector(100, 20, 0), World.GetLocation());
	EXPECT_TRUE(World.Rotator().Equals(FRotator(0, 90, 0), 1e-9));
	ExpectNear(FVector(2, 2, 2), World.GetScale3D());
	// Undoes the steps in reverse: subtracting (100, 20, 0) leaves (0, 10, 0), turning back gives
	// (10, 0, 0), and dividing by the scale gives (5, 0, 0).
	ExpectNear(FVector(5, 0, 0), World.InverseTransformPosition(FVector(100, 30, 0)));
	EXPECT_TRUE(World.GetRelativeTransform(Parent).Equals(Child, 1e-9));
}

class SceneComponentTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Parent.SetRelativeLocationAndRotation(FVector(1000, 0, 0), FRotator(0, 90, 0));
		Child.SetupAttachment(&Parent);
		Child.SetRelativeLocationAndRotation(FVector(0, 0, 140), FRotator(-10, 0, 0));
	}
	// Declared first and so destroyed last, since Child is attached to it.
	USceneComponent Parent;
	USceneComponent Child;
};

TEST_F(SceneComponentTest, WorldTransformComposesTheAttachment)
{
	ExpectNear(FVector(1000, 0, 140), Child.GetComponentLocation());
	Child.SetRelativeLocation(FVector(50, 0, 0));
	// The parent's yaw of 90 turns the offset of 50 along X into 50 along Y.
	ExpectNear(FVector(1000, 50, 0), Child.GetComponentLocation());
	EXPECT_TRUE(Child.GetComponentRotation().Equals(FRotator(-10, 90, 0), 1e-9));
}

TEST_F(SceneComponentTest, AbsoluteLocationIgnoresTheParentButRotationStillFollows)
{
	// The three flags stand for location, rotation and scale. With the first set, (0, 0, 140) is
	// read as a world position, while the parent's yaw still adds to the child's rotation.
	Child.SetAbsolute(true, false, false);
	ExpectNear(FVector(0, 0, 140), Child.GetComponentLocation());
	Parent.SetRelativeLocation(FVector(-5000, 7000, 30));
	ExpectNear(FVector(0, 0, 140), Child.GetComponentLocation());
	EXPECT_TRUE(Child.GetComponentRotation().Equals(FRotator(-10, 90, 0), 1e-9));
}

TEST_F(SceneComponentTest, SetWorldRotationAndLocationSolveForTheRelativeTransform)
{
	Child.SetWorldRotation(FRotator(-45, 0, 0));
	EXPECT_TRUE(Child.GetComponentRotation().Equals(FRotator(-45, 0, 0), 1e-9));
	// The parent already supplies yaw 90, so the relative yaw must be -90 to reach 0 in the world.
	EXPECT_TRUE(Child.GetRelativeRotation().Equals(FRotator(-45, -90, 0), 1e-9));
	Child.SetWorldLocation(FVector(1000, 300, 0));
	ExpectNear(FVector(1000, 300, 0), Child.GetComponentLocation());
	// The offset from the parent is (0, 300, 0); turned back by 90 degrees it becomes (300, 0, 0).
	ExpectNear(FVector(300, 0, 0), Child.GetRelativeLocation());
}

TEST_F(SceneComponentTest, VisibilityIsPerComponentUnlessPropagated)
{
	Parent.SetVisibility(false);
	EXPECT_FALSE(Parent.IsVisible());
	EXPECT_TRUE(Child.IsVisible());
	// The parent is already hidden here, so the call must still reach the children when its own
	// value does not change.
	Parent.SetVisibility(false, true);
	EXPECT_FALSE(Child.IsVisible());
}

TEST_F(SceneComponentTest, AttachmentRefusesLoops)
{
	EXPECT_FALSE(Parent.AttachToComponent(&Child, FAttachmentTransformRules::KeepRelativeTransform));
	// The refused call leaves the parent unattached, so walking up the chain of parents still
	// ends.
	EXPECT_EQ(nullptr, Parent.GetAttachParent());
	EXPECT_FALSE(Child.AttachToComponent(&Child, FAttachmentTransformRules::KeepRelativeTransform));
}

TEST(MathHelpers, ClampAndAbsTakeMixedTypes)
{
	EXPECT_EQ(1.0f, FMath::Clamp(1.5f, 0.0f, 1.0f));
	EXPECT_EQ(-1.0, FMath::Clamp(-2.5, -1.0, 1.0));
	// A float value with double bounds must compile and keep its value when it lies inside them.
	EXPECT_EQ(0.5, FMath::Clamp(0.5f, 0.0, 1.0));
	EXPECT_EQ(3, FMath::Abs(-3));
}
