/*
 * Wraps an FFmpeg mp4 muxer around a file descriptor that this class opens and closes itself. The
 * calls must run in order: Create, AddInput, StartWriting, then WritePacket for each packet and
 * FinishWriting. FFmpeg reaches the file through the two callbacks below, and CloseFile releases
 * both the I/O context and the descriptor.
 */
#include "MovieWriter.h"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr int IoBufferSize = 1 << 16;

#if LIBAVFORMAT_VERSION_MAJOR >= 61
using IoBytes = const uint8_t*;
#else
using IoBytes = uint8_t*;
#endif

int WriteToFile(void* Opaque, IoBytes Bytes, int Size)
{
    const int File = *static_cast<const int*>(Opaque);
    int Written = 0;
    // One write may take only part of the buffer, so the loop goes on from where it stopped. An
    // interrupted call is retried.
    while (Written < Size)
    {
        const ssize_t Result = ::write(File, Bytes + Written, static_cast<size_t>(Size - Written));
        if (Result < 0 && errno == EINTR)
            continue;
        if (Result <= 0)
            return Result < 0 ? AVERROR(errno) : AVERROR(EIO);
        Written += static_cast<int>(Result);
    }
    return Size;
}

int64_t SeekInFile(void* Opaque, int64_t Offset, int Whence)
{
    const int File = *static_cast<const int*>(Opaque);
    // With AVSEEK_SIZE FFmpeg asks for the file's size, and the position must not move.
    if (Whence & AVSEEK_SIZE)
    {
        struct stat Info{};
        return ::fstat(File, &Info) == 0 ? static_cast<int64_t>(Info.st_size) : AVERROR(errno);
    }
    const off_t Position = ::lseek(File, static_cast<off_t>(Offset), Whence & ~AVSEEK_FORCE);
    return Position < 0 ? AVERROR(errno) : static_cast<int64_t>(Position);
}
}

std::unique_ptr<MovieWriter> MovieWriter::Create()
{
    std::unique_ptr<MovieWriter> Writer(new MovieWriter());
    if (avformat_alloc_output_context2(&Writer->Format, nullptr, "mp4", nullptr) < 0 || Writer->Format == nullptr)
        return nullptr;
    return Writer;
}

MovieWriter::~MovieWriter()
{
    CloseFile();
    avformat_free_context(Format);
}

bool MovieWriter::NeedsGlobalHeader() const
{
    return (Format->oformat->flags & AVFMT_GLOBALHEADER) != 0;
}

bool MovieWriter::CanAddInput(const AVCodecContext& Encoder) const
{
    // Compared with 1 because the query can also answer a negative code when it does not know.
    return Stream == nullptr && avformat_query_codec(Format->oformat, Encoder.codec_id, FF_COMPLIANCE_NORMAL) == 1;
}

bool MovieWriter::AddInput(const AVCodecContext& Encoder)
{
    AVStream* Added = avformat_new_stream(Format, nullptr);
    if (Added == nullptr || avcodec_parameters_from_context(Added->codecpar, &Encoder) < 0)
        return false;
    Added->time_base = Encoder.time_base;
    Stream = Added;
    return true;
}

bool MovieWriter::StartWriting(const char* Path)
{
    if (Stream == nullptr)
        return false;
    File = ::open(Path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (File < 0)
        return false;

    auto* Buffer = static_cast<unsigned char*>(av_malloc(IoBufferSize));
    // The callbacks read the descriptor through this pointer, so the writer must stay at one
    // address while the context lives.
    AVIOContext* Io = Buffer ? avio_alloc_context(Buffer, IoBufferSize, 1, &File, nullptr, WriteToFile, SeekInFile) : nullptr;
    // The context takes the buffer over only on success.
    if (Io == nullptr)
        av_free(Buffer);
    Format->pb = Io;
    Format->flags |= AVFMT_FLAG_CUSTOM_IO;

    // One tick per millisecond, as the frames are stamped.
    AVDictionary* Options = nullptr;
    av_dict_set(&Options, "video_track_timescale", "1000", 0);
    const bool Started = Io != nullptr && avformat_write_header(Format, &Options) >= 0;
    av_dict_free(&Options);
    if (!Started)
    {
        CloseFile();
        // Reached only after the exclusive open succeeded, so the file removed is the one created
        // here.
        std::remove(Path);
        return false;
    }
    State.store(MovieStatus::Writing);
    return true;
}

bool MovieWriter::WritePacket(AVPacket& Packet, AVRational EncoderTimeBase)
{
    // Time 3 at 1/30 becomes 100 at 1/1000. The stream's own base is read because writing the
    // header may change it.
    av_packet_rescale_ts(&Packet, EncoderTimeBase, Stream->time_base);
    Packet.stream_index = Stream->index;
    const bool Written = av_write_frame(Format, &Packet) >= 0;
    av_packet_unref(&Packet);
    return Written;
}

bool MovieWriter::FinishWriting()
{
    if (Format->pb == nullptr)
        return false;
    bool Written = av_write_trailer(Format) >= 0;
    avio_flush(Format->pb);
    // Writes are buffered, so a full disk may show only here, after the flush.
    Written = Format->pb->error == 0 && Written;
    // CloseFile stands first so that a failed trailer cannot skip the close.
    return CloseFile() && Written;
}

bool MovieWriter::CloseFile()
{
    if (Format != nullptr && Format->pb != nullptr)
    {
        // FFmpeg may have replaced the buffer since it was allocated, so it is freed through the
        // context, which does not free it itself.
        av_freep(&Format->pb->buffer);
        avio_context_free(&Format->pb);
    }
    if (File < 0)
        return true;
    const bool Closed = ::close(File) == 0;
    File = -1;
    return Closed;
}

bool MovieWriter::MoveStatus(MovieStatus From, MovieStatus To)
{
    return State.compare_exchange_strong(From, To);
}
