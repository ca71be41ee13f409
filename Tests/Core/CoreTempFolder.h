#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

// A private folder under the system temporary folder, removed after each test.
class CoreTempFolder : public ::testing::Test
{
protected:
	void SetUp() override
	{
		std::string pattern = (std::filesystem::temp_directory_path() / "harbour-core-XXXXXX").string();
		ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
		Folder = pattern;
	}

	void TearDown() override
	{
		std::error_code ignored;
		std::filesystem::remove_all(Folder, ignored);
	}

	std::filesystem::path In(std::string_view name) const { return Folder / name; }

	static void Put(const std::filesystem::path& file, std::string_view bytes)
	{
		std::ofstream out(file, std::ios::binary | std::ios::trunc);
		out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
		ASSERT_TRUE(out.good()) << file;
	}

	static std::string Contents(const std::filesystem::path& file)
	{
		std::ifstream in(file, std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
	}

	std::filesystem::path Folder;
};
