#pragma once

#include <unistd.h>

namespace Tervalon::SafeFiles
{
// Owns one open file descriptor.
class FileDescriptor
{
public:
	explicit FileDescriptor(int fd) : Fd(fd) {}
	FileDescriptor(const FileDescriptor&) = delete;
	FileDescriptor& operator=(const FileDescriptor&) = delete;
	~FileDescriptor()
	{
		if (Fd >= 0)
		{
			::close(Fd);
		}
	}

	int Get() const { return Fd; }
	bool IsOpen() const { return Fd >= 0; }

	// Closes now so that a failed close (a delayed write error) is seen.
	bool Close()
	{
		const int fd = Fd;
		Fd = -1;
		return ::close(fd) == 0;
	}

private:
	int Fd;
};
} // namespace Tervalon::SafeFiles
