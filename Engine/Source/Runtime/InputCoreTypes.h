// Keys by engine name; FKey compares by name (ignoring case).
#pragma once

#include "CoreMinimal.h"
#include "Internationalization/Text.h"

// A key is just a name: any string makes an FKey, whether or not EKeys lists it, so a misspelt
// name still compiles and simply equals none of the listed keys.
struct FKey
{
	// The name is then None, which is not equal to EKeys::Invalid, whose name is "Invalid".
	FKey() = default;
	// The string constructors are implicit, so a literal can be passed where a key is expected;
	// the one from FName must be written out.
	FKey(const TCHAR* InName) : KeyName(InName) {}
	FKey(const ANSICHAR* InName) : KeyName(InName) {}
	explicit FKey(FName InName) : KeyName(InName) {}

	FName GetFName() const { return KeyName; }
	FString ToString() const { return KeyName.ToString(); }
	FText GetDisplayName(bool bLongDisplayName = true) const;
	bool IsValid() const;
	// Decided by the name's prefix alone: Gamepad_LeftX passes and LeftShift does not, so a new
	// gamepad key needs the prefix to be recognised.
	bool IsGamepadKey() const { return KeyName.ToString().StartsWith(TEXT("Gamepad_")); }
	// Stick and trigger axes.
	bool IsAnalog() const;
	bool IsAxis1D() const { return IsAnalog(); }

	friend bool operator==(const FKey& A, const FKey& B) { return A.KeyName == B.KeyName; }
	// Defined through the equality operator so that the two cannot disagree.
	friend bool operator!=(const FKey& A, const FKey& B) { return !(A == B); }

private:
	FName KeyName;
};

// Lets FKey index the standard unordered containers, such as the key map in FEngineInput.
template <>
struct std::hash<FKey>
{
	// Hashes the same name that equality compares, as unordered containers need equal keys to have
	// equal hashes; change both together.
	std::size_t operator()(const FKey& Key) const { return std::hash<FName>()(Key.GetFName()); }
};

struct EKeys
{
// One argument supplies both the constant and its engine name: TERVALON_KEY(SpaceBar) declares
// SpaceBar holding "SpaceBar". Renaming a constant therefore also changes the name that FindByName
// has to be given.
#define TERVALON_KEY(Name) inline static const FKey Name{TEXT(#Name)};
	// Adding or moving an entry changes the order GetAllKeys promises. Digits are spelled out
	// because an identifier cannot start with one. Each trigger has two separate keys, for example
	// Gamepad_LeftTriggerAxis and Gamepad_LeftTrigger.
	TERVALON_KEY(A) TERVALON_KEY(B) TERVALON_KEY(C) TERVALON_KEY(D) TERVALON_KEY(E) TERVALON_KEY(F) TERVALON_KEY(G)
	TERVALON_KEY(H) TERVALON_KEY(I) TERVALON_KEY(J) TERVALON_KEY(K) TERVALON_KEY(L) TERVALON_KEY(M) TERVALON_KEY(N)
	TERVALON_KEY(O) TERVALON_KEY(P) TERVALON_KEY(Q) TERVALON_KEY(R) TERVALON_KEY(S) TERVALON_KEY(T) TERVALON_KEY(U)
	TERVALON_KEY(V) TERVALON_KEY(W) TERVALON_KEY(X) TERVALON_KEY(Y) TERVALON_KEY(Z)
	TERVALON_KEY(Zero) TERVALON_KEY(One) TERVALON_KEY(Two) TERVALON_KEY(Three) TERVALON_KEY(Four)
	TERVALON_KEY(Five) TERVALON_KEY(Six) TERVALON_KEY(Seven) TERVALON_KEY(Eight) TERVALON_KEY(Nine)
	TERVALON_KEY(F1) TERVALON_KEY(F2) TERVALON_KEY(F3) TERVALON_KEY(F4) TERVALON_KEY(F5) TERVALON_KEY(F6)
	TERVALON_KEY(F7) TERVALON_KEY(F8) TERVALON_KEY(F9) TERVALON_KEY(F10) TERVALON_KEY(F11) TERVALON_KEY(F12)
	TERVALON_KEY(Enter) TERVALON_KEY(Escape) TERVALON_KEY(SpaceBar) TERVALON_KEY(BackSpace) TERVALON_KEY(Tab)
	TERVALON_KEY(Up) TERVALON_KEY(Down) TERVALON_KEY(Left) TERVALON_KEY(Right)
	TERVALON_KEY(Home) TERVALON_KEY(End) TERVALON_KEY(PageUp) TERVALON_KEY(PageDown) TERVALON_KEY(Insert) TERVALON_KEY(Delete)
	TERVALON_KEY(LeftShift) TERVALON_KEY(RightShift) TERVALON_KEY(LeftControl) TERVALON_KEY(RightControl)
	TERVALON_KEY(LeftAlt) TERVALON_KEY(RightAlt) TERVALON_KEY(CapsLock) TERVALON_KEY(Pause)
	TERVALON_KEY(Minus) TERVALON_KEY(Equals) TERVALON_KEY(Comma) TERVALON_KEY(Period) TERVALON_KEY(Slash)
	TERVALON_KEY(Semicolon) TERVALON_KEY(Apostrophe) TERVALON_KEY(LeftBracket) TERVALON_KEY(RightBracket)
	TERVALON_KEY(Backslash) TERVALON_KEY(Tilde)
	TERVALON_KEY(LeftMouseButton) TERVALON_KEY(RightMouseButton) TERVALON_KEY(MiddleMouseButton)
	TERVALON_KEY(Gamepad_LeftX) TERVALON_KEY(Gamepad_LeftY) TERVALON_KEY(Gamepad_RightX) TERVALON_KEY(Gamepad_RightY)
	TERVALON_KEY(Gamepad_LeftTriggerAxis) TERVALON_KEY(Gamepad_RightTriggerAxis)
	TERVALON_KEY(Gamepad_LeftThumbstick) TERVALON_KEY(Gamepad_RightThumbstick)
	TERVALON_KEY(Gamepad_Special_Left) TERVALON_KEY(Gamepad_Special_Right)
	TERVALON_KEY(Gamepad_FaceButton_Bottom) TERVALON_KEY(Gamepad_FaceButton_Right)
	TERVALON_KEY(Gamepad_FaceButton_Left) TERVALON_KEY(Gamepad_FaceButton_Top)
	TERVALON_KEY(Gamepad_LeftShoulder) TERVALON_KEY(Gamepad_RightShoulder)
	TERVALON_KEY(Gamepad_LeftTrigger) TERVALON_KEY(Gamepad_RightTrigger)
	TERVALON_KEY(Gamepad_DPad_Up) TERVALON_KEY(Gamepad_DPad_Down) TERVALON_KEY(Gamepad_DPad_Right) TERVALON_KEY(Gamepad_DPad_Left)
	TERVALON_KEY(Invalid)
#undef TERVALON_KEY

	// Every key above but Invalid, in this order.
	static const TArray<FKey>& GetAllKeys();
	// The key of that engine name ("SpaceBar", ignoring case), or Invalid.
	static FKey FindByName(const FString& Name);
};
