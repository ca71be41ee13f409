// The HUD log: for each frame whose drawn texts differ from the previous frame's, one line per
// text "FRAME<TAB>X<TAB>Y<TAB>TEXT" (X and Y rounded to whole pixels; a tab, line feed or
// backslash in the text is written \t, \n or \\), UTF-8.
#pragma once

#include "Engine/Canvas.h"

#include <cstdio>
#include <string>
#include <vector>

class FHudLog
{
public:
	~FHudLog();
	bool Open(const FString& Path, std::string& Error);
	bool IsOpen() const { return File != nullptr; }
	void RecordFrame(int64 Frame, const TArray<FCanvasDrawItem>& Items);
	void Close();

	// The drawn texts of a frame as the log compares them.
	static std::vector<std::string> FrameLines(const TArray<FCanvasDrawItem>& Items);

private:
	std::FILE* File = nullptr;
	std::vector<std::string> Previous;
	bool bFirst = true;
};
