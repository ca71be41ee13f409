#pragma once

#include <csignal>
#include <functional>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

// Runs writeForever in a child process and kills it with SIGKILL at a random moment, trials
// times; after each kill afterKill() looks at what the child left on disk. The child first
// completes firstWrite, so the target exists before the kills start landing mid-write.
inline void KillWhileWriting(int trials, const std::function<void()>& firstWrite,
	const std::function<void()>& writeForever, const std::function<void()>& afterKill)
{
	std::mt19937 random(12345);
	std::uniform_int_distribution<int> pauseMicros(0, 4000);
	for (int trial = 0; trial < trials; ++trial)
	{
		int ready[2];
		if (::pipe(ready) != 0)
		{
			return;
		}
		const pid_t child = ::fork();
		if (child < 0)
		{
			return;
		}
		if (child == 0)
		{
			::close(ready[0]);
			firstWrite();
			const char byte = 1;
			(void)!::write(ready[1], &byte, 1);
			writeForever();
			::_exit(0);
		}
		::close(ready[1]);
		char byte = 0;
		(void)!::read(ready[0], &byte, 1);
		::close(ready[0]);
		::usleep(static_cast<useconds_t>(pauseMicros(random)));
		::kill(child, SIGKILL);
		int status = 0;
		::waitpid(child, &status, 0);
		afterKill();
	}
}
