// A private temporary folder for one test, removed afterwards.
#pragma once

#include "CoreMinimal.h"
#include "PrivateFolder.h"

#include <filesystem>
#include <fstream>
#include <string>

class FTestFolder
{
public:
	FTestFolder() : Root(Private.Path().string())
	{
	}
	std::string Path(const std::string& Relative) const { return Root + "/" + Relative; }
	FString EnginePath(const std::string& Relative) const { return FString(Path(Relative)); }
	// Creates missing parent folders and replaces an existing file, which lets a test override
	// what its fixture wrote. The stream is a temporary, so the file is closed on return.
	void Write(const std::string& Relative, const std::string& Text) const
	{
		const std::filesystem::path File(Path(Relative));
		std::filesystem::create_directories(File.parent_path());
		std::ofstream(File, std::ios::binary) << Text;
	}
	// A file that cannot be opened reads as an empty string, just like an empty file; Exists tells
	// them apart.
	std::string Read(const std::string& Relative) const
	{
		std::ifstream File(Path(Relative), std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
	}
	bool Exists(const std::string& Relative) const { return std::filesystem::exists(Path(Relative)); }
	const std::string& Get() const { return Root; }

private:
	// Must stay above Root, which is initialised from it: members are built in declaration order.
	PrivateFolder Private;
	std::string Root;
};
