// The keys' state for the current frame, fed by the platform's events or an input script.
#pragma once

#include "InputCoreTypes.h"

#include <unordered_map>

class FEngineInput
{
public:
	static FEngineInput& Get();

	// Starts a frame: presses and releases of the last frame are forgotten.
	void BeginFrame(double NowSeconds);
	void KeyDown(const FKey& Key);
	void KeyUp(const FKey& Key);
	void SetAxis(const FKey& Key, float Value);
	// Everything up, every axis at rest (focus lost, tear-down).
	void ReleaseAll();

	bool WasJustPressed(const FKey& Key) const;
	bool WasJustReleased(const FKey& Key) const;
	bool IsDown(const FKey& Key) const;
	float GetAnalog(const FKey& Key) const;
	float GetTimeDown(const FKey& Key) const;

private:
	struct FKeyState
	{
		bool bDown = false;
		bool bPressed = false;
		bool bReleased = false;
		float Axis = 0.0f;
		double DownSince = 0.0;
	};
	const FKeyState* Find(const FKey& Key) const;

	std::unordered_map<FKey, FKeyState> Keys;
	double Now = 0.0;
};
