// The viewport and the screenshot request.
#pragma once

#include "CoreMinimal.h"

class FViewport
{
public:
	virtual ~FViewport() = default;
	FIntPoint GetSizeXY() const { return Size; }
	void SetSizeXY(FIntPoint InSize) { Size = InSize; }
	virtual bool HasFocus() const { return bFocus; }
	void SetFocus(bool bInFocus) { bFocus = bInFocus; }

private:
	FIntPoint Size = FIntPoint(1280, 720);
	bool bFocus = true;
};

// One pending screenshot: the engine writes it (scene and, with bShowUI, the HUD) after the
// next frame is drawn, and clears the request once the file is complete or the capture failed.
class FScreenshotRequest
{
public:
	// An empty name gives "<Saved>/Screenshots/Linux/ScreenShot00000.png" onward (the first
	// unused number); with bAddFilenameSuffix a given name gets the first unused five-digit
	// number before its extension. A relative name is taken inside the screenshot folder.
	static void RequestScreenshot(const FString& InFilename, bool bInShowUI, bool bAddFilenameSuffix, bool bHdrScreenshot = false);
	static void RequestScreenshot(bool bInShowUI) { RequestScreenshot(FString(), bInShowUI, true); }
	static bool IsScreenshotRequested() { return bIsScreenshotRequested; }
	static const FString& GetFilename() { return Filename; }
	static bool ShouldShowUI() { return bShowUI; }
	static void Reset();

	static inline bool bIsScreenshotRequested = false;
	static inline FString Filename;
	static inline bool bShowUI = false;
};
