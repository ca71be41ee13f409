#pragma once

#include <vector>

namespace Tervalon::Platform
{
    // Keeps the mix below full scale without hard clipping. Everything up to the knee
    // (-3 dBFS) passes bit for bit; above it a soft curve bends peaks toward a ceiling just
    // under full scale. The gain comes down smoothly over a short look-ahead before each
    // peak, so a peak is turned down rather than flattened, and comes back up over a release.
    // All state lives in buffers sized at construction: processing never allocates and
    // carries the envelope across calls, so any split of the stream into buffers gives the
    // same output.
    class PeakLimiter
    {
    public:
        static constexpr float KneeLevel = 0.70794578f; // -3 dBFS
        static constexpr float CeilingLevel = 0.98f;     // never reached

        explicit PeakLimiter(int rate);

        // In place on interleaved stereo; the output lags the input by LatencyFrames().
        void Process(float* stereo, int frames);
        int LatencyFrames() const { return Window - 1; }

    private:
        struct MinEntry
        {
            float Gain;
            long long Frame;
        };

        float LowestGainAhead(float gain);
        float Release(float held);
        float Smooth(float released);

        int Window;          // look-ahead in frames
        double ReleaseStep;  // share of the way back to unity per frame
        long long Frame = 0; // frames taken in so far
        int Slot = 0;        // Frame modulo Window: where the newest frame goes in each ring
        std::vector<float> Delayed;      // Window stereo frames
        std::vector<MinEntry> Minimum;   // sliding minimum over the window, a ring
        int MinimumFirst = 0;
        int MinimumCount = 0;
        double Envelope = 1; // double: near unity a float step would round away and stick
        std::vector<float> Smoothing;    // the last Window envelope values, a ring
        double SmoothingSum;
        int SmoothingBelowUnity = 0;     // while zero the gain is exactly 1
    };
}
