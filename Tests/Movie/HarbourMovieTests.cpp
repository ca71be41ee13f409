/*
 * Records small H.264 movies through the start, append, finish and cancel calls, then checks the
 * files with ffprobe and ffmpeg run as commands. Most tests take a path from the temporary folder,
 * start a movie, offer frames at rising millisecond times, end it and only then read the file
 * back. Two parameterised fixtures cover sizes, times and cropping; a third takes a baseline of
 * open descriptors and threads before each test, so that a call which leaves either behind is
 * noticed. A movie is handed to one ending call and its pointer is not used afterwards.
 */
#include "HarbourMovie.h"
#include "HarbourMovieWait.h"
#include "MovieTestSupport.h"

#include <chrono>
#include <climits>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <thread>

namespace
{
// The encoder may be busy for a moment; a test that needs every frame in the
// movie offers it again, as the clip controller does with its next frame.
int AppendWhenReady(HarbourMovie* Movie, const std::vector<uint8_t>& Pixels, int Width, int Height, int TimeMs)
{
    // The limit keeps a stuck encoder from hanging the test run: after ten seconds the last
    // HarbourFrameDropped is returned and the caller's check fails.
    const auto GiveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int Result = HarbourFrameDropped;
    // Only a dropped frame is offered again, with the same time. An error comes back at once, so
    // refused arguments are not retried.
    while ((Result = AppendHarbourFrame(Movie, Pixels.data(), Width, Height, TimeMs)) == HarbourFrameDropped
           && std::chrono::steady_clock::now() < GiveUp)
        std::this_thread::yield();
    return Result;
}

struct Probe
{
    std::map<std::string, std::string> Values;
    std::vector<std::string> PacketTimes;
    std::vector<std::string> PictureTypes;

    // A key that ffprobe did not print reads as an empty string, so a failed probe shows up as a
    // mismatch in the caller's comparison. It also works on a const Probe, which the map's own
    // operator[] would not.
    std::string operator[](const std::string& Key) const
    {
        const auto Found = Values.find(Key);
        return Found == Values.end() ? std::string() : Found->second;
    }
};

Probe ProbeMovie(const std::string& Path)
{
    // -count_frames makes ffprobe decode the stream, which is what fills nb_read_frames. Without
    // the section wrappers the output is plain key=value lines, the form the loop below splits.
    const std::string Output = CommandOutput(
        "ffprobe -v error -select_streams v:0 -count_frames"
        " -show_entries stream=codec_name,width,height,nb_read_frames,has_b_frames:format=duration:packet=pts:frame=pict_type"
        " -of default=noprint_wrappers=1 " + ShellQuoted(Path));
    Probe Result;
    std::istringstream Lines(Output);
    for (std::string Line; std::getline(Lines, Line);)
    {
        // Splits at the first equals sign: "width=360" gives the key "width" and the value "360".
        // Lines without one are skipped.
        const size_t Equals = Line.find('=');
        if (Equals == std::string::npos)
            continue;
        const std::string Key = Line.substr(0, Equals);
        const std::string Value = Line.substr(Equals + 1);
        // These two keys come once per packet or frame, so they are collected in output order. The
        // map would keep just the last value of a repeated key.
        if (Key == "pts")
            Result.PacketTimes.push_back(Value);
        else if (Key == "pict_type")
            Result.PictureTypes.push_back(Value);
        else
            Result.Values[Key] = Value;
    }
    return Result;
}

// The first picture of the movie as BGRA bytes.
std::vector<uint8_t> FirstPicture(const std::string& Path)
{
    // Raw BGRA has no header and no row padding, so a 360 x 640 movie gives exactly 360 * 640 * 4
    // = 921600 bytes. Callers check that size before they index the result.
    const std::string Bytes = CommandOutput("ffmpeg -v error -i " + ShellQuoted(Path) + " -frames:v 1 -f rawvideo -pix_fmt bgra -");
    return std::vector<uint8_t>(Bytes.begin(), Bytes.end());
}

std::string FileText(const std::string& Path)
{
    std::ifstream Stream(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(Stream), {});
}

// The colour digits read blue, green, red, alpha from the highest byte down, the order in which
// FirstPicture delivers its bytes.
constexpr uint32_t Blue = 0xFF0000FF;
constexpr uint32_t Red = 0x0000FFFF;

struct MovieCase
{
    // The format picks the expected Width and Height. Times are the append times in milliseconds,
    // DurationMs is the end given to finish, and Duration is that end as ffprobe prints it: 583
    // becomes "0.583000".
    HarbourMovieFormat Format;
    int Width, Height;
    std::vector<int> Times;
    int DurationMs;
    std::string Duration;

    friend std::ostream& operator<<(std::ostream& Out, const MovieCase& Case)
    {
        // Names the case in test output. Times must not be empty, because front() reads its first
        // entry.
        return Out << "format " << static_cast<int>(Case.Format) << ", " << Case.Times.size() << " frames from "
                   << Case.Times.front() << " ms, ending at " << Case.DurationMs << " ms";
    }
};

class HarbourMovieFileTest : public MovieTempFolder, public ::testing::WithParamInterface<MovieCase>
{
};

TEST_P(HarbourMovieFileTest, WritesH264OfTheFormatSizeWithEveryFrameEndingAtTheDuration)
{
    const MovieCase& Case = GetParam();
    const std::string Path = PathOf("clip.mp4");
    HarbourMovie* Movie = StartHarbourMovie(Path.c_str(), Case.Format);
    ASSERT_NE(Movie, nullptr);
    std::vector<std::string> Times;
    for (const int TimeMs : Case.Times)
    {
        // The low byte of the time colours the frame, so neighbouring frames differ: 250 is 0xFA
        // and gives 0xFA00FAFF. The unsigned type matters, since shifting a value above 127 left
        // by 24 does not fit a signed int.
        const auto Shade = static_cast<uint32_t>(TimeMs & 0xFF);
        const std::vector<uint8_t> Frame = SolidFrame(1280, 720, (Shade << 24) | (Shade << 8) | 0xFF);
        ASSERT_EQ(AppendWhenReady(Movie, Frame, 1280, 720, TimeMs), HarbourFrameAppended) << TimeMs;
        Times.push_back(std::to_string(TimeMs));
    }
    // The file is probed only after finish has returned true, when the movie is complete.
    ASSERT_TRUE(FinishHarbourMovie(Movie, Case.DurationMs));

    const Probe Probed = ProbeMovie(Path);
    EXPECT_EQ(Probed["codec_name"], "h264");
    EXPECT_EQ(Probed["width"], std::to_string(Case.Width));
    EXPECT_EQ(Probed["height"], std::to_string(Case.Height));
    EXPECT_EQ(Probed["nb_read_frames"], std::to_string(Case.Times.size()));
    EXPECT_EQ(Probed["duration"], Case.Duration);
    EXPECT_EQ(Probed["has_b_frames"], "0");
    // The packet times are compared as text with the append times, so one tick of the stream must
    // be one millisecond. Packet order equals display order only without B-frames, which the line
    // above checks.
    EXPECT_EQ(Probed.PacketTimes, Times);
    for (const std::string& Type : Probed.PictureTypes)
        EXPECT_TRUE(Type == "I" || Type == "P") << Type;
}

// The last frame lasts until the duration: in the first case the frame at 500 ms stays for 83 ms,
// in the second the frame at 134 ms stays until 40 seconds.
INSTANTIATE_TEST_SUITE_P(Formats, HarbourMovieFileTest, ::testing::Values(
    MovieCase{HarbourMovieFormat::Short, 360, 640, {0, 83, 166, 250, 333, 416, 500}, 583, "0.583000"},
    MovieCase{HarbourMovieFormat::Capture, 1920, 1080, {0, 34, 67, 100, 134}, 40000, "40.000000"},
    // Only Capture selects the large size.
    MovieCase{static_cast<HarbourMovieFormat>(7), 360, 640, {0, 1}, 2, "0.002000"},
    // The movie starts at zero even when its first frame comes later.
    MovieCase{HarbourMovieFormat::Short, 360, 640, {100, 200}, 300, "0.300000"}));

// A detailed picture panning a few pixels a frame, as the view does in flight.
std::vector<uint8_t> PanningFrame(int Width, int Height, int Frame)
{
    std::vector<uint8_t> Pixels(static_cast<size_t>(Width) * static_cast<size_t>(Height) * 4);
    size_t Offset = 0;
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X, Offset += 4)
        {
            // Column X of frame N shows what column X + 4 * N showed in frame 0, so the pattern
            // moves four columns to the left per frame. The casts below keep the low byte, which
            // repeats the pattern every 256 columns.
            const int U = X + Frame * 4;
            Pixels[Offset] = static_cast<uint8_t>(U);
            Pixels[Offset + 1] = static_cast<uint8_t>(Y);
            Pixels[Offset + 2] = static_cast<uint8_t>(U ^ Y);
            Pixels[Offset + 3] = 255;
        }
    return Pixels;
}

// A capture clip offers a frame every 1/30 s and never waits: the worker must
// keep up, so no frame is dropped and every one is in the movie.
TEST_F(MovieTempFolder, RealTimeCaptureDropsNoFrame)
{
    constexpr int Frames = 90;
    std::vector<std::vector<uint8_t>> Pictures;
    // The pictures are made before the clock starts, so that filling 8 * 8294400 bytes does not
    // eat into the time of a frame. The loop below goes round them with Index % 8.
    for (int Index = 0; Index < 8; ++Index)
        Pictures.push_back(PanningFrame(1920, 1080, Index));
    const std::string Path = PathOf("capture.mp4");
    HarbourMovie* Movie = StartHarbourMovie(Path.c_str(), HarbourMovieFormat::Capture);
    ASSERT_NE(Movie, nullptr);

    int Dropped = 0;
    auto Slot = std::chrono::steady_clock::now();
    for (int Index = 0; Index < Frames; ++Index)
    {
        // Each slot is counted from the one before and not from the moment of waking, so small
        // delays do not add up. After a late frame the next wait is shorter or returns at once.
        std::this_thread::sleep_until(Slot);
        Slot += std::chrono::microseconds(33333);
        // Whole-number division gives 0, 33, 66, 100 and so on up to 2966 for the last frame. The
        // times keep rising, as append demands, and stay below the end of 3000 ms.
        const int Result = AppendHarbourFrame(Movie, Pictures[static_cast<size_t>(Index % 8)].data(), 1920, 1080, Index * 1000 / 30);
        ASSERT_NE(Result, HarbourFrameError) << Index;
        // Adds one for a dropped frame and nothing otherwise. Drops are judged after finish, so
        // they do not stop the recording halfway.
        Dropped += Result == HarbourFrameDropped;
    }
    ASSERT_TRUE(FinishHarbourMovie(Movie, Frames * 1000 / 30));
    EXPECT_EQ(Dropped, 0);
    EXPECT_EQ(ProbeMovie(Path)["nb_read_frames"], std::to_string(Frames));
}

struct CropCase
{
    // The frame is Width x Height, and the last four numbers are the part of it expected in the
    // movie. Here X0 comes before CropWidth and Y0 before CropHeight.
    HarbourMovieFormat Format;
    int MovieWidth, MovieHeight;
    int Width, Height;
    int X0, CropWidth, Y0, CropHeight;

    friend std::ostream& operator<<(std::ostream& Out, const CropCase& Case)
    {
        return Out << Case.Width << " x " << Case.Height << " into " << Case.MovieWidth << " x " << Case.MovieHeight;
    }
};

class HarbourMovieCropTest : public MovieTempFolder, public ::testing::WithParamInterface<CropCase>
{
};

// The crop is blue and everything around it red: no red may reach the movie.
TEST_P(HarbourMovieCropTest, MovieShowsOnlyTheCentredCropOfTheFrame)
{
    const CropCase& Case = GetParam();
    std::vector<uint8_t> Frame = SolidFrame(Case.Width, Case.Height, Red);
    const std::vector<uint8_t> BlueRow = SolidFrame(Case.CropWidth, 1, Blue);
    // Paints the crop row by row over the red frame. For 2560 x 1440 that is columns 875 to 1684
    // of all 1440 rows. The row offset is widened before it is multiplied.
    for (int Y = Case.Y0; Y < Case.Y0 + Case.CropHeight; ++Y)
        std::copy(BlueRow.begin(), BlueRow.end(), Frame.begin() + (static_cast<ptrdiff_t>(Y) * Case.Width + Case.X0) * 4);

    const std::string Path = PathOf("crop.mp4");
    HarbourMovie* Movie = StartHarbourMovie(Path.c_str(), Case.Format);
    ASSERT_NE(Movie, nullptr);
    ASSERT_EQ(AppendWhenReady(Movie, Frame, Case.Width, Case.Height, 0), HarbourFrameAppended);
    ASSERT_TRUE(FinishHarbourMovie(Movie, 100));

    const std::vector<uint8_t> Picture = FirstPicture(Path);
    // Must stop the test on a wrong size: the loop below reads three bytes at each step of four.
    ASSERT_EQ(Picture.size(), static_cast<size_t>(Case.MovieWidth) * Case.MovieHeight * 4);
    size_t NotBlue = 0;
    // The limits leave room for what the colour conversion and lossy encoding change. Pure blue is
    // 255, 0, 0 in the first three bytes; a red pixel fails on the first as well as the third.
    for (size_t Offset = 0; Offset < Picture.size(); Offset += 4)
        NotBlue += Picture[Offset] < 200 || Picture[Offset + 1] > 60 || Picture[Offset + 2] > 60;
    EXPECT_EQ(NotBlue, 0u);
}

// For the square frame, 1000 * 1080 / 1920 is 562.5, cut to 562 rows, and (1000 - 562) / 2 leaves
// 219 rows above. The last two cases use the longest side that append takes and a crop of a single
// pixel.
INSTANTIATE_TEST_SUITE_P(FrameSizes, HarbourMovieCropTest, ::testing::Values(
    CropCase{HarbourMovieFormat::Short, 360, 640, 2560, 1440, 875, 810, 0, 1440},
    CropCase{HarbourMovieFormat::Capture, 1920, 1080, 1000, 1000, 0, 1000, 219, 562},
    CropCase{HarbourMovieFormat::Capture, 1920, 1080, 32768, 1, 16383, 1, 0, 1},
    CropCase{HarbourMovieFormat::Short, 360, 640, 1, 32768, 0, 1, 16383, 1}));

class HarbourMovieTest : public MovieTempFolder
{
protected:
    void SetUp() override
    {
        MovieTempFolder::SetUp();
        // Comes before the two snapshots, so that threads it starts belong to the baseline and are
        // not counted as left behind by a movie.
        StartRuntimeThreads();
        Descriptors = OpenDescriptorCount();
        Threads = ThreadIds();
    }

    // Every call, refused or not, must leave no encoder, thread or file open.
    void ExpectNothingLeftOpen() const
    {
        // Checks at once, without waiting, so the ending call itself must have closed the file and
        // ended its thread before it returned.
        EXPECT_EQ(OpenDescriptorCount(), Descriptors);
        EXPECT_TRUE(ThreadsStartedSince(Threads).empty());
    }

    // A worker the caller stopped waiting for lets go of everything by itself.
    bool EverythingClosedSoon() const
    {
        const auto GiveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Looks again every millisecond until both the descriptor count and the threads match the
        // baseline, and gives up after ten seconds.
        while (OpenDescriptorCount() != Descriptors || !ThreadsStartedSince(Threads).empty())
        {
            if (std::chrono::steady_clock::now() > GiveUp)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // The temporary path string lives until the start call returns, so its c_str() is valid just
    // for that call.
    HarbourMovie* StartShort(const std::string& Name) { return StartHarbourMovie(PathOf(Name).c_str(), HarbourMovieFormat::Short); }

    // Calls that pass this frame must give 64 and 36 as its size; the buffer holds 64 * 36 * 4 =
    // 9216 bytes.
    const std::vector<uint8_t> Frame = SolidFrame(64, 36, Blue);
    size_t Descriptors = 0;
    std::set<std::string> Threads;
};

TEST_F(HarbourMovieTest, StartNeverReplacesAnExistingFile)
{
    const std::string Path = PathOf("taken.mp4");
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // movie is started.
    std::ofstream(Path) << "keep me";
    EXPECT_EQ(StartHarbourMovie(Path.c_str(), HarbourMovieFormat::Capture), nullptr);
    EXPECT_EQ(FileText(Path), "keep me");

    // A link to a file that does not exist yet is not followed either.
    const std::string Target = PathOf("target.mp4");
    // Creating a file through this link would make Target appear, which is why the target is
    // checked and not the link.
    std::filesystem::create_symlink(Target, PathOf("link.mp4"));
    EXPECT_EQ(StartShort("link.mp4"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(Target));
    ExpectNothingLeftOpen();
}

TEST_F(HarbourMovieTest, StartRefusesPathsItCannotOpen)
{
    const std::string NoFolder = PathOf("missing/clip.mp4");
    // The byte 0xFF never occurs in valid UTF-8. The check after the loop makes sure that the
    // refusal leaves no file of that name.
    const std::string NotUtf8 = PathOf("clip\xff.mp4");
    const std::string FolderPath = Folder.string();
    // The cast gives the list one element type, since a bare nullptr would not match the strings.
    // The named strings above keep their c_str() pointers alive through the loop.
    for (const char* Path : {static_cast<const char*>(nullptr), "", NoFolder.c_str(), NotUtf8.c_str(), FolderPath.c_str()})
        EXPECT_EQ(StartHarbourMovie(Path, HarbourMovieFormat::Short), nullptr) << (Path ? Path : "null");
    EXPECT_FALSE(std::filesystem::exists(NotUtf8));
    ExpectNothingLeftOpen();
}

TEST_F(HarbourMovieTest, AppendRefusesBadArgumentsWithoutChangingTheMovie)
{
    HarbourMovie* Movie = StartShort("clip.mp4");
    ASSERT_NE(Movie, nullptr);
    // Covers zero, a negative size, one more than the largest side of 32768, and the lowest int,
    // each as width and as height.
    for (const int Bad : {0, -1, 32769, INT_MIN})
    {
        EXPECT_EQ(AppendHarbourFrame(Movie, Frame.data(), Bad, 36, 0), HarbourFrameError) << Bad;
        EXPECT_EQ(AppendHarbourFrame(Movie, Frame.data(), 64, Bad, 0), HarbourFrameError) << Bad;
    }
    EXPECT_EQ(AppendHarbourFrame(Movie, nullptr, 64, 36, 0), HarbourFrameError);
    EXPECT_EQ(AppendHarbourFrame(nullptr, Frame.data(), 64, 36, 0), HarbourFrameError);

    // None of the refusals used up time 0.
    EXPECT_EQ(AppendWhenReady(Movie, Frame, 64, 36, 0), HarbourFrameAppended);
    EXPECT_TRUE(FinishHarbourMovie(Movie, 10));
    EXPECT_EQ(ProbeMovie(PathOf("clip.mp4"))["nb_read_frames"], "1");
}

TEST_F(HarbourMovieTest, AppendRefusesTimesThatDoNotRise)
{
    HarbourMovie* Movie = StartShort("clip.mp4");
    ASSERT_NE(Movie, nullptr);
    EXPECT_EQ(AppendWhenReady(Movie, Frame, 64, 36, 0), HarbourFrameAppended);
    // Called directly, not through the retry: even if the encoder is still busy with the frame
    // before, the answer must be an error and not a drop.
    EXPECT_EQ(AppendHarbourFrame(Movie, Frame.data(), 64, 36, 0), HarbourFrameError);
    EXPECT_EQ(AppendHarbourFrame(Movie, Frame.data(), 64, 36, -5), HarbourFrameError);
    // A refused time does not move the last accepted one, so 1 is still later than 0 after the
    // attempt with -5.
    EXPECT_EQ(AppendWhenReady(Movie, Frame, 64, 36, 1), HarbourFrameAppended);
    EXPECT_EQ(AppendHarbourFrame(Movie, Frame.data(), 64, 36, 1), HarbourFrameError);
    EXPECT_TRUE(FinishHarbourMovie(Movie, 2));

    const Probe Probed = ProbeMovie(PathOf("clip.mp4"));
    EXPECT_EQ(Probed.PacketTimes, (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(Probed["duration"], "0.002000");
}

TEST_F(HarbourMovieTest, FinishRefusesAMovieWithoutFramesOrEndingTooSoon)
{
    EXPECT_FALSE(FinishHarbourMovie(nullptr, 100));
    EXPECT_FALSE(FinishHarbourMovie(StartShort("empty.mp4"), 100));

    // The only frame is at 100 ms, so an end at 100 would give it no length and an end at 50 would
    // lie before it.
    for (const int DurationMs : {100, 50})
    {
        HarbourMovie* Movie = StartShort("short" + std::to_string(DurationMs) + ".mp4");
        ASSERT_NE(Movie, nullptr);
        ASSERT_EQ(AppendWhenReady(Movie, Frame, 64, 36, 100), HarbourFrameAppended);
        // No cancel follows the refusal: finish has ended the movie even when it answers false, as
        // the check after the loop confirms.
        EXPECT_FALSE(FinishHarbourMovie(Movie, DurationMs)) << DurationMs;
    }
    ExpectNothingLeftOpen();
}

TEST_F(HarbourMovieTest, EndingAMovieLeavesNoDescriptorOrThreadBehind)
{
    CancelHarbourMovie(nullptr);

    HarbourMovie* Cancelled = StartHarbourMovie(PathOf("cancelled.mp4").c_str(), HarbourMovieFormat::Capture);
    ASSERT_NE(Cancelled, nullptr);
    // Shows that a running movie is visible to the thread check, without which finding nothing
    // left over would prove little.
    EXPECT_FALSE(ThreadsStartedSince(Threads).empty());
    for (const int TimeMs : {0, 33, 66})
        EXPECT_EQ(AppendWhenReady(Cancelled, Frame, 64, 36, TimeMs), HarbourFrameAppended);
    CancelHarbourMovie(Cancelled);
    ExpectNothingLeftOpen();
    // Removing what a cancelled movie wrote is the caller's business.
    EXPECT_TRUE(std::filesystem::exists(PathOf("cancelled.mp4")));

    // Cancelling must also work before any frame has been offered, while the worker has had
    // nothing to encode.
    CancelHarbourMovie(StartShort("idle.mp4"));
    ExpectNothingLeftOpen();

    HarbourMovie* Finished = StartShort("finished.mp4");
    ASSERT_NE(Finished, nullptr);
    ASSERT_EQ(AppendWhenReady(Finished, Frame, 64, 36, 0), HarbourFrameAppended);
    EXPECT_TRUE(FinishHarbourMovie(Finished, 100));
    ExpectNothingLeftOpen();
}

TEST_F(HarbourMovieTest, FinishThatIsNotWaitedForAnswersFalseAndCleansUpAlone)
{
    // Each of these frames is 3840 * 2160 * 4 = 33177600 bytes, which gives the worker plenty to
    // do when finish is called.
    const std::vector<uint8_t> Large = SolidFrame(3840, 2160, Blue);
    HarbourMovie* Movie = StartHarbourMovie(PathOf("slow.mp4").c_str(), HarbourMovieFormat::Capture);
    ASSERT_NE(Movie, nullptr);
    for (const int TimeMs : {0, 33, 66, 100})
        ASSERT_EQ(AppendWhenReady(Movie, Large, 3840, 2160, TimeMs), HarbourFrameAppended) << TimeMs;

    // The end at 200 ms lies after the last frame at 100, so the false answer comes from the wait
    // of zero and not from a refused duration. The worker may outlive the call, so the cleanup is
    // polled for.
    EXPECT_FALSE(FinishHarbourMovieWithin(Movie, 200, std::chrono::nanoseconds(0)));
    EXPECT_TRUE(EverythingClosedSoon());
}
}
