/*
 * Gives each test a fresh folder with helpers to name, write and read files in it, as GoogleTest
 * builds a new fixture object per test.
 */
#pragma once

#include "PrivateFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

// A private folder under the system temporary folder, removed after each test.
class CoreTempFolder : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
		// its folder.
		ASSERT_TRUE(Private.IsMade());
		Folder = Private.Path();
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

	PrivateFolder Private;
	std::filesystem::path Folder;
};
