#include "Platform/Media/VideoDecoder.h"

#include "Platform/Win/Files.h"
#include "Platform/Win/Host.h"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

namespace
{
// Pictures larger than this are refused: a movie of the program is a small window's worth.
const int kMostSide = 4096;
// The program's movies are a few megabytes: a larger file (a sparse tail of gigabytes the
// libraries would scan through) is refused before it is opened.
const int64_t kMostBytes = 256ll * 1024 * 1024;
// A picture due this long after the one before, or this long after the start, ends the movie
// there: a damaged time would otherwise hold its picture on the screen for hours.
const int64_t kMostGapMilliseconds = 10 * 1000;
const int64_t kMostLengthMilliseconds = 10 * 60 * 1000;
const size_t kReadBuffer = 64 * 1024;

int s_openMilliseconds = 5000;
int s_readMilliseconds = 2000;
// While a read runs long the window keeps answering the desktop: the host takes what is waiting
// for the program this often (its messages are handled once the read is over).
int s_pumpMilliseconds = 50;

// FFmpeg's libraries (and the hundred or so they bring with them) are loaded when the first movie
// is opened, not with the program: a round that shows no movie does not hold them in memory. They
// are looked up by the major versions of the headers the program was built with, and stay loaded
// once they are.
struct FFmpeg
{
    decltype(&::av_find_best_stream) av_find_best_stream = nullptr;
    decltype(&::av_frame_alloc) av_frame_alloc = nullptr;
    decltype(&::av_frame_free) av_frame_free = nullptr;
    decltype(&::av_free) av_free = nullptr;
    decltype(&::av_freep) av_freep = nullptr;
    decltype(&::av_log_set_level) av_log_set_level = nullptr;
    decltype(&::av_malloc) av_malloc = nullptr;
    decltype(&::av_packet_alloc) av_packet_alloc = nullptr;
    decltype(&::av_packet_free) av_packet_free = nullptr;
    decltype(&::av_packet_unref) av_packet_unref = nullptr;
    decltype(&::av_read_frame) av_read_frame = nullptr;
    decltype(&::av_rescale_q) av_rescale_q = nullptr;
    decltype(&::avcodec_alloc_context3) avcodec_alloc_context3 = nullptr;
    decltype(&::avcodec_free_context) avcodec_free_context = nullptr;
    decltype(&::avcodec_open2) avcodec_open2 = nullptr;
    decltype(&::avcodec_parameters_to_context) avcodec_parameters_to_context = nullptr;
    decltype(&::avcodec_receive_frame) avcodec_receive_frame = nullptr;
    decltype(&::avcodec_send_packet) avcodec_send_packet = nullptr;
    decltype(&::avformat_alloc_context) avformat_alloc_context = nullptr;
    decltype(&::avformat_close_input) avformat_close_input = nullptr;
    decltype(&::avformat_find_stream_info) avformat_find_stream_info = nullptr;
    decltype(&::avformat_open_input) avformat_open_input = nullptr;
    decltype(&::avio_alloc_context) avio_alloc_context = nullptr;
    decltype(&::avio_context_free) avio_context_free = nullptr;
    decltype(&::sws_scale) sws_scale = nullptr;
    decltype(&::sws_getCachedContext) sws_getCachedContext = nullptr;
    decltype(&::sws_freeContext) sws_freeContext = nullptr;
};

FFmpeg s_ffmpeg;

const FFmpeg& Ff()
{
    return s_ffmpeg;
}

template <typename T>
bool Find(void* library, const char* name, T& entry)
{
    entry = reinterpret_cast<T>(::dlsym(library, name));
    return entry != nullptr;
}

// Loads the libraries once; false, with the reason, when they or one of their functions are missing.
bool LoadFFmpeg(std::string& error)
{
    static std::mutex lock;
    static bool loaded = false;
    static std::string failure;
    std::lock_guard<std::mutex> guard(lock);
    if (!loaded && failure.empty())
    {
        void* libraries[4] = {};
        const char* names[4] = {"libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
                                "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
                                "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
                                "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR)};
        for (int i = 0; i < 4 && failure.empty(); ++i)
        {
            libraries[i] = ::dlopen(names[i], RTLD_NOW | RTLD_LOCAL);
            if (!libraries[i])
            {
                const char* reason = ::dlerror();
                failure = std::string("the movie libraries cannot be loaded (") + (reason ? reason : names[i]) + ")";
            }
        }
        void* avutil = libraries[0];
        void* avcodec = libraries[1];
        void* avformat = libraries[2];
        void* swscale = libraries[3];
        FFmpeg table;
        if (failure.empty() &&
            !(true
        && Find(avutil, "av_frame_alloc", table.av_frame_alloc)
        && Find(avutil, "av_frame_free", table.av_frame_free)
        && Find(avutil, "av_free", table.av_free)
        && Find(avutil, "av_freep", table.av_freep)
        && Find(avutil, "av_log_set_level", table.av_log_set_level)
        && Find(avutil, "av_malloc", table.av_malloc)
        && Find(avutil, "av_rescale_q", table.av_rescale_q)
        && Find(avcodec, "av_packet_alloc", table.av_packet_alloc)
        && Find(avcodec, "av_packet_free", table.av_packet_free)
        && Find(avcodec, "av_packet_unref", table.av_packet_unref)
        && Find(avcodec, "avcodec_alloc_context3", table.avcodec_alloc_context3)
        && Find(avcodec, "avcodec_free_context", table.avcodec_free_context)
        && Find(avcodec, "avcodec_open2", table.avcodec_open2)
        && Find(avcodec, "avcodec_parameters_to_context", table.avcodec_parameters_to_context)
        && Find(avcodec, "avcodec_receive_frame", table.avcodec_receive_frame)
        && Find(avcodec, "avcodec_send_packet", table.avcodec_send_packet)
        && Find(avformat, "av_find_best_stream", table.av_find_best_stream)
        && Find(avformat, "av_read_frame", table.av_read_frame)
        && Find(avformat, "avformat_alloc_context", table.avformat_alloc_context)
        && Find(avformat, "avformat_close_input", table.avformat_close_input)
        && Find(avformat, "avformat_find_stream_info", table.avformat_find_stream_info)
        && Find(avformat, "avformat_open_input", table.avformat_open_input)
        && Find(avformat, "avio_alloc_context", table.avio_alloc_context)
        && Find(avformat, "avio_context_free", table.avio_context_free)
        && Find(swscale, "sws_scale", table.sws_scale)
        && Find(swscale, "sws_getCachedContext", table.sws_getCachedContext)
        && Find(swscale, "sws_freeContext", table.sws_freeContext)))
            failure = "the movie libraries lack a function the program uses";
        if (failure.empty())
        {
            s_ffmpeg = table;
            loaded = true;
        }
    }
    error = failure;
    return loaded;
}
} // namespace

struct VideoDecoder::State
{
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scale = nullptr;
    AVPacket* packet = nullptr;
    // The frame shown now and the one read ahead.
    AVFrame* current = nullptr;
    AVFrame* next = nullptr;
    int stream = -1;
    AVRational timeBase{1, 1000};
    bool drained = false;
    bool flushed = false;
    // The file, read through our own descriptor once it was found to be a regular file of a
    // sound size; no read may go on past the deadline.
    int fd = -1;
    int64_t size = 0;
    AVIOContext* io = nullptr;
    std::chrono::steady_clock::time_point deadline;
    bool timedOut = false;

    std::chrono::steady_clock::time_point lastPump;

    // Every read asks this first; a long open or read also keeps the window answering meanwhile.
    bool PastDeadline()
    {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            timedOut = true;
        if (now - lastPump >= std::chrono::milliseconds(s_pumpMilliseconds))
        {
            lastPump = now;
            if (IHostBackend* host = GetHostBackend())
                host->Pump();
        }
        return timedOut;
    }
    void AllowFor(int milliseconds)
    {
        lastPump = std::chrono::steady_clock::now();
        deadline = lastPump + std::chrono::milliseconds(milliseconds);
        timedOut = false;
    }

    static int Read(void* opaque, uint8_t* buffer, int size)
    {
        State* s = static_cast<State*>(opaque);
        if (s->PastDeadline())
            return AVERROR_EXIT;
        for (;;)
        {
            const ssize_t got = ::read(s->fd, buffer, static_cast<size_t>(size));
            if (got > 0)
                return static_cast<int>(got);
            if (got == 0)
                return AVERROR_EOF;
            if (errno != EINTR)
                return AVERROR(errno);
        }
    }
    static int64_t Seek(void* opaque, int64_t offset, int whence)
    {
        State* s = static_cast<State*>(opaque);
        if (whence & AVSEEK_SIZE)
            return s->size;
        if (s->PastDeadline())
            return AVERROR_EXIT;
        const off_t at = ::lseek(s->fd, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
        return at < 0 ? AVERROR(errno) : static_cast<int64_t>(at);
    }
    static int Interrupt(void* opaque) { return static_cast<State*>(opaque)->PastDeadline() ? 1 : 0; }

    ~State()
    {
        Ff().sws_freeContext(scale);
        Ff().av_frame_free(&current);
        Ff().av_frame_free(&next);
        Ff().av_packet_free(&packet);
        Ff().avcodec_free_context(&codec);
        Ff().avformat_close_input(&format);
        if (io)
        {
            Ff().av_freep(&io->buffer);
            Ff().avio_context_free(&io);
        }
        if (fd >= 0)
            ::close(fd);
    }
};

void VideoDecoder::SetPumpInterval(int milliseconds)
{
    s_pumpMilliseconds = milliseconds;
}

void VideoDecoder::SetTimeLimits(int openMilliseconds, int readMilliseconds)
{
    s_openMilliseconds = openMilliseconds;
    s_readMilliseconds = readMilliseconds;
}

VideoDecoder::VideoDecoder() = default;

VideoDecoder::~VideoDecoder()
{
    Close();
}

bool VideoDecoder::IsOpen() const
{
    return m_state != nullptr;
}

void VideoDecoder::Close()
{
    m_state.reset();
    m_width = m_height = 0;
    m_picture = Picture();
    m_currentTime = m_nextTime = 0;
    m_hasNext = false;
    m_endTime = -1;
    m_framesRead = 0;
}

bool VideoDecoder::Open(const std::string& path, std::string& error)
{
    Close();
    if (!LoadFFmpeg(error))
        return false;
    // A file that cannot be played is reported through our own result and trace, not the
    // libraries' messages on the console.
    Ff().av_log_set_level(AV_LOG_FATAL);
    auto state = std::make_unique<State>();
    // Only a regular file of a sound size is handed to the libraries, and through our own reads:
    // a pipe would wait for a writer for ever.
    unsigned long long size = 0;
    state->fd = Files::OpenRegularFile(path, kMostBytes, size, error);
    if (state->fd < 0)
        return false;
    state->size = static_cast<int64_t>(size);
    uint8_t* buffer = static_cast<uint8_t*>(Ff().av_malloc(kReadBuffer));
    state->io = buffer ? Ff().avio_alloc_context(buffer, static_cast<int>(kReadBuffer), 0, state.get(), &State::Read,
                                            nullptr, &State::Seek)
                       : nullptr;
    if (!state->io)
    {
        Ff().av_free(buffer);
        error = "out of memory";
        return false;
    }
    state->format = Ff().avformat_alloc_context();
    if (!state->format)
    {
        error = "out of memory";
        return false;
    }
    state->format->pb = state->io;
    state->format->flags |= AVFMT_FLAG_CUSTOM_IO;
    state->format->interrupt_callback.callback = &State::Interrupt;
    state->format->interrupt_callback.opaque = state.get();
    state->AllowFor(s_openMilliseconds);
    if (Ff().avformat_open_input(&state->format, path.c_str(), nullptr, nullptr) < 0)
    {
        error = state->timedOut ? "the file took too long to open" : "the file cannot be opened";
        return false;
    }
    if (Ff().avformat_find_stream_info(state->format, nullptr) < 0)
    {
        error = state->timedOut ? "the file took too long to read" : "the file's streams cannot be read";
        return false;
    }
    const AVCodec* decoder = nullptr;
    state->stream = Ff().av_find_best_stream(state->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (state->stream < 0 || !decoder)
    {
        error = "the file has no video that can be decoded";
        return false;
    }
    AVStream* stream = state->format->streams[state->stream];
    state->timeBase = stream->time_base;
    state->codec = Ff().avcodec_alloc_context3(decoder);
    if (!state->codec || Ff().avcodec_parameters_to_context(state->codec, stream->codecpar) < 0 ||
        Ff().avcodec_open2(state->codec, decoder, nullptr) < 0)
    {
        error = "the video's decoder cannot be started";
        return false;
    }
    const int width = state->codec->width, height = state->codec->height;
    if (width <= 0 || height <= 0 || width > kMostSide || height > kMostSide)
    {
        error = "the video's size is not one the program shows";
        return false;
    }
    if (stream->avg_frame_rate.num > 0 && stream->avg_frame_rate.den > 0)
        m_frameLength = std::max<int64_t>(
            1, Ff().av_rescale_q(1, AVRational{stream->avg_frame_rate.den, stream->avg_frame_rate.num},
                            AVRational{1, 1000}));
    state->packet = Ff().av_packet_alloc();
    state->current = Ff().av_frame_alloc();
    state->next = Ff().av_frame_alloc();
    if (!state->packet || !state->current || !state->next)
    {
        error = "out of memory";
        return false;
    }
    m_state = std::move(state);
    m_width = width;
    m_height = height;
    // The first picture must be there, or the file is not a video the program can play.
    int64_t time = 0;
    if (!ReadFrame(time))
    {
        const bool late = m_state->timedOut;
        Close();
        error = late ? "the video's first picture took too long to read" : "the video's first picture cannot be decoded";
        return false;
    }
    std::swap(m_state->current, m_state->next);
    if (!Convert())
    {
        Close();
        error = "the video's first picture cannot be converted";
        return false;
    }
    m_currentTime = time;
    m_framesRead = 1;
    m_hasNext = ReadFrame(m_nextTime);
    if (!m_hasNext)
        m_endTime = m_currentTime + m_frameLength;
    return true;
}

bool VideoDecoder::ReadFrame(int64_t& time)
{
    State& s = *m_state;
    s.AllowFor(s_readMilliseconds);
    for (;;)
    {
        const int received = Ff().avcodec_receive_frame(s.codec, s.next);
        if (received == 0)
        {
            if (s.next->width != m_width || s.next->height != m_height)
                return false; // a change of size mid-stream ends the video
            const int64_t pts = s.next->best_effort_timestamp;
            time = pts == AV_NOPTS_VALUE ? m_currentTime + m_frameLength
                                         : Ff().av_rescale_q(pts, s.timeBase, AVRational{1, 1000});
            // A picture due far after the one before, or past the longest movie, ends the video; one
            // whose damaged time lies before the one shown now follows it at once.
            const int64_t after = m_framesRead > 0 ? m_currentTime : 0;
            if (time - after > kMostGapMilliseconds || time > kMostLengthMilliseconds)
                return false;
            time = std::max(time, after);
            return true;
        }
        if (received != AVERROR(EAGAIN) || s.flushed)
            return false;
        if (s.drained)
        {
            Ff().avcodec_send_packet(s.codec, nullptr);
            s.flushed = true;
            continue;
        }
        const int read = Ff().av_read_frame(s.format, s.packet);
        if (read < 0)
        {
            s.drained = true;
            continue;
        }
        if (s.packet->stream_index == s.stream)
        {
            const int sent = Ff().avcodec_send_packet(s.codec, s.packet);
            Ff().av_packet_unref(s.packet);
            if (sent < 0 && sent != AVERROR(EAGAIN))
                return false;
        }
        else
            Ff().av_packet_unref(s.packet);
    }
}

bool VideoDecoder::Convert()
{
    State& s = *m_state;
    AVFrame* frame = s.current;
    if (!frame || frame->width != m_width || frame->height != m_height)
        return false;
    s.scale = Ff().sws_getCachedContext(s.scale, m_width, m_height, AVPixelFormat(frame->format), m_width,
                                   m_height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!s.scale)
        return false;
    Picture picture;
    if (!picture.Create(m_width, m_height))
        return false;
    uint8_t* planes[4] = {picture.rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {m_width * 4, 0, 0, 0};
    if (Ff().sws_scale(s.scale, frame->data, frame->linesize, 0, m_height, planes, strides) != m_height)
        return false;
    m_picture = std::move(picture);
    return true;
}

bool VideoDecoder::Advance()
{
    if (!m_state || !m_hasNext)
        return false;
    std::swap(m_state->current, m_state->next);
    m_currentTime = m_nextTime;
    ++m_framesRead;
    if (!Convert())
    {
        // A picture that cannot be shown ends the video at the last good one.
        m_hasNext = false;
        m_endTime = m_currentTime;
        return false;
    }
    m_hasNext = ReadFrame(m_nextTime);
    if (!m_hasNext)
        m_endTime = m_currentTime + m_frameLength;
    return true;
}
