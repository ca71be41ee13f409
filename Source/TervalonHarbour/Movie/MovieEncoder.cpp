/*
 * Converts BGRA pictures to YUV 4:2:0 and encodes them as H.264 with libx264, passing the packets
 * to a writer. A picture is first converted into a numbered slot, then that slot is sent with its
 * time. Each packet is held back until the next one arrives, because only then is its duration
 * known; flushing gives the last packet the time left until the end of the movie. Times are in
 * milliseconds throughout.
 */
#include "MovieEncoder.h"

#include "MovieWriter.h"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <thread>

namespace
{
constexpr AVRational Milliseconds{1, 1000};

// Enough threads for a 1920 x 1080 capture to encode faster than it is
// recorded, without taking every core from the game.
int EncoderThreads()
{
    // The core count may be reported as 0, which the clamp turns into 1; 16 cores give 8 threads.
    const unsigned Cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(Cores, 1u, 8u));
}

// These are only labels in the stream. The pixels are brought to the same range and matrix in
// MakeColourConversion, so the two must change together.
void DescribeColour(AVCodecContext& Codec)
{
    Codec.color_range = AVCOL_RANGE_MPEG;
    Codec.color_primaries = AVCOL_PRI_BT709;
    Codec.color_trc = AVCOL_TRC_BT709;
    Codec.colorspace = AVCOL_SPC_BT709;
}

SwsContext* MakeColourConversion(int32_t Width, int32_t Height)
{
    SwsContext* Colour = sws_alloc_context();
    if (Colour == nullptr)
        return nullptr;
    av_opt_set_int(Colour, "srcw", Width, 0);
    av_opt_set_int(Colour, "srch", Height, 0);
    av_opt_set_int(Colour, "src_format", AV_PIX_FMT_BGRA, 0);
    av_opt_set_int(Colour, "dstw", Width, 0);
    av_opt_set_int(Colour, "dsth", Height, 0);
    av_opt_set_int(Colour, "dst_format", AV_PIX_FMT_YUV420P, 0);
    av_opt_set_int(Colour, "sws_flags", SWS_BILINEAR, 0);
    av_opt_set_int(Colour, "threads", EncoderThreads(), 0);
    // The sizes, formats and thread count have to be set before this call, which builds the
    // conversion from them.
    if (sws_init_context(Colour, nullptr, nullptr) < 0)
    {
        sws_freeContext(Colour);
        return nullptr;
    }
    // Full-range screen pixels to limited-range BT.709, as the stream says.
    const int* Bt709 = sws_getCoefficients(SWS_CS_ITU709);
    // The 1 marks the source as full range and the 0 the target as limited. Brightness is 0;
    // contrast and saturation are 1.0 in 16.16 fixed point, or 65536.
    sws_setColorspaceDetails(Colour, Bt709, 1, Bt709, 0, 0, 1 << 16, 1 << 16);
    return Colour;
}

AVFrame* MakeYuvFrame(int32_t Width, int32_t Height)
{
    AVFrame* Frame = av_frame_alloc();
    if (Frame == nullptr)
        return nullptr;
    Frame->format = AV_PIX_FMT_YUV420P;
    Frame->width = Width;
    Frame->height = Height;
    // On failure av_frame_free also sets Frame to null, so the return below reports it.
    if (av_frame_get_buffer(Frame, 0) < 0)
        av_frame_free(&Frame);
    return Frame;
}

// Given to av_buffer_create because the pixels belong to the caller and must outlive the buffer
// reference.
void DoNotFree(void*, uint8_t*) {}
}

std::unique_ptr<MovieEncoder> MovieEncoder::Create(int32_t Width, int32_t Height, bool GlobalHeader)
{
    std::unique_ptr<MovieEncoder> Encoder(new MovieEncoder());
    // A half-opened encoder is destroyed here, so the destructor must cope with members that Open
    // never reached.
    if (!Encoder->Open(Width, Height, GlobalHeader))
        return nullptr;
    return Encoder;
}

bool MovieEncoder::Open(int32_t Width, int32_t Height, bool GlobalHeader)
{
    const AVCodec* H264 = avcodec_find_encoder_by_name("libx264");
    Codec = H264 ? avcodec_alloc_context3(H264) : nullptr;
    if (Codec == nullptr)
        return false;
    Codec->width = Width;
    Codec->height = Height;
    Codec->pix_fmt = AV_PIX_FMT_YUV420P;
    Codec->time_base = Milliseconds;
    Codec->framerate = AVRational{30, 1};
    // Without B-frames packets leave in the order of their times, which the subtraction in
    // HoldBack relies on.
    Codec->max_b_frames = 0;
    Codec->thread_count = EncoderThreads();
    DescribeColour(*Codec);
    if (GlobalHeader)
        Codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // A private libx264 option, so like the fields above it must be set before avcodec_open2.
    av_opt_set(Codec->priv_data, "preset", "veryfast", 0);
    if (avcodec_open2(Codec, H264, nullptr) < 0)
        return false;

    // This frame gets no pixel buffer of its own; Convert attaches the lent picture for one call
    // at a time.
    Bgra = av_frame_alloc();
    if (Bgra == nullptr)
        return false;
    Bgra->format = AV_PIX_FMT_BGRA;
    Bgra->width = Width;
    Bgra->height = Height;
    for (AVFrame*& Slot : Yuv)
        if ((Slot = MakeYuvFrame(Width, Height)) == nullptr)
            return false;
    Colour = MakeColourConversion(Width, Height);
    Received = av_packet_alloc();
    Pending = av_packet_alloc();
    return Colour && Received && Pending;
}

MovieEncoder::~MovieEncoder()
{
    av_packet_free(&Pending);
    av_packet_free(&Received);
    for (AVFrame*& Slot : Yuv)
        av_frame_free(&Slot);
    av_frame_free(&Bgra);
    sws_freeContext(Colour);
    avcodec_free_context(&Codec);
}

int32_t MovieEncoder::Width() const
{
    return Codec->width;
}

int32_t MovieEncoder::Height() const
{
    return Codec->height;
}

// The threaded conversion takes whole frames that own their buffers; the
// picture is lent to it without a copy.
bool MovieEncoder::Convert(const uint8_t* Picture, size_t Stride, int Slot)
{
    AVFrame* Out = Yuv[static_cast<size_t>(Slot)];
    // The encoder may still hold a reference to this slot's buffer from an earlier send; the frame
    // then gets a new buffer instead of overwriting that picture.
    if (av_frame_make_writable(Out) < 0)
        return false;
    auto* Bytes = const_cast<uint8_t*>(Picture);
    Bgra->buf[0] = av_buffer_create(Bytes, Stride * static_cast<size_t>(Codec->height), DoNotFree, nullptr, AV_BUFFER_FLAG_READONLY);
    if (Bgra->buf[0] == nullptr)
        return false;
    Bgra->data[0] = Bytes;
    Bgra->linesize[0] = static_cast<int>(Stride);
    const bool Converted = sws_scale_frame(Colour, Out, Bgra) >= 0;
    // Drops the loan even when the conversion failed, so the frame does not keep pointing at the
    // caller's pixels.
    av_buffer_unref(&Bgra->buf[0]);
    Bgra->data[0] = nullptr;
    return Converted;
}

bool MovieEncoder::Send(int Slot, int64_t TimeMs, MovieWriter& Writer)
{
    AVFrame* Picture = Yuv[static_cast<size_t>(Slot)];
    Picture->pts = TimeMs;
    return avcodec_send_frame(Codec, Picture) >= 0 && Drain(Writer);
}

bool MovieEncoder::Flush(int64_t DurationMs, MovieWriter& Writer)
{
    // A null frame tells the encoder that no more input follows, and Drain then collects what it
    // still holds.
    if (avcodec_send_frame(Codec, nullptr) < 0 || !Drain(Writer))
        return false;
    if (!HasPending)
        return false;
    HasPending = false;
    // A last packet at 990 ms in a movie of 1000 ms is given 10 ms.
    Pending->duration = DurationMs - Pending->pts;
    return Writer.WritePacket(*Pending, Milliseconds);
}

bool MovieEncoder::Drain(MovieWriter& Writer)
{
    for (;;)
    {
        const int Result = avcodec_receive_packet(Codec, Received);
        // EAGAIN means that the encoder wants more input and EOF that it is emptied; neither is an
        // error.
        if (Result == AVERROR(EAGAIN) || Result == AVERROR_EOF)
            return true;
        if (Result < 0 || !HoldBack(Writer))
            return false;
    }
}

bool MovieEncoder::HoldBack(MovieWriter& Writer)
{
    if (HasPending)
    {
        // Packets at 0 and 33 ms give the first a duration of 33.
        Pending->duration = Received->pts - Pending->pts;
        if (!Writer.WritePacket(*Pending, Milliseconds))
        {
            av_packet_unref(Received);
            return false;
        }
    }
    // Moves the reference without copying the data and leaves Received blank for the next packet.
    av_packet_move_ref(Pending, Received);
    HasPending = true;
    return true;
}
