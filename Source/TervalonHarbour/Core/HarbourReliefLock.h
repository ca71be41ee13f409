#pragma once

#include <filesystem>

namespace Tervalon::Harbour
{
// Holds the exclusive advisory lock on the lock file beside a relief save,
// so that a second game window cannot write the same relief profile. The
// lock belongs to one open descriptor; closing it (or the process ending)
// gives the lock up.
class ReliefWriter
{
public:
	ReliefWriter() = default;
	~ReliefWriter();
	ReliefWriter(const ReliefWriter&) = delete;
	ReliefWriter& operator=(const ReliefWriter&) = delete;

	// Takes the lock without waiting; true when it is held afterwards. A
	// writer that holds a lock already answers true without looking at lockFile.
	bool Acquire(const std::filesystem::path& lockFile);
	// Gives the lock up; does nothing when none is held.
	void Release();

	bool Held() const { return Descriptor >= 0; }
	int HeldDescriptor() const { return Descriptor; }

private:
	bool Lock(const std::filesystem::path& lockFile);

	int Descriptor = -1;
};
} // namespace Tervalon::Harbour
