// 128-bit unique ids.
#pragma once

#include "CoreMinimal.h"

enum class EGuidFormats
{
	// 32 upper-case hexadecimal digits: 00000000000000000000000000000000.
	Digits,
	DigitsLower,
	// 00000000-0000-0000-0000-000000000000
	DigitsWithHyphens,
	DigitsWithHyphensLower,
	// {00000000-0000-0000-0000-000000000000}
	DigitsWithHyphensInBraces,
	// (00000000-0000-0000-0000-000000000000)
	DigitsWithHyphensInParentheses,
	// {0x00000000,0x0000,0x0000,{0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00}}
	HexValuesInBraces,
	UniqueObjectGuid,
};

// The id is held as four 32-bit words. All four being zero is reserved to mean "no id", which is
// also the default-constructed state.
struct FGuid
{
	uint32 A = 0;
	uint32 B = 0;
	uint32 C = 0;
	uint32 D = 0;

	constexpr FGuid() = default;
	constexpr FGuid(uint32 InA, uint32 InB, uint32 InC, uint32 InD) : A(InA), B(InB), C(InC), D(InD) {}

	// From the kernel's random source (a version 4 id).
	static FGuid NewGuid();
	// Strict: the text must be exactly in Format.
	static bool ParseExact(const FString& Text, EGuidFormats Format, FGuid& OutGuid);
	// Any of the hyphenated, braced or plain-digit forms.
	static bool Parse(const FString& Text, FGuid& OutGuid);

	// ORing the words gives zero only if each one is zero, so a single set bit anywhere makes the
	// id valid.
	bool IsValid() const { return (A | B | C | D) != 0; }
	void Invalidate() { A = B = C = D = 0; }
	FString ToString(EGuidFormats Format = EGuidFormats::Digits) const;
	void AppendString(FString& Out, EGuidFormats Format = EGuidFormats::Digits) const;

	// Indices 0, 1 and 2 select A, B and C. Any other index selects D, with no range check.
	uint32& operator[](int32 Index) { return Index == 0 ? A : (Index == 1 ? B : (Index == 2 ? C : D)); }
	friend bool operator==(const FGuid& X, const FGuid& Y) { return X.A == Y.A && X.B == Y.B && X.C == Y.C && X.D == Y.D; }
	friend bool operator!=(const FGuid& X, const FGuid& Y) { return !(X == Y); }
	friend bool operator<(const FGuid& X, const FGuid& Y)
	{
		// The first differing word decides, starting from A, so {1,9,0,0} sorts before {2,0,0,0}.
		// Equal ids give false, as ordered containers need.
		return X.A != Y.A ? X.A < Y.A : X.B != Y.B ? X.B < Y.B : X.C != Y.C ? X.C < Y.C : X.D < Y.D;
	}
};

inline FString LexToString(const FGuid& Guid)
{
	return Guid.ToString();
}
