/*
 * Answers questions about input keys from their names and from one fixed list of known keys.
 * IsValid and FindByName both search that list, so a new key constant must be added to it before
 * either will accept it. IsAnalog looks at the name alone.
 */
#include "InputCoreTypes.h"

FText FKey::GetDisplayName(bool bLongDisplayName) const
{
	return FText::FromString(KeyName.ToString());
}

bool FKey::IsValid() const
{
	return !KeyName.IsNone() && EKeys::GetAllKeys().Contains(*this);
}

bool FKey::IsAnalog() const
{
	const FString Name = KeyName.ToString();
	// The endings matter: Gamepad_LeftTriggerAxis matches as an axis, while Gamepad_LeftTrigger,
	// the button form, does not.
	return Name.StartsWith(TEXT("Gamepad_LeftX")) || Name.StartsWith(TEXT("Gamepad_LeftY")) || Name.StartsWith(TEXT("Gamepad_RightX"))
		|| Name.StartsWith(TEXT("Gamepad_RightY")) || Name.EndsWith(TEXT("TriggerAxis"));
}

const TArray<FKey>& EKeys::GetAllKeys()
{
	// Built once, on the first call, from copies of the key constants. Later calls return a
	// reference to the same array.
	static const TArray<FKey> All = {
		A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
		Zero, One, Two, Three, Four, Five, Six, Seven, Eight, Nine,
		F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
		Enter, Escape, SpaceBar, BackSpace, Tab, Up, Down, Left, Right, Home, End, PageUp, PageDown, Insert, Delete,
		LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, CapsLock, Pause,
		Minus, Equals, Comma, Period, Slash, Semicolon, Apostrophe, LeftBracket, RightBracket, Backslash, Tilde,
		LeftMouseButton, RightMouseButton, MiddleMouseButton,
		Gamepad_LeftX, Gamepad_LeftY, Gamepad_RightX, Gamepad_RightY, Gamepad_LeftTriggerAxis, Gamepad_RightTriggerAxis,
		Gamepad_LeftThumbstick, Gamepad_RightThumbstick, Gamepad_Special_Left, Gamepad_Special_Right,
		Gamepad_FaceButton_Bottom, Gamepad_FaceButton_Right, Gamepad_FaceButton_Left, Gamepad_FaceButton_Top,
		Gamepad_LeftShoulder, Gamepad_RightShoulder, Gamepad_LeftTrigger, Gamepad_RightTrigger,
		Gamepad_DPad_Up, Gamepad_DPad_Down, Gamepad_DPad_Right, Gamepad_DPad_Left,
	};
	return All;
}

FKey EKeys::FindByName(const FString& Name)
{
	for (const FKey& Key : GetAllKeys())
	{
		// Case is ignored, so "escape" finds a key named "Escape". An unknown name falls through
		// to Invalid.
		if (Key.ToString().Equals(Name, ESearchCase::IgnoreCase)) return Key;
	}
	return Invalid;
}
