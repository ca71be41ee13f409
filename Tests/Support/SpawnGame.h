// Starts the real game binary as its own process, headless, silent and in English, in a folder
// of the caller's, with its output (standard output and errors) appended to output.txt there.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <unistd.h>

extern char** environ;

namespace SpawnGameDetail
{
inline std::vector<std::string> InheritedEnvironment(const std::map<std::string, std::string>& Overrides)
{
	std::vector<std::string> Entries;
	for (char** Entry = environ; *Entry; ++Entry)
	{
		const std::string Text = *Entry;
		const std::string Name = Text.substr(0, Text.find('='));
		// The verification path must come from the caller's code alone, never from its shell,
		// and the language from -Culture= alone, so every run starts in English by default.
		if (Overrides.count(Name) || Name == "TERVALON_HARBOUR_CHECK_PATH" || Name == "SDL_VIDEODRIVER"
			|| Name == "SDL_AUDIODRIVER" || Name == "LANG" || Name == "LANGUAGE" || Name.rfind("LC_", 0) == 0)
		{
			continue;
		}
		Entries.push_back(Text);
	}
	for (const char* Default : {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "LANG=C"})
	{
		const std::string Text = Default;
		if (!Overrides.count(Text.substr(0, Text.find('='))))
		{
			Entries.push_back(Text);
		}
	}
	for (const auto& [Name, Value] : Overrides)
	{
		Entries.push_back(Name + "=" + Value);
	}
	return Entries;
}

inline std::vector<char*> Pointers(std::vector<std::string>& Strings)
{
	std::vector<char*> Result;
	for (std::string& Text : Strings)
	{
		Result.push_back(Text.data());
	}
	Result.push_back(nullptr);
	return Result;
}
}

// Argv[0] is the binary; Environment is set over the inherited one. The child's id, or 0 when
// it could not be started.
inline pid_t SpawnGame(std::vector<std::string> Argv, const std::filesystem::path& Folder,
	const std::map<std::string, std::string>& Environment = {})
{
	std::vector<std::string> Env = SpawnGameDetail::InheritedEnvironment(Environment);
	std::vector<char*> ArgvPointers = SpawnGameDetail::Pointers(Argv);
	std::vector<char*> EnvPointers = SpawnGameDetail::Pointers(Env);

	posix_spawn_file_actions_t Actions;
	posix_spawn_file_actions_init(&Actions);
	posix_spawn_file_actions_addchdir_np(&Actions, Folder.c_str());
	const std::string OutputPath = (Folder / "output.txt").string();
	posix_spawn_file_actions_addopen(&Actions, 1, OutputPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
	posix_spawn_file_actions_adddup2(&Actions, 1, 2);
	pid_t Child = 0;
	const int Spawned = posix_spawn(&Child, Argv[0].c_str(), &Actions, nullptr, ArgvPointers.data(), EnvPointers.data());
	posix_spawn_file_actions_destroy(&Actions);
	return Spawned == 0 ? Child : 0;
}
