// FName: a case-insensitive name (tags, slots, subobject names).
#pragma once

#include "Containers/UnrealString.h"

enum EName
{
	NAME_None = 0,
};

// Keeps the text as written but compares it ignoring case, so "Head" equals "head" while ToString
// returns the original spelling.
class FName
{
public:
	FName() = default;
	// Leaves Text empty whatever is passed, so IsNone is true.
	FName(EName) {}
	FName(const TCHAR* Text) : Text(Text) {}
	FName(const ANSICHAR* Text) : Text(Text) {}
	explicit FName(const FString& Text) : Text(Text) {}

	FString ToString() const { return Text; }
	void ToString(FString& Out) const { Out = Text; }
	bool IsNone() const { return Text.IsEmpty(); }
	// True for the empty name too; use IsNone to test for absence.
	bool IsValid() const { return true; }
	bool IsEqual(const FName& Other) const { return Text.Equals(Other.Text, ESearchCase::IgnoreCase); }

	friend bool operator==(const FName& A, const FName& B) { return A.IsEqual(B); }
	friend bool operator!=(const FName& A, const FName& B) { return !A.IsEqual(B); }
	friend bool operator<(const FName& A, const FName& B) { return A.Text < B.Text; }

private:
	FString Text;
};

uint32 GetTypeHash(const FName& Name);

// Lets FName key the standard hash containers.
template <>
struct std::hash<FName>
{
	std::size_t operator()(const FName& Name) const { return GetTypeHash(Name); }
};
