// FText: display text (a thin wrapper over FString here).
#pragma once

#include "CoreMinimal.h"

class FText
{
public:
	FText() = default;
	static FText FromString(const FString& Text) { FText T; T.Text = Text; return T; }
	static FText AsCultureInvariant(const FString& Text) { return FromString(Text); }
	static const FText& GetEmpty() { static const FText Empty; return Empty; }
	const FString& ToString() const { return Text; }
	bool IsEmpty() const { return Text.IsEmpty(); }

private:
	FString Text;
};
