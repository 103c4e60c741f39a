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

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstring>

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
        sws_freeContext(scale);
        av_frame_free(&current);
        av_frame_free(&next);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        if (io)
        {
            av_freep(&io->buffer);
            avio_context_free(&io);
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
    // A file that cannot be played is reported through our own result and trace, not the
    // libraries' messages on the console.
    av_log_set_level(AV_LOG_FATAL);
    auto state = std::make_unique<State>();
    // Only a regular file of a sound size is handed to the libraries, and through our own reads:
    // a pipe would wait for a writer for ever.
    unsigned long long size = 0;
    state->fd = Files::OpenRegularFile(path, kMostBytes, size, error);
    if (state->fd < 0)
        return false;
    state->size = static_cast<int64_t>(size);
    uint8_t* buffer = static_cast<uint8_t*>(av_malloc(kReadBuffer));
    state->io = buffer ? avio_alloc_context(buffer, static_cast<int>(kReadBuffer), 0, state.get(), &State::Read,
                                            nullptr, &State::Seek)
                       : nullptr;
    if (!state->io)
    {
        av_free(buffer);
        error = "out of memory";
        return false;
    }
    state->format = avformat_alloc_context();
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
    if (avformat_open_input(&state->format, path.c_str(), nullptr, nullptr) < 0)
    {
        error = state->timedOut ? "the file took too long to open" : "the file cannot be opened";
        return false;
    }
    if (avformat_find_stream_info(state->format, nullptr) < 0)
    {
        error = state->timedOut ? "the file took too long to read" : "the file's streams cannot be read";
        return false;
    }
    const AVCodec* decoder = nullptr;
    state->stream = av_find_best_stream(state->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (state->stream < 0 || !decoder)
    {
        error = "the file has no video that can be decoded";
        return false;
    }
    AVStream* stream = state->format->streams[state->stream];
    state->timeBase = stream->time_base;
    state->codec = avcodec_alloc_context3(decoder);
    if (!state->codec || avcodec_parameters_to_context(state->codec, stream->codecpar) < 0 ||
        avcodec_open2(state->codec, decoder, nullptr) < 0)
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
            1, av_rescale_q(1, AVRational{stream->avg_frame_rate.den, stream->avg_frame_rate.num},
                            AVRational{1, 1000}));
    state->packet = av_packet_alloc();
    state->current = av_frame_alloc();
    state->next = av_frame_alloc();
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
        const int received = avcodec_receive_frame(s.codec, s.next);
        if (received == 0)
        {
            if (s.next->width != m_width || s.next->height != m_height)
                return false; // a change of size mid-stream ends the video
            const int64_t pts = s.next->best_effort_timestamp;
            time = pts == AV_NOPTS_VALUE ? m_currentTime + m_frameLength
                                         : av_rescale_q(pts, s.timeBase, AVRational{1, 1000});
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
            avcodec_send_packet(s.codec, nullptr);
            s.flushed = true;
            continue;
        }
        const int read = av_read_frame(s.format, s.packet);
        if (read < 0)
        {
            s.drained = true;
            continue;
        }
        if (s.packet->stream_index == s.stream)
        {
            const int sent = avcodec_send_packet(s.codec, s.packet);
            av_packet_unref(s.packet);
            if (sent < 0 && sent != AVERROR(EAGAIN))
                return false;
        }
        else
            av_packet_unref(s.packet);
    }
}

bool VideoDecoder::Convert()
{
    State& s = *m_state;
    AVFrame* frame = s.current;
    if (!frame || frame->width != m_width || frame->height != m_height)
        return false;
    s.scale = sws_getCachedContext(s.scale, m_width, m_height, AVPixelFormat(frame->format), m_width,
                                   m_height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!s.scale)
        return false;
    Picture picture;
    if (!picture.Create(m_width, m_height))
        return false;
    uint8_t* planes[4] = {picture.rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {m_width * 4, 0, 0, 0};
    if (sws_scale(s.scale, frame->data, frame->linesize, 0, m_height, planes, strides) != m_height)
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
