#pragma once

#include "TemporaryFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/stat.h>
#include <system_error>

// What a reader of one file may meet at that file's path. Each case is set up in a save folder
// beside an outside folder that holds whatever the links point at; no reader, save or sweep
// may ever change the outside folder.
enum class HostileKind
{
	LinkToGood,      // a link to a valid file outside
	DanglingLink,    // a link to nothing
	FifoBehindLink,  // a link to a FIFO without a writer
	Folder,          // a folder in the file's place
	Oversized,       // a regular file one byte past the reader's limit
	PlantedTempLink, // a valid file, and beside it links at temporary names pointing outside
};

// A reader that follows links finds the good file behind these two cases.
inline bool LeadsToGood(HostileKind kind)
{
	return kind == HostileKind::LinkToGood || kind == HostileKind::PlantedTempLink;
}

// The save step every case runs after its reader: a save succeeds unless a folder stands in the
// file's place, and then the start-up sweep runs on the save folder. Answers whether it saved.
inline bool ExpectSavedAndSweep(const std::filesystem::path& file, HostileKind kind, bool saved)
{
	EXPECT_EQ(saved, kind != HostileKind::Folder);
	Tervalon::SafeFiles::RemoveLeftoverTemporaries(file.parent_path());
	return saved;
}

struct HostileCase
{
	const char* Name;
	HostileKind Kind;
};

inline constexpr HostileCase HostileCases[] = {
	{"link to a valid file", HostileKind::LinkToGood},
	{"dangling link", HostileKind::DanglingLink},
	{"FIFO behind a link", HostileKind::FifoBehindLink},
	{"folder", HostileKind::Folder},
	{"oversized", HostileKind::Oversized},
	{"planted temporary link", HostileKind::PlantedTempLink},
};

class HostilePlace
{
public:
	// file is the path the reader opens; good is valid content, oversized is one byte too long.
	HostilePlace(std::filesystem::path root, std::filesystem::path file, std::string good, std::string oversized)
		: Outside(root / "outside"), File(std::move(file)), Good(std::move(good)), Oversized(std::move(oversized))
	{
		std::filesystem::create_directories(Outside);
		std::filesystem::create_directories(File.parent_path());
		Write(Outside / "victim", "outside, never to be changed");
	}

	void Place(HostileKind kind) const
	{
		namespace fs = std::filesystem;
		switch (kind)
		{
		case HostileKind::LinkToGood:
			Write(Outside / "good", Good);
			fs::create_symlink(Outside / "good", File);
			break;
		case HostileKind::DanglingLink:
			fs::create_symlink(Outside / "nothing", File);
			break;
		case HostileKind::FifoBehindLink:
			::mkfifo((Outside / "fifo").c_str(), 0600);
			fs::create_symlink(Outside / "fifo", File);
			break;
		case HostileKind::Folder:
			fs::create_directory(File);
			break;
		case HostileKind::Oversized:
			Write(File, Oversized);
			break;
		case HostileKind::PlantedTempLink:
			Write(File, Good);
			// The rule's name, and the old guessable one of a writer's process id.
			fs::create_symlink(Outside / "victim", File.string() + ".0123456789ABCDEF0123456789ABCDEF.tmp");
			fs::create_symlink(Outside / "victim", File.string() + ".4242.tmp");
			break;
		}
	}

	// Every entry of the outside folder with its kind and content.
	std::map<std::string, std::string> OutsideNow() const
	{
		std::map<std::string, std::string> Entries;
		std::error_code error;
		for (const auto& entry : std::filesystem::directory_iterator(Outside, error))
		{
			const std::string name = entry.path().filename().string();
			Entries[name] = entry.is_regular_file(error) ? "file:" + Read(entry.path()) : "other";
		}
		return Entries;
	}

	const std::filesystem::path& Path() const { return File; }

private:
	static void Write(const std::filesystem::path& file, const std::string& bytes)
	{
		std::ofstream(file, std::ios::binary) << bytes;
	}

	static std::string Read(const std::filesystem::path& file)
	{
		std::ifstream in(file, std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
	}

	std::filesystem::path Outside;
	std::filesystem::path File;
	std::string Good;
	std::string Oversized;
};

// Sets up each hostile case in a fresh save folder below root, with the reader's file at
// relative (inside "saves"), and runs readAndSave(path, kind) on it: the test's reader, then a
// save and the start-up sweep. Expects the outside folder unchanged afterwards.
template <typename ReadAndSave>
void ForEachHostileCase(const std::filesystem::path& root, const std::string& relative, const std::string& good,
	const std::string& oversized, ReadAndSave readAndSave)
{
	int index = 0;
	for (const HostileCase& hostile : HostileCases)
	{
		SCOPED_TRACE(hostile.Name);
		const std::filesystem::path caseRoot = root / ("case" + std::to_string(index++));
		const HostilePlace place(caseRoot, caseRoot / "saves" / relative, good, oversized);
		place.Place(hostile.Kind);
		const auto before = place.OutsideNow();
		readAndSave(place.Path(), hostile.Kind);
		EXPECT_EQ(place.OutsideNow(), before) << "nothing outside the save folder changes";
	}
}
