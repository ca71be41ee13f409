/*
 * Turns a frame's text items into escaped, tab-separated lines and writes them only when they
 * differ from the lines kept from the frame before. RecordFrame does nothing until Open has
 * succeeded. Close also clears the comparison state, so a reopened log starts afresh.
 */
#include "HudLog.h"

#include <cmath>

namespace
{
std::string Escaped(const FString& Text)
{
	std::string Out;
	for (const char C : ToUtf8(Text))
	{
		// Doubling the backslash keeps a literal \t in the text distinct from an escaped tab.
		if (C == '\t') Out += "\\t";
		else if (C == '\n') Out += "\\n";
		else if (C == '\r') Out += "\\r";
		else if (C == '\\') Out += "\\\\";
		else Out.push_back(C);
	}
	return Out;
}

long long Rounded(float Value)
{
	return static_cast<long long>(std::llround(Value));
}
}

FHudLog::~FHudLog()
{
	Close();
}

bool FHudLog::Open(const FString& Path, std::string& Error)
{
	Close();
	File = std::fopen(ToUtf8(Path).c_str(), "wb");
	if (!File) Error = "cannot write the HUD log " + ToUtf8(Path);
	return File != nullptr;
}

std::vector<std::string> FHudLog::FrameLines(const TArray<FCanvasDrawItem>& Items)
{
	std::vector<std::string> Lines;
	for (const FCanvasDrawItem& Item : Items)
	{
		if (Item.Kind != FCanvasDrawItem::EKind::Text) continue;
		Lines.push_back(std::to_string(Rounded(Item.X)) + "\t" + std::to_string(Rounded(Item.Y)) + "\t" + Escaped(Item.Text));
	}
	return Lines;
}

void FHudLog::RecordFrame(int64 Frame, const TArray<FCanvasDrawItem>& Items)
{
	if (!File) return;
	std::vector<std::string> Lines = FrameLines(Items);
	if (!bFirst && Lines == Previous) return;
	bFirst = false;
	for (const std::string& Line : Lines) std::fprintf(File, "%lld\t%s\n", static_cast<long long>(Frame), Line.c_str());
	// Hands the lines to the system at once, so they survive a process that ends without Close.
	std::fflush(File);
	Previous = std::move(Lines);
}

void FHudLog::Close()
{
	if (File) std::fclose(File);
	File = nullptr;
	Previous.clear();
	bFirst = true;
}
