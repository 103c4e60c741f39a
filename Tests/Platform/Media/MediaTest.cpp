/*
 * Checks movie playback at two levels: the decoder that opens a file and steps through its
 * pictures, and the filter graph that plays a movie in a window and reports its end. The decoder
 * tests work on shipped movies and on damaged, cut or unusual files made from them in a temporary
 * folder. The graph tests run on a manual clock, so a movie of three seconds plays without real
 * waiting, and look for its window in the animator scene. Time limits, the pump interval, the host
 * backend and the forced failures are shared state, which the tests that change them set back.
 */
#include "Platform/Animator/Scene.h"
#include "Platform/Media/Media.h"
#include "Platform/Media/VideoDecoder.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Files.h"
#include "Platform/Win/Host.h"
#include "Support/TempUserFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
const std::string kMovies = std::string(PARVELLA_SOURCE_DATA) + "/Movies/";

// Within the loss of the video's compression.
void ExpectColour(const Picture& picture, int x, int y, int r, int g, int b)
{
    const uint8_t* p = picture.Pixel(x, y);
    EXPECT_LE(std::abs(p[0] - r), 10) << x << "," << y;
    EXPECT_LE(std::abs(p[1] - g), 10) << x << "," << y;
    EXPECT_LE(std::abs(p[2] - b), 10) << x << "," << y;
    EXPECT_EQ(p[3], 255);
}

// Whether FFmpeg's format library is mapped into this process now.
bool MovieLibrariesMapped()
{
    // Linux lists each file mapped into the process here. If the list cannot be opened, the loop
    // does not run and the answer is false.
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("/libavformat.so") != std::string::npos)
            return true;
    return false;
}

// Asked before any test runs: the program starts without the movie libraries.
const bool s_movieLibrariesAtStart = MovieLibrariesMapped();

// The first check uses a value taken while the program's static objects were set up, because an
// earlier test may already have opened a movie by the time this one runs.
TEST(VideoDecoderTest, TheMovieLibrariesAreLoadedOnlyWhenAMovieIsOpened)
{
    EXPECT_FALSE(s_movieLibrariesAtStart) << "FFmpeg's libraries were loaded with the program";
    VideoDecoder decoder;
    std::string error;
    ASSERT_TRUE(decoder.Open(kMovies + "course-plan.webm", error)) << error;
    EXPECT_TRUE(MovieLibrariesMapped());
}

// Opening already decodes the first picture, so its colours and its time of 0 can be checked
// before any call to Advance.
TEST(VideoDecoderTest, OurCoursePlanDecodesToItsPicturesAndColours)
{
    VideoDecoder decoder;
    std::string error;
    ASSERT_TRUE(decoder.Open(kMovies + "course-plan.webm", error)) << error;
    EXPECT_EQ(decoder.Width(), 640);
    EXPECT_EQ(decoder.Height(), 480);
    // The first picture is the hole plan: the river, the green, the fairway, and the ball waiting on
    // the tee.
    ExpectColour(decoder.CurrentPicture(), 100, 135, 60, 120, 190);
    ExpectColour(decoder.CurrentPicture(), 480, 95, 150, 208, 110);
    ExpectColour(decoder.CurrentPicture(), 520, 160, 120, 188, 82);
    ExpectColour(decoder.CurrentPicture(), 140, 441, 255, 255, 255);
    EXPECT_EQ(decoder.CurrentTime(), 0);
    // Starting at 0, the time of the first picture, makes the loop demand that every later picture
    // has a strictly later time.
    int64_t last = 0;
    while (decoder.Advance())
    {
        EXPECT_GT(decoder.CurrentTime(), last);
        last = decoder.CurrentTime();
    }
    // Four seconds at 25 pictures a second.
    EXPECT_EQ(decoder.FramesRead(), 100);
    // The end is that of the last picture, not its start: 100 pictures of 40 ms each make 4000 ms,
    // although the last one begins at 3960.
    EXPECT_EQ(decoder.EndTime(), 4000);
}

TEST(VideoDecoderTest, MissingDamagedAndCutShortFilesAreRefusedOrEndEarly)
{
    TempUserFolder folder;
    std::string bytes;
    ASSERT_TRUE(Files::ReadWholeFile(kMovies + "intro.webm", bytes));
    std::ofstream(folder.File("garbage.webm")) << "not a movie";
    std::ofstream(folder.File("header.webm"), std::ios::binary) << bytes.substr(0, 200);
    // Opening the stream for writing creates the file, and nothing is put in it.
    std::ofstream(folder.File("empty.webm"));
    VideoDecoder decoder;
    // One decoder takes all four failures and then opens the half file below, so a failed open has
    // to leave it closed but usable.
    for (const char* name : {"none.webm", "garbage.webm", "header.webm", "empty.webm"})
    {
        std::string error;
        EXPECT_FALSE(decoder.Open(folder.File(name), error)) << name;
        EXPECT_FALSE(error.empty()) << name;
        EXPECT_FALSE(decoder.IsOpen()) << name;
    }
    // A file cut in its middle plays what it has and then ends.
    std::ofstream(folder.File("half.webm"), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    std::string error;
    ASSERT_TRUE(decoder.Open(folder.File("half.webm"), error)) << error;
    // Bounds the loop, so a decoder that kept reporting new pictures would end in a failed check
    // and not in a hang.
    int guard = 0;
    while (decoder.Advance() && ++guard < 1000)
    {
    }
    EXPECT_LT(decoder.FramesRead(), 75);
    EXPECT_GE(decoder.EndTime(), 0);
}

TEST(VideoDecoderTest, OnlyRegularFilesOfAMovieSizeAreOpened)
{
    TempUserFolder folder;
    // Opening a pipe for reading normally waits until something writes to it, so the kind of file
    // has to be checked before it is opened in that way.
    ASSERT_EQ(::mkfifo(folder.File("pipe.webm").c_str(), 0600), 0);
    // A movie with a tail of gigabytes that holds nothing (the file takes no room on the disk).
    std::string bytes;
    ASSERT_TRUE(Files::ReadWholeFile(kMovies + "intro.webm", bytes));
    std::ofstream(folder.File("tail.webm"), std::ios::binary) << bytes;
    // Stretches the file to 3 GiB without writing data. The "ll" makes the product 64 bits wide:
    // 3221225472 does not fit a 32-bit int.
    ASSERT_EQ(::truncate(folder.File("tail.webm").c_str(), 3ll * 1024 * 1024 * 1024), 0);
    const struct
    {
        const char* name;
        const char* why;
    } cases[] = {{"pipe.webm", "not a regular file"}, {"tail.webm", "larger than"}, {"", "not a regular file"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        VideoDecoder decoder;
        std::string error;
        EXPECT_FALSE(decoder.Open(folder.File(c.name), error));
        // The message tells which check refused the file, so a refusal for some other reason does
        // not pass.
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_FALSE(decoder.IsOpen());
    }
}

TEST(VideoDecoderTest, ReadsThatRunPastTheirTimeEndTheOpen)
{
    // No time at all to read in: the first read already finds its time gone.
    VideoDecoder::SetTimeLimits(0, 0);
    VideoDecoder decoder;
    std::string error;
    EXPECT_FALSE(decoder.Open(kMovies + "intro.webm", error));
    EXPECT_NE(error.find("too long"), std::string::npos) << error;
    // The limits belong to the class and not to one decoder, so they have to be raised again for
    // later tests. The checks above are not fatal, so this line is reached even when they fail.
    // The same decoder must then open the file it has just given up on.
    VideoDecoder::SetTimeLimits(5000, 2000);
    EXPECT_TRUE(decoder.Open(kMovies + "intro.webm", error)) << error;
}

// While a movie is opened and read, the window keeps answering: the host takes the desktop's
// waiting events between the reads.
class CountingHost : public IHostBackend
{
public:
    // Counts the calls, which is all the test needs to know about the host; the other two
    // functions do nothing of note.
    void Pump() override { ++pumps; }
    void WaitForInput() override {}
    int AnswerMessageBox(const char*, const char*, UINT) override { return IDOK; }
    int pumps = 0;
};

TEST(VideoDecoderTest, TheWindowKeepsAnsweringWhileAMovieIsRead)
{
    CountingHost host;
    IHostBackend* previous = GetHostBackend();
    SetHostBackend(&host);
    // With an interval of zero the count does not depend on how fast the file is read.
    VideoDecoder::SetPumpInterval(0);
    VideoDecoder decoder;
    std::string error;
    const bool opened = decoder.Open(kMovies + "intro.webm", error);
    const int pumpsWhileOpening = host.pumps;
    const bool advanced = opened && decoder.Advance();
    VideoDecoder::SetPumpInterval(50);
    // The results wait in local variables until the interval and the host are back. A fatal check
    // returns from the function at once and would otherwise leave the backend pointing at a
    // destroyed local object.
    SetHostBackend(previous);
    ASSERT_TRUE(opened) << error;
    EXPECT_GT(pumpsWhileOpening, 0);
    EXPECT_TRUE(advanced);
}

TEST(VideoDecoderTest, APictureDueHoursLaterEndsTheVideoInstead)
{
    // Two pictures, the second due 100 hours after the first.
    VideoDecoder decoder;
    std::string error;
    ASSERT_TRUE(decoder.Open(std::string(PARVELLA_SOURCE_DATA) + "/../Tests/Platform/Media/far-second-picture.webm",
                             error))
        << error;
    // The open succeeds with the first picture, but the second is not offered as a next one. The
    // end then stays within a second of the start, where 100 hours would be 360000000 ms.
    EXPECT_FALSE(decoder.HasNext());
    EXPECT_FALSE(decoder.Advance());
    EXPECT_GE(decoder.EndTime(), 0);
    EXPECT_LE(decoder.EndTime(), 1000);
}

// Holds one filter graph and the interfaces asked of it. The interfaces are released in TearDown,
// which runs before the destructor; the destructor then releases the graph, and CoUninitialize
// comes after both.
class FilterGraphTest : public ::testing::Test
{
protected:
    FilterGraphTest()
    {
        // With the manual clock, time moves when a wait moves it, so the number of waits in a test
        // is exact.
        ProcessClock::UseManual(true);
        MediaTest::Reset();
        AnimatorScene::Instance().Clear();
        CoInitialize(nullptr);
    }
    ~FilterGraphTest() override
    {
        // Null when a test did not create a graph or the creation failed.
        if (m_graph)
            m_graph->Release();
        CoUninitialize();
        ProcessClock::UseManual(false);
    }

    // Asks the graph for an interface and keeps the reference for TearDown, so a test must not
    // release the result itself. The pointer comes back as void, so the compiler cannot check that
    // the interface number and T belong together; the caller has to pass a matching pair.
    template <class T> T* Query(int iid)
    {
        void* out = nullptr;
        EXPECT_EQ(m_graph->QueryInterface(iid, &out), Media::kOk);
        auto* object = static_cast<T*>(out);
        m_held.push_back(object);
        return object;
    }
    void TearDown() override
    {
        for (IMediaUnknown* object : m_held)
            object->Release();
        m_held.clear();
    }

    // The returned pointer is the one kept in m_graph, whose reference the destructor drops, so
    // callers only borrow it.
    IGraphBuilder* Create()
    {
        EXPECT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                   reinterpret_cast<void**>(&m_graph)),
                  Media::kOk);
        return m_graph;
    }

    IGraphBuilder* m_graph = nullptr;
    std::vector<IMediaUnknown*> m_held;
};

TEST_F(FilterGraphTest, APlayingMovieIsShownInItsWindowAndEndsWithOneCompletionEvent)
{
    ASSERT_NE(Create(), nullptr);
    auto* control = Query<IMediaControl>(IID_IMediaControl);
    auto* events = Query<IMediaEvent>(IID_IMediaEvent);
    auto* window = Query<IVideoWindow>(IID_IVideoWindow);
    // The file has to be rendered before Run, which refuses a graph without one.
    ASSERT_EQ(m_graph->RenderFile((kMovies + "promo-two.webm").c_str(), nullptr), Media::kOk);
    window->put_WindowStyle(WS_CHILD | long(WS_VISIBLE));
    window->SetWindowPosition(80, 60, 640, 480);
    ASSERT_EQ(control->Run(), Media::kOk);

    SceneObject seen;
    ASSERT_TRUE(AnimatorScene::Instance().Find(MediaTest::VideoWindowObject(), &seen));
    EXPECT_TRUE(seen.visible);
    EXPECT_EQ(seen.bounds.left, 80);
    EXPECT_EQ(seen.bounds.top, 60);
    // The window was placed by position and size, while the scene keeps edges: 80 + 640 is 720 and
    // 60 + 480 is 540.
    EXPECT_EQ(seen.bounds.right, 720);
    EXPECT_EQ(seen.bounds.bottom, 540);

    // Each wait moves the clock on by its time while the movie (three seconds) plays.
    long code = -1;
    LONG_PTR first = 0, second = 0;
    int waits = 0;
    // Starts as the value that means "not finished", so that the loop is entered.
    HRESULT waited = Media::kAbort;
    // Waits of 500 ms over 3000 ms of movie: five run out, at 500 up to 2500, and the sixth
    // reaches the end, so the count is 6. The limit of 20 stops the loop if the movie does not
    // end.
    for (; waits < 20 && waited == Media::kAbort; ++waits)
    {
        const DWORD before = GetTickCount();
        waited = events->WaitForCompletion(500, &code);
        // A wait may move the clock by its own time at most. The unsigned difference stays right
        // even if the tick count wraps round between the two readings.
        EXPECT_LE(GetTickCount() - before, 500u);
        if (waited == Media::kAbort)
        {
            EXPECT_EQ(code, 0);
            EXPECT_EQ(events->GetEvent(&code, &first, &second, 0), Media::kAbort)
                << "no event before the end";
        }
    }
    EXPECT_EQ(waited, Media::kOk);
    EXPECT_EQ(code, EC_COMPLETE);
    EXPECT_EQ(waits, 6);
    // Waiting for the end does not use up the event. It is still handed out once, and it counts as
    // outstanding until its parameters are freed.
    ASSERT_EQ(events->GetEvent(&code, &first, &second, 0), Media::kOk);
    EXPECT_EQ(code, EC_COMPLETE);
    EXPECT_EQ(MediaTest::OutstandingEvents(), 1);
    EXPECT_EQ(events->GetEvent(&code, &first, &second, 0), Media::kAbort) << "the event comes once";
    EXPECT_EQ(events->FreeEventParams(EC_COMPLETE, first, second), Media::kOk);
    EXPECT_EQ(MediaTest::OutstandingEvents(), 0);
    // Freeing what was never given out is refused and counted.
    EXPECT_EQ(events->FreeEventParams(EC_COMPLETE, first, second), Media::kInvalidArgument);
    EXPECT_EQ(MediaTest::Misuses(), 1);

    window->put_Visible(0);
    // Hiding takes the window's object out of the scene altogether, so the lookup itself has to
    // fail, not just report it as not visible.
    EXPECT_FALSE(AnimatorScene::Instance().Find(MediaTest::VideoWindowObject()));
}

TEST_F(FilterGraphTest, AGraphWithoutItsFileRefusesToRunAndTheFailuresAreReported)
{
    ASSERT_NE(Create(), nullptr);
    auto* control = Query<IMediaControl>(IID_IMediaControl);
    // The failed render leaves the graph without a movie, so the Run that follows must fail and is
    // counted as a misuse.
    EXPECT_EQ(m_graph->RenderFile("Movies\\none.webm", nullptr), Media::kNotFound);
    EXPECT_TRUE(FAILED(control->Run()));
    EXPECT_EQ(MediaTest::Misuses(), 1);

    struct Case
    {
        unsigned failure;
        int iid;
    } cases[] = {
        {MediaTest::FailMediaControl, IID_IMediaControl},
        {MediaTest::FailMediaEvent, IID_IMediaEvent},
        {MediaTest::FailVideoWindow, IID_IVideoWindow},
    };
    for (const Case& c : cases)
    {
        MediaTest::SetFailures(c.failure);
        // Pointed at itself to be non-null beforehand, so the null found afterwards proves that
        // the failed query cleared it.
        void* out = &out;
        EXPECT_EQ(m_graph->QueryInterface(c.iid, &out), Media::kNoInterface);
        EXPECT_EQ(out, nullptr);
    }
    MediaTest::SetFailures(MediaTest::FailCreate);
    // A made-up non-null value for the same reason: a failed creation has to overwrite it with
    // null. It is compared but not used as an object.
    IGraphBuilder* none = reinterpret_cast<IGraphBuilder*>(1);
    EXPECT_TRUE(FAILED(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                        reinterpret_cast<void**>(&none))));
    EXPECT_EQ(none, nullptr);
    // The forced failures are shared by all graphs, so they are switched off before the test ends.
    MediaTest::SetFailures(0);
}
} // namespace
