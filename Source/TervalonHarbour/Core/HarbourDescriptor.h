#pragma once

#include <unistd.h>

namespace Tervalon::Harbour
{
// Owns one open file descriptor of the core's own file access.
class HarbourDescriptor
{
public:
	explicit HarbourDescriptor(int fd) : Fd(fd) {}
	HarbourDescriptor(const HarbourDescriptor&) = delete;
	HarbourDescriptor& operator=(const HarbourDescriptor&) = delete;
	~HarbourDescriptor()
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
} // namespace Tervalon::Harbour
