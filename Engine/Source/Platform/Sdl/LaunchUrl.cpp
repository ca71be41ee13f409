/*
 * Starts the desktop's opener as a child process and collects its exit status on a detached
 * thread.
 */
#include "Sdl/LaunchUrl.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace Tervalon::Platform
{
    bool OpenInBrowser(const std::string& url)
    {
        if (url.empty())
            return false;
        std::string program = "xdg-open";
        // The argument array needs pointers to mutable characters, so the const address is copied
        // rather than cast.
        std::string address = url;
        char* argv[] = {program.data(), address.data(), nullptr};
        pid_t child = 0;
        if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0)
            return false;
        // Reap the opener when it exits so it never lingers as a zombie.
        std::thread([child] {
            int status = 0;
            waitpid(child, &status, 0);
        }).detach();
        return true;
    }
}
