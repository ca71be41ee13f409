#include "MovieFramePipeline.h"

#include "MovieEncoder.h"
#include "MovieQueue.h"

#include <functional>
#include <new>
#include <system_error>
#include <thread>

namespace
{
// Rows aligned for the colour conversion's vector code.
constexpr size_t RowAlignment = 64;

// The block as the movie-sized picture the encoder converts.
bool ConvertBlock(MovieEncoder& Encoder, const MoviePicture& Block, int Slot, ScaledPicture& Scaled)
{
    const MovieBlockSize Size = Block.Size();
    if (Size.Width == Encoder.Width() && Size.Height == Encoder.Height())
        return Encoder.Convert(Block.Data(), static_cast<size_t>(Size.Width) * 4, Slot);
    const uint8_t* Picture = Scaled.Scale(Block);
    return Picture != nullptr && Encoder.Convert(Picture, Scaled.RowStride(), Slot);
}

// Runs Aside on a thread of its own while Here runs on this one, and returns
// when both are done; without a thread to spare, one after the other. A
// thread per frame costs tens of microseconds against milliseconds of work.
template <typename AsideWork, typename HereWork>
void SideBySide(AsideWork& Aside, HereWork& Here)
{
    std::thread Helper;
    try
    {
        Helper = std::thread(std::ref(Aside));
    }
    catch (const std::system_error&)
    {
        Here();
        Aside();
        return;
    }
    Here();
    Helper.join();
}
}

ScaledPicture::ScaledPicture(int32_t MovieWidth, int32_t MovieHeight)
    : Width(MovieWidth), Height(MovieHeight),
      Stride((static_cast<size_t>(MovieWidth) * 4 + RowAlignment - 1) / RowAlignment * RowAlignment)
{
}

const uint8_t* ScaledPicture::Scale(const MoviePicture& Block)
{
    if (Bytes.empty() && !Allocate())
        return nullptr;
    ScaleSampledBlock(Block.Data(), Block.Size(), Bytes.data(), Width, Height, Stride);
    return Bytes.data();
}

bool ScaledPicture::Allocate()
{
    try
    {
        Bytes.resize(Stride * static_cast<size_t>(Height));
        return true;
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
}

FramePipeline::FramePipeline(MovieEncoder& Encoder, MovieWriter& Writer)
    : Encoder(Encoder), Writer(Writer), Scaled(Encoder.Width(), Encoder.Height())
{
}

bool FramePipeline::Take(const MoviePicture& Block, int64_t TimeMs)
{
    bool Converted = false;
    bool Encoded = false;
    const int Slot = NextSlot;
    NextSlot = (Slot + 1) % MovieEncoder::Slots;
    auto Convert = [&] { Converted = ConvertBlock(Encoder, Block, Slot, Scaled); };
    auto Encode = [&] { Encoded = EncodeWaiting(); };
    SideBySide(Convert, Encode);
    if (Converted)
        Waiting = ConvertedFrame{Slot, TimeMs};
    return Converted && Encoded;
}

bool FramePipeline::EncodeWaiting()
{
    if (!Waiting)
        return true;
    const ConvertedFrame Frame = *Waiting;
    Waiting.reset();
    return Encoder.Send(Frame.Slot, Frame.TimeMs, Writer);
}
