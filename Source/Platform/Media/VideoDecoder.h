#pragma once
// Reads the pictures of a video file with FFmpeg's libraries: the first video stream is decoded
// frame by frame and each picture converted to the program's RGBA pictures at the video's size.

#include "Platform/Image/Image.h"

#include <cstdint>
#include <memory>
#include <string>

class VideoDecoder
{
public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Opens a file (a native path) and decodes its first picture. False, with the reason in
    // error and nothing open, when the file is missing, is not a regular file, is larger than
    // any movie of the program, has no video the libraries can decode, or its first picture
    // cannot be read. The file is read through the program's own reads, each bounded in time:
    // opening may take a few seconds at most, reading one picture less.
    bool Open(const std::string& path, std::string& error);
    // How long opening a movie and reading one picture may take (real milliseconds).
    static void SetTimeLimits(int openMilliseconds, int readMilliseconds);
    // How often a long open or read lets the host take the window's waiting events (real
    // milliseconds, 50 unless changed), so the window keeps answering while the file is read.
    static void SetPumpInterval(int milliseconds);
    void Close();
    bool IsOpen() const;

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // The picture decoded last and the time it is due, in milliseconds from the start.
    const Picture& CurrentPicture() const { return m_picture; }
    int64_t CurrentTime() const { return m_currentTime; }
    // Whether another picture follows the current one, and when it is due. A picture due more
    // than ten seconds after the one before, or more than ten minutes from the start, is not
    // shown: the video ends before it.
    bool HasNext() const { return m_hasNext; }
    int64_t NextTime() const { return m_nextTime; }
    // When the video ends: the last picture's time and its length. Known once the last picture
    // has been read (-1 until then).
    int64_t EndTime() const { return m_endTime; }

    // Moves on to the next picture; false at the end (or when the rest of the file cannot be
    // decoded, which ends the video there).
    bool Advance();
    // The number of pictures read so far.
    int FramesRead() const { return m_framesRead; }

private:
    struct State;
    // Reads the next decoded frame into the state's spare frame; false at the end or on an error.
    bool ReadFrame(int64_t& time);
    bool Convert();

    std::unique_ptr<State> m_state;
    int m_width = 0;
    int m_height = 0;
    Picture m_picture;
    int64_t m_currentTime = 0;
    int64_t m_nextTime = 0;
    bool m_hasNext = false;
    int64_t m_endTime = -1;
    int64_t m_frameLength = 40;
    int m_framesRead = 0;
};
