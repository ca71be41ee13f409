// What a shell command prints on standard output (ffprobe, ffmpeg, sha256sum in the checks).
#pragma once

#include <cstdio>
#include <string>

inline std::string CommandOutput(const std::string& Command)
{
	std::string Output;
	if (FILE* Pipe = popen(Command.c_str(), "r"))
	{
		char Chunk[65536];
		for (std::size_t Got; (Got = std::fread(Chunk, 1, sizeof Chunk, Pipe)) > 0;)
		{
			Output.append(Chunk, Got);
		}
		pclose(Pipe);
	}
	return Output;
}
