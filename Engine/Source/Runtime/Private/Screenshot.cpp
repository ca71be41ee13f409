// The pending screenshot: written as a PNG through a durable replacement, after the frame is drawn.
#include "Engine/Screenshots.h"

#include "ImageUtils.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include <cstdio>
#include <string_view>

// Only one request is held: a second call before the capture replaces the first one's name and UI
// flag.
void FScreenshotRequest::RequestScreenshot(const FString& InFilename, bool bInShowUI, bool bAddFilenameSuffix, bool bHdrScreenshot)
{
	// Without a name the engine numbers "ScreenShot" in the screenshot folder.
	FString Name = InFilename.IsEmpty() ? FPaths::ScreenShotDir() + TEXT("ScreenShot") : InFilename;
	if (FPaths::IsRelative(Name)) Name = FPaths::ScreenShotDir() / Name;
	// Dropped so that a number can go before the extension: "shot.png" becomes "shot00000.png".
	// Any other extension stays, so "shot.jpg" ends as "shot.jpg.png".
	if (FPaths::GetExtension(Name).Equals(TEXT("png"), ESearchCase::IgnoreCase)) Name = FPaths::ChangeExtension(Name, FString());
	Filename = Name + TEXT(".png");
	if (bAddFilenameSuffix || InFilename.IsEmpty())
	{
		// If all numbers from 00000 to 99999 are taken, Filename keeps the unnumbered name set
		// above.
		for (int32 Index = 0; Index < 100000; ++Index)
		{
			const FString Candidate = Name + FString::Printf(TEXT("%05d.png"), Index);
			if (IFileManager::Get().FileSize(*Candidate) < 0)
			{
				Filename = Candidate;
				break;
			}
		}
	}
	bShowUI = bInShowUI;
	bIsScreenshotRequested = true;
}

void FScreenshotRequest::Reset()
{
	bIsScreenshotRequested = false;
	Filename.Empty();
	bShowUI = false;
}

bool TervalonScreenshots::WritePng(const FString& Path, const Tervalon::Platform::FImage& Image)
{
	if (Image.Width <= 0 || Image.Height <= 0 || Image.Rgba.size() != static_cast<std::size_t>(Image.Width) * Image.Height * 4) return false;
	TArray<FColor> Colors;
	Colors.SetNumUninitialized(Image.Width * Image.Height);
	for (int32 I = 0; I < Colors.Num(); ++I)
	{
		const uint8* P = &Image.Rgba[static_cast<std::size_t>(I) * 4];
		// Alpha is forced to opaque, so whatever the capture left in that channel can't make the
		// picture see-through.
		Colors[I] = FColor(P[0], P[1], P[2], 255);
	}
	TArray<uint8> Png;
	if (!FImageUtils::PNGCompressImageArray(Image.Width, Image.Height, Colors, Png)) return false;
	// The file appears under its name only once complete and flushed to disk.
	return TervalonReplaceFile(Path, std::string_view(reinterpret_cast<const char*>(Png.GetData()), static_cast<std::size_t>(Png.Num())));
}

bool TervalonScreenshots::CompletePending(const std::function<bool(bool bShowUI, Tervalon::Platform::FImage&)>& Capture)
{
	// Having nothing to do counts as success, so true doesn't prove that a file was written.
	if (!FScreenshotRequest::bIsScreenshotRequested) return true;
	Tervalon::Platform::FImage Image;
	const FString Path = FScreenshotRequest::Filename;
	// Stops at the first failure: an empty Capture is never called, and a failed one writes no
	// file.
	const bool bWritten = Capture && Capture(FScreenshotRequest::bShowUI, Image) && WritePng(Path, Image);
	if (!bWritten) std::fprintf(stderr, "Screenshot: could not write %s\n", ToUtf8(Path).c_str());
	// Cleared after a failure too, so a capture that can't succeed is reported once instead of
	// being retried on the next call.
	FScreenshotRequest::Reset();
	return bWritten;
}
