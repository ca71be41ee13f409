// Audio streams as a device hands them over: in buffers of changing sizes.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

// Calls process(firstFrame, count) over frames, in buffers of the given sizes, repeated.
template <typename Process>
void ForEachBuffer(int frames, const std::vector<int>& bufferFrames, Process process)
{
    for (int done = 0, next = 0; done < frames; ++next)
    {
        const int count = std::min(bufferFrames[static_cast<std::size_t>(next) % bufferFrames.size()], frames - done);
        process(done, count);
        done += count;
    }
}

// The largest magnitude of any sample.
inline float Peak(const std::vector<float>& stereo)
{
    float peak = 0;
    for (float sample : stereo)
        peak = std::max(peak, std::abs(sample));
    return peak;
}
